/*
 * Runs a modal grid dialog in which one character of a font file is picked. OpenGlyphPicker builds
 * the form and puts the GlyphPicker in its Tag, from which the button, list and text box handlers
 * get it back, while the grid holds it as widget state. LoadGlyphFont fills Codes, and Selected,
 * Hot and TopRow refer to that vector, so a reload resets them. A new selection goes through
 * SelectGlyph, which scrolls to it, updates the preview and ends in UpdateGlyphScroll, where
 * TopRow is clamped. Callers open, run and destroy in that order and read Result, SelectedText and
 * SelectedFont.
 */
#include "dialogs/glyph_picker.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace {

using vx::Translate;

// Side of a square cell in design units. Pixel sizes come from S(p, kCell), which scales it for
// the form.
constexpr int32_t kCell = 40;
constexpr float kGridPoints = 18, kPreviewPoints = 40;
constexpr char16_t kAddGlyph[] = u"\uF109";
constexpr char16_t kRemoveGlyph[] = u"\uF34C";
constexpr int32_t kWheelRows = 3;

// Null when the widget has no form or the form's Tag is not set, so the handlers test the result
// before using it.
GlyphPicker* PickerOf(VX_WIDGET* widget) {
  VX_FORM* form = vxForm_FromWidget(widget);
  return form ? static_cast<GlyphPicker*>(form->Tag) : nullptr;
}

int32_t S(const GlyphPicker& p, int32_t units) { return vxForm_Scale(p.Form, units); }

int32_t CodeCount(const GlyphPicker& p) { return static_cast<int32_t>(p.Codes.size()); }

// Rounds up so that a part-filled last row counts: 100 codes in 12 columns give (100 + 11) / 12 =
// 9 rows. GlyphColumns returns at least 1, so the division is defined.
int32_t TotalRows(const GlyphPicker& p) {
  const int32_t columns = GlyphColumns(p);
  return (CodeCount(p) + columns - 1) / columns;
}

std::u16string CharacterOf(uint32_t code) {
  std::u16string text;
  vx::AppendUtf16(text, static_cast<char32_t>(code));
  return text;
}

// Stores Result before the loop ends, because RunGlyphPicker reads it as soon as vxForm_ShowModal
// returns.
void EndPicker(GlyphPicker& p, bool result) {
  p.Result = result;
  EndDialogLoop(p.Form, p.Modal, result);
}

// A font can map a code to an empty outline, such as the space. The glyph's box must have both
// width and height, or the grid would offer blank cells.
bool HasVisibleGlyph(TTF_Font* font, uint32_t code) {
  if (!TTF_FontHasGlyph(font, code)) return false;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_GetGlyphMetrics(font, code, &minx, &maxx, &miny, &maxy, &advance)) return false;
  return maxx > minx && maxy > miny;
}

