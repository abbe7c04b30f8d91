#pragma once
// Enhanced metafiles and the OLE pictures made of them. A metafile here records what it is a
// picture of (its size in points and a description of what it shows, such as the cells Excel
// drew into it); copying, deleting and wrapping it in a picture behave as in Win32, and the
// store counts the metafiles alive, so that tests can see one left behind. A metafile Excel
// drew also holds the picture itself (a display list), which CopyEnhMetaFileA writes to a file
// as EMF records.

#include <map>
#include <memory>
#include <string>

#include "addin/shared/win/metafiles.h"
#include "sim/render/scene.h"

namespace sim::windows {

struct MetafileContent {
  double widthPoints = 0;
  double heightPoints = 0;
  std::string description;  // what the picture shows
  // The drawing (picture export); null for a metafile known only by its size and description.
  std::shared_ptr<const sim::render::Scene> scene;
};

// The picture an image control shows: the metafile's size and description.
class MetafilePicture : public kiravel::forms::Picture {
 public:
  explicit MetafilePicture(MetafileContent content) : content_(std::move(content)) {}
  double WidthPoints() const override { return content_.widthPoints; }
  double HeightPoints() const override { return content_.heightPoints; }
  std::string Description() const override { return content_.description; }

 private:
  MetafileContent content_;
};

class SimWorkFiles;

class SimMetafiles : public kiravel::win::Metafiles {
 public:
  using Henhmetafile = kiravel::win::Henhmetafile;

  // A new metafile (what a program draws, or Excel's CopyPicture).
  Henhmetafile Create(MetafileContent content);
  // The metafile's content; nullptr for a handle that is not (or no longer) a metafile.
  const MetafileContent* Find(Henhmetafile metafile) const;
  std::size_t Alive() const { return metafiles_.size(); }
  // OleCreatePictureIndirect fails (as when OLE cannot make the picture).
  void SetPictureFails(bool fails) { pictureFails_ = fails; }
  // Where CopyEnhMetaFileA writes a metafile with a drawing to a file; without it (or for a
  // metafile without a drawing) a copy to a file fails.
  void WriteFilesThrough(SimWorkFiles* files) { files_ = files; }

  Henhmetafile CopyEnhMetaFileA(Henhmetafile metafile, const char* fileName) override;
  bool DeleteEnhMetaFile(Henhmetafile metafile) override;
  std::shared_ptr<const kiravel::forms::Picture> OleCreatePictureIndirect(
      Henhmetafile metafile, bool ownsMetafile) override;

 private:
  std::map<Henhmetafile, MetafileContent> metafiles_;
  Henhmetafile next_ = 0x2000;
  bool pictureFails_ = false;
  SimWorkFiles* files_ = nullptr;
};

}  // namespace sim::windows
