/*
 * Draws an entry box that holds a row of removable chips followed by a child text box, wraps them
 * over lines, and offers matching items in a popup while the user types. Typed text reaches the
 * token list through SplitInput and AddToken, popup picks go straight to AddToken, and both end in
 * a relayout and the change callback. One TokenBoxState, owned by the widget and freed on its
 * destroy event, is shared by the layout, painting, mouse, keyboard and popup code. Chips are
 * known by index, with -1 for none, so the selected, hot and pressed indices must be corrected
 * when the list changes. The text box holds the keyboard focus even while a chip is selected, and
 * its message callback sends those keys to the chip code.
 */
#include "vxControls/vxTokenBox/vxTokenBox.h"

#include <SDL3/SDL_keycode.h>

#include <algorithm>

#include "base/text.h"
#include "vxControls/vxCheckListPopup/vxCheckedText.h"
#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxFilter/vxFilter.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

bool g_init = false;

// One theme role per colour field, in the order the fields stand in the colour struct. Slots views
// that struct as a plain uint32_t array, so a field that is added or moved needs the same change
// here and in kTokenBoxColorSlots.
constexpr uint8_t kRoles[kTokenBoxColorSlots] = {
    VXROLE_Surface, VXROLE_Border,  VXROLE_FocusRing,    VXROLE_Text,    VXROLE_TextDim,        VXROLE_SurfaceHot,
    VXROLE_Border,  VXROLE_Selected, VXROLE_Text,        VXROLE_SelectedText, VXROLE_Error,     VXROLE_TextDim,
    VXROLE_TextHot, VXROLE_Divider, VXROLE_SurfaceDisabled, VXROLE_TextDisabled,
};

TokenBoxState* State(VX_WIDGET* node) { return vxWidget_StateOf<TokenBoxState>(node, vxTokenBox_Handler); }
// The text box is a direct child of the token box, so its parent leads back to the state; a null
// input or a foreign parent gives null.
TokenBoxState* FromInput(VX_WIDGET* input) { return State(input ? input->parent : nullptr); }
// The popup knows its owner only as a number: ShowSuggestions stores the state pointer there and
// the popup callbacks turn it back here.
TokenBoxState* FromOwner(uint64_t owner) { return reinterpret_cast<TokenBoxState*>(owner); }
uint32_t* Slots(TokenBoxState* s) { return reinterpret_cast<uint32_t*>(&s->Colors); }
int32_t S(const TokenBoxState* s, int32_t designUnits) { return vxControl_Scale(s->Widget, designUnits); }

// Strips only the plain space character, so tabs and other blanks stay: "  a b " becomes "a b",
// and a text of spaces becomes empty.
std::u16string TrimSpaces(std::u16string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && t[a] == u' ') ++a;
  while (b > a && t[b - 1] == u' ') --b;
  return std::u16string(t.substr(a, b - a));
}

std::u16string_view ItemKey(const TokenBoxItem& it) { return CheckedText_KeyOf(it.Key, it.Text); }

// Compares whole texts after folding both sides, and the first match in list order wins. Returns
// -1 when no item has the text.
int32_t FindItemByText(const TokenBoxState* s, std::u16string_view text) {
  const std::u16string folded = vxFilter_Fold(text);
  for (int32_t i = 0; i < s->ItemCount; ++i)
    if (vxFilter_Fold(s->Items[size_t(i)].Text) == folded) return i;
  return -1;
}

// Keys are compared exactly, without folding, so the free tokens "Red" and "red" count as two
// different keys.
bool HasKey(const TokenBoxState* s, std::u16string_view key) {
  return std::any_of(s->Tokens.begin(), s->Tokens.end(), [&](const TokenBoxToken& t) { return t.Key == key; });
}

// Updating is raised around the write so that OnInputChange ignores changes made by the box
// itself; otherwise SplitInput, which ends here, could be entered again from its own result. The
// caret goes to the end so typing carries on after the text put back.
void SetInputText(TokenBoxState* s, std::u16string_view text) {
  if (!s->Input) return;
  s->Updating = 1;
  vxTextBox_SetText(s->Input, text);
  const int32_t end = vxTextBox_GetTextLength(s->Input);
  vxTextBox_SetSel(s->Input, end, end);
  s->Updating = 0;
}

// ---- Layout -------------------------------------------------------------------

