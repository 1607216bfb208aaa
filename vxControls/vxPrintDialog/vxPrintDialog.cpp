/*
 * Builds and runs two modal dialogs, one for printing and one for page settings, on a shared
 * frame. CreateDialogWindow makes a window and a record that hangs from the window's userData, and
 * each creator then fills the window with controls kept in that record by id. Control callbacks
 * find the record again through the host. Confirming checks the controls, writes the result into
 * the record and ends the modal loop with 1. The Run functions copy that result to the caller only
 * on 1, then free the record and window, so a dialog can be run just once.
 */
#include "vxControls/vxPrintDialog/vxPrintDialog.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

// InitPrintDialogsModule hands this flag to vxControl_BeginInit. While it is false, Record answers
// null for every host, so the callbacks here do nothing.
bool g_init = false;

// The dialogs' texts, by their number.
enum : int32_t {
  // Each number is an index into kTexts, so a text added, removed or moved here needs the same
  // change there, at the same place.
  T_PRINT_TITLE, T_PRINTER, T_PROPERTIES, T_COPIES, T_COLLATE, T_PAGES, T_ALL, T_CURRENT, T_RANGE,
  T_RANGE_HINT, T_TWO_SIDED, T_ONE_SIDED, T_LONG_EDGE, T_SHORT_EDGE, T_COLOUR, T_PRINT, T_CANCEL,
  T_BAD_RANGE, T_NO_PRINTER, T_SETUP_TITLE, T_PAPER, T_ORIENTATION, T_PORTRAIT, T_LANDSCAPE,
  T_MARGINS, T_LEFT, T_TOP, T_RIGHT, T_BOTTOM, T_MM, T_IN, T_OK, T_TOO_LITTLE, T_CUSTOM,
};
const char16_t* const kTexts[] = {
    u"Print", u"Printer", u"Properties...", u"Copies", u"Collate", u"Pages", u"All", u"Current", u"Range",
    u"for example 1-3, 7, 10-", u"Two-sided", u"One-sided", u"Long edge", u"Short edge", u"Colour", u"Print",
    u"Cancel", u"The page range names no page of the document.", u"There is no printer.", u"Page Setup",
    u"Paper", u"Orientation", u"Portrait", u"Landscape", u"Margins", u"Left", u"Top", u"Right", u"Bottom",
    u"mm", u"in", u"OK", u"The margins leave too little of the page.", u"Custom",
};
// The number is not checked against the table; pass only the T_ constants.
std::u16string Text(int32_t n) { return kTexts[n]; }

struct Paper {
  int32_t Kind;
  const char16_t* Name;
};
// The page settings dialog adds these to its combo box in this order, and ReadPageSetupControls
// takes the selected row as an index into this table. Row 8, just past the end, is the custom
// paper.
constexpr Paper kPapers[] = {{1, u"A4"}, {2, u"Letter"}, {3, u"Legal"}, {4, u"A3"},
                             {5, u"A5"}, {6, u"B5"},     {7, u"Tabloid"}, {8, u"Executive"}};

// Max is in the unit itself and Places is the number of decimals shown. PointsPerUnit turns field
// values into points: 20 mm times 2.834645669 is about 56.69 points.
struct MarginUnit {
  double PointsPerUnit, Max;
  int32_t Places;
};
constexpr MarginUnit kMillimetres{2.834645669, 250, 1};
constexpr MarginUnit kInches{72, 10, 2};

// Finds the record of a dialog made here. A null host, a host without a record, or a record that
// names another host gives null, and callers take null as "not ours, do nothing".
PrintDialogRecord* Record(VX_HOST* h) {
  if (!h || !g_init) return nullptr;
  auto* r = static_cast<PrintDialogRecord*>(h->userData);
  return r && r->Dialog == h ? r : nullptr;
}
PrintDialogRecord* RecordOf(VX_WIDGET* w) { return w ? Record(w->host) : nullptr; }
// Control ids start at 101, so id 101 is slot 0. There is no range check here; an id from outside
// must be checked first, as PrintDialogControl does.
VX_WIDGET* Ctl(const PrintDialogRecord* r, int32_t id) { return r->Controls[id - 101]; }

// With the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Strips plain spaces only, not tabs or other blanks. For "  1-3 " the first other character is at
// 2 and the last at 4, which gives "1-3"; a text of spaces alone gives an empty string.
std::u16string Trim(std::u16string_view s) {
  const size_t a = s.find_first_not_of(u' ');
  if (a == std::u16string_view::npos) return u"";
  return std::u16string(s.substr(a, s.find_last_not_of(u' ') - a + 1));
}

// ---- Control routines -----------------------------------------------------------------