void PaintGrid(GlyphPicker& p, VX_PAINT* painter) {
  const VXTHEME_COLORS theme = vxTheme_Current();
  VX_WIDGET* grid = p.Grid;
  const VXRECT all{0, 0, grid->width, grid->height};
  vxPaint_SetFillColor(painter, theme.Surface);
  vxPaint_FillRect(painter, &all);
  if (!p.GridFont) return;
  vxPaint_SetFont(painter, p.GridFont);
  const int32_t C = S(p, kCell), columns = GlyphColumns(p), rows = GlyphVisibleRows(p), count = CodeCount(p);
  // Running to row <= rows paints one row more than fits whole, for the strip at the bottom: a
  // grid 342 pixels high with 40 pixel cells has 8 whole rows and 22 pixels of a ninth. The second
  // test stops at the end of Codes.
  for (int32_t row = 0; row <= rows && (p.TopRow + row) * columns < count; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t index = (p.TopRow + row) * columns + column;
      if (index >= count) break;
      const VXRECT cell{column * C, row * C, (column + 1) * C, (row + 1) * C};
      uint32_t ink = theme.Text;
      // Selection is tested before hover, so a cell that is both is drawn as selected.
      if (index == p.Selected) {
        vxPaint_SetFillColor(painter, theme.Selected);
        vxPaint_FillRect(painter, &cell);
        ink = theme.SelectedText;
      } else if (index == p.Hot) {
        vxPaint_SetFillColor(painter, theme.SurfaceHot);
        vxPaint_FillRect(painter, &cell);
      }
      vxPaint_SetTextColor(painter, ink);
      vxPaint_DrawText(painter, CharacterOf(p.Codes[static_cast<size_t>(index)]), &cell, VX_TEXT_CENTER);
    }
  }
  // The focus ring comes after the cells so that no neighbour's fill covers it. Unlike the cells,
  // it is drawn in whole rows only.
  if (grid->host && vxHost_Focus(grid->host) == grid && p.Selected >= 0) {
    const int32_t row = p.Selected / columns;
    if (row >= p.TopRow && row < p.TopRow + rows) {
      const int32_t column = p.Selected % columns, top = (row - p.TopRow) * C;
      const VXRECT cell{column * C, top, (column + 1) * C, top + C};
      vxPaint_SetLineColor(painter, theme.FocusRing);
      vxPaint_FrameRoundRect(painter, &cell, 0, 1);
    }
  }
}

// Escape and Enter are handled before the count is tested, so Escape still cancels when the font
// has no visible characters. Enter then has no effect, since ChooseGlyph needs a selection.
void OnGlyphGridKey(GlyphPicker& p, VX_EVENT* e) {
  if (e->key == SDLK_ESCAPE) {
    EndPicker(p, false);
    return;
  }
  if (e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) {
    ChooseGlyph(p, true);
    return;
  }
  const int32_t count = CodeCount(p);
  if (count == 0) return;
  const int32_t columns = GlyphColumns(p), page = columns * GlyphVisibleRows(p);
  int32_t next = p.Selected;
  switch (e->key) {
    case SDLK_LEFT: next = p.Selected - 1; break;
    case SDLK_RIGHT: next = p.Selected + 1; break;
    case SDLK_UP: next = p.Selected - columns; break;
    case SDLK_DOWN: next = p.Selected + columns; break;
    case SDLK_PAGEUP: next = p.Selected - page; break;
    case SDLK_PAGEDOWN: next = p.Selected + page; break;
    case SDLK_HOME: next = 0; break;
    case SDLK_END: next = count - 1; break;
    default: return;
  }
  // Clamping lets the moves above overshoot: Up from index 5 with 12 columns gives -7 and lands on
  // 0, and Page Down near the end lands on the last character.
  SelectGlyph(p, std::clamp(next, 0, count - 1));
}

bool OnGlyphGridEvent(VX_WIDGET* node, VX_EVENT* e) {
  auto* p = static_cast<GlyphPicker*>(node->state);
  if (!p) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintGrid(*p, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t hot = GlyphAtPoint(*p, static_cast<int32_t>(e->x), static_cast<int32_t>(e->y));
      // Repaints when the pointer enters another cell, not on each move within one.
      if (hot != p->Hot) {
        p->Hot = hot;
        vxWidget_Invalidate(node);
      }
      return false;
    }
    case VX_EV_LEAVE:
      if (p->Hot >= 0) {
        p->Hot = -1;
        vxWidget_Invalidate(node);
      }
      return false;
    case VX_EV_LBUTTONDOWN: {
      vxHost_SetFocus(node->host, node);
      const int32_t index = GlyphAtPoint(*p, static_cast<int32_t>(e->x), static_cast<int32_t>(e->y));
      // A click on no cell gives -1 and is not passed on, because SelectGlyph would take it as a
      // request to clear the selection.
      if (index >= 0) SelectGlyph(*p, index);
      if (e->clicks >= 2) ChooseGlyph(*p, true);
      return true;
    }
    case VX_EV_WHEEL:
      // TopRow may leave its range here, and UpdateGlyphScroll brings it back: from row 1, one
      // notch up gives 1 - 3 = -2, which becomes 0.
      p->TopRow -= kWheelRows * static_cast<int32_t>(std::lround(e->wheelY));
      UpdateGlyphScroll(*p);
      return true;
    case VX_EV_FOCUSIN:
    case VX_EV_FOCUSOUT:
      vxWidget_Invalidate(node);
      return false;
    case VX_EV_KEYDOWN:
      // Tab is left to the form, so the keys lead out of the grid to the
      // code box, the font list and the buttons.
      if (e->key == SDLK_TAB) return false;
      OnGlyphGridKey(*p, e);
      return true;
    case VX_EV_TEXT:
      return true;
    default:
      return false;
  }
}