void Layout(TokenBoxState* s) {
  VX_WIDGET* node = s->Widget;
  // Leaves LayoutDirty set, so a later Paint or HitTest tries again.
  if (node->width <= 0) return;  // placed at the first resize
  s->LayoutDirty = 0;
  TTF_Font* font = vxControl_Font(node, s->Font);
  const int32_t P = S(s, 4), G = S(s, 4);
  // A line is as high as the font plus 6 units but at least 22, which also covers a missing font.
  const int32_t lineH = std::max((font ? vxFont_Height(font) : 0) + S(s, 6), S(s, 22));
  const int32_t right = node->width - P;
  const int32_t maxChip = S(s, s->MaxChipWidth);
  int32_t x = P, y = P, lines = 1;
  s->ChipRects.assign(s->Tokens.size(), VXRECT{});
  for (size_t i = 0; i < s->Tokens.size(); ++i) {
    const int32_t textW = font ? vxFont_UTextWidth(font, s->Tokens[i].Text) : 0;
    // Text, 8 units of padding on both sides and 16 for the close cross, capped by MaxChipWidth
    // and by the width of a line. At scale 1, text 50 pixels wide gives 50 + 16 + 16 = 82.
    const int32_t w = std::min({textW + 2 * S(s, 8) + S(s, 16), maxChip, right - P});
    if (x + w > right && x > P) {
      x = P;
      y += lineH + G;
      ++lines;
    }
    s->ChipRects[i] = {x, y, x + w, y + lineH};
    x += w + G;
  }
  // The input needs at least 48 units beside the last chip, or it moves to a line of its own.
  if (right - x < S(s, 48) && x > P) {
    x = P;
    y += lineH + G;
    ++lines;
  }
  // At least one pixel wide, even in a box narrower than its own padding.
  s->InputRect = {x, y, std::max(x + 1, right), y + lineH};
  s->ContentHeight = s->InputRect.bottom + P;
  // The height follows the line count up to AutoHeightMaxLines. At scale 1 with lines of 22
  // pixels, two lines want 8 + 44 + 4 = 56. InAutoSize keeps the resize event sent by
  // vxWidget_SetSize from starting a second layout inside this one.
  if (s->AutoHeight && !s->InAutoSize) {
    const int32_t shown = std::min(lines, s->AutoHeightMaxLines);
    const int32_t wanted = 2 * P + shown * lineH + (shown - 1) * G;
    if (wanted != node->height) {
      s->InAutoSize = 1;
      vxWidget_SetSize(node, node->width, wanted);
      s->InAutoSize = 0;
    }
  }
  // Computed after the resize above because it depends on the final height. The view is pinned to
  // the bottom, so the input line stays visible and the upper lines slide out: three lines of 22
  // make a content height of 82, and in a box 56 high ScrollY is 26, one line and its gap.
  s->ScrollY = std::max(0, s->ContentHeight - node->height);
  if (s->Input)
    vxWidget_SetBounds(s->Input, s->InputRect.left, s->InputRect.top - s->ScrollY,
                       s->InputRect.right - s->InputRect.left, s->InputRect.bottom - s->InputRect.top);
}

// Lays out at once instead of waiting for the next paint. The flag is set first so that it
// survives when Layout gives up on a box without width.
void Relayout(TokenBoxState* s) {
  s->LayoutDirty = 1;
  Layout(s);
  vxWidget_Invalidate(s->Widget);
}

// ChipRects are in content coordinates; painting and hit testing need them shifted by the scroll
// offset.
VXRECT ChipOnScreen(const TokenBoxState* s, size_t i) {
  VXRECT r = s->ChipRects[i];
  r.top -= s->ScrollY;
  r.bottom -= s->ScrollY;
  return r;
}

// A 16-unit square, centred vertically and 4 units in from the right end, in the same coordinates
// as the chip passed in. At scale 1 a chip from 4 to 26 with its right edge at 100 gives left 80,
// top 7, right 96, bottom 23.
VXRECT CloseRectOf(const TokenBoxState* s, const VXRECT& chip) {
  const int32_t size = S(s, 16), mid = chip.top + (chip.bottom - chip.top) / 2;
  const int32_t right = chip.right - S(s, 4);
  return {right - size, mid - size / 2, right, mid - size / 2 + size};
}