void Keep(PrintDialogRecord* r, int32_t id, VX_WIDGET* w) {
  // Ids out of range are ignored on purpose: captions are made with id 0 and can't be looked up
  // later.
  if (id >= 101 && id <= PD_LAST_ID) r->Controls[id - 101] = w;
}

// Places a new control in design units and keeps it under its id.
VX_WIDGET* Put(PrintDialogRecord* r, VX_WIDGET* w, int32_t x, int32_t y, int32_t width, int32_t id,
               int32_t height = 26) {
  VX_HOST* h = r->Dialog;
  // Callers lay out in unscaled units; the host's scale is applied here, once, so positions must
  // not be scaled before they are passed in.
  vxWidget_SetBounds(w, vxHost_Scale(h, x), vxHost_Scale(h, y), vxHost_Scale(h, width), vxHost_Scale(h, height));
  Keep(r, id, w);
  return w;
}

VX_WIDGET* Root(const PrintDialogRecord* r) { return vxHost_Root(r->Dialog); }

VX_WIDGET* AddLabel(PrintDialogRecord* r, std::u16string_view text, int32_t x, int32_t y, int32_t w, int32_t id = 0) {
  VX_WIDGET* l = vxLabel_Create(Root(r), id);
  vxLabel_SetText(l, text);
  return Put(r, l, x, y, w, id);
}

VX_WIDGET* AddButton(PrintDialogRecord* r, std::u16string_view text, int32_t x, int32_t y, int32_t w, int32_t id,
                     BTN_ClickCallbackSub click) {
  VX_WIDGET* b = vxButton_Create(Root(r), id);
  vxButton_SetText(b, text);
  vxButton_SetClickCallback(b, click);
  return Put(r, b, x, y, w, id, 28);
}

VX_WIDGET* AddOption(PrintDialogRecord* r, std::u16string_view text, int32_t x, int32_t y, int32_t w, int32_t id,
                     int32_t group) {
  VX_WIDGET* o = vxOptionButton_Create(Root(r), id, group);
  vxOptionButton_SetText(o, text);
  return Put(r, o, x, y, w, id);
}

VX_WIDGET* AddCheck(PrintDialogRecord* r, std::u16string_view text, int32_t x, int32_t y, int32_t w, int32_t id,
                    bool checked) {
  VX_WIDGET* c = vxCheckBox_Create(Root(r), id);
  vxCheckBox_SetText(c, text);
  vxCheckBox_SetChecked(c, checked);
  return Put(r, c, x, y, w, id);
}

// The number fields are numeric text boxes; their range is kept here and
// applied whenever a value is read or set, so nothing outside it is used.
struct NumberRange {
  double Min = 0, Max = 0;
};
// One table for all dialogs, indexed like Controls. AddNumber must fill an entry before
// NumberValue reads it, since an unfilled entry is 0 to 0 and would turn every value into 0.
NumberRange g_ranges[PD_LAST_ID - 100];

// The field may hold any number while the user types, so read it through this function: 5000 typed
// into the copies field counts as 999, and 0 counts as 1.
double NumberValue(const PrintDialogRecord* r, int32_t id) {
  const NumberRange& range = g_ranges[id - 101];
  return std::clamp(vxTextBox_GetValue(Ctl(r, id)), range.Min, range.Max);
}

// Leaving a field shows the value it stands for when the text went beyond the range.
void OnNumberFocus(VX_WIDGET* box, bool gotFocus) {
  const PrintDialogRecord* r = RecordOf(box);
  if (!r || gotFocus || box->id < 101 || box->id > PD_LAST_ID) return;
  const double value = NumberValue(r, box->id);
  // Writes the box only when the clamped value differs, so a number within the range keeps the
  // text the user typed.
  if (value != vxTextBox_GetValue(box)) vxTextBox_SetValue(box, value);
}

// A field reached with Tab holds its whole text selected, so what the user
// types replaces it: 3 typed into a copies field showing 1 is 3 copies, not 13.
VX_WIDGET* AddField(PrintDialogRecord* r, int32_t id) {
  VX_WIDGET* t = vxTextBox_Create(Root(r), id, false);
  vxTextBox_SetSelectOnFocus(t, true);
  return t;
}

VX_WIDGET* AddNumber(PrintDialogRecord* r, int32_t x, int32_t y, int32_t w, int32_t id, double min, double max,
                     int32_t places, double value) {
  VX_WIDGET* t = AddField(r, id);
  vxTextBox_SetNumericMode(t, true);
  vxTextBox_SetDecimalPlaces(t, places);
  vxTextBox_SetZeroWhenEmpty(t, true);
  // The range is stored before the focus callback is attached, because OnNumberFocus reads it. The
  // starting value is clamped to the same range.
  g_ranges[id - 101] = NumberRange{min, max};
  vxTextBox_SetValue(t, std::clamp(value, min, max));
  vxTextBox_SetFocusCallback(t, OnNumberFocus);
  return Put(r, t, x, y, w, id);
}