void OnGlyphPickerButton(VX_WIDGET* button, int32_t) {
  GlyphPicker* p = PickerOf(button);
  if (!p) return;
  if (button == p->AddButton) {
    if (!p->OnAddFont) return;
    const int32_t n = p->OnAddFont(p->UserData, *p);
    // A negative index from the callback means no change, so the list, the selection and the
    // scroll position stay as they are.
    if (n >= 0) RefreshGlyphFontList(*p, n);
  } else if (button == p->RemoveButton) {
    const int32_t count = static_cast<int32_t>(p->Fonts.size());
    // The callback has already shrunk Fonts when the next font is worked out. Removing index 2 of
    // 3 leaves size 2, so min(2, 1) shows font 1; removing the sole font gives min(0, -1) = -1,
    // which empties the grid.
    if (p->OnRemoveFont && p->CurrentFont >= 0 && p->CurrentFont < count &&
        p->OnRemoveFont(p->UserData, *p, p->CurrentFont))
      RefreshGlyphFontList(*p, std::min(p->CurrentFont, static_cast<int32_t>(p->Fonts.size()) - 1));
  } else if (button == p->NoneButton) {
    // "None" counts as a choice: Result becomes true, and the empty text with font -1 tells it
    // from a glyph.
    p->SelectedText.clear();
    p->SelectedFont = -1;
    EndPicker(*p, true);
  } else if (button == p->SelectButton) {
    ChooseGlyph(*p, true);
  } else if (button == p->CloseButton) {
    EndPicker(*p, false);
  }
}

void OnGlyphFontSelChange(VX_WIDGET* list, int64_t row) {
  GlyphPicker* p = PickerOf(list);
  // Filling is set while code rebuilds the list or sets its row; acting on such a change would
  // load a font too early or twice.
  if (!p || p->Filling || row < 0) return;
  // The code is read before the load, which clears Codes. The same character is then selected in
  // the new font if it is there; 0 matches nothing, as Codes starts at 32.
  const uint32_t keep = p->Selected >= 0 ? p->Codes[static_cast<size_t>(p->Selected)] : 0;
  LoadGlyphFont(*p, static_cast<int32_t>(vxListTree_GetItemData(list, row)), keep);
}

std::u16string OnGlyphFontTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }

// Runs on each change of the text, so the selection follows the typing. For "E824" the codes tried
// are E, E8 (232), E82 (3714) and E824; one the font lacks leaves the selection alone.
void OnGlyphCodeChange(VX_WIDGET* box) {
  GlyphPicker* p = PickerOf(box);
  if (!p) return;
  const uint32_t code = ParseGlyphCode(vxTextBox_GetText(box));
  if (code == 0) return;
  const auto at = std::find(p->Codes.begin(), p->Codes.end(), code);
  if (at != p->Codes.end()) SelectGlyph(*p, static_cast<int32_t>(at - p->Codes.begin()));
}

