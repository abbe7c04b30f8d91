// Drawing objects of the simulated Excel: default names, lines and their formats, freeforms and
// their nodes, the stacking order, groups, the selection of shapes, the legacy collections,
// Worksheet.Copy, shapes following their cells as lines are resized, and shapes in and out of
// fixtures.

#include <functional>
#include <string>
#include <vector>

#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

class ShapesTest : public ExcelTest {
 protected:
  std::shared_ptr<host::Worksheet> Sheet() { return host::As<host::Worksheet>(app->ActiveSheet()); }
  std::shared_ptr<host::Shapes> Shapes() { return Sheet()->Shapes(); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    auto shapes = Shapes();
    for (int32_t i = 1; i <= shapes->Count(); ++i) names.push_back(shapes->Item(i)->Name());
    return names;
  }
  json Described() { return DescribeWorkbooks(excel.Model())[0]["sheets"][0]; }
};

json Oval(const std::string& name, double left = 0, double top = 0, double width = 10,
          double height = 10) {
  return {{"name", name}, {"type", "oval"}, {"left", left},
          {"top", top},   {"width", width}, {"height", height}};
}

TEST_F(ShapesTest, NewShapesTakeTheSheetsNextNumberWhateverTheirKind) {
  LoadSheet({{"shapes", {Oval("Oval 7"), Oval("Mine")}}});
  auto shapes = Shapes();
  shapes->AddLine(0, 0, 10, 0);
  shapes->AddShape(xl::msoShapeRectangle, 0, 0, 5, 5);
  shapes->AddShape(xl::msoShapeOval, 0, 0, 5, 5);
  shapes->AddTextbox(xl::msoTextOrientationHorizontal, 0, 0, 5, 5);
  auto builder = shapes->BuildFreeform(xl::msoEditingAuto, 0, 0);
  builder->AddNodes(xl::msoSegmentLine, xl::msoEditingAuto, 10, 10);
  builder->ConvertToShape();
  shapes->Range({"Line 8", "Rectangle 9"})->Group();
  // The group stands where its front member, Rectangle 9, stood.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Oval 7", "Mine", "Group 13", "Oval 10",
                                               "Text Box 11", "Freeform 12"}));
  // Another sheet counts for itself.
  Load({{"workbooks", {{{"name", "Book2.xls"}, {"sheets", {{{"name", "Other"}}}}}}}});
  EXPECT_EQ(Shapes()->AddLine(0, 0, 1, 1)->Name(), "Line 1");
}

TEST_F(ShapesTest, ALineLiesBetweenItsEndsWithExcelsDefaultFormat) {
  LoadSheet(json::object());
  auto line = Shapes()->AddLine(100, 40, 20, 10);
  EXPECT_EQ(line->Type(), xl::msoLine);
  EXPECT_EQ(line->Left(), 20);
  EXPECT_EQ(line->Top(), 10);
  EXPECT_EQ(line->Width(), 80);
  EXPECT_EQ(line->Height(), 30);
  EXPECT_TRUE(line->Line()->Visible());
  EXPECT_EQ(line->Line()->Style(), xl::msoLineSingle);
  EXPECT_EQ(line->Line()->DashStyle(), xl::msoLineSolid);
  EXPECT_EQ(line->Line()->Weight(), 0.75);
  EXPECT_EQ(line->Line()->ForeColor()->Rgb(), 0);
  EXPECT_FALSE(line->Fill()->Visible());
  const json described = Described()["shapes"][0];
  EXPECT_EQ(described["from"], json::array({100, 40}));
  EXPECT_EQ(described["to"], json::array({20, 10}));
}

