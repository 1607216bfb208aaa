// The .vxform reference (docs/vxform-reference.md): it lists every key the
// form reader accepts, every property and event of every control, the form's
// events and the item kinds, each with the text of the description column;
// and every "form:" key of the column names something the reference shows.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/formref/formref.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogDescriptions.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {
namespace formref_test {

std::string CheckedInReference() {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/docs/vxform-reference.md");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::u16string> Words(std::u16string_view text) {
  std::vector<std::u16string> out;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(u' ', at), text.size());
    if (end > at) out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The text from the heading line to the next heading of the same or a
// higher level; "" when the reference has no such heading.
std::string Section(const std::string& text, const std::string& heading) {
  const size_t at = text.find("\n" + heading + "\n");
  if (at == std::string::npos) return "";
  const size_t level = heading.find(' ');
  size_t end = at + 1;
  while ((end = text.find("\n#", end + 1)) != std::string::npos) {
    const size_t hashes = text.find(' ', end + 1) - (end + 1);
    if (hashes <= level) break;
  }
  return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

std::vector<std::u16string> ReaderProblems(const std::u16string& text) {
  FormDoc doc;
  std::u16string error;
  EXPECT_TRUE(ParseFormToml(text, doc, error)) << U8(error) << "\n" << U8(text);
  return doc.problems;
}

bool SaysUnknownKey(const std::vector<std::u16string>& problems) {
  for (const std::u16string& p : problems)
    if (p.find(u": unknown key '") != std::u16string::npos) return true;
  return false;
}

TEST(FormReference, TheCheckedInFileIsWhatTheToolWrites) {
  EXPECT_EQ(CheckedInReference(), FormReferenceText()) << "run vxform_ref " << VX_SOURCE_DIR;
}

// Each table's keys: the reader takes every one of them (and refuses a key
// that is none), and the reference lists each in the table's section with a
// description.
TEST(FormReference, ListsEveryKeyTheReaderAccepts) {
  struct Case {
    FormFileTable table;
    const char* section;
    std::u16string before;  // the file up to the table's keys
  };
  const Case cases[] = {
      {TABLE_FILE, "## The file", u"format = 1\n"},
      {TABLE_FORM, "## The form: `[form]`", u"format = 1\n[form]\n"},
      {TABLE_CONTROL, "## A control: `[[control]]`", u"format = 1\n[[control]]\nname = \"c\"\n"},
      {TABLE_ITEM, "## Items: `[[control.items]]`", u"format = 1\n[[control]]\nname = \"c\"\n[[control.items]]\n"},
  };
  const std::string reference = CheckedInReference();
  for (const Case& c : cases) {
    const std::string section = Section(reference, c.section);
    ASSERT_FALSE(section.empty()) << c.section;
    EXPECT_TRUE(SaysUnknownKey(ReaderProblems(c.before + u"no_such_key = 1\n"))) << c.section;
    const std::vector<std::u16string> keys = Words(FormFileTableKeys(c.table));
    EXPECT_FALSE(keys.empty()) << c.section;
    for (const std::u16string& key : keys) {
      // The file's format and a control's name are in the text already.
      if (key != u"format" && key != u"name") {
        const std::vector<std::u16string> problems = ReaderProblems(c.before + key + u" = 1\n");
        EXPECT_FALSE(SaysUnknownKey(problems)) << c.section << ": " << U8(key) << ": " << U8(problems.front());
      }
      const size_t row = section.find("\n| `" + U8(key) + "` | ");
      EXPECT_NE(row, std::string::npos) << c.section << " does not list " << U8(key);
      if (row != std::string::npos) {
        EXPECT_NE(section.compare(row, section.find('\n', row + 1) - row, "\n| `" + U8(key) + "` |  |"), 0)
            << c.section << ": " << U8(key) << " has no description";
      }
    }
  }
}

// Every control of the catalogue has its section: each property the checker
// takes (the creation-fixed one, Enabled, Visible, the catalogue's) and each
// event with its handler's parameters.
TEST(FormReference, ListsEveryControlsPropertiesAndEvents) {
  const std::string reference = CheckedInReference();
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& def = *ControlDefAt(i);
    const std::string name = U8(def.DisplayName);
    const std::string section = Section(reference, "### " + name);
    ASSERT_FALSE(section.empty()) << "no section for " << name;
    // What the checker takes for the type is what the section lists.
    FormDoc form;
    form.width = 300;
    form.height = 200;
    FormControl c;
    c.name = u"c1";
    c.type = def.DisplayName;
    for (const std::u16string& p : PropertyNamesOf(def)) {
      ValueList_Set(c.props, p, u"x", 0);
      EXPECT_NE(section.find("\n| `" + U8(p) + "` | "), std::string::npos) << name << " lists no property " << U8(p);
    }
    for (const EventDef& e : def.Events) {
      ValueList_Set(c.events, e.Name, u"On" + e.Name, 0);
      const std::u16string params = e.HandlerParams.empty() ? u"( )" : u"( " + e.HandlerParams + u" )";
      EXPECT_NE(section.find("\n| `" + U8(e.Name) + "` | `" + U8(params) + "` | "), std::string::npos)
          << name << " lists no event " << U8(e.Name) << " " << U8(params);
    }
    form.controls.push_back(c);
    std::vector<std::u16string> messages;
    ValidateForm(form, u"frmRef", messages);
    for (const std::u16string& m : messages) {
      EXPECT_EQ(m.find(u" has no property "), std::u16string::npos) << U8(m);
      EXPECT_EQ(m.find(u" has no event "), std::string::npos) << U8(m);
    }
  }
}

TEST(FormReference, ListsTheFormsEventsItemKindsAndShortcutNames) {
  const std::string reference = CheckedInReference();
  const std::string events = Section(reference, "### The form's events: `[form.events]`");
  for (const std::u16string& e : FormEventNames()) {
    const std::u16string params = FormEventParams(e).empty() ? u"( )" : u"( " + FormEventParams(e) + u" )";
    EXPECT_NE(events.find("\n| `" + U8(e) + "` | `" + U8(params) + "` | "), std::string::npos) << U8(e);
    EXPECT_FALSE(DescriptionOf("form:Form." + U8(e)).empty()) << U8(e);
  }
  const std::string form = Section(reference, "## The form: `[form]`");
  for (const std::u16string& p : StartPositionNames()) EXPECT_NE(form.find("`" + U8(p) + "`"), std::string::npos);
  for (const std::u16string& s : WindowStateNames()) EXPECT_NE(form.find("`" + U8(s) + "`"), std::string::npos);
  const std::string control = Section(reference, "## A control: `[[control]]`");
  for (const std::u16string& w : AnchorWords()) EXPECT_NE(control.find("`" + U8(w) + "`"), std::string::npos);
  for (const std::u16string& d : DockNames()) EXPECT_NE(control.find("`" + U8(d) + "`"), std::string::npos);
  const std::string items = Section(reference, "## Items: `[[control.items]]`");
  for (const auto& [line, names] :
       std::vector<std::pair<std::string, std::vector<std::u16string>>>{{"`kind` of a toolbar item: ", ToolbarItemKinds()},
                                                                        {"`kind` of an icon panel item: ", IconPanelItemKinds()},
                                                                        {"`kind` of a DataGrid column: ", GridColumnKinds()},
                                                                        {"`align`: ", GridAlignNames()},
                                                                        {"`summary`: ", SummaryNames()},
                                                                        {"`mask_kind`: ", MaskKindNames()}}) {
    const size_t at = items.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string rest = items.substr(at, items.find('\n', at) - at);
    for (const std::u16string& n : names) EXPECT_NE(rest.find("`" + U8(n) + "`"), std::string::npos) << line << U8(n);
  }
  // Every control that holds items is in the table of item kinds.
  const std::string kinds = Section(reference, "### The keys each kind of item reads");
  for (const std::u16string& type : ControlTypeNames()) {
    if (ItemsKindOf(type) != ITEMS_NONE && ItemsKindOf(type) != ITEMS_PAGES) {
      EXPECT_NE(kinds.find("`" + U8(type) + "`"), std::string::npos) << U8(type);
    }
  }
  const std::string shortcuts = Section(reference, "## Shortcuts");
  for (std::string_view w : vxKeys_ModifierWords()) EXPECT_NE(shortcuts.find("`" + std::string(w) + "`"), std::string::npos);
  EXPECT_NE(shortcuts.find("`PgUp` or `PageUp` or `Prior`"), std::string::npos);
}

// The columns of a list bound to an array name the record field each shows:
// the checker takes a `field` on a ListTree's or a ReportViewer's column as
// on a DataGrid's, so the table of item kinds lists it for each of them.
TEST(FormReference, TheItemKindsTableListsTheFieldOfABoundListsColumns) {
  const std::string kinds = Section(CheckedInReference(), "### The keys each kind of item reads");
  for (const char* type : {"ListTree", "ReportViewer", "DataGrid"}) {
    const std::u16string text = u"format = 1\n[form]\ncaption = \"F\"\n[[control]]\nname = \"lst\"\ntype = \"" +
                                U16(type) +
                                u"\"\nx = 1\ny = 1\nw = 100\nh = 100\nitems_source = \"People\"\n"
                                u"item_type = \"Person\"\n[[control.items]]\ntext = \"Name\"\nfield = \"Name\"\n";
    FormDoc doc;
    std::u16string error;
    ASSERT_TRUE(ParseFormToml(text, doc, error)) << U8(error);
    EXPECT_TRUE(doc.problems.empty()) << type << ": " << U8(doc.problems.front());
    std::vector<std::u16string> messages;
    ValidateForm(doc, u"frmRef", messages);
    EXPECT_TRUE(messages.empty()) << type << ": " << U8(messages.front());
    const size_t row = kinds.find("`" + std::string(type) + "`");
    ASSERT_NE(row, std::string::npos) << type;
    const size_t start = kinds.rfind('\n', row) + 1;
    const std::string line = kinds.substr(start, kinds.find('\n', row) - start);
    EXPECT_NE(line.find("`field`"), std::string::npos) << line;
  }
}

// A form's handler that gets a parameter by value cannot hand a change of
// it back to the control, so no event's text tells it to change one.
TEST(FormReference, NoEventTellsAHandlerToChangeAParameterItGetsByValue) {
  int byValue = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& def = *ControlDefAt(i);
    for (const EventDef& e : def.Events) {
      const std::string text = FormEventDescription(def.DisplayName, e.Name);
      const std::string params = U8(e.HandlerParams);
      size_t at = 0;
      while ((at = params.find("byval ", at)) != std::string::npos) {
        at += 6;
        const std::string name = params.substr(at, params.find(' ', at) - at);
        ++byValue;
        EXPECT_EQ(text.find("change `" + name + "`"), std::string::npos)
            << U8(def.DisplayName) << "." << U8(e.Name) << ": " << text;
      }
    }
  }
  EXPECT_GT(byValue, 0);
}

