// A control's items, links and colours edited in the designer's dialogs and
// written back into the form, with the code half's handler subs in step.
#include "mw_fixture.h"

#include "tests/dialogs/dialog_fixture.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "design/formdesigner/colorsdlg.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_items.h"
#include "mainwin/layout.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"

namespace mwtest {
namespace designer_items_test {

vx::FormItem Item(const char16_t* text, const char16_t* handler = u"") {
  vx::FormItem item;
  vx::InitFormItem(item);
  item.text = text;
  item.handler = handler;
  return item;
}

vx::FormControl Control(const char16_t* name, const char16_t* type, int32_t y) {
  vx::FormControl c;
  vx::InitFormControl(c);
  c.name = name;
  c.type = type;
  c.x = 10;
  c.y = y;
  c.w = 120;
  c.h = 24;
  return c;
}

class DesignerItems : public MainWindowTest {
 protected:
  // frmA with a status bar (ExpandPanel `expand`, panels A, B, C with the
  // handlers Pnl_A, Pnl_B), a label with one link, a tab control whose
  // second page holds a button, and `code` as its user half.
  DesignSurface* OpenForm(const char16_t* expand, const std::string& code) {
    vx::FormDoc doc;
    vx::InitFormDoc(doc);
    doc.caption = u"A";
    vx::FormControl bar = Control(u"sbMain", u"StatusBar", 10);
    bar.items = {Item(u"A", u"Pnl_A"), Item(u"B", u"Pnl_B"), Item(u"C")};
    if (*expand) ValueList_Set(bar.props, u"ExpandPanel", expand, 0);
    doc.controls.push_back(bar);
    vx::FormControl label = Control(u"lblLinks", u"Label", 40);
    ValueList_Set(label.props, u"Text", u"see <a>here</a>", 0);
    ValueList_Set(label.props, u"Links", u"https://example.org", 0);
    doc.controls.push_back(label);
    vx::FormControl tabs = Control(u"tabMain", u"TabControl", 70);
    tabs.h = 120;
    tabs.pages = {u"General", u"Details"};
    doc.controls.push_back(tabs);
    vx::FormControl inner = Control(u"btnIn", u"Button", 10);
    inner.parent = u"tabMain";
    inner.page = 1;
    if (buttonHandles) ValueList_Set(inner.events, u"Click", u"btnIn_Click", 0);
    doc.controls.push_back(inner);
    formPath = WriteFile("F/frmA/frmA.vxform", vx::U8(vx::WriteFormToml(doc)));
    WriteFile("F/frmA/frmA.vexa", code);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
    Pump();
    form = vx::FindOpenBuffer(window, vx::U16(formPath));
    EXPECT_NE(form, nullptr);
    surface = form ? form->FormDesigner : nullptr;
    EXPECT_NE(surface, nullptr) << vx::U8(window.StatusMessage);
    return surface;
  }
  const vx::FormControl& C(const char16_t* name) {
    for (const vx::FormControl& c : surface->Form.controls)
      if (c.name == name) return c;
    static vx::FormControl none;
    return none;
  }
  std::string CodeText() {
    vx::EditBuffer* code = vx::FindOpenBuffer(window, vx::U16(Root() + "/F/frmA/frmA.vexa"));
    return code ? vx::U8(vx::GetBufferText(*code)) : ReadFile(Root() + "/F/frmA/frmA.vexa");
  }
  bool buttonHandles = false;  // btnIn's Click is handled by btnIn_Click
  std::string formPath;
  vx::EditBuffer* form = nullptr;
  DesignSurface* surface = nullptr;
};

const std::string kCode =
    "#module \"frmA\"\n\nsub Form.Pnl_A( byval clicks as int32 )\n    print \"a\"\nend sub\n"
    "\nsub Form.Pnl_B( byval clicks as int32 )\nend sub\n";

TEST_F(DesignerItems, TheStretchedPanelComesFromExpandPanelAndGoesBackAsItsFlag) {
  for (const char16_t* expand : {u"2", u"9"}) {
    TearDown();
    SetUp();
    ASSERT_NE(OpenForm(expand, kCode), nullptr);
    vx::OpenItemsEditor(window, surface, u"SBMAIN");
    ASSERT_NE(window.ItemsEditor.Record, nullptr);
    EXPECT_EQ(window.ItemsEditor.Record->kind, 3);
    ASSERT_EQ(window.ItemsEditor.Record->items.size(), 3u);
    const bool inRange = std::u16string(expand) == u"2";
    EXPECT_EQ(window.ItemsEditor.Record->items[2].stretch != 0, inRange);
    EXPECT_EQ(window.ItemsEditor.Record->title, u"sbMain");
    vx::FinishItemsEdit(window, true);
    EXPECT_EQ(window.ItemsEditor.Record, nullptr);
    EXPECT_EQ(ValueList_IndexOf(C(u"sbMain").props, u"ExpandPanel"), -1);
    EXPECT_EQ(C(u"sbMain").items[2].stretch != 0, inRange);
  }
}

TEST_F(DesignerItems, DroppedHandlersKeepTheirCodeAsOrphansAndLoseEmptySubs) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  vx::OpenItemsEditor(window, surface, u"sbMain");
  ASSERT_NE(window.ItemsEditor.Record, nullptr);
  window.ItemsEditor.Record->items = {Item(u"C")};
  vx::FinishItemsEdit(window, true);
  EXPECT_EQ(C(u"sbMain").items.size(), 1u);
  ASSERT_EQ(surface->Form.orphans.size(), 1u);
  EXPECT_EQ(surface->Form.orphans[0].handler, u"Pnl_A");
  EXPECT_EQ(surface->Form.orphans[0].params, u"byval clicks as int32");
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n\nsub Form.Pnl_A( byval clicks as int32 )\n    print \"a\"\nend sub\n");
  // Binding the orphaned handler again takes it out of the orphans.
  vx::OpenItemsEditor(window, surface, u"sbMain");
  window.ItemsEditor.Record->items = {Item(u"C"), Item(u"A", u"Pnl_A")};
  vx::FinishItemsEdit(window, true);
  EXPECT_TRUE(surface->Form.orphans.empty());
}

