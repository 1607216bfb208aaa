// The report designer's editing operations on a definition (see reportedit.h).

#include "design/reportdesigner/reportedit.h"

#include <algorithm>
#include <cmath>

#include "core/tomledit/tomledit.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Written as the title by CopyReportItemsText and compared exactly by LoadItemsText, so both must
// go on sharing this one constant. Text copied under a different title would no longer paste.
constexpr std::u16string_view kItemsTitle = u"vxEdit report items";

bool HasItemId(const VX_REPORTDEF* def, std::u16string_view id) { return vxReportDef_FindItem(def, id) >= 0; }
bool HasBandId(const VX_REPORTDEF* def, std::u16string_view id) { return vxReportDef_FindBand(def, id) >= 0; }

// Appends the bands under one parent and, after each of them, its own subtree, so the two output
// lists stay parallel and read top to bottom. The taken flags are shared by the whole recursion: a
// band is listed at most once, even when parents form a cycle.
void AddBandChildren(const VX_REPORTDEF* def, std::u16string_view parent, int32_t depth, std::vector<bool>& taken,
                     std::vector<int32_t>* bands, std::vector<int32_t>* depths) {
  std::vector<int32_t> children;
  for (size_t i = 0; i < def->bands.size(); ++i)
    if (!taken[i] && SameReportName(def->bands[i].parent, parent)) children.push_back(int32_t(i));
  // A selection sort by BandKindOrder. The strict comparison leaves bands with equal keys in
  // definition order. Flags are read again on each pass because the recursion below may already
  // have listed one of these children.
  for (size_t n = 0; n < children.size(); ++n) {
    int32_t best = -1, bestKey = 0;
    for (int32_t c : children) {
      if (taken[size_t(c)]) continue;
      const VXREPORTDEF_BAND& b = def->bands[size_t(c)];
      const int32_t key = BandKindOrder(b.kind, b.level);
      if (best < 0 || key < bestKey) best = c, bestKey = key;
    }
    if (best < 0) break;
    taken[size_t(best)] = true;
    bands->push_back(best);
    depths->push_back(depth);
    // Children of a band at depth 8 are not visited here; ListBandsInOrder picks up whatever is
    // left and appends it at depth 0.
    if (depth < 8) AddBandChildren(def, def->bands[size_t(best)].id, depth + 1, taken, bands, depths);
  }
}

// Counts by exact kind and empty parent, so the header, detail and footer inside a detail report
// do not count as the report's own.
int32_t CountTopLevel(const VX_REPORTDEF* def, std::u16string_view kind) {
  int32_t n = 0;
  for (const VXREPORTDEF_BAND& b : def->bands)
    if (b.kind == kind && b.parent.empty()) ++n;
  return n;
}

// The index is into def->bands and goes stale as soon as a band is added or removed.
int32_t FirstTopLevel(const VX_REPORTDEF* def, std::u16string_view kind) {
  for (size_t i = 0; i < def->bands.size(); ++i)
    if (def->bands[i].kind == kind && def->bands[i].parent.empty()) return int32_t(i);
  return -1;
}

// The items text loaded, with its title and items checked; null otherwise.
VX_REPORTDEF* LoadItemsText(std::u16string_view text) {
  std::u16string errors;
  // The reader's messages are dropped, since a text that is not a report is an ordinary answer
  // here. A non-null result belongs to the caller, who must destroy it.
  VX_REPORTDEF* copy = vxReportDef_LoadText(text, &errors);
  if (!copy) return nullptr;
  if (copy->title != kItemsTitle || copy->items.empty()) {
    vxReportDef_Destroy(copy);
    return nullptr;
  }
  return copy;
}

// Removes the children first and the band itself last. The id is looked up again at the end
// because the removals in between shift indexes.
void DeleteBandDepth(VX_REPORTDEF* def, const std::u16string& id, int32_t depth) {
  if (depth < 16) {
    for (size_t i = def->bands.size(); i-- > 0;) {
      // The recursive call can remove several bands at once, which may leave i past the new end.
      // Walking backwards with this test skips such positions.
      if (i >= def->bands.size()) continue;
      if (SameReportName(def->bands[i].parent, id)) {
        // A copy, not a reference: the band record that holds this string is erased during the
        // call.
        const std::u16string child = def->bands[i].id;
        DeleteBandDepth(def, child, depth + 1);
      }
    }
  }
  vxReportDef_RemoveBand(def, vxReportDef_FindBand(def, id));
}

}  // namespace