TEST_F(ShapesTest, LineFormatsTakeOfficesValuesAndRefuseOthers) {
  LoadSheet(json::object());
  auto format = Shapes()->AddLine(0, 0, 10, 0)->Line();
  format->SetStyle(xl::msoLineThinThin);
  format->SetDashStyle(xl::msoLineRoundDot);
  format->SetWeight(3);
  format->ForeColor()->SetRgb(0x0000FF);  // red
  EXPECT_EQ(format->ForeColor()->SchemeColor(), 10) << "palette index 3 + 7";
  format->ForeColor()->SetSchemeColor(12);  // palette index 5, blue
  EXPECT_EQ(format->ForeColor()->Rgb(), 0xFF0000);
  const json line = Described()["shapes"][0]["line"];
  EXPECT_EQ(line, json({{"visible", true},
                        {"style", 2},
                        {"dashStyle", 3},
                        {"weight", 3},
                        {"color", "#0000FF"}}));
  EXPECT_EQ(ErrorNumberOf([&] { format->SetStyle(6); }), -2147024809);
  EXPECT_EQ(ErrorNumberOf([&] { format->SetDashStyle(0); }), -2147024809);
  EXPECT_EQ(ErrorNumberOf([&] { format->SetWeight(-1); }), -2147024809);
  EXPECT_EQ(ErrorNumberOf([&] { format->ForeColor()->SetRgb(-1); }), -2147024809);
  EXPECT_EQ(ErrorNumberOf([&] { format->ForeColor()->SetSchemeColor(7); }), -2147024809);
}

TEST_F(ShapesTest, AFreeformSpansItsPathAndFillsOnlyWhenClosed) {
  LoadSheet(json::object());
  auto shapes = Shapes();
  // A half-circle bulging up from the chord (100, 100)-(140, 100), built as two quarter curves,
  // started at (0, 0) as the cloud builder does.
  auto builder = shapes->BuildFreeform(xl::msoEditingAuto, 0, 0);
  builder->AddNodes(xl::msoSegmentLine, xl::msoEditingAuto, 100, 100);
  builder->AddNodes(xl::msoSegmentCurve, xl::msoEditingCorner, 100, 89, 111, 80, 120, 80);
  builder->AddNodes(xl::msoSegmentCurve, xl::msoEditingCorner, 129, 80, 140, 89, 140, 100);
  builder->AddNodes(xl::msoSegmentLine, xl::msoEditingAuto, 100, 100);
  auto freeform = builder->ConvertToShape();
  EXPECT_EQ(freeform->Type(), xl::msoFreeform);
  EXPECT_EQ(freeform->Nodes()->Count(), 9);
  EXPECT_FALSE(freeform->Fill()->Visible()) << "open: it starts at (0, 0)";
  EXPECT_EQ(freeform->Left(), 0);
  freeform->Nodes()->Delete(1);
  EXPECT_EQ(freeform->Nodes()->Count(), 8);
  EXPECT_EQ(freeform->Nodes()->Item(1)->Points().x, 100);
  // The box follows the curve's apex, not its control points' corners.
  EXPECT_DOUBLE_EQ(freeform->Left(), 100);
  EXPECT_DOUBLE_EQ(freeform->Top(), 80);
  EXPECT_DOUBLE_EQ(freeform->Width(), 40);
  EXPECT_DOUBLE_EQ(freeform->Height(), 20);
  EXPECT_EQ(freeform->Nodes()->Item(2)->SegmentType(), xl::msoSegmentCurve);
  EXPECT_EQ(ErrorNumberOf([&] { freeform->Nodes()->Delete(2); }), 445) << "a control point alone";
  // Moving it moves the nodes; the sheet's edge stops it.
  freeform->SetLeft(-50);
  EXPECT_EQ(freeform->Left(), 0);
  EXPECT_EQ(freeform->Nodes()->Item(1)->Points().x, 0);
  // A closed path is filled from the start.
  auto closed = shapes->BuildFreeform(xl::msoEditingAuto, 10, 10);
  for (auto [x, y] : {std::pair{30, 10}, {30, 30}, {10, 10}})
    closed->AddNodes(xl::msoSegmentLine, xl::msoEditingAuto, x, y);
  EXPECT_TRUE(closed->ConvertToShape()->Fill()->Visible());
  app->Range("A1")->Select();
  EXPECT_EQ(ErrorNumberOf([&] { app->ExecuteExcel4Macro("SELECTION()"); }), 445)
      << "cells are not modelled";
}

