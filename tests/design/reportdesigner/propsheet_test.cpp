// The Properties sheet beside a report design surface, driven through real
// SDL events: rows per selection, committing edits, refused values, and a
// focus loss after the selection moved.

#include "design/reportdesigner/propsheet.h"

#include <set>

#include "base/text.h"


#include "tests/design/reportdesigner/reportsurface_fixture.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace rdtest {
namespace propsheet_test {

struct Host {
  std::vector<std::u16string> status;
  std::vector<std::u16string> dialogs;
};

void OnStatus(void* owner, std::u16string_view text) { static_cast<Host*>(owner)->status.emplace_back(text); }
void OnDialog(void* owner, std::u16string_view kind, std::u16string_view key, std::u16string_view name) {
  static_cast<Host*>(owner)->dialogs.push_back(std::u16string(kind) + u"|" + std::u16string(key) + u"|" +
                                               std::u16string(name));
}

class PropertySheetTest : public ReportSurfaceTest {
 protected:
  void MakeBoth() {
    MakeSurface(1200, 600);
    vxWidget_SetBounds(surface.outer, 0, 0, 880, 600);
    side = vxWidget_Create(vxHost_Root(host), 90, nullptr, nullptr);
    vxWidget_SetBounds(side, 880, 0, 320, 600);
    sheet.surface = &surface;
    sheet.parent = side;
    sheet.owner = &owner;
    sheet.status = OnStatus;
    sheet.dialog = OnDialog;
    PropertySheet_Build(&sheet);
    Pump();
  }
  void TearDown() override {
    PropertySheet_Destroy(&sheet);
    ReportSurfaceTest::TearDown();
  }
  // The host's tick: the sheet follows the surface after events settle.
  void Settle() {
    Pump();
    PropertySheet_SelectionChanged(&sheet);
    Pump();
  }
  int32_t Row(std::u16string_view name) {
    for (size_t i = 0; i < sheet.rows.size(); ++i)
      if (sheet.rows[i].name == name) return int32_t(i);
    return -1;
  }
  VX_WIDGET* Editor(std::u16string_view name) {
    const int32_t i = Row(name);
    return i >= 0 ? sheet.rows[size_t(i)].editor : nullptr;
  }
  VXRECT WindowRect(VX_WIDGET* w) {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(w, &r);
    return r;
  }
  void ClickWidget(VX_WIDGET* w) {
    vxScrollPanel_ScrollIntoView(sheet.panel, w, 0);
    Pump();
    const VXRECT r = WindowRect(w);
    Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  }
  void Type(const char* text) {
    Push(sdltest::TextEvent(host->windowId, text));
    Pump();
  }
  static float Mid(int32_t a, int32_t b) { return float(a + b) / 2; }
  // A key pressed and let go where the focus is (the fixture's Key types
  // on the canvas).
  void FocusedKey(SDL_Keycode key, SDL_Keymod mod = SDL_KMOD_NONE) {
    for (bool down : {true, false}) Push(sdltest::KeyEvent(host->windowId, down, key, mod));
    Pump();
  }

  VX_WIDGET* side = nullptr;
  ReportPropertySheet sheet;
  Host owner;
};

TEST_F(PropertySheetTest, RowsFollowTheSelection) {
  MakeBoth();
  ASSERT_EQ(sheet.rows.size(), 10u);  // the report's rows
  EXPECT_EQ(sheet.rows[0].name, u"title");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"title")), u"Sales");
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  EXPECT_EQ(sheet.rows.back().name, u"rules");
  EXPECT_EQ(vxLabel_GetText(sheet.rows.back().editor), u"0");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"x")), u"160");
  EXPECT_NE(sheet.rows[size_t(Row(u"expr"))].dots, nullptr);
  ReportSurface_SelectBand(&surface, u"detail");
  Settle();
  EXPECT_LT(Row(u"rules"), 0);
  EXPECT_EQ(vxTextBox_GetText(Editor(u"height")), u"16");
}