// Decimal digits and the minus sign are plain ASCII, so widening each char gives the right UTF-16
// text.
std::u16string DecimalText(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

float RoundToHundredths(float x) {
  // For example 0.125 gives floor(12.5 + 0.5) / 100 = 0.13, while -0.125 gives floor(-12.5 + 0.5)
  // / 100 = -0.12: halves go towards the larger number on both sides of zero.
  return static_cast<float>(std::floor(static_cast<double>(x) * 100.0 + 0.5) / 100.0);
}

// The step in points for the report's units: a twentieth of an inch (72 / 20 = 3.6), one point, or
// for other units, an empty one included, one millimetre (72 / 25.4, about 2.83).
float ReportGridStep(const VX_REPORTDEF* def) {
  if (!def) return 1;
  const std::u16string units = MapTextCase(def->units, false);
  if (units == u"in") return 3.6f;
  if (units == u"pt") return 1;
  return static_cast<float>(72.0 / 25.4);
}

float SnapToGrid(float v, float step) {
  // Goes to the nearest multiple: v = 10 with step 3.6 gives 10 / 3.6 + 0.5 = 3.28, floor 3, so
  // 10.8. A step of zero or less skips the snapping and avoids the division; the value is then
  // only rounded.
  if (step > 0) v = step * std::floor(v / step + 0.5f);
  return RoundToHundredths(v);
}

// Sort key among bands with the same parent; the gaps leave room for group levels. Headers count
// up and footers count down, so groups nest: levels 0 and 1 give headers 20, 21 and footers 169
// (level 1), 170 (level 0). A header sorts before the detail only while its level is below 30.
// Unknown kinds go last.
int32_t BandKindOrder(std::u16string_view kind, int32_t level) {
  if (kind == u"report_header") return 0;
  if (kind == u"page_header") return 10;
  if (kind == u"group_header") return 20 + level;
  if (kind == u"detail") return 50;
  if (kind == u"detail_report") return 60;
  if (kind == u"group_footer") return 170 - level;
  if (kind == u"report_footer") return 180;
  if (kind == u"page_footer") return 190;
  if (kind == u"no_data") return 200;
  return 210;
}

void ListBandsInOrder(const VX_REPORTDEF* def, std::vector<int32_t>* bands, std::vector<int32_t>* depths) {
  bands->clear();
  depths->clear();
  if (!def) return;
  std::vector<bool> taken(def->bands.size(), false);
  AddBandChildren(def, u"", 0, taken, bands, depths);
  // Bands the descent did not reach, such as those whose parent does not exist, that sit in a
  // parent cycle or are nested too deep, still appear, at depth 0 in definition order. The lists
  // therefore hold each band exactly once.
  for (size_t i = 0; i < def->bands.size(); ++i) {
    if (taken[i]) continue;
    bands->push_back(int32_t(i));
    depths->push_back(0);
  }
}

// A free name is returned unchanged. Otherwise trailing digits are dropped and the lowest free
// number is taken: with text1 and text2 present, a wanted text1 becomes text3. A name made of
// digits alone falls back to the stem "item".
std::u16string UniqueItemId(const VX_REPORTDEF* def, std::u16string_view wanted) {
  if (!HasItemId(def, wanted)) return std::u16string(wanted);
  std::u16string stem(wanted);
  while (!stem.empty() && stem.back() >= u'0' && stem.back() <= u'9') stem.pop_back();
  if (stem.empty()) stem = u"item";
  for (int64_t n = 1;; ++n) {
    std::u16string id = stem + DecimalText(n);
    if (!HasItemId(def, id)) return id;
  }
}

// Unlike item ids, the wanted name keeps its digits and the count starts at 2: when groupHeader1
// is taken, the next try is groupHeader12.
std::u16string UniqueBandId(const VX_REPORTDEF* def, std::u16string_view wanted) {
  if (!HasBandId(def, wanted)) return std::u16string(wanted);
  for (int64_t n = 2;; ++n) {
    std::u16string id = std::u16string(wanted) + DecimalText(n);
    if (!HasBandId(def, id)) return id;
  }
}

// Returns the new item's id, or an empty string with nothing added when the band or the kind is
// unknown. The position is relative to nothing but the values given; it is rounded, not snapped or
// clamped.
std::u16string AddNewReportItem(VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band, float x,
                                float y) {
  const int32_t b = vxReportDef_FindBand(def, band);
  if (b < 0) return {};
  struct Size {
    std::u16string_view kind;
    float w, h;
  };
  // Starting width and height by kind. This table is also the list of kinds that can be created,
  // so a new kind needs a row here. A line starts with height 0, which makes it horizontal.
  static constexpr Size kSizes[] = {{u"text", 100, 14},  {u"field", 100, 14},   {u"line", 100, 0},
                                    {u"box", 60, 30},    {u"image", 48, 48},    {u"check", 12, 12},
                                    {u"custom", 60, 30}, {u"gauge", 120, 80},   {u"sparkline", 100, 20}};
  const Size* size = nullptr;
  for (const Size& s : kSizes)
    if (s.kind == kind) size = &s;
  if (!size) return {};
  VXREPORTDEF_ITEM item;
  item.kind = std::u16string(kind);
  item.id = UniqueItemId(def, item.kind + u"1");
  // Takes the band's own spelling of its id rather than the caller's.
  item.band = def->bands[size_t(b)].id;
  item.rect[0] = RoundToHundredths(x);
  item.rect[1] = RoundToHundredths(y);
  item.rect[2] = size->w;
  item.rect[3] = size->h;
  if (kind == u"text") item.text = u"Text";
  if (kind == u"gauge") item.opts = u"min=0;max=100";
  vxReportDef_AddItem(def, item);
  return item.id;
}

// The data source a band's fields come from, by falling back: its own source, then that of a
// detail_report directly above it, then that of the first top-level detail. Only one parent is
// examined. Empty when the band is unknown or none of these names a source.
std::u16string BandSourceName(const VX_REPORTDEF* def, std::u16string_view band) {
  const int32_t b = vxReportDef_FindBand(def, band);
  if (b < 0) return {};
  const VXREPORTDEF_BAND& rec = def->bands[size_t(b)];
  if (!rec.source.empty()) return rec.source;
  const int32_t p = rec.parent.empty() ? -1 : vxReportDef_FindBand(def, rec.parent);
  if (p >= 0 && def->bands[size_t(p)].kind == u"detail_report") return def->bands[size_t(p)].source;
  const int32_t d = FirstTopLevel(def, u"detail");
  return d >= 0 ? def->bands[size_t(d)].source : std::u16string();
}

// A field of the band's own source is written short, as [Name]; one of another source is
// qualified, as [Orders.Name].
std::u16string FieldReferenceText(const VX_REPORTDEF* def, std::u16string_view band, std::u16string_view source,
                                  std::u16string_view field) {
  if (SameReportName(source, BandSourceName(def, band))) return u"[" + std::u16string(field) + u"]";
  return u"[" + std::u16string(source) + u"." + std::u16string(field) + u"]";
}

// Finds the nearest header above the band among its siblings, where a column label belongs. In a
// report with a page header, a level 0 group header and a detail, the detail gets the group
// header. Empty when no such header exists, or the band is first or unknown.
std::u16string LabelBandFor(const VX_REPORTDEF* def, std::u16string_view band) {
  std::vector<int32_t> order, depths;
  ListBandsInOrder(def, &order, &depths);
  int32_t at = -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (SameReportName(def->bands[size_t(order[i])].id, band)) at = int32_t(i);
  if (at <= 0) return {};
  const int32_t depth = depths[size_t(at)];
  for (int32_t i = at - 1; i >= 0; --i) {
    // A smaller depth means the walk has reached the parent, so no sibling remains above. Deeper
    // bands belong to a sibling's subtree and are passed over.
    if (depths[size_t(i)] < depth) return {};
    if (depths[size_t(i)] > depth) continue;
    const VXREPORTDEF_BAND& b = def->bands[size_t(order[size_t(i)])];
    if (b.kind == u"group_header" || b.kind == u"page_header" || b.kind == u"report_header") return b.id;
  }
  return {};
}

std::u16string AddFieldItem(VX_REPORTDEF* def, std::u16string_view band, float x, float y,
                            std::u16string_view source, std::u16string_view field, bool withLabel,
                            std::u16string* labelId) {
  if (labelId) labelId->clear();
  const std::u16string id = AddNewReportItem(def, u"field", band, x, y);
  if (id.empty()) return {};
  const std::u16string expr = FieldReferenceText(def, band, source, field);
  VXREPORTDEF_ITEM& item = def->items[size_t(vxReportDef_FindItem(def, id))];
  item.expr = expr;
  // Copied out before the label is added: adding an item may reallocate def->items, after which
  // the reference above must not be used.
  const float fx = item.rect[0], fw = item.rect[2], fh = item.rect[3];
  const std::u16string header = withLabel ? LabelBandFor(def, band) : std::u16string();
  if (!header.empty()) {
    const float hh = def->bands[size_t(vxReportDef_FindBand(def, header))].height;
    // Puts the label's bottom 2 points above the header's bottom edge, given equal heights: a
    // header of 20 and a field of 14 give y = 4. A header too low for that gets y = 0.
    const std::u16string label = AddNewReportItem(def, u"text", header, fx, std::max(0.0f, hh - fh - 2));
    if (!label.empty()) {
      VXREPORTDEF_ITEM& l = def->items[size_t(vxReportDef_FindItem(def, label))];
      l.text = std::u16string(field);
      l.rect[2] = fw;
      l.bold = true;
      if (labelId) *labelId = label;
    }
  }
  return id;
}

// The result follows the order of ids, not of the definition, and unknown ids are dropped.
// AlignReportItems depends on this, as its reference is the first entry. The indexes hold only
// until items are added, removed or moved.
std::vector<int32_t> ItemIndexesOf(const VX_REPORTDEF* def, const ReportIdList& ids) {
  std::vector<int32_t> out;
  for (const std::u16string& id : ids) {
    const int32_t i = vxReportDef_FindItem(def, id);
    if (i >= 0) out.push_back(i);
  }
  return out;
}

bool IdListContains(const ReportIdList& ids, std::u16string_view id) {
  for (const std::u16string& s : ids)
    if (SameReportName(s, id)) return true;
  return false;
}

void AlignReportItems(VX_REPORTDEF* def, const ReportIdList& ids, int32_t mode) {
  const std::vector<int32_t> at = ItemIndexesOf(def, ids);
  if (at.size() < 2) return;
  float ref[4];
  std::copy(def->items[size_t(at[0])].rect, def->items[size_t(at[0])].rect + 4, ref);
  for (size_t n = 1; n < at.size(); ++n) {
    float* r = def->items[size_t(at[n])].rect;
    switch (mode) {
      case 0: r[0] = ref[0]; break;
      // With a reference at x = 10 and width 100, an item of width 40 moves to 10 + (100 - 40) / 2
      // = 40.
      case 1: r[0] = RoundToHundredths(ref[0] + (ref[2] - r[2]) / 2); break;
      case 2: r[0] = RoundToHundredths(ref[0] + ref[2] - r[2]); break;
      case 3: r[1] = ref[1]; break;
      case 4: r[1] = RoundToHundredths(ref[1] + (ref[3] - r[3]) / 2); break;
      case 5: r[1] = RoundToHundredths(ref[1] + ref[3] - r[3]); break;
      case 6: r[2] = ref[2]; break;
      case 7: r[3] = ref[3]; break;
      case 8: r[2] = ref[2], r[3] = ref[3]; break;
      default: break;
    }
  }
}

// Keeps the outermost items by position in place and moves those between so that the gaps are
// equal. With fewer than three items there is nothing to move.
void SpaceReportItemsEqually(VX_REPORTDEF* def, const ReportIdList& ids, bool vertical) {
  std::vector<int32_t> at = ItemIndexesOf(def, ids);
  if (at.size() < 3) return;
  const int pos = vertical ? 1 : 0, size = vertical ? 3 : 2;
  auto item = [&](size_t n) -> float* { return def->items[size_t(at[n])].rect; };
  // Sorts the indexes by position, so the order of selection does not matter; the items keep their
  // places in the definition.
  for (size_t i = 0; i < at.size(); ++i)
    for (size_t j = i + 1; j < at.size(); ++j)
      if (item(j)[pos] < item(i)[pos]) std::swap(at[i], at[j]);
  float total = 0;
  for (size_t n = 0; n < at.size(); ++n) total += item(n)[size];
  const size_t last = at.size() - 1;
  // The free length divided by the number of gaps. Items at 0, 30 and 90 with sizes 20, 20 and 10
  // span 100 and fill 50, so the gap is 25 and the middle one moves to 45. The gap is negative
  // when the items do not fit, and they then overlap evenly.
  const float gap = (item(last)[pos] + item(last)[size] - item(0)[pos] - total) / float(at.size() - 1);
  float running = item(0)[pos] + item(0)[size] + gap;
  for (size_t n = 1; n < last; ++n) {
    item(n)[pos] = RoundToHundredths(running);
    // The running position itself stays unrounded, so rounding errors do not add up along the row.
    running += item(n)[size] + gap;
  }
}

void DeleteReportItems(VX_REPORTDEF* def, const ReportIdList& ids) {
  // Each id is looked up just before its removal, because the previous removal may have shifted
  // the indexes.
  for (const std::u16string& id : ids) vxReportDef_RemoveItem(def, vxReportDef_FindItem(def, id));
}

// Moves the listed items to the end of the item list and keeps their order among themselves. With
// A B C D and A, C listed, C goes to 3 (A B D C), then A to 2 (B D A C).
void BringReportItemsToFront(VX_REPORTDEF* def, const ReportIdList& ids) {
  if (!def || def->items.empty()) return;
  int32_t target = int32_t(def->items.size()) - 1;
  // Must run downwards: a move from i to a target at or above it shifts only positions already
  // visited, so the lower ones still hold their items.
  for (int32_t i = int32_t(def->items.size()) - 1; i >= 0; --i) {
    if (!IdListContains(ids, def->items[size_t(i)].id)) continue;
    vxReportDef_MoveItem(def, i, target);
    --target;
  }
}

// The mirror of BringReportItemsToFront, and upwards for the same reason. With A B C D and B, D
// listed, the result is B D A C.
void SendReportItemsToBack(VX_REPORTDEF* def, const ReportIdList& ids) {
  if (!def) return;
  const int32_t count = int32_t(def->items.size());
  int32_t target = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!IdListContains(ids, def->items[size_t(i)].id)) continue;
    vxReportDef_MoveItem(def, i, target);
    ++target;
  }
}