// A "form:" key names what the reference shows: a key of one of the file's
// tables, a form event, a property every control takes, a syntax the
// reference explains, or a property or event of a control type.
TEST(FormReference, EveryFormKeyOfTheColumnNamesSomethingItShows) {
  std::set<std::string> known = {"form:syntax.intro", "form:syntax.file", "form:syntax.items", "form:syntax.shortcut",
                                 "form:syntax.controls", "form:Control.Enabled", "form:Control.Visible"};
  for (const auto& [table, name] : std::vector<std::pair<FormFileTable, std::string>>{
           {TABLE_FILE, "file"}, {TABLE_FORM, "form"}, {TABLE_CONTROL, "control"}, {TABLE_ITEM, "item"}})
    for (const std::u16string& key : Words(FormFileTableKeys(table))) known.insert("form:" + name + "." + U8(key));
  for (const std::u16string& e : FormEventNames()) known.insert("form:Form." + U8(e));
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& def = *ControlDefAt(i);
    for (const std::u16string& p : PropertyNamesOf(def)) known.insert("form:" + U8(def.DisplayName) + "." + U8(p));
    for (const std::u16string& e : EventNamesOf(def)) known.insert("form:" + U8(def.DisplayName) + "." + U8(e));
  }
  int formKeys = 0;
  for (const DescriptionRow& row : DescriptionRows()) {
    if (row.key.rfind("form:", 0) != 0) continue;
    ++formKeys;
    EXPECT_TRUE(known.count(std::string(row.key))) << row.key << " names nothing of the .vxform file";
  }
  EXPECT_GT(formKeys, 0);
}

