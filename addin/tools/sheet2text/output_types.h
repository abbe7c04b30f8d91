#pragma once
// The three output types of the text image, with their frames. Every line ends with CR LF.

#include <cstdint>
#include <string>

#include "addin/tools/sheet2text/text_canvas.h"

namespace kiravel::sheet2text {

enum class OutputType : int32_t {
  HeadersFramed = 1,  // row and column headers, full frame
  HeadersOpen = 2,    // row and column headers, no frame on the top and left
  CellsFramed = 3,    // cells only, full frame
};

std::string ComposeOutput(const TextCanvas& canvas, OutputType type);

}  // namespace kiravel::sheet2text