// The innermost group level without a footer, or -1. Levels are taken to run from 0 to the number
// of top-level group headers less one; the headers' own level values are not read. Two headers and
// a footer of level 1 give 0.
int32_t MissingGroupFooterLevel(const VX_REPORTDEF* def) {
  if (!def) return -1;
  const int32_t k = CountTopLevel(def, u"group_header");
  for (int32_t n = k - 1; n >= 0; --n) {
    bool found = false;
    for (const VXREPORTDEF_BAND& b : def->bands)
      if (b.kind == u"group_footer" && b.parent.empty() && b.level == n) found = true;
    if (!found) return n;
  }
  return -1;
}

int32_t OwningDetailBand(const VX_REPORTDEF* def, std::u16string_view band) {
  if (!def) return -1;
  int32_t at = vxReportDef_FindBand(def, band);
  // Climbs from the band itself through its parents. The limit of nine steps ends the walk when
  // parents form a cycle; an unknown band, or one with no detail above it, falls back to the first
  // top-level detail.
  for (int32_t n = 0; at >= 0 && n < 9; ++n) {
    const VXREPORTDEF_BAND& b = def->bands[size_t(at)];
    if (b.kind == u"detail") return at;
    at = b.parent.empty() ? -1 : vxReportDef_FindBand(def, b.parent);
  }
  return FirstTopLevel(def, u"detail");
}

