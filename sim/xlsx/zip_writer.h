#pragma once
// Writing a package with libzip: parts are added in order, and Commit writes them to a temporary
// file beside the target and renames it over the target. Without Commit nothing is left behind.

#include <memory>
#include <string>
#include <vector>

namespace sim::xlsx {

class ZipWriter {
 public:
  explicit ZipWriter(std::string file);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  void Add(const std::string& part, std::string text);
  // Raises XlsxError naming the file when it cannot be written.
  void Commit();

 private:
  std::string file_;
  std::string temporary_;
  std::vector<std::unique_ptr<std::string>> texts_;  // kept until the archive is closed
  struct Archive;
  std::unique_ptr<Archive> archive_;
};

}  // namespace sim::xlsx
