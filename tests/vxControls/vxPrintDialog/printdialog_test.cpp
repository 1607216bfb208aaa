// The Print and Page Setup dialogs driven by real SDL events: what they show
// for a job or page setup, what confirming hands back, and the refusals
// that keep them open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace ctltest {
namespace printdialog_test {

// Two printers; only "Office" says what it can do: two-sided, no colour.
struct TwoPrinters : PrintSpooler {
  bool none = false;
  bool Load(std::u16string*) override { return true; }
  bool Printers(std::vector<PrinterInfo>& out, std::u16string*) override {
    if (none) return true;
    out.push_back({u"Office", u"Room 2", u"Laser", false});
    out.push_back({u"Label", u"", u"Labels", false});
    return true;
  }
  std::u16string DefaultPrinter() override { return none ? u"" : u"Label"; }
  bool Capabilities(std::u16string_view printer, PrinterCaps& caps, std::u16string*) override {
    if (printer != u"Office") return false;
    caps.Duplex = true;
    return true;
  }
  int32_t Resolution(std::u16string_view) override { return 300; }
  void Band(int32_t, int32_t, const SDL_Surface*, int32_t) override {}
  bool Submit(const SpoolRequest&, const std::string&, std::u16string*) override { return true; }
};

class PrintDialogs : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    SetPrintSpooler(&spooler);
    owner = MakeHost(600, 400);
    doc = NewPrintDoc(u"dialogs");
    for (int i = 0; i < 6; ++i) vxPrintDoc_AddPage(doc, nullptr);
  }
  void TearDown() override {
    vxPrintDoc_Destroy(doc);
    SetPrintSpooler(nullptr);
    ControlTest::TearDown();
  }
  VX_WIDGET* C(int32_t id) { return PrintDialogControl(dialog, id); }
  // The centre of a control in the dialog's pixels.
  void ClickOn(int32_t id) {
    VX_WIDGET* w = C(id);
    ASSERT_NE(w, nullptr);
    Click(dialog, static_cast<float>(w->x + w->width / 2), static_cast<float>(w->y + w->height / 2));
  }
  void Type(const char* text) {
    Push(sdltest::TextEvent(dialog->windowId, text));
    vxHost_PumpEvents(dialog);
  }
  void TypeInto(int32_t id, const char* text) {
    ClickOn(id);
    vxTextBox_SelectAll(C(id));
    Type(text);
  }
  // Queues a click for the modal loop that runs next.
  void QueueClick(int32_t id) {
    VX_WIDGET* w = C(id);
    const float x = static_cast<float>(w->x + w->width / 2), y = static_cast<float>(w->y + w->height / 2);
    Push(Motion(dialog, x, y));
    Push(Button(dialog, true, SDL_BUTTON_LEFT, x, y));
    Push(Button(dialog, false, SDL_BUTTON_LEFT, x, y));
  }
  // Queues a key for the modal loop that runs next.
  void Queue(SDL_Keycode key) {
    Push(Key(dialog, true, key));
    Push(Key(dialog, false, key));
  }
  TwoPrinters spooler;
  VX_HOST* owner = nullptr;
  VX_HOST* dialog = nullptr;
  VX_PRINTDOC* doc = nullptr;
};

