#include "panels/find_bar.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>
#include <cstring>

#include "core/i18n/i18n.h"
#include "panels/composite.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {
namespace {

// Design units.
constexpr int32_t kRowHeight = 26;
constexpr int32_t kPad = 3;
constexpr int32_t kGap = 6;
constexpr int32_t kMinLabel = 84;
constexpr int32_t kBoxWidth = 280;
constexpr int32_t kBoxMin = 140;
constexpr int32_t kOptionsMin = 240;
constexpr int32_t kReplaceMin = 160;

// The icon font's own arrow and dismiss glyphs: the code points of another
// icon font's chevrons (E70E, E70D, E711) draw houses in this one.
constexpr char16_t kGlyphPrevious[] = {0xF19B, 0};
constexpr char16_t kGlyphNext[] = {0xF148, 0};
constexpr char16_t kGlyphClose[] = {0xF369, 0};

// The modes whose status is an instruction set on opening, which the box
// makes room for; the counts of Find and Replace change as the user types,
// and a box that changed its width with them would jump under the caret.
bool HintMode(int64_t mode) {
  return mode == kFindModeGoToLine || mode == kFindModeInFiles || mode == kFindModeArguments;
}

int32_t S(FindBar* bar, int32_t units) { return vxHost_Scale(bar->Node ? bar->Node->host : nullptr, units); }

void Send(FindBar* bar, int32_t action) {
  if (bar->Action) bar->Action(bar->Owner, action);
}

int32_t ToolIndex(VX_WIDGET* toolbar, int32_t id) { return vxToolbar_IndexOf(toolbar, id); }

bool ToolChecked(FindBar* bar, int32_t id) {
  return vxToolbar_IsButtonSelected(bar->OptionsBar, ToolIndex(bar->OptionsBar, id));
}

void CheckTool(FindBar* bar, int32_t id, bool on) {
  vxToolbar_SelectButton(bar->OptionsBar, ToolIndex(bar->OptionsBar, id), on);
}

TTF_Font* InterfaceFont(FindBar* bar) {
  VX_FORM* form = vxForm_FromWidget(bar->Node);
  TTF_Font* font = vxForm_Font(form, VXFONT_UI);
  return font ? font : (bar->Node && bar->Node->host ? bar->Node->host->defaultFont : nullptr);
}

void PaintFindBar(FindBar* bar, VX_PAINT* p) {
  VX_WIDGET* node = bar->Node;
  const VXTHEME_COLORS theme = vxTheme_Current();
  vxPaint_SetFillColor(p, theme.Surface);
  const VXRECT all{0, 0, node->width, node->height};
  vxPaint_FillRect(p, &all);
  vxPaint_SetFont(p, InterfaceFont(bar));
  vxPaint_SetTextColor(p, theme.TextDim);
  const int32_t rh = S(bar, kRowHeight), gap = S(bar, kGap);
  const VXRECT label{gap, 0, gap + bar->LabelWidth, rh};
  vxPaint_DrawText(p, FindModeLabel(bar->Mode, false), &label, VX_TEXT_LEFT);
  if (bar->Mode == kFindModeReplace) {
    const VXRECT second{gap, rh, gap + bar->LabelWidth, 2 * rh};
    vxPaint_DrawText(p, FindModeLabel(bar->Mode, true), &second, VX_TEXT_LEFT);
  }
  if (bar->StatusText.empty()) return;
  vxPaint_SetTextColor(p, theme.TextDim);
  const VXRECT status{FindBarStatusLeft(bar), 0, node->width, rh};
  vxPaint_DrawText(p, bar->StatusText, &status, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
}

bool OnFindBarEvent(VX_WIDGET* node, VX_EVENT* e) {
  auto* bar = static_cast<FindBar*>(node->state);
  if (!bar) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      PaintFindBar(bar, e->painter);
      return true;
    case VX_EV_RESIZED:
      LayoutFindBar(bar);
      return true;
    case VX_EV_THEME:
      ApplyFindBarTheme(bar);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      node->state = nullptr;  // the record belongs to the main window
      return false;
    default:
      return false;
  }
}

bool IsEnterKey(int32_t key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

bool OnFindBoxMessage(VXTEXTBOX_MESSAGEINFO* m) {
  auto* bar = FindCompositePanel<FindBar>(m->hTextBox);
  if (!bar) return false;
  if (m->Kind == VX_EV_KEYDOWN) {
    if (IsEnterKey(m->Key)) {
      const bool primary = (m->Modifiers & SDL_KMOD_CTRL) != 0, alt = (m->Modifiers & SDL_KMOD_ALT) != 0;
      const bool shift = (m->Modifiers & SDL_KMOD_SHIFT) != 0;
      if (bar->Mode == kFindModeArguments)
        Send(bar, kFindActionArguments);
      else if (bar->Mode == kFindModeInFiles)
        Send(bar, kFindActionInFiles);
      else if (bar->Mode == kFindModeGoToLine)
        Send(bar, kFindActionGoToLine);
      else if (primary && alt) {
        if (bar->Mode == kFindModeReplace) Send(bar, kFindActionReplaceAll);
      } else if (m->hTextBox == bar->ReplaceBox)
        Send(bar, kFindActionReplace);
      else
        Send(bar, shift ? kFindActionPrevious : kFindActionNext);
      return true;
    }
    if (m->Key == SDLK_ESCAPE) {
      Send(bar, kFindActionClose);
      return true;
    }
    // Tab goes round the bar's own boxes (the switches and buttons take no
    // keyboard): left to the window, it would land in the code, where the
    // next keys typed for the bar would edit the file. Ctrl+Tab still
    // changes the file in front.
    if (m->Key == SDLK_TAB && (m->Modifiers & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) == 0) {
      VX_WIDGET* next = bar->Mode == kFindModeReplace && m->hTextBox == bar->FindBox ? bar->ReplaceBox : bar->FindBox;
      if (next != m->hTextBox && bar->Node && bar->Node->host) vxHost_SetFocus(bar->Node->host, next);
      return true;
    }
    return false;
  }
  if (m->Kind == VX_EV_TEXT && m->Text) {
    // A line break or an escape never becomes part of a search text.
    return std::strcmp(m->Text, "\r") == 0 || std::strcmp(m->Text, "\n") == 0 || std::strcmp(m->Text, "\x1b") == 0;
  }
  return false;
}

void OnFindTextChange(VX_WIDGET* box) {
  auto* bar = FindCompositePanel<FindBar>(box);
  if (bar && (bar->Mode == kFindModeFind || bar->Mode == kFindModeReplace)) Send(bar, kFindActionTextChanged);
}

void OnFindToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t id) {
  auto* bar = FindCompositePanel<FindBar>(toolbar);
  if (!bar) return;
  switch (id) {
    case kFindToolPrevious: Send(bar, kFindActionPrevious); break;
    case kFindToolNext: Send(bar, kFindActionNext); break;
    case kFindToolClose: Send(bar, kFindActionClose); break;
    case kFindToolReplace: Send(bar, kFindActionReplace); break;
    case kFindToolReplaceAll: Send(bar, kFindActionReplaceAll); break;
    default: break;
  }
}

// A switch changes what matches, so the count and the marks shown for the
// old switches would be wrong: in find and replace it searches again as an
// edit of the text does. The other modes read the switches when they run.
void OnFindSwitchChange(VX_WIDGET* toolbar, int32_t, bool) {
  auto* bar = FindCompositePanel<FindBar>(toolbar);
  if (bar && bar->Visible && (bar->Mode == kFindModeFind || bar->Mode == kFindModeReplace))
    Send(bar, kFindActionTextChanged);
}

}  // namespace

