/*
 * Collects a dialog's controls as DialogRow entries and turns them into positions when the form is
 * laid out. InitDialogPages must come first, because the Add functions create their controls under
 * the current page's panel. Both adding and layout follow p.currentPage, so ShowDialogPage is
 * called before filling another page, and the layout has to run again after a page switch.
 * LayoutDialogFrame divides the client area and hands the upper part to LayoutDialogPages, which
 * walks p.rows in the order they were added. The remaining functions are helpers for making
 * controls, reading choices and ending a modal dialog.
 */
#include "dialogs/dialog_pages.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

// Null while there are no panels, since pageCount is 0 until InitDialogPages has run. The Add
// functions pass the result on as the parent, so rows are added after that call.
VX_WIDGET* Page(DialogPages& p) {
  if (p.currentPage < 0 || p.currentPage >= p.pageCount) return nullptr;
  return p.pages[p.currentPage];
}

// Serves for captions and for the value of an info row. The ellipsis matters because the layout
// limits the caption column, so a long translation can be wider than its label.
VX_WIDGET* Caption(VX_WIDGET* parent, const std::u16string& text) {
  VX_WIDGET* label = vxLabel_Create(parent, 1);
  vxLabel_SetText(label, text);
  vxLabel_SetEllipsis(label, true);
  return label;
}

// The reference points into p.rows and is good only until the next row is added, because push_back
// may move the vector's storage. Callers therefore create their controls first and fill in the row
// at once.
DialogRow& NewRow(DialogPages& p, int32_t height) {
  DialogRow row;
  row.page = p.currentPage;
  row.height = height;
  p.rows.push_back(row);
  return p.rows.back();
}

}  // namespace

bool IgnoreEvent(VX_WIDGET*, VX_EVENT*) { return false; }

// Only resets the record and destroys no control. The zero counts and null form are what the other
// functions test: without a form LayoutDialogPages returns at once.
void InitDialogPagesRecord(DialogPages& p) {
  p.form = nullptr;
  p.browse = nullptr;
  p.click = nullptr;
  p.pageCount = 0;
  for (VX_WIDGET*& w : p.pages) w = nullptr;
  p.rows.clear();
  for (PathField& f : p.pathFields) f = PathField{};
  for (ListEditor& e : p.listEditors) InitListEditorRecord(e);
  p.pathFieldCount = 0;
  p.listEditorCount = 0;
  p.currentPage = 0;
}

// Swapping with an empty temporary gives the memory back, which clear() would not have to do. It
// covers the whole listEditors array, so unused slots need no special case.
void FreeDialogPagesRecord(DialogPages& p) {
  std::vector<DialogRow>().swap(p.rows);
  for (ListEditor& e : p.listEditors) {
    std::vector<std::u16string>().swap(e.names);
    std::vector<std::u16string>().swap(e.values);
  }
}

void InitDialogPages(DialogPages& p, VX_WIDGET* parent, VX_FORM* form, int32_t pageCount,
                     DialogBrowseCallback browse, BTN_ClickCallbackSub click) {
  p.form = form;
  p.browse = browse;
  p.click = click;
  // A count of 20 becomes 12 and a negative one becomes 0, which keeps the loop below inside
  // p.pages. Each panel is given the address of p, so the record must not move while the panels
  // exist.
  p.pageCount = std::clamp(pageCount, 0, kMaxDialogPages);
  for (int32_t i = 0; i < p.pageCount; ++i) p.pages[i] = vxWidget_Create(parent, 10 + i, IgnoreEvent, &p);
  p.currentPage = 0;
}

// Changes visibility and the current index but moves no row. Rows of a page that was hidden during
// the last resize still have their old bounds until LayoutDialogPages runs.
void ShowDialogPage(DialogPages& p, int32_t index) {
  if (index < 0 || index >= p.pageCount) return;
  p.currentPage = index;
  for (int32_t i = 0; i < p.pageCount; ++i) vxWidget_SetVisible(p.pages[i], i == index);
}