// An empty text clears the message. The label is enabled only while it has something to say.
void ShowMessage(PrintDialogRecord* r, std::u16string_view text) {
  VX_WIDGET* l = Ctl(r, PD_MESSAGE);
  vxLabel_SetText(l, text);
  vxWidget_SetEnabled(l, !text.empty());
}

// ---- The frame: window, keys, confirm and cancel -------------------------------------

bool ConfirmPrint(PrintDialogRecord* r);
bool ConfirmPageSetup(PrintDialogRecord* r);

// Ends the modal loop only when the check succeeds. A refused confirm has shown its message and
// leaves the dialog open for correction.
void Confirm(PrintDialogRecord* r) {
  const bool done = r->Kind == 0 ? ConfirmPrint(r) : ConfirmPageSetup(r);
  if (done) vxHost_EndModal(r->Dialog, 1);
}

// Enter confirms like the confirm button and Escape cancels with answer 0. Other keys and events
// return false, meaning they were not handled here.
bool OnKey(VX_HOST* h, VX_EVENT* e) {
  PrintDialogRecord* r = Record(h);
  if (!r || !e || e->kind != VX_EV_KEYDOWN) return false;
  if (e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) {
    Confirm(r);
    return true;
  }
  if (e->key == SDLK_ESCAPE) {
    vxHost_EndModal(h, 0);
    return true;
  }
  return false;
}

void OnConfirmClick(VX_WIDGET* b, int32_t) {
  if (PrintDialogRecord* r = RecordOf(b)) Confirm(r);
}
void OnCancelClick(VX_WIDGET* b, int32_t) {
  if (PrintDialogRecord* r = RecordOf(b)) vxHost_EndModal(r->Dialog, 0);
}

// Shared start of both dialogs. Kind 0 is printing and 1 is page settings; Confirm and
// ReadPageSetupControls choose by it. The record is allocated here and lives until EndDialog
// deletes it.
PrintDialogRecord* CreateDialogWindow(VX_HOST* owner, std::u16string_view title, int32_t w, int32_t h, uint8_t kind) {
  InitPrintDialogsModule();
  VX_HOST* d = vxHost_CreateDialog(owner, std::u16string(title), w, h, false);
  if (!d) return nullptr;
  auto* r = new PrintDialogRecord{};
  r->Dialog = d;
  r->Kind = kind;
  // These values stand when the caller passes no job or no setup; otherwise the creators overwrite
  // them.
  r->Job.Copies = 1;
  r->Job.Collate = true;
  r->Job.Color = true;
  r->Setup.MarginLeft = r->Setup.MarginTop = r->Setup.MarginRight = r->Setup.MarginBottom = kDefaultMargin;
  d->userData = r;
  d->onKey = OnKey;
  if (d->window) {
    // Controls are placed in scaled pixels while SDL sizes windows in its own window units, so the
    // pixel density is divided out. With scale 2 and density 2 a width of 440 stays 440; with
    // scale 1.5 and density 1 it becomes 660.
    const float k = d->scale / (d->density > 0 ? d->density : 1.0f);
    SDL_SetWindowSize(d->window, RoundEven(w * k), RoundEven(h * k));
    int ox = 0, oy = 0, ow = 0, oh = 0, dw = 0, dh = 0;
    // Centres the dialog on its owner, but only when all the positions and sizes could be read. An
    // owner at x 100 and 800 wide puts a dialog 440 wide at 100 + 180 = 280.
    if (owner && owner->window && SDL_GetWindowPosition(owner->window, &ox, &oy) &&
        SDL_GetWindowSize(owner->window, &ow, &oh) && SDL_GetWindowSize(d->window, &dw, &dh))
      SDL_SetWindowPosition(d->window, ox + (ow - dw) / 2, oy + (oh - dh) / 2);
  }
  vxWidget_SetBounds(vxHost_Root(d), 0, 0, vxHost_Scale(d, w), vxHost_Scale(d, h));
  // Opens a font only when the host has none yet. This comes before the creators add their
  // controls.
  if (!d->defaultFont) vxHost_OpenFont(d, vxHost_FontDir() + u"Inter-Regular.ttf", 9);
  return r;
}

// Runs the dialog; EndDialog then removes the record and the window. A run
// whose window went meanwhile (its owner destroyed or closed under it)
// answers 0.
int32_t RunDialog(VX_HOST* d, PrintDialogRecord** out) {
  // The record pointer is taken before the loop runs, because the window may be gone afterwards
  // and the record could then no longer be found through it. A host without a record gives null,
  // and the caller must then skip EndDialog.
  PrintDialogRecord* r = Record(d);
  *out = r;
  if (!r) return 0;
  return vxHost_RunModal(d);
}