// The narrow "..." button beside an expression row shows its dots: more
// than the button's own colour along its middle row.
TEST_F(PropertySheetTest, TheExpressionButtonShowsItsDots) {
  MakeBoth();
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  VX_WIDGET* dots = sheet.rows[size_t(Row(u"expr"))].dots;
  ASSERT_NE(dots, nullptr);
  vxScrollPanel_ScrollIntoView(sheet.panel, dots, 0);
  Pump();
  vxHost_Render(host, false);
  const VXRECT r = WindowRect(dots);
  ASSERT_GT(r.right - r.left, 4);
  std::set<uint32_t> tones;
  const int32_t y = (r.top + r.bottom) / 2;
  for (int32_t dy = -2; dy <= 2; ++dy)
    for (int32_t x = r.left + 2; x < r.right - 2; ++x) tones.insert(sdltest::PixelAt(host, x, y + dy) & 0xFFFFFF);
  EXPECT_GT(tones.size(), 1u);
}

TEST_F(PropertySheetTest, EnterCommitsAndARefusedValueComesBack) {
  MakeBoth();
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  ClickWidget(Editor(u"x"));
  FocusedKey(SDLK_END);
  Type("5");
  Push(sdltest::KeyEvent(host->windowId, true, SDLK_RETURN));
  Pump();
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 1605);
  ASSERT_EQ(rec.texts.size(), 1u);
  // Enter again on the unchanged value commits nothing.
  Push(sdltest::KeyEvent(host->windowId, true, SDLK_RETURN));
  Pump();
  EXPECT_EQ(rec.texts.size(), 1u);
  vxTextBox_SetText(Editor(u"w"), u"1e3");
  PropertySheet_Commit(&sheet, Row(u"w"));
  ASSERT_EQ(owner.status.size(), 1u);
  EXPECT_EQ(owner.status[0], u"w: a number, please");
  EXPECT_EQ(vxTextBox_GetText(Editor(u"w")), u"100");
  EXPECT_EQ(rec.texts.size(), 1u);
  // A flag commits on its change.
  ClickWidget(Editor(u"bold"));
  EXPECT_TRUE(Item(u"fTotal").bold);
  EXPECT_EQ(rec.texts.size(), 2u);
}

// Tab into a text row selects its value, so what is typed replaces it, as
// in the IDE's dialogs; Shift+Tab back likewise. A click places the caret.
TEST_F(PropertySheetTest, TabIntoABoxSelectsItsValue) {
  MakeBoth();
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  VX_WIDGET* x = Editor(u"x");
  VX_WIDGET* y = Editor(u"y");
  ASSERT_TRUE(x && y);
  ClickWidget(x);
  ASSERT_EQ(vxHost_Focus(host), x);
  int32_t a = -1, b = -1;
  vxTextBox_GetSel(x, &a, &b);
  EXPECT_EQ(a, b) << "a click places the caret";
  FocusedKey(SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(host), y);
  vxTextBox_GetSel(y, &a, &b);
  EXPECT_EQ(std::min(a, b), 0);
  EXPECT_EQ(std::max(a, b), int32_t(vxTextBox_GetText(y).size()));
  Type("7");
  FocusedKey(SDLK_RETURN);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[1], 7);
  FocusedKey(SDLK_TAB, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vxHost_Focus(host), Editor(u"x"));
  Type("12");
  FocusedKey(SDLK_RETURN);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 12);
}

