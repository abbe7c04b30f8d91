#include "addin/tools/sheet2text/box_alignment.h"

#include "addin/tools/sheet2text/locale_text.h"

namespace kiravel::sheet2text {
namespace {

bool StartsWithHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h');
}

int32_t AlignmentFromContent(ValueKind valueKind, std::string_view text) {
  if (valueKind == ValueKind::Boolean || valueKind == ValueKind::Error) return xl::xlHAlignCenter;
  if (ReadsAsNumber(text) && !StartsWithHexPrefix(text)) return xl::xlHAlignRight;
  if (ReadsAsDate(text)) return xl::xlHAlignRight;
  if (!text.empty() && text.back() == '%' && ReadsAsNumber(text.substr(0, text.size() - 1))) {
    return xl::xlHAlignRight;
  }
  return xl::xlHAlignLeft;
}

}  // namespace

int32_t BoxHorizontalAlignment(int32_t cellAlignment, ValueKind valueKind, std::string_view text) {
  switch (cellAlignment) {
    case xl::xlHAlignLeft:
    case xl::xlHAlignCenter:
    case xl::xlHAlignRight:
      return cellAlignment;
    case xl::xlHAlignJustify:
    case xl::xlHAlignDistributed:
      return xl::xlHAlignCenter;
    default:
      return AlignmentFromContent(valueKind, text);
  }
}

int32_t BoxVerticalAlignment(int32_t cellAlignment) {
  switch (cellAlignment) {
    case xl::xlVAlignTop:
    case xl::xlVAlignCenter:
      return cellAlignment;
    case xl::xlVAlignJustify:
    case xl::xlVAlignDistributed:
      return xl::xlVAlignCenter;
    default:
      return xl::xlVAlignBottom;
  }
}

}  // namespace kiravel::sheet2text