void EndDialog(PrintDialogRecord* r) {
  VX_HOST* d = r->Dialog;
  // With the link cut here and userData cleared below, callbacks that run while the window is
  // being destroyed find no record and do nothing.
  r->Dialog = nullptr;
  // The window may have gone with its owner while it ran: only the record
  // is left to free then.
  if (vxHost_IsListed(d)) {
    d->userData = nullptr;
    d->onKey = nullptr;
    vxHost_Destroy(d);
  }
  delete r;
}

// ---- Print dialog -------------------------------------------------------------------

int32_t SelectedPrinter(const PrintDialogRecord* r) {
  // The combo box rows follow the order of Printers, so the selected row is also the index into
  // it; -1 means that no printer is selected.
  const int32_t i = vxComboBox_GetSelectedIndex(Ctl(r, PD_PRINTER));
  return i >= 0 && i < r->PrinterCount ? i : -1;
}

void PrinterChosen(PrintDialogRecord* r) {
  const int32_t i = SelectedPrinter(r);
  if (i < 0) return;
  const PrinterInfo& p = r->Printers[static_cast<size_t>(i)];
  std::u16string status = p.Location;
  // Two spaces separate the parts only when both are present: "Room 2" and "Laser" give "Room 2
  // Laser".
  if (!p.Comment.empty()) status += (p.Location.empty() ? u"" : u"  ") + p.Comment;
  vxLabel_SetText(Ctl(r, PD_STATUS), status);
  PrinterCaps caps;
  const bool known = PrinterCapabilities(p.Name, caps);
  // When the capabilities can't be read, both controls are hidden, just as for a printer that has
  // neither feature.
  vxWidget_SetVisible(Ctl(r, PD_DUPLEX), known && caps.Duplex);
  vxWidget_SetVisible(Ctl(r, PD_COLOR), known && caps.Color);
  // Driver settings belong to the printer named in the job. Choosing another one drops them, and
  // going back to the first does not bring them back.
  if (p.Name != r->Job.Printer) r->Job.DriverSettings.clear();
}

void OnPrinterChange(VX_WIDGET* combo, int32_t, int32_t) {
  if (PrintDialogRecord* r = RecordOf(combo)) PrinterChosen(r);
}

// CUPS has no driver dialog of its own to show: Properties only names the
// printer the settings are for.
void OnProperties(VX_WIDGET* b, int32_t) {
  PrintDialogRecord* r = RecordOf(b);
  if (!r) return;
  const int32_t i = SelectedPrinter(r);
  if (i >= 0) r->Job.Printer = r->Printers[static_cast<size_t>(i)].Name;
}

void OnRangeEdited(VX_WIDGET* box) {
  PrintDialogRecord* r = RecordOf(box);
  if (!r) return;
  // Typing a range selects the Range option, so the text is not ignored because All or Current was
  // still checked. It also removes an earlier complaint about the range.
  vxOptionButton_SetChecked(Ctl(r, PD_RANGE), true);
  ShowMessage(r, u"");
}

bool ConfirmPrint(PrintDialogRecord* r) {
  const int32_t i = SelectedPrinter(r);
  // Checked again here because Enter reaches this through OnKey, even when the Print button is
  // hidden for lack of printers.
  if (i < 0) {
    ShowMessage(r, Text(T_NO_PRINTER));
    return false;
  }
  // Works on a copy: a refused confirm leaves the record's job as it was, and it is replaced only
  // after every check has passed.
  VXPRINTJOB job = r->Job;
  job.Printer = r->Printers[static_cast<size_t>(i)].Name;
  job.Copies = RoundEven(NumberValue(r, PD_COPIES));
  job.Collate = vxCheckBox_GetChecked(Ctl(r, PD_COLLATE));
  if (vxOptionButton_GetChecked(Ctl(r, PD_CURRENT)) && r->CurrentPage >= 0) {
    // Page indexes start at 0 but range texts at 1, so page index 0 becomes "1".
    job.PageRange = vx::Utf16FromUtf8(std::to_string(r->CurrentPage + 1));
  } else if (vxOptionButton_GetChecked(Ctl(r, PD_RANGE))) {
    job.PageRange = Trim(vxTextBox_GetText(Ctl(r, PD_RANGE_TEXT)));
    std::vector<int32_t> pages;
    // An empty text is refused here, since an empty PageRange in the job stands for all pages, as
    // the last branch sets it.
    if (job.PageRange.empty() || ParsePageRange(job.PageRange, r->PageCount, pages) == 0) {
      ShowMessage(r, Text(T_BAD_RANGE));
      vxHost_SetFocus(r->Dialog, Ctl(r, PD_RANGE_TEXT));
      return false;
    }
  } else {
    job.PageRange.clear();
  }
  VX_WIDGET* duplex = Ctl(r, PD_DUPLEX);
  // A hidden two-sided box counts as one-sided, whatever row it still holds, and no selection (-1)
  // is raised to 0 as well.
  job.Duplex = vxWidget_IsVisible(duplex) ? std::max(0, vxComboBox_GetSelectedIndex(duplex)) : 0;
  job.Color = vxCheckBox_GetChecked(Ctl(r, PD_COLOR));
  r->Job = job;
  ShowMessage(r, u"");
  return true;
}

