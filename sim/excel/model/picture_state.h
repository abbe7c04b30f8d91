#pragma once
// What the simulated Excel needs from outside for pictures, and the application settings that
// go with them: the clipboard that takes and gives pictures, the file system its graphic
// filters write to, the default file path and background error checking.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim::render {
struct Scene;
}

namespace sim::excel {

struct ShapeRecord;

enum class ClipboardPictureFormat { Metafile, Bitmap };

// A picture CopyPicture puts on the clipboard: the drawing, its size in points and what it shows
// ("[Book1.xls]Sheet1!$A$1:$B$2 as shown on the screen").
struct ClipboardPicture {
  std::shared_ptr<const sim::render::Scene> scene;
  ClipboardPictureFormat format = ClipboardPictureFormat::Metafile;
  double widthPoints = 0;
  double heightPoints = 0;
  std::string description;
};

struct PictureState {
  // Puts a picture on the Windows clipboard in place of what it held; false when the clipboard
  // cannot be had (the copy then fails with error 1004), and when there is no clipboard.
  std::function<bool(const ClipboardPicture&)> toClipboard;
  // The picture the Windows clipboard holds (a metafile before a bitmap), or null.
  std::function<std::shared_ptr<const sim::render::Scene>()> fromClipboard;
  // Writes a file as a program does; raises the file error (a missing folder, a full disk).
  std::function<void(const std::string& path, std::vector<std::uint8_t> bytes)> writeFile;

  // Drawing objects copied by ShapeRange.Copy, which the next Worksheet.Paste puts down (a
  // picture or cells copied since drop them).
  std::vector<std::shared_ptr<ShapeRecord>> copiedShapes;

  std::string defaultFilePath = "C:\\Documents and Settings\\kiravel\\My Documents";
  bool backgroundChecking = true;  // ErrorCheckingOptions.BackgroundChecking
};

}  // namespace sim::excel
