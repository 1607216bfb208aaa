// The binding self-test: a form of a GUI project given a record type and its
// module through the inspector; a TextBox bound to a field picked from the
// Bind row's field menu (filled from code intelligence) or typed; the
// validation rules of a bound TextBox; a range Slider's BindUpper; list
// binding of a ComboBox and a ListTree; a Navigator following a list; and a
// ReportViewer's Report row offering the project's reports.
#include <string>
#include <vector>

#include "base/text.h"
#include "core/symboldb/symboldb.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/pickers.h"
#include "design/formdesigner/properties.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/designer_files.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// Model() files its symbols under this name and TestBinding removes them by the same name at the
// end, so the two uses must stay in step or the symbols remain in the window's database.
constexpr char16_t kModelPath[] = u"c:\\bindpass\\people.vexa";

// Adds one symbol to f. The type and file texts go into f first, because the entry holds what
// FileSymbols_AddText gives back and not the text itself. parent is the position of an entry added
// earlier, or -1 for a top-level type.
void AddModelSymbol(FileSymbols& f, int32_t kind, std::u16string_view name, std::u16string_view type, int32_t parent) {
  SymbolEntry e;
  e.kind = kind;
  e.type = FileSymbols_AddText(f, type);
  e.parent = parent;
  // The same path as kModelPath, in another letter case.
  e.file = FileSymbols_AddText(f, u"C:\\BINDPASS\\PEOPLE.VEXA");
  e.line = 1;
  FileSymbols_Add(f, name, e);
}

// Builds two record types by hand. Parents are given by position, so the order counts: Address is
// entry 0 and owns City, Person is entry 2 and owns Name, Age and Home. An entry put in ahead of
// Person would shift it and leave the three fields under the wrong parent.
FileSymbols Model() {
  FileSymbols f;
  f.name = kModelPath;
  AddModelSymbol(f, 4, u"Address", u"", -1);
  AddModelSymbol(f, 6, u"City", u"ustring", 0);
  AddModelSymbol(f, 4, u"Person", u"", -1);
  AddModelSymbol(f, 6, u"Name", u"ustring", 2);
  AddModelSymbol(f, 6, u"Age", u"long", 2);
  // Home has the other record as its type, which is what gives the field menu a nested path,
  // Home.City, after Home.
  AddModelSymbol(f, 6, u"Home", u"Address", 2);
  return f;
}

// Joins at most count parts with a bar between them, stopping at the end of the list if count is
// larger: Name and Age with count 2 give "Name|Age", and count 0 gives an empty text.
std::u16string Joined(const std::vector<std::u16string>& parts, size_t count) {
  std::u16string text;
  for (size_t i = 0; i < parts.size() && i < count; ++i) text += (i ? u"|" : u"") + parts[i];
  return text;
}

// What both halves of the test share: references to the test and the window's palettes, and plain
// pointers to the surface and its host. It owns none of them, so it must not outlive the test
// window.
struct Binding {
  DesignerTest& t;
  FormPalettes& p;
  DesignSurface* s;
  VX_HOST* host;

