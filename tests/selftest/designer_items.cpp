// The items self-test: the items editor of the form designer on a small
// form. Menu bars (placing asks for the editor, the dialog's layout and
// glyphs, editing rows, OK, undo, redo, Cancel, the default menu, the
// separator rule, a refused shortcut, Open code), then a ComboBox's items, a
// StatusBar's panels with Stretch and a click handler, a Toolbar's defaults
// and its glyph picker, a TabControl's pages (a control moving with its
// page, a page glyph, a page that holds controls refused) and deleting a
// menu bar with its empty handler subs.
#include <SDL3_ttf/SDL_ttf.h>

#include <string>

#include "base/text.h"
#include "design/codebehind/codebehind.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_items.h"
#include "mainwin/layout.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/glyph_answer.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// An empty form without controls, so the first control of each type placed on it gets the number
// 1: MenuBar1, StatusBar1, Button1.
constexpr char kForm[] =
    "format = 1\n"
    "\n"
    "[form]\n"
    "caption = \"I\"\n"
    "width = 400\n"
    "height = 300\n";

// The last request RecordItemsRequest saw. A test clears the name before it acts, so an answer
// left from an earlier step can't satisfy the next check.
std::u16string gRequestName, gRequestMode;

// The walk starts at the parent, so a widget does not count as being within itself. A null widget
// or a null box gives false.
bool Within(VX_WIDGET* widget, VX_WIDGET* box) {
  if (!box) return false;
  for (VX_WIDGET* w = widget ? widget->parent : nullptr; w; w = w->parent)
    if (w == box) return true;
  return false;
}

// A field the editor turned off: disabled or hidden.
bool Off(VX_WIDGET* widget) { return widget && (!vxWidget_IsEnabled(widget) || !vxWidget_IsVisible(widget)); }
// Not the opposite of Off: for a missing widget both give false, so a check on either one fails
// when the field does not exist.
bool On(VX_WIDGET* widget) { return widget && vxWidget_IsEnabled(widget) && vxWidget_IsVisible(widget); }

// Stands in for the surface's EditItemsHook. It opens no dialog, it just notes what was asked for,
// so the test opens the editor itself with Items::Open. The mode is overwritten on each request,
// which is how an empty mode after an earlier "new" can be told apart.
void RecordItemsRequest(void*, DesignSurface*, std::u16string_view control, std::u16string_view mode, bool) {
  gRequestName = std::u16string(control);
  gRequestMode = std::u16string(mode);
}

// What the steps of this test share: the window, the form's surface and buffer, and short ways to
// read and drive the items editor. The readers go through E() at each call instead of keeping the
// record, because the editor is opened and finished many times; without an editor they give 0,
// null or "?".
struct Items {
  DesignerTest& t;
  MainWindow& w;
  VX_HOST* host;
  DesignSurface* s;
  EditBuffer* form;
  std::string folder;
  // The form widget's top left corner in the window, in pixels; Place adds its scaled distances to
  // it.
  int32_t ox = 0, oy = 0;