// A creation-fixed property has no setter to take a text from: its
// "form:" row describes it.
TEST(FormReference, EveryCreationFixedPropertyHasAText) {
  int fixed = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& def = *ControlDefAt(i);
    if (def.FixedProperty.empty()) continue;
    ++fixed;
    EXPECT_FALSE(FormPropertyDescription(def.DisplayName, def.FixedProperty).empty())
        << U8(def.DisplayName) << "." << U8(def.FixedProperty);
  }
  EXPECT_EQ(fixed, 8);
}

// A control whose toolkit module is described has a text for each of its
// properties and events, from a "form:" row or the routine behind it.
TEST(FormReference, ADescribedModulesControlsHaveTextsForEveryPropertyAndEvent) {
  int checked = 0;
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef& def = *ControlDefAt(i);
    bool described = false;
    for (const DescriptionRow& row : DescriptionRows()) described |= row.module == U8(def.ToolkitType);
    if (!described) continue;
    ++checked;
    for (const PropertyDef& p : def.Properties)
      EXPECT_FALSE(FormPropertyDescription(def.DisplayName, p.Name).empty())
          << U8(def.DisplayName) << "." << U8(p.Name);
    for (const EventDef& e : def.Events)
      EXPECT_FALSE(FormEventDescription(def.DisplayName, e.Name).empty())
          << U8(def.DisplayName) << "." << U8(e.Name);
  }
  EXPECT_GT(checked, 0);
}

}  // namespace formref_test
}  // namespace vx
