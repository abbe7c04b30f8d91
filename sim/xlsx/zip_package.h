#pragma once
// A package (.xlsx) opened for reading with libzip: its part names and their texts. A file that
// is not a whole zip archive (truncated, not a zip at all) raises XlsxError naming the file; a
// part that is missing, cannot be inflated or is larger than the limit raises it naming the part.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim::xlsx {

// libzip's words for one of its error codes.
std::string ZipErrorText(int code);

class ZipPackage {
 public:
  // Parts above maxPartBytes once inflated are refused rather than read into memory.
  ZipPackage(std::string file, uint64_t maxPartBytes);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  const std::string& File() const { return file_; }
  const std::vector<std::string>& Parts() const { return parts_; }
  bool Has(const std::string& part) const;
  std::string Read(const std::string& part) const;

 private:
  struct Archive;
  std::string file_;
  uint64_t maxPartBytes_;
  std::unique_ptr<Archive> archive_;
  std::vector<std::string> parts_;
};

// A copy of the package in a temporary file with one part replaced; the file is removed when
// the copy goes.
class PatchedCopy {
 public:
  PatchedCopy(const ZipPackage& package, const std::string& part, const std::string& text);
  ~PatchedCopy();
  PatchedCopy(const PatchedCopy&) = delete;
  PatchedCopy& operator=(const PatchedCopy&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sim::xlsx