// Right and bottom edges are outside, so a point on the border of two touching rectangles belongs
// to one of them.
bool In(const VXRECT& r, float x, float y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int32_t HitTest(TokenBoxState* s, float x, float y, bool* onClose) {
  // The rectangles may be older than the token list, so a stale layout is redone before they are
  // searched.
  if (s->LayoutDirty) Layout(s);
  *onClose = false;
  for (size_t i = 0; i < s->ChipRects.size(); ++i) {
    const VXRECT chip = ChipOnScreen(s, i);
    if (!In(chip, x, y)) continue;
    *onClose = In(CloseRectOf(s, chip), x, y);
    return int32_t(i);
  }
  return -1;
}

// ---- Token list -----------------------------------------------------------------

bool AddToken(TokenBoxState* s, std::u16string_view text, int32_t item) {
  // Changes the list only: the caller must relayout and report the change. A false result means
  // refused, with the list left as it was by this call.
  const std::u16string t = TrimSpaces(text);
  if (t.empty()) return false;
  // The lookup runs in free entry too, so typing "red" where an item "Red" exists yields the
  // item's own text, key, tag and data instead of a free token.
  if (item < 0) item = FindItemByText(s, t);
  if (item < 0 && s->EntryMode == VXTB_ENTRY_ITEMS) return false;
  TokenBoxToken tok;
  if (item >= 0 && item < s->ItemCount) {
    const TokenBoxItem& it = s->Items[size_t(item)];
    tok.Text = it.Text;
    tok.Key = ItemKey(it);
    tok.ItemTag = it.ItemTag;
    tok.ItemData = it.ItemData;
    tok.IsFree = 0;
  } else {
    tok.Text = t;
    tok.Key = t;
  }
  // Zero means no limit.
  if (s->MaxTokens > 0 && s->TokenCount >= s->MaxTokens) return false;
  if (!s->AllowDuplicates && HasKey(s, tok.Key)) return false;
  if (s->TokenAddingCallback && !s->TokenAddingCallback(s->Widget, tok.Text, tok.Key)) return false;
  // Tested after the callback because it ran in between, and the token or the list may no longer
  // be what was checked above. An item whose own text is empty is refused here as well.
  if (tok.Text.empty()) return false;
  if (!s->AllowDuplicates && HasKey(s, tok.Key)) return false;
  s->Tokens.push_back(std::move(tok));
  // TokenCount mirrors the vector's size and is what the range checks use, so it is updated with
  // each change to the list.
  s->TokenCount = int32_t(s->Tokens.size());
  return true;
}

// Refuses a bad index, a disabled box and a veto from the callback. As with AddToken, the caller
// does the relayout and moves the chip indices that have shifted.
bool RemoveToken(TokenBoxState* s, int32_t index) {
  if (index < 0 || index >= s->TokenCount || !s->Enabled) return false;
  if (s->TokenRemovingCallback && !s->TokenRemovingCallback(s->Widget, index)) return false;
  s->Tokens.erase(s->Tokens.begin() + index);
  s->TokenCount = int32_t(s->Tokens.size());
  return true;
}

// Cuts the text at each separator character, adds the pieces in order and writes what is left back
// to the input. With keepLast the last piece is still being typed and is not offered: for
// separators ",;" the text "red, blu" adds "red" and leaves "blu". True means at least one token
// was added, even if a later piece was refused.
bool SplitInput(TokenBoxState* s, std::u16string_view text, bool keepLast) {
  std::vector<std::u16string> pieces(1);
  for (char16_t c : text) {
    if (s->TokenSeparators.find(c) != std::u16string::npos)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  // There is at least one piece, even for an empty text, so the subtraction cannot wrap.
  const size_t offered = keepLast ? pieces.size() - 1 : pieces.size();
  bool added = false;
  std::u16string rest;
  bool refused = false;
  for (size_t i = 0; i < offered; ++i) {
    if (TrimSpaces(pieces[i]).empty()) continue;
    if (AddToken(s, pieces[i], -1)) {
      added = true;
      continue;
    }
    // The first refusal ends the adding, and that piece goes back to the input with all the
    // non-blank ones after it, the unfinished last one included, so no typed text is lost. The
    // first separator joins them: "a;b;c" with "b" refused and separators ",;" leaves "b,c".
    refused = true;
    rest = TrimSpaces(pieces[i]);
    const std::u16string sep = s->TokenSeparators.substr(0, 1);
    for (size_t j = i + 1; j < pieces.size(); ++j)
      if (!TrimSpaces(pieces[j]).empty()) rest += sep + pieces[j];
    rest = TrimSpaces(rest);
    break;
  }
  if (!refused) {
    rest.clear();
    if (keepLast) {
      const std::u16string& last = pieces.back();
      // Only leading spaces go. A trailing space stays, since the user may be in the middle of a
      // text of several words.
      const size_t a = last.find_first_not_of(u' ');
      if (a != std::u16string::npos) rest = last.substr(a);
    }
  }
  // Happens even when nothing was added: a refused "dup," comes back as "dup", without its
  // separator.
  SetInputText(s, rest);
  return added;
}

// The placeholder belongs to an empty box, so the cue text is blanked as soon as there is a token.
void UpdateCue(TokenBoxState* s) {
  if (s->Input) vxTextBox_SetCueBannerText(s->Input, s->TokenCount == 0 ? std::u16string_view(s->PlaceholderText) : u"");
}

// Common end of a change by the user. The callback comes last, when the cue, the layout and an
// automatic height are already up to date.
void AfterTokenChange(TokenBoxState* s) {
  UpdateCue(s);
  Relayout(s);
  if (s->TokensChangedCallback) s->TokensChangedCallback(s->Widget);
}

// ---- Suggestions ------------------------------------------------------------------

void OnPopupActivate(uint64_t owner, int32_t r);
bool OnPopupKey(uint64_t owner, VX_EVENT* e);
// Nothing to record: the box keeps no open flag of its own and asks CheckListPopup_IsOpen instead.
void OnPopupClosed(uint64_t, bool) {}

// Rebuilds the list from the current input text. With forced set, as for the Down key, an empty
// input lists the items unfiltered; otherwise an empty input closes the popup.
void ShowSuggestions(TokenBoxState* s, bool forced) {
  const std::u16string text = s->Input ? vxTextBox_GetText(s->Input) : std::u16string();
  const std::u16string trimmed = TrimSpaces(text);
  if (trimmed.empty() && !forced) {
    CheckListPopup_Close(&s->Popup, false);
    return;
  }
  // Called before the matching, so the callback can refill the items for this text and have them
  // searched right away. It gets the text untrimmed.
  if (s->SuggestCallback) s->SuggestCallback(s->Widget, text);
  s->Matches.clear();
  VXFILTER filter{};
  const bool pattern = !trimmed.empty();
  if (pattern) vxFilter_Init(&filter, s->SuggestMatchMode, trimmed, false);
  for (int32_t i = 0; i < s->ItemCount && int32_t(s->Matches.size()) < s->MaxSuggestions; ++i) {
    const TokenBoxItem& it = s->Items[size_t(i)];
    // Items that are already tokens are left out, since AddToken would refuse them as duplicates.
    if (!s->AllowDuplicates && HasKey(s, ItemKey(it))) continue;
    if (pattern && !vxFilter_Matches(filter, it.Text, vxFilter_FoldFor(filter, it.Text))) continue;
    // Matches maps popup rows to item indices; OnPopupActivate depends on it.
    s->Matches.push_back(i);
  }
  s->MatchCount = int32_t(s->Matches.size());
  CheckListPopup& p = s->Popup;
  if (s->MatchCount == 0) {
    CheckListPopup_Close(&p, false);
    return;
  }
  // Read before ItemCount is overwritten below: an open popup with the same number of rows is only
  // refreshed, while another count closes and reopens it.
  const int32_t before = p.ItemCount;
  p.Items.clear();
  for (int32_t m : s->Matches) p.Items.push_back({s->Items[size_t(m)].Text, false, true});
  p.ItemCount = s->MatchCount;
  if (!CheckListPopup_IsOpen(&p) || before != s->MatchCount) {
    CheckListPopup_Close(&p, false);
    p.CheckMode = p.ShowSelectAll = p.ShowFilter = p.ShowButtons = false;
    p.MaxRows = s->MaxSuggestions;
    p.Font = s->Font;
    p.ClickThrough = true;
    // A raw pointer to the state, which is why the destroy event detaches the popup before the
    // state is deleted.
    p.Owner = reinterpret_cast<uint64_t>(s);
    p.OnActivate = OnPopupActivate;
    p.OnKey = OnPopupKey;
    p.OnClosed = OnPopupClosed;
    p.FilterText.clear();
    CheckListPopup_Open(&p, s->Widget);
  } else {
    CheckListPopup_Refresh(&p);
  }
}

void OnPopupActivate(uint64_t owner, int32_t r) {
  TokenBoxState* s = FromOwner(owner);
  // The row is an index into Matches, not into the items.
  if (r < 0 || r >= s->MatchCount) return;
  const int32_t item = s->Matches[size_t(r)];
  // The item index goes along so that, of two items with the same text, the one picked is added
  // and not the first found.
  if (AddToken(s, s->Items[size_t(item)].Text, item)) {
    SetInputText(s, u"");
    CheckListPopup_Close(&s->Popup, false);
    AfterTokenChange(s);
    return;
  }
  // Refused: the typed text stays in the input, but the popup closes all the same.
  CheckListPopup_Close(&s->Popup, false);
  UpdateCue(s);
  Relayout(s);
}

// Passes the popup's keys on to the input, so typing continues while the list is open, and reports
// them as handled whatever the input did with them.
bool OnPopupKey(uint64_t owner, VX_EVENT* e) {
  TokenBoxState* s = FromOwner(owner);
  if (s->Input) vxWidget_Send(s->Input, e);
  return true;
}

// ---- Input callbacks --------------------------------------------------------------

bool HasSeparator(const TokenBoxState* s, std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [&](char16_t c) { return s->TokenSeparators.find(c) != std::u16string::npos; });
}

void OnInputChange(VX_WIDGET* input) {
  TokenBoxState* s = FromInput(input);
  // Updating marks a text set by SetInputText, not typed by the user.
  if (!s || s->Updating) return;
  s->SelectedChip = -1;
  const std::u16string text = vxTextBox_GetText(input);
  // Does the work of AfterTokenChange with the suggestions put in before the callback.
  // ShowSuggestions has to follow SplitInput because it reads the input afresh: after "red,bl" it
  // should search for the remaining "bl".
  if (HasSeparator(s, text) && SplitInput(s, text, true)) {
    UpdateCue(s);
    Relayout(s);
    ShowSuggestions(s, false);
    if (s->TokensChangedCallback) s->TokensChangedCallback(s->Widget);
  } else {
    ShowSuggestions(s, false);
  }
  if (s->InputChangedCallback) s->InputChangedCallback(s->Widget);
}

void OnInputEnter(VX_WIDGET* input) {
  TokenBoxState* s = FromInput(input);
  if (!s) return;
  // Here the last piece is complete too and is offered. If nothing could be added, the refused
  // text stays in the input and the popup is left as it is.
  if (SplitInput(s, vxTextBox_GetText(input), false)) {
    CheckListPopup_Close(&s->Popup, false);
    AfterTokenChange(s);
  }
}

void OnInputFocus(VX_WIDGET* input, bool got) {
  TokenBoxState* s = FromInput(input);
  if (!s) return;
  s->Focused = got ? 1 : 0;
  // Leaving the input drops the chip selection and the popup. Pending text becomes tokens only
  // with CommitOnBlur; otherwise, or where a piece is refused, it stays in the input.
  if (!got) {
    s->SelectedChip = -1;
    CheckListPopup_Close(&s->Popup, false);
    const std::u16string text = vxTextBox_GetText(input);
    if (s->CommitOnBlur && !TrimSpaces(text).empty() && SplitInput(s, text, false)) AfterTokenChange(s);
  }
  vxWidget_Invalidate(s->Widget);
}

// Keys while a chip is selected; every one of them is handled except keys
// that return to the input.
bool ChipKey(TokenBoxState* s, int32_t key) {
  const int32_t last = s->TokenCount - 1;
  switch (key) {
    case SDLK_HOME:
      s->SelectedChip = 0;
      break;
    case SDLK_END:
    case SDLK_ESCAPE:
      s->SelectedChip = -1;
      break;
    case SDLK_RIGHT:
      // Going right past the last chip returns to the input, shown by -1, while going left stops
      // at the first chip.
      s->SelectedChip = s->SelectedChip >= last ? -1 : s->SelectedChip + 1;
      break;
    case SDLK_LEFT:
      s->SelectedChip = std::max(0, s->SelectedChip - 1);
      break;
    case SDLK_BACKSPACE:
    case SDLK_DELETE: {
      const int32_t at = s->SelectedChip;
      // Backspace moves the selection to the chip before, Delete keeps the index and so selects
      // the chip that slid into the gap. Of three chips with index 1 selected, Backspace selects 0
      // and Delete selects 1, the former third. Deleting the last one returns to the input. A
      // vetoed removal leaves the selection alone.
      if (RemoveToken(s, at)) {
        if (key == SDLK_BACKSPACE)
          s->SelectedChip = at > 0 ? at - 1 : (s->TokenCount > 0 ? 0 : -1);
        else
          s->SelectedChip = at < s->TokenCount ? at : -1;
        AfterTokenChange(s);
      }
      break;
    }
    default:
      // The key is not for chips: the selection ends and false lets the text box use it.
      s->SelectedChip = -1;
      vxWidget_Invalidate(s->Widget);
      return false;
  }
  vxWidget_Invalidate(s->Widget);
  return true;
}

bool OnInputMessage(VXTEXTBOX_MESSAGEINFO* m) {
  TokenBoxState* s = FromInput(m ? m->hTextBox : nullptr);
  if (!s || !s->Enabled) return false;
  if (m->Kind == VX_EV_TEXT) {
    // Typed characters end the chip selection but still go into the input.
    if (s->SelectedChip >= 0) {
      s->SelectedChip = -1;
      vxWidget_Invalidate(s->Widget);
    }
    return false;
  }
  if (m->Kind != VX_EV_KEYDOWN) return false;
  if (s->SelectedChip >= 0) return ChipKey(s, m->Key);
  // Combinations such as Shift+Left or Ctrl+Backspace keep their text box meaning. This comes
  // after the chip test, so a selected chip gets its keys whatever modifiers are held.
  if (m->Modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) return false;
  if (m->Key == SDLK_DOWN) {
    if (!CheckListPopup_IsOpen(&s->Popup)) ShowSuggestions(s, true);
    return true;
  }
  if (m->Key != SDLK_LEFT && m->Key != SDLK_BACKSPACE) return false;
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(s->Input, &a, &b);
  // Only a caret at the very start without a selection leads over to the chips; elsewhere the keys
  // edit the text. Left then selects the last chip, while Backspace removes it at once.
  if (a != 0 || b != 0 || s->TokenCount == 0) return false;
  if (m->Key == SDLK_LEFT) {
    s->SelectedChip = s->TokenCount - 1;
    vxWidget_Invalidate(s->Widget);
  } else if (RemoveToken(s, s->TokenCount - 1)) {
    AfterTokenChange(s);
  }
  return true;
}

void ApplyInputColors(TokenBoxState* s) {
  if (!s->Input) return;
  const VXTHEME_COLORS theme = vxWidget_Theme(s->Widget);
  // Starts from the text box's theme colours so that the fields not set below follow the theme,
  // then takes the box's own so the input blends into it. Needed again whenever the theme or the
  // enabled state changes.
  VXTEXTBOX_COLORS c = vxTextBox_ThemeColors(&theme);
  c.ForeColor = s->Colors.ForeColor;
  c.BackColor = c.OuterBackColor = s->Enabled ? s->Colors.BackColor : s->Colors.BackColorDisabled;
  c.CueColor = s->Colors.PlaceholderColor;
  c.ForeColorDisabled = s->Colors.ForeColorDisabled;
  vxTextBox_SetColors(s->Input, &c);
}

// ---- Painting -------------------------------------------------------------------

void PaintChip(TokenBoxState* s, const VXTOKENBOX_CHIPINFO& info) {
  VX_PAINT* p = info.Painter;
  const VXTOKENBOX_COLORS& c = s->Colors;
  // Disabled wins over selected, and selected over hot.
  uint32_t back = info.Hot ? c.ChipBackHot : c.ChipBack, fore = c.ChipText;
  if (!info.Enabled) {
    back = c.ChipBack;
    fore = c.ForeColorDisabled;
  } else if (info.Selected) {
    back = c.ChipBackFocused;
    fore = c.ChipTextFocused;
  }
  // The full height as corner size gives the chip round ends.
  const int32_t pill = info.ChipRect.bottom - info.ChipRect.top;
  const int32_t lw = std::max(1, S(s, 1));
  vxPaint_SetFillColor(p, back);
  vxPaint_FillRoundRect(p, &info.ChipRect, pill);
  if (info.Invalid) {
    vxPaint_SetLineColor(p, c.ChipBorderInvalid);
    vxPaint_FrameRoundRect(p, &info.ChipRect, pill, lw);
  }
  vxPaint_SetFont(p, vxControl_Font(s->Widget, s->Font));
  vxPaint_SetColors(p, fore, back);
  vxPaint_DrawText(p, info.Text, &info.TextRect, VX_TEXT_LEFT | VX_TEXT_VCENTER | VX_TEXT_ELLIPSIS);
  const bool hot = info.Enabled && (info.CloseHot || info.ClosePressed);
  if (hot) {
    vxPaint_SetFillColor(p, c.CloseBackHot);
    vxPaint_FillEllipse(p, &info.CloseRect, 0);
  }
  const VXRECT& r = info.CloseRect;
  // The cross fills the middle half: in a 16-pixel square the inset is 4 and the strokes span 8.
  const int32_t inset = (r.right - r.left) / 4;
  vxPaint_SetLineColor(p, !info.Enabled ? c.ForeColorDisabled : hot ? c.CloseGlyphHot : c.CloseGlyph);
  vxPaint_Line(p, lw, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset);
  vxPaint_Line(p, lw, r.left + inset, r.bottom - inset, r.right - inset, r.top + inset);
}

void Paint(TokenBoxState* s, VX_PAINT* p) {
  if (s->LayoutDirty) Layout(s);
  VX_WIDGET* node = s->Widget;
  const VXRECT bounds{0, 0, node->width, node->height};
  vxPaint_SetFillColor(p, s->Enabled ? s->Colors.BackColor : s->Colors.BackColorDisabled);
  vxPaint_FillRect(p, &bounds);
  // Bounded by both lists, because tokens can be added before a layout has given them rectangles,
  // for instance while the box has no width.
  for (size_t i = 0; i < s->Tokens.size() && i < s->ChipRects.size(); ++i) {
    const int32_t idx = int32_t(i);
    VXTOKENBOX_CHIPINFO info{};
    info.hBox = node;
    info.Painter = p;
    info.Index = idx;
    info.ChipRect = ChipOnScreen(s, i);
    info.CloseRect = CloseRectOf(s, info.ChipRect);
    // Ends 2 units before the close cross. For the 82-pixel chip of a 50-pixel text at scale 1
    // this leaves 82 - 8 - 2 - 16 - 4 = 52 pixels.
    info.TextRect = {info.ChipRect.left + S(s, 8), info.ChipRect.top, info.CloseRect.left - S(s, 2),
                     info.ChipRect.bottom};
    info.Text = s->Tokens[i].Text;
    info.Hot = s->HotChip == idx;
    info.CloseHot = s->HotChip == idx && s->HotClose;
    info.ClosePressed = s->PressedChip == idx && s->PressedClose;
    info.Selected = s->SelectedChip == idx;
    info.IsFree = s->Tokens[i].IsFree;
    info.Invalid = s->Tokens[i].Invalid;
    info.Enabled = s->Enabled;
    // The callback replaces the drawing of the chip only; background and border are still painted
    // here.
    if (s->PaintCallback)
      s->PaintCallback(&info);
    else
      PaintChip(s, info);
  }
  // Drawn last so that chips cut off by the scrolled view do not cover the border.
  vxPaint_SetLineColor(p, s->Focused ? s->Colors.BorderColorFocused : s->Colors.BorderColor);
  vxPaint_FrameRoundRect(p, &bounds, 0, std::max(1, S(s, 1)));
}

// ---- Box events ------------------------------------------------------------------

void MouseMove(TokenBoxState* s, float x, float y) {
  bool onClose = false;
  const int32_t chip = HitTest(s, x, y, &onClose);
  if (s->PressedChip >= 0) {
    // While a close cross is held, PressedClose says whether the pointer is still on it. Sliding
    // off and releasing cancels the removal; sliding back arms it again.
    const uint8_t still = chip == s->PressedChip && onClose ? 1 : 0;
    if (still != s->PressedClose) {
      s->PressedClose = still;
      vxWidget_Invalidate(s->Widget);
    }
  }
  if (chip != s->HotChip || uint8_t(onClose) != s->HotClose) {
    s->HotChip = chip;
    s->HotClose = onClose ? 1 : 0;
    vxWidget_Invalidate(s->Widget);
  }
}

void ButtonDown(TokenBoxState* s, float x, float y) {
  if (!s->Enabled) return;
  VX_WIDGET* node = s->Widget;
  // The input takes the focus even for a click on a chip, since the keys for a selected chip
  // arrive through its message callback.
  if (s->Input && node->host) vxHost_SetFocus(node->host, s->Input);
  bool onClose = false;
  const int32_t chip = HitTest(s, x, y, &onClose);
  if (chip >= 0 && onClose) {
    // Removal waits for the release; the capture brings that release here even when it happens
    // outside the box.
    s->PressedChip = chip;
    s->PressedClose = 1;
    vxWidget_SetCapture(node);
  } else if (chip >= 0) {
    s->SelectedChip = chip;
    if (s->ChipClickCallback) s->ChipClickCallback(node, chip);
  } else {
    s->SelectedChip = -1;
  }
  vxWidget_Invalidate(node);
}

void ButtonUp(TokenBoxState* s) {
  if (s->PressedChip < 0) return;
  // Copied and cleared before the capture is released, because a capture-lost event resets the
  // same two fields.
  const int32_t chip = s->PressedChip;
  const bool still = s->PressedClose != 0;
  s->PressedChip = -1;
  s->PressedClose = 0;
  if (s->Widget->host) vxHost_ReleaseCapture(s->Widget->host);
  if (still && RemoveToken(s, chip)) {
    // Indices after the removed chip have shifted, so the old selected and hot ones no longer fit.
    s->SelectedChip = s->HotChip = -1;
    AfterTokenChange(s);
  }
  vxWidget_Invalidate(s->Widget);
}

void ApplyTheme(TokenBoxState* s) {
  const VXTHEME_COLORS theme = vxWidget_Theme(s->Widget);
  vxControl_ThemeColors(s->Widget, &theme, kRoles, kTokenBoxColorSlots, Slots(s), "TokenBox");
  // Must follow the new box colours, from which the input's are taken.
  ApplyInputColors(s);
}

}  // namespace