// The first source, in definition order, that is a child of the owning detail's source and has no
// detail_report under that detail yet. CanAddBand and AddReportBand both ask here, so they agree
// on the choice.
std::u16string FreeChildSource(const VX_REPORTDEF* def, std::u16string_view band) {
  const int32_t d = OwningDetailBand(def, band);
  if (d < 0) return {};
  const std::u16string dId = def->bands[size_t(d)].id;
  const std::u16string s = BandSourceName(def, dId);
  // Without this test an empty name would be compared with the empty parent of top-level sources
  // and could pick one of them as a child.
  if (s.empty()) return {};
  for (const VXREPORTDEF_SOURCE& src : def->sources) {
    if (!SameReportName(src.parent, s)) continue;
    bool used = false;
    for (const VXREPORTDEF_BAND& b : def->bands)
      if (b.kind == u"detail_report" && SameReportName(b.parent, dId) && SameReportName(b.source, src.name))
        used = true;
    if (!used) return src.name;
  }
  return {};
}

bool CanAddBand(const VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band) {
  if (!def) return false;
  // Groups may be added without limit. The other kinds need a group lacking its footer, an unused
  // child source, or no band of the kind at top level yet.
  if (kind == u"group_header") return true;
  if (kind == u"group_footer") return MissingGroupFooterLevel(def) >= 0;
  if (kind == u"detail_report") return !FreeChildSource(def, band).empty();
  static constexpr std::u16string_view kUnique[] = {u"report_header", u"page_header", u"detail",
                                                    u"report_footer", u"page_footer", u"no_data"};
  for (std::u16string_view k : kUnique)
    if (k == kind) return CountTopLevel(def, kind) == 0;
  return false;
}

