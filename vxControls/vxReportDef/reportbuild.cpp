// List operations the report designer edits a definition with, and the
// picture of one band that the design surface shows.
#include <utility>

#include "base/text.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Edits the lists inside a report definition by index, and draws one band as a page for a design
// surface. The list edits check the definition pointer and the index and do nothing when either is
// bad; those that go through Append return the new entry's index or -1. Shared templates make
// parameters, sources, calculated fields and rules behave alike. vxReportDef_MakeBandPage compiles
// items with the same function as a real run, then paints captions where data would stand.
bool InRange(int32_t i, size_t n) { return i >= 0 && size_t(i) < n; }

// Entries behind the removed one move down by one, so indices still held for them no longer fit.
template <class T>
void RemoveAt(std::vector<T>& list, int32_t index) {
  if (InRange(index, list.size())) list.erase(list.begin() + index);
}

template <class T>
void SwapAt(std::vector<T>& list, int32_t a, int32_t b) {
  if (InRange(a, list.size()) && InRange(b, list.size()) && a != b) std::swap(list[size_t(a)], list[size_t(b)]);
}

// The index is taken after the push: a list of 3 gains entry 3.
template <class T>
int32_t Append(std::vector<T>& list, const T& value) {
  list.push_back(value);
  return int32_t(list.size()) - 1;
}

}  // namespace

int32_t vxReportDef_AddParam(VX_REPORTDEF* def, const VXREPORTDEF_PARAM& p) { return def ? Append(def->params, p) : -1; }
void vxReportDef_RemoveParam(VX_REPORTDEF* def, int32_t i) {
  if (def) RemoveAt(def->params, i);
}
void vxReportDef_SwapParams(VX_REPORTDEF* def, int32_t a, int32_t b) {
  if (def) SwapAt(def->params, a, b);
}
int32_t vxReportDef_AddSource(VX_REPORTDEF* def, const VXREPORTDEF_SOURCE& s) {
  return def ? Append(def->sources, s) : -1;
}
void vxReportDef_RemoveSource(VX_REPORTDEF* def, int32_t i) {
  if (def) RemoveAt(def->sources, i);
}
void vxReportDef_SwapSources(VX_REPORTDEF* def, int32_t a, int32_t b) {
  if (def) SwapAt(def->sources, a, b);
}
void vxReportDef_ClearSourceFields(VX_REPORTDEF* def, int32_t s) {
  if (def && InRange(s, def->sources.size())) def->sources[size_t(s)].fields.clear();
}
void vxReportDef_AddSourceField(VX_REPORTDEF* def, int32_t s, std::u16string_view name, int32_t kind) {
  if (def && InRange(s, def->sources.size()))
    def->sources[size_t(s)].fields.push_back(VXREPORTDEF_FIELD{std::u16string(name), kind});
}
int32_t vxReportDef_AddCalc(VX_REPORTDEF* def, const VXREPORTDEF_CALC& c) { return def ? Append(def->calcs, c) : -1; }
void vxReportDef_RemoveCalc(VX_REPORTDEF* def, int32_t i) {
  if (def) RemoveAt(def->calcs, i);
}
void vxReportDef_SwapCalcs(VX_REPORTDEF* def, int32_t a, int32_t b) {
  if (def) SwapAt(def->calcs, a, b);
}
int32_t vxReportDef_AddRule(VX_REPORTDEF* def, int32_t item, const VXREPORTDEF_RULE& r) {
  if (!def || !InRange(item, def->items.size())) return -1;
  return Append(def->items[size_t(item)].rules, r);
}
void vxReportDef_RemoveRule(VX_REPORTDEF* def, int32_t item, int32_t rule) {
  if (def && InRange(item, def->items.size())) RemoveAt(def->items[size_t(item)].rules, rule);
}
void vxReportDef_SwapRules(VX_REPORTDEF* def, int32_t item, int32_t a, int32_t b) {
  if (def && InRange(item, def->items.size())) SwapAt(def->items[size_t(item)].rules, a, b);
}
std::u16string vxReportDef_TypeName(int32_t kind) { return ParamTypeName(kind); }
int32_t vxReportDef_TypeFromName(std::u16string_view text) { return ParamTypeFromName(text); }