VXTOKENBOX_COLORS vxTokenBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTOKENBOX_COLORS c{};
  // Without a theme all colours stay zero.
  if (theme) vxControl_FillColors(theme, kRoles, kTokenBoxColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxTokenBox_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxTokenBox_InitModule();
  auto* s = new TokenBoxState{};
  CheckListPopup_Init(&s->Popup);
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTokenBox_Handler, s);
  // Without a widget there will be no destroy event, so the state is freed here. After success the
  // handler's destroy case owns that job.
  if (!node) {
    delete s;
    return nullptr;
  }
  // Scaling, layout and colours all reach the widget through this field, so it is set before any
  // of them is used.
  s->Widget = node;
  vxControl_CreateColors(node, kRoles, kTokenBoxColorSlots, Slots(s), "TokenBox");
  s->Input = vxTextBox_Create(node, id, false);
  if (VX_WIDGET* input = s->Input) {
    vxTextBox_SetBorderWidth(input, 0);
    vxTextBox_SetChangeCallback(input, OnInputChange);
    vxTextBox_SetEnterPressedCallback(input, OnInputEnter);
    vxTextBox_SetKeepsEnter(input, true);
    vxTextBox_SetFocusCallback(input, OnInputFocus);
    vxTextBox_SetMessageCallback(input, OnInputMessage);
    ApplyInputColors(s);
  }
  return node;
}

