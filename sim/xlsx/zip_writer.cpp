#include "sim/xlsx/zip_writer.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include <zip.h>

#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

struct ZipWriter::Archive {
  zip_t* zip = nullptr;
};

ZipWriter::ZipWriter(std::string file)
    : file_(std::move(file)), archive_(std::make_unique<Archive>()) {
  static std::atomic<int> counter{0};
  temporary_ = file_ + ".kiravel-" + std::to_string(counter++) + ".tmp";
  int code = 0;
  archive_->zip = zip_open(temporary_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive_->zip) throw XlsxError(file_, "", "cannot be written (" + ZipErrorText(code) + ")");
}

ZipWriter::~ZipWriter() {
  if (archive_->zip) zip_discard(archive_->zip);
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void ZipWriter::Add(const std::string& part, std::string text) {
  texts_.push_back(std::make_unique<std::string>(std::move(text)));
  const std::string& kept = *texts_.back();
  zip_source_t* source = zip_source_buffer(archive_->zip, kept.data(), kept.size(), 0);
  const zip_int64_t index =
      source ? zip_file_add(archive_->zip, part.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (source) zip_source_free(source);
    throw XlsxError(file_, part, std::string("cannot be added: ") + zip_strerror(archive_->zip));
  }
  // The fastest deflate: sheet XML is repetitive enough to shrink well at any level, and the
  // time of saving is mostly compression at the default one.
  zip_set_file_compression(archive_->zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
}

void ZipWriter::Commit() {
  if (zip_close(archive_->zip) != 0) {
    const std::string reason = zip_strerror(archive_->zip);
    throw XlsxError(file_, "", "cannot be written (" + reason + ")");
  }
  archive_->zip = nullptr;
  std::error_code error;
  std::filesystem::rename(temporary_, file_, error);
  if (error) throw XlsxError(file_, "", "cannot be written (" + error.message() + ")");
}

}  // namespace sim::xlsx
