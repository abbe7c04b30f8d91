// The dialog actions of a scenario in their JSON form: performed in order, faults named by path.

#include "forms_fixture.h"

#include "sim/forms/dialog_session.h"

using nlohmann::json;

TEST_F(FormsTest, EveryActionKindIsPerformed) {
  ShowWith({sim::forms::DialogScript(R"([
      {"click": "optA2"}, {"type": ["txtName", "山田"]}, {"pick": ["cboKind", 1]},
      {"select": ["lstItems", [0, 2]]}, {"set": ["spnCount", 3]}, {"spinDown": "spnCount"},
      {"mouseDown": "lblPage1"}, {"mouseUp": "lblPage1"}, {"key": ["chkOn", 32]},
      {"expect": ["chkOn", {"value": true, "enabled": true}]},
      {"spinUp": "spnCount"}, {"click": "cmdOK"}])"_json)});
  EXPECT_TRUE(dialog.optA2.Value());
  EXPECT_EQ(dialog.txtName.Text(), "山田");
  EXPECT_EQ(dialog.cboKind.ListIndex(), 1);
  EXPECT_EQ(dialog.lstItems.SelectedRows(), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(dialog.spnCount.Value(), 3);
  EXPECT_TRUE(dialog.chkOn.Value());
}

TEST_F(FormsTest, RefusedAndFailedActionsNameTheirPath) {
  dialog.chkOn.SetEnabled(false);
  const auto failure = [&](const json& actions) {
    std::string message;
    person.Dialog([&](sim::DialogSession& d) {
      try {
        sim::forms::PerformDialogActions(d, actions, "steps[2].dialog");
      } catch (const sim::ScriptError& error) {
        message = error.what();
      }
      if (d.Showing()) d.Click("cmdCancel");
    });
    dialog.Show();
    return message;
  };
  EXPECT_EQ(failure(R"([{"click": "optA1"}, {"click": "chkOn"}])"_json),
            "steps[2].dialog[1].click: frm99Sample: \"chkOn\" is disabled");
  EXPECT_EQ(failure(R"([{"click": "cmdOK"}, {"click": "optA1"}])"_json),
            "steps[2].dialog[1].click: frm99Sample: it is no longer showing");
  EXPECT_EQ(failure(R"([{"expect": ["optA1", {"value": false}]}])"_json),
            "steps[2].dialog[0].expect: frm99Sample: \"optA1\" shows value true, not false");
  EXPECT_EQ(failure(R"([{"pick": ["lstItems", "two"]}])"_json),
            "steps[2].dialog[0].pick: takes [NAME, INDEX]");
}

TEST(DialogActionsFaultTest, NamesTheFirstMalformedAction) {
  using sim::forms::DialogActionsFault;
  EXPECT_EQ(DialogActionsFault(R"([{"click": "a"}, {"key": ["b", 39]}])"_json, "d"), std::nullopt);
  EXPECT_EQ(DialogActionsFault(R"({"click": "a"})"_json, "steps[0].dialog"),
            "steps[0].dialog: a dialog step is a list of actions");
  EXPECT_EQ(DialogActionsFault(R"([{"click": "a"}, {"press": "b"}])"_json, "d"),
            "d[1].press: is not a dialog action (click, key, mouseDown, mouseUp, type, pick, "
            "select, set, spinUp, spinDown, expect)");
  EXPECT_EQ(DialogActionsFault(R"([{"click": "a", "key": 3}])"_json, "d"),
            "d[0]: an action is an object with one key");
  EXPECT_EQ(DialogActionsFault(R"([{"select": ["l", [1, "2"]]}])"_json, "d"),
            "d[0].select: takes [NAME, [ROWS]]");
  // Numbers beyond 32 bits are refused, not cut to another key or row.
  EXPECT_EQ(DialogActionsFault(R"([{"key": ["b", 4294967309]}])"_json, "d"),
            "d[0].key: takes [NAME, KEYCODE] or [NAME, KEYCODE, SHIFT]");
  EXPECT_EQ(DialogActionsFault(R"([{"pick": ["l", -2147483649]}])"_json, "d"),
            "d[0].pick: takes [NAME, INDEX]");
}