  bool Has(std::u16string_view key) const {
    for (const InspectorRow& row : p.Rows)
      if (row.Key == key) return true;
    return false;
  }
  // The result points into p.Rows, so it must not be kept across anything that rebuilds the rows.
  // The tests look a row up again after an edit or a change of selection.
  const InspectorRow* Row(std::u16string_view key) const {
    for (const InspectorRow& row : p.Rows)
      if (row.Key == key) return &row;
    return nullptr;
  }
  // Makes the edit for real; an empty answer from ApplyInspectorEdit means it was accepted.
  // Refused goes through here too, so a value that is wrongly accepted there stays in the form and
  // can upset later checks.
  bool Taken(std::u16string_view key, std::u16string_view value) { return ApplyInspectorEdit(p, key, value).empty(); }
  bool Refused(std::u16string_view key, std::u16string_view value) { return !Taken(key, value); }
  // The events are pumped so that the inspector can catch up with the selection before a caller
  // asks for rows.
  void Select(std::u16string_view name) {
    SelectOnly(s, name);
    PumpEventsFor(host, 60);
  }
  const FormControl* Control(std::u16string_view name) const { return SurfaceControl(s, name); }
  // The row's menu opened, its paths joined, the first one picked.
  std::u16string PickFirst(std::u16string_view key) {
    const InspectorRow* row = Row(key);
    if (!row) return u"";
    // The row is used here for the last time, before events are pumped, since the pointer may not
    // hold after that.
    OpenFieldMenu(p, row->Tool);
    PumpEventsFor(host, 30);
    // The paths are read while the menu's list is still the one just opened, before the pick below
    // can change anything.
    const std::u16string joined = Joined(p.FieldChoices, p.FieldChoices.size());
    if (p.FieldMenu) vxPopupMenu_Close(p.FieldMenu);
    // The pick is made by index through the palettes, not by a click, so closing the menu first
    // does not lose it. Index 0 is the first path in the returned text.
    ChooseField(p, 0);
    PumpEventsFor(host, 30);
    return joined;
  }
  // Adds the controls to a fresh copy of the surface's form and applies it.
  bool Add(std::initializer_list<std::tuple<std::u16string_view, int32_t, int32_t, int32_t, int32_t>> controls) {
    // The controls go into a copy, and the surface gets the whole form in one ApplyFormDoc call,
    // whose empty answer means success. The copy starts from the current form, so bindings and
    // rules set earlier are carried over.
    FormDoc copy;
    InitFormDoc(copy);
    CopyFormDoc(copy, s->Form);
    // The empty name leaves naming to AddControl. The tests then count on the type followed by 1,
    // as in TextBox1 or Slider1, so a second control of a type would need its own name looked up.
    for (const auto& [type, x, y, w, h] : controls) AddControl(copy, type, u"", -1, x, y, w, h);
    return ApplyFormDoc(s, copy, true, u"").empty();
  }
};

// Declared ahead of TestBinding and defined after it; the unnamed namespace reopened below is the
// same one within this source file.
void RulesAndLists(Binding& b, int32_t textBoxAt, const std::string& project);

}  // namespace

