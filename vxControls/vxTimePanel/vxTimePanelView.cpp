// The time panel's columns built from its Format (or list range), their
// measuring and the default painting.
#include <algorithm>
#include <cmath>

#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTimePanel/vxTimePanelInternal.h"

namespace vxtp {

namespace {

// Turns the panel's Format, or its list range, into columns of integer values, gives the columns
// pixel positions and draws them. The work is lazy: FormatDirty and MetricsDirty mark stale
// results, and vxTimePanel_Layout refreshes what is marked. Rebuilding comes before measuring,
// because new values need new widths. Painting and the ideal size both go through that layout step
// first. Measuring and drawing take item text from the same function, so widths already account
// for text changed by onItemText.
void Rebuild(VXTIMEPANEL_STATE* s) {
  s->FormatDirty = false;
  // If Format gives no tokens, those of HH:mm stand in; the Format string itself is left as it
  // was.
  if (vxTimeFormat_Tokenize(s->Format, s->Tokens, false) == 0) vxTimeFormat_Tokenize(u"HH:mm", s->Tokens, false);
  // Kinds 1 to 6 index this array directly, so slot 0 stays unused and the range test keeps other
  // kinds out.
  bool has[7] = {};
  for (const VXTIMEFORMAT_TOKEN& t : s->Tokens)
    if (t.Kind >= 1 && t.Kind <= 6) has[t.Kind] = true;
  // The finest unit present decides: HH:mm gives 2, HH:mm:ss gives 3.
  s->Precision = has[VXTF_FRACTION] ? 4 : has[VXTF_SECOND] ? 3 : has[VXTF_MINUTE] ? 2 : 1;
  for (VXTIMEPANEL_COLUMN& c : s->Columns) c = VXTIMEPANEL_COLUMN{};
  s->ColumnCount = 0;
  // Appends a column holding first to last inclusive. The step must be above zero or the loop
  // would not end; a range with last below first gives a column with Count 0.
  auto add = [&](int32_t kind, int32_t first, int32_t last, int32_t step) {
    VXTIMEPANEL_COLUMN& c = s->Columns[s->ColumnCount++];
    c.Kind = kind;
    for (int32_t v = first; v <= last; v += step) c.Values.push_back(v);
    c.Count = static_cast<int32_t>(c.Values.size());
  };
  if (s->Mode == VXTP_PANEL_LIST) {
    // List values are seconds since midnight, so 86399 is 23:59:59. Steps under a minute are
    // raised to 60, which keeps the list to 1440 items at most.
    const int32_t first = std::max(0, s->ListFirst), last = std::min(86399, s->ListLast);
    add(VXTP_COL_LIST, first, last, std::max(60, s->ListStep));
  } else {
    bool hour = false, minute = false, second = false, ampm = false;
    for (const VXTIMEFORMAT_TOKEN& t : s->Tokens) {
      // The flags admit one hour, one minute, one second and one AM/PM column, so four is the full
      // set.
      if (s->ColumnCount >= 4) break;
      switch (t.Kind) {
        case VXTF_HOUR24:
        case VXTF_HOUR12:
          // A repeated unit leaves only the switch; later tokens are still read. Both hour kinds
          // share one flag, so the first one in the format wins.
          if (hour) break;
          hour = true;
          // Twelve-hour values run 0 to 11, with 0 standing for 12, so that 12 comes first in the
          // column.
          if (t.Kind == VXTF_HOUR24) add(VXTP_COL_HOUR24, 0, 23, 1);
          else add(VXTP_COL_HOUR12, 0, 11, 1);
          break;
        case VXTF_MINUTE: {
          if (minute) break;
          minute = true;
          // Step is in seconds: 30 gives every minute, 900 gives 0, 15, 30 and 45, and 3600 or
          // more leaves only minute 0.
          const int32_t n = s->Step < 60 ? 1 : s->Step > 3659 ? 60 : s->Step / 60;
          add(VXTP_COL_MINUTE, 0, 59, n);
          break;
        }
        case VXTF_SECOND:
          if (second) break;
          second = true;
          add(VXTP_COL_SECOND, 0, 59, s->Step < 60 ? s->Step : 1);
          break;
        case VXTF_AMPM:
          if (ampm) break;
          ampm = true;
          add(VXTP_COL_AMPM, 0, 1, 1);
          break;
        default:
          break;
      }
    }
  }
  for (VXTIMEPANEL_COLUMN& c : s->Columns) c.Scroll = 0;
  if (s->FocusColumn < 0 || s->FocusColumn >= s->ColumnCount) s->FocusColumn = std::max(0, s->ColumnCount - 1);
  // The old hover indices refer to items that may no longer exist.
  s->HoverColumn = s->HoverItem = -1;
  s->MetricsDirty = true;
}

// Width of the widest item plus padding on both sides, with a minimum. It asks for every item's
// text, so onItemText runs once per item here.
int32_t NaturalWidth(VXTIMEPANEL_STATE* s, int32_t i) {
  TTF_Font* font = vxControl_Font(s->widget, s->Font);
  int32_t widest = 0;
  for (int32_t j = 0; j < s->Columns[i].Count; ++j)
    widest = std::max(widest, vxFont_UTextWidth(font, vxTimePanel_ItemText(s, i, j)));
  return std::max(Scale(s, 40), widest + 2 * Scale(s, 10));
}

// Reads the widget's size and font, so a change to either has to set MetricsDirty before the next
// layout.
void Measure(VXTIMEPANEL_STATE* s) {
  s->MetricsDirty = false;
  TTF_Font* font = vxControl_Font(s->widget, s->Font);
  s->RowHeight = std::max(Scale(s, 28), vxFont_Height(font) + Scale(s, 8));
  const int32_t inset = Inset(s);
  s->Top = inset;
  s->ViewportHeight = std::max(0, s->widget->height - 2 * inset);
  int32_t x = inset;
  for (int32_t i = 0; i < s->ColumnCount; ++i) {
    VXTIMEPANEL_COLUMN& c = s->Columns[i];
    c.Width = NaturalWidth(s, i);
    c.X = x;
    // The extra pixel is the gap in which Paint draws the divider.
    x += c.Width + 1;
  }
  // A lone list column is stretched to fill the widget, so its Width can exceed what its text
  // needs.
  if (s->Mode == VXTP_PANEL_LIST && s->ColumnCount == 1)
    s->Columns[0].Width = std::max(s->Columns[0].Width, s->widget->width - 2 * inset);
}

}  // namespace

int32_t Scale(const VXTIMEPANEL_STATE* s, int32_t dp) { return vxControl_Scale(s->widget, dp); }

int32_t Inset(const VXTIMEPANEL_STATE* s) { return s->BorderThickness + Scale(s, 4); }

// With 24 rows of 28 pixels in a viewport of 196, the result is 672 - 196 = 476. It is 0 when all
// rows fit.
float MaxScroll(const VXTIMEPANEL_STATE* s, const VXTIMEPANEL_COLUMN& c) {
  return static_cast<float>(std::max(0, s->RowHeight * c.Count - s->ViewportHeight));
}

void ClampScroll(VXTIMEPANEL_STATE* s) {
  for (int32_t i = 0; i < s->ColumnCount; ++i) {
    VXTIMEPANEL_COLUMN& c = s->Columns[i];
    c.Scroll = std::clamp(c.Scroll, 0.0f, MaxScroll(s, c));
  }
}

// With the time at 15:20, the 12-hour item 3 is reported as hour 15 and item 0 as hour 12. With a
// morning or empty time the value stays as it is.
void Reported(const VXTIMEPANEL_STATE* s, int32_t kind, int32_t value, int32_t* outKind, int32_t* outValue) {
  *outKind = kind;
  *outValue = value;
  if (kind == VXTP_COL_HOUR12) {
    *outKind = VXTP_COL_HOUR24;
    if (vxTime_IsValid(s->Time) && s->Time.Hour >= 12) *outValue = value + 12;
  }
}

void Paint(VXTIMEPANEL_STATE* s, VX_PAINT* p) {
  vxTimePanel_Layout(s);
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->Colors.BackColor);
  vxPaint_FillRect(p, &all);
  for (int32_t i = 0; i < s->ColumnCount; ++i) {
    const VXTIMEPANEL_COLUMN& c = s->Columns[i];
    const int32_t exact = vxTimePanel_CurrentIndex(s, i);
    // In list mode a time that matches no entry selects nothing, but ListIndex still says which
    // row gets the focus ring.
    const int32_t cur = exact < 0 && s->Mode == VXTP_PANEL_LIST ? s->ListIndex : exact;
    const VXRECT view{c.X, s->Top, c.X + c.Width, s->Top + s->ViewportHeight};
    vxPaint_PushClip(p, &view);
    const int32_t rh = std::max(1, s->RowHeight);
    const int32_t scroll = static_cast<int32_t>(std::lround(c.Scroll));
    // Starts at the first row still partly in view: scroll 70 with rows of 28 starts at item 2,
    // drawn 14 pixels above the top and cut by the clip.
    for (int32_t j = static_cast<int32_t>(c.Scroll / static_cast<float>(rh)); j < c.Count; ++j) {
      const int32_t y = s->Top + j * rh - scroll;
      if (y >= s->Top + s->ViewportHeight) break;
      VXTIMEPANEL_ITEMPAINTINFO info{};
      info.hPanel = w;
      info.Painter = p;
      vxRect_Set(&info.ItemRect, c.X, y, c.X + c.Width, y + rh);
      info.Column = i;
      Reported(s, c.Kind, c.Values[static_cast<size_t>(j)], &info.Kind, &info.Value);
      info.Text = vxTimePanel_ItemText(s, i, j);
      info.Selected = j == exact;
      info.Hot = s->HoverColumn == i && s->HoverItem == j;
      info.Disabled = vxTimePanel_IsItemDisabled(s, i, j);
      info.Focused = s->Focused && i == s->FocusColumn && j == cur;
      info.Enabled = s->Enabled;
      // A callback takes over the whole item; nothing is drawn here beneath it.
      if (s->onItemPaint) s->onItemPaint(&info);
      else vxTimePanel_PaintItemDefault(s, &info);
    }
    vxPaint_PopClip(p);
    // With no row to carry the ring, the whole column is framed so that keyboard focus stays
    // visible.
    if (s->Focused && i == s->FocusColumn && cur == -1) {
      vxPaint_SetLineColor(p, s->Colors.FocusRingColor);
      vxPaint_FrameRoundRect(p, &view, 0, 1);
    }
    if (i != s->ColumnCount - 1) {
      const VXRECT div{c.X + c.Width, s->Top, c.X + c.Width + 1, s->Top + s->ViewportHeight};
      vxPaint_SetFillColor(p, s->Colors.ColumnDividerColor);
      vxPaint_FillRect(p, &div);
    }
  }
  if (s->BorderThickness > 0) {
    vxPaint_SetLineColor(p, s->Colors.BorderColor);
    vxPaint_FrameRoundRect(p, &all, 0, s->BorderThickness);
  }
}

}  // namespace vxtp

