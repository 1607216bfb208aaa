// Everything the control catalogue says generated code calls must exist in the
// C interface (vxcapi/*.h) and in the vexa module of the control: the create
// call, every property's getter and setter, every event's setter and callback
// type, the colour calls and record, the binding getters and setters, the
// attach-layout call and the routines of its row (items, pages, data forms);
// and each control's vexa type with Create and a member per
// property. The test names each one that is missing.
//
// kNotYet lists what is known to be missing, so that the walk guards the rest;
// an entry that is no longer missing fails the test too, so the list shrinks.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"

namespace catalogue_walk_test {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string N(const std::u16string& s) { return vx::Utf8FromUtf16(s); }

// What a module offers: its C functions and callback types, and the names of
// the vexa module (declared routines, types and members per type).
struct Module {
  std::vector<std::string> imports;  // the modules it imports publicly
  std::set<std::string> cFunctions, cTypes;
  std::set<std::string> vexaNames;
  std::map<std::string, std::set<std::string>> members;
};

Module Load(const std::string& module) {
  Module m;
  const std::string root = VX_SOURCE_DIR;
  // A generated header and what is written by hand beside it.
  const std::string header =
      ReadFile(root + "/vxcapi/" + module + ".h") + "\n" + ReadFile(root + "/vxcapi/" + module + "_more.h");
  static const std::regex fn(R"(^VXCAPI .*?\b(\w+)\()", std::regex::multiline);
  static const std::regex cb(R"(typedef [^;]*?\(\*(\w+)\))");
  static const std::regex rec(R"(\}\s*(\w+);)");
  for (std::sregex_iterator i(header.begin(), header.end(), fn), e; i != e; ++i) m.cFunctions.insert((*i)[1]);
  for (std::sregex_iterator i(header.begin(), header.end(), cb), e; i != e; ++i) m.cTypes.insert((*i)[1]);
  for (std::sregex_iterator i(header.begin(), header.end(), rec), e; i != e; ++i) m.cTypes.insert((*i)[1]);
  const std::string vexa = ReadFile(root + "/pkg/vendor/vxControls/" + module + "/" + module + ".vexa");
  std::istringstream lines(vexa);
  std::string type;
  static const std::regex decl(R"(^public declare (?:sub|function) (\w+))");
  static const std::regex typeLine(R"(^public type (\w+))");
  static const std::regex member(R"(^  declare (?:sub|property) (\w+))");
  static const std::regex import(R"re(^#import "\.\./(\w+)" public)re");
  for (std::string line; std::getline(lines, line);) {
    std::smatch s;
    if (std::regex_search(line, s, import)) m.imports.push_back(s[1]);
    else if (std::regex_search(line, s, decl)) m.vexaNames.insert(s[1]);
    else if (std::regex_search(line, s, typeLine)) {
      type = s[1];
      m.vexaNames.insert(type);
    } else if (std::regex_search(line, s, member)) m.members[type].insert(s[1]);
  }
  return m;
}

const std::set<std::string> kNotYet = {
#include "catalogue_not_yet.inc"
};

TEST(CatalogueWalk, EveryRoutineTheCatalogueNamesIsInTheCInterfaceAndItsModule) {
  std::map<std::string, Module> modules;
  std::set<std::string> missing;
  // Routines of the base modules are found there whichever control names them.
  const Module host = Load("vxHost");
  // A name counts when the module or one it imports publicly has it.
  auto need = [&](const std::string& control, Module& m, const std::string& what, const std::string& name) {
    if (name.empty()) return;
    bool inC = false, inVexa = false;
    std::vector<const Module*> seen = {&m, &host};
    for (const std::string& dep : m.imports) {
      if (!modules.count(dep)) modules[dep] = Load(dep);
      seen.push_back(&modules[dep]);
    }
    for (const Module* x : seen) {
      inC = inC || x->cFunctions.count(name) || x->cTypes.count(name);
      inVexa = inVexa || x->vexaNames.count(name);
    }
    if (!inC || !inVexa) missing.insert(control + " " + what + " " + name);
  };
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* c = ControlDefAt(i);
    const std::string control = N(c->DisplayName), module = N(c->ToolkitType);
    if (module.empty()) continue;
    if (!modules.count(module)) modules[module] = Load(module);
    Module& m = modules[module];
    need(control, m, "create", c->Create.api ? std::string(c->Create.api->name) : module + "_Create");
    for (const PropertyDef& p : c->Properties) {
      need(control, m, "setter", N(p.SetApi));
      need(control, m, "getter", N(p.GetApi));
      if (!m.members[control].count(N(p.Name))) missing.insert(control + " member " + N(p.Name));
    }
    for (const EventDef& e : c->Events) {
      need(control, m, "event setter", N(e.SetterApi));
      need(control, m, "callback type", N(e.CallbackType));
    }
    need(control, m, "colour record", N(c->ColorRecordType));
    need(control, m, "colours", N(c->GetColorsApi));
    need(control, m, "theme colours", N(c->ThemeColorsApi));
    need(control, m, "bind getter", N(c->BindGetter));
    need(control, m, "bind setter", N(c->BindSetter));
    need(control, m, "bind getter", N(c->Bind2Getter));
    need(control, m, "bind setter", N(c->Bind2Setter));
    need(control, m, "attach layout", N(c->AttachLayoutApi));
    for (std::span<const RoutineRow> routines : {c->Routines, c->DataFormRoutines})
      for (const RoutineRow& r : routines) need(control, m, "routine", N(std::u16string(r.name)));
    if (!m.members[control].count("Create")) missing.insert(control + " member Create");
  }
  std::string unexpected, done;
  for (const std::string& s : missing)
    if (!kNotYet.count(s)) unexpected += "  " + s + "\n";
  for (const std::string& s : kNotYet)
    if (!missing.count(s)) done += "  " + s + "\n";
  EXPECT_EQ(unexpected, "") << "missing from the C interface or its vexa module";
  EXPECT_EQ(done, "") << "there now: remove from tests/vxcapi/catalogue_not_yet.inc";
  // The whole list, for the one who fills it in.
  if (!unexpected.empty() || !done.empty()) {
    std::string all;
    for (const std::string& s : missing) all += "    \"" + s + "\",\n";
    std::ofstream(std::string(VX_BINARY_DIR) + "/catalogue_not_yet.inc") << all;
  }
}

