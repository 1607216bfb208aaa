// The report designer's palette lists and picks (see palettelists.h).

#include "design/reportdesigner/palettelists.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportsurface.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Fills the designer's three palettes (toolbox, field list and object tree) and carries out what
// is picked in them. Each row carries a number in its data, and the matching pick function decodes
// that number, so the two must change together. Toolbox and field picks set the surface's tool,
// add a band or name a dialog to open; tree picks change the selection. A walked pick only updates
// the tool and leaves the focus where it is.
constexpr std::u16string_view kBandKinds[] = {u"report_header", u"page_header",   u"group_header",
                                              u"detail",        u"group_footer",  u"report_footer",
                                              u"page_footer",   u"no_data",       u"detail_report"};
// Numbered from 1 in the toolbox, because 0 is the pointer there.
constexpr std::u16string_view kItemKinds[] = {u"text",  u"field", u"line",  u"box",      u"image",
                                              u"check", u"custom", u"gauge", u"sparkline"};

// Callers check the surface itself; a canvas that is missing or has no host yet is passed over.
void FocusCanvas(ReportSurface* s) {
  if (s->canvas && s->canvas->host) vxHost_SetFocus(s->canvas->host, s->canvas);
}

}  // namespace

std::u16string BandKindName(int32_t n) { return n >= 0 && n <= 8 ? std::u16string(kBandKinds[n]) : u""; }
// 0 gives an empty name, which ToolboxPicked stores as the tool and so selects the pointer.
std::u16string ItemKindName(int32_t n) { return n >= 1 && n <= 9 ? std::u16string(kItemKinds[n - 1]) : u""; }

// The data numbers fall into ranges: 0 to 9 for the pointer and items, 100 to 108 for bands, 200
// to 204 for dialogs. The order of the rows is free, as 204 standing before 202 shows; only the
// numbers matter to ToolboxPicked.
void FillToolbox(std::vector<PaletteRow>* rows) {
  rows->clear();
  auto add = [&](std::u16string text, int32_t data) { rows->push_back(PaletteRow{std::move(text), u"", -1, 0, data}); };
  add(vx::Translate(u"designer.pointer", u"Pointer"), 0);
  for (int32_t n = 1; n <= 9; ++n) add(ItemKindName(n), n);
  for (int32_t n = 0; n <= 8; ++n) add(u"+ " + BandKindName(n), 100 + n);
  add(vx::Translate(u"report.dlg_sources", u"Data sources..."), 200);
  add(vx::Translate(u"report.dlg_params", u"Parameters..."), 201);
  add(vx::Translate(u"report.dlg_calcs", u"Calculated fields..."), 204);
  add(vx::Translate(u"report.dlg_groups", u"Group and sort..."), 202);
  add(vx::Translate(u"report.dlg_page", u"Page setup..."), 203);
}

// Both outputs may be null and are cleared first, so a text left in them belongs to this pick. A
// message goes to status, and the word of a dialog for the caller to open goes to dialog.
void ToolboxPicked(ReportSurface* s, int32_t d, std::u16string* status, std::u16string* dialog, bool walked) {
  if (status) status->clear();
  if (dialog) dialog->clear();
  if (!s) return;
  if (d < 100) {
    s->tool = ItemKindName(d);
    if (!walked) FocusCanvas(s);
    return;
  }
  // Must come before the band and dialog cases: walking over "+ detail" or "Page setup..." then
  // only clears the tool and changes nothing in the report.
  if (walked) {
    s->tool.clear();
    return;
  }
  if (d < 200) {
    const std::u16string kind = BandKindName(d - 100);
    // The band is added whether or not the caller wants a status, because the call stands first in
    // the test. A pick of 102 adds a group_header.
    if (!ReportSurface_AddBand(s, kind) && status) {
      *status = kind == u"detail_report"
                    ? vx::FormatText(vx::Translate(u"report.no_child_source",
                                                   u"{}: the selected detail's source has no child source left to show"),
                                     {kind})
                    : vx::FormatText(vx::Translate(u"report.band_exists", u"{}: the report has one already"), {kind});
    }
    s->tool.clear();
    FocusCanvas(s);
    return;
  }
  s->tool.clear();
  static constexpr std::u16string_view kDialogs[] = {u"sources", u"params", u"groups", u"page", u"calcs"};
  // The words follow the data numbers and not the order of the toolbox rows: 202 is "groups", 204
  // is "calcs". Smaller numbers have returned above, so only the upper end is tested.
  if (dialog && d <= 204) *dialog = std::u16string(kDialogs[d - 200]);
}