TEST_F(PrintDialogs, PrintOpensOnTheJobAndConfirmsItsChoices) {
  VXPRINTJOB job;
  job.Printer = u"Office";
  job.Copies = 0;
  job.Collate = false;
  job.Color = false;
  job.DocumentName = u"Report";
  dialog = CreatePrintDialog(owner, doc, &job, -1);
  ASSERT_NE(dialog, nullptr);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  EXPECT_EQ(vxComboBox_GetCount(C(PD_PRINTER)), 2);
  EXPECT_EQ(vxComboBox_GetSelectedIndex(C(PD_PRINTER)), 0);
  EXPECT_EQ(vxLabel_GetText(C(PD_STATUS)), u"Room 2  Laser");
  EXPECT_EQ(vxTextBox_GetValue(C(PD_COPIES)), 1);  // copies 0 shows 1
  EXPECT_FALSE(vxCheckBox_GetChecked(C(PD_COLLATE)));
  EXPECT_FALSE(vxWidget_IsVisible(C(PD_CURRENT)));  // no current page
  EXPECT_TRUE(vxOptionButton_GetChecked(C(PD_ALL)));
  EXPECT_TRUE(vxWidget_IsVisible(C(PD_DUPLEX)));
  EXPECT_FALSE(vxWidget_IsVisible(C(PD_COLOR)));
  EXPECT_FALSE(vxWidget_IsEnabled(C(PD_MESSAGE)));
  EXPECT_EQ(PrintDialogControl(dialog, 100), nullptr);
  EXPECT_EQ(PrintDialogControl(owner, PD_PRINTER), nullptr);
  vxHost_Render(dialog, false);
  Shot(dialog, "print_dialog");

  TypeInto(PD_COPIES, "3");
  ClickOn(PD_COLLATE);
  vxComboBox_SetSelectedIndex(C(PD_DUPLEX), 2);
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.Printer, u"Office");
  EXPECT_EQ(job.Copies, 3);
  EXPECT_TRUE(job.Collate);
  EXPECT_EQ(job.PageRange, u"");
  EXPECT_EQ(job.Duplex, 2);
  EXPECT_FALSE(job.Color);  // hidden, still decides
  EXPECT_EQ(job.DocumentName, u"Report");
}

TEST_F(PrintDialogs, CurrentPageAndRangesAndTheirRefusals) {
  VXPRINTJOB job;
  job.Duplex = 1;
  dialog = CreatePrintDialog(owner, doc, &job, 4);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  EXPECT_EQ(vxComboBox_GetSelectedIndex(C(PD_PRINTER)), 1);  // the default printer
  EXPECT_EQ(vxLabel_GetText(C(PD_STATUS)), u"Labels");
  EXPECT_FALSE(vxWidget_IsVisible(C(PD_DUPLEX)));  // nothing known of it
  ASSERT_TRUE(vxWidget_IsVisible(C(PD_CURRENT)));
  ClickOn(PD_CURRENT);
  Queue(SDLK_KP_ENTER);
  ASSERT_TRUE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.PageRange, u"5");
  EXPECT_EQ(job.Duplex, 0);  // one-sided on a printer without two-sided printing

  // Reopened, the range shows; beyond the document it is refused.
  dialog = CreatePrintDialog(owner, doc, &job, 4);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  EXPECT_TRUE(vxOptionButton_GetChecked(C(PD_RANGE)));
  EXPECT_EQ(vxTextBox_GetText(C(PD_RANGE_TEXT)), u"5");
  TypeInto(PD_RANGE_TEXT, "9-12");
  Press(dialog, SDLK_RETURN);
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"The page range names no page of the document.");
  EXPECT_TRUE(vxWidget_IsEnabled(C(PD_MESSAGE)));
  EXPECT_EQ(dialog->focus, C(PD_RANGE_TEXT));
  Type(" ");  // an edit clears the message
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"");
  vxTextBox_SetText(C(PD_RANGE_TEXT), u"   ");
  Press(dialog, SDLK_RETURN);
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"The page range names no page of the document.");
  // Typing a range checks "Range" even after "All".
  ClickOn(PD_ALL);
  TypeInto(PD_RANGE_TEXT, " 2-3, 6 ");
  EXPECT_TRUE(vxOptionButton_GetChecked(C(PD_RANGE)));
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.PageRange, u"2-3, 6");
  EXPECT_EQ(job.Printer, u"Label");

  // Escape hands nothing back.
  const VXPRINTJOB before = job;
  dialog = CreatePrintDialog(owner, doc, &job, -1);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  ClickOn(PD_ALL);
  Queue(SDLK_ESCAPE);
  EXPECT_FALSE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.PageRange, before.PageRange);
}