// Returns the new item's index, or -1 without a token box. An open popup is not rebuilt.
int32_t vxTokenBox_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view key, int32_t tag,
                           uint64_t data) {
  TokenBoxState* s = State(node);
  if (!s) return -1;
  s->Items.push_back({std::u16string(text), std::u16string(key), tag, data});
  s->ItemCount = int32_t(s->Items.size());
  return s->ItemCount - 1;
}

void vxTokenBox_ClearItems(VX_WIDGET* node) {
  if (TokenBoxState* s = State(node)) {
    // Popup rows refer to items by index, so the popup and Matches go together with the items.
    // Existing tokens remain, as they hold their own copies of text, key, tag and data.
    CheckListPopup_Close(&s->Popup, false);
    s->Items.clear();
    s->ItemCount = 0;
    s->Matches.clear();
    s->MatchCount = 0;
  }
}

void vxTokenBox_SetEntryMode(VX_WIDGET* node, int32_t mode) {
  if (TokenBoxState* s = State(node)) {
    // Other values are ignored. Tokens already present are kept, even free ones when the mode
    // changes to items.
    if (mode == VXTB_ENTRY_FREE || mode == VXTB_ENTRY_ITEMS) s->EntryMode = mode;
  }
}
void vxTokenBox_SetTokenSeparators(VX_WIDGET* node, std::u16string_view separators) {
  // A set of single characters, each of which ends a token while typing. When empty, text is
  // turned into tokens only by Enter or by leaving the input.
  if (TokenBoxState* s = State(node)) s->TokenSeparators = separators;
}
void vxTokenBox_SetValueSeparator(VX_WIDGET* node, std::u16string_view separator) {
  if (TokenBoxState* s = State(node)) {
    // One whole string, used by the tokens text getter and setter and unrelated to the typing
    // separators. An empty one is ignored.
    if (!separator.empty()) s->ValueSeparator = separator;
  }
}
void vxTokenBox_SetAllowDuplicates(VX_WIDGET* node, bool on) {
  if (TokenBoxState* s = State(node)) s->AllowDuplicates = on ? 1 : 0;
}
void vxTokenBox_SetMaxTokens(VX_WIDGET* node, int32_t count) {
  // Negative counts become 0, no limit. Tokens above a lowered limit are not removed.
  if (TokenBoxState* s = State(node)) s->MaxTokens = std::max(0, count);
}
void vxTokenBox_SetMaxChipWidth(VX_WIDGET* node, int32_t designUnits) {
  if (TokenBoxState* s = State(node)) {
    if (designUnits <= 0) return;
    s->MaxChipWidth = designUnits;
    Relayout(s);
  }
}
void vxTokenBox_SetAutoHeight(VX_WIDGET* node, bool on, int32_t maxLines) {
  if (TokenBoxState* s = State(node)) {
    s->AutoHeight = on ? 1 : 0;
    // Zero or less keeps the previous line limit.
    if (maxLines > 0) s->AutoHeightMaxLines = maxLines;
    Relayout(s);
  }
}
void vxTokenBox_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text) {
  if (TokenBoxState* s = State(node)) {
    s->PlaceholderText = text;
    UpdateCue(s);
  }
}
void vxTokenBox_SetCommitOnBlur(VX_WIDGET* node, bool on) {
  if (TokenBoxState* s = State(node)) s->CommitOnBlur = on ? 1 : 0;
}
void vxTokenBox_SetMaxSuggestions(VX_WIDGET* node, int32_t count) {
  if (TokenBoxState* s = State(node)) {
    if (count > 0) s->MaxSuggestions = count;
  }
}
void vxTokenBox_SetFont(VX_WIDGET* node, TTF_Font* font) {
  TokenBoxState* s = State(node);
  if (!vxBasics_StoreFont(s, font)) return;
  // Chip widths and line height are measured with this font, so the input must use the same one.
  if (s->Input) vxTextBox_SetFont(s->Input, font);
  Relayout(s);
}
void vxTokenBox_GetColors(VX_WIDGET* node, VXTOKENBOX_COLORS* out) { vxBasics_GetColors(State(node), out); }

