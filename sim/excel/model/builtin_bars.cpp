// Excel's own command bars as the Japanese edition of Excel 2000-2003 shows them: the two menu
// bars with their menus, and the toolbars that carry the controls the add-in probes.

#include <vector>

#include "sim/excel/model/command_bar_model.h"

namespace sim::excel {

namespace {

struct Def {
  int32_t id;
  const char* caption;
  bool beginGroup = false;
  std::vector<Def> children = {};  // a popup when not empty
};

BuiltInBehaviour BehaviourOf(int32_t id) {
  if (id == kiravel::xl::kControlIdEditProbe) return BuiltInBehaviour::DisabledWhileEditing;
  if (id == kiravel::xl::kControlIdDesignMode) return BuiltInBehaviour::PressedInDesignMode;
  return BuiltInBehaviour::None;
}

std::shared_ptr<ControlModel> Build(const Def& def) {
  auto control = std::make_shared<ControlModel>();
  control->id = def.id;
  control->caption = def.caption;
  control->beginGroup = def.beginGroup;
  control->builtIn = true;
  control->behaviour = BehaviourOf(def.id);
  if (!def.children.empty()) {
    control->type = kiravel::xl::msoControlPopup;
    control->children = std::make_shared<ControlList>();
    for (const auto& child : def.children) AppendControl(control->children, Build(child));
  }
  return control;
}

const Def kFileMenu{30002, "ファイル(&F)", false, {
    {18, "新規作成(&N)..."}, {23, "開く(&O)..."}, {106, "閉じる(&C)"},
    {3, "上書き保存(&S)", true}, {748, "名前を付けて保存(&A)..."},
    {247, "ページ設定(&U)...", true}, {109, "印刷プレビュー(&V)"}, {4, "印刷(&P)..."},
    {752, "終了(&X)", true}}};

const Def kEditMenu{30003, "編集(&E)", false, {
    {128, "元に戻す(&U)"}, {21, "切り取り(&T)", true}, {19, "コピー(&C)"}, {22, "貼り付け(&P)"},
    {755, "形式を選択して貼り付け(&S)..."}, {478, "削除(&D)...", true}, {847, "シートの削除(&L)"},
    {1849, "検索(&F)...", true}, {313, "置換(&E)..."}, {757, "ジャンプ(&G)..."}}};

const Def kViewMenu{30004, "表示(&V)", false, {
    {723, "標準(&N)"}, {724, "改ページ プレビュー(&P)"}, {925, "ズーム(&Z)...", true}}};

const Def kInsertMenu{30005, "挿入(&I)", false, {
    {295, "セル(&E)..."}, {296, "行(&R)"}, {297, "列(&C)"}, {852, "ワークシート(&W)", true},
    {1957, "グラフ(&H)..."}, {385, "関数(&F)...", true}, {2031, "コメント(&M)"}}};

const Def kFormatMenu{30006, "書式(&O)", false, {
    {855, "セル(&E)..."}, {786, "オートフォーマット(&A)...", true}, {3058, "条件付き書式(&D)..."},
    {254, "スタイル(&S)..."}}};

const Def kToolsMenu{30007, "ツール(&T)", false, {
    {2, "スペル チェック(&S)..."}, {2040, "ブックの共有(&B)...", true},
    {30017, "マクロ(&M)", true, {{186, "マクロ(&M)..."}, {184, "新しいマクロの記録(&R)..."},
                                 {1695, "Visual Basic Editor(&V)", true}}},
    {943, "アドイン(&I)..."}, {797, "ユーザー設定(&C)...", true}, {522, "オプション(&O)..."}}};

const Def kDataMenu{30011, "データ(&D)", false, {
    {928, "並べ替え(&S)..."}, {860, "集計(&B)...", true}, {6135, "入力規則(&L)..."}}};

const Def kChartMenu{30022, "グラフ(&C)", false, {
    {1957, "グラフの種類(&Y)..."}, {1958, "元のデータ(&S)..."}, {436, "グラフ オプション(&O)..."},
    {1960, "場所(&L)..."}}};

const Def kWindowMenu{30009, "ウィンドウ(&W)", false, {
    {303, "新しいウィンドウを開く(&N)"}, {298, "整列(&A)..."}, {865, "表示しない(&H)", true},
    {866, "再表示(&U)..."}}};

const Def kHelpMenu{30010, "ヘルプ(&H)", false, {
    {984, "Microsoft Excel ヘルプ(&H)"}, {927, "バージョン情報(&A)", true}}};

struct BarDef {
  const char* name;
  std::vector<Def> controls;
};

const std::vector<BarDef>& DefaultBars() {
  static const std::vector<BarDef> kBars{
      {"Worksheet Menu Bar",
       {kFileMenu, kEditMenu, kViewMenu, kInsertMenu, kFormatMenu, kToolsMenu, kDataMenu,
        kWindowMenu, kHelpMenu}},
      {"Chart Menu Bar",
       {kFileMenu, kEditMenu, kViewMenu, kInsertMenu, kFormatMenu, kToolsMenu, kChartMenu,
        kWindowMenu, kHelpMenu}},
      {"Standard",
       {{2520, "新規作成"},
        {23, "開く"},
        {3, "上書き保存"},
        {4, "印刷", true},
        {21, "切り取り", true},
        {19, "コピー"},
        {22, "貼り付け"},
        {128, "元に戻す", true}}},
      {"Formatting",
       {{1728, "フォント"}, {1731, "フォント サイズ"}, {113, "太字", true}, {114, "斜体"}}},
      {"Visual Basic",
       {{186, "マクロ(&M)..."},
        {184, "新しいマクロの記録(&R)..."},
        {1695, "Visual Basic Editor(&V)", true},
        {1605, "デザイン モード(&D)", true}}},
      {"Control Toolbox",
       {{1605, "デザイン モード(&D)"}, {1604, "プロパティ(&I)"}, {488, "コードの表示(&C)"}}},
      // The chart toolbar, which pops up when a chart is activated (hidden until then).
      {"Chart", {{1604, "グラフ オブジェクト"}, {436, "グラフの種類"}, {439, "凡例"}}},
  };
  return kBars;
}

}  // namespace

CommandBarsModel CommandBarsModel::ExcelDefaults() {
  CommandBarsModel model;
  for (const auto& barDef : DefaultBars()) {
    auto bar = model.AddBar(barDef.name, false);
    bar->builtIn = true;
    bar->visible = bar->name.ends_with("Menu Bar");
    for (const auto& def : barDef.controls) AppendControl(bar->controls, Build(def));
  }
  return model;
}

}  // namespace sim::excel
