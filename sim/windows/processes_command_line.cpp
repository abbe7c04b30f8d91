#include "sim/windows/processes_command_line.h"

namespace sim::windows {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasExtension(const std::string& path) {
  const auto dot = path.find_last_of('.');
  const auto separator = path.find_last_of("\\/");
  return dot != std::string::npos && (separator == std::string::npos || dot > separator);
}

bool IsFullPath(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.starts_with('\\');
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : commandLine) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string FullPath(const std::string& path, const std::string& folder) {
  if (IsFullPath(path) || folder.empty()) return path;
  return folder.ends_with('\\') ? folder + path : folder + "\\" + path;
}

std::optional<std::string> FindProgram(const std::string& word, const ProgramSearch& search,
                                       const std::function<bool(const std::string&)>& isFile) {
  const std::string name = HasExtension(word) ? word : word + ".exe";
  if (name.find_first_of("\\/:") != std::string::npos) {
    const std::string path = FullPath(name, search.currentFolder);
    if (isFile(path)) return path;
    return std::nullopt;
  }
  std::vector<std::string> folders = {search.applicationFolder, search.currentFolder,
                                      search.systemFolder, search.windowsFolder};
  size_t start = 0;
  while (start < search.pathVariable.size()) {
    const auto end = search.pathVariable.find(';', start);
    folders.push_back(search.pathVariable.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const auto& folder : folders) {
    if (folder.empty()) continue;
    const std::string path = FullPath(name, folder);
    if (isFile(path)) return path;
  }
  return std::nullopt;
}

}  // namespace sim::windows