namespace {
// A setting as stored, `none` without a token box.
template <class T>
T Setting(VX_WIDGET* node, T TokenBoxState::*field, T none) {
  const TokenBoxState* s = State(node);
  return s ? s->*field : none;
}
}  // namespace
int32_t vxTokenBox_GetEntryMode(VX_WIDGET* node) { return Setting(node, &TokenBoxState::EntryMode, 0); }
std::u16string vxTokenBox_GetTokenSeparators(VX_WIDGET* node) {
  return Setting(node, &TokenBoxState::TokenSeparators, std::u16string());
}
std::u16string vxTokenBox_GetValueSeparator(VX_WIDGET* node) {
  return Setting(node, &TokenBoxState::ValueSeparator, std::u16string());
}
bool vxTokenBox_GetAllowDuplicates(VX_WIDGET* node) {
  return Setting(node, &TokenBoxState::AllowDuplicates, uint8_t{0}) != 0;
}
int32_t vxTokenBox_GetMaxTokens(VX_WIDGET* node) { return Setting(node, &TokenBoxState::MaxTokens, 0); }
int32_t vxTokenBox_GetMaxChipWidth(VX_WIDGET* node) { return Setting(node, &TokenBoxState::MaxChipWidth, 0); }
void vxTokenBox_GetAutoHeight(VX_WIDGET* node, bool* on, int32_t* maxLines) {
  if (on) *on = Setting(node, &TokenBoxState::AutoHeight, uint8_t{0}) != 0;
  if (maxLines) *maxLines = Setting(node, &TokenBoxState::AutoHeightMaxLines, 0);
}
std::u16string vxTokenBox_GetPlaceholderText(VX_WIDGET* node) {
  return Setting(node, &TokenBoxState::PlaceholderText, std::u16string());
}
bool vxTokenBox_GetCommitOnBlur(VX_WIDGET* node) { return Setting(node, &TokenBoxState::CommitOnBlur, uint8_t{0}) != 0; }
int32_t vxTokenBox_GetMaxSuggestions(VX_WIDGET* node) { return Setting(node, &TokenBoxState::MaxSuggestions, 0); }
TTF_Font* vxTokenBox_GetFont(VX_WIDGET* node) {
  return Setting(node, &TokenBoxState::Font, static_cast<TTF_Font*>(nullptr));
}