void OnGlyphScroll(VX_WIDGET* bar, int64_t position) {
  GlyphPicker* p = PickerOf(bar);
  if (!p) return;
  // The bar already stands at this position, so the grid is just repainted, without setting the
  // bar's range again from its own callback.
  p->TopRow = static_cast<int32_t>(position);
  vxWidget_Invalidate(p->Grid);
}

void OnGlyphPickerResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* p = static_cast<GlyphPicker*>(form->Tag)) LayoutGlyphPicker(*p);
}

VX_WIDGET* IconButton(GlyphPicker& p, VX_WIDGET* parent, const char16_t* glyph, const char16_t* key,
                      const char16_t* english) {
  return CreateDialogGlyphButton(parent, p.Form, glyph, key, english, OnGlyphPickerButton);
}

}  // namespace

// At least 1, also before the grid exists or has a size, because callers divide by it. A grid 480
// wide with 40 pixel cells has 12 columns.
int32_t GlyphColumns(const GlyphPicker& p) {
  const int32_t C = S(p, kCell);
  return std::max(1, p.Grid && C > 0 ? p.Grid->width / C : 1);
}

// Counts whole rows, so a cut-off row at the bottom is left out and SelectGlyph scrolls until the
// selected cell shows in full.
int32_t GlyphVisibleRows(const GlyphPicker& p) {
  const int32_t C = S(p, kCell);
  return std::max(1, p.Grid && C > 0 ? p.Grid->height / C : 1);
}

void OpenGlyphPicker(GlyphPicker& p, VX_FORM* owner, const std::u16string& currentGlyph) {
  p.Result = false;
  p.Form = CreateDialogWindow(Translate(u"designer.glyph_title", u"Glyph Picker"), owner, 760, 520);
  if (!p.Form) return;
  // The form keeps a plain pointer, so the picker must stay at the same address until the form is
  // destroyed.
  p.Form->Tag = &p;
  vxForm_OnClose(p.Form, AllowDialogClose);
  VX_WIDGET* c = vxForm_Widget(p.Form);
  // Stays set until the first row is selected below, so that OnGlyphFontSelChange does not load a
  // font while the dialog is half built.
  p.Filling = true;
  p.FontList = CreateListView(c, p.Form, 200, {});
  // The item data is the index into Fonts, which OnGlyphFontSelChange reads back.
  for (size_t i = 0; i < p.Fonts.size(); ++i) vxListTree_AddString(p.FontList, p.Fonts[i].Name, i, 0);
  vxListTree_SetSelChangeCallback(p.FontList, OnGlyphFontSelChange);
  vxListTree_SetTooltipCallback(p.FontList, OnGlyphFontTooltip);
  p.AddButton = IconButton(p, c, kAddGlyph, u"designer.glyph_add_font", u"Add a font...");
  p.RemoveButton = IconButton(p, c, kRemoveGlyph, u"designer.glyph_remove_font", u"Remove the font");
  // Offered only where the caller can add or remove a font (in a project).
  vxWidget_SetEnabled(p.AddButton, p.OnAddFont != nullptr);
  vxWidget_SetEnabled(p.RemoveButton, p.OnRemoveFont != nullptr && !p.Fonts.empty());
  p.CodeLabelCaption = CreateDialogLabel(c, Translate(u"designer.glyph_search", u"Code"));
  p.CodeBox = CreateDialogTextBox(c, 1);
  vxTextBox_SetCueBannerText(p.CodeBox, u"E824");
  vxTextBox_SetChangeCallback(p.CodeBox, OnGlyphCodeChange);
  p.Grid = vxWidget_Create(c, 1, OnGlyphGridEvent, &p);
  p.Grid->tabStop = 1;
  p.ScrollBar = vxScrollBar_Create(c, 1, true);
  vxScrollBar_SetScrollCallback(p.ScrollBar, OnGlyphScroll);
  p.Preview = CreateDialogLabel(c, u"");
  vxLabel_SetAlign(p.Preview, 1);
  p.CodeText = CreateDialogLabel(c, u"");
  p.NoneButton = CreateDialogButton(c, 1, u"designer.res_none", u"(none)", OnGlyphPickerButton);
  p.SelectButton = CreateDialogButton(c, 1, u"designer.res_select", u"Select", OnGlyphPickerButton);
  p.CloseButton = CreateDialogButton(c, 1, u"designer.res_close", u"Close", OnGlyphPickerButton);
  // Enter chooses as on the grid, also after a code typed in the search box
  // or a font picked in the list; with nothing selected Select is disabled
  // and Enter does nothing.
  vxButton_SetDefault(p.SelectButton, true);
  vxForm_OnResize(p.Form, OnGlyphPickerResize);
  vxForm_Show(p.Form);
  // The layout comes before the first load, since SelectGlyph needs the grid's real size to scroll
  // to the starting character.
  LayoutGlyphPicker(p);
  // One UTF-16 unit is enough, because LoadGlyphFont lists codes up to 0xFFFF. An empty string
  // gives 0, which selects nothing.
  const uint32_t startCode = currentGlyph.empty() ? 0 : currentGlyph[0];
  const int32_t count = static_cast<int32_t>(p.Fonts.size());
  const int32_t startFont = p.InitialFont >= 0 && p.InitialFont < count ? p.InitialFont : 0;
  vxListTree_SetCurSel(p.FontList, count > 0 ? startFont : -1);
  p.Filling = false;
  if (count > 0) LoadGlyphFont(p, startFont, startCode);
  else SelectGlyph(p, -1);
  vxHost_SetFocus(p.Form->Host, p.Grid);
}