TEST_F(DesignerItems, ARenamedItemHandlerRenamesItsSubAndNewHandlersGetOne) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  vx::OpenItemsEditor(window, surface, u"sbMain");
  window.ItemsEditor.Record->items = {Item(u"A", u"Pnl_First"), Item(u"B", u"Pnl_B"), Item(u"C", u"Pnl_C")};
  window.ItemsEditor.Record->openHandler = u"Pnl_C";
  vx::FinishItemsEdit(window, true);
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n\nsub Form.Pnl_First( byval clicks as int32 )\n    print \"a\"\nend sub\n"
                        "\nsub Form.Pnl_B( byval clicks as int32 )\nend sub\n"
                        "\nsub Form.Pnl_C( byval clicks as int32 )\n    \nend sub\n");
  // The handler the user asked for is shown, the caret in its body.
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_NE(code, form);
  EXPECT_EQ(CodeView_GetCaretLine(&code->View), 11);  // 1-based: the body of Pnl_C
  EXPECT_TRUE(surface->Form.orphans.empty());
}

// Two item handlers renamed in one edit, then the edit taken back and done
// again by the keys: each sub and its code follow its own item's name, as
// the edit itself renamed them.
TEST_F(DesignerItems, UndoAndRedoOfTwoRenamedItemHandlersRenameBothSubs) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  vx::OpenItemsEditor(window, surface, u"sbMain");
  ASSERT_NE(window.ItemsEditor.Record, nullptr);
  window.ItemsEditor.Record->items = {Item(u"A", u"Pnl_First"), Item(u"B", u"Pnl_Second"), Item(u"C")};
  vx::FinishItemsEdit(window, true);
  const std::string renamed =
      "#module \"frmA\"\n\nsub Form.Pnl_First( byval clicks as int32 )\n    print \"a\"\nend sub\n"
      "\nsub Form.Pnl_Second( byval clicks as int32 )\nend sub\n";
  ASSERT_EQ(CodeText(), renamed);
  vx::ShowBuffer(window, form);
  Pump();
  Press(SDLK_Z, SDL_KMOD_LCTRL);
  EXPECT_EQ(vx::U8(C(u"sbMain").items[0].handler), "Pnl_A");
  EXPECT_EQ(vx::U8(C(u"sbMain").items[1].handler), "Pnl_B");
  EXPECT_EQ(CodeText(), kCode);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(vx::U8(C(u"sbMain").items[0].handler), "Pnl_First");
  EXPECT_EQ(vx::U8(C(u"sbMain").items[1].handler), "Pnl_Second");
  EXPECT_EQ(CodeText(), renamed);
  EXPECT_TRUE(surface->Form.orphans.empty());
}

