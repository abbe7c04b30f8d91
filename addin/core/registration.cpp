#include "addin/core/registration.h"

#include <utility>
#include <vector>

namespace kiravel::registration {
namespace {

using win::Hkey;
using win::RegData;

struct RegValue {
  std::string name;  // "" for the default value
  win::Dword type;
  RegData data;
};

struct RegEntry {
  Hkey root;
  std::string path;
  std::vector<RegValue> values;
};

RegValue Text(std::string name, const std::string& text) {
  return {std::move(name), win::REG_SZ, win::RegSzData(text)};
}

RegValue Number(std::string name, win::Dword number) {
  return {std::move(name), win::REG_DWORD, win::RegDwordData(number)};
}

std::string FolderOf(const std::string& path) {
  const auto cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string ClassKey() { return std::string("CLSID\\") + kClsid; }
std::string TypeLibKey() { return std::string("TypeLib\\") + kTypeLibId; }

std::vector<RegEntry> RegistrationEntries(const std::string& modulePath) {
  const std::string classKey = ClassKey();
  const std::string libKey = TypeLibKey() + "\\" + kTypeLibVersion;
  const auto addinValues = [] {
    return std::vector<RegValue>{Text("FriendlyName", kFriendlyName),
                                 Text("Description", kDescription),
                                 Number("LoadBehavior", kLoadBehavior)};
  };
  return {
      {win::HKEY_CLASSES_ROOT, kProgId, {Text("", kClassHelpString)}},
      {win::HKEY_CLASSES_ROOT, std::string(kProgId) + "\\Clsid", {Text("", kClsid)}},
      {win::HKEY_CLASSES_ROOT, classKey, {Text("", kClassHelpString)}},
      {win::HKEY_CLASSES_ROOT, classKey + "\\InprocServer32",
       {Text("", modulePath), Text("ThreadingModel", "Apartment")}},
      {win::HKEY_CLASSES_ROOT, classKey + "\\ProgID", {Text("", kProgId)}},
      {win::HKEY_CLASSES_ROOT, classKey + "\\TypeLib", {Text("", kTypeLibId)}},
      {win::HKEY_CLASSES_ROOT, classKey + "\\VERSION", {Text("", kTypeLibVersion)}},
      {win::HKEY_CLASSES_ROOT, libKey, {Text("", kTypeLibName)}},
      {win::HKEY_CLASSES_ROOT, libKey + "\\0\\win32", {Text("", modulePath)}},
      {win::HKEY_CLASSES_ROOT, libKey + "\\FLAGS", {Text("", "0")}},
      {win::HKEY_CLASSES_ROOT, libKey + "\\HELPDIR", {Text("", FolderOf(modulePath))}},
      {win::HKEY_LOCAL_MACHINE, kMachineAddinKey, addinValues()},
      {win::HKEY_CURRENT_USER, kUserAddinKey, addinValues()},
  };
}

bool WriteEntry(win::Registry& registry, const RegEntry& entry) {
  Hkey key = 0;
  if (registry.RegCreateKeyExA(entry.root, entry.path, win::REG_OPTION_NON_VOLATILE,
                               win::KEY_WRITE, key, nullptr) != win::ERROR_SUCCESS) {
    return false;
  }
  bool written = true;
  for (const auto& value : entry.values) {
    if (registry.RegSetValueExA(key, value.name, value.type, value.data) != win::ERROR_SUCCESS) {
      written = false;
      break;
    }
  }
  registry.RegCloseKey(key);
  return written;
}

// Deletes a key with everything below it, deepest first. A key that is not there is no failure.
bool DeleteTree(win::Registry& registry, Hkey root, const std::string& path) {
  Hkey key = 0;
  const auto opened =
      registry.RegOpenKeyExA(root, path, 0, win::KEY_READ, key);
  if (opened == win::ERROR_FILE_NOT_FOUND) return true;
  if (opened != win::ERROR_SUCCESS) return false;
  std::vector<std::string> children;
  std::string name;
  for (win::Dword index = 0;
       registry.RegEnumKeyExA(key, index, name) == win::ERROR_SUCCESS; ++index) {
    children.push_back(name);
  }
  registry.RegCloseKey(key);
  bool deleted = true;
  for (const auto& child : children) {
    deleted = DeleteTree(registry, root, path + "\\" + child) && deleted;
  }
  return deleted && registry.RegDeleteKeyA(root, path) == win::ERROR_SUCCESS;
}

}  // namespace

HResult DllRegisterServer(win::Registry& registry, const std::string& modulePath) {
  for (const auto& entry : RegistrationEntries(modulePath)) {
    if (!WriteEntry(registry, entry)) return SELFREG_E_CLASS;
  }
  return S_OK;
}

HResult DllUnregisterServer(win::Registry& registry) {
  bool removed = DeleteTree(registry, win::HKEY_CLASSES_ROOT, kProgId);
  removed = DeleteTree(registry, win::HKEY_CLASSES_ROOT, ClassKey()) && removed;
  removed = DeleteTree(registry, win::HKEY_CLASSES_ROOT, TypeLibKey()) && removed;
  removed = DeleteTree(registry, win::HKEY_CURRENT_USER, kUserAddinKey) && removed;
  return removed ? S_OK : SELFREG_E_CLASS;
}

}  // namespace kiravel::registration
