#include "sim/render/scene.h"

#include <type_traits>

namespace sim::render {

namespace {

Box Moved(Box box, double dx, double dy) {
  return Box{box.x + dx, box.y + dy, box.width, box.height};
}
Point Moved(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }

}  // namespace

void Scene::Place(const Scene& other, double dx, double dy) {
  Add(PushClip{Box{dx, dy, static_cast<double>(other.width), static_cast<double>(other.height)}});
  if (other.background != kWhite) {
    Add(FillBox{Box{dx, dy, static_cast<double>(other.width), static_cast<double>(other.height)},
                Pattern{1, other.background, other.background}});
  }
  for (Item item : other.items) {
    std::visit(
        [dx, dy](auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, Line>) {
            it.from = Moved(it.from, dx, dy);
            it.to = Moved(it.to, dx, dy);
          } else if constexpr (std::is_same_v<T, Path>) {
            for (Point& p : it.points) p = Moved(p, dx, dy);
          } else if constexpr (std::is_same_v<T, TextRun>) {
            it.box = Moved(it.box, dx, dy);
            if (it.clip) it.clip = Moved(*it.clip, dx, dy);
          } else if constexpr (!std::is_same_v<T, PopClip>) {
            it.box = Moved(it.box, dx, dy);
          }
        },
        item);
    Add(std::move(item));
  }
  Add(PopClip{});
}

}  // namespace sim::render