namespace {
// The width the row's editor needs to show its text whole; 0 when it has
// no text of that kind.
int32_t EditorTextWidth(const DialogRow& r) {
  int32_t w = 0;
  // Other kinds of editor leave w at 0, so their text never forces a half row onto a line of its
  // own.
  if (r.fit == 1) vxComboBox_GetIdealSize(r.editor, &w, nullptr);
  else if (r.fit == 2) vxCheckBox_GetIdealSize(r.editor, &w, nullptr);
  return w;
}
}  // namespace

void LayoutDialogPages(DialogPages& p, int32_t x, int32_t y, int32_t W, int32_t H) {
  if (!p.form) return;
  // All the panels get the rectangle, hidden ones too. Row positions below start at 0 because they
  // are relative to the panel.
  for (int32_t i = 0; i < p.pageCount; ++i) vxWidget_SetBounds(p.pages[i], x, y, W, H);
  VX_FORM* f = p.form;
  const int32_t gap = vxForm_Scale(f, 8), B = vxForm_Scale(f, 104), captionH = vxForm_Scale(f, 22);
  int32_t L = vxForm_Scale(f, 170);
  const int32_t halfW = (W - gap) / 2, quarter = (W - gap) / 4;
  // L is the caption column. With W = 648 at scale 1, halfW is 320 and quarter is 160, which is
  // below 170, so L becomes 160 and captions take half of each half line.
  if (quarter < L) L = halfW / 2;
  // A caption longer than that (translations run longer than English) takes
  // the room it needs from the editors beside the captions, which keep at
  // least the minimum width.
  int32_t widest = 0;
  // Rows with a list editor are left out because their caption stands above the editor and does
  // not use the column.
  for (const DialogRow& r : p.rows) {
    if (r.page != p.currentPage || !r.label || r.listEditorIndex >= 0) continue;
    int32_t w = 0, h = 0;
    vxLabel_MeasureText(r.label, &w, &h);
    widest = std::max(widest, w + vxForm_Scale(f, 4));
  }
  // With halfW = 320 and B = 104 the column may grow to 216: a widest caption of 190 gives 190,
  // one of 250 gives 216. On a narrow page where that limit is below L, L stays as it is.
  L = std::max(L, std::min(widest, halfW - B));
  // While pending is true, a left half has been placed and yPos is still at the top of its line,
  // with hMax holding its height. Whenever pending is false, hMax is 0 and yPos is where the next
  // line starts.
  int32_t yPos = 0, hMax = 0;
  bool pending = false;
  for (const DialogRow& r : p.rows) {
    if (r.page != p.currentPage) continue;
    // A break after a finished line adds no space, so it can be added without knowing whether a
    // half row is open.
    if (r.isBreak) {
      if (pending) {
        yPos += hMax + gap;
        pending = false;
        hMax = 0;
      }
      continue;
    }
    const int32_t h = vxForm_Scale(f, r.height);
    int32_t xo = 0, E = W;
    bool right = false;
    // The width kept for the caption beside the editor. It is 0 without a caption, and also for a
    // list editor, which then gets the full row width.
    const int32_t F = r.label && r.listEditorIndex < 0 ? L : 0;
    // A text that half a line would cut (translations run long) gets a
    // line of its own.
    const bool half = r.half && (!r.editor || EditorTextWidth(r) <= halfW - F);
    // A half row whose editor text is too wide is treated as a full row from here on. With halfW =
    // 320 and F = 160, a combo box needing 200 is wider than the 160 left and takes the whole
    // line.
    if (half) {
      right = pending;
      xo = right ? halfW + gap : 0;
      E = halfW;
    } else if (pending) {
      // A full row cannot share a line with an open left half, so that line is closed first and
      // its right side stays empty.
      yPos += hMax + gap;
      pending = false;
      hMax = 0;
    }
    // The row height includes the caption strip: a height of 150 at scale 1 leaves 128 for the
    // list. The strip is kept even when there is no label.
    if (r.listEditorIndex >= 0) {
      if (r.label) vxWidget_SetBounds(r.label, xo, yPos, E, captionH);
      LayoutListEditor(p.listEditors[r.listEditorIndex], xo, yPos + captionH, E, h - captionH);
    } else {
      if (r.label) vxWidget_SetBounds(r.label, xo, yPos, F, h);
      if (r.pathFieldIndex >= 0) {
        LayoutPathField(p.pathFields[r.pathFieldIndex], xo + F, yPos, E - F, h);
      } else if (r.editor && r.naturalWidth) {
        // The width does not come from the caption: it is 2 * B, 208 at scale 1, or the row's
        // width if that is smaller.
        vxWidget_SetBounds(r.editor, xo, yPos, std::min(E, 2 * B), h);
      } else if (r.editor) {
        vxWidget_SetBounds(r.editor, xo + F, yPos, E - F, h);
      }
    }
    if (half) {
      if (right) {
        // The taller half sets the line height. Halves of 28 and 26 at scale 1 move yPos by 28 + 8
        // = 36.
        yPos += std::max(hMax, h) + gap;
        pending = false;
        hMax = 0;
      } else {
        // yPos stays put so that the next half row lands on the same line, at the right.
        pending = true;
        hMax = std::max(hMax, h);
      }
    } else {
      yPos += h + gap;
    }
  }
}

