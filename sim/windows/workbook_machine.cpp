#include "sim/windows/workbook_machine.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "sim/render/picture_info.h"
#include "sim/windows/file_system_time.h"

namespace sim::windows {

namespace workbook_machine {

namespace win = kiravel::win;
using nlohmann::json;

std::string At(const std::string& path, const std::string& name) { return path + "." + name; }

const json& Require(const json& value, bool ok, const std::string& path, const char* what) {
  if (!ok) throw MachineFormatError(path, std::string("expected ") + what);
  return value;
}

std::string Text(const json& value, const std::string& path) {
  return Require(value, value.is_string(), path, "a string").get<std::string>();
}

bool Flag(const json& value, const std::string& path) {
  return Require(value, value.is_boolean(), path, "true or false").get<bool>();
}

std::uint64_t Count(const json& value, const std::string& path) {
  const bool ok =
      value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
  return Require(value, ok, path, "a whole number").get<std::uint64_t>();
}

void Members(const json& object, const std::string& path,
             std::initializer_list<const char*> known) {
  Require(object, object.is_object(), path, "an object");
  for (const auto& [name, value] : object.items()) {
    bool found = false;
    for (const char* member : known) found = found || name == member;
    if (!found) throw MachineFormatError(At(path, name), "unknown member");
  }
}

bool IsFullPath(const std::string& text) {
  return text.size() >= 3 && text[1] == ':' && text[2] == '\\';
}

std::string FullPath(const json& value, const std::string& path) {
  const std::string text = Text(value, path);
  if (!IsFullPath(text)) throw MachineFormatError(path, "expected a full path (C:\\...)");
  return text;
}

win::Uint DriveType(const std::string& name, const std::string& path) {
  static const std::pair<const char*, win::Uint> kTypes[] = {
      {"removable", win::drive_type::kRemovable}, {"fixed", win::drive_type::kFixed},
      {"remote", win::drive_type::kRemote},       {"cdrom", win::drive_type::kCdRom},
      {"ramdisk", win::drive_type::kRamDisk},     {"unknown", win::drive_type::kUnknown}};
  for (const auto& [text, type] : kTypes) {
    if (name == text) return type;
  }
  throw MachineFormatError(path, "expected removable, fixed, remote, cdrom, ramdisk or unknown");
}

void LoadDrives(const json& drives, SimWindows& w, const std::string& path) {
  Require(drives, drives.is_object(), path, "an object of drives by letter");
  for (const auto& [letter, drive] : drives.items()) {
    const std::string at = At(path, letter);
    if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0]))) {
      throw MachineFormatError(at, "a drive is named by its letter");
    }
    if (drive.is_null()) {
      w.drives.Remove(static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))));
      continue;
    }
    Members(drive, at,
            {"type", "freeBytes", "totalBytes", "disk", "formatted", "maxFilesPerFolder"});
    SimDrive d;
    if (drive.contains("type"))
      d.type = DriveType(Text(drive["type"], At(at, "type")), At(at, "type"));
    if (drive.contains("freeBytes")) d.freeBytes = Count(drive["freeBytes"], At(at, "freeBytes"));
    d.totalBytes = std::max(d.freeBytes, d.totalBytes);
    if (drive.contains("totalBytes"))
      d.totalBytes = Count(drive["totalBytes"], At(at, "totalBytes"));
    if (drive.contains("disk")) d.diskPresent = Flag(drive["disk"], At(at, "disk"));
    if (drive.contains("formatted")) d.formatted = Flag(drive["formatted"], At(at, "formatted"));
    if (drive.contains("maxFilesPerFolder")) {
      d.maxFilesPerFolder =
          static_cast<std::size_t>(Count(drive["maxFilesPerFolder"], At(at, "maxFilesPerFolder")));
    }
    w.drives.Set(letter[0], d);
  }
}

void LoadFiles(const json& files, SimWindows& w, const std::string& path) {
  Require(files, files.is_object(), path, "an object of files by path");
  for (const auto& [name, file] : files.items()) {
    const std::string at = At(path, name);
    if (!IsFullPath(name)) throw MachineFormatError(at, "expected a full file path");
    Members(file, at, {"date", "bytes"});
    std::int64_t date = *ParseFileDate("2004-01-01T00:00:00");
    if (file.contains("date")) {
      const auto parsed = ParseFileDate(Text(file["date"], At(at, "date")));
      if (!parsed) throw MachineFormatError(At(at, "date"), "expected YYYY-MM-DDTHH:MM:SS");
      date = *parsed;
    }
    const std::uint64_t bytes = file.contains("bytes") ? Count(file["bytes"], At(at, "bytes")) : 0;
    w.files.AddFile(name, date, bytes);
    if (SimDrive* drive = w.drives.Find(name)) {
      drive->freeBytes -= std::min(drive->freeBytes, AllocatedBytes(bytes));
    }
  }
}

