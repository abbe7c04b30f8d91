#include "sim/excel/model/command_bar_model.h"

#include <algorithm>
#include <cctype>

#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

void AppendControl(const std::shared_ptr<ControlList>& list, std::shared_ptr<ControlModel> control) {
  control->parent = list;
  list->items.push_back(std::move(control));
}

void RemoveControl(const ControlModel& control) {
  if (auto list = control.parent.lock()) {
    std::erase_if(list->items, [&](const auto& item) { return item.get() == &control; });
  }
}

std::shared_ptr<ControlModel> CopyControl(const ControlModel& control) {
  auto copy = std::make_shared<ControlModel>(control);
  copy->clickHandlers.clear();
  copy->parent.reset();
  if (control.children) {
    copy->children = std::make_shared<ControlList>();
    for (const auto& child : control.children->items) AppendControl(copy->children, CopyControl(*child));
  }
  return copy;
}

std::string CaptionKey(const std::string& caption) {
  std::string key;
  for (char c : caption) {
    if (c != '&') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

std::shared_ptr<BarModel> CommandBarsModel::Find(const std::string& name) const {
  for (const auto& bar : bars_) {
    if (SameName(bar->name, name)) return bar;
  }
  return nullptr;
}

std::shared_ptr<BarModel> CommandBarsModel::AddBar(std::string name, bool temporary) {
  if (Find(name)) return nullptr;
  auto bar = std::make_shared<BarModel>();
  bar->name = std::move(name);
  bar->temporary = temporary;
  bars_.push_back(bar);
  return bar;
}

void CommandBarsModel::RemoveBar(const BarModel& bar) {
  std::erase_if(bars_, [&](const auto& item) { return item.get() == &bar; });
}

std::string CommandBarsModel::UnusedBarName() const {
  for (int n = 1;; ++n) {
    std::string name = "ユーザー設定 " + std::to_string(n);
    if (!Find(name)) return name;
  }
}

namespace {

std::shared_ptr<ControlModel> FindIn(const ControlList& list, int32_t id) {
  for (const auto& control : list.items) {
    if (control->id == id) return control;
    if (control->children) {
      if (auto found = FindIn(*control->children, id)) return found;
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<ControlModel> CommandBarsModel::FindControl(int32_t id) const {
  for (const auto& bar : bars_) {
    if (auto found = FindIn(*bar->controls, id)) return found;
  }
  return nullptr;
}

std::shared_ptr<ControlModel> CommandBarsModel::CopyOfBuiltIn(int32_t id) {
  static const CommandBarsModel kCatalogue = ExcelDefaults();
  auto original = kCatalogue.FindControl(id);
  return original ? CopyControl(*original) : nullptr;
}

}  // namespace sim::excel
