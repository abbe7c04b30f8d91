#pragma once
// The machine a workbook scenario runs on, as far as picture export meets it: drives, folders
// and files, environment variables, the registry, special folders, file associations, program
// versions, COM objects that are missing and the Windows version. Built from the scenario's
// "machine" object (docs/pictures.md) into the simulated Windows; the files a run writes are
// written back for the transcript.

#include <string>

#include <nlohmann/json.hpp>

#include "sim/windows/machine.h"
#include "sim/windows/sim_windows.h"

namespace sim::windows {

// Raises MachineFormatError naming the JSON path of a fault.
void LoadWorkbookMachine(const nlohmann::json& description, SimWindows& windows,
                         const std::string& jsonPath = "machine");

// The transcript's "files": every file the run wrote, in the order first written, with its
// format, size and, for pictures, pixel size; a file deleted since says so.
nlohmann::json DescribeWrittenFiles(const SimWindows& windows);

// The transcript's "processes": the programs the shell started and the pages Internet
// Explorer was sent to, in order.
nlohmann::json DescribeStartedPrograms(const SimWindows& windows);

// The transcript's clipboard picture: a metafile { "picture": { "format": "enhancedMetafile",
// "width", "height" (points), "shows" } } or a bitmap { "format": "bitmap", "width", "height"
// (pixels) }; null when the clipboard holds neither.
nlohmann::json DescribeClipboardPicture(const SimWindows& windows);

// Writes every written file that still exists under folder, one sub-folder per drive
// ("C:\Data\x.png" to folder/C/Data/x.png); answers the number written, or an error text.
std::string ExportWrittenFiles(const SimWindows& windows, const std::string& folder, int& written);

}  // namespace sim::windows
