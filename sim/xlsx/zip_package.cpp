#include "sim/xlsx/zip_package.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include <zip.h>

#include "sim/xlsx/xlsx_error.h"

namespace sim::xlsx {

struct ZipPackage::Archive {
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

ZipPackage::ZipPackage(std::string file, uint64_t maxPartBytes)
    : file_(std::move(file)), maxPartBytes_(maxPartBytes), archive_(std::make_unique<Archive>()) {
  int code = 0;
  archive_->zip = zip_open(file_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive_->zip)
    throw XlsxError(file_, "", "not a readable .xlsx package (" + ZipErrorText(code) + ")");
  const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), 0))
      parts_.emplace_back(name);
  }
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::Has(const std::string& part) const {
  return std::ranges::find(parts_, part) != parts_.end();
}

std::string ZipPackage::Read(const std::string& part) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_->zip, part.c_str(), 0, &stat) != 0)
    throw XlsxError(file_, part, "the part is missing");
  if ((stat.valid & ZIP_STAT_SIZE) && stat.size > maxPartBytes_) {
    throw XlsxError(file_, part,
                    "the part is " + std::to_string(stat.size) + " bytes, more than the " +
                        std::to_string(maxPartBytes_) + " read");
  }
  zip_file_t* entry = zip_fopen(archive_->zip, part.c_str(), 0);
  if (!entry)
    throw XlsxError(file_, part, std::string("cannot be opened: ") + zip_strerror(archive_->zip));
  std::string text(static_cast<size_t>(stat.size), '\0');
  const zip_int64_t read = zip_fread(entry, text.data(), text.size());
  const std::string reason = read < 0 ? zip_file_strerror(entry) : "";
  zip_fclose(entry);
  if (read < 0 || static_cast<uint64_t>(read) != stat.size) {
    throw XlsxError(file_, part, "cannot be inflated" + (reason.empty() ? "" : ": " + reason));
  }
  return text;
}

PatchedCopy::PatchedCopy(const ZipPackage& package, const std::string& part,
                         const std::string& text) {
  static std::atomic<int> counter{0};
  namespace fs = std::filesystem;
  path_ = (fs::temp_directory_path() /
           ("kiravel-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".xlsx"))
              .string();
  std::error_code error;
  fs::copy_file(package.File(), path_, fs::copy_options::overwrite_existing, error);
  if (error)
    throw XlsxError(package.File(), "", "cannot be copied for reading: " + error.message());
  int code = 0;
  zip_t* zip = zip_open(path_.c_str(), 0, &code);
  zip_source_t* source = zip ? zip_source_buffer(zip, text.data(), text.size(), 0) : nullptr;
  if (!source || zip_file_add(zip, part.c_str(), source, ZIP_FL_OVERWRITE) < 0 ||
      zip_close(zip) != 0) {
    if (source) zip_source_free(source);
    if (zip) zip_discard(zip);
    throw XlsxError(package.File(), part, "cannot be prepared for reading");
  }
}

PatchedCopy::~PatchedCopy() {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace sim::xlsx