// The caption belongs to the check box itself, so the row has no label and the box starts at the
// left edge instead of after the caption column.
VX_WIDGET* AddCheckRow(DialogPages& p, const std::u16string& caption, bool half) {
  VX_WIDGET* box = vxCheckBox_Create(Page(p), 1);
  vxCheckBox_SetText(box, caption);
  DialogRow& row = NewRow(p, 26);
  row.editor = box;
  row.half = half;
  row.fit = 2;
  return box;
}

VX_WIDGET* AddNumberRow(DialogPages& p, const std::u16string& label, int32_t minimum, int32_t maximum) {
  VX_WIDGET* caption = Caption(Page(p), label);
  VX_WIDGET* number = vxNumericUpDown_Create(Page(p), 1);
  vxNumericUpDown_SetRange(number, minimum, maximum);
  vxNumericUpDown_SetIncrement(number, 1);
  vxNumericUpDown_SetDecimalPlaces(number, 0);
  DialogRow& row = NewRow(p, 28);
  row.label = caption;
  row.editor = number;
  row.half = true;
  return number;
}

VX_WIDGET* AddChoiceRow(DialogPages& p, const std::u16string& label, const std::vector<std::u16string>& items,
                        bool half) {
  VX_WIDGET* caption = Caption(Page(p), label);
  VX_WIDGET* combo = vxComboBox_Create(Page(p), 1);
  // Each item carries its own index as data, so an item's place in the list is its value.
  for (size_t i = 0; i < items.size(); ++i) vxComboBox_AddItem(combo, items[i], static_cast<int32_t>(i), nullptr);
  DialogRow& row = NewRow(p, 28);
  row.label = caption;
  row.editor = combo;
  row.half = half;
  row.fit = 1;
  return combo;
}

VX_WIDGET* AddTextRow(DialogPages& p, const std::u16string& label, bool half) {
  VX_WIDGET* caption = Caption(Page(p), label);
  VX_WIDGET* box = CreateDialogTextBox(Page(p), 1);
  vxTextBox_SetMargins(box, vxControl_Scale(box, 4), vxControl_Scale(box, 4));
  DialogRow& row = NewRow(p, 28);
  row.label = caption;
  row.editor = box;
  row.half = half;
  return box;
}

// The value is a second label, returned empty for the caller to fill in. The row takes a full
// line.
VX_WIDGET* AddInfoRow(DialogPages& p, const std::u16string& label) {
  VX_WIDGET* caption = Caption(Page(p), label);
  VX_WIDGET* value = Caption(Page(p), u"");
  DialogRow& row = NewRow(p, 28);
  row.label = caption;
  row.editor = value;
  return value;
}