  ItemsEditor* E() const { return w.ItemsEditor.Record; }
  VX_HOST* EH() const { return E() ? FormHost(E()->dialog) : nullptr; }
  size_t Rows() const { return E() ? E()->items.size() : 0; }
  // Points into the editor's own vector, so it holds until a row is added, removed or moved.
  // Callers fetch it again after each such step.
  const FormItem* Row(size_t n) const { return E() && n < E()->items.size() ? &E()->items[n] : nullptr; }
  // The "?" for a missing row makes a text comparison fail where reading the row would crash.
  std::u16string RowText(size_t n) const { return Row(n) ? Row(n)->text : u"?"; }
  const FormControl* Control(std::u16string_view name) const { return SurfaceControl(s, name); }
  std::u16string Text() const { return GetBufferText(*form); }
  // Looked up by path at each call, since the code buffer may be opened by a step of the test;
  // null while it is not open.
  EditBuffer* CodeHalf() const { return FindOpenBuffer(w, U16(JoinPath(folder, "frmI.vexa"))); }
  // Places a control as a user does: the type is armed on the surface, then the form is clicked
  // `a` by `b` design units from its corner. At scale 1.75, Place(type, 100, 100) clicks 175
  // pixels right of and below (ox, oy). The pointer moves there first and events are pumped, so
  // the surface has seen the move before the button goes down.
  void Place(std::u16string_view type, int32_t a, int32_t b) {
    s->PlaceType = std::u16string(type);
    const float x = static_cast<float>(ox + t.S(a)), y = static_cast<float>(oy + t.S(b));
    SimMouseMove(host, x, y);
    PumpEventsFor(host, 15);
    SimClick(host, x, y, 1, 1);
    PumpEventsFor(host, 30);
    PumpEventsFor(host, 60);
  }
  void Open(std::u16string_view name, int32_t ms) {
    OpenItemsEditor(w, s, name);
    PumpEventsFor(host, ms);
  }
  // Ends the edit. Pressing OK or Cancel in the dialog sets `accepted` at most; this call is what
  // carries the rows into the form, or drops them when `ok` is false.
  void Finish(bool ok, int32_t ms) {
    FinishItemsEdit(w, ok);
    PumpEventsFor(host, ms);
  }
  // The text goes to the dialog's host, not the main window's, since the fields live in the
  // editor's own window.
  void Type(std::u16string_view field, std::u16string_view text) {
    SimReplaceText(EH(), Field(field), text);
  }
  // The guard covers the click, not the argument: the widget is worked out before the call, so a
  // caller that writes x.E()->okButton has to know by itself that the editor is open.
  void Press(VX_WIDGET* widget) {
    if (E()) Click(EH(), widget);
  }
  VX_WIDGET* Field(std::u16string_view name) const { return E() ? ItemsFieldEditor(*E(), name) : nullptr; }
  // Adds a row straight to the record, past the Add button and the Text field. The dialog's list
  // is not told; Finish takes the rows from `items`, so the new one still reaches the form.
  // InitFormItem first, so the fields other than the text have their defaults.
  void AppendRow(std::u16string_view text) {
    if (!E()) return;
    FormItem item;
    InitFormItem(item);
    item.text = std::u16string(text);
    E()->items.push_back(item);
  }
};

void MenuBars(Items& x, const std::u16string& textA);
void OtherKinds(Items& x);

}  // namespace

