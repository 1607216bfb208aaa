// The auto-complete's popup list (size, rows, match highlighting, status
// row), the keys of the closed field and of the open list, the preview of a
// highlighted item, and committing, submitting, cancelling, clearing and
// resolving the final text.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxAutoComplete/vxAutoCompleteInternal.h"
#include "vxControls/vxFilter/vxFilterSpans.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxac {

namespace {

// The one auto-complete field whose list is open, program-wide.
VXAUTOCOMPLETE_STATE* g_open = nullptr;

// Declared ahead because ListState needs its address before the body appears.
bool ListHandler(VX_WIDGET* node, VX_EVENT* event);

VXAUTOCOMPLETE_STATE* ListState(VX_WIDGET* list) { return vxWidget_StateOf<VXAUTOCOMPLETE_STATE>(list, ListHandler); }

int32_t Border(VXAUTOCOMPLETE_STATE* s) { return Px(s, 1); }
// Never below 1, because HitTest divides by this height.
int32_t RowHeight(VXAUTOCOMPLETE_STATE* s) { return std::max(1, Px(s, s->listItemHeight)); }
// Rows on screen at once, from 1 up to listMaxRows. With 20 rows and listMaxRows 8 this is 8, and
// NeedsBar then adds the scroll bar.
int32_t Visible(VXAUTOCOMPLETE_STATE* s) { return std::max(1, std::min(RowCount(s), s->listMaxRows)); }
bool NeedsBar(VXAUTOCOMPLETE_STATE* s) { return RowCount(s) > s->listMaxRows; }
int32_t BarWidth(VXAUTOCOMPLETE_STATE* s) { return NeedsBar(s) ? Px(s, 12) : 0; }

// Puts the typed text back in the field. This works because a preview changes the field alone and
// leaves the typed text in query.
void EndPreview(VXAUTOCOMPLETE_STATE* s) {
  if (!s->previewActive) return;
  SetFieldText(s, s->query);
  s->previewActive = false;
}

// True when an appended completion is still selected: the selection must be non-empty and reach
// the end of the text. With "ab" typed and "abcd" shown, a selection of 2 to 4 in a text of length
// 4 qualifies, while a caret at 4 does not.
bool CompletionSelected(VXAUTOCOMPLETE_STATE* s) {
  if (s->appendItem < 0) return false;
  int32_t a = 0, b = 0;
  vxTextBox_GetSel(s->edit, &a, &b);
  return a != b && std::max(a, b) == vxTextBox_GetTextLength(s->edit);
}

// Deletes whatever is selected, so callers test CompletionSelected first.
void DeleteCompletion(VXAUTOCOMPLETE_STATE* s) {
  vxTextBox_ReplaceSel(s->edit, u"");
  s->appendItem = -1;
}

void SetTop(VXAUTOCOMPLETE_STATE* s, int32_t top) {
  // Keeps the last page full: with 20 rows and 8 visible, top stays within 0 to 12. When all rows
  // fit, the only valid top is 0.
  top = std::clamp(top, 0, std::max(0, RowCount(s) - Visible(s)));
  if (top == s->topRow) return;
  s->topRow = top;
  if (s->listScroll) vxVScrollBar_SetPos(s->listScroll, top);
  if (s->list) vxWidget_Invalidate(s->list);
}

// Scrolls by the least amount that shows row i. With top 0 and 8 visible rows, row 10 gives top 3
// and becomes the lowest row; a row above the top becomes the first one.
void ScrollIntoView(VXAUTOCOMPLETE_STATE* s, int32_t i) {
  if (i < 0) return;
  int32_t top = s->topRow;
  if (i < top) top = i;
  else if (i >= top + Visible(s)) top = i - Visible(s) + 1;
  SetTop(s, top);
}

// Moves the highlight to result i, or to none for -1. Keyboard moves can preview the row's text in
// the field, while mouse moves end a running preview, so hovering never alters the typed text.
void Highlight(VXAUTOCOMPLETE_STATE* s, int32_t i, bool fromKeyboard) {
  // Results occupy rows 0 to kept - 1; a row at or past kept is the status row, which can't be
  // highlighted. Leaving early on an unchanged row also spares onHighlight a repeated call.
  if (i >= s->kept || (i >= 0 && !ResultEnabled(s, i)) || i == s->highlighted) return;
  s->highlighted = i;
  if (fromKeyboard && s->previewOnNavigate) {
    if (i < 0) {
      EndPreview(s);
    } else {
      // Only the field changes here; query must keep the typed text for EndPreview to restore.
      SetFieldText(s, ResultText(s, i));
      s->previewActive = true;
    }
  } else {
    EndPreview(s);
  }
  if (fromKeyboard && i >= 0) ScrollIntoView(s, i);
  InvalidateList(s);
  if (s->onHighlight) s->onHighlight(s->widget, i < 0 ? -1 : ResultItem(s, i));
}

// Tests from itself first, then walks by dir. A start outside the results returns -1 at once,
// which Stepped uses to detect the end of the list.
int32_t FirstEnabled(VXAUTOCOMPLETE_STATE* s, int32_t from, int32_t dir) {
  for (int32_t i = from; i >= 0 && i < s->kept; i += dir)
    if (ResultEnabled(s, i)) return i;
  return -1;
}

// Gives the result under a point, or -1 over the border, the scroll bar or the status row. With
// border 1, row height 24 and topRow 3, y = 50 gives (50 - 1) / 24 = 2 and so result 5.
int32_t HitTest(VXAUTOCOMPLETE_STATE* s, float x, float y) {
  const int32_t b = Border(s);
  if (!s->list || x < b || y < b || x >= static_cast<float>(s->list->width - b - BarWidth(s))) return -1;
  const int32_t r = (static_cast<int32_t>(std::lround(y)) - b) / RowHeight(s);
  const int32_t i = s->topRow + r;
  return r < Visible(s) && i < s->kept ? i : -1;
}

// A positive listWidth is a fixed width to be scaled, 0 takes the field's own width, and a
// negative value measures the status text and the kept results.
int32_t ListWidthFor(VXAUTOCOMPLETE_STATE* s) {
  const int32_t own = s->widget->width;
  if (s->listWidth > 0) return Px(s, s->listWidth);
  if (s->listWidth == 0) return own;
  TTF_Font* font = Font(s);
  int32_t widest = vxFont_UTextWidth(font, StatusText(s));
  for (int32_t r = 0; r < s->kept; ++r) {
    int32_t w = vxFont_UTextWidth(font, ResultText(s, r));
    const std::u16string& d = ResultDetail(s, r);
    if (!d.empty()) w += vxFont_UTextWidth(font, d) + Px(s, 16);
    widest = std::max(widest, w);
  }
  const int32_t w = widest + 2 * Border(s) + 2 * Px(s, 8) + BarWidth(s);
  // The field's width is applied last, so it wins over listWidthLimit when the limit is the
  // smaller of the two.
  return std::max(std::min(w, Px(s, s->listWidthLimit)), own);
}

void ScrollMoved(VX_WIDGET* bar, int64_t pos) {
  VXAUTOCOMPLETE_STATE* s = ListState(vxWidget_Parent(bar));
  if (!s) return;
  // Writes topRow directly instead of calling SetTop, which would send the position back to the
  // bar that just reported it.
  s->topRow = static_cast<int32_t>(std::clamp<int64_t>(pos, 0, std::max(0, RowCount(s) - Visible(s))));
  vxWidget_Invalidate(s->list);
}

// Close callback of the popup, and the place where an ordinary close resets the field's list
// state. It does nothing for a popup that is no longer the field's current one.
int32_t PopupClosed(VX_HOST* popup) {
  auto* s = static_cast<VXAUTOCOMPLETE_STATE*>(popup->userData);
  popup->userData = nullptr;
  if (!s || s->popup != popup) return 0;
  // The list widget loses its link to the state, so ListHandler ignores events that still reach
  // it.
  if (s->list) s->list->state = nullptr;
  s->popup = nullptr;
  s->list = nullptr;
  s->listScroll = nullptr;
  s->closedAtPress = vxHost_PressSerial();
  // A preview still active at this point is kept: the previewed text becomes the query. Paths that
  // want the typed text back must call EndPreview before closing.
  if (s->previewActive) {
    s->query = FieldText(s);
    s->previewActive = false;
  }
  s->highlighted = -1;
  if (g_open == s) g_open = nullptr;
  // Clearing open before the callback means the handler sees a list that is already closed.
  if (s->open) {
    s->open = false;
    if (s->onDropDown) s->onDropDown(s->widget, false);
  }
  return 0;
}

// Takes result r as the field's value, closes the list and reports it: text change first, then the
// item, then the search. A disabled result is ignored and the list stays open.
void CommitResult(VXAUTOCOMPLETE_STATE* s, int32_t r) {
  if (!ResultEnabled(s, r)) return;
  const int32_t item = ResultItem(s, r);
  // Text, id and item are fetched before the list closes and the callbacks run, since either could
  // lead to the results changing.
  const std::u16string text = ResultText(s, r);
  const int64_t id = ResultId(s, r);
  // Cleared before ClosePopup, otherwise PopupClosed would treat the commit as a preview left
  // standing.
  s->previewActive = false;
  s->error = false;
  s->appendItem = -1;
  ClosePopup(s);
  SetFieldText(s, text);
  s->query = text;
  s->selected = item;
  // A negative item means the result has no entry in the static list, so committedText is what
  // Resolve and Revert later go by.
  s->freeTextFromSource = item < 0;
  s->selectedId = id;
  s->committedText = text;
  ColorEdit(s);
  if (s->onTextChanged) s->onTextChanged(s->widget, true);
  if (s->onItemSelected) s->onItemSelected(s->widget, item, id);
  UpdateClearButton(s);
  CallSearch(s);
}

// A static item found by resolution: as a commit, the list left alone.
void CommitItem(VXAUTOCOMPLETE_STATE* s, int32_t item) {
  const std::u16string text = s->text[static_cast<size_t>(item)];
  // Taken before the callbacks, so onItemSelected still reports this id if onTextChanged alters
  // the item list.
  const int64_t id = s->itemId[static_cast<size_t>(item)];
  s->previewActive = false;
  s->error = false;
  s->appendItem = -1;
  SetFieldText(s, text);
  s->query = text;
  s->selected = item;
  s->freeTextFromSource = false;
  s->selectedId = id;
  s->committedText = text;
  ColorEdit(s);
  if (s->onTextChanged) s->onTextChanged(s->widget, true);
  if (s->onItemSelected) s->onItemSelected(s->widget, item, id);
  UpdateClearButton(s);
  CallSearch(s);
}

// Closes the list and reports the field's text. The index is passed only while the text still
// equals the selected item exactly: with "Paris" selected, a field edited to "Paris 2" reports -1.
void Submit(VXAUTOCOMPLETE_STATE* s, bool withSearch) {
  ClosePopup(s);
  if (withSearch) CallSearch(s);
  if (!s->onSubmit) return;
  const std::u16string t = FieldText(s);
  const int32_t n = static_cast<int32_t>(s->text.size());
  const int32_t index = s->selected >= 0 && s->selected < n && s->text[static_cast<size_t>(s->selected)] == t
                            ? s->selected
                            : -1;
  s->onSubmit(s->widget, t, index);
}

// Drops a preview or a selected completion before closing, because PopupClosed would otherwise
// adopt the previewed text as the query.
void Cancel(VXAUTOCOMPLETE_STATE* s) {
  if (s->previewActive) EndPreview(s);
  else if (CompletionSelected(s)) DeleteCompletion(s);
  ClosePopup(s);
}

// Looks for an enabled item whose folded key equals the whole folded text. Among duplicates the
// lowest index wins; key and enabled run parallel to each other.
int32_t FindFolded(VXAUTOCOMPLETE_STATE* s, const std::u16string& folded) {
  for (size_t i = 0; i < s->key.size(); ++i)
    if (s->enabled[i] && s->key[i] == folded) return static_cast<int32_t>(i);
  return -1;
}

// Restores the last accepted value: the selected item's text, else the text committed from a
// source, else an empty field.
void Revert(VXAUTOCOMPLETE_STATE* s) {
  s->error = false;
  s->appendItem = -1;
  std::u16string t;
  const int32_t n = static_cast<int32_t>(s->text.size());
  if (s->selected >= 0 && s->selected < n) t = s->text[static_cast<size_t>(s->selected)];
  else if (s->freeTextFromSource) t = s->committedText;
  SetFieldText(s, t);
  s->query = t;
  ColorEdit(s);
  UpdateClearButton(s);
}

// Settles the typed text when Enter is pressed or focus leaves. The order matters: unchanged
// source text, matching source results, an unchanged selected item, a static match, and only then
// the value policy and onNotInList.
void Resolve(VXAUTOCOMPLETE_STATE* s) {
  const std::u16string t = FieldText(s);
  if (s->freeTextFromSource && t == s->committedText) return;
  const std::u16string folded = vxFilter_Fold(t);
  if (HasSource(s) && !t.empty()) {
    for (int32_t r = 0; r < s->kept; ++r) {
      // Either the result's key or its folded display text may match. The field then takes the
      // result's own spelling rather than the typed one.
      if (ResultKey(s, r) != folded && vxFilter_Fold(ResultText(s, r)) != folded) continue;
      const std::u16string text = ResultText(s, r);
      const int64_t id = ResultId(s, r);
      SetFieldText(s, text);
      s->query = text;
      s->selected = -1;
      s->freeTextFromSource = true;
      s->selectedId = id;
      s->committedText = text;
      s->error = false;
      ColorEdit(s);
      if (s->onTextChanged) s->onTextChanged(s->widget, true);
      if (s->onItemSelected) s->onItemSelected(s->widget, -1, id);
      UpdateClearButton(s);
      CallSearch(s);
      return;
    }
  }
  const int32_t n = static_cast<int32_t>(s->text.size());
  if (s->selected >= 0 && s->selected < n && t == s->text[static_cast<size_t>(s->selected)]) return;
  int32_t i = FindFolded(s, folded);
  // Free text without a match stays as typed, with no error and no callback.
  if (s->valuePolicy == VXAC_VALUE_FREETEXT) {
    if (i >= 0) CommitItem(s, i);
    return;
  }
  if (t.empty()) {
    // Emptying the field is reported once; with nothing selected or committed before,
    // onItemSelected stays silent.
    if (s->selected >= 0 || s->freeTextFromSource) {
      s->selected = -1;
      s->freeTextFromSource = false;
      s->selectedId = 0;
      s->committedText.clear();
      if (s->onItemSelected) s->onItemSelected(s->widget, -1, 0);
    }
    return;
  }
  if (i >= 0) {
    CommitItem(s, i);
    return;
  }
  // Rejecting is the default, so without a handler, or with one that leaves action alone, the
  // field goes back through Revert.
  int32_t action = VXAC_NOTINLIST_REJECT;
  if (s->onNotInList) s->onNotInList(s->widget, t, &action);
  if (action == VXAC_NOTINLIST_KEEP) {
    s->selected = -1;
    s->error = true;
    ColorEdit(s);
    return;
  }
  if (action == VXAC_NOTINLIST_ADDED) {
    // The handler may have added the item, so the lookup runs again. If the text is still not
    // found, it is rejected after all.
    i = FindFolded(s, folded);
    if (i >= 0) {
      CommitItem(s, i);
      return;
    }
  }
  Revert(s);
}

// Filters for the keyboard and opens; false when nothing opened.
bool OpenByKeyboard(VXAUTOCOMPLETE_STATE* s, int32_t dir) {
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  s->query = FieldText(s);
  const int32_t len = static_cast<int32_t>(s->query.size());
  // With minChars 2, a text of one character opens nothing. An empty text is let through when
  // showAllOnEmpty is set.
  if (len < s->minChars && !(s->showAllOnEmpty && len == 0)) return false;
  Filter(s);
  if (RowCount(s) == 0) return false;
  Show(s);
  if (!s->open) return false;
  if (dir == 0) return true;
  // Show may already have highlighted a row through autoHighlight. Without this reset, Highlight
  // would return early for that same row and skip the preview and the callback.
  s->highlighted = -1;
  int32_t target = -1;
  for (int32_t r = 0; r < s->kept; ++r)
    if (s->selected >= 0 && ResultItem(s, r) == s->selected && ResultEnabled(s, r)) target = r;
  if (target < 0) target = dir > 0 ? FirstEnabled(s, 0, 1) : FirstEnabled(s, s->kept - 1, -1);
  Highlight(s, target, true);
  return true;
}

// Down and Up in the open list: after the last (before the first) comes no
// highlight, then the other end.
int32_t Stepped(VXAUTOCOMPLETE_STATE* s, int32_t dir) {
  if (s->highlighted < 0) return dir > 0 ? FirstEnabled(s, 0, 1) : FirstEnabled(s, s->kept - 1, -1);
  return FirstEnabled(s, s->highlighted + dir, dir);
}

// Moves by one row less than a page so that one row stays in view: with 8 visible, PageDown goes
// from 2 to 9. If the target is disabled, the search continues onward and then turns back.
int32_t Paged(VXAUTOCOMPLETE_STATE* s, int32_t dir) {
  const int32_t step = std::max(1, Visible(s) - 1);
  int32_t from = s->highlighted < 0 ? (dir > 0 ? -1 : s->kept) : s->highlighted;
  const int32_t at = std::clamp(from + dir * step, 0, std::max(0, s->kept - 1));
  const int32_t found = FirstEnabled(s, at, dir);
  return found >= 0 ? found : FirstEnabled(s, at, -dir);
}

// Keys reach the list first while it is open. It uses those for navigating, committing and
// closing, and passes the rest to the edit so that typing continues.
bool ListKeys(VXAUTOCOMPLETE_STATE* s, VX_EVENT* e) {
  // Lock states such as Caps Lock are masked out, so they don't count as modifiers below.
  const int32_t mods = e->modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI);
  const bool none = mods == 0;
  const bool alt = mods != 0 && (mods & ~SDL_KMOD_ALT) == 0;
  const bool ctrl = mods != 0 && (mods & ~SDL_KMOD_CTRL) == 0;
  const bool shift = mods != 0 && (mods & ~SDL_KMOD_SHIFT) == 0;
  switch (e->key) {
    case SDLK_DOWN:
    case SDLK_UP:
      if (alt) {
        if (e->key == SDLK_UP) {
          // Alt+Up closes with the typed text kept. Alt+Down is swallowed, as the list is already
          // open.
          EndPreview(s);
          s->query = FieldText(s);
          ClosePopup(s);
        }
        return true;
      }
      if (!none) break;
      {
        const int32_t dir = e->key == SDLK_DOWN ? 1 : -1;
        const int32_t next = Stepped(s, dir);
        if (next < 0 && s->highlighted >= 0) {
          // Through "no highlight": the typed text comes back.
          s->highlighted = -1;
          if (s->previewOnNavigate) EndPreview(s);
          InvalidateList(s);
          if (s->onHighlight) s->onHighlight(s->widget, -1);
        } else {
          Highlight(s, next, true);
        }
      }
      return true;
    case SDLK_PAGEDOWN:
    case SDLK_PAGEUP:
      if (!none) break;
      Highlight(s, Paged(s, e->key == SDLK_PAGEDOWN ? 1 : -1), true);
      return true;
    case SDLK_HOME:
    case SDLK_END:
      // Plain Home and End fall through to the edit, where they can move the caret.
      if (!ctrl) break;
      Highlight(s, e->key == SDLK_HOME ? FirstEnabled(s, 0, 1) : FirstEnabled(s, s->kept - 1, -1), true);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (!none) break;
      // With a highlight, Enter only commits and onSubmit is not called; without one, the typed
      // text is submitted.
      if (s->highlighted >= 0) CommitResult(s, s->highlighted);
      else Submit(s, true);
      return true;
    case SDLK_TAB:
      if (!none && !shift) break;
      if (s->highlighted >= 0) CommitResult(s, s->highlighted);
      else ClosePopup(s);
      vxHost_FocusNext(s->widget->host, shift);
      return true;
    case SDLK_ESCAPE:
      if (!none) break;
      Cancel(s);
      return true;
    default:
      break;
  }
  // Shortcuts are offered to the field's host before the edit, and one that the host handles also
  // closes the list.
  if (mods & (SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI)) {
    VX_HOST* host = s->widget->host;
    if (host && host->onKey && host->onKey(host, e)) {
      ClosePopup(s);
      return true;
    }
  }
  vxWidget_Send(s->edit, e);
  return true;
}