// A dialog can have at most kMaxPathFields of these rows, counted over all its pages. The returned
// index is the place in p.pathFields, which the layout also uses to find the field.
int32_t AddPathRow(DialogPages& p, const std::u16string& label, int32_t kind, const std::u16string& cue) {
  VX_WIDGET* caption = Caption(Page(p), label);
  const int32_t index = p.pathFieldCount++;
  PathField& field = p.pathFields[index];
  CreatePathField(field, Page(p), p.form, p.browse, kind, cue);
  DialogRow& row = NewRow(p, 28);
  row.label = caption;
  row.editor = field.container;
  row.pathFieldIndex = index;
  return index;
}

// The limit is kMaxListEditors over all pages. The height covers the caption above the list as
// well as the list itself.
int32_t AddListRow(DialogPages& p, const std::u16string& label, bool twoColumns, int32_t height, bool half,
                   const std::u16string& nameHeader, const std::u16string& valueHeader, bool externalEdit) {
  VX_WIDGET* caption = Caption(Page(p), label);
  const int32_t index = p.listEditorCount++;
  ListEditor& editor = p.listEditors[index];
  CreateListEditor(editor, Page(p), p.form, twoColumns, nameHeader, valueHeader, externalEdit);
  DialogRow& row = NewRow(p, height);
  row.label = caption;
  row.editor = editor.container;
  row.listEditorIndex = index;
  row.half = half;
  return index;
}

VX_WIDGET* AddButtonRow(DialogPages& p, const std::u16string& caption) {
  VX_WIDGET* button = vxButton_Create(Page(p), 1);
  vxButton_SetText(button, caption);
  if (p.click) vxButton_SetClickCallback(button, p.click);
  DialogRow& row = NewRow(p, 32);
  row.editor = button;
  row.half = true;
  row.naturalWidth = true;
  return button;
}

// Holds no control, yet the layout still adds the normal gap after it: a height of 10 moves the
// next row down by 18 at scale 1. It also closes an open half line.
void AddGapRow(DialogPages& p, int32_t height) { NewRow(p, height); }

void AddRowBreak(DialogPages& p) { NewRow(p, 0).isBreak = true; }

void CutDialogSize(int32_t* width, int32_t* height, int32_t usableWidth, int32_t usableHeight) {
  // A usable area of 1366 x 728 allows 1350 x 680, so a dialog of 1400 x 700 is cut in both
  // directions. A usable size of 0 gives negative limits, which leave the size alone.
  const int32_t maxW = usableWidth - 16, maxH = usableHeight - 48;
  if (maxW > 0 && *width > maxW) *width = maxW;
  if (maxH > 0 && *height > maxH) *height = maxH;
}

void AddFittedColumns(VX_WIDGET* list, VX_FORM* form,
                      std::initializer_list<std::pair<std::u16string, int32_t>> columns) {
  if (!list) return;
  VX_WIDGET* header = vxListTree_GetHeader(list);
  TTF_Font* font = vxListTree_GetHeaderFont(list);
  if (!font) font = vxForm_Font(form, VXFONT_UI);
  const int32_t pad = header ? static_cast<int32_t>(vxColumnHeader_GetPadding(header)) : 0;
  std::vector<int32_t> widths, needs;
  for (const auto& [heading, width] : columns) {
    widths.push_back(vxForm_Scale(form, width));
    needs.push_back((font ? vxFont_UTextWidth(font, heading) : 0) + 2 * pad + vxForm_Scale(form, 2));
  }
  int32_t taken = 0;
  // With widths 200, 60, 80 and needs 50, 90, 70, the second column grows by 30 and the first
  // shrinks to 170, so the total stays 340. The first column never goes below its own heading's
  // need; when that stops it, the total grows instead.
  for (size_t i = 1; i < widths.size(); ++i) {
    taken += std::max(0, needs[i] - widths[i]);
    widths[i] = std::max(widths[i], needs[i]);
  }
  if (!widths.empty()) widths[0] = std::max(needs[0], widths[0] - taken);
  size_t i = 0;
  for (const auto& [heading, width] : columns) vxListTree_AddColumn(list, heading, widths[i++], 0, 0);
}