std::u16string FindModeLabel(int64_t mode, bool secondRow) {
  if (secondRow) return Translate(u"find.label_replace", u"Replace:");
  switch (mode) {
    case kFindModeGoToLine: return Translate(u"find.label_line", u"Line:");
    case kFindModeInFiles: return Translate(u"find.label_files", u"In files:");
    case kFindModeArguments: return Translate(u"find.label_arguments", u"Arguments:");
    default: return Translate(u"find.label_find", u"Find:");
  }
}

void CreateFindBar(FindBar* bar, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!bar || !parent) return;
  bar->Owner = owner;
  bar->Node = vxWidget_Create(parent, -id, OnFindBarEvent, bar);
  if (!bar->Node) return;
  bar->FindBox = vxTextBox_Create(bar->Node, 1, false);
  vxTextBox_SetMargins(bar->FindBox, vxControl_Scale(bar->FindBox, 4), vxControl_Scale(bar->FindBox, 4));
  bar->ReplaceBox = vxTextBox_Create(bar->Node, 2, false);
  vxTextBox_SetMargins(bar->ReplaceBox, vxControl_Scale(bar->ReplaceBox, 4), vxControl_Scale(bar->ReplaceBox, 4));
  vxTextBox_SetSelectOnFocus(bar->FindBox, true);
  // The last replacement stays in its box: Tab into it and typing replaces
  // it, as in the find box, instead of adding to it.
  vxTextBox_SetSelectOnFocus(bar->ReplaceBox, true);
  vxTextBox_SetChangeCallback(bar->FindBox, OnFindTextChange);
  vxTextBox_SetMessageCallback(bar->FindBox, OnFindBoxMessage);
  vxTextBox_SetMessageCallback(bar->ReplaceBox, OnFindBoxMessage);

  bar->OptionsBar = vxToolbar_Create(bar->Node, 3);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_TOGGLE, u"", u"Aa", kFindToolMatchCase, 0);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_TOGGLE, u"", u"W", kFindToolWholeWord, 0);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_TOGGLE, u"", u".*", kFindToolRegex, 0);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_TOGGLE, u"", u"Sel", kFindToolInSelection, 0);
  vxToolbar_AddSeparator(bar->OptionsBar);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_COMMAND, kGlyphPrevious, u"", kFindToolPrevious, 0);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_COMMAND, kGlyphNext, u"", kFindToolNext, 0);
  vxToolbar_AddItem(bar->OptionsBar, TBR_KIND_COMMAND, kGlyphClose, u"", kFindToolClose, 0);
  bar->ReplaceBar = vxToolbar_Create(bar->Node, 4);
  vxToolbar_AddItem(bar->ReplaceBar, TBR_KIND_COMMAND, u"", u"Replace", kFindToolReplace, 0);
  vxToolbar_AddItem(bar->ReplaceBar, TBR_KIND_COMMAND, u"", u"All", kFindToolReplaceAll, 0);
  vxToolbar_SetClickCallback(bar->OptionsBar, OnFindToolbarClick);
  vxToolbar_SetClickCallback(bar->ReplaceBar, OnFindToolbarClick);
  vxToolbar_SetSelChangeCallback(bar->OptionsBar, OnFindSwitchChange);

  ApplyFindBarTheme(bar);
  TranslateFindBar(bar);
  if (VX_FORM* form = vxForm_FromWidget(bar->Node)) {
    vxToolbar_SetGlyphFont(bar->OptionsBar, vxForm_Font(form, VXFONT_GLYPH));
    // Captions are measured in the interface font from the start, so the
    // layout's ideal widths are those the toolbars paint with.
    vxToolbar_SetTextFont(bar->OptionsBar, vxForm_Font(form, VXFONT_UI));
    vxToolbar_SetTextFont(bar->ReplaceBar, vxForm_Font(form, VXFONT_UI));
  }
  bar->Visible = false;
  vxWidget_SetVisible(bar->Node, false);
}