// Opens the form from a file, places the two docked bars and checks what they ask for, then hands
// over to MenuBars and OtherKinds, which build on the same form in that order. The hook is swapped
// for the recorder during the run and put back on the exits after that point.
void TestItems(SelfTestCounters& c, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "items", {.ownFolder = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string path = JoinPath(t.folder, "frmI.vxform");
  WriteTestFile(path, kForm);
  (void)OpenFile(w, U16(path));
  PumpEventsFor(host, 100);
  DesignSurface* s = nullptr;
  EditBuffer* form = FormBufferOf(w, path, &s);
  // Every later step reads the surface or the buffer, so the test ends here without them, and
  // without save points.
  if (!form || !s) {
    t.Check(false, "items: a surface");
    CloseDesignerTest(t, false);
    return;
  }
  Items x{t, w, host, s, form, t.folder};
  {
    // Zeros stay in the rectangle when the surface has no form widget. The corner is read once,
    // which holds as long as the form does not move in the window.
    VXRECT r{0, 0, 0, 0};
    if (s->FormWidget) vxWidget_WindowRect(s->FormWidget, &r);
    x.ox = r.left;
    x.oy = r.top;
  }
  const EditItemsHookFn kept = s->EditItemsHook;
  s->EditItemsHook = RecordItemsRequest;
  gRequestName.clear();
  gRequestMode.clear();

  x.Place(u"MenuBar", 100, 100);
  const FormControl* bar = x.Control(u"MenuBar1");
  t.Check(bar != nullptr, "a menu bar placed");
  t.Check(bar && bar->dock == 1, "docked top by itself");
  t.Check(gRequestName == u"MenuBar1" && gRequestMode == u"new",
          "and its editor asked for, new: " + U8(gRequestName) + " " + U8(gRequestMode));
  // The mode is left at "new" on purpose of the next check: an empty mode after the status bar is
  // placed proves that the hook ran again and was given none.
  gRequestName.clear();
  x.Place(u"StatusBar", 100, 150);
  {
    const FormControl* sb = x.Control(u"StatusBar1");
    t.Check(sb && sb->dock == 2, "a status bar docked bottom");
  }
  t.Check(gRequestName == u"StatusBar1" && gRequestMode.empty(),
          "a status bar opens its editor too, not seeded: " + U8(gRequestName) + " " + U8(gRequestMode));
  // The inspector shows the rows of the selected control, so the menu bar has to be selected
  // before its @Items row can be found.
  SelectOnly(s, u"MenuBar1");
  PumpEventsFor(host, 60);
  InspectorRow* items = InspectorRowByKey(w, u"@Items");
  t.Check(items != nullptr, "an Edit items row");
  s->EditItemsHook = RecordItemsRequest;
  gRequestName.clear();
  if (items) Click(host, items->Editor);
  t.Check(gRequestName == u"MenuBar1", "its button asks for that control: " + U8(gRequestName));
  Chord(host, 27, 0, 41);
  // Taken with both bars placed and no entries yet: the text a single undo has to bring back once
  // the editor's OK has been applied.
  const std::u16string textA = x.Text();

  x.Open(u"MenuBar1", 80);
  // MenuBars dereferences the editor at once, so a dialog that did not open has to end the test
  // here.
  if (!t.Check(x.E() != nullptr, "the editor opens")) {
    s->EditItemsHook = kept;
    CloseDesignerTest(t, false);
    return;
  }
  MenuBars(x, textA);
  OtherKinds(x);
  s->EditItemsHook = kept;
  CloseDesignerTest(t);
}

namespace {

// Needs MenuBar1's editor open on entry and leaves the form in front, with MenuBar1 holding three
// entries and MenuBar2 the default menu. OtherKinds relies on both. `textA` is the form's text
// before any entry was made.
void MenuBars(Items& x, const std::u16string& textA) {
  DesignerTest& t = x.t;
  // Good for the first editing session, up to Finish. The sessions after it read x.E() again.
  ItemsEditor& e = *x.E();
  t.Check(e.indentButton != nullptr, "a menu can be indented");
  t.Check(vxListTree_GetBorderWidth(e.list) == 1, "the list has a border");
  {
    VX_WIDGET *up = e.upButton, *down = e.downButton, *out = e.outdentButton, *in = e.indentButton, *list = e.list;
    // Compares positions, not distances, so the check holds at any scale: equal y for the four
    // buttons, the list ending above them, and x growing from Up to Indent.
    t.Check(up && down && out && in && list && up->y == down->y && down->y == out->y && out->y == in->y &&
                list->y + list->height < up->y && up->x < down->x && down->x < out->x && out->x < in->x,
            "Up, Down, Outdent, Indent in a row under the list");
    VX_WIDGET *add = e.addButton, *remove = e.removeButton, *box = e.fieldsBox;
    t.Check(add && remove && box && list && remove->y == add->y && box->y >= add->y + add->height &&
                add->x >= list->x + list->width,
            "Add and Remove above the group box, right of the list");
  }
  {
    // The rows sit in the panel that scrolls them inside the box.
    bool inside = true;
    for (const ItemFieldRow& row : e.rows) inside = inside && Within(row.label, e.fieldsBox) && Within(row.editor, e.fieldsBox);
    t.Check(inside, "the fields are in the group box");
  }
  {
    TTF_Font* font = vxForm_Font(e.dialog, VXFONT_GLYPH_LARGE);
    // Starting from the font test lets the loop's && stop before TTF_FontHasGlyph is called with a
    // null font; a missing font fails the check.
    bool all = font != nullptr;
    for (uint32_t glyph : {0xF109u, 0xF34Cu, 0xF19Bu, 0xF148u, 0xF15Bu, 0xF181u}) all = all && TTF_FontHasGlyph(font, glyph);
    t.Check(all, "the six glyphs are in the glyph font");
  }
  t.Check(vxButton_GetTooltipText(e.addButton) == u"Add" && vxButton_GetTooltipText(e.indentButton) == u"Indent",
          "with their words as tooltips");

  x.Press(e.addButton);
  t.Check(x.Rows() == 1, "Add adds");
  x.Type(u"Text", u"File");
  t.Check(x.RowText(0) == u"File", "the field edits the item: " + U8(x.RowText(0)));
  t.Check(vxListTree_GetItemText(e.list, 0) == u"File", "and the list shows it");
  t.Check(vxGroupBox_GetText(e.fieldsBox) == u"File",
          "and the group box is titled with it: " + U8(vxGroupBox_GetText(e.fieldsBox)));
  // The added row becomes the selected one, so the typing and Indent that follow act on it: File
  // stays at level 0 and Open goes to level 1.
  x.Press(e.addButton);
  x.Type(u"Text", u"Open");
  x.Press(e.indentButton);
  t.Check(x.Row(1) && x.Row(1)->level == 1, "Indent");
  x.Type(u"Key", u"Primary+O");
  x.Type(u"Handler", u"OnOpen");
  t.Check(x.Row(1) && x.Row(1)->key == u"Primary+O" && x.Row(1)->handler == u"OnOpen", "a shortcut and a handler");
  // The rows are now File, Open, Exit at levels 0, 1, 1. Up turns them into File, Exit, Open, and
  // Down puts Exit back at index 2.
  x.Press(e.addButton);
  x.Type(u"Text", u"Exit");
  t.Check(x.Row(2) && x.Row(2)->level == 1, "a new item takes the level of the one before");
  x.Press(e.upButton);
  t.Check(x.RowText(1) == u"Exit", "Up");
  x.Press(e.downButton);
  t.Check(x.RowText(2) == u"Exit", "Down");
  // Add makes a fourth row and Remove takes it away again, so a count of three shows that both
  // worked.
  x.Press(e.addButton);
  x.Press(e.removeButton);
  t.Check(x.Rows() == 3, "Remove");
  // OK just marks the session as accepted; the form is still unchanged until Finish below.
  x.Press(e.okButton);
  t.Check(e.accepted, "OK accepts");

  x.Finish(true, 80);
  {
    const FormControl* bar = x.Control(u"MenuBar1");
    t.Check(bar && bar->items.size() == 3, "the entries are in the form");
    // The form has three items but the bar counts one, because Open and Exit are at level 1,
    // inside File's menu.
    t.Check(vxMenuBar_GetCount(ControlWidget(x.s, u"MenuBar1")) == 1, "and the surface's bar shows File");
  }
  EditBuffer* code = x.CodeHalf();
  t.Check(code && HasText(U8(GetBufferText(*code)), "sub Form.OnOpen( )"), "a named handler gets a body");
  t.Check(GetActiveBuffer(x.w) == x.form, "and the form stays in front");
  // 122 is the ASCII code of a lower-case z, here with the primary modifier. The entries were
  // applied as one change, so a single undo must give exactly textA; the same chord with Shift
  // redoes it.
  Chord(x.host, 122, kPrimary, 29);
  PumpEventsFor(x.host, 50);
  t.Check(x.Text() == textA, "one undo takes it all back");
  Chord(x.host, 122, kPrimary | kShift, 29);
  PumpEventsFor(x.host, 50);
  // The text with the three entries back, against which Cancel is compared.
  const std::u16string textB = x.Text();
  x.Open(u"MenuBar1", 60);
  if (ItemsEditor* again = x.E()) {
    // A row is added first so that Cancel has something to throw away; without it an unchanged
    // form would prove nothing.
    x.Press(again->addButton);
    x.Press(again->cancelButton);
  }
  t.Check(x.E() && !x.E()->accepted, "Cancel");
  x.Finish(false, 50);
  t.Check(x.Text() == textB, "changes nothing");

  // The default menu of a new menu bar.
  x.s->EditItemsHook = RecordItemsRequest;
  // With the recorder in place the new bar stays empty, so the test opens the editor and calls
  // SeedDefaultItems itself.
  x.Place(u"MenuBar", 100, 120);
  t.Check(gRequestName == u"MenuBar2", "a second menu bar asks too: " + U8(gRequestName));
  x.Open(u"MenuBar2", 60);
  if (x.E()) SeedDefaultItems(*x.E());
  // The count is tested first, and && stops there when it is wrong, so Row(0) is not null where
  // its level is read.
  t.Check(x.Rows() == 18 && x.RowText(0) == u"File" && x.Row(0)->level == 0,
          "seeded: File first, " + N(static_cast<int64_t>(x.Rows())) + " entries");
  t.Check(x.Row(1) && x.Row(1)->text == u"New" && x.Row(1)->level == 1 && x.Row(1)->key == u"Primary+N",
          "File > New, Primary+N");
  // The indexes follow from the order of the rows: File at 0 with its entries at 1 to 6, the one
  // at 5 a separator, Edit at 7 and Help at 16.
  t.Check(x.RowText(5) == u"-" && x.RowText(7) == u"Edit" && x.RowText(16) == u"Help",
          "a separator, then Edit, then Help");
  {
    const std::u16string title = x.E() ? vxGroupBox_GetText(x.E()->fieldsBox) : u"";
    t.Check(title == u"File", "the first entry selected: " + U8(title));
  }
  // The boxes belong to the dialog, not to a row: ShowItem refills the same two widgets and turns
  // them on or off, so these pointers serve until Finish.
  VX_WIDGET* keyBox = x.Field(u"Key");
  VX_WIDGET* handlerBox = x.Field(u"Handler");
  if (x.E()) ShowItem(*x.E(), 5);
  t.Check(Off(keyBox) && Off(handlerBox),
          "a separator's Shortcut and Handler are off");
  if (x.E()) ShowItem(*x.E(), 1);
  t.Check(On(keyBox) && On(handlerBox) && vxTextBox_GetText(keyBox) == u"Primary+N",
          "a command's are on");
  // Row 1, New, is the one shown. The text "-" makes it a separator, which can have neither
  // shortcut nor handler, so its Primary+N has to go from the item as well as from the box.
  x.Type(u"Text", u"-");
  t.Check(x.Row(1) && x.Row(1)->text == u"-" && x.Row(1)->key.empty() && x.Row(1)->handler.empty(),
          "made a separator: its shortcut is dropped: " + U8(x.Row(1) ? x.Row(1)->key : u"?"));
  t.Check(keyBox && vxTextBox_GetText(keyBox).empty() && Off(keyBox), "and its Shortcut box is empty and off");
  if (x.E()) x.Press(x.E()->okButton);
  x.Finish(true, 80);
  {
    const FormControl* bar = x.Control(u"MenuBar2");
    t.Check(bar && bar->items.size() == 18, "OK puts them in the form");
    // The 18 items include the changed row 1, which is still an entry. The three counted here are
    // those at level 0.
    const int32_t top = vxMenuBar_GetCount(ControlWidget(x.s, u"MenuBar2"));
    t.Check(top == 3, "and the bar shows File, Edit, Help: " + N(top));
  }
  x.Open(u"MenuBar1", 40);
  {
    const size_t n = x.Rows();
    // Seeding has to leave a list with entries alone, or it would mix the default menu into the
    // user's own; the count of MenuBar1 stays as it was.
    if (x.E()) SeedDefaultItems(*x.E());
    t.Check(x.E() && x.Rows() == n, "a menu with entries isn't seeded");
  }
  x.Finish(false, 40);
  const std::u16string textC = x.Text();

  // A bad shortcut.
  x.Open(u"MenuBar1", 60);
  // Written into the record, past the Key field, so the check falls on Finish: although it is told
  // to accept, it must find the shortcut unreadable, leave the form's text as it was and give the
  // reason in the status message.
  if (x.E() && x.E()->items.size() > 1) x.E()->items[1].key = u"Banana+Q";
  x.Finish(true, 50);
  t.Check(x.Text() == textC, "a bad shortcut is refused");
  t.Check(HasText(U8(x.w.StatusMessage), "shortcut"), "with a message: " + U8(x.w.StatusMessage));

  // Open code.
  x.Open(u"MenuBar2", 60);
  if (x.E()) {
    // Row 4 is Save As... under File and has no handler yet. The button builds the name from the
    // control and the path of the entry, leaving out the blank and the dots: MenuBar2, File and
    // Save As... give MenuBar2_File_SaveAs.
    ShowItem(*x.E(), 4);
    x.Press(x.E()->openCodeButton);
  }
  t.Check(x.E() && x.E()->accepted && x.Row(4) && x.Row(4)->handler == u"MenuBar2_File_SaveAs",
          "the pencil names MenuBar2's File > Save As... and accepts: " + U8(x.Row(4) ? x.Row(4)->handler : u""));
  x.Finish(true, 80);
  code = x.CodeHalf();
  {
    const HandlerSubLines sub = code ? FindHandlerSub(GetBufferText(*code), u"MenuBar2_File_SaveAs") : HandlerSubLines{};
    CodeView* view = GetActiveEditor(x.w);
    // The caret is expected two past the line that FindHandlerSub gives as the sub's first.
    t.Check(code && GetActiveBuffer(x.w) == code && sub.found && view && CodeView_GetCaretLine(view) == sub.first + 2,
            "and the code shows its new body, the caret in it");
  }
  // Open code has brought the code to the front. The form must be back before OtherKinds, whose
  // Place clicks on its surface.
  ShowBuffer(x.w, x.form);
  PumpEventsFor(x.host, 40);
}

// Goes on with the form MenuBars left, with the recording hook still set. The order matters: the
// status bar and MenuBar1 come from earlier steps, the tab page steps each build on the one
// before, and the menu bar is deleted last.
void OtherKinds(Items& x) {
  DesignerTest& t = x.t;
  // A ComboBox's items.
  x.Place(u"ComboBox", 100, 100);
  x.Open(u"ComboBox1", 60);
  // No indent button here, as a combo's items are a flat list.
  t.Check(x.E() && x.E()->rows.size() == 1 && !x.E()->indentButton, "a combo's items have only text");
  x.AppendRow(u"One");
  x.Finish(true, 60);
  t.Check(vxComboBox_GetCount(ControlWidget(x.s, u"ComboBox1")) == 1, "the real combo has it");

  // A StatusBar's panels.
  x.Open(u"StatusBar1", 60);
  {
    const size_t fields = x.E() ? x.E()->rows.size() : 0;
    t.Check(fields == 4, "a status panel has text, width, handler and Stretch: " + N(static_cast<int64_t>(fields)));
  }
  // One box serves all the panels. Clicked with the second panel shown it ticks that one; after
  // ShowItem(0) the same widget ticks the first. Ticking one must not clear the other.
  VX_WIDGET* stretch = x.Field(u"Stretch");
  if (x.E()) {
    x.Press(x.E()->addButton);
    x.Type(u"Text", u"Ready");
    x.Press(x.E()->addButton);
    x.Type(u"Text", u"Line 1");
    x.Type(u"Handler", u"OnLinePanel");
    x.Press(stretch);
  }
  t.Check(x.Row(0) && x.Row(1) && x.Row(1)->stretch && !x.Row(0)->stretch, "Stretch ticked on the second panel");
  if (x.E()) ShowItem(*x.E(), 0);
  x.Press(stretch);
  t.Check(x.Row(0) && x.Row(1) && x.Row(0)->stretch && x.Row(1)->stretch, "ticked on the first too: both stretch");
  if (x.E()) x.Press(x.E()->okButton);
  x.Finish(true, 60);

  // A Toolbar and the glyph picker.
  gRequestName.clear();
  x.Place(u"Toolbar", 40, 160);
  t.Check(gRequestName == u"Toolbar1" && gRequestMode == u"new",
          "a toolbar placed asks for its editor, new: " + U8(gRequestName) + " " + U8(gRequestMode));
  {
    // Seven entries with a separator at index 3, so 0 to 2 and 4 to 6 are the buttons.
    const std::vector<FormItem> d = DefaultToolbarItems();
    t.Check(d.size() == 7 && d[0].glyph == u"Fluent:E4DB" && !d[0].text.empty() && d[3].kind == u"separator" &&
                d[6].glyph == u"Fluent:F2D5",
            "its defaults: New Open Save | Cut Copy Paste, glyph and text each");
  }
  x.Open(u"Toolbar1", 60);
  if (x.E() && x.E()->pickGlyphButton) {
    x.Press(x.E()->addButton);
    GlyphPickerFontCount.clear();
    // The hook answers the picker in place of a user while the button is pressed, and is taken
    // away right after so that it can't answer anything later.
    x.w.GlyphPickHook = AnswerGlyphPickerFirstFont;
    x.w.Config.Settings.vexa = U16(FindTestCompiler());
    x.Press(x.E()->pickGlyphButton);
    x.w.GlyphPickHook = nullptr;
    VX_WIDGET* glyphBox = x.Field(u"Glyph");
    const std::u16string box = glyphBox ? vxTextBox_GetText(glyphBox) : u"";
    // A negative `current` means that no row is selected; the glyph is then read as empty and the
    // check fails.
    const FormItem* sel = x.E() && x.E()->current >= 0 ? x.Row(static_cast<size_t>(x.E()->current)) : nullptr;
    const std::u16string glyph = sel ? sel->glyph : u"";
    // The same glyph in three forms: the item keeps the font and the code, "Fluent:E824", the box
    // shows the code alone, and the preview label shows the character U+E824.
    t.Check(glyph == u"Fluent:E824" && box == u"E824" && vxLabel_GetText(x.E()->glyphPreview) == u"\uE824",
            "a toolbar button's glyph picked: " + U8(glyph) + ", the box " + U8(box) + " (the picker had " +
                GlyphPickerFontCount + ")");
    x.Press(x.E()->cancelButton);
    x.Finish(false, 60);
  } else {
    t.Check(false, "a toolbar's items have a Glyph row with \"...\"");
    x.Finish(false, 60);
  }

  // The StatusBar in the form and on the surface.
  {
    // Looks at the outcome of the status bar edit above from every side: the control on the
    // surface, the form's items, the file text and the code half.
    VX_WIDGET* live = ControlWidget(x.s, u"StatusBar1");
    t.Check(vxStatusBar_GetCount(live) == 2, "the real status bar has them");
    const FormControl* sb = x.Control(u"StatusBar1");
    t.Check(sb && ValueList_IndexOf(sb->props, u"ExpandPanel") < 0, "no ExpandPanel property: Stretch is the panels' own");
    t.Check(sb && sb->items.size() == 2 && sb->items[0].stretch && sb->items[1].stretch &&
                sb->items[1].handler == u"OnLinePanel",
            "the form keeps both stretches and the handler");
    t.Check(HasText(U8(x.Text()), "stretch = true"), "written to the .vxform");
    t.Check(vxStatusBar_GetPanelExpand(live, 0) && vxStatusBar_GetPanelExpand(live, 1),
            "and the surface's bar stretches both");
    EditBuffer* code = x.CodeHalf();
    t.Check(code && HasText(U8(GetBufferText(*code)), "sub Form.OnLinePanel( byval clicks as int32 )"),
            "the panel's handler gets a body that is told the clicks");
  }
  x.Open(u"StatusBar1", 40);
  // The tick now comes from the form, since a new session has read the items back.
  if (x.E()) ShowItem(*x.E(), 0);
  {
    VX_WIDGET* box = x.Field(u"Stretch");
    t.Check(box && vxCheckBox_GetChecked(box), "reopened: the first panel's Stretch is ticked");
  }
  x.Finish(false, 40);

  // A TabControl's pages.
  x.Place(u"TabControl", 40, 150);
  x.Open(u"TabControl1", 60);
  t.Check(x.Rows() == 1, "a new tab control has one page");
  x.AppendRow(u"Second");
  x.Finish(true, 60);
  t.Check(vxTabControl_GetPageCount(ControlWidget(x.s, u"TabControl1")) == 2, "two pages on the real control");
  // Placed by hand, not with Place: the click has to land in the first page, whose corner is asked
  // from the tab control, 8 units in on both axes.
  x.s->PlaceType = u"Button";
  {
    VXRECT r{0, 0, 0, 0};
    if (VX_WIDGET* page = vxTabControl_GetPage(ControlWidget(x.s, u"TabControl1"), 0)) vxWidget_WindowRect(page, &r);
    const float px = static_cast<float>(r.left + t.S(8)), py = static_cast<float>(r.top + t.S(8));
    SimMouseMove(x.host, px, py);
    PumpEventsFor(x.host, 15);
    SimClick(x.host, px, py, 1, 1);
    PumpEventsFor(x.host, 30);
    PumpEventsFor(x.host, 60);
  }
  {
    const FormControl* b = x.Control(u"Button1");
    t.Check(b && b->page == 0, "a button on the first page");
  }
  x.Open(u"TabControl1", 60);
  // The pages change places in the list, and OK must renumber what they hold: Button1 was on page
  // 0, its page is now at index 1, so the button's own `page` has to become 1.
  if (x.E() && x.E()->items.size() >= 2) std::swap(x.E()->items[0], x.E()->items[1]);
  x.Finish(true, 60);
  {
    const FormControl* b = x.Control(u"Button1");
    t.Check(b && b->page == 1, "swapping pages moves the button with its page");
  }
  x.Open(u"TabControl1", 60);
  t.Check(x.Field(u"Glyph") != nullptr, "the page editor has a Glyph row");
  // Index 1 is the page with Button1 since the swap. The glyph is then looked for in the form, in
  // the file's page_glyphs and on the tab.
  if (x.E() && x.E()->items.size() >= 2) x.E()->items[1].glyph = u"Fluent:E824";
  x.Finish(true, 60);
  {
    const FormControl* tc = x.Control(u"TabControl1");
    VX_WIDGET* bar = vxTabControl_GetTabBar(ControlWidget(x.s, u"TabControl1"));
    t.Check(tc && PageGlyphAt(*tc, 1) == u"Fluent:E824" && HasText(U8(x.Text()), "page_glyphs = [") &&
                vxTabBar_GetTabIcon(bar, 1) == u"\uE824",
            "a page's glyph in the file and on its tab");
  }
  const std::u16string textD = x.Text();
  x.Open(u"TabControl1", 60);
  // Takes out the page that holds Button1. The whole OK is refused, so the form's text equals
  // textD and no control loses its page.
  if (x.E() && x.E()->items.size() >= 2) x.E()->items.erase(x.E()->items.begin() + 1);
  x.Finish(true, 50);
  t.Check(x.Text() == textD, "a page that holds controls can't go");
  t.Check(HasText(U8(x.w.StatusMessage), "still holds"), "and says so: " + U8(x.w.StatusMessage));

  // Deleting a menu bar.
  SelectOnly(x.s, u"MenuBar1");
  PumpEventsFor(x.host, 30);
  // The key has to reach the canvas; with the focus in the inspector it would not delete the
  // selected control.
  if (x.s->CanvasWidget) vxHost_SetFocus(x.host, x.s->CanvasWidget);
  Chord(x.host, 127, 0, 76);
  EditBuffer* code = x.CodeHalf();
  // OnOpen was made for MenuBar1's Open entry and its body is still empty, so it goes with the
  // menu. The name must not be found anywhere in the code half.
  t.Check(code && !HasText(U8(GetBufferText(*code)), "OnOpen"), "deleting a menu removes its empty handlers");
}

}  // namespace
}  // namespace vx::selftest
