// The colours self-test: a Button's Colours row, the Colours dialog with its
// Simple and All States pages, a style of the project theme, inherited,
// typed and derived colours, a state of its own and a light/dark pair; what
// OK writes into the control and the form text; the canvas, Preview Light /
// Dark and Test Form wearing it; one Undo taking it all back; Cancel
// changing nothing.
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formdesigner/colorsdlg.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_items.h"
#include "mainwin/designer_surface.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx::selftest {
namespace {

// One style, so the dialog's list has two entries with (none). The dark and light sections are
// empty and override nothing, which lets the test expect the built-in Accent for Primary's face.
constexpr char kTheme[] =
    "format = 1\n"
    "name = \"Default\"\n"
    "\n"
    "[dark]\n"
    "\n"
    "[light]\n"
    "\n"
    "[styles.Primary]\n"
    "Surface = \"@Accent\"\n";

// A global, because the hook is a plain function. Cleared before the click, so an old name cannot
// pass the check.
std::u16string gCapturedControl;

// Takes the place of the surface's hook for one click: it notes the control's name and opens
// nothing. The name is copied because a view need not outlive the call.
void CaptureColorsRequest(void*, DesignSurface*, std::u16string_view control) {
  gCapturedControl = std::u16string(control);
}

// Writes the six colour digits from the highest down and leaves the alpha out: 0xFFC62828 gives
// "#C62828", the form in which the dialog's box shows a colour.
std::string ColourText(uint32_t argb) {
  static const char* digits = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += digits[(argb >> shift) & 0xF];
  return text;
}

// A null button gives all zeros, so a missing widget fails the comparison with an opaque colour
// and does not crash.
VXBUTTON_COLORS ButtonColours(VX_WIDGET* button) {
  VXBUTTON_COLORS c{};
  if (button) vxButton_GetColors(button, &c);
  return c;
}

// The project theme read again by every open form's surface, as saving the
// theme file makes the window do.
void ReloadFormThemes(MainWindow& w) {
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner) {
      // The path is set again as well, and ApplyPreviewTheme then works from the file as it is
      // now.
      b->FormDesigner->ThemePath = ProjectThemePath(w);
      ApplyPreviewTheme(b->FormDesigner);
    }
}

}  // namespace

