// Drawing band instances: item styles and rules, item texts, growing
// bands, the item kinds, gauges and sparklines, and the deferred texts
// whose values the layout fills in once their totals or the page count are
// known.
#include <cmath>
#include <ctime>

#include "base/text.h"
#include "vxControls/report/report.h"
#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxSparkline/vxSparkline.h"

namespace {

// The top byte is the alpha, so a colour counts only when that byte is not zero: 0x00FF0000 does
// not show, 0x01000000 does.
bool Shows(uint32_t argb) { return argb > 0x00FFFFFF; }

// These are the kinds ItemText has a case for. Page texts are left out because PaintItemContent
// draws them on a path of their own.
bool IsTextKind(uint32_t k) {
  return k == kItemStatic || k == kItemColumn || k == kItemSummary || k == kItemField || k == kItemText;
}

// Guards the reads of g.row by an item's column. When it fails, callers fall back to an empty
// text, the item's own text or no tick.
bool ColumnInRow(const VXREPORT_ITEM* item, const std::vector<VX_VALUE>& row) {
  return item->column >= 0 && size_t(item->column) < row.size();
}

// Each program of an item has its own first total, so pass the one stored beside it:
// visibleTotals, a rule's firstTotal or exprTotals. The page is the one being laid out now;
// deferred texts use the page they were placed on instead.
EvalContext& ContextFor(VX_REPORT* r, const BandInstance& g, int32_t firstTotal) {
  return InstanceContext(r, g.row, g.totals, firstTotal, r->pageIndex, g.rowNumber, g.groupRowNumber);
}

void SetFontOnPage(VX_PAGE* page, const PageFontSpec& font) {
  PageFontSpec f = font;
  // A size of zero or less counts as unset and becomes 10. The change is made on a copy, so the
  // item's own font stays as it was.
  if (f.Size <= 0) f.Size = 10;
  vxPage_SetFont(page, &f);
}

std::u16string TwoDigits(int v) {
  // The remainder by 100 keeps the output to three characters at most, sign included, so the
  // buffer cannot overflow; 7 gives "07".
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return vx::U16(buf);
}

// Replaces one occurrence only: a second {title} in the same text stays as written.
void ReplaceFirst(std::u16string& s, std::u16string_view what, std::u16string_view with) {
  const size_t at = s.find(what);
  if (at != std::u16string::npos) s.replace(at, what.size(), with);
}

// The title goes in first, so a {date} or {time} inside the title is filled in as well. {p} and
// {n} are left standing for PaintItemContent, which chooses its drawing call by them.
std::u16string PageTextOf(VX_REPORT* r, const VXREPORT_ITEM* item) {
  std::u16string t = item->text;
  ReplaceFirst(t, u"{title}", r->title);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Date and time both come from this one reading of the clock, so they belong to the same
  // instant.
  localtime_r(&now, &local);
  if (t.find(u"{date}") != std::u16string::npos) {
    char buf[32];
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    ReplaceFirst(t, u"{date}", vx::U16(buf));
  }
  if (t.find(u"{time}") != std::u16string::npos)
    ReplaceFirst(t, u"{time}", TwoDigits(local.tm_hour) + u":" + TwoDigits(local.tm_min));
  return t;
}

// Gives a gauge pointer its value. True counts as 1, and a kind without a case here, such as
// empty, counts as 0.
double NumberOf(const VX_VALUE& v) {
  switch (v.kind) {
    case kKindText: return TextToNumber(v.s);
    case kKindWhole: return double(v.i);
    case kKindNumber: return v.f;
    case kKindBool: return v.b ? 1 : 0;
    default: return 0;
  }
}

// A snapshot of the running totals in the order of r->totals. The accumulators go on changing as
// rows are added, so the moment of the call decides the values.
std::vector<VX_VALUE> CurrentTotals(const VX_REPORT* r) {
  std::vector<VX_VALUE> out(r->totals.size());
  for (size_t i = 0; i < r->totals.size(); ++i) TotalResult(r->totals[i].acc, &out[i]);
  return out;
}

}  // namespace