using namespace vxtp;

// The order matters: Rebuild sets MetricsDirty, so a format change is measured in the same call.
void vxTimePanel_Layout(VXTIMEPANEL_STATE* s) {
  if (!s) return;
  if (s->FormatDirty) Rebuild(s);
  if (s->MetricsDirty) Measure(s);
}

// A null state or an index out of range gives an empty string. Otherwise onItemText gets the
// finished text by reference and has the last word.
std::u16string vxTimePanel_ItemText(VXTIMEPANEL_STATE* s, int32_t column, int32_t item) {
  if (!s || column < 0 || column >= s->ColumnCount) return std::u16string();
  const VXTIMEPANEL_COLUMN& c = s->Columns[column];
  if (item < 0 || item >= c.Count) return std::u16string();
  const int32_t v = c.Values[static_cast<size_t>(item)];
  std::u16string text;
  switch (c.Kind) {
    case VXTP_COL_HOUR24:
    case VXTP_COL_MINUTE:
    case VXTP_COL_SECOND: text = vxTime_Digits(v, 2); break;
    case VXTP_COL_HOUR12: text = v == 0 ? u"12" : vxTime_Digits(v, 2); break;
    case VXTP_COL_AMPM: text = v == 0 ? s->AmText : s->PmText; break;
    // The value is in seconds and the conversion takes milliseconds; the largest, 86,399,000, fits
    // in 32 bits.
    case VXTP_COL_LIST: text = vxTime_Format(vxTime_FromMs(v * 1000), s->Format, s->AmText, s->PmText); break;
    default: break;
  }
  if (s->onItemText) {
    int32_t kind = 0, value = 0;
    Reported(s, c.Kind, v, &kind, &value);
    s->onItemText(s->widget, kind, value, text);
  }
  return text;
}