void vxReportDef_SetPageSetup(VX_REPORTDEF* def, const PageSetup& s) {
  if (!def) return;
  static const char16_t* const names[] = {u"A4", u"Letter", u"Legal", u"A3", u"A5",
                                          u"B5", u"Tabloid", u"Executive", u"Custom"};
  // PaperKind counts from 1, so 2 gives names[1], Letter. A kind outside 1 to 9 stores an empty
  // name, which vxReportDef_PageSetup reads back as VXPAPER_LOCALE; its table needs the same order
  // as this one.
  def->paper = s.PaperKind >= 1 && s.PaperKind <= 9 ? names[s.PaperKind - 1] : u"";
  // A named paper leaves the stored custom size as it was.
  if (s.PaperKind == VXPAPER_CUSTOM) {
    def->paper_size[0] = s.Width;
    def->paper_size[1] = s.Height;
  }
  def->landscape = s.Landscape;
  def->margins[0] = s.MarginLeft;
  def->margins[1] = s.MarginTop;
  def->margins[2] = s.MarginRight;
  def->margins[3] = s.MarginBottom;
}

// An image shows its expression first and its text when there is none; a custom item with tag 7
// gives "custom 7". Kinds without words, such as line and box, give an empty caption.
std::u16string vxReportDef_ItemCaption(const VXREPORTDEF_ITEM& item) {
  if (item.kind == u"text") return item.text;
  if (item.kind == u"field") return item.expr;
  if (item.kind == u"image") return item.expr.empty() ? item.text : item.expr;
  if (item.kind == u"custom") return u"custom " + vx::U16(std::to_string(item.tag));
  return u"";
}

VX_PRINTDOC* vxReportDef_MakeBandPage(VX_REPORTDEF* def, int32_t bandIndex, float width) {
  if (!def || !InRange(bandIndex, def->bands.size())) return nullptr;
  const VXREPORTDEF_BAND& band = def->bands[size_t(bandIndex)];
  VX_PRINTDOC* doc = NewPrintDoc(band.id);
  // At least 1 by 1, so a band of height 0 still gives a page with some area.
  const float w = std::max(1.0f, width), h = std::max(1.0f, band.height);
  const PageSetup setup{VXPAPER_CUSTOM, w, h, false, 0, 0, 0, 0};
  VX_PAGE* page = vxPrintDoc_AddPage(doc, &setup);
  const uint32_t back = ParseReportColour(band.back, 0);
  // True when the top byte is not zero: 0xFFEEEEEE is filled, while the fallback 0 is not.
  if (back > 0x00FFFFFF) {
    vxPage_SetFillColor(page, back);
    const VXRECTF all{0, 0, w, h};
    vxPage_FillRect(page, &all);
  }
  for (const VXREPORTDEF_ITEM& it : def->items) {
    if (!SameReportName(it.band, band.id)) continue;
    VXREPORT_ITEM item;
    // The master level is -1 because a single band is drawn without working out any groups.
    CompileReportItem(it, &item, -1);
    PaintItemBack(page, &item, item.rect, item.back);
    std::u16string caption = vxReportDef_ItemCaption(it);
    if (item.kind == kItemImage || item.kind == kItemCustom) {
      vxPage_SetLineColor(page, 0xFF9A9A9A);
      vxPage_SetLineStyle(page, 0.5f, 0);
      vxPage_FrameRect(page, &item.rect);
      PageFontSpec f = item.font;
      if (f.Size <= 0) f.Size = 10;
      vxPage_SetFont(page, &f);
      vxPage_SetTextColor(page, 0xFF7A7A7A);
      vxPage_DrawText(page, caption, &item.rect, 1);
      // Emptied because the caption already stands inside the frame; PaintItemContent below would
      // otherwise receive it a second time.
      caption.clear();
    }
    // There is no data row here, so these two kinds are drawn from a sample.
    if (item.kind == kItemGauge || item.kind == kItemSparkline) PaintItemSample(page, &item, item.rect, item.font);
    PaintItemContent(page, &item, item.rect, item.font, item.fore, item.back, caption, false);
  }
  return doc;
}