// Returns false for a hidden item and then leaves *style untouched. Pass null to ask about
// visibility alone.
bool ResolveItemStyle(VX_REPORT* r, const VXREPORT_ITEM* item, const BandInstance& g, ItemStyle* style) {
  ItemStyle s;
  s.font = item->font;
  s.fore = item->fore;
  s.back = item->back;
  if (item->visibleProgram && !EvalReportCondition(item->visibleProgram, ContextFor(r, g, item->visibleTotals)))
    return false;
  for (const VXREPORT_RULE& rule : item->rules) {
    // A rule without a program is skipped and so cannot end the search.
    if (!rule.program) continue;
    if (!EvalReportCondition(rule.program, ContextFor(r, g, rule.firstTotal))) continue;
    // Hiding is tested before the colours, so a rule that hides ignores its own style settings.
    if (rule.hide) return false;
    if (rule.hasFore) s.fore = rule.fore;
    if (rule.hasBack) s.back = rule.back;
    if (rule.hasBold) s.font.Bold = rule.bold;
    if (rule.hasItalic) s.font.Italic = rule.italic;
    // The first rule that holds is the only one applied. If one rule sets the colour and a later
    // one bold, and both hold, the item is coloured but not bold.
    break;
  }
  if (style) *style = s;
  return true;
}

// Used for both measuring and drawing, so a growing band is sized for the text it will show. A
// missing column, summary or program gives an empty text, not an error.
std::u16string ItemText(VX_REPORT* r, const VXREPORT_ITEM* item, const BandInstance& g) {
  switch (item->kind) {
    case kItemStatic: return item->text;
    case kItemColumn:
      if (!ColumnInRow(item, g.row)) return u"";
      return FormatReportValue(g.row[size_t(item->column)], item->format, r->boolText);
    case kItemSummary: {
      if (item->summaryIndex < 0 || size_t(item->summaryIndex) >= g.summaries.size()) return u"";
      const double x = g.summaries[size_t(item->summaryIndex)];
      VX_VALUE v;
      if (item->summaryFunction == 1) {
        const int64_t w = RoundToWhole(x);
        // INT64_MIN is taken as "no whole number" from RoundToWhole and shows as empty.
        if (w == INT64_MIN) return u"";
        v.SetInt(w);
      } else {
        v.SetFloat(x);
      }
      // Only a fractional summary without a format of its own reaches the fixed number format
      // below.
      if (!item->format.empty() || v.kind == kKindWhole) return FormatReportValue(v, item->format, r->boolText);
      return FormatReportNumber(x, 2, false);
    }
    case kItemField:
    case kItemText: {
      if (!item->exprProgram) return u"";
      EvalContext& c = ContextFor(r, g, item->exprTotals);
      // EvalReportText is not given the report's words for true and false, so a yes/no result
      // without a format is evaluated as a value and formatted here with r->boolText.
      if (item->format.empty() && ReportExpressionKind(item->exprProgram) == kKindBool) {
        VX_VALUE v;
        EvalReportValue(item->exprProgram, c, &v);
        return FormatReportValue(v, u"", r->boolText);
      }
      return EvalReportText(item->exprProgram, c, item->format);
    }
    default: return u"";
  }
}

// The result is the largest height any growing text asks for, and not less than the band's
// designed height.
float MeasureBandInstance(VX_REPORT* r, VX_PAGE* page, const BandInstance& g) {
  const VX_RBAND* band = g.band;
  if (!band) return 0;
  float result = band->height;
  if (!band->canGrow) return result;
  for (const auto& itemPtr : band->items) {
    const VXREPORT_ITEM* item = itemPtr.get();
    // Deferred texts are passed over because their value is not known yet; they keep their
    // designed height.
    if (!item->canGrow || !IsTextKind(item->kind) || item->deferral != 0) continue;
    if (!ResolveItemStyle(r, item, g, nullptr)) continue;
    ItemStyle style;
    ResolveItemStyle(r, item, g, &style);
    // The font has to be set before measuring, since a rule may have changed it to bold or italic.
    SetFontOnPage(page, style.font);
    vxPage_DefaultFont(page);
    const std::u16string text = ItemText(r, item, g);
    const float h = text.empty() ? 0 : vxPage_TextHeight(page, text, item->rect.right - item->rect.left);
    // Keeps the designed gap below the item. In a band 20 high, an item from 2 to 14 with text 30
    // high needs 20 - 14 + 2 + 30 = 38, leaving the same 6 underneath.
    result = std::max(result, band->height - item->rect.bottom + item->rect.top + h);
  }
  return result;
}

void PaintItemBack(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, uint32_t back) {
  // Boxes are left out because PaintItemContent fills them itself, just before their frame.
  if (!Shows(back) || item->kind == kItemBox) return;
  vxPage_SetFillColor(page, back);
  vxPage_FillRect(page, &rect);
}

