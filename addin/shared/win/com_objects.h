#pragma once
// The COM objects the add-in creates by programmatic identifier: "WScript.Shell",
// "Scripting.FileSystemObject" and "InternetExplorer.Application". Creating one that the
// machine lacks raises error 429 "ActiveX コンポーネントはオブジェクトを作成できません。".

#include <memory>
#include <string>

namespace kiravel::win {

class WshShell {
 public:
  virtual ~WshShell() = default;
  // A registry value by its full name ("HKCR\Paint.Picture\...\server\": a trailing backslash
  // reads the key's default value); raises an error when the key or value is not there.
  virtual std::string RegRead(const std::string& name) = 0;
  // WshShell.ExpandEnvironmentStrings (the name is a Win32 macro): each %NAME% of a variable
  // that is set is replaced by its value.
  virtual std::string ExpandEnvironmentText(const std::string& text) = 0;
};

class FileSystemObject {
 public:
  virtual ~FileSystemObject() = default;
  // The last part of the path ("a.gif" of "C:\Pictures\a.gif"); "" for a root.
  virtual std::string GetFileName(const std::string& path) = 0;
  // The path without its last part ("C:\Pictures"; "C:\" for a file in a root).
  virtual std::string GetParentFolderName(const std::string& path) = 0;
};

class InternetExplorer {
 public:
  virtual ~InternetExplorer() = default;
  virtual void SetVisible(bool visible) = 0;
  virtual void Navigate(const std::string& url) = 0;
};

class ComObjects {
 public:
  virtual ~ComObjects() = default;
  virtual std::shared_ptr<WshShell> CreateWshShell() = 0;
  virtual std::shared_ptr<FileSystemObject> CreateFileSystemObject() = 0;
  virtual std::shared_ptr<InternetExplorer> CreateInternetExplorer() = 0;
};

}  // namespace kiravel::win