// Sets the form's record type, binds a TextBox by menu and by typing, then hands the same form to
// RulesAndLists. The steps build on each other: each later check relies on the types, bindings and
// controls left by the earlier ones.
void TestBinding(SelfTestCounters& c, float scale) {
  DesignerTest t;
  // A failed open leaves t.open false, so there is nothing to close here, unlike at the later
  // early returns.
  if (!OpenDesignerTest(t, c, scale, "binding", {})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string folder = NewGuiProjectForTest(t, "bindproj", "binding: a new GUI project");
  DesignSurface* s = ActiveSurface(w, nullptr);
  if (!t.Check(s != nullptr, "binding: the form on its surface")) {
    CloseDesignerTest(t, false);
    return;
  }
  Binding b{t, w.FormPalettes, s, host};
  t.Check(b.Add({{u"TextBox", 20, 20, 160, 28}, {u"Button", 20, 60, 100, 30}}), "binding: a TextBox and a Button");

  // With no control selected the inspector shows the form's own rows, and DataType and DataModule
  // are found there.
  ClearSelection(s);
  PumpEventsFor(host, 60);
  t.Check(b.Has(u"@DataType") && b.Has(u"@DataModule"), "the form has DataType and DataModule rows");
  t.Check(b.Taken(u"@DataModule", u"../people"), "DataModule set");
  t.Check(b.Taken(u"@DataType", u"people.Person"), "DataType set");
  t.Check(s->Form.data_type == u"people.Person" && s->Form.data_module == u"../people",
          "both in the model: " + U8(s->Form.data_type) + " " + U8(s->Form.data_module));
  // The trailing dot leaves the part after the module empty. The next check makes sure that the
  // refused text did not replace the old value.
  t.Check(b.Refused(u"@DataType", u"people."), "a DataType that is no type name is refused");
  t.Check(s->Form.data_type == u"people.Person", "...and the old one stays");

  b.Select(u"Button1");
  t.Check(!b.Has(u"@Bind"), "a Button has no Bind row");
  b.Select(u"TextBox1");
  const InspectorRow* bind = b.Row(u"@Bind");
  if (!t.Check(bind && bind->Tool, "a TextBox has a Bind row with a \"...\" button")) {
    CloseDesignerTest(t, false);
    return;
  }
  // This must come before the model is added: the window's database has no Person yet, so no menu
  // may open. The same call after SymbolDb_AddFile has to open one.
  OpenFieldMenu(b.p, bind->Tool);
  t.Check(!b.p.FieldMenu || !vxPopupMenu_IsOpen(b.p.FieldMenu), "no fields known: no menu");
  SymbolDb& db = WindowCodeIntel(w).db;
  // This is the window's own database, so the model has to be taken out again at the end. No early
  // return lies between the two calls.
  SymbolDb_AddFile(db, Model());
  OpenFieldMenu(b.p, b.Row(u"@Bind") ? b.Row(u"@Bind")->Tool : nullptr);
  PumpEventsFor(host, 30);
  t.Check(b.p.FieldMenu && vxPopupMenu_IsOpen(b.p.FieldMenu), "the \"...\" opens a menu");
  {
    // The paths are cut to the number of items the menu really has. A menu with three items would
    // give "Name|Age|Home" and fail the check, even if FieldChoices held all four.
    const size_t n = b.p.FieldMenu ? static_cast<size_t>(vxPopupMenu_GetCount(b.p.FieldMenu)) : 0;
    const std::u16string joined = Joined(b.p.FieldChoices, n);
    t.Check(joined == u"Name|Age|Home|Home.City", "the menu lists Person's fields: " + U8(joined));
  }
  if (b.p.FieldMenu) vxPopupMenu_Close(b.p.FieldMenu);
  // Counting from 0, choice 3 of Name|Age|Home|Home.City is the nested Home.City, so the pick also
  // shows that a path through a second record is stored whole.
  ChooseField(b.p, 3);
  PumpEventsFor(host, 30);
  // Kept as an index and passed on to RulesAndLists, because a pointer to the control could dangle
  // once the form is replaced. It stays right while no control ahead of the TextBox is removed or
  // moved.
  const int32_t textBoxAt = ControlIndex(s, u"TextBox1");
  t.Check(textBoxAt >= 0 && s->Form.controls[static_cast<size_t>(textBoxAt)].bind == u"Home.City",
          "a pick binds the TextBox");
  {
    const InspectorRow* row = b.Row(u"@Bind");
    t.Check(row && vxTextBox_GetText(row->Editor) == u"Home.City", "...and the row shows it");
  }
  // The double dot leaves an empty part in the middle of the path.
  t.Check(b.Refused(u"@Bind", u"Home..City"), "a field path that is no name is refused");
  t.Check(b.Taken(u"@Bind", u"Age"), "a typed field is taken");
  t.Check(textBoxAt >= 0 && textBoxAt < static_cast<int32_t>(s->Form.controls.size()) &&
              s->Form.controls[static_cast<size_t>(textBoxAt)].bind == u"Age",
          "...into the model");
  PumpEventsFor(host, 60);

  RulesAndLists(b, textBoxAt, folder);

  SymbolDb_RemoveFile(db, kModelPath);
  CloseDesignerTest(t, false);
}

namespace {

void RulesAndLists(Binding& b, int32_t textBoxAt, const std::string& project) {
  DesignerTest& t = b.t;
  DesignSurface* s = b.s;
  // Looks the TextBox up anew at each call, since edits and Add may replace the controls. Gives
  // null when the index is out of range, which the checks count as a failure.
  auto textBox = [&]() -> const FormControl* {
    return textBoxAt >= 0 && textBoxAt < static_cast<int32_t>(s->Form.controls.size())
               ? &s->Form.controls[static_cast<size_t>(textBoxAt)]
               : nullptr;
  };

  // Rules of a bound TextBox.
  t.Check(b.Has(u"@Req") && b.Has(u"@Min") && b.Has(u"@Max") && b.Has(u"@MaxLen") && b.Has(u"@Fmt"),
          "rules: a bound TextBox has its five rule rows");
  t.Check(b.Refused(u"@Min", u"ten"), "rules: a Minimum that is no number is refused");
  // The edits run from left to right and stop at the first refusal, so a refused Minimum leaves
  // Maximum and Required untouched and the model check below fails as well.
  t.Check(b.Taken(u"@Min", u"1") && b.Taken(u"@Max", u"120") && b.Taken(u"@Req", u"true"),
          "rules: Minimum, Maximum, Required taken");
  // 0 is under the Minimum of 1 just set. The Maximum has to stay 120, which the model check below
  // confirms.
  t.Check(b.Refused(u"@Max", u"0"), "rules: a Maximum below the Minimum is refused");
  t.Check(b.Refused(u"@MaxLen", u"abc"), "rules: a MaxLength that is no number is refused");
  t.Check(b.Refused(u"@Fmt", u"abc"), "rules: a Format that is neither kind is refused");
  t.Check(b.Taken(u"@Fmt", u".1f"), "rules: a number Format taken");
  {
    const FormControl* tb = textBox();
    t.Check(tb && tb->required && tb->minimum == u"1" && tb->maximum == u"120" && tb->format == u".1f",
            "rules: all in the model");
  }
  // Reads the value by way of the inspector, where the check above read the form itself.
  t.Check(InspectorKeyValue(b.p, u"@Req") == u"true", "rules: the Required row reads it back");
  b.Select(u"Button1");
  t.Check(!b.Has(u"@Req"), "rules: a Button has no rule rows");

  b.Select(u"TextBox1");
  t.Check(b.Taken(u"@Bind", u""), "rules: clearing Bind is taken");
  PumpEventsFor(b.host, 60);
  {
    const FormControl* tb = textBox();
    t.Check(tb && !tb->required && tb->minimum.empty() && tb->format.empty(),
            "rules: ...and takes the rules with it");
  }
  t.Check(!b.Has(u"@Req"), "rules: ...and the rows go");
  // The binding is needed again for the DataType check that follows: without a bound control there
  // would be no reason to refuse clearing it.
  t.Check(b.Taken(u"@Bind", u"Age"), "rules: bound again");
  // DataType is a row of the form, so the TextBox must be deselected before it is edited.
  ClearSelection(s);
  PumpEventsFor(b.host, 60);
  t.Check(b.Refused(u"@DataType", u""), "clearing DataType with a bound control is refused");

  // The range Slider. The catalogue is the program's own: a Slider without
  // its second binding is a fault of the catalogue, never mended here.
  if (const ControlDef* slider = LookupControlType(u"Slider")) {
    t.Check(slider->Bind2Type != BIND_NONE && slider->Bind2Label == u"BindUpper" &&
                slider->Bind2Condition == u"Mode=Range",
            "bind2: the catalogue's Slider has its BindUpper, in Range mode");
    t.Check(b.Add({{u"Slider", 20, 100, 200, 32}}), "bind2: a Slider");
    // A new Slider is not in Range mode, so the catalogue's condition Mode=Range keeps its second
    // binding row away until Mode is changed.
    b.Select(u"Slider1");
    t.Check(b.Has(u"@Bind") && !b.Has(u"@Bind2"), "bind2: a single Slider has Bind, no BindUpper");
    t.Check(b.Taken(u"Mode", u"Range"), "bind2: Mode = Range");
    PumpEventsFor(b.host, 60);
    const InspectorRow* upper = b.Row(u"@Bind2");
    // Entered whenever the row exists, even if its button is missing. A missing button then costs
    // one failed check instead of hiding the results of the whole block.
    if (t.Check(upper && upper->Tool, "bind2: in Range mode a BindUpper row, with a \"...\" button") || upper) {
      t.Check(upper && vxLabel_GetText(upper->Label) == u"BindUpper",
              "bind2: the row is named BindUpper: " + U8(upper ? vxLabel_GetText(upper->Label) : u""));
      // Bind gets Age first and the menu's first path is Name, so the two values differ. A pick
      // that went to the wrong binding would show as Name in bind.
      t.Check(b.Taken(u"@Bind", u"Age"), "bind2: the lower value bound");
      if (b.Has(u"@Bind2")) b.PickFirst(u"@Bind2");
      const FormControl* sl = b.Control(u"Slider1");
      t.Check(sl && sl->bind2 == u"Name" && sl->bind == u"Age",
              "bind2: a pick from BindUpper's menu fills BindUpper, not Bind");
      // The order matters: Single is refused while the second binding is set, then the binding is
      // cleared, and only then is the same edit accepted.
      t.Check(b.Refused(u"Mode", u"Single"), "bind2: back to Single is refused while BindUpper is bound");
      t.Check(b.Taken(u"@Bind2", u""), "bind2: BindUpper cleared");
      t.Check(b.Taken(u"Mode", u"Single"), "bind2: ...then Single is taken");
      PumpEventsFor(b.host, 60);
      t.Check(!b.Has(u"@Bind2"), "bind2: and the BindUpper row goes");
    }
  }

  // List binding.
  t.Check(b.Add({{u"ComboBox", 20, 140, 160, 28}, {u"ListTree", 200, 140, 200, 120}}),
          "list: a ComboBox and a ListTree");
  b.Select(u"ComboBox1");
  t.Check(b.Has(u"@ItemsField") && b.Has(u"@ItemsSource") && b.Has(u"@ItemType") && b.Has(u"@Display") &&
              b.Has(u"@Value") && !b.Has(u"@Check"),
          "list: a ComboBox's rows: source, type, DisplayField, ValueField");
  t.Check(b.Taken(u"@ItemsSource", u"Staff") && b.Taken(u"@ItemType", u"people.Person"), "list: a source and its type");
  if (b.Has(u"@Display")) {
    // The ItemType set just above decides these fields; they match the TextBox's menu because both
    // name people.Person.
    const std::u16string joined = b.PickFirst(u"@Display");
    t.Check(joined == u"Name|Age|Home|Home.City", "list: DisplayField's menu lists ItemType's fields: " + U8(joined));
  }
  {
    const FormControl* combo = b.Control(u"ComboBox1");
    t.Check(combo && combo->display_field == u"Name", "list: a pick fills DisplayField");
  }
  t.Check(b.Taken(u"@Value", u"Age"), "list: a typed ValueField");
  // ItemsSource is already Staff here, and the two ways of naming a list exclude each other.
  t.Check(b.Refused(u"@ItemsField", u"Kids"), "list: an ItemsField beside an ItemsSource is refused");
  // ListTree1 is given no ItemsSource. The Navigator part relies on that for its refusal.
  b.Select(u"ListTree1");
  t.Check(b.Has(u"@Check") && !b.Has(u"@Display"), "list: a ListTree has CheckField, no DisplayField");

  // The Navigator.
  t.Check(b.Add({{u"Navigator", 20, 280, 260, 30}}), "nav: a Navigator");
  b.Select(u"Navigator1");
  t.Check(b.Has(u"@ItemsSource") && b.Has(u"@Follows") && !b.Has(u"@ItemsField") && !b.Has(u"@Display"),
          "nav: ItemsSource and Follows, no other list rows");
  // Set before Follows, so that there is something to compare: ComboBox1 also lists Staff and may
  // be followed, while ListTree1 has no source and may not.
  t.Check(b.Taken(u"@ItemsSource", u"Staff"), "nav: its records");
  t.Check(b.Refused(u"@Follows", u"ListTree1"), "nav: following a list on other records is refused");
  t.Check(b.Taken(u"@Follows", u"ComboBox1"), "nav: following the combo on Staff is taken");
  {
    const FormControl* nav = b.Control(u"Navigator1");
    t.Check(nav && nav->follows == u"ComboBox1" && InspectorKeyValue(b.p, u"@Follows") == u"ComboBox1",
            "nav: in the model and the row");
  }

  // Report binding.
  const std::string reports = JoinPath(project, "rptSales");
  (void)CreateDirAll(reports);
  // The report must be on disk before the menu is opened. The path expected back is that of the
  // folder, relative to the form and without the file name.
  WriteTestFile(JoinPath(reports, "rptSales.vxreport"), "format = 1\n");
  (void)b.Add({{u"ReportViewer", 300, 20, 300, 200}});
  b.Select(u"ReportViewer1");
  // Stays empty if the row or its button is missing, so the last check fails with an empty list in
  // its message.
  std::u16string joined;
  if (const InspectorRow* row = b.Row(u"@Report"); row && row->Tool) joined = b.PickFirst(u"@Report");
  const FormControl* viewer = b.Control(u"ReportViewer1");
  t.Check(joined == u"../rptSales" && viewer && viewer->report == u"../rptSales",
          "report: a ReportViewer's Report row offers the project's reports; a pick sets it: " + U8(joined));
}

}  // namespace
}  // namespace vx::selftest