// Expects the text already worked out by the caller and does not evaluate expressions. The border
// at the end is drawn for any kind, even when the content was empty or drawn elsewhere.
void PaintItemContent(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font,
                      uint32_t fore, uint32_t back, std::u16string_view text, bool ticked) {
  const int32_t alignBits = int32_t(item->align & (1 | 2 | 8 | 16 | 64));
  if (IsTextKind(item->kind)) {
    // The placeholder of a deferred text is drawn by PlaceDeferredText, so drawing here too would
    // put text over it.
    if (item->deferral == 0 && !text.empty()) {
      SetFontOnPage(page, font);
      vxPage_SetTextColor(page, fore);
      vxPage_DrawText(page, text, &rect, alignBits | (item->canGrow ? VX_TEXT_WRAP : 0));
    }
  } else {
    switch (item->kind) {
      case kItemPageText:
        SetFontOnPage(page, font);
        vxPage_SetTextColor(page, fore);
        // Only a text with a page placeholder goes through vxPage_DrawPageText, and bit 64 of the
        // alignment is dropped on that path.
        if (text.find(u"{p}") != std::u16string_view::npos || text.find(u"{n}") != std::u16string_view::npos)
          vxPage_DrawPageText(page, &rect, text, alignBits & (1 | 2 | 8 | 16));
        else
          vxPage_DrawText(page, text, &rect, alignBits);
        break;
      case kItemLine:
        vxPage_SetLineColor(page, item->lineColor);
        vxPage_SetLineStyle(page, item->pen, 0);
        vxPage_Line(page, rect.left, rect.top, rect.right, rect.bottom);
        break;
      case kItemBox:
        // The fill comes before the frame, or it would cover the inner part of the lines.
        if (Shows(back)) {
          vxPage_SetFillColor(page, back);
          vxPage_FillRect(page, &rect);
        }
        if (item->pen > 0) {
          vxPage_SetLineColor(page, item->lineColor);
          vxPage_SetLineStyle(page, item->pen, 0);
          vxPage_FrameRect(page, &rect);
        }
        break;
      case kItemImage:
        if (!text.empty()) vxPage_DrawImage(page, text, &rect, 0);
        break;
      case kItemCheck: {
        const float w = rect.right - rect.left, h = rect.bottom - rect.top;
        // The tick box is square, at most 10 wide, at the left edge and centred in height. In a
        // rectangle 30 wide and 16 high, d is 10 and the box runs from 3 to 13 below the top.
        const float d = std::min(std::min(w, h), 10.0f);
        const VXRECTF box{rect.left, rect.top + (h - d) / 2, rect.left + d, rect.top + (h + d) / 2};
        vxPage_SetLineColor(page, fore);
        vxPage_SetLineStyle(page, 0.75f, 0);
        vxPage_FrameRect(page, &box);
        if (ticked) {
          // The points are fractions of d, so the tick shrinks with its box.
          const VXPOINTF pts[3] = {{box.left + 0.2f * d, box.top + 0.55f * d},
                                   {box.left + 0.42f * d, box.top + 0.78f * d},
                                   {box.left + 0.82f * d, box.top + 0.25f * d}};
          vxPage_SetLineStyle(page, 1.2f, 0);
          vxPage_Polyline(page, pts, 3);
        }
        break;
      }
      default: break;
    }
  }
  // Bits 1, 2, 4 and 8 stand for left, top, right and bottom; 15 draws all four sides.
  if (item->border) {
    vxPage_SetLineColor(page, item->lineColor);
    vxPage_SetLineStyle(page, item->pen, 0);
    if (item->border & 1) vxPage_Line(page, rect.left, rect.top, rect.left, rect.bottom);
    if (item->border & 2) vxPage_Line(page, rect.left, rect.top, rect.right, rect.top);
    if (item->border & 4) vxPage_Line(page, rect.right, rect.top, rect.right, rect.bottom);
    if (item->border & 8) vxPage_Line(page, rect.left, rect.bottom, rect.right, rect.bottom);
  }
}