bool RunGlyphPicker(GlyphPicker& p) {
  if (!p.Form) return false;
  // EndPicker passes this flag to EndDialogLoop, so it has to be set for just as long as the modal
  // loop runs.
  p.Modal = true;
  vxForm_ShowModal(p.Form);
  p.Modal = false;
  return p.Result;
}

void DestroyGlyphPicker(GlyphPicker& p) {
  vxForm_Destroy(p.Form);
  p.Form = nullptr;
  p.GridFont = p.PreviewFont = nullptr;  // the host's fonts, closed with it
}

// Makes a font current and rebuilds Codes from it. An index out of range changes nothing; a file
// that cannot be opened leaves Codes empty and the selection cleared.
void LoadGlyphFont(GlyphPicker& p, int32_t font, uint32_t selectCode) {
  if (font < 0 || font >= static_cast<int32_t>(p.Fonts.size())) return;
  p.CurrentFont = font;
  const std::u16string& path = p.Fonts[static_cast<size_t>(font)].Path;
  p.GridFont = vxHost_OpenFont(p.Form->Host, path, kGridPoints);
  p.PreviewFont = vxHost_OpenFont(p.Form->Host, path, kPreviewPoints);
  if (p.PreviewFont) vxLabel_SetFont(p.Preview, p.PreviewFont);
  p.Codes.clear();
  if (p.GridFont) {
    for (uint32_t code = 32; code <= 0xFFFF; ++code) {
      // D800 to DFFF are the UTF-16 surrogates, which are not characters by themselves.
      if (code >= 0xD800 && code <= 0xDFFF) continue;
      if (HasVisibleGlyph(p.GridFont, code)) p.Codes.push_back(code);
    }
  }
  p.Hot = -1;
  // Set before SelectGlyph, which scrolls from here just as far as the selected row needs.
  p.TopRow = 0;
  const auto at = std::find(p.Codes.begin(), p.Codes.end(), selectCode);
  // This call must follow the rebuild: until it runs, Selected is still an index into the former
  // font's Codes.
  SelectGlyph(p, p.GridFont && at != p.Codes.end() ? static_cast<int32_t>(at - p.Codes.begin()) : -1);
}