// ---- Page Setup dialog -------------------------------------------------------------

const MarginUnit& Unit(const PrintDialogRecord* r) { return r->Inches ? kInches : kMillimetres; }

// The sketch keeps no copy of the settings. Its paint routine reads the controls afresh, so asking
// for a repaint is enough.
void OnSketchChange(VX_WIDGET* w) {
  if (PrintDialogRecord* r = RecordOf(w)) vxWidget_Invalidate(Ctl(r, PS_SKETCH));
}
void OnPaperChange(VX_WIDGET* combo, int32_t, int32_t) { OnSketchChange(combo); }
void OnOrientation(VX_WIDGET* option, bool) { OnSketchChange(option); }
void OnMarginChange(VX_WIDGET* box) {
  PrintDialogRecord* r = RecordOf(box);
  if (!r) return;
  vxWidget_Invalidate(Ctl(r, PS_SKETCH));
  ShowMessage(r, u"");
}

bool ConfirmPageSetup(PrintDialogRecord* r) {
  const PageSetup s = ReadPageSetupControls(r);
  float pw = 0, ph = 0;
  PageSetup_OrientedSize(&s, &pw, &ph);
  // At least 72 points, one inch, must remain in each direction, measured after the page is
  // turned. A page 595 points wide with side margins of 300 and 230 leaves 65 and is refused.
  if (pw - s.MarginLeft - s.MarginRight < 72 || ph - s.MarginTop - s.MarginBottom < 72) {
    ShowMessage(r, Text(T_TOO_LITTLE));
    return false;
  }
  r->Setup = s;
  ShowMessage(r, u"");
  return true;
}

}  // namespace

// ---- Print dialog ----------------------------------------------------------------------