std::u16string vxTokenBox_GetTokensText(VX_WIDGET* node) {
  TokenBoxState* s = State(node);
  if (!s) return {};
  std::vector<std::u16string> keys;
  // Keys are joined, not the displayed texts; the setter looks entries up by key first, so the
  // result can be fed back to it.
  for (const TokenBoxToken& t : s->Tokens) keys.push_back(t.Key);
  return CheckedText_Join(keys, s->ValueSeparator);
}

void vxTokenBox_SetTokensText(VX_WIDGET* node, std::u16string_view text) {
  if (TokenBoxState* s = State(node)) {
    // Replaces the whole list without asking the adding callback or reporting a change, and leaves
    // the input's text alone.
    s->Tokens.clear();
    for (const std::u16string& entry : CheckedText_Split(text, s->ValueSeparator)) {
      if (s->MaxTokens > 0 && int32_t(s->Tokens.size()) >= s->MaxTokens) break;
      TokenBoxToken tok;
      int32_t item = -1;
      // An exact key match is preferred, then a folded text match. With an item of key "1" and
      // text "2" and another of key "2", the entry "2" picks the second.
      for (int32_t i = 0; i < s->ItemCount && item < 0; ++i)
        if (ItemKey(s->Items[size_t(i)]) == entry) item = i;
      if (item < 0) item = FindItemByText(s, entry);
      if (item >= 0) {
        const TokenBoxItem& it = s->Items[size_t(item)];
        tok = {it.Text, std::u16string(ItemKey(it)), it.ItemTag, it.ItemData, 0, 0};
      } else if (s->EntryMode == VXTB_ENTRY_FREE) {
        tok.Text = tok.Key = entry;
      } else {
        // In item mode an unknown entry is skipped and the rest still load.
        continue;
      }
      if (!s->AllowDuplicates && HasKey(s, tok.Key)) continue;
      s->Tokens.push_back(std::move(tok));
    }
    s->TokenCount = int32_t(s->Tokens.size());
    // These indices pointed into the old list.
    s->SelectedChip = s->HotChip = s->PressedChip = -1;
    UpdateCue(s);
    Relayout(s);
  }
}