bool SpansLines(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

void OpenFindBar(FindBar* bar, int64_t mode, const std::u16string& text, bool multiline) {
  if (!bar || !bar->Node) return;
  const int64_t previous = bar->Mode;
  bar->Mode = mode;
  bar->Visible = true;
  if (mode == kFindModeGoToLine) {
    vxTextBox_SetText(bar->FindBox, u"");
  } else if (mode == kFindModeArguments) {
    vxTextBox_SetText(bar->FindBox, text);
  } else {
    // A line number or the arguments are never left behind as a search text.
    if (previous == kFindModeGoToLine || previous == kFindModeArguments) vxTextBox_SetText(bar->FindBox, u"");
    if (!text.empty() && !SpansLines(text)) vxTextBox_SetText(bar->FindBox, text);
  }
  const bool selOffered = mode != kFindModeInFiles && multiline;
  const int32_t sel = ToolIndex(bar->OptionsBar, kFindToolInSelection);
  vxToolbar_EnableButton(bar->OptionsBar, sel, selOffered);
  vxToolbar_SelectButton(bar->OptionsBar, sel, selOffered);
  bar->StatusText.clear();
  vxWidget_SetVisible(bar->Node, true);
  vxWidget_SetVisible(bar->OptionsBar, mode != kFindModeGoToLine && mode != kFindModeArguments);
  vxWidget_SetVisible(bar->ReplaceBox, mode == kFindModeReplace);
  vxWidget_SetVisible(bar->ReplaceBar, mode == kFindModeReplace);
  LayoutFindBar(bar);
  if (bar->Node->host) vxHost_SetFocus(bar->Node->host, bar->FindBox);
  vxTextBox_SelectAll(bar->FindBox);
  vxWidget_Invalidate(bar->Node);
}

void HideFindBar(FindBar* bar) {
  if (!bar) return;
  bar->Visible = false;
  vxWidget_SetVisible(bar->Node, false);
}

int32_t FindBarHeight(FindBar* bar) {
  if (!bar || !bar->Visible) return 0;
  // Two whole rows, as painted and laid out: scaling 52 units at once can
  // round one pixel short of two scaled rows and cut the second row.
  const int32_t row = S(bar, kRowHeight);
  return bar->Mode == kFindModeReplace ? 2 * row : row;
}

bool FindBarHasFocus(FindBar* bar) {
  if (!bar || !bar->Visible || !bar->Node || !bar->Node->host) return false;
  VX_WIDGET* focus = vxHost_Focus(bar->Node->host);
  return focus && (focus == bar->FindBox || focus == bar->ReplaceBox);
}

std::u16string GetFindText(FindBar* bar) { return bar ? vxTextBox_GetText(bar->FindBox) : std::u16string(); }
void SetFindText(FindBar* bar, const std::u16string& text) {
  if (bar) vxTextBox_SetText(bar->FindBox, text);
}
std::u16string GetReplaceText(FindBar* bar) { return bar ? vxTextBox_GetText(bar->ReplaceBox) : std::u16string(); }
void SetReplaceText(FindBar* bar, const std::u16string& text) {
  if (bar) vxTextBox_SetText(bar->ReplaceBox, text);
}

SearchOptions GetFindOptions(FindBar* bar) {
  SearchOptions o;
  if (!bar || !bar->OptionsBar) return o;
  o.MatchCase = ToolChecked(bar, kFindToolMatchCase);
  o.WholeWord = ToolChecked(bar, kFindToolWholeWord);
  o.Regex = ToolChecked(bar, kFindToolRegex);
  o.InSelection = ToolChecked(bar, kFindToolInSelection);
  o.RangeStart = o.RangeEnd = 0;
  return o;
}

void SetFindOptions(FindBar* bar, const SearchOptions& options) {
  if (!bar || !bar->OptionsBar) return;
  CheckTool(bar, kFindToolMatchCase, options.MatchCase != 0);
  CheckTool(bar, kFindToolWholeWord, options.WholeWord != 0);
  CheckTool(bar, kFindToolRegex, options.Regex != 0);
  CheckTool(bar, kFindToolInSelection, options.InSelection != 0);
}

void SetFindStatus(FindBar* bar, const std::u16string& text) {
  if (!bar) return;
  const bool relayout = bar->StatusText != text && HintMode(bar->Mode) && bar->Visible;
  bar->StatusText = text;
  if (relayout) LayoutFindBar(bar);
  vxWidget_Invalidate(bar->Node);
}

int32_t FindBarStatusLeft(FindBar* bar) {
  if (!bar) return 0;
  // The status starts after the box where the switches are hidden.
  VX_WIDGET* before = (bar->Mode == kFindModeGoToLine || bar->Mode == kFindModeArguments) ? bar->FindBox : bar->OptionsBar;
  return S(bar, kGap) + (before ? before->x + before->width : 0);
}

void TranslateFindBar(FindBar* bar) {
  if (!bar || !bar->Node) return;
  vxToolbar_SetButtonText(bar->OptionsBar, ToolIndex(bar->OptionsBar, kFindToolInSelection),
                          Translate(u"find.tool_sel", u"Sel"));
  vxToolbar_SetButtonText(bar->ReplaceBar, ToolIndex(bar->ReplaceBar, kFindToolReplace),
                          Translate(u"find.tool_replace", u"Replace"));
  vxToolbar_SetButtonText(bar->ReplaceBar, ToolIndex(bar->ReplaceBar, kFindToolReplaceAll),
                          Translate(u"find.tool_all", u"All"));
  if (bar->Visible) LayoutFindBar(bar);
  vxWidget_Invalidate(bar->Node);
}

void ApplyFindBarTheme(FindBar* bar) {
  if (!bar) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  VXTOOLBAR_COLORS colors = vxToolbar_ThemeColors(&theme);
  colors.BackColor = theme.Surface;  // the toolbars blend with the bar
  if (bar->OptionsBar) vxToolbar_SetColors(bar->OptionsBar, &colors);
  if (bar->ReplaceBar) vxToolbar_SetColors(bar->ReplaceBar, &colors);
}

void LayoutFindBar(FindBar* bar) {
  if (!bar || !bar->Node) return;
  TTF_Font* font = InterfaceFont(bar);
  int32_t label = S(bar, kMinLabel);
  for (int64_t mode : {kFindModeFind, kFindModeGoToLine, kFindModeInFiles, kFindModeArguments})
    label = std::max(label, vxFont_UTextWidth(font, FindModeLabel(mode, false)));
  label = std::max(label, vxFont_UTextWidth(font, FindModeLabel(kFindModeReplace, true)));
  bar->LabelWidth = label;
  const int32_t rh = S(bar, kRowHeight), pad = S(bar, kPad), gap = S(bar, kGap);
  int32_t bw = std::min(S(bar, kBoxWidth), (bar->Node->width + 1) / 2);
  const int32_t ow = std::max(S(bar, kOptionsMin), vxToolbar_GetIdealWidth(bar->OptionsBar));
  const int32_t rw = std::max(S(bar, kReplaceMin), vxToolbar_GetIdealWidth(bar->ReplaceBar));
  const int32_t x0 = label + gap;
  // A long instruction (German's are) narrows the box, down to half its
  // width, rather than being cut; only a still narrower bar cuts it.
  if (HintMode(bar->Mode) && !bar->StatusText.empty()) {
    const int32_t switches = bar->Mode == kFindModeInFiles ? gap + ow : 0;
    const int32_t room = bar->Node->width - (x0 + bw + switches + 2 * gap);
    const int32_t need = vxFont_UTextWidth(font, bar->StatusText);
    if (need > room) bw = std::max(std::min(bw, S(bar, kBoxMin)), bw - (need - room));
  }
  vxWidget_SetBounds(bar->FindBox, x0, pad, bw, rh - 2 * pad);
  vxWidget_SetBounds(bar->OptionsBar, x0 + bw + gap, 0, ow, rh);
  vxWidget_SetBounds(bar->ReplaceBox, x0, rh + pad, bw, rh - 2 * pad);
  vxWidget_SetBounds(bar->ReplaceBar, x0 + bw + gap, rh, rw, rh);
  vxWidget_Invalidate(bar->Node);
}

}  // namespace vx