TEST_F(DesignerItems, TabPagesThatStillHoldControlsAreNotDropped) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  vx::OpenItemsEditor(window, surface, u"tabMain");
  ASSERT_NE(window.ItemsEditor.Record, nullptr);
  EXPECT_EQ(window.ItemsEditor.Record->kind, 6);
  ASSERT_EQ(window.ItemsEditor.Record->items.size(), 2u);
  EXPECT_EQ(window.ItemsEditor.Record->items[1].text, u"Details");
  window.ItemsEditor.Record->items.resize(1);
  vx::FinishItemsEdit(window, true);
  EXPECT_EQ(window.StatusMessage, u"tabMain: page 'Details' still holds controls");
  EXPECT_EQ(C(u"tabMain").pages.size(), 2u);
  // Swapping the pages carries the button along.
  vx::OpenItemsEditor(window, surface, u"tabMain");
  std::swap(window.ItemsEditor.Record->items[0], window.ItemsEditor.Record->items[1]);
  vx::FinishItemsEdit(window, true);
  EXPECT_EQ(C(u"tabMain").pages, (std::vector<std::u16string>{u"Details", u"General"}));
  EXPECT_EQ(C(u"btnIn").page, 0);
}

TEST_F(DesignerItems, LinksClearedRemoveTheLinksPropertyAndCancelChangesNothing) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  const std::u16string before = vx::GetBufferText(*form);
  vx::OpenLinksEditor(window, surface, u"lblLinks");
  ASSERT_NE(window.ItemsEditor.Record, nullptr);
  EXPECT_EQ(window.ItemsEditor.Record->kind, vx::ITEMS_LINKS);
  EXPECT_EQ(window.ItemsEditor.Record->title, u"lblLinks: links");
  EXPECT_EQ(window.ItemsEditor.Record->labelText, u"see <a>here</a>");
  ASSERT_EQ(window.ItemsEditor.Record->items.size(), 1u);
  window.ItemsEditor.Record->items.clear();
  vx::FinishItemsEdit(window, false);
  EXPECT_EQ(vx::GetBufferText(*form), before);
  vx::OpenLinksEditor(window, surface, u"lblLinks");
  window.ItemsEditor.Record->items.clear();
  vx::FinishItemsEdit(window, true);
  EXPECT_EQ(ValueList_IndexOf(C(u"lblLinks").props, u"Links"), -1);
  // No links editor for a control without links, no items editor for one without items.
  vx::OpenLinksEditor(window, surface, u"sbMain");
  EXPECT_EQ(window.ItemsEditor.Record, nullptr);
  vx::OpenItemsEditor(window, surface, u"lblLinks");
  EXPECT_EQ(window.ItemsEditor.Record, nullptr);
}

// The surface asks for the items of a menu bar placed from the toolbox: the
// editor runs modally with the menu template, and OK stores it.
TEST_F(DesignerItems, ANewMenuBarStartsFromTheTemplate) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  static vx::MainWindow* win = nullptr;
  win = &window;
  struct Steps {
    static void Accept(void*) {
      if (!win->ItemsEditor.Record || !win->ItemsEditor.Record->modalRunning) {
        vxApp_Post(Accept, nullptr);
        return;
      }
      vx::EndItemsEditor(*win->ItemsEditor.Record, true);
    }
  };
  vxApp_Post(Steps::Accept, nullptr);
  surface->PlaceType = u"MenuBar";
  const VXRECT f = FormRectInCanvas(surface);
  VXRECT r{};
  vxWidget_WindowRect(surface->CanvasWidget, &r);
  Click(static_cast<float>(r.left + f.left + 200), static_cast<float>(r.top + f.top + 200));
  EXPECT_EQ(window.ItemsEditor.Record, nullptr);
  std::vector<std::u16string> texts, expected;
  for (const vx::FormItem& item : C(u"MenuBar1").items) texts.push_back(item.text + u"/" + vx::U16(std::to_string(item.level)));
  for (const vx::FormItem& item : vx::DefaultMenuBarItems()) expected.push_back(item.text + u"/" + vx::U16(std::to_string(item.level)));
  EXPECT_FALSE(texts.empty());
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(CodeText(), kCode);
}

TEST_F(DesignerItems, TheColorsDialogIsTitledByTheControlAndOkAppliesItsChoice) {
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  vx::OpenColorsDialog(window, surface, u"btnin");
  ASSERT_NE(window.ColorsDialog.Record, nullptr);
  ASSERT_NE(window.ColorsDialog.Record->form, nullptr);
  VX_HOST* host = vxForm_Host(window.ColorsDialog.Record->form);
  EXPECT_EQ(host->window ? std::string(SDL_GetWindowTitle(host->window)) : vx::U8(host->title), "btnIn - Colors");
  window.ColorsDialog.Record->style = u"Accent";
  vx::FinishColorsDialog(window, false);
  EXPECT_EQ(window.ColorsDialog.Record, nullptr);
  EXPECT_EQ(C(u"btnIn").style, u"");
  vx::OpenColorsDialog(window, surface, u"btnIn");
  ASSERT_NE(window.ColorsDialog.Record, nullptr);
  ValueList_Set(window.ColorsDialog.Record->colors, u"BackColor", u"#336699", 0);
  vx::FinishColorsDialog(window, true);
  EXPECT_EQ(ValueList_Get(C(u"btnIn").colors, u"BackColor", u""), u"#336699");
}