VX_WIDGET* vxTokenBox_GetInput(VX_WIDGET* node) {
  TokenBoxState* s = State(node);
  return s ? s->Input : nullptr;
}

void vxTokenBox_SetTokensChangedCallback(VX_WIDGET* node, TKB_TokensChangedCallbackSub cb) {
  if (TokenBoxState* s = State(node)) s->TokensChangedCallback = cb;
}
void vxTokenBox_SetTokenAddingCallback(VX_WIDGET* node, TKB_TokenAddingCallbackFunc cb) {
  if (TokenBoxState* s = State(node)) s->TokenAddingCallback = cb;
}
void vxTokenBox_SetTokenRemovingCallback(VX_WIDGET* node, TKB_TokenRemovingCallbackFunc cb) {
  if (TokenBoxState* s = State(node)) s->TokenRemovingCallback = cb;
}
void vxTokenBox_SetInputChangedCallback(VX_WIDGET* node, TKB_InputChangedCallbackSub cb) {
  if (TokenBoxState* s = State(node)) s->InputChangedCallback = cb;
}
void vxTokenBox_SetChipClickCallback(VX_WIDGET* node, TKB_ChipClickCallbackSub cb) {
  if (TokenBoxState* s = State(node)) s->ChipClickCallback = cb;
}
void vxTokenBox_SetSuggestCallback(VX_WIDGET* node, TKB_SuggestCallbackSub cb) {
  if (TokenBoxState* s = State(node)) s->SuggestCallback = cb;
}
void vxTokenBox_SetPaintCallback(VX_WIDGET* node, TKB_PaintCallbackSub cb) {
  if (TokenBoxState* s = State(node)) s->PaintCallback = cb;
}

bool vxTokenBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  TokenBoxState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      // During an automatic height change Layout is already running and carries on with the new
      // height itself.
      if (!s->InAutoSize) Relayout(s);
      return true;
    case VX_EV_MOUSEMOVE:
      MouseMove(s, e->x, e->y);
      return true;
    case VX_EV_LEAVE:
      s->HotChip = -1;
      s->HotClose = 0;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN:
      ButtonDown(s, e->x, e->y);
      return true;
    case VX_EV_LBUTTONUP:
      ButtonUp(s);
      return true;
    case VX_EV_WHEEL:
      return s->ContentHeight > node->height;
    case VX_EV_CAPTURELOST:
      s->PressedChip = -1;
      s->PressedClose = 0;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSIN:
      if (s->Input && node->host) vxHost_SetFocus(node->host, s->Input);
      return true;
    case VX_EV_ENABLED:
      // Besides the colours, this flag blocks presses, chip keys and token removal; the input is
      // switched along with it.
      s->Enabled = e->flag != 0 ? 1 : 0;
      if (s->Input) vxWidget_SetEnabled(s->Input, s->Enabled);
      ApplyInputColors(s);
      if (!s->Enabled) {
        CheckListPopup_Close(&s->Popup, false);
        s->SelectedChip = -1;
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      CheckListPopup_Close(&s->Popup, false);
      // The pixel sizes derive from the scale, so chips and input are placed anew.
      Relayout(s);
      return true;
    case VX_EV_THEME:
      ApplyTheme(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      // The popup is detached first because it holds a pointer to the state. Clearing node->state
      // before the delete makes later calls for this node find no state instead of freed memory.
      CheckListPopup_Detach(&s->Popup);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxTokenBox_InitModule() {
  // Later calls end here, so each Create can call this without repeating the setup.
  if (!vxControl_BeginInit(&g_init)) return;
  vxTextBox_InitModule();
  vxListTree_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