std::u16string AddReportBand(VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band) {
  // The code below relies on this check: for a detail_report it ensures a non-empty source and an
  // existing owning detail, for a group footer a level of 0 or more.
  if (!CanAddBand(def, kind, band)) return {};
  if (kind == u"detail_report") {
    const std::u16string s = FreeChildSource(def, band);
    const std::u16string parent = def->bands[size_t(OwningDetailBand(def, band))].id;
    std::u16string stem = s;
    // Lowers the first letter only, so a source OrderLines gives the ids orderLines,
    // orderLinesHeader, orderLinesDetail and orderLinesFooter, numbered where taken.
    if (!stem.empty()) stem = MapTextCase(stem.substr(0, 1), false) + stem.substr(1);
    VXREPORTDEF_BAND dr;
    dr.kind = u"detail_report";
    dr.id = UniqueBandId(def, stem);
    dr.parent = parent;
    dr.source = s;
    vxReportDef_AddBand(def, dr);
    static constexpr std::u16string_view kInner[][2] = {
        {u"report_header", u"Header"}, {u"detail", u"Detail"}, {u"report_footer", u"Footer"}};
    // The detail report must be added before these, whose parent is its final id. They carry no
    // source of their own: BandSourceName finds it on the parent. Each is added before the next id
    // is chosen, which keeps the ids distinct.
    for (const auto& inner : kInner) {
      VXREPORTDEF_BAND b;
      b.kind = std::u16string(inner[0]);
      b.parent = dr.id;
      b.id = UniqueBandId(def, stem + std::u16string(inner[1]));
      vxReportDef_AddBand(def, b);
    }
    return dr.id;
  }
  VXREPORTDEF_BAND b;
  b.kind = std::u16string(kind);
  if (kind == u"group_header") {
    // The new group becomes the innermost one. Levels count from 0 and ids from 1: with two groups
    // present, the third is groupHeader3 with level 2.
    const int32_t k = CountTopLevel(def, kind);
    b.id = UniqueBandId(def, u"groupHeader" + DecimalText(k + 1));
    b.level = k;
  } else if (kind == u"group_footer") {
    const int32_t n = MissingGroupFooterLevel(def);
    b.id = UniqueBandId(def, u"groupFooter" + DecimalText(n + 1));
    b.level = n;
  } else {
    static constexpr std::u16string_view kIds[][2] = {
        {u"report_header", u"reportHeader"}, {u"page_header", u"pageHeader"},     {u"detail", u"detail"},
        {u"report_footer", u"reportFooter"}, {u"page_footer", u"pageFooter"}, {u"no_data", u"noData"}};
    for (const auto& k : kIds)
      if (k[0] == kind) b.id = UniqueBandId(def, k[1]);
    // Starts on the first source, which then also serves as the fallback in BandSourceName for
    // bands without one.
    if (kind == u"detail" && !def->sources.empty()) b.source = def->sources[0].name;
  }
  vxReportDef_AddBand(def, b);
  return b.id;
}