void PaintGaugeOrSparkline(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font,
                           const VX_VALUE& value) {
  if (!page || !page->Doc) return;
  if (item->kind == kItemGauge) {
    PageFontSpec big = font;
    // The value is written half as large again as the labels: 12 becomes 18, and an unset size
    // becomes 15, which is 1.5 times the default 10.
    big.Size = font.Size > 0 ? font.Size * 1.5f : 15;
    // Each font is fetched right after it is set, because setting the label font changes the
    // page's current font. A font that cannot be set is passed on as null.
    TTF_Font* valueFont = vxPage_SetFont(page, &big) ? vxPage_Font(page) : nullptr;
    TTF_Font* labelFont = nullptr;
    {
      PageFontSpec f = font;
      if (f.Size <= 0) f.Size = 10;
      labelFont = vxPage_SetFont(page, &f) ? vxPage_Font(page) : nullptr;
    }
    VXGAUGE_SPEC spec;
    std::vector<VXGAUGE_RANGE> ranges;
    std::vector<VXGAUGE_POINTER> pointers;
    vxGauge_ParseSpec(item->opts, &spec, &ranges, &pointers);
    // Exactly one pointer is shown: a needle is supplied when the options name none, further
    // pointers are dropped, and the value from the options is replaced.
    if (pointers.empty()) pointers.push_back(VXGAUGE_POINTER{VXGAUGE_PTR_NEEDLE, 0, 0, 0, true});
    pointers.resize(1);
    pointers[0].Value = NumberOf(value);
    // The spec only points into these local vectors, so they must not be resized between here and
    // the print call.
    spec.Pointers = pointers.data();
    spec.PointerCount = 1;
    spec.Ranges = ranges.empty() ? nullptr : ranges.data();
    spec.RangeCount = int32_t(ranges.size());
    spec.Font = labelFont;
    spec.ValueFont = valueFont;
    vxGauge_PrintSpec(page->Doc, rect.left, rect.top, rect.right, rect.bottom, &spec);
    return;
  }
  if (item->kind != kItemSparkline) return;
  VXSPARK_SPEC spec;
  vxSparkline_ParseSpec(item->opts, &spec);
  // A text value is itself the list of points; other kinds are turned into text first.
  const std::u16string data = value.kind == kKindText ? value.s : FormatReportValue(value, u"", u"Yes|No");
  std::vector<double> values;
  std::vector<uint8_t> present;
  const int32_t n = vxSparkline_ParseData(data, &values, &present);
  if (n > 0) {
    spec.Values = values.data();
    spec.Present = present.data();
    spec.Count = n;
  }
  PageFontSpec f = font;
  if (f.Size <= 0) f.Size = 10;
  spec.Font = vxPage_SetFont(page, &f) ? vxPage_Font(page) : nullptr;
  vxSparkline_PrintSpec(page->Doc, rect.left, rect.top, rect.right, rect.bottom, &spec);
}

void PaintItemSample(VX_PAGE* page, const VXREPORT_ITEM* item, const VXRECTF& rect, const PageFontSpec& font) {
  VX_VALUE v;
  if (item->kind == kItemGauge) {
    VXGAUGE_SPEC spec;
    std::vector<VXGAUGE_RANGE> ranges;
    std::vector<VXGAUGE_POINTER> pointers;
    vxGauge_ParseSpec(item->opts, &spec, &ranges, &pointers);
    // Places the sample pointer at 60 percent of the scale: a range of 0 to 200 gives 120.
    v.SetFloat(spec.Min + (spec.Max - spec.Min) * 0.6);
  } else if (item->kind == kItemSparkline) {
    v.SetText(u"4,6,5,8,7,9,6,10,8,11,9,12");
  } else {
    return;
  }
  PaintGaugeOrSparkline(page, item, rect, font, v);
}