void LoadRegistry(const json& registry, SimWindows& w, const std::string& path) {
  Require(registry, registry.is_object(), path, "an object of keys");
  for (const auto& [name, values] : registry.items()) {
    const std::string at = At(path, name);
    const auto key = ParseRegistryPath(name);
    if (!key || key->size() < 2) throw MachineFormatError(at, "expected a key under a root");
    Require(values, values.is_object(), at, "an object of values");
    w.registry.Tree().Create(*key);
    for (const auto& [valueName, value] : values.items()) {
      if (value.is_string()) {
        w.registry.Tree().SetValue(*key, valueName, win::value_type::kSz,
                                   win::RegSzData(value.get<std::string>()));
      } else {
        const auto number = Count(value, At(at, valueName));
        if (number > 0xFFFFFFFFu)
          throw MachineFormatError(At(at, valueName), "expected a 32-bit number");
        w.registry.Tree().SetValue(*key, valueName, win::value_type::kDword,
                                   win::RegDwordData(static_cast<win::Dword>(number)));
      }
    }
  }
}

ProgramVersion ParseVersion(const std::string& text, const std::string& path) {
  ProgramVersion v;
  std::uint16_t* parts[] = {&v.major, &v.minor, &v.build, &v.revision};
  std::size_t start = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto dot = text.find('.', start);
    const std::string part =
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || part.size() > 5 ||
        part.find_first_not_of("0123456789") != std::string::npos || std::stoul(part) > 65535) {
      throw MachineFormatError(path, "expected a version MAJOR.MINOR.BUILD.REVISION");
    }
    *parts[i] = static_cast<std::uint16_t>(std::stoul(part));
    if (dot == std::string::npos) {
      if (i < 1) throw MachineFormatError(path, "expected a version MAJOR.MINOR.BUILD.REVISION");
      return v;
    }
    start = dot + 1;
  }
  throw MachineFormatError(path, "expected a version MAJOR.MINOR.BUILD.REVISION");
}

void LoadOs(const json& os, SimWindows& w, const std::string& path) {
  Members(os, path, {"platform", "major", "minor", "build", "servicePack"});
  win::OsVersionInfoA v;
  w.system.GetVersionExA(v);
  if (os.contains("platform"))
    v.dwPlatformId = static_cast<win::Dword>(Count(os["platform"], At(path, "platform")));
  if (os.contains("major"))
    v.dwMajorVersion = static_cast<win::Dword>(Count(os["major"], At(path, "major")));
  if (os.contains("minor"))
    v.dwMinorVersion = static_cast<win::Dword>(Count(os["minor"], At(path, "minor")));
  if (os.contains("build"))
    v.dwBuildNumber = static_cast<win::Dword>(Count(os["build"], At(path, "build")));
  if (os.contains("servicePack")) v.szCSDVersion = Text(os["servicePack"], At(path, "servicePack"));
  w.system.SetVersion(v);
}

int32_t Csidl(const std::string& name, const std::string& path) {
  if (name == "personal") return win::csidl::kPersonal;
  if (name == "recent") return win::csidl::kRecent;
  throw MachineFormatError(path, "expected personal or recent");
}

}  // namespace workbook_machine

using namespace workbook_machine;