TEST_F(PrintDialogs, AnotherPrinterDropsTheDriverSettings) {
  VXPRINTJOB job;
  job.Printer = u"Office";
  job.DriverSettings = "tray=2";
  dialog = CreatePrintDialog(owner, doc, &job, -1);
  EXPECT_EQ(PrintDialogOf(dialog)->Job.DriverSettings, "tray=2");
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  vxHost_SetFocus(dialog, C(PD_PRINTER));
  Press(dialog, SDLK_DOWN);  // the next printer
  ASSERT_EQ(vxComboBox_GetSelectedIndex(C(PD_PRINTER)), 1);
  EXPECT_EQ(PrintDialogOf(dialog)->Job.DriverSettings, "");
  EXPECT_EQ(vxLabel_GetText(C(PD_STATUS)), u"Labels");
  Press(dialog, SDLK_UP);
  ASSERT_EQ(vxComboBox_GetSelectedIndex(C(PD_PRINTER)), 0);
  EXPECT_EQ(PrintDialogOf(dialog)->Job.DriverSettings, "");
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.DriverSettings, "");
}

// A user who reaches a field with Tab and types replaces what it showed, as
// in every dialog: a 3 typed into the copies field showing 2 is 3 copies, not
// 23; a margin of 25 typed over 20.0 is 25 mm, not keys that go nowhere.
TEST_F(PrintDialogs, AFieldReachedWithTabTakesWhatIsTypedInPlaceOfItsText) {
  struct Typed {
    int32_t id;
    const char* keys;
  };
  // Tabs to the field and types; true when it then shows just what was
  // typed (else Return would not close the dialog).
  auto typeAfterTab = [&](const Typed& t) {
    for (int i = 0; i < 20 && dialog->focus != C(t.id); ++i) Press(dialog, SDLK_TAB);
    if (dialog->focus != C(t.id)) return false;
    Type(t.keys);
    return vx::U8(vxTextBox_GetText(C(t.id))) == t.keys;
  };
  VXPRINTJOB job;
  job.Printer = u"Office";
  job.Copies = 2;
  job.PageRange = u"5";
  dialog = CreatePrintDialog(owner, doc, &job, -1);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  for (const Typed& t : {Typed{PD_COPIES, "3"}, Typed{PD_RANGE_TEXT, "2-3"}})
    ASSERT_TRUE(typeAfterTab(t)) << t.keys << " shows as " << vx::U8(vxTextBox_GetText(C(t.id)));
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPrintDialog(dialog, &job));
  EXPECT_EQ(job.Copies, 3);
  EXPECT_EQ(job.PageRange, u"2-3");

  PageSetup setup{};
  setup.PaperKind = VXPAPER_A4;
  setup.MarginLeft = setup.MarginTop = setup.MarginRight = setup.MarginBottom = kDefaultMargin;
  dialog = CreatePageSetupDialog(owner, &setup);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  ASSERT_FALSE(PrintDialogOf(dialog)->Inches);
  for (const Typed& t : {Typed{PS_LEFT, "25"}, Typed{PS_BOTTOM, "12.5"}})
    ASSERT_TRUE(typeAfterTab(t)) << t.keys << " shows as " << vx::U8(vxTextBox_GetText(C(t.id)));
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPageSetupDialog(dialog, &setup));
  EXPECT_NEAR(setup.MarginLeft, 25 * 2.834645669, 1e-3);
  EXPECT_NEAR(setup.MarginBottom, 12.5 * 2.834645669, 1e-3);
  EXPECT_NEAR(setup.MarginTop, 20 * 2.834645669, 1e-3);  // 56.69 points show as 20.0 mm
}

// A dialog whose window goes while it runs (its owner destroyed or closed by
// a timer or another window, or the dialog itself destroyed) answers as
// cancelled and touches nothing of the freed windows: run under valgrind or
// ASan a read of them shows.
uint32_t g_goType = 0;
VX_HOST* g_goOwner = nullptr;
VX_HOST* g_goDialog = nullptr;
int g_goHow = 0;
bool GoFilter(SDL_Event* e) {
  if (g_goType == 0 || e->type != g_goType) return false;
  if (g_goHow == 0) vxHost_Destroy(g_goOwner);
  else if (g_goHow == 1) vxHost_Close(g_goOwner);
  else vxHost_Destroy(g_goDialog);
  return true;
}

