#include "addin/shared/win/clipboard.h"
#include "sim/excel/sim_excel.h"

namespace sim::excel {

// A metafile goes to the clipboard as a handle of the clipboard's metafile store (with its
// size, description and drawing); a bitmap as the clipboard's own picture.
void SimExcel::UseClipboard(sim::windows::SimClipboard& clipboard) {
  namespace format = kiravel::win::clipboard_format;
  model_.onCellsToClipboard = [this, &clipboard] {
    if (!clipboard.OpenClipboard(mainWindow_)) return false;
    clipboard.EmptyClipboard();
    clipboard.CloseClipboard();
    return true;
  };
  model_.pictures.toClipboard = [this, &clipboard](const ClipboardPicture& picture) {
    const bool metafile = picture.format == ClipboardPictureFormat::Metafile;
    if ((metafile && !clipboard.Metafiles()) || !clipboard.OpenClipboard(mainWindow_)) return false;
    clipboard.EmptyClipboard();
    bool handedOver = false;
    if (metafile) {
      const auto handle = clipboard.Metafiles()->Create(
          {picture.widthPoints, picture.heightPoints, picture.description, picture.scene});
      handedOver = clipboard.SetClipboardData(format::kEnhMetafile, handle) != 0;
      if (!handedOver) clipboard.Metafiles()->DeleteEnhMetaFile(handle);
    } else {
      handedOver = clipboard.SetBitmapData(picture.scene) != 0;
    }
    clipboard.CloseClipboard();
    return handedOver;
  };
  model_.pictures.fromClipboard = [&clipboard]() {
    auto picture = clipboard.Picture(format::kEnhMetafile);
    return picture ? picture : clipboard.Picture(format::kBitmap);
  };
}

}  // namespace sim::excel