// An undo right after Enter (Edit > Undo, which leaves the focus in the
// box) shows the value it brought back, as nothing was typed since; a value
// being typed stays as typed.
TEST_F(PropertySheetTest, AnUndoShowsInTheFocusedBoxUnlessSomethingIsTyped) {
  MakeBoth();
  const std::u16string before = vxReportDef_ToText(surface.def);
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  VX_WIDGET* x = Editor(u"x");
  ClickWidget(x);
  vxHost_SetFocus(host, x);
  FocusedKey(SDLK_A, SDL_KMOD_CTRL);
  Type("36");
  FocusedKey(SDLK_RETURN);
  ASSERT_FLOAT_EQ(Item(u"fTotal").rect[0], 36);
  ASSERT_TRUE(ReportSurface_LoadText(&surface, before));
  Settle();
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 160);
  EXPECT_EQ(vxHost_Focus(host), x);
  EXPECT_EQ(vxTextBox_GetText(x), u"160");
  // Leaving the box now applies nothing again.
  const size_t changes = rec.texts.size();
  const VXRECT r = ItemRect(u"fCustomer");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
  EXPECT_EQ(rec.texts.size(), changes);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 160);
  // Typing in progress is left alone by a refresh.
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  x = Editor(u"x");
  ClickWidget(x);
  vxHost_SetFocus(host, x);
  FocusedKey(SDLK_A, SDL_KMOD_CTRL);
  Type("42");
  PropertySheet_Refresh(&sheet);
  EXPECT_EQ(vxTextBox_GetText(x), u"42");
}

// Escape in a text row puts back the value the row showed; a click on the
// canvas afterwards applies nothing.
TEST_F(PropertySheetTest, EscapeTakesBackWhatWasTyped) {
  MakeBoth();
  for (const char16_t* name : {u"x", u"w", u"expr"}) {
    SCOPED_TRACE(vx::U8(name));
    ReportSurface_SelectItem(&surface, u"fTotal");
    Settle();
    VX_WIDGET* box = Editor(name);
    ASSERT_NE(box, nullptr);
    const std::u16string shown = vxTextBox_GetText(box);
    ClickWidget(box);
    vxHost_SetFocus(host, box);
    FocusedKey(SDLK_A, SDL_KMOD_CTRL);
    Type("300");
    ASSERT_EQ(vxTextBox_GetText(box), u"300");
    FocusedKey(SDLK_ESCAPE);
    EXPECT_EQ(vxTextBox_GetText(box), shown);
    EXPECT_EQ(vxHost_Focus(host), box);
    const VXRECT r = ItemRect(u"fCustomer");
    Click(Mid(r.left, r.right), Mid(r.top, r.bottom));
    EXPECT_TRUE(rec.texts.empty());
    EXPECT_TRUE(owner.status.empty());
  }
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[0], 160);
  EXPECT_FLOAT_EQ(Item(u"fTotal").rect[2], 100);
  EXPECT_EQ(Item(u"fTotal").expr, u"[Total]");
}

// Leaving a half-typed box by clicking another item on the canvas used to
// commit the text into the newly selected item.
TEST_F(PropertySheetTest, AFocusLossCommitsToTheItemBeingEdited) {
  MakeBoth();
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  vxHost_SetFocus(host, Editor(u"expr"));
  vxTextBox_SetText(Editor(u"expr"), u"[Total] * 2");
  ReportSurface_SelectItem(&surface, u"fCustomer");  // the selection moves first
  const VXRECT r = ItemRect(u"fCustomer");
  Click(Mid(r.left, r.right), Mid(r.top, r.bottom));  // the box loses the focus
  EXPECT_EQ(Item(u"fTotal").expr, u"[Total] * 2");
  EXPECT_EQ(Item(u"fCustomer").expr, u"[Customer]");
  Settle();
  EXPECT_EQ(vxTextBox_GetText(Editor(u"expr")), u"[Customer]");
}

TEST_F(PropertySheetTest, DotsCommitThenAskForTheDialog) {
  MakeBoth();
  ReportSurface_SelectItem(&surface, u"fTotal");
  Settle();
  vxTextBox_SetText(Editor(u"visible"), u"[Total] > 0");
  ClickWidget(sheet.rows[size_t(Row(u"visible"))].dots);
  EXPECT_EQ(Item(u"fTotal").visible, u"[Total] > 0");
  ASSERT_EQ(owner.dialogs.size(), 1u);
  EXPECT_EQ(owner.dialogs[0], u"expr|item:fTotal|visible");
  Settle();
  ClickWidget(sheet.rows.back().dots);
  ASSERT_EQ(owner.dialogs.size(), 2u);
  EXPECT_EQ(owner.dialogs[1], u"rules|item:fTotal|");
}

}  // namespace propsheet_test
}  // namespace rdtest