// Draws a text with its matched parts in another colour. When the text is too wide it is cut and
// an ellipsis added, and the spans are cut at the same place.
void PaintSpans(VXAUTOCOMPLETE_STATE* s, VX_PAINT* p, const std::u16string& text, const VXRECT& box,
                const std::vector<VXFILTER_RANGE>& spans, uint32_t textColor, uint32_t matchColor) {
  TTF_Font* font = Font(s);
  const int32_t boxW = vxRect_Width(&box);
  size_t shown = text.size();
  bool cut = false;
  if (vxFont_UTextWidth(font, text) > boxW) {
    cut = true;
    const int32_t room = boxW - vxFont_UTextWidth(font, u"\u2026");
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
      // Finds the longest prefix that fits. Rounding mid up is needed for the loop to end: with lo
      // 3 and hi 4, rounding down would test 3 forever.
      const size_t mid = (lo + hi + 1) / 2;
      if (vxFont_UTextWidth(font, std::u16string_view(text).substr(0, mid)) <= room) lo = mid;
      else hi = mid - 1;
    }
    shown = lo;
  }
  // Segments: alternate plain and matched runs up to the shown length.
  size_t at = 0;
  auto draw = [&](size_t from, size_t to, uint32_t color) {
    if (to <= from) return;
    VXRECT r = box;
    // Each run is placed by the measured width of all text before it, so rounding errors of single
    // runs don't add up.
    r.left += vxFont_UTextWidth(font, std::u16string_view(text).substr(0, from));
    vxPaint_SetTextColor(p, color);
    vxPaint_DrawText(p, std::u16string_view(text).substr(from, to - from), &r, VX_TEXT_NOCLIP);
  };
  for (const VXFILTER_RANGE& sp : spans) {
    // Spans are limited to the part shown: with shown 6, a span at 4 of length 5 colours 4 to 6.
    const size_t a = std::min(static_cast<size_t>(std::max(0, sp.Start)), shown);
    const size_t b = std::min(a + static_cast<size_t>(std::max(0, sp.Length)), shown);
    draw(at, a, textColor);
    draw(a, b, matchColor);
    at = std::max(at, b);
  }
  draw(at, shown, textColor);
  if (cut) {
    VXRECT r = box;
    r.left += vxFont_UTextWidth(font, std::u16string_view(text).substr(0, shown));
    vxPaint_SetTextColor(p, textColor);
    vxPaint_DrawText(p, u"\u2026", &r, VX_TEXT_NOCLIP);
  }
}