TEST_F(ShapesTest, ZOrderMovesAShapeAndZOrderPositionCountsFromTheBack) {
  LoadSheet({{"shapes", {Oval("A"), Oval("B"), Oval("C"), Oval("D")}}});
  auto shapes = Shapes();
  shapes->Item("A")->ZOrder(xl::msoBringToFront);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "D", "A"}));
  shapes->Item("D")->ZOrder(xl::msoSendToBack);
  EXPECT_EQ(Names(), (std::vector<std::string>{"D", "B", "C", "A"}));
  shapes->Item("B")->ZOrder(xl::msoBringForward);
  shapes->Item("D")->ZOrder(xl::msoSendBackward);
  EXPECT_EQ(Names(), (std::vector<std::string>{"D", "C", "B", "A"}));
  EXPECT_EQ(shapes->Item("B")->ZOrderPosition(), 3);
}

TEST_F(ShapesTest, AGroupStandsWhereItsFrontMemberStoodAndUngroupGivesTheMembersBack) {
  LoadSheet({{"shapes", {Oval("A", 0, 0), Oval("B", 50, 0), Oval("C", 0, 50), Oval("D", 100, 100)}},
             {"selection", {{"shapes", {"A", "C"}}}}});
  auto shapes = Shapes();
  auto group = shapes->Range({"C", "A"})->Group();
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", group->Name(), "D"}));
  EXPECT_EQ(group->Type(), xl::msoGroup);
  EXPECT_EQ(group->Left(), 0);
  EXPECT_EQ(group->Height(), 60);
  EXPECT_EQ(group->GroupItems()->Item(1)->Name(), "A") << "members keep their own order";
  EXPECT_TRUE(host::As<host::Range>(app->Selection())) << "the grouped shapes left the selection";
  group->SetLeft(10);
  EXPECT_EQ(group->GroupItems()->Item(2)->Left(), 10);
  group->Fill()->SetVisible(false);
  EXPECT_FALSE(group->GroupItems()->Item(1)->Fill()->Visible());
  EXPECT_EQ(ErrorNumberOf([&] { group->Fill()->Visible(); }), 445);
  const json described = Described()["shapes"][1];
  EXPECT_EQ(described["members"].size(), 2u);
  EXPECT_FALSE(described.contains("line"));
  auto members = group->Ungroup();
  EXPECT_EQ(members->Count(), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C", "D"}));
  EXPECT_NE(ErrorNumberOf([&] { group->Name(); }), 0) << "the group is gone";
  EXPECT_EQ(ErrorNumberOf([&] { shapes->Range({"A"})->Group(); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { shapes->Item("A")->GroupItems(); }), -2147024809);
}

TEST_F(ShapesTest, SelectedShapesAnswerAsExcelsDrawingObjects) {
  const json hidden = {{"name", "Hidden"}, {"type", "rectangle"}, {"visible", false}};
  LoadSheets(
      json::array({json{{"name", "Sheet1"}, {"shapes", {Oval("Oval 1"), Oval("Oval 2"), hidden}}},
                   json{{"name", "Graph"}, {"type", "chart"}, {"shapes", {Oval("Oval 1")}}}}));
  auto shapes = Shapes();
  shapes->Item("Oval 1")->Select();
  shapes->Item("Oval 2")->Select(false);
  auto selection = host::As<host::DrawingSelection>(app->Selection());
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->TypeName(), "DrawingObjects");
  EXPECT_EQ(selection->ShapeRange()->Count(), 2);
  EXPECT_EQ(ErrorNumberOf([&] { selection->Name(); }), 438);
  EXPECT_EQ(app->ExecuteExcel4Macro("SELECTION()"), kiravel::Variant("Oval 1,Oval 2"));
  EXPECT_EQ(selection->Parent()->TypeName(), "Worksheet");
  EXPECT_EQ(ErrorNumberOf([&] { shapes->Item("Hidden")->Select(); }), 1004);
  // Hiding or deleting a selected shape takes it out of the selection.
  shapes->Item("Oval 2")->SetVisible(false);
  EXPECT_EQ(app->ExecuteExcel4Macro("SELECTION()"), kiravel::Variant("Oval 1"));
  shapes->Item("Oval 1")->Delete();
  EXPECT_TRUE(host::As<host::Range>(app->Selection()));
  // On a chart sheet the objects' parent is the chart, and the chart is the active chart.
  app->ActiveWorkbook()->Sheets()->Item("Graph")->Activate();
  auto chart = app->ActiveChart();
  ASSERT_TRUE(chart);
  chart->Shapes()->Item(1)->Select();
  EXPECT_EQ(host::As<host::DrawingSelection>(app->Selection())->Parent()->TypeName(), "Chart");
  EXPECT_EQ(chart->DrawingObjects()->Count(), 1);
  EXPECT_NE(ErrorNumberOf([&] { chart->Shapes()->Item(1)->TopLeftCell(); }), 0);
}

TEST_F(ShapesTest, CommentsAreShapesButNoDrawingObjectsAndOnlyShownOnesHaveCellsUnder) {
  LoadSheet(
      {{"shapes",
        {Oval("Oval 1"),
         json{{"name", "Comment 2"},
              {"type", "comment"},
              {"left", 60},
              {"top", 5},
              {"width", 100},
              {"height", 50}},
         json{{"name", "Group 5"},
              {"type", "group"},
              {"members", {Oval("Oval 3"), Oval("Oval 4", 20, 20)}}}}}});
  auto sheet = Sheet();
  EXPECT_EQ(sheet->Shapes()->Count(), 3);
  EXPECT_EQ(sheet->DrawingObjects()->Count(), 2);
  EXPECT_EQ(sheet->Comments()->Count(), 1);
  EXPECT_EQ(sheet->GroupObjects()->Count(), 1);
  auto comment = sheet->Shapes()->Item("Comment 2");
  EXPECT_EQ(comment->Type(), xl::msoComment);
  EXPECT_FALSE(comment->Visible()) << "a comment is hidden until shown";
  EXPECT_EQ(ErrorNumberOf([&] { comment->TopLeftCell(); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { comment->BottomRightCell(); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { sheet->DrawingObjects("Comment 2"); }), 1004);
  // Shown, it is a box over the cells (60..160 by 5..55 points: B1 to C5), and can float free.
  comment->SetVisible(true);
  EXPECT_EQ(comment->TopLeftCell()->Address(), "$B$1");
  EXPECT_EQ(comment->BottomRightCell()->Address(), "$C$5");
  comment->SetPlacement(xl::xlFreeFloating);
  comment->SetLeft(10);
  EXPECT_EQ(comment->TopLeftCell()->Address(), "$A$1");
  EXPECT_EQ(comment->Placement(), xl::xlFreeFloating);
  EXPECT_EQ(sheet->Shapes()->AddLine(0, 0, 1, 1)->Name(), "Line 6") << "members' numbers are taken";
}

// Column A is 54 points wide and row 1 13.5 high; each shape keeps the same fraction of the cell
// under its top-left corner, unless it floats free.
TEST_F(ShapesTest, ShapesThatMoveWithCellsKeepTheirPlaceInTheirCellWhenLinesAreResized) {
  struct Place {
    double left, top;
  };
  struct Case {
    const char* label;
    std::function<void(host::Worksheet&)> resize;
    Place behind, inside, free;
  };
  const std::vector<Case> cases = {
      {"column A widened to 102 points",
       [](host::Worksheet& sheet) { sheet.Range("A1")->EntireColumn()->SetColumnWidth(16.38); },
       {108, 20},
       {51, 5},
       {60, 20}},
      {"row 1 made 27 points high",
       [](host::Worksheet& sheet) { sheet.Range("A1")->EntireRow()->SetRowHeight(27); },
       {60, 33.5},
       {27, 10},
       {60, 20}},
      {"column A narrowed to its text",
       [](host::Worksheet& sheet) { sheet.Range("A1")->EntireColumn()->AutoFit(); },
       {0, 20},  // the left is checked against the fitted width below
       {0, 5},
       {60, 20}},
  };
  json free = Oval("Free", 60, 20);
  free["placement"] = 3;
  const json sheet = {{"name", "Sheet1"},
                      {"cells", {{"A1", "x"}}},
                      {"shapes", {Oval("Behind", 60, 20), Oval("Inside", 27, 5), free}}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.label);
    const std::string book = "Book" + std::to_string(i + 1) + ".xls";
    Load({{"workbooks", {{{"name", book}, {"sheets", {sheet}}}}}});
    const auto resized =
        host::As<host::Worksheet>(app->Workbooks()->Item(book)->Sheets()->Item(1));
    c.resize(*resized);
    const double widthA = resized->Range("A1")->Width();
    const auto placeOf = [&](const char* name) {
      const auto shape = resized->Shapes()->Item(name);
      return Place{shape->Left(), shape->Top()};
    };
    const bool fitted = c.behind.left == 0;
    const Place behind = placeOf("Behind"), inside = placeOf("Inside"), floating = placeOf("Free");
    EXPECT_DOUBLE_EQ(behind.left, fitted ? widthA + 6 : c.behind.left);
    EXPECT_DOUBLE_EQ(behind.top, c.behind.top);
    EXPECT_DOUBLE_EQ(inside.left, fitted ? widthA / 2 : c.inside.left);
    EXPECT_DOUBLE_EQ(inside.top, c.inside.top);
    EXPECT_DOUBLE_EQ(floating.left, c.free.left);
    EXPECT_DOUBLE_EQ(floating.top, c.free.top);
  }
}

TEST_F(ShapesTest, FreeformsAndGroupsMoveWhollyWithInsertedAndDeletedLines) {
  LoadSheet({{"shapes",
              {{{"name", "Freeform 1"},
                {"type", "freeform"},
                {"nodes", {{60, 20}, {100, 20}, {100, 40}, {60, 20}}}},
               {{"name", "Group 4"},
                {"type", "group"},
                {"members", {Oval("Oval 2", 120, 30), Oval("Oval 3", 140, 30)}}}}}});
  Sheet()->Range("A1")->EntireRow()->Insert();
  Sheet()->Range("A1")->EntireColumn()->Delete();
  const auto freeform = Shapes()->Item("Freeform 1");
  EXPECT_DOUBLE_EQ(freeform->Left(), 6);
  EXPECT_DOUBLE_EQ(freeform->Top(), 33.5);
  const host::NodePoint first = freeform->Nodes()->Item(1)->Points();
  EXPECT_DOUBLE_EQ(first.x, 6);
  EXPECT_DOUBLE_EQ(first.y, 33.5);
  const auto member = Shapes()->Item("Group 4")->GroupItems()->Item(2);
  EXPECT_DOUBLE_EQ(member->Left(), 86);
  EXPECT_DOUBLE_EQ(member->Top(), 43.5);
}

TEST_F(ShapesTest, ACopiedSheetInANewWorkbookKeepsItsShapesAndCanBeUngroupedAndClosed) {
  LoadSheet({{"cells", {{"B2", 5}, {"B3", "=B2*2"}}},
             {"merge", {"C2:D2"}},
             {"formats", {{{"range", "B2"}, {"borders", {{"top", {{"lineStyle", 1}}}}}}}},
             {"shapes",
              {Oval("Oval 1"),
               json{{"name", "Group 6"},
                    {"type", "group"},
                    {"members",
                     {Oval("Oval 2"), json{{"name", "Group 5"},
                                           {"type", "group"},
                                           {"members", {Oval("Oval 3"), Oval("Oval 4")}}}}}}}}});
  auto original = Sheet();
  original->Copy();
  ASSERT_EQ(app->Workbooks()->Count(), 2);
  auto copyBook = app->ActiveWorkbook();
  EXPECT_EQ(copyBook->Name(), "Book2");
  auto copy = Sheet();
  EXPECT_EQ(copy->Name(), "Sheet1");
  EXPECT_EQ(copy->Range("B3")->Value(), kiravel::Variant(10));
  EXPECT_EQ(copy->Range("C2")->MergeArea()->Address(false, false), "C2:D2");
  EXPECT_EQ(copy->Range("B2")->Borders(xl::xlEdgeTop)->LineStyle(),
            kiravel::Variant(xl::xlContinuous));
  // Ungrouping until no group is left counts every shape.
  while (copy->GroupObjects()->Count() > 0) {
    std::vector<std::shared_ptr<host::Shape>> groups;
    for (int32_t i = 1; i <= copy->GroupObjects()->Count(); ++i)
      groups.push_back(copy->GroupObjects()->Item(i));
    for (auto& group : groups) group->Ungroup();
  }
  EXPECT_EQ(copy->Shapes()->Count(), 4);
  EXPECT_EQ(original->Shapes()->Count(), 2) << "the original keeps its groups";
  copyBook->SetSaved(true);
  copyBook->Close();
  EXPECT_EQ(app->Workbooks()->Count(), 1);
  EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book1.xls");
  original->Copy();
  EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book3") << "new workbooks count on";
}

TEST_F(ShapesTest, FixturesGiveShapesBackAsTheyWereLoaded) {
  const json shapes = json::array(
      {{{"name", "Line 1"},
        {"type", "line"},
        {"left", 10},
        {"top", 5},
        {"width", 30},
        {"height", 20},
        {"from", {40, 5}},
        {"to", {10, 25}},
        {"visible", true},
        {"zOrderPosition", 1},
        {"line",
         {{"visible", true}, {"style", 2}, {"dashStyle", 3}, {"weight", 3}, {"color", "#FF0000"}}},
        {"fill", {{"visible", false}, {"color", "#FFFFFF"}}}},
       {{"name", "Freeform 2"},
        {"type", "freeform"},
        {"left", 0},
        {"top", 0},
        {"width", 40},
        {"height", 30},
        {"visible", true},
        {"placement", 3},
        {"zOrderPosition", 2},
        {"line",
         {{"visible", true},
          {"style", 1},
          {"dashStyle", 1},
          {"weight", 0.75},
          {"color", "#000000"}}},
        {"fill", {{"visible", true}, {"color", "#FFFFFF"}}},
        {"nodes", {{0, 0}, {40, 0}, {40, 30}, {0, 0}}}}});
  LoadSheet({{"shapes", shapes}, {"selection", {{"shapes", {"Freeform 2"}}}}});
  EXPECT_EQ(Described()["shapes"], shapes);
  EXPECT_EQ(Described()["selection"], json({{"shapes", {"Freeform 2"}}}));
  EXPECT_EQ(Shapes()->Item("Line 1")->Line()->ForeColor()->Rgb(), 0x0000FF);
}

TEST_F(ShapesTest, FixtureFaultsNameTheirPlace) {
  struct Case {
    json shape;
    const char* path;
  };
  const Case cases[] = {
      {{{"name", "F"}, {"type", "freeform"}, {"nodes", {{0, 0}, {1, 1, "curve"}, {2, 2}}}},
       "workbooks[0].sheets[0].shapes[0].nodes[1]"},
      {{{"name", "G"}, {"type", "group"}, {"members", {Oval("X")}}},
       "workbooks[0].sheets[0].shapes[0]"},
      {{{"name", "G"}, {"type", "group"}, {"members", {Oval("X"), Oval("x")}}},
       "workbooks[0].sheets[0].shapes[0].members[1].name"},
      {{{"name", "L"}, {"type", "oval"}, {"from", {0, 0}}},
       "workbooks[0].sheets[0].shapes[0].from"},
      {{{"name", "L"}, {"type", "line"}, {"line", {{"color", "red"}}}},
       "workbooks[0].sheets[0].shapes[0].line.color"},
  };
  for (const Case& c : cases) {
    try {
      ExcelModel model;
      LoadFixture(model,
                  {{"workbooks",
                    {{{"name", "B.xls"}, {"sheets", {{{"name", "S"}, {"shapes", {c.shape}}}}}}}}});
      ADD_FAILURE() << c.shape.dump();
    } catch (const FixtureError& error) {
      EXPECT_EQ(error.Path(), c.path) << error.what();
    }
  }
}

}  // namespace
}  // namespace sim::excel::testing