void DeleteReportBand(VX_REPORTDEF* def, std::u16string_view band) {
  if (!def) return;
  // A parent cycle that the file allows must not make the deletion descend
  // forever: the depth is bounded.
  DeleteBandDepth(def, std::u16string(band), 0);
}

std::u16string CopyReportItemsText(const VX_REPORTDEF* def, const ReportIdList& ids) {
  if (!def) return {};
  VX_REPORTDEF* copy = vxReportDef_Create();
  copy->title = std::u16string(kItemsTitle);
  ReportIdList bands;
  // Goes through the definition rather than ids, so the copied items keep their stacking order
  // whatever the order of selection.
  for (const VXREPORTDEF_ITEM& item : def->items) {
    if (!IdListContains(ids, item.id)) continue;
    vxReportDef_AddItem(copy, item);
    if (!IdListContains(bands, item.band)) bands.push_back(item.band);
  }
  std::u16string text = vxReportDef_ToText(copy);
  vxReportDef_Destroy(copy);
  std::u16string tables;
  // The copy holds items but no bands, so each band they name is written once into the text, as a
  // detail whatever its real kind. PasteReportItemsText reads only the items, so the kind does not
  // reach the target report.
  for (const std::u16string& b : bands)
    tables += u"[[band]]\nid = " + QuoteReportText(b) + u"\nkind = \"detail\"\n\n";
  // The tables go in ahead of the first item. With no matching item there is none, and
  // LoadItemsText refuses such a text.
  const size_t at = text.find(u"[[item]]");
  if (at != std::u16string::npos) text.insert(at, tables);
  return text;
}