void PaintList(VXAUTOCOMPLETE_STATE* s, VX_PAINT* p) {
  VX_WIDGET* list = s->list;
  const VXRECT all{0, 0, list->width, list->height};
  vxPaint_SetFillColor(p, s->colors.ListBackColor);
  vxPaint_FillRect(p, &all);
  const int32_t pad = Px(s, 8), gap = Px(s, 16), b = Border(s), h = RowHeight(s);
  TTF_Font* font = Font(s);
  if (font) vxPaint_SetFont(p, font);
  const std::u16string status = StatusText(s);
  const int32_t rows = RowCount(s);
  std::vector<VXFILTER_RANGE> spans;
  for (int32_t l = s->topRow; l < rows && l < s->topRow + Visible(s); ++l) {
    // HitTest relies on the same border, row height and bar width; change them together or clicks
    // land on the wrong row.
    const VXRECT row{b, b + (l - s->topRow) * h, list->width - b - BarWidth(s), b + (l - s->topRow + 1) * h};
    VXRECT box{row.left + pad, row.top, row.right - pad, row.bottom};
    if (l >= s->kept) {
      vxPaint_SetTextColor(p, s->colors.DetailForeColor);
      vxPaint_DrawText(p, status, &box, VX_TEXT_ELLIPSIS);
      continue;
    }
    uint32_t textColor = s->colors.ListForeColor, match = s->colors.MatchForeColor,
             detailColor = s->colors.DetailForeColor;
    if (!ResultEnabled(s, l)) {
      textColor = match = detailColor = s->colors.ListForeColorDisabled;
    } else if (l == s->highlighted) {
      vxPaint_SetFillColor(p, s->colors.ListBackColorHot);
      vxPaint_FillRect(p, &row);
      textColor = match = detailColor = s->colors.ListForeColorHot;
    }
    const std::u16string& text = ResultText(s, l);
    const std::u16string& detail = ResultDetail(s, l);
    if (!detail.empty()) {
      const int32_t boxW = vxRect_Width(&box);
      // The detail gets what the text leaves free, but may claim half the box. For a box of 200,
      // gap 16 and text 60, a detail of 150 is cut to 124; for a text of 180 it gets 100.
      const int32_t dw = std::min(vxFont_UTextWidth(font, detail),
                                  std::max(boxW / 2, boxW - gap - vxFont_UTextWidth(font, text)));
      if (dw >= 1) {
        VXRECT dr{box.right - dw, box.top, box.right, box.bottom};
        vxPaint_SetTextColor(p, detailColor);
        vxPaint_DrawText(p, detail, &dr, VX_TEXT_RIGHT | VX_TEXT_ELLIPSIS);
        box.right -= dw + gap;
      }
    }
    vxFilter_Spans(s->shown, text, ResultKey(s, l), spans, &s->work);
    if (spans.empty()) {
      vxPaint_SetTextColor(p, textColor);
      vxPaint_DrawText(p, text, &box, VX_TEXT_ELLIPSIS);
    } else {
      // PaintSpans draws without clipping of its own, so the clip keeps it inside the box.
      vxPaint_PushClip(p, &box);
      PaintSpans(s, p, text, box, spans, textColor, match);
      vxPaint_PopClip(p);
    }
  }
  vxPaint_SetLineColor(p, s->colors.ListBorderColor);
  vxPaint_FrameRoundRect(p, &all, 0, b);
}