// Rebuilds the list after Fonts has changed and shows the given font; an index out of range shows
// none. Both branches drop Filling before they go on, so later clicks in the list are heard.
void RefreshGlyphFontList(GlyphPicker& p, int32_t font) {
  p.Filling = true;
  vxListTree_Clear(p.FontList);
  for (size_t i = 0; i < p.Fonts.size(); ++i) vxListTree_AddString(p.FontList, p.Fonts[i].Name, i, 0);
  if (font < 0 || font >= static_cast<int32_t>(p.Fonts.size())) {
    p.Filling = false;
    p.CurrentFont = -1;
    p.Codes.clear();
    p.GridFont = nullptr;
    SelectGlyph(p, -1);
  } else {
    vxListTree_SetCurSel(p.FontList, font);
    p.Filling = false;
    LoadGlyphFont(p, font, 0);
  }
  vxWidget_SetEnabled(p.RemoveButton, p.OnRemoveFont != nullptr && !p.Fonts.empty());
}

// Selects a character by its index in Codes; an index outside them clears the selection and
// disables Select. The layout calls it with the present index just to scroll.
void SelectGlyph(GlyphPicker& p, int32_t index) {
  if (index >= 0 && index < CodeCount(p)) {
    p.Selected = index;
    const int32_t row = index / GlyphColumns(p), rows = GlyphVisibleRows(p);
    // Scrolls by the least that shows the row: with 12 columns, 8 visible rows and TopRow 0, index
    // 100 is in row 8, so TopRow becomes 8 - 8 + 1 = 1.
    if (row < p.TopRow) p.TopRow = row;
    else if (row >= p.TopRow + rows) p.TopRow = row - rows + 1;
    const uint32_t code = p.Codes[static_cast<size_t>(index)];
    vxLabel_SetText(p.Preview, CharacterOf(code));
    vxLabel_SetText(p.CodeText, GlyphCodeText(code));
    vxWidget_SetEnabled(p.SelectButton, true);
  } else {
    p.Selected = -1;
    vxLabel_SetText(p.Preview, u"");
    vxLabel_SetText(p.CodeText, u"");
    vxWidget_SetEnabled(p.SelectButton, false);
  }
  UpdateGlyphScroll(p);
}

void ChooseGlyph(GlyphPicker& p, bool choice) {
  if (choice) {
    // With nothing selected the dialog stays open and the result fields are not touched.
    if (p.Selected < 0) return;
    p.SelectedText = CharacterOf(p.Codes[static_cast<size_t>(p.Selected)]);
    p.SelectedFont = p.CurrentFont;
  }
  EndPicker(p, choice);
}

void UpdateGlyphScroll(GlyphPicker& p) {
  const int32_t total = TotalRows(p), rows = GlyphVisibleRows(p);
  // The outer max wins when the rows all fit: 3 rows in a space for 8 give a limit of -5, and
  // TopRow becomes 0. std::clamp is undefined for such a reversed range.
  p.TopRow = std::max(0, std::min(p.TopRow, total - rows));
  vxScrollBar_SetRange(p.ScrollBar, total, rows, p.TopRow);
  vxWidget_Invalidate(p.Grid);
}

int32_t GlyphAtPoint(const GlyphPicker& p, int32_t x, int32_t y) {
  const int32_t C = S(p, kCell);
  // Negative points must go before the division, which rounds toward zero: -5 / 40 is 0 and would
  // hit the first column.
  if (x < 0 || y < 0 || C <= 0) return -1;
  const int32_t columns = GlyphColumns(p), column = x / C, row = y / C;
  // A point right of the last column would otherwise count as a cell of the next row.
  if (column >= columns) return -1;
  // With 40 pixel cells, 12 columns and TopRow 2, the point (85, 50) is column 2 of row 1, so the
  // index is (1 + 2) * 12 + 2 = 38.
  const int32_t index = (row + p.TopRow) * columns + column;
  return index < CodeCount(p) ? index : -1;
}