bool IsReportItemsText(std::u16string_view text) {
  VX_REPORTDEF* copy = LoadItemsText(text);
  if (!copy) return false;
  vxReportDef_Destroy(copy);
  return true;
}

// Adds the items to the one given band, whichever bands they came from, moved by dx and dy without
// clamping. Returns false with the definition unchanged when the band is unknown or the text is
// not an items text; newIds is emptied even then.
bool PasteReportItemsText(VX_REPORTDEF* def, std::u16string_view text, std::u16string_view band, float dx, float dy,
                          ReportIdList* newIds) {
  if (newIds) newIds->clear();
  const int32_t b = vxReportDef_FindBand(def, band);
  if (b < 0) return false;
  VX_REPORTDEF* copy = LoadItemsText(text);
  if (!copy) return false;
  for (VXREPORTDEF_ITEM item : copy->items) {
    // Chosen against the definition as it grows, so an id also differs from those pasted just
    // before it. Expressions or other texts that mention an old id are not rewritten here.
    item.id = UniqueItemId(def, item.id);
    item.band = def->bands[size_t(b)].id;
    item.rect[0] = RoundToHundredths(item.rect[0] + dx);
    item.rect[1] = RoundToHundredths(item.rect[1] + dy);
    vxReportDef_AddItem(def, item);
    if (newIds) newIds->push_back(item.id);
  }
  vxReportDef_Destroy(copy);
  return true;
}

std::u16string KeepReportComments(std::u16string_view previous, std::u16string_view written) {
  // Names the key that identifies an entry in each array of tables. The keys must match those the
  // report text uses; source.field stands for the fields nested in a source.
  static const std::vector<vx::TomlEntryKey> kEntries{
      {.array = u"parameter", .key = u"name"},    {.array = u"source", .key = u"name"},
      {.array = u"source.field", .key = u"name"}, {.array = u"calc", .key = u"name"},
      {.array = u"band", .key = u"id"},           {.array = u"item", .key = u"id"}};
  return vx::KeepTomlComments(previous, written, kEntries);
}