// Paints from back to front: band background, item background, content, border. Items follow the
// order of band->items, so later ones cover earlier ones.
void RenderBandInstance(VX_REPORT* r, VX_PAGE* page, const BandInstance& g, float x, float y, float width,
                        float height) {
  const VX_RBAND* band = g.band;
  if (!band) return;
  if (Shows(band->back)) {
    vxPage_SetFillColor(page, band->back);
    const VXRECTF all{x, y, x + width, y + height};
    vxPage_FillRect(page, &all);
  }
  for (const auto& itemPtr : band->items) {
    VXREPORT_ITEM* item = itemPtr.get();
    ItemStyle style;
    // A hidden item is skipped entirely; a hidden deferred text therefore takes no string slot in
    // the document.
    if (!ResolveItemStyle(r, item, g, &style)) continue;
    VXRECTF rect{item->rect.left + x, item->rect.top + y, item->rect.right + x, item->rect.bottom + y};
    // The counterpart of the sum in MeasureBandInstance. With a band 20 high drawn 38 high at y =
    // 100, an item from 2 to 14 now ends at 100 + 38 - 6 = 132, which makes it 30 high.
    if (item->canGrow && IsTextKind(item->kind) && item->deferral == 0)
      rect.bottom = y + height - (band->height - item->rect.bottom);
    if (Shows(style.back) && item->kind != kItemBox) {
      vxPage_SetFillColor(page, style.back);
      vxPage_FillRect(page, &rect);
    }
    std::u16string text;
    bool ticked = false;
    switch (item->kind) {
      case kItemImage:
        // Later sources replace earlier ones: the item's text, then the column, then the
        // expression. An expression that yields an empty text therefore leaves no image.
        text = item->text;
        if (ColumnInRow(item, g.row)) text = FormatReportValue(g.row[size_t(item->column)], u"", u"Yes|No");
        if (item->exprProgram) text = EvalReportText(item->exprProgram, ContextFor(r, g, item->exprTotals), u"");
        break;
      case kItemCheck:
        if (ColumnInRow(item, g.row)) {
          const VX_VALUE& v = g.row[size_t(item->column)];
          // Only a true yes/no value ticks the box; a number such as 1 in the column does not.
          ticked = v.kind == kKindBool && v.b;
        }
        if (item->exprProgram) ticked = EvalReportCondition(item->exprProgram, ContextFor(r, g, item->exprTotals));
        break;
      case kItemCustom:
        if (r->PaintItem) {
          // The callback receives a copy of the row, so changing it does not affect the items
          // drawn afterwards.
          std::vector<VX_VALUE> row = g.row;
          r->PaintItem(r, item, page, rect, row.empty() ? nullptr : row.data());
        }
        break;
      case kItemPageText: text = PageTextOf(r, item); break;
      case kItemGauge:
      case kItemSparkline: {
        VX_VALUE v;
        // The expression comes first, then the column, and the item's own text serves as fixed
        // data when neither is available.
        if (item->exprProgram) EvalReportValue(item->exprProgram, ContextFor(r, g, item->exprTotals), &v);
        else if (ColumnInRow(item, g.row)) v = g.row[size_t(item->column)];
        else v.SetText(item->text);
        PaintGaugeOrSparkline(page, item, rect, style.font, v);
        break;
      }
      default:
        if (IsTextKind(item->kind)) {
          if (item->deferral != 0) {
            // PlaceDeferredText sets neither font nor colour, so both must be in place before the
            // call. The text stays empty here.
            SetFontOnPage(page, style.font);
            vxPage_SetTextColor(page, style.fore);
            PlaceDeferredText(r, page, item, g, rect, item->align);
          } else {
            text = ItemText(r, item, g);
          }
        } else if (item->kind == 9 || item->kind >= 14) {
          text = ColumnInRow(item, g.row) ? FormatReportValue(g.row[size_t(item->column)], item->format, r->boolText)
                                          : item->text;
          vxPage_SetLineColor(page, 0xFFE06C75);
          vxPage_SetLineStyle(page, 0.5f, 0);
          vxPage_FrameRect(page, &rect);
        }
        break;
    }
    PaintItemContent(page, item, rect, style.font, style.fore, style.back, text, ticked);
  }
}

namespace {

void KeepDeferredText(VX_REPORT* r, DeferredText&& d) {
  // Tests for equality, not for the bit: a text that also waits for a page, group or report end
  // must stay in the list ResolveDeferredTexts walks.
  if (d.waiting == kWaitPageCount) r->awaitingPageCount.push_back(std::move(d));
  else r->deferred.push_back(std::move(d));
}

}  // namespace