VX_FORM* CreateDialogWindow(const std::u16string& title, VX_FORM* owner, int32_t width, int32_t height) {
  VX_HOST* host = owner ? owner->Host : nullptr;
  if (host && host->scale > 0 && host->window) {
    const SDL_DisplayID display = SDL_GetDisplayForWindow(host->window);
    SDL_Rect usable{};
    if (display && SDL_GetDisplayUsableBounds(display, &usable)) {
      // Turns the display's usable bounds from window coordinates into the design units
      // CutDialogSize works in. With density 1 and scale 1.5, a width of 1920 becomes 1280. The
      // scale > 0 test above protects this division, and without an owner window or display the
      // requested size is used.
      const float k = host->density / host->scale;
      CutDialogSize(&width, &height, static_cast<int32_t>(std::lround(usable.w * k)),
                    static_cast<int32_t>(std::lround(usable.h * k)));
    }
  }
  VX_FORM* form = vxForm_Create(title, width, height, owner, 0);
  vxForm_AddCjkFallbackFonts(form);
  return form;
}

VX_WIDGET* CreateDialogLabel(VX_WIDGET* parent, const std::u16string& text) { return Caption(parent, text); }

VX_WIDGET* CreateDialogTextBox(VX_WIDGET* parent, int32_t id) {
  VX_WIDGET* box = vxTextBox_Create(parent, id, false);
  vxTextBox_SetSelectOnFocus(box, true);
  return box;
}

VX_WIDGET* CreateListView(VX_WIDGET* parent, VX_FORM* form, int32_t columnWidth,
                          const std::vector<std::u16string>& items) {
  VX_WIDGET* list = vxListTree_Create(parent, 2);
  vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
  vxListTree_ShowHeader(list, false);
  vxListTree_ShowTwisty(list, false);
  vxListTree_AddColumn(list, u"", vxForm_Scale(form, columnWidth), 0, 0);
  vxListTree_SetFillColumn(list, 0);
  vxListTree_SetBorderWidth(list, 1);
  for (const std::u16string& item : items) vxListTree_AddString(list, item, 0, 0);
  return list;
}