bool ListHandler(VX_WIDGET* node, VX_EVENT* e) {
  VXAUTOCOMPLETE_STATE* s = static_cast<VXAUTOCOMPLETE_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintList(s, e->painter);
      return true;
    case VX_EV_MOUSEMOVE: {
      const int32_t r = HitTest(s, e->x, e->y);
      if (r >= 0) Highlight(s, r, false);
      return true;
    }
    // The press is only consumed; the commit waits for the release over a result.
    case VX_EV_LBUTTONDOWN:
      return true;
    case VX_EV_LBUTTONUP: {
      const int32_t r = HitTest(s, e->x, e->y);
      if (r >= 0) CommitResult(s, r);
      return true;
    }
    case VX_EV_WHEEL: {
      // Fractions from fine wheels are saved up: three moves of 0.4 make 1.2, which scrolls one
      // step of three rows and keeps 0.2.
      s->listWheel += e->wheelY;
      const int32_t steps = static_cast<int32_t>(std::trunc(s->listWheel));
      if (steps != 0) {
        s->listWheel -= static_cast<float>(steps);
        SetTop(s, s->topRow - 3 * steps);
      }
      return true;
    }
    case VX_EV_KEYDOWN:
      return ListKeys(s, e);
    case VX_EV_KEYUP:
    case VX_EV_TEXT:
    case VX_EV_TEXTEDITING:
      vxWidget_Send(s->edit, e);
      return true;
    case VX_EV_DESTROY:
      // The state belongs to the field, so the list only drops its pointer and frees nothing.
      node->state = nullptr;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Opens the list for the current results, or refreshes it if already open. Filter must have run
// before, and the highlight and scroll position start afresh. Callers check open afterwards, since
// no popup may have come up.
void Show(VXAUTOCOMPLETE_STATE* s) {
  const int32_t rows = RowCount(s);
  if (rows == 0) {
    ClosePopup(s);
    return;
  }
  s->topRow = 0;
  s->highlighted = -1;
  s->previewActive = false;
  if (s->autoHighlight) s->highlighted = FirstEnabled(s, 0, 1);
  VX_WIDGET* w = s->widget;
  const int32_t b = Border(s), sb = BarWidth(s);
  const int32_t height = Visible(s) * RowHeight(s) + 2 * b;
  const int32_t width = ListWidthFor(s);
  // While size and scroll bar still fit, the same popup is reused, so typing needn't rebuild the
  // window.
  if (s->open && s->list && s->list->width == width && s->list->height == height &&
      (s->listScroll != nullptr) == NeedsBar(s)) {
    if (s->listScroll) vxVScrollBar_SetRange(s->listScroll, rows, Visible(s), 0);
    InvalidateList(s);
    return;
  }
  if (g_open && g_open != s) ClosePopup(g_open);
  // Remembered so that replacing an open popup by one of another size does not report a new
  // drop-down.
  const bool wasOpen = s->open;
  VX_HOST* old = s->popup;
  VX_HOST* popup = nullptr;
  if (w->host && w->width > 0) {
    VXRECT anchor{};
    vxWidget_WindowRect(w, &anchor);
    int32_t x = 0, y = 0;
    vxHost_PlacePopup(w->host, &anchor, width, height, false, &x, &y);
    popup = vxHost_CreatePopup(w->host, x, y, width, height, VX_HOST_POPUP, SDL_WINDOW_NOT_FOCUSABLE);
  }
  if (old) {
    // The old popup's close callback must not tear the new list down.
    s->popup = nullptr;
    if (s->list) s->list->state = nullptr;
    s->list = nullptr;
    s->listScroll = nullptr;
    old->userData = nullptr;
    vxHost_Close(old);
  }
  if (!popup) {
    if (wasOpen) {
      s->open = false;
      if (s->onDropDown) s->onDropDown(w, false);
    }
    return;
  }
  ++s->popupCount;
  popup->background = s->colors.ListBackColor;
  if (s->font) popup->defaultFont = s->font;
  popup->userData = s;
  popup->onClose = PopupClosed;
  popup->clickPassesThrough = 1;
  s->popup = popup;
  s->list = vxHost_CreateWidget(popup, s->id, ListHandler, s);
  s->list->tabStop = 1;
  vxWidget_SetBounds(s->list, 0, 0, width, height);
  if (NeedsBar(s)) {
    s->listScroll = vxVScrollBar_Create(s->list, s->id);
    vxWidget_SetBounds(s->listScroll, width - sb - b, b, sb, height - 2 * b);
    vxVScrollBar_SetRange(s->listScroll, rows, Visible(s), s->topRow);
    vxVScrollBar_SetScrollCallback(s->listScroll, ScrollMoved);
  }
  vxHost_Show(popup);
  vxHost_SetFocus(popup, s->list);
  g_open = s;
  if (!wasOpen) {
    s->open = true;
    if (s->onDropDown) s->onDropDown(w, true);
  }
}

// The state is reset in PopupClosed, which runs as the popup's close callback.
void ClosePopup(VXAUTOCOMPLETE_STATE* s) {
  if (s->popup) vxHost_Close(s->popup);
}

// Closes the popup without PopupClosed: no onDropDown call, and text and query stay untouched. The
// links are cut before the close so that nothing reaches the state afterwards.
void DetachPopup(VXAUTOCOMPLETE_STATE* s) {
  VX_HOST* popup = s->popup;
  if (!popup) return;
  popup->userData = nullptr;
  popup->onClose = nullptr;
  if (s->list) s->list->state = nullptr;
  s->popup = nullptr;
  s->list = nullptr;
  s->listScroll = nullptr;
  s->open = false;
  if (g_open == s) g_open = nullptr;
  vxHost_Close(popup);
}

void InvalidateList(VXAUTOCOMPLETE_STATE* s) {
  if (s->list) vxWidget_Invalidate(s->list);
}

void ShowAll(VXAUTOCOMPLETE_STATE* s) {
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  const std::u16string saved = s->query;
  // The query is emptied just for this filter run and restored before Show, so later steps still
  // find the typed text.
  s->query.clear();
  Filter(s);
  s->query = saved;
  Show(s);
  if (!s->open) return;
  for (int32_t r = 0; r < s->kept; ++r) {
    if (s->selected < 0 || ResultItem(s, r) != s->selected || !ResultEnabled(s, r)) continue;
    // Set directly rather than through Highlight, so opening the full list neither previews the
    // item nor calls onHighlight.
    s->highlighted = r;
    ScrollIntoView(s, r);
    InvalidateList(s);
    break;
  }
}

void ClearText(VXAUTOCOMPLETE_STATE* s) {
  // Ended before the close, or PopupClosed would first take the previewed text as the query.
  EndPreview(s);
  ClosePopup(s);
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  SetFieldText(s, u"");
  s->query.clear();
  s->selected = -1;
  UpdateClearButton(s);
  if (s->onTextChanged) s->onTextChanged(s->widget, false);
  CallSearch(s);
}

// Sees the edit's messages first; true means the message is used up. With the list open it merely
// records whether a deleting key was pressed, as ListKeys has already had its turn.
bool EditMessage(VXTEXTBOX_MESSAGEINFO* m) {
  VXAUTOCOMPLETE_STATE* s = State(vxWidget_Parent(m->hTextBox));
  if (!s) return false;
  if (m->Kind == VX_EV_TEXT) {
    s->deleting = false;
    return false;
  }
  if (m->Kind != VX_EV_KEYDOWN) return false;
  s->deleting = m->Key == SDLK_BACKSPACE || m->Key == SDLK_DELETE;
  if (s->open) return false;
  const int32_t mods = m->Modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI);
  const bool alt = mods != 0 && (mods & ~SDL_KMOD_ALT) == 0;
  switch (m->Key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
      if (mods) return false;
      // Resolve may run a search itself. Comparing the serial before and after lets Submit search
      // only if that did not happen.
      const int32_t serial = s->searchSerial;
      Resolve(s);
      if (!s->onSubmit && !s->onSearch) return false;
      Submit(s, s->searchSerial == serial);
      return true;
    }
    case SDLK_ESCAPE:
      if (mods) return false;
      // Escape goes in stages: the first removes a pending completion, and a further one empties a
      // search field.
      if (CompletionSelected(s)) {
        DeleteCompletion(s);
        return true;
      }
      if (s->style == VXAC_STYLE_SEARCH && vxTextBox_GetTextLength(s->edit) > 0) {
        ClearText(s);
        return true;
      }
      return false;
    case SDLK_DOWN:
      if (alt) return OpenByKeyboard(s, 0);
      return mods ? false : OpenByKeyboard(s, 1);
    case SDLK_UP:
      return mods ? false : OpenByKeyboard(s, -1);
    default:
      return false;
  }
}

void EditFocus(VX_WIDGET* edit, bool got) {
  VXAUTOCOMPLETE_STATE* s = State(vxWidget_Parent(edit));
  if (!s || got) return;
  vxWidget_KillTimer(s->widget, kAutoCompleteSuggestTimerId);
  // A preview still showing stays in the field when the list closes, so Resolve then settles that
  // text like typed input.
  ClosePopup(s);
  Resolve(s);
}

}  // namespace vxac