void vxTimePanel_PaintItemDefault(VXTIMEPANEL_STATE* s, VXTIMEPANEL_ITEMPAINTINFO* p) {
  if (!s || !p || !p->Painter) return;
  VX_PAINT* pt = p->Painter;
  // Only the background and ring use this reduced rectangle; the text is centred in the full
  // ItemRect.
  VXRECT r = p->ItemRect;
  r.left += Scale(s, 3);
  r.right -= Scale(s, 3);
  r.top += Scale(s, 1);
  r.bottom -= Scale(s, 1);
  const int32_t corner = Scale(s, 6);
  auto fill = [&](uint32_t color) {
    vxPaint_SetFillColor(pt, color);
    vxPaint_FillRoundRect(pt, &r, corner);
  };
  uint32_t text = s->Colors.ItemColor;
  // States are tested by priority: a disabled panel shows no selection or hover, and a disabled
  // item that is selected gets the hover background instead of the selected one.
  if (!p->Enabled) {
    text = s->Colors.ItemColorDisabled;
  } else if (p->Disabled) {
    text = s->Colors.ItemColorDisabled;
    if (p->Selected) fill(s->Colors.ItemBackColorHot);
  } else if (p->Selected) {
    fill(s->Colors.ItemBackColorSelected);
    text = s->Colors.ItemForeColorSelected;
  } else if (p->Hot) {
    fill(s->Colors.ItemBackColorHot);
    text = s->Colors.ItemForeColorHot;
  }
  if (p->Focused) {
    vxPaint_SetLineColor(pt, s->Colors.FocusRingColor);
    vxPaint_FrameRoundRect(pt, &r, corner, 1);
  }
  if (TTF_Font* f = vxControl_Font(s->widget, s->Font)) vxPaint_SetFont(pt, f);
  vxPaint_SetTextColor(pt, text);
  vxPaint_DrawText(pt, p->Text, &p->ItemRect, VX_TEXT_CENTER | VX_TEXT_VCENTER);
}

void vxTimePanel_GetIdealSize(VX_WIDGET* node, int32_t* width, int32_t* height) {
  VXTIMEPANEL_STATE* s = vxTimePanel_State(node);
  // Both results are zeroed before the state check, so a wrong node still leaves them defined.
  if (width) *width = 0;
  if (height) *height = 0;
  if (!s) return;
  vxTimePanel_Layout(s);
  const int32_t inset = Inset(s);
  int32_t sum = 0;
  // The stretched list width depends on the widget's present size, so list mode measures the text
  // again; otherwise the ideal could never shrink.
  for (int32_t i = 0; i < s->ColumnCount; ++i)
    sum += s->Mode == VXTP_PANEL_LIST ? NaturalWidth(s, i) : s->Columns[i].Width;
  // Three columns have two dividers of one pixel; the max keeps zero columns from giving -1.
  if (width) *width = sum + 2 * inset + std::max(1, s->ColumnCount) - 1;
  if (height) *height = s->RowHeight * s->VisibleRows + 2 * inset;
}