std::vector<std::u16string> SplitChoices(const std::u16string& text) {
  std::vector<std::u16string> out;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find(u'|', start);
    if (bar == std::u16string::npos) {
      // The piece after the last bar is added even when it is empty, so "a|" gives two items and
      // an empty text gives one empty item.
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

std::vector<std::u16string> TranslatedChoices(const std::u16string& translated, const std::u16string& english) {
  std::vector<std::u16string> items = SplitChoices(english);
  const std::vector<std::u16string> given = SplitChoices(translated);
  // For "Left|Center|Right" and the translation "Links||Rechts|Extra" the result is Links, Center,
  // Rechts: the gap keeps its English text and the fourth item is not reached.
  for (size_t i = 0; i < items.size() && i < given.size(); ++i)
    if (!given[i].empty()) items[i] = given[i];
  return items;
}

int32_t FindComboItem(VX_WIDGET* combo, const std::u16string& text) {
  const std::u16string want = vx::LowerText(text);
  const int32_t n = vxComboBox_GetCount(combo);
  for (int32_t i = 0; i < n; ++i)
    if (vx::LowerText(vxComboBox_GetItemText(combo, i)) == want) return i;
  return -1;
}

std::u16string ComboText(VX_WIDGET* combo) {
  const int32_t sel = vxComboBox_GetCurSel(combo);
  return sel < 0 ? std::u16string() : vxComboBox_GetItemText(combo, sel);
}

// lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int32_t NumberValue(VX_WIDGET* number) { return static_cast<int32_t>(std::lround(vxNumericUpDown_GetValue(number))); }

std::vector<std::u16string> NonEmptyItems(const std::vector<std::u16string>& items) {
  std::vector<std::u16string> out;
  for (const std::u16string& item : items) {
    // The trimmed copy is what gets stored. Order and duplicates are kept.
    std::u16string t = vx::TrimSpaces(item);
    if (!t.empty()) out.push_back(std::move(t));
  }
  return out;
}

void LayoutDialogFrame(VX_FORM* form, DialogPages& p, VX_WIDGET* message, VX_WIDGET* ok, VX_WIDGET* cancel) {
  VX_WIDGET* client = vxForm_Widget(form);
  if (!client) return;
  const int32_t CW = client->width, CH = client->height;
  const int32_t m = vxForm_Scale(form, 16), g = vxForm_Scale(form, 8), b = vxForm_Scale(form, 52);
  const int32_t h1 = message ? vxForm_Scale(form, 22) : 0;
  const int32_t bw = DialogButtonWidth(vxForm_Scale(form, 104), {ok, cancel}), bh = vxForm_Scale(form, 32);
  // From top to bottom: margin, pages, message line, button strip. With a client height of 500 at
  // scale 1 and a message, the pages get 500 - 16 - 52 - 22 = 410, the message starts at 426 and
  // the buttons at 458. The limit of 0 keeps a very small window from giving negative sizes.
  const int32_t pagesW = std::max(0, CW - 2 * m), pagesH = std::max(0, CH - m - b - h1);
  LayoutDialogPages(p, m, m, pagesW, pagesH);
  if (message) vxWidget_SetBounds(message, m, m + pagesH, pagesW, h1);
  const int32_t ty = CH - b + (b - bh) / 2;
  // The buttons are placed from the right edge, so a wider shared width moves OK further left
  // while Cancel keeps its right margin.
  vxWidget_SetBounds(cancel, CW - m - bw, ty, bw, bh);
  vxWidget_SetBounds(ok, CW - m - g - 2 * bw, ty, bw, bh);
}

// Does nothing for a form without an owner or an owner without a window, so callers need not
// check.
void RaiseOwnerWindow(VX_FORM* form) {
  if (form && form->Owner && form->Owner->Host && form->Owner->Host->window)
    SDL_RaiseWindow(form->Owner->Host->window);
}

void EndDialogLoop(VX_FORM* form, bool running, bool ok) {
  if (!running) return;
  RaiseOwnerWindow(form);
  vxForm_EndModal(form, ok ? 1 : 0);
}

bool AllowDialogClose(VX_FORM* form) {
  RaiseOwnerWindow(form);
  return true;
}

VX_WIDGET* CreateDialogButton(VX_WIDGET* parent, int32_t id, const char16_t* key, const char16_t* english,
                              BTN_ClickCallbackSub click) {
  VX_WIDGET* b = vxButton_Create(parent, id);
  vxButton_SetText(b, vx::Translate(key, english));
  vxButton_SetClickCallback(b, click);
  return b;
}

int32_t DialogButtonWidth(int32_t width, std::initializer_list<VX_WIDGET*> buttons) {
  for (VX_WIDGET* b : buttons) {
    int32_t ideal = 0;
    // A null entry leaves ideal at 0 and does not affect the result. Starting from 104, captions
    // needing 90 and 131 give 131 for all the buttons.
    if (b) vxButton_GetIdealSize(b, &ideal, nullptr);
    width = std::max(width, ideal);
  }
  return width;
}

VX_WIDGET* CreateDialogGlyphButton(VX_WIDGET* parent, VX_FORM* form, const char16_t* glyph, const char16_t* key,
                                   const char16_t* english, BTN_ClickCallbackSub click) {
  VX_WIDGET* b = vxButton_Create(parent, 1);
  vxButton_SetGlyphFont(b, vxForm_Font(form, VXFONT_GLYPH_LARGE));
  vxButton_SetGlyphLeft(b, glyph);
  // The button has no text caption, so the translated tooltip is what tells the user its purpose.
  vxButton_SetTooltipText(b, vx::Translate(key, english));
  vxButton_SetClickCallback(b, click);
  return b;
}