void LoadWorkbookMachine(const json& d, SimWindows& w, const std::string& path) {
  Members(
      d, path,
      {"drives", "folders", "files", "environment", "currentFolder", "registry", "specialFolders",
       "associations", "versions", "missingObjects", "os", "getDiskFreeSpaceEx"});
  if (d.contains("drives")) LoadDrives(d["drives"], w, At(path, "drives"));
  if (d.contains("folders")) {
    const json& folders =
        Require(d["folders"], d["folders"].is_array(), At(path, "folders"), "a list of folders");
    for (std::size_t i = 0; i < folders.size(); ++i) {
      w.files.AddFolder(FullPath(folders[i], At(path, "folders") + "[" + std::to_string(i) + "]"));
    }
  }
  if (d.contains("files")) LoadFiles(d["files"], w, At(path, "files"));
  if (d.contains("environment")) {
    const json& environment = Require(d["environment"], d["environment"].is_object(),
                                      At(path, "environment"), "an object of variables");
    for (const auto& [name, value] : environment.items()) {
      w.workFiles.SetEnvironment(name, Text(value, At(At(path, "environment"), name)));
    }
  }
  if (d.contains("currentFolder"))
    w.workFiles.SetCurrentFolder(FullPath(d["currentFolder"], At(path, "currentFolder")));
  if (d.contains("registry")) LoadRegistry(d["registry"], w, At(path, "registry"));
  if (d.contains("specialFolders")) {
    const json& folders = Require(d["specialFolders"], d["specialFolders"].is_object(),
                                  At(path, "specialFolders"), "an object of folders");
    for (const auto& [name, folder] : folders.items()) {
      const std::string at = At(At(path, "specialFolders"), name);
      w.shell.SetSpecialFolder(Csidl(name, at), FullPath(folder, at));
    }
  }
  if (d.contains("associations")) {
    const json& associations =
        Require(d["associations"], d["associations"].is_object(), At(path, "associations"),
                "an object of programs by extension");
    for (const auto& [extension, program] : associations.items()) {
      const std::string at = At(At(path, "associations"), extension);
      if (!extension.starts_with("."))
        throw MachineFormatError(at, "an extension starts with \".\"");
      w.shell.SetAssociation(extension, FullPath(program, at));
    }
  }
  if (d.contains("versions")) {
    const json& versions = Require(d["versions"], d["versions"].is_object(), At(path, "versions"),
                                   "an object of versions by program path");
    for (const auto& [program, version] : versions.items()) {
      const std::string at = At(At(path, "versions"), program);
      if (!IsFullPath(program)) throw MachineFormatError(at, "expected a full file path");
      w.shell.SetVersion(program, ParseVersion(Text(version, at), at));
    }
  }
  if (d.contains("missingObjects")) {
    const json& missing = Require(d["missingObjects"], d["missingObjects"].is_array(),
                                  At(path, "missingObjects"), "a list of programmatic identifiers");
    for (std::size_t i = 0; i < missing.size(); ++i) {
      w.com.SetMissing(Text(missing[i], At(path, "missingObjects") + "[" + std::to_string(i) + "]"),
                       true);
    }
  }
  if (d.contains("os")) LoadOs(d["os"], w, At(path, "os"));
  if (d.contains("getDiskFreeSpaceEx")) {
    w.workFiles.SetHasDiskFreeSpaceEx(
        Flag(d["getDiskFreeSpaceEx"], At(path, "getDiskFreeSpaceEx")));
  }
  w.files.ForgetWritten();
}

json DescribeWrittenFiles(const SimWindows& w) {
  json list = json::array();
  for (const std::string& path : w.files.Written()) {
    json entry = {{"path", path}};
    const SimFile* file = w.files.File(path);
    if (!file) {
      entry["deleted"] = true;
      list.push_back(entry);
      continue;
    }
    entry["bytes"] = file->bytes;
    const auto info = file->data ? render::InspectPicture(*file->data) : std::nullopt;
    if (info) {
      entry["format"] =
          info->format == render::PictureFormat::kJpeg ? "JPEG" : render::FormatCode(info->format);
      entry["width"] = info->width;
      entry["height"] = info->height;
    } else {
      entry["format"] = nullptr;
    }
    list.push_back(entry);
  }
  return list;
}

json DescribeStartedPrograms(const SimWindows& w) {
  json list = json::array();
  for (const StartedProgram& started : w.shell.Started()) {
    if (started.openedFile.empty()) {
      list.push_back({{"commandLine", started.commandLine}});
    } else {
      list.push_back({{"open", started.openedFile}, {"commandLine", started.commandLine}});
    }
  }
  for (const auto& browser : w.com.Browsers()) {
    for (const std::string& url : browser->navigations) {
      list.push_back({{"internetExplorer", url}, {"visible", browser->visible}});
    }
  }
  return list;
}

json DescribeClipboardPicture(const SimWindows& w) {
  if (const MetafileContent* metafile = w.clipboard.Picture()) {
    return {{"picture",
             {{"format", "enhancedMetafile"},
              {"width", metafile->widthPoints},
              {"height", metafile->heightPoints},
              {"shows", metafile->description}}}};
  }
  if (const auto bitmap = w.clipboard.Picture(win::clipboard_format::kBitmap)) {
    return {
        {"picture", {{"format", "bitmap"}, {"width", bitmap->width}, {"height", bitmap->height}}}};
  }
  return nullptr;
}

std::string ExportWrittenFiles(const SimWindows& w, const std::string& folder, int& written) {
  written = 0;
  namespace fs = std::filesystem;
  for (const std::string& path : w.files.Written()) {
    const SimFile* file = w.files.File(path);
    if (!file || !file->data || path.size() < 3) continue;
    fs::path target =
        fs::path(folder) /
        std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))));
    std::size_t start = 3;
    while (start < path.size()) {
      const auto slash = path.find('\\', start);
      target /= path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file->data->data()),
              static_cast<std::streamsize>(file->data->size()));
    if (!out) return target.string() + ": cannot be written";
    ++written;
  }
  return "";
}

}  // namespace sim::windows