// What the user changes through a control, and the reader a program reads it
// with: a property's getter, the value binding's getter or a routine of the
// control's row, which the catalogue must name and the C interface and the
// control's vexa module must offer.
struct UserValue {
  const char* control;
  const char* what;  // a property, else what the routine reads
  const char* reader;
};
const UserValue kUserValues[] = {
    {"CheckBox", "Checked", "vxCheckBox_GetChecked"},
    {"OptionButton", "Checked", "vxOptionButton_GetChecked"},
    {"Toggle", "Checked", "vxToggle_GetChecked"},
    {"TextBox", "Text", "vxTextBox_GetText"},
    {"TextBox", "Sel", "vxTextBox_GetSel"},
    {"NumericUpDown", "Value", "vxNumericUpDown_GetValue"},
    {"Slider", "Value", "vxSlider_GetValue"},
    {"Slider", "UpperValue", "vxSlider_GetUpperValue"},
    {"ComboBox", "SelectedIndex", "vxComboBox_GetCurSel"},
    {"ComboBox", "EditText", "vxComboBox_GetEditText"},
    {"DatePicker", "Date", "vxDatePicker_GetDateValue"},
    {"Calendar", "SelDate", "vxCalendar_GetSelDateValue"},
    {"Calendar", "AnchorMonth", "vxCalendar_GetAnchor"},
    {"TimePicker", "Time", "vxTimePicker_GetTimeValue"},
    {"DateTimePicker", "DateTime", "vxDateTimePicker_GetDateTimeValue"},
    {"ColorPicker", "the colour", "vxColorPicker_GetColor"},
    {"ColorPicker", "the alpha", "vxColorPicker_GetAlpha"},
    {"TabControl", "SelectedIndex", "vxTabControl_GetCurSel"},
    {"Splitter", "Position", "vxSplitter_GetPos"},
    {"ListTree", "the selected row", "vxListTree_GetCurSel"},
    {"ListTree", "a row's check", "vxListTree_GetCheck"},
    {"ListTree", "whether a row is collapsed", "vxListTree_IsCollapsed"},
    {"ScrollPanel", "the scroll position", "vxScrollPanel_GetScrollPos"},
    {"DataGrid", "a cell", "vxDataGrid_GetCellText"},
    {"DataGrid", "the rows shown", "vxDataGrid_GetViewRowCount"},
    {"DataGrid", "the order the user sorted", "vxDataGrid_GetViewRow"},
    {"SelectBar", "SelectedIndex", "vxSelectBar_GetCurSel"},
    {"TabBar", "SelectedIndex", "vxTabBar_GetCurSel"},
    {"VScrollBar", "Position", "vxVScrollBar_GetPos"},
    {"HScrollBar", "Position", "vxHScrollBar_GetPos"},
    {"Chart", "the series", "vxChart_GetSeriesCount"},
    {"Chart", "a series' name", "vxChart_GetSeriesName"},
    {"Chart", "the points", "vxChart_GetPointCount"},
    {"Chart", "a point's label", "vxChart_GetPointLabel"},
    {"Chart", "a point's value", "vxChart_GetPointValue"},
    {"CodeEdit", "Text", "vxCodeEdit_GetText"},
    {"CheckedList", "the checked items", "vxCheckedList_GetCheckedText"},
    {"CheckedComboBox", "the checked items", "vxCheckedCombo_GetCheckedText"},
    {"TokenBox", "the tokens", "vxTokenBox_GetTokensText"},
    {"AutoComplete", "Text", "vxAutoComplete_GetText"},
    {"Rating", "Value", "vxRating_GetValue"},
    {"Chip", "Selected", "vxChip_GetSelected"},
    {"ChipGroup", "SelectedKeys", "vxChipGroup_GetSelectedKeys"},
    {"MaskEdit", "Text", "vxMaskEdit_GetText"},
};

TEST(CatalogueWalk, WhatTheUserChangesHasAReaderInTheCInterfaceAndItsModule) {
  std::string problems;
  for (const UserValue& u : kUserValues) {
    const ControlDef* c = FindControlDef(vx::Utf16FromUtf8(u.control));
    ASSERT_NE(c, nullptr) << u.control;
    const std::string what = std::string(u.control) + " " + u.what + " (" + u.reader + ")";
    bool named = N(c->BindGetter) == u.reader || N(c->Bind2Getter) == u.reader;
    if (const PropertyDef* p = FindPropertyDef(c, vx::Utf16FromUtf8(u.what))) named = named || N(p->GetApi) == u.reader;
    for (std::span<const RoutineRow> routines : {c->Routines, c->DataFormRoutines})
      for (const RoutineRow& r : routines) named = named || N(std::u16string(r.name)) == u.reader;
    if (!named) problems += "  not named by the catalogue: " + what + "\n";
    const Module m = Load(N(c->ToolkitType));
    if (!m.cFunctions.count(u.reader)) problems += "  not in the C interface: " + what + "\n";
    if (!m.vexaNames.count(u.reader)) problems += "  not in the vexa module: " + what + "\n";
  }
  EXPECT_EQ(problems, "");
}

}  // namespace catalogue_walk_test