// Draws a placeholder now and keeps what the expression needs, so that its text can be supplied
// later through the slot.
void PlaceDeferredText(VX_REPORT* r, VX_PAGE* page, const VXREPORT_ITEM* item, const BandInstance& g,
                       const VXRECTF& rect, uint32_t alignment) {
  const int32_t slot = vxPrintDoc_AddString(r->doc);
  // Without a slot nothing is drawn or kept, so the item stays blank.
  if (slot < 0) return;
  const std::string n = std::to_string(slot);
  // The placeholder carries the slot number: slot 12 is drawn as {s:12}.
  vxPage_DrawPageText(page, &rect, u"{s:" + vx::U16(n) + u"}", int32_t(alignment & (1 | 2 | 8 | 16)));
  DeferredText d;
  d.slot = slot;
  // Only the pointer is kept, so the item must outlive the deferred text. The row and totals are
  // copied.
  d.item = item;
  // Without a band the level is -1, below that of any real group, so closing a group at level 0 or
  // deeper does not touch the text.
  d.groupLevel = g.band ? int32_t(g.band->level) : -1;
  d.pageIndex = r->pageIndex;
  d.waiting = item->deferral;
  d.row = g.row;
  d.totals = g.totals;
  d.rowNumber = g.rowNumber;
  d.groupRowNumber = g.groupRowNumber;
  // Once the report has ended, these two events are no longer waited for. If nothing else remains,
  // the text is evaluated at once with the current totals.
  if (r->ended) d.waiting &= ~(kWaitGroupEnd | kWaitReportEnd);
  if (d.waiting == 0) {
    d.totals = CurrentTotals(r);
    EvaluateDeferredText(r, d);
    return;
  }
  KeepDeferredText(r, std::move(d));
}

// Evaluates with the row, page and row numbers saved at placement, not with those the layout has
// reached since.
void EvaluateDeferredText(VX_REPORT* r, DeferredText& d) {
  const VXREPORT_ITEM* item = d.item;
  std::u16string text;
  if (item && item->exprProgram) {
    EvalContext& c = InstanceContext(r, d.row, d.totals, item->exprTotals, d.pageIndex, d.rowNumber, d.groupRowNumber);
    text = EvalReportText(item->exprProgram, c, item->format);
  }
  // The slot is written even when there is no program, in which case its text is empty.
  vxPrintDoc_SetString(r->doc, d.slot, vx::U8(text));
  d.waiting = 0;
}

// Reports one event, given by bit. The level matters only for a group end and pageIndex only for a
// page end.
void ResolveDeferredTexts(VX_REPORT* r, uint32_t bit, int32_t level, int32_t pageIndex) {
  if (!r || r->deferred.empty()) return;
  std::vector<VX_VALUE> now;
  bool haveNow = false;
  // Compacted in place; a text left waiting for the page count alone moves
  // to the list that only the end of the layout reads.
  size_t kept = 0;
  for (size_t i = 0; i < r->deferred.size(); ++i) {
    DeferredText& d = r->deferred[i];
    bool applies = (d.waiting & bit) != 0;
    if (applies && bit == kWaitPageEnd && d.pageIndex != pageIndex) applies = false;
    // Closing a group also settles the groups inside it: with level 1, texts of levels 1 and 2
    // apply while those of level 0 go on waiting.
    if (applies && bit == kWaitGroupEnd && d.groupLevel < level) applies = false;
    if (applies) {
      // The totals are worked out on the first text that applies and shared by the rest of this
      // call; a call that matches nothing skips the work.
      if (!haveNow) {
        now = CurrentTotals(r);
        haveNow = true;
      }
      // Stored before the text is moved or kept, so one that still waits for the page count
      // carries the totals of this event and not those of the report's end.
      d.totals = now;
      d.waiting &= ~bit;
      if (d.waiting == 0) {
        EvaluateDeferredText(r, d);
        continue;
      }
      if (d.waiting == kWaitPageCount) {
        r->awaitingPageCount.push_back(std::move(d));
        continue;
      }
    }
    // Skipped when nothing was removed yet, since moving an element onto itself could empty its
    // strings and lists.
    if (kept != i) r->deferred[kept] = std::move(d);
    ++kept;
  }
  r->deferred.resize(kept);
}

void FinishDeferredTexts(VX_REPORT* r, int32_t pageCount) {
  if (!r) return;
  // Set before any text is evaluated, because these texts may read the page count.
  r->context.PageCount = pageCount;
  std::vector<VX_VALUE> now = CurrentTotals(r);
  for (DeferredText& d : r->deferred) {
    // Texts whose event did not come take the final totals; those waiting for the page count alone
    // keep the totals they were stored with.
    if (d.waiting & (kWaitGroupEnd | kWaitReportEnd | kWaitPageEnd)) d.totals = now;
    EvaluateDeferredText(r, d);
  }
  for (DeferredText& d : r->awaitingPageCount) EvaluateDeferredText(r, d);
  r->deferred.clear();
  r->awaitingPageCount.clear();
}