TEST_F(PrintDialogs, ADialogWhoseWindowGoesWhileItRunsAnswersCancelled) {
  struct Case {
    const char* what;
    bool pageSetup;
    int how;  // 0 owner destroyed, 1 owner closed, 2 dialog destroyed
  };
  const Case cases[] = {{"print, owner destroyed", false, 0},
                        {"print, owner closed", false, 1},
                        {"print, dialog destroyed", false, 2},
                        {"page setup, owner destroyed", true, 0},
                        {"page setup, dialog destroyed", true, 2}};
  if (g_goType == 0) g_goType = SDL_RegisterEvents(1);
  vxHost_AddEventFilter(GoFilter);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!owner) owner = MakeHost(600, 400);
    VXPRINTJOB job;
    job.Copies = 2;
    PageSetup setup{};
    setup.MarginLeft = 7;
    dialog = c.pageSetup ? CreatePageSetupDialog(owner, &setup) : CreatePrintDialog(owner, doc, &job, 1);
    ASSERT_NE(dialog, nullptr);
    g_goOwner = owner;
    g_goDialog = dialog;
    g_goHow = c.how;
    SDL_Event go{};
    go.type = g_goType;
    Push(go);
    if (c.pageSetup) {
      EXPECT_FALSE(RunPageSetupDialog(dialog, &setup));
      EXPECT_EQ(setup.MarginLeft, 7.0f);
    } else {
      EXPECT_FALSE(RunPrintDialog(dialog, &job));
      EXPECT_EQ(job.Copies, 2);
    }
    dialog = nullptr;
    if (c.how != 2) {
      EXPECT_FALSE(vxHost_IsListed(owner));
      owner = nullptr;
    } else {
      EXPECT_TRUE(vxHost_IsOpen(owner));
    }
    EXPECT_EQ(vxHost_Count(), owner ? 1 : 0);
  }
}

TEST_F(PrintDialogs, WithoutPrintersOnlyCancelCloses) {
  spooler.none = true;
  VXPRINTJOB job;
  dialog = CreatePrintDialog(owner, doc, &job, 0);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"There is no printer.");
  EXPECT_FALSE(vxWidget_IsVisible(C(PD_CONFIRM)));
  vxLabel_SetText(C(PD_MESSAGE), u"");
  Press(dialog, SDLK_RETURN);
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"There is no printer.");
  vxHost_Render(dialog, false);
  Shot(dialog, "print_dialog_no_printer");
  QueueClick(PD_CANCEL);
  EXPECT_FALSE(RunPrintDialog(dialog, &job));
}