// OK with a panel whose handler clashes with a button's Click: the refusal
// stays on the screen until the user answers it, and the dialog comes back
// with every edit, the new panel too; once the handler is mended OK applies
// them all.
class RefusedItemsEdit {
 public:
  explicit RefusedItemsEdit(vx::MainWindow& w, const std::vector<AskRecord>& a) : window(w), asks(a) {}
  static void OnTick(int32_t, void* data) { static_cast<RefusedItemsEdit*>(data)->Tick(); }
  vx::ItemsEditor* Editor() const { return window.ItemsEditor.Record; }
  VX_WIDGET* Field(const char16_t* key) const {
    for (const vx::ItemFieldRow& row : Editor()->rows)
      if (row.key == key) return row.editor;
    return nullptr;
  }
  // Replaces a field's text as a person does: click in it, select all, type.
  void Retype(const char16_t* key, const char* text) {
    VX_WIDGET* box = Field(key);
    dlgtest::DialogTest::QueueClick(box);
    dlgtest::DialogTest::QueueKey(box->host, SDLK_A, SDL_KMOD_LCTRL);
    sdltest::Push(sdltest::TextEvent(box->host->windowId, text));
  }
  void Tick() {
    vx::ItemsEditor* e = Editor();
    if (++ticks > 200 || !e || !e->dialog || !e->modalRunning) {
      if (ticks > 200 && e && e->modalRunning) vx::EndItemsEditor(*e, false);
      return;
    }
    switch (step) {
      case 0:  // panel A is current: its text becomes Alpha; then a new panel
        Retype(u"Text", "Alpha");
        ++step;
        break;
      case 1:
        dlgtest::DialogTest::QueueClick(e->addButton);
        ++step;
        break;
      case 2:
        if (e->items.size() != 4 || e->current != 1) return;
        Retype(u"Text", "Clock");
        Retype(u"Handler", "btnIn_Click");
        ++step;
        break;
      case 3:
        dlgtest::DialogTest::QueueClick(e->okButton);
        ++step;
        break;
      case 4:  // back after the refusal
        if (asks.empty()) return;
        for (const vx::FormItem& item : e->items) seenAfterRefusal += vx::U8(item.text + u"/" + item.handler) + " ";
        Retype(u"Handler", "Pnl_Clock");
        ++step;
        break;
      case 5:
        dlgtest::DialogTest::QueueClick(e->okButton);
        ++step;
        break;
      default: break;
    }
  }
  vx::MainWindow& window;
  const std::vector<AskRecord>& asks;
  int32_t step = 0, ticks = 0;
  std::string seenAfterRefusal;
};

TEST_F(DesignerItems, ARefusedHandlerKeepsTheDialogsOtherEditsAndItsMessageStays) {
  buttonHandles = true;
  ASSERT_NE(OpenForm(u"", kCode), nullptr);
  RefusedItemsEdit driver(window, asks);
  const int32_t timer = vxApp_SetTimer(40, RefusedItemsEdit::OnTick, &driver);
  vx::EditControlItems(window, surface, u"sbMain", u"");
  vxApp_KillTimer(timer);
  EXPECT_EQ(driver.step, 6) << "the dialog did not come back after the refusal";
  ASSERT_EQ(asks.size(), 1u) << "the refusal was not shown until answered";
  EXPECT_NE(vx::U8(asks[0].text).find("btnIn_Click"), std::string::npos) << vx::U8(asks[0].text);
  EXPECT_EQ(driver.seenAfterRefusal, "Alpha/Pnl_A Clock/btnIn_Click B/Pnl_B C/ ");
  EXPECT_EQ(window.ItemsEditor.Record, nullptr);
  std::string applied;
  for (const vx::FormItem& item : C(u"sbMain").items) applied += vx::U8(item.text + u"/" + item.handler) + " ";
  EXPECT_EQ(applied, "Alpha/Pnl_A Clock/Pnl_Clock B/Pnl_B C/ ");
}

