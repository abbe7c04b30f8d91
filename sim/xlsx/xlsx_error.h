#pragma once
// A workbook file that cannot be read or written: the message names the file and, where one is
// to blame, the part of the package ("book.xlsx: xl/worksheets/sheet1.xml: not well-formed XML").

#include <stdexcept>
#include <string>

namespace sim::xlsx {

class XlsxError : public std::runtime_error {
 public:
  XlsxError(const std::string& file, const std::string& part, const std::string& message)
      : std::runtime_error(file + ": " + (part.empty() ? "" : part + ": ") + message),
        file_(file),
        part_(part) {}
  const std::string& File() const { return file_; }
  const std::string& Part() const { return part_; }  // "" for the file as a whole

 private:
  std::string file_;
  std::string part_;
};

}  // namespace sim::xlsx