VX_HOST* CreatePrintDialog(VX_HOST* owner, VX_PRINTDOC* doc, const VXPRINTJOB* job, int32_t currentPage) {
  // The controls start from the record's job, which is the caller's job when one is given. Only
  // RunPrintDialog writes back to the caller. currentPage is an index from 0; a negative one hides
  // the Current option.
  PrintDialogRecord* r = CreateDialogWindow(owner, Text(T_PRINT_TITLE), 440, 330, 0);
  if (!r) return nullptr;
  r->Document = doc;
  r->PageCount = vxPrintDoc_PageCount(doc);
  r->CurrentPage = currentPage;
  if (job) r->Job = *job;

  AddLabel(r, Text(T_PRINTER), 16, 16, 80);
  VX_WIDGET* printers = Put(r, vxComboBox_Create(Root(r), PD_PRINTER), 104, 16, 208, PD_PRINTER);
  VX_WIDGET* properties = AddButton(r, Text(T_PROPERTIES), 320, 15, 104, PD_PROPERTIES, OnProperties);
  vxWidget_SetVisible(properties, false);
  AddLabel(r, u"", 104, 44, 320, PD_STATUS);
  AddLabel(r, Text(T_COPIES), 16, 80, 80);
  AddNumber(r, 104, 80, 76, PD_COPIES, 1, 999, 0, r->Job.Copies < 2 ? 1 : r->Job.Copies);
  AddCheck(r, Text(T_COLLATE), 196, 80, 140, PD_COLLATE, r->Job.Collate);
  AddLabel(r, Text(T_PAGES), 16, 116, 80);
  VX_WIDGET* all = AddOption(r, Text(T_ALL), 104, 116, 80, PD_ALL, 1);
  VX_WIDGET* current = AddOption(r, Text(T_CURRENT), 190, 116, 100, PD_CURRENT, 1);
  vxWidget_SetVisible(current, currentPage >= 0);
  VX_WIDGET* range = AddOption(r, Text(T_RANGE), 104, 146, 80, PD_RANGE, 1);
  VX_WIDGET* rangeText = Put(r, AddField(r, PD_RANGE_TEXT), 190, 146, 234, PD_RANGE_TEXT);
  AddLabel(r, Text(T_RANGE_HINT), 190, 172, 234);
  AddLabel(r, Text(T_TWO_SIDED), 16, 206, 80);
  VX_WIDGET* duplex = Put(r, vxComboBox_Create(Root(r), PD_DUPLEX), 104, 206, 160, PD_DUPLEX);
  for (int32_t t : {T_ONE_SIDED, T_LONG_EDGE, T_SHORT_EDGE}) vxComboBox_AddItem(duplex, Text(t), 0, nullptr);
  // The row number is the stored Duplex value: 0 one-sided, 1 long edge, 2 short edge. The order
  // of the items above must therefore stay the same.
  vxComboBox_SetSelectedIndex(duplex, std::clamp(r->Job.Duplex, 0, 2));
  AddCheck(r, Text(T_COLOUR), 276, 206, 140, PD_COLOR, r->Job.Color);
  VX_WIDGET* message = AddLabel(r, u"", 16, 248, 408, PD_MESSAGE);
  vxWidget_SetEnabled(message, false);
  VX_WIDGET* print = AddButton(r, Text(T_PRINT), 248, 288, 84, PD_CONFIRM, OnConfirmClick);
  vxButton_SetDefault(print, true);
  AddButton(r, Text(T_CANCEL), 340, 288, 84, PD_CANCEL, OnCancelClick);

  r->PrinterCount = ListPrinters(r->Printers);
  // Limits the count to the entries really in the list, because it bounds every later index into
  // Printers.
  r->PrinterCount = std::min<int32_t>(r->PrinterCount, static_cast<int32_t>(r->Printers.size()));
  const std::u16string wanted = r->Job.Printer.empty() ? DefaultPrinterName() : r->Job.Printer;
  // Falls back to the first printer when the wanted name is not in the list, and to no selection
  // when the list is empty.
  int32_t select = r->PrinterCount > 0 ? 0 : -1;
  for (int32_t i = 0; i < r->PrinterCount; ++i) {
    vxComboBox_AddItem(printers, r->Printers[static_cast<size_t>(i)].Name, i, nullptr);
    if (r->Printers[static_cast<size_t>(i)].Name == wanted) select = i;
  }
  if (select >= 0) vxComboBox_SetSelectedIndex(printers, select);
  vxComboBox_SetSelChangeCallback(printers, OnPrinterChange);

  if (!Trim(r->Job.PageRange).empty()) {
    vxTextBox_SetText(rangeText, r->Job.PageRange);
    vxOptionButton_SetChecked(range, true);
  } else {
    vxOptionButton_SetChecked(all, true);
  }
  // Attached only after the text is filled in, so OnRangeEdited answers to later edits and not to
  // this setup.
  vxTextBox_SetChangeCallback(rangeText, OnRangeEdited);

  if (r->PrinterCount > 0) {
    // Fills in the status line and shows or hides the two-sided and colour controls for the
    // starting selection.
    PrinterChosen(r);
  } else {
    ShowMessage(r, Text(T_NO_PRINTER));
    vxWidget_SetVisible(print, false);
  }
  vxHost_SetFocus(r->Dialog, print);
  return r->Dialog;
}

// The dialog is gone when this returns, confirmed or not, so the host pointer must not be used
// again. The job is written only on confirm and may be null.
bool RunPrintDialog(VX_HOST* dialog, VXPRINTJOB* job) {
  PrintDialogRecord* r = nullptr;
  const int32_t result = RunDialog(dialog, &r);
  if (!r) return false;
  if (result == 1 && job) *job = r->Job;
  EndDialog(r);
  return result == 1;
}

bool ShowPrintDialog(VX_HOST* owner, VX_PRINTDOC* doc, VXPRINTJOB* job, int32_t currentPage) {
  VX_HOST* d = CreatePrintDialog(owner, doc, job, currentPage);
  return d && RunPrintDialog(d, job);
}

// ---- Page Setup dialog -------------------------------------------------------------------

