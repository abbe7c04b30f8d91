#include "addin/tools/picsave/heading_objects.h"

#include "addin/core/host/shapes.h"
#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"

namespace kiravel::picsave {

std::vector<KeptComment> PrepareObjectsOnCopy(host::Application& app, host::Worksheet& copy,
                                              const std::shared_ptr<host::Range>& copyRange,
                                              bool objects) {
  std::vector<KeptComment> kept;
  IgnoreErrors([&] {
    if (copy.DrawingObjects()->Count() + copy.Comments()->Count() == 0) return;
    if (objects) {
      const auto shapes = copy.Shapes();
      const auto startsInside = [&](const host::Shape& shape) {
        return app.Intersect({shape.TopLeftCell(), copyRange}) != nullptr;
      };
      std::vector<std::string> outside;
      for (int32_t i = 1; i <= shapes->Count(); ++i) {
        IgnoreErrors([&] {
          const auto shape = shapes->Item(i);
          if (shape->Type() != xl::msoComment) {
            if (!startsInside(*shape)) outside.push_back(shape->Name());
            return;
          }
          if (!shape->Visible()) return;
          if (!startsInside(*shape)) {
            shape->SetVisible(false);
            return;
          }
          shape->SetPlacement(xl::xlFreeFloating);
          kept.push_back({shape->Name(), shape->Left() - copyRange->Left(),
                          shape->Top() - copyRange->Top()});
        });
      }
      for (const std::string& name : outside) IgnoreErrors([&] { shapes->Item(name)->Delete(); });
    } else {
      copy.DrawingObjects()->Delete();
    }
    copy.DrawingObjects()->SetPlacement(xl::xlMove);
  });
  return kept;
}

void PlaceKeptComments(host::Worksheet& copy, const std::vector<KeptComment>& kept) {
  if (kept.empty()) return;
  const auto corner = copy.Range("A1");
  const double width = corner->Width(), height = corner->Height();
  const auto shapes = copy.Shapes();
  for (const KeptComment& comment : kept) {
    IgnoreErrors([&] {
      const auto shape = shapes->Item(comment.name);
      shape->SetLeft(comment.left + width);
      shape->SetTop(comment.top + height);
    });
  }
}

}  // namespace kiravel::picsave