void FillFieldList(const VX_REPORTDEF* def, std::vector<FieldListRow>* entries, std::vector<PaletteRow>* rows) {
  rows->clear();
  BuildFieldList(def, entries);
  // Holds the latest row at each depth, which is the parent of a following row one level deeper.
  // Depths 0, 1, 1, 0, 1 give rows 1 and 2 the parent 0 and row 4 the parent 3.
  int32_t lastAt[10];
  std::fill(std::begin(lastAt), std::end(lastAt), -1);
  for (size_t i = 0; i < entries->size(); ++i) {
    const FieldListRow& e = (*entries)[i];
    PaletteRow row;
    row.text = e.kind == 2   ? vx::Translate(u"report.parameters", u"Parameters")
               : e.kind == 4 ? vx::Translate(u"report.builtin", u"Built-in")
                             : e.text;
    // Counted from 1, so 0 does not stand for an entry; FieldPicked takes the 1 off again.
    row.data = int32_t(i) + 1;
    const int32_t level = std::min(e.depth, 9);
    // A row whose upper level has not been seen is hung under row 0. Depths over 9 are treated as
    // 9 to stay inside the array.
    if (level > 0) row.parent = lastAt[level - 1] >= 0 ? lastAt[level - 1] : 0;
    lastAt[std::max(level, 0)] = int32_t(rows->size());
    rows->push_back(row);
  }
}

// The entries must be those the rows were filled from, as data is a place in that list. Kinds 1, 3
// and 5 can be placed; other rows, such as the headings, clear the tool.
void FieldPicked(ReportSurface* s, const std::vector<FieldListRow>& entries, int32_t data, bool walked) {
  if (!s || data < 1 || size_t(data) > entries.size()) return;
  const FieldListRow& e = entries[size_t(data - 1)];
  // A field Amount of the source Orders gives "field:f|Orders|Amount". Parameters and built-in
  // values have no source, so their middle part stays empty: "field:p||Year".
  if (e.kind == 1) s->tool = u"field:f|" + e.source + u"|" + e.field;
  else if (e.kind == 3) s->tool = u"field:p||" + e.field;
  else if (e.kind == 5) s->tool = u"field:b||" + e.field;
  else s->tool.clear();
  if (!s->tool.empty() && !walked) FocusCanvas(s);
}

// Row 0 is the report itself and is there even without a definition. Each band is followed by its
// own items; an item whose band name matches no band gets no row.
void FillObjectTree(const VX_REPORTDEF* def, std::vector<PaletteRow>* rows) {
  rows->clear();
  rows->push_back(PaletteRow{u"report", u"", -1, 0, 0});
  if (!def) return;
  std::vector<int32_t> order, levels;
  ListBandsInOrder(def, &order, &levels);
  int32_t lastAt[9];
  std::fill(std::begin(lastAt), std::end(lastAt), -1);
  for (size_t n = 0; n < order.size(); ++n) {
    const VXREPORTDEF_BAND& b = def->bands[size_t(order[n])];
    const int32_t level = std::min(levels[n], 8);
    // Starts under the report's row, and the next line moves a nested band under the latest band
    // one level up. The data is the band's index in the definition, not its place in the display
    // order.
    PaletteRow row{b.kind, b.id, 0, 1, order[n]};
    if (level > 0 && lastAt[level - 1] >= 0) row.parent = lastAt[level - 1];
    const int32_t at = int32_t(rows->size());
    lastAt[std::max(level, 0)] = at;
    rows->push_back(row);
    for (size_t i = 0; i < def->items.size(); ++i)
      if (SameReportName(def->items[i].band, b.id))
        rows->push_back(PaletteRow{def->items[i].kind, def->items[i].id, at, 2, int32_t(i)});
  }
}

// The row's data is an index taken when the tree was filled, so the tree has to be refilled after
// bands or items are added, removed or moved. An index out of range leaves the selection alone,
// and the report's own row clears it.
void TreePicked(ReportSurface* s, const PaletteRow& row) {
  if (!s || !s->def) return;
  if (row.kind == 1 && row.data >= 0 && size_t(row.data) < s->def->bands.size())
    ReportSurface_SelectBand(s, s->def->bands[size_t(row.data)].id);
  else if (row.kind == 2 && row.data >= 0 && size_t(row.data) < s->def->items.size())
    ReportSurface_SelectItem(s, s->def->items[size_t(row.data)].id);
  else if (row.kind != 1 && row.kind != 2)
    ReportSurface_ClearSelection(s);
}