VX_HOST* CreatePageSetupDialog(VX_HOST* owner, const PageSetup* setup) {
  PrintDialogRecord* r = CreateDialogWindow(owner, Text(T_SETUP_TITLE), 520, 300, 1);
  if (!r) return nullptr;
  if (setup) r->Setup = *setup;
  // Must come before the paper list is matched: kind 0 has no row of its own and is first turned
  // into the locale's A4 or Letter.
  PageSetup_Resolve(&r->Setup);
  // Locales whose default paper is Letter get inches, the others millimetres. The choice stays
  // fixed in the record, so filling and reading the fields use the same unit.
  r->Inches = DefaultPaperForLocale() == 2;
  const MarginUnit& u = Unit(r);

  AddLabel(r, Text(T_PAPER), 16, 16, 90);
  VX_WIDGET* paper = Put(r, vxComboBox_Create(Root(r), PS_PAPER), 112, 16, 170, PS_PAPER);
  int32_t select = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kPapers)); ++i) {
    vxComboBox_AddItem(paper, kPapers[i].Name, kPapers[i].Kind, nullptr);
    if (kPapers[i].Kind == r->Setup.PaperKind) select = i;
  }
  // A paper of its own size gets an entry of its own after the named ones,
  // so that opening and confirming the dialog keeps it.
  if (r->Setup.PaperKind == VXPAPER_CUSTOM) {
    select = static_cast<int32_t>(std::size(kPapers));
    vxComboBox_AddItem(paper, Text(T_CUSTOM), VXPAPER_CUSTOM, nullptr);
  }
  vxComboBox_SetSelectedIndex(paper, select);
  AddLabel(r, Text(T_ORIENTATION), 16, 52, 90);
  VX_WIDGET* portrait = AddOption(r, Text(T_PORTRAIT), 112, 52, 150, PS_PORTRAIT, 2);
  VX_WIDGET* landscape = AddOption(r, Text(T_LANDSCAPE), 112, 78, 150, PS_LANDSCAPE, 2);
  vxOptionButton_SetChecked(r->Setup.Landscape ? landscape : portrait, true);
  AddLabel(r, Text(T_MARGINS) + u" (" + Text(r->Inches ? T_IN : T_MM) + u")", 16, 114, 200);
  struct Field {
    int32_t Label, Id, X, Y, LabelX, LabelW;
    float Points;
  } fields[] = {
      {T_LEFT, PS_LEFT, 80, 142, 16, 60, r->Setup.MarginLeft},
      {T_RIGHT, PS_RIGHT, 80, 176, 16, 60, r->Setup.MarginRight},
      {T_TOP, PS_TOP, 262, 142, 204, 56, r->Setup.MarginTop},
      {T_BOTTOM, PS_BOTTOM, 262, 176, 204, 56, r->Setup.MarginBottom},
  };
  for (const Field& f : fields) {
    AddLabel(r, Text(f.Label), f.LabelX, f.Y, f.LabelW);
    // The setup holds points and the fields show the chosen unit: 56.69 points appear as about 20
    // mm or 0.79 in. The change callback is attached after the value is set, as the sketch and
    // message it touches are not created until after this loop.
    VX_WIDGET* box = AddNumber(r, f.X, f.Y, 110, f.Id, 0, u.Max, u.Places, f.Points / u.PointsPerUnit);
    vxTextBox_SetChangeCallback(box, OnMarginChange);
  }
  Put(r, vxWidget_Create(Root(r), PS_SKETCH, PaintPageSketch, nullptr), 392, 16, 112, PS_SKETCH, 200);
  VX_WIDGET* message = AddLabel(r, u"", 16, 220, 488, PD_MESSAGE);
  vxWidget_SetEnabled(message, false);
  VX_WIDGET* ok = AddButton(r, Text(T_OK), 328, 258, 84, PD_CONFIRM, OnConfirmClick);
  vxButton_SetDefault(ok, true);
  AddButton(r, Text(T_CANCEL), 420, 258, 84, PD_CANCEL, OnCancelClick);
  vxComboBox_SetSelChangeCallback(paper, OnPaperChange);
  vxOptionButton_SetCheckChangedCallback(portrait, OnOrientation);
  vxOptionButton_SetCheckChangedCallback(landscape, OnOrientation);
  vxHost_SetFocus(r->Dialog, ok);
  return r->Dialog;
}

PageSetup ReadPageSetupControls(const PrintDialogRecord* r) {
  // Starts from the record's setup, so whatever the controls don't decide is kept. Without a
  // record the result is all zero, and for a print dialog it is the stored setup unchanged.
  PageSetup s = r ? r->Setup : PageSetup{};
  if (!r || r->Kind != 1) return s;
  const int32_t i = vxComboBox_GetSelectedIndex(Ctl(r, PS_PAPER));
  if (i >= 0 && i < static_cast<int32_t>(std::size(kPapers))) {
    s.PaperKind = kPapers[i].Kind;
    // Replaces width and height with those of the named paper. The custom row below skips this and
    // keeps the size in the record, which changes only on a successful confirm, so trying A4 and
    // returning to Custom loses nothing.
    PageSetup_Resolve(&s);
  } else if (i == static_cast<int32_t>(std::size(kPapers))) {
    s.PaperKind = VXPAPER_CUSTOM;  // the working setup's own size
  }
  s.Landscape = vxOptionButton_GetChecked(Ctl(r, PS_LANDSCAPE));
  const double k = Unit(r).PointsPerUnit;
  // Margins come back in points, clamped to the field's range first: 20 mm gives about 56.69.
  s.MarginLeft = static_cast<float>(NumberValue(r, PS_LEFT) * k);
  s.MarginTop = static_cast<float>(NumberValue(r, PS_TOP) * k);
  s.MarginRight = static_cast<float>(NumberValue(r, PS_RIGHT) * k);
  s.MarginBottom = static_cast<float>(NumberValue(r, PS_BOTTOM) * k);
  return s;
}