uint32_t ParseGlyphCode(const std::u16string& text) {
  std::u16string t = vx::TrimBlanks(text);
  for (auto& ch : t)
    if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
  // The prefix goes before the length is checked, so "0x1F600" passes with its five digits, while
  // a bare "U+" is empty and gives 0.
  if (t.starts_with(u"U+") || t.starts_with(u"0X")) t.erase(0, 2);
  // Six hex digits reach at most FFFFFF, so the sum below cannot overflow 32 bits.
  if (t.empty() || t.size() > 6) return 0;
  uint32_t code = 0;
  for (char16_t ch : t) {
    if (ch >= u'0' && ch <= u'9') code = code * 16 + (ch - u'0');
    else if (ch >= u'A' && ch <= u'F') code = code * 16 + (ch - u'A' + 10);
    else return 0;
  }
  return code;
}

std::u16string GlyphCodeText(uint32_t code) {
  char digits[16];
  SDL_snprintf(digits, sizeof digits, code >= 0x10000 ? "U+%06X" : "U+%04X", code);
  return vx::U16(digits);
}

void LayoutGlyphPicker(GlyphPicker& p) {
  VX_WIDGET* client = vxForm_Widget(p.Form);
  if (!client) return;
  const int32_t W = client->width, H = client->height;
  const int32_t M = S(p, 10), L = S(p, 32), E = S(p, 200), B = S(p, 100), SB = S(p, 12), P = S(p, 64);
  const int32_t icon = S(p, 40), C = S(p, kCell);
  // Top of the button row. The list and the preview are measured upward from it and the grid takes
  // what is left: in a 760 by 520 client at scale 1, y0 is 478, previewTop 404 and the grid 342
  // high.
  const int32_t y0 = H - M - L;
  int32_t listH = std::max(0, y0 - 2 * M);
  listH = std::max(0, listH - (L + M));
  vxWidget_SetBounds(p.AddButton, M, M + listH + M, icon, L);
  vxWidget_SetBounds(p.RemoveButton, 2 * M + icon, M + listH + M, icon, L);
  vxWidget_SetBounds(p.FontList, M, M, E, listH);
  const int32_t x1 = E + 2 * M;
  vxWidget_SetBounds(p.CodeLabelCaption, x1, M, S(p, 50), L);
  vxWidget_SetBounds(p.CodeBox, E + 3 * M + S(p, 50), M, S(p, 140), L);
  const int32_t previewTop = y0 - M - P;
  vxWidget_SetBounds(p.Preview, x1, previewTop, 2 * P, P);
  vxWidget_SetBounds(p.CodeText, E + 3 * M + 2 * P, previewTop + (P - L) / 2, S(p, 120), L);
  const int32_t gridH = std::max(0, previewTop - (3 * M + L));
  int32_t gridW = std::max(0, W - (E + 3 * M) - SB);
  // Cuts the width to whole cells so that the scroll bar sits right beside the last column: 518 -
  // 518 % 40 = 480, which is 12 columns.
  if (C > 0) gridW -= gridW % C;
  vxWidget_SetBounds(p.Grid, x1, 2 * M + L, gridW, gridH);
  vxWidget_SetBounds(p.ScrollBar, x1 + gridW, 2 * M + L, SB, gridH);
  const int32_t bw = DialogButtonWidth(B, {p.NoneButton, p.SelectButton, p.CloseButton});
  vxWidget_SetBounds(p.NoneButton, W - 3 * (M + bw), y0, bw, L);
  vxWidget_SetBounds(p.SelectButton, W - 2 * (M + bw), y0, bw, L);
  vxWidget_SetBounds(p.CloseButton, W - (M + bw), y0, bw, L);
  // A new width changes the column count and with it the row of the selected character, so
  // selecting it again scrolls it back into view.
  if (p.Selected >= 0) SelectGlyph(p, p.Selected);
  else UpdateGlyphScroll(p);
}
