#pragma once
// How a simulated Windows reads a command line: the words of it, and which file its first word
// names when CreateProcessA is given no application name.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sim::windows {

// Splits at blanks outside double quotation marks; the marks themselves are dropped.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

struct ProgramSearch {
  std::string applicationFolder;  // folder of the program that starts the new one
  std::string currentFolder;
  std::string systemFolder;
  std::string windowsFolder;
  std::string pathVariable;  // folders separated by ';'
};

// The file the first word of a command line runs, searched in the order Windows uses; ".exe" is
// added to a name without an extension. nullopt when no such file exists.
std::optional<std::string> FindProgram(const std::string& word, const ProgramSearch& search,
                                       const std::function<bool(const std::string&)>& isFile);

// A path made full against a folder, unless it already starts from a drive or a root.
std::string FullPath(const std::string& path, const std::string& folder);

}  // namespace sim::windows