bool PaintPageSketch(VX_WIDGET* node, VX_EVENT* e) {
  if (!e || e->kind != VX_EV_PAINT || !e->painter) return false;
  const PrintDialogRecord* r = RecordOf(node);
  if (!r) return false;
  const PageSetup s = ReadPageSetupControls(r);
  float pw = 0, ph = 0;
  PageSetup_OrientedSize(&s, &pw, &ph);
  if (pw <= 0 || ph <= 0) return true;
  const int32_t W = node->width, H = node->height;
  // The smaller ratio makes the whole page fit with 4 pixels free on each side. In a 112 by 200
  // box a page of 595 by 842 gets k = 104 / 595, about 0.175, and is drawn 104 by 147 at left 4,
  // top 26.
  const double k = std::min((W - 8) / static_cast<double>(pw), (H - 8) / static_cast<double>(ph));
  const int32_t rw = RoundEven(pw * k), rh = RoundEven(ph * k);
  const int32_t left = (W - rw) / 2, top = (H - rh) / 2;
  VX_PAINT* p = e->painter;
  const VXRECT page{left, top, left + rw, top + rh};
  vxPaint_SetFillColor(p, 0xFFFFFFFF);
  vxPaint_SetLineColor(p, 0xFF808080);
  vxPaint_FillRectFrame(p, &page, 1);
  const int32_t x1 = left + RoundEven(s.MarginLeft * k), y1 = top + RoundEven(s.MarginTop * k);
  // The right and bottom margins are measured back from the far page edges before scaling, in the
  // same oriented size as the page frame.
  const int32_t x2 = left + RoundEven((pw - s.MarginRight) * k), y2 = top + RoundEven((ph - s.MarginBottom) * k);
  // The first corner is repeated as the fifth point to close the outline.
  const VXPOINT margins[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  vxPaint_SetLineColor(p, 0xFF4A6C8C);
  vxPaint_SetDash(p, VX_DASH_DASH);
  vxPaint_Polyline(p, margins, 5, 1);
  // The painter comes with the event, so the dash is put back for whatever is drawn with it next.
  vxPaint_SetDash(p, VX_DASH_SOLID);
  return true;
}

bool RunPageSetupDialog(VX_HOST* dialog, PageSetup* setup) {
  PrintDialogRecord* r = nullptr;
  const int32_t result = RunDialog(dialog, &r);
  if (!r) return false;
  if (result == 1 && setup) {
    // Copied field by field, so a field added to PageSetup must be added here too or it won't
    // reach the caller.
    setup->PaperKind = r->Setup.PaperKind;
    setup->Width = r->Setup.Width;
    setup->Height = r->Setup.Height;
    setup->Landscape = r->Setup.Landscape;
    setup->MarginLeft = r->Setup.MarginLeft;
    setup->MarginTop = r->Setup.MarginTop;
    setup->MarginRight = r->Setup.MarginRight;
    setup->MarginBottom = r->Setup.MarginBottom;
  }
  EndDialog(r);
  return result == 1;
}

bool ShowPageSetupDialog(VX_HOST* owner, PageSetup* setup) {
  VX_HOST* d = CreatePageSetupDialog(owner, setup);
  return d && RunPageSetupDialog(d, setup);
}

// ---- Shared ------------------------------------------------------------------------------

VX_WIDGET* PrintDialogControl(VX_HOST* dialog, int32_t id) {
  const PrintDialogRecord* r = Record(dialog);
  // Ids come from outside here, so the range is checked before Ctl indexes the array.
  if (!r || id < 101 || id > PD_LAST_ID) return nullptr;
  return Ctl(r, id);
}

PrintDialogRecord* PrintDialogOf(VX_HOST* dialog) { return Record(dialog); }

void InitPrintDialogsModule() {
  // CreateDialogWindow calls this for every dialog, so it has to stand repeated calls; a false
  // answer from vxControl_BeginInit skips the rest.
  if (!vxControl_BeginInit(&g_init)) return;
  InitPrintingModule();
  vxLabel_InitModule();
  vxButton_InitModule();
  vxCheckBox_InitModule();
  vxOptionButton_InitModule();
  vxTextBox_InitModule();
  vxComboBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