// The dialog's edits pile up in its own record, and nothing reaches the control before
// FinishColorsDialog is called with true. The first half therefore checks the dialog's samples and
// boxes, the second the form, its text, the canvas and Test Form. The expected count of three
// colours is the sum of the edits made on the way.
void TestColours(SelfTestCounters& c, float scale) {
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "colours", {})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string folder = NewGuiProjectForTest(t, "colorsproj", "colours: a new GUI project");
  // Written before the dialog opens, so that its style list can offer Primary.
  WriteTestFile(JoinPath(JoinPath(folder, "appTheme"), "appTheme.vxtheme"), kTheme);
  EditBuffer* form = nullptr;
  DesignSurface* s = ActiveSurface(w, &form);
  if (!t.Check(s != nullptr, "colours: the form on its surface")) {
    CloseDesignerTest(t, false);
    return;
  }

  // Arms the surface to place a Button; the click below, 60 scaled units in from the form's
  // corner, puts it there.
  s->PlaceType = u"Button";
  {
    VXRECT r{0, 0, 0, 0};
    if (s->FormWidget) vxWidget_WindowRect(s->FormWidget, &r);
    const float x = static_cast<float>(r.left + t.S(60)), y = static_cast<float>(r.top + t.S(60));
    SimMouseMove(host, x, y);
    PumpEventsFor(host, 15);
    SimClick(host, x, y, 1, 1);
    PumpEventsFor(host, 30);
    PumpEventsFor(host, 60);
  }
  t.Check(ControlIndex(s, u"Button1") >= 0, "a Button placed");
  SelectOnly(s, u"Button1");
  PumpEventsFor(host, 60);
  const InspectorRow* row = nullptr;
  for (const InspectorRow& r : w.FormPalettes.Rows)
    if (!row && r.Key == u"@Colors") row = &r;
  if (!t.Check(row != nullptr, "the inspector has a Colours row")) {
    CloseDesignerTest(t, false);
    return;
  }
  t.Check(vxButton_GetText(row->Editor) == u"Theme", "it says Theme: " + U8(vxButton_GetText(row->Editor)));
  {
    // The hook is swapped for this one click and put back at once. The click thus shows only that
    // the right control is asked for, and the dialog is opened by a direct call below.
    const EditColorsHookFn kept = s->EditColorsHook;
    s->EditColorsHook = CaptureColorsRequest;
    gCapturedControl.clear();
    Click(host, row->Editor);
    t.Check(gCapturedControl == u"Button1", "its button asks for that control: " + U8(gCapturedControl));
    s->EditColorsHook = kept;
  }

  OpenColorsDialog(w, s, u"Button1");
  // d, first and the two text helpers below point into this record and its widgets, so they must
  // not be used after FinishColorsDialog.
  ColorsDialog* d = w.ColorsDialog.Record;
  if (!t.Check(d && d->form, "the Colours dialog opens")) {
    CloseDesignerTest(t, false);
    return;
  }
  // The dialog has a host of its own. Its clicks, typing and pumping go to dh, while the main
  // window's go to host.
  VX_HOST* dh = FormHost(d->form);
  PumpEventsFor(dh, 80);
  const bool hasRow = !d->simpleSlots.empty() && !d->simpleRows.empty();
  // An entry of simpleSlots is an index into the definition's ColorSlots, and simpleRows runs
  // parallel to it. Without rows, slot0 is -1 and first is null, and the checks below fail instead
  // of reading past the end.
  const int32_t slot0 = hasRow ? d->simpleSlots[0] : -1;
  const ColorSimpleRow* first = hasRow ? &d->simpleRows[0] : nullptr;
  t.Check(d->simpleSlots.size() == 4 && d->def && slot0 >= 0 &&
              slot0 < static_cast<int32_t>(d->def->ColorSlots.size()) &&
              d->def->ColorSlots[static_cast<size_t>(slot0)].Role == u"Back",
          "Simple: Back, Fore, Border, Icon");
  t.Check(vxComboBox_GetCount(d->styleCombo) == 2, "the style list: (none) and the theme's Primary");
  {
    VX_WIDGET* bar = vxTabControl_GetTabBar(d->tabs);
    t.Check(bar && !vxTabBar_GetTabClosable(bar, 0) && !vxTabBar_GetTabClosable(bar, 1), "the pages have no X");
  }
  // Both helpers read the widget at each call, so the same words serve before and after every
  // edit.
  auto boxText = [&]() { return first ? U8(vxTextBox_GetText(first->textBox)) : std::string(); };
  auto sourceText = [&]() { return first ? U8(vxLabel_GetText(first->sourceLabel)) : std::string(); };
  {
    const uint32_t c0 = hasRow ? PreviewSlotColor(*d, slot0) : 0;
    t.Check(hasRow && boxText() == ColourText(c0),
            "an inherited colour's box shows it: " + boxText() + " vs " + ColourText(c0));
  }
  // The box shows a colour, yet the control's list has no BackColor: showing an inherited value
  // must not turn it into one set here.
  t.Check(ValueList_Get(d->colors, u"BackColor", u"").empty(), "and it stays inherited");
  {
    VX_WIDGET* sw = first ? first->swatch : nullptr;
    VX_WIDGET* box = first ? first->textBox : nullptr;
    t.Check(sw && box && sw->width > 0 && sw->width == sw->height && box->x >= sw->x + sw->width,
            "a square swatch before the box");
    uint32_t pixel = 0;
    if (sw) {
      // Drawn before reading, so that the pixel belongs to the current state. The middle of the
      // swatch keeps clear of its edge, and the alpha is left out of the comparison.
      vxHost_Render(dh, false);
      VXRECT r{0, 0, 0, 0};
      vxWidget_WindowRect(sw, &r);
      pixel = ReadPixelAt(dh, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    const uint32_t now = hasRow ? PreviewSlotColor(*d, slot0) : 0;
    t.Check(sw && (pixel & 0xFFFFFF) == (now & 0xFFFFFF), "painted in the part's colour: " + Hex(pixel));
  }

  // The measure for the dialog's preview is the built-in dark palette. The canvas checks further
  // down ask the surface which variant it shows instead.
  const VXTHEME_COLORS dark = vxTheme_Dark();
  // Entry 0 is (none), entry 1 is Primary. The test sets the dialog's style and refreshes the
  // preview itself, so it does not depend on the list reporting a change made by code.
  vxComboBox_SetCurSel(d->styleCombo, 1);
  d->style = vxComboBox_GetItemText(d->styleCombo, 1);
  UpdateColorsPreview(*d);
  {
    const VXBUTTON_COLORS bc = ButtonColours(d->sample);
    t.Check(d->style == u"Primary" && bc.BackColor == dark.Accent,
            "Primary: the preview's face is the Accent: " + Hex(bc.BackColor));
  }
  t.Check(sourceText() == "from the style", "and says where it comes from: " + sourceText());
  t.Check(boxText() == ColourText(dark.Accent), "the box follows the style: " + boxText());

  if (first) {
    SimReplaceText(dh, first->textBox, u"#C62828");
  }
  {
    const VXBUTTON_COLORS bc = ButtonColours(d->sample);
    t.Check(bc.BackColor == 0xFFC62828u, "Back typed: the preview's face: " + Hex(bc.BackColor));
    // Checked twice: against the theme's own derivation and against a fixed value. The first shows
    // that the button uses the rule, the second that the rule still gives the same colour.
    const uint32_t hot = vxTheme_DeriveColor(VXDERIVE_HOT, 0xFFC62828u, &dark);
    t.Check(bc.BackColorHot == hot && hot == 0xFFC63C3Du, "its Hot face derived: " + Hex(bc.BackColorHot));
    // The disabled face is read from a second sample.
    const VXBUTTON_COLORS off = ButtonColours(d->disabledSample);
    const uint32_t disabled = vxTheme_DeriveColor(VXDERIVE_DISABLED, 0xFFC62828u, &dark);
    t.Check(off.BackColorDisabled == disabled && disabled == 0xFF74262Au,
            "the disabled preview's face derived: " + Hex(off.BackColorDisabled));
  }
  t.Check(sourceText() == "set on this control", "now set on this control");

  vxTabControl_SetCurSel(d->tabs, 1);
  PumpEventsFor(dh, 40);
  // Rows count from 0, so this relies on BackColorHot being the fifth entry of the slot list and,
  // below, on ForeColor being the second. A change in the order of the slots has to be followed
  // here.
  ClickListRow(dh, d->slotList, 4, 1);
  t.Check(U8(vxLabel_GetText(d->stateSource)) == "follows this control's Normal color",
          "BackColorHot follows: " + U8(vxLabel_GetText(d->stateSource)));
  // A reference to the theme and not a fixed colour, so the canvas checks below can expect it to
  // change with the variant.
  SimReplaceText(dh, d->stateBox, u"@Accent");
  {
    const VXBUTTON_COLORS bc = ButtonColours(d->sample);
    t.Check(bc.BackColorHot == dark.Accent, "a state of its own: Hot = @Accent: " + Hex(bc.BackColorHot));
  }
  ClickListRow(dh, d->slotList, 1, 1);
  // A pair is kept as one text, the dark half, a bar, then the light half. Finding the bar is
  // enough to show that the single value was split.
  Click(dh, d->pairCheck);
  {
    const std::u16string fore = ValueList_Get(d->colors, u"ForeColor", u"");
    t.Check(fore.find(u'|') != std::u16string::npos, "Different in light mode makes a pair: " + U8(fore));
  }
  SimReplaceText(dh, d->stateBox, u"#FFFFFF");
  {
    const std::u16string fore = ValueList_Get(d->colors, u"ForeColor", u"");
    // Seven characters of colour and the bar make eight, so this proves that the typed white
    // replaced the dark half and that the pair is still a pair.
    t.Check(fore.substr(0, 8) == u"#FFFFFF|", "the box edits the dark half: " + U8(fore));
    t.Check(ButtonColours(d->sample).ForeColor == 0xFFFFFFFFu, "and the preview's text follows");
  }

  // Writes the result into the control and closes the record. The three colours are BackColor,
  // BackColorHot and ForeColor; the derived faces are not stored and do not count.
  FinishColorsDialog(w, true);
  PumpEventsFor(host, 60);
  {
    const FormControl* b = SurfaceControl(s, u"Button1");
    const size_t count = b ? b->colors.size() : 0;
    t.Check(b && b->style == u"Primary" && count == 3,
            "OK: the style and three colours on the control, " + N(static_cast<int64_t>(count)));
    // In the form's text the pair is a table with a dark key, not the text with a bar that the
    // dialog works on.
    const std::string text = U8(GetBufferText(*form));
    t.Check(HasText(text, "[control.colors]") && HasText(text, "style = \"Primary\"") &&
                HasText(text, "ForeColor = { dark = \"#FFFFFF\""),
            "and in the form's text");
  }
  // Selected again so that the rows show the new state; the row found before the dialog was opened
  // is not used any more.
  SelectOnly(s, u"Button1");
  PumpEventsFor(host, 60);
  {
    std::u16string says;
    for (const InspectorRow& r : w.FormPalettes.Rows)
      if (says.empty() && r.Key == u"@Colors") says = vxButton_GetText(r.Editor);
    t.Check(says == u"Primary + 3 colors", "the row says so: " + U8(says));
  }

  // The theme file was written after the form had been opened, so the canvas must read it again
  // before its colours can be compared.
  ReloadFormThemes(w);
  PumpEventsFor(host, 40);
  // D is the variant the form shows now and A whether the program's own theme is dark. Both are
  // taken before the switch, so the checks hold whichever variant the test starts in.
  const bool D = PreviewIsDark(s);
  const bool A = vxApp_ThemeColors().IsDark;
  {
    const VXBUTTON_COLORS bc = ButtonColours(ControlWidget(s, u"Button1"));
    const VXTHEME_COLORS th = vxWidget_Theme(s->FormWidget);
    t.Check(th.IsDark == D && bc.BackColor == 0xFFC62828u && bc.BackColorHot == th.Accent,
            "the canvas Button: its Back, and Hot = the form theme's @Accent: " + Hex(bc.BackColorHot) + " " +
                Hex(th.Accent));
    // Only the dark half is known to be white; for the light one it is enough that it differs.
    t.Check(D ? bc.ForeColor == 0xFFFFFFFFu : bc.ForeColor != 0xFFFFFFFFu,
            "and its Fore pair's half for the variant shown: " + Hex(bc.ForeColor));
  }
  RunCommand(w, kCmdFormPreviewVariant);
  PumpEventsFor(host, 40);
  const VXTHEME_COLORS t2 = vxWidget_Theme(s->FormWidget);
  {
    const VXBUTTON_COLORS bc = ButtonColours(ControlWidget(s, u"Button1"));
    t.Check(PreviewIsDark(s) == !D && t2.IsDark == !D, "Preview Light / Dark: the other variant");
    // If the form began dark, D is true and the text must no longer be white; if it began light,
    // it must now be white. Hot follows the new variant's Accent, as it was set by reference.
    t.Check(bc.BackColorHot == t2.Accent && (bc.ForeColor == 0xFFFFFFFFu) == !D,
            "and the Button follows: " + Hex(bc.BackColorHot) + " " + Hex(bc.ForeColor));
  }
  t.Check(vxApp_ThemeColors().IsDark == A, "vxEdit's own theme is untouched");
  RunCommand(w, kCmdFormTest);
  PumpEventsFor(host, 80);
  DesignSurface* ts = w.TestFormSurface;
  t.Check(ts && PreviewIsDark(ts) == !D && vxWidget_Theme(ts->FormWidget).IsDark == !D,
          "Test Form wears it in that variant");
  if (ts) {
    const VXBUTTON_COLORS bc = ButtonColours(ControlWidget(ts, u"Button1"));
    t.Check(bc.BackColorHot == t2.Accent, "its Button too: " + Hex(bc.BackColorHot));
    // The key goes to Test Form's own window. The pumping after it gives that window time to close
    // before the test goes on with the main one.
    if (VX_HOST* th = FormHost(w.TestFormWindow)) SimKey(th, 27, 0, true, 41);
    PumpEventsFor(host, 60);
    vxApp_DoEvents();
    PumpEventsFor(host, 40);
  }
  // Back to the variant the test started in.
  RunCommand(w, kCmdFormPreviewVariant);
  PumpEventsFor(host, 30);

  // The canvas needs the focus, or the undo chord would go to whatever had it last.
  if (s->CanvasWidget) vxHost_SetFocus(host, s->CanvasWidget);
  Chord(host, 122, kPrimary, 29);
  PumpEventsFor(host, 60);
  {
    // Style, colours and text must all be gone after one chord, so OK has to be a single undo
    // step, and switching the preview or running Test Form must not have added another.
    const FormControl* b = SurfaceControl(s, u"Button1");
    t.Check(b && b->style.empty() && b->colors.empty() && !HasText(U8(GetBufferText(*form)), "[control.colors]"),
            "one Undo takes it all back");
  }
  const std::u16string t1 = GetBufferText(*form);
  OpenColorsDialog(w, s, u"Button1");
  if (ColorsDialog* again = w.ColorsDialog.Record) {
    // Puts a change straight into the dialog's list, so that Cancel has something to throw away.
    ValueList_Set(again->colors, u"BackColor", u"#000000", 0);
    FinishColorsDialog(w, false);
  }
  PumpEventsFor(host, 40);
  t.Check(GetBufferText(*form) == t1, "Cancel changes nothing");
  CloseDesignerTest(t);
}

}  // namespace vx::selftest
