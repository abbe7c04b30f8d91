#include "sim/windows/sim_metafiles.h"

#include "addin/core/host_error.h"
#include "sim/render/encoders.h"
#include "sim/render/render_error.h"
#include "sim/windows/sim_work_files.h"

namespace sim::windows {

SimMetafiles::Henhmetafile SimMetafiles::Create(MetafileContent content) {
  const Henhmetafile handle = next_++;
  metafiles_[handle] = std::move(content);
  return handle;
}

const MetafileContent* SimMetafiles::Find(Henhmetafile metafile) const {
  auto found = metafiles_.find(metafile);
  return found == metafiles_.end() ? nullptr : &found->second;
}

// A copy to a file writes the drawing as EMF records (replacing the file); it fails, answering
// 0, for a metafile without a drawing and where the file cannot be written (no such folder, a
// full disk, a read-only place).
SimMetafiles::Henhmetafile SimMetafiles::CopyEnhMetaFileA(Henhmetafile metafile,
                                                          const char* fileName) {
  const MetafileContent* content = Find(metafile);
  if (!content) return 0;
  if (fileName) {
    if (!content->scene || !files_) return 0;
    try {
      files_->Write(fileName, sim::render::EncodeEmf(*content->scene));
    } catch (const kiravel::HostError&) {
      return 0;
    } catch (const sim::render::RenderError&) {
      return 0;
    }
  }
  return Create(*content);
}

bool SimMetafiles::DeleteEnhMetaFile(Henhmetafile metafile) {
  return metafiles_.erase(metafile) == 1;
}

// A picture that owns its metafile takes it over at once: the handle is gone for the caller.
std::shared_ptr<const kiravel::forms::Picture> SimMetafiles::OleCreatePictureIndirect(
    Henhmetafile metafile, bool ownsMetafile) {
  const MetafileContent* content = Find(metafile);
  if (!content || pictureFails_) return nullptr;
  auto picture = std::make_shared<MetafilePicture>(*content);
  if (ownsMetafile) metafiles_.erase(metafile);
  return picture;
}

}  // namespace sim::windows