TEST_F(PrintDialogs, PageSetupShowsMillimetresAndRefusesTinyPages) {
  PageSetup setup{};
  setup.PaperKind = VXPAPER_A4;
  setup.MarginLeft = setup.MarginTop = setup.MarginRight = setup.MarginBottom = kDefaultMargin;
  dialog = CreatePageSetupDialog(owner, &setup);
  ASSERT_NE(dialog, nullptr);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  PrintDialogRecord* r = PrintDialogOf(dialog);
  ASSERT_FALSE(r->Inches);  // the test locale is not a Letter country
  EXPECT_EQ(vxComboBox_GetCount(C(PS_PAPER)), 8);
  EXPECT_EQ(vxComboBox_GetSelectedIndex(C(PS_PAPER)), 0);
  EXPECT_EQ(vxTextBox_GetText(C(PS_LEFT)), u"20.0");
  EXPECT_TRUE(vxOptionButton_GetChecked(C(PS_PORTRAIT)));

  ClickOn(PS_LANDSCAPE);
  vxComboBox_SetSelectedIndex(C(PS_PAPER), 4);  // A5
  TypeInto(PS_LEFT, "300");
  EXPECT_NEAR(ReadPageSetupControls(r).MarginLeft, 250 * 2.834645669, 1e-3);  // clamped to the range
  ClickOn(PS_TOP);  // leaving the field shows what it stands for
  EXPECT_EQ(vxTextBox_GetText(C(PS_LEFT)), u"250.0");
  // A5 landscape is 595 points wide: 250 mm and 20 mm leave too little.
  Press(dialog, SDLK_RETURN);
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"The margins leave too little of the page.");
  // Exactly an inch left between the margins is enough.
  const double widthMm = 595.276 / 2.834645669;
  TypeInto(PS_LEFT, "10.0");
  EXPECT_EQ(vxLabel_GetText(C(PD_MESSAGE)), u"");
  vxTextBox_SetValue(C(PS_RIGHT), widthMm - 10 - 25.6);  // a little more than an inch
  const PageSetup read = ReadPageSetupControls(r);
  EXPECT_TRUE(read.Landscape);
  EXPECT_EQ(read.PaperKind, VXPAPER_A5);
  EXPECT_GE(595.276 - read.MarginLeft - read.MarginRight, 72);
  vxHost_Render(dialog, false);
  Shot(dialog, "page_setup_dialog");
  // The sketch: a landscape page is wider than high.
  VX_WIDGET* sketch = C(PS_SKETCH);
  const int32_t midY = sketch->y + sketch->height / 2;
  int32_t paperWide = 0;
  for (int32_t x = sketch->x; x < sketch->x + sketch->width; ++x)
    paperWide += (PixelAt(dialog, x, midY) & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(paperWide, sketch->width / 2);
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPageSetupDialog(dialog, &setup));
  EXPECT_EQ(setup.PaperKind, VXPAPER_A5);
  EXPECT_TRUE(setup.Landscape);
  EXPECT_NEAR(setup.Width, 419.528f, 0.01f);
  EXPECT_NEAR(setup.MarginLeft, 10 * 2.834645669, 1e-3);
  EXPECT_NEAR(setup.MarginTop, kDefaultMargin, 0.2);

  // Cancel keeps the setup.
  dialog = CreatePageSetupDialog(owner, &setup);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  ClickOn(PS_PORTRAIT);
  QueueClick(PD_CANCEL);
  EXPECT_FALSE(RunPageSetupDialog(dialog, &setup));
  EXPECT_TRUE(setup.Landscape);
}

TEST_F(PrintDialogs, PageSetupKeepsAPaperOfItsOwnSize) {
  PageSetup setup{};
  setup.PaperKind = VXPAPER_CUSTOM;
  setup.Width = 500;
  setup.Height = 700;
  setup.MarginLeft = setup.MarginTop = setup.MarginRight = setup.MarginBottom = kDefaultMargin;
  dialog = CreatePageSetupDialog(owner, &setup);
  vxHost_Show(dialog);
  vxHost_PumpEvents(dialog);
  ASSERT_EQ(vxComboBox_GetCount(C(PS_PAPER)), 9);
  EXPECT_EQ(vxComboBox_GetSelectedIndex(C(PS_PAPER)), 8);
  EXPECT_EQ(vxComboBox_GetItemText(C(PS_PAPER), 8), u"Custom");
  const PageSetup shown = ReadPageSetupControls(PrintDialogOf(dialog));
  EXPECT_EQ(shown.PaperKind, VXPAPER_CUSTOM);
  EXPECT_FLOAT_EQ(shown.Width, 500);
  setup.Width = 1;  // the dialog works on its own copy
  Queue(SDLK_RETURN);
  ASSERT_TRUE(RunPageSetupDialog(dialog, &setup));
  EXPECT_EQ(setup.PaperKind, VXPAPER_CUSTOM);
  EXPECT_FLOAT_EQ(setup.Width, 500);
  EXPECT_FLOAT_EQ(setup.Height, 700);
}

}  // namespace printdialog_test
}  // namespace ctltest