// Adding, removing or moving a menu entry in the editor, then OK: the menu
// takes the new order at once, with no refusal. Outside a translated form an
// entry's command id is its place, so the ids the entries brought into the
// editor must not pin them to their old places; a translated form keeps its
// ids, which key the entries' texts.
class MenuItemsEdit {
 public:
  MenuItemsEdit(vx::MainWindow& w, const std::vector<AskRecord>& a, int32_t which) : window(w), asks(a), button(which) {}
  static void OnTick(int32_t, void* data) { static_cast<MenuItemsEdit*>(data)->Tick(); }
  void Tick() {
    vx::ItemsEditor* e = window.ItemsEditor.Record;
    if (++ticks > 200 || !e || !e->dialog || !e->modalRunning) return;
    if (!asks.empty()) {  // refused: the dialog came back; give up
      vx::EndItemsEditor(*e, false);
      return;
    }
    switch (step) {
      case 0:  // Exit becomes current through the list's keys
        dlgtest::DialogTest::Focus(e->list);
        dlgtest::DialogTest::QueueKey(e->list->host, SDLK_DOWN);
        dlgtest::DialogTest::QueueKey(e->list->host, SDLK_DOWN);
        ++step;
        break;
      case 1:
        if (e->current != 2) return;
        dlgtest::DialogTest::QueueClick(button == 0 ? e->addButton : button == 1 ? e->removeButton : e->upButton);
        ++step;
        break;
      case 2:
        dlgtest::DialogTest::QueueClick(e->okButton);
        ++step;
        break;
      default: break;
    }
  }
  vx::MainWindow& window;
  const std::vector<AskRecord>& asks;
  int32_t button;  // 0 add, 1 remove, 2 up
  int32_t step = 0, ticks = 0;
};

TEST_F(DesignerItems, MenuEntriesAddedRemovedOrMovedAreTakenAsTheyStand) {
  struct Case {
    const char* what;
    int32_t button;
    bool translate;
    const char* texts;  // text/level, then the id in a translated form
  };
  const Case cases[] = {
      {"add after Exit", 0, false, "File/0 Open/1 Exit/1 New/1 Edit/0 Undo/1 "},
      {"remove Exit", 1, false, "File/0 Open/1 Edit/0 Undo/1 "},
      {"move Exit up", 2, false, "File/0 Exit/1 Open/1 Edit/0 Undo/1 "},
      {"add after Exit, translated", 0, true, "File/0#0 Open/1#1 Exit/1#2 New/1#5 Edit/0#3 Undo/1#4 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    asks.clear();
    vx::FormDoc doc;
    vx::InitFormDoc(doc);
    doc.caption = u"A";
    doc.translate = k.translate;
    vx::FormControl bar = Control(u"mnuMain", u"MenuBar", 0);
    bar.items = {Item(u"File"), Item(u"Open", u"mnuMain_Open"), Item(u"Exit"), Item(u"Edit"), Item(u"Undo")};
    for (int32_t i : {1, 2, 4}) bar.items[static_cast<size_t>(i)].level = 1;
    doc.controls.push_back(bar);
    formPath = WriteFile("F/frmA/frmA.vxform", vx::U8(vx::WriteFormToml(doc)));
    WriteFile("F/frmA/frmA.vexa", "#module \"frmA\"\n\nsub Form.mnuMain_Open( )\n    print \"open\"\nend sub\n");
    Create();
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
    Pump();
    form = vx::FindOpenBuffer(window, vx::U16(formPath));
    ASSERT_NE(form, nullptr);
    surface = form->FormDesigner;
    ASSERT_NE(surface, nullptr) << vx::U8(window.StatusMessage);
    MenuItemsEdit driver(window, asks, k.button);
    const int32_t timer = vxApp_SetTimer(40, MenuItemsEdit::OnTick, &driver);
    vx::EditControlItems(window, surface, u"mnuMain", u"");
    vxApp_KillTimer(timer);
    EXPECT_EQ(driver.step, 3) << "the editor was not driven to OK";
    EXPECT_TRUE(asks.empty()) << (asks.empty() ? "" : vx::U8(asks[0].text));
    std::string applied;
    for (const vx::FormItem& item : C(u"mnuMain").items)
      applied += vx::U8(item.text) + "/" + std::to_string(item.level) +
                 (k.translate ? "#" + std::to_string(item.id) : std::string()) + " ";
    EXPECT_EQ(applied, k.texts);
    EXPECT_EQ(C(u"mnuMain").items.size() > 1 ? vx::U8(C(u"mnuMain").items[1].handler) : "",
              k.button == 2 ? "" : "mnuMain_Open");
  }
}

}  // namespace designer_items_test
}  // namespace mwtest
