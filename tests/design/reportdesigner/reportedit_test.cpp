// The report designer's editing operations on definitions: rounding and
// snapping, band order, ids, new items and field items, band rules,
// arranging, and the report items clipboard text.

#include "design/reportdesigner/reportedit.h"

#include <gtest/gtest.h>

#include "vxControls/vxReportDef/vxReportDef.h"

namespace reportedit_test {

// Builds small report definitions in memory, runs the designer's editing calls on them and
// compares the resulting bands, items and returned ids with exact values. Band and Item fill
// records with the few fields a test cares about, Def owns the definition, and KindsInOrder turns
// the computed band order into readable ids. Checks inside a test build on one another: generated
// ids, levels and vector indexes depend on the calls before them, so adding or reordering a call
// shifts later expectations.
VXREPORTDEF_BAND Band(std::u16string id, std::u16string kind, int32_t level = 0, std::u16string parent = u"",
                      std::u16string source = u"") {
  VXREPORTDEF_BAND b;
  b.id = std::move(id);
  b.kind = std::move(kind);
  b.level = level;
  b.parent = std::move(parent);
  b.source = std::move(source);
  return b;
}

VXREPORTDEF_ITEM Item(std::u16string id, std::u16string band, float x, float y, float w, float h,
                      std::u16string kind = u"text") {
  VXREPORTDEF_ITEM it;
  it.id = std::move(id);
  it.band = std::move(band);
  it.kind = std::move(kind);
  it.rect[0] = x, it.rect[1] = y, it.rect[2] = w, it.rect[3] = h;
  return it;
}

// Owns one definition and destroys it at the end of the test, so references into its bands or
// items must not outlive it. Don't copy a Def: both copies would hold the same pointer and destroy
// it twice.
struct Def {
  Def() : def(vxReportDef_Create()) {}
  ~Def() { vxReportDef_Destroy(def); }
  VX_REPORTDEF* def;
  VX_REPORTDEF* operator->() { return def; }
};

// Returns band ids, not kinds. ListBandsInOrder yields indexes into def->bands, which are resolved
// here, and depthsOut is replaced with the matching depth for each position.
std::vector<std::u16string> KindsInOrder(VX_REPORTDEF* def, std::vector<int32_t>* depthsOut = nullptr) {
  std::vector<int32_t> order, depths;
  ListBandsInOrder(def, &order, &depths);
  std::vector<std::u16string> ids;
  for (int32_t b : order) ids.push_back(def->bands[size_t(b)].id);
  if (depthsOut) *depthsOut = depths;
  return ids;
}

TEST(ReportEdit, RoundingAndSnapping) {
  // 0.125 is exact in binary, so this is a true tie, and it goes up to 0.13.
  EXPECT_FLOAT_EQ(RoundToHundredths(0.125f), 0.13f);
  // Not a tie: the nearest float to -1.005 is about -1.004999995, so it rounds to -1.0. A product
  // in 32 bits would itself round to -100.5 and lose that difference.
  EXPECT_FLOAT_EQ(RoundToHundredths(-1.005f), -1.0f);
  EXPECT_FLOAT_EQ(RoundToHundredths(12.345f), 12.35f);
  Def mm, in, pt;
  in->units = u"IN";
  pt->units = u"pt";
  // Results are in points whatever the units. 11.34 is 4 mm (4 x 72 / 25.4), and 10.8 below is
  // 0.15 inch (0.15 x 72).
  EXPECT_FLOAT_EQ(SnapToGrid(10, ReportGridStep(mm.def)), 11.34f);
  EXPECT_FLOAT_EQ(SnapToGrid(10, ReportGridStep(in.def)), 10.8f);
  EXPECT_FLOAT_EQ(SnapToGrid(10, ReportGridStep(pt.def)), 10.0f);
  // A step of 0 means no grid: the value is still rounded to hundredths.
  EXPECT_FLOAT_EQ(SnapToGrid(10.456f, 0), 10.46f);
  EXPECT_FLOAT_EQ(ReportGridStep(nullptr), 1.0f);
}

// A 32-bit product 100 x v loses the units past 2^24 / 100: values such as a
// large tag came back changed.
TEST(ReportEdit, RoundingKeepsLargeValues) {
  const float big = 16777216.0f;  // 2^24, exactly representable
  // Exact comparison matters here: EXPECT_FLOAT_EQ accepts 4 ULPs, which at this size is several
  // whole units.
  EXPECT_EQ(RoundToHundredths(big), big);
  EXPECT_EQ(RoundToHundredths(1000000.0f), 1000000.0f);
  EXPECT_EQ(RoundToHundredths(-4194304.0f), -4194304.0f);
  EXPECT_EQ(RoundToHundredths(98765.43f), 98765.43f);
}

TEST(ReportEdit, BandOrderAndDepths) {
  Def d;
  // Added in scrambled order, so the expected sequence can come only from kind and level. Group
  // footers mirror the headers: gh0, gh1, detail, gf1, gf0.
  for (auto b : {Band(u"rf", u"report_footer"), Band(u"gf0", u"group_footer", 0), Band(u"det", u"detail"),
                 Band(u"gh1", u"group_header", 1), Band(u"ph", u"page_header"), Band(u"gf1", u"group_footer", 1),
                 Band(u"gh0", u"group_header", 0), Band(u"rh", u"report_header")})
    vxReportDef_AddBand(d.def, b);
  std::vector<int32_t> depths;
  EXPECT_EQ(KindsInOrder(d.def, &depths),
            (std::vector<std::u16string>{u"rh", u"ph", u"gh0", u"gh1", u"det", u"gf1", u"gf0", u"rf"}));
  EXPECT_EQ(depths, std::vector<int32_t>(8, 0));
  // A detail report under the detail band, its inner bands, and an orphan.
  vxReportDef_AddBand(d.def, Band(u"orphan", u"detail", 0, u"nobody"));
  // The inner bands are added before the detail report they belong to, and one names it as LINES,
  // so parents must be resolved regardless of insertion order and letter case.
  vxReportDef_AddBand(d.def, Band(u"lf", u"report_footer", 0, u"lines"));
  vxReportDef_AddBand(d.def, Band(u"ld", u"detail", 0, u"lines"));
  vxReportDef_AddBand(d.def, Band(u"lh", u"report_header", 0, u"LINES"));
  vxReportDef_AddBand(d.def, Band(u"lines", u"detail_report", 0, u"det"));
  EXPECT_EQ(KindsInOrder(d.def, &depths), (std::vector<std::u16string>{u"rh", u"ph", u"gh0", u"gh1", u"det",
                                                                       u"lines", u"lh", u"ld", u"lf", u"gf1", u"gf0",
                                                                       u"rf", u"orphan"}));
  // The detail report sits one level below its detail band and its inner bands at 2. The orphan,
  // whose parent matches no band, is still listed, last and at depth 0.
  EXPECT_EQ(depths, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 2, 2, 2, 0, 0, 0, 0}));
}

TEST(ReportEdit, UniqueIdsAndNewItems) {
  Def d;
  vxReportDef_AddBand(d.def, Band(u"Detail", u"detail"));
  vxReportDef_AddItem(d.def, Item(u"lbl", u"detail", 0, 0, 10, 10));
  EXPECT_EQ(UniqueItemId(d.def, u"lbl"), u"lbl1");
  // Ids clash regardless of case, but the result keeps the spelling that was asked for.
  EXPECT_EQ(UniqueItemId(d.def, u"LBL"), u"LBL1");
  EXPECT_EQ(UniqueItemId(d.def, u"free"), u"free");
  EXPECT_EQ(AddNewReportItem(d.def, u"text", u"detail", 3.333f, 4), u"text1");
  EXPECT_EQ(AddNewReportItem(d.def, u"text", u"detail", 0, 0), u"text2");
  // The trailing number is counted on, not appended to: with text1 and text2 taken the answer is
  // text3, not text11.
  EXPECT_EQ(UniqueItemId(d.def, u"text1"), u"text3");
  // Kinds, unlike ids, are matched with exact case. A refused item is reported by an empty id.
  EXPECT_EQ(AddNewReportItem(d.def, u"Text", u"detail", 0, 0), u"");
  EXPECT_EQ(AddNewReportItem(d.def, u"text", u"nowhere", 0, 0), u"");
  const VXREPORTDEF_ITEM& t1 = d->items[size_t(vxReportDef_FindItem(d.def, u"text1"))];
  // The item stores the band's own spelling, not the one passed in.
  EXPECT_EQ(t1.band, u"Detail");
  EXPECT_EQ(t1.text, u"Text");
  EXPECT_FLOAT_EQ(t1.rect[0], 3.33f);
  EXPECT_FLOAT_EQ(t1.rect[2], 100);
  EXPECT_FLOAT_EQ(t1.rect[3], 14);
  EXPECT_EQ(AddNewReportItem(d.def, u"gauge", u"detail", 0, 0), u"gauge1");
  EXPECT_EQ(d->items.back().opts, u"min=0;max=100");
  EXPECT_EQ(AddNewReportItem(d.def, u"line", u"detail", 0, 0), u"line1");
  EXPECT_FLOAT_EQ(d->items.back().rect[3], 0);
  vxReportDef_AddBand(d.def, Band(u"groupHeader1", u"group_header"));
  // Band ids differ from item ids: a taken id gets a suffix starting at 2 and its own digits stay,
  // so groupHeader1 becomes groupHeader12.
  EXPECT_EQ(UniqueBandId(d.def, u"groupHeader1"), u"groupHeader12");
  EXPECT_EQ(UniqueBandId(d.def, u"detail"), u"detail2");
}

TEST(ReportEdit, BandRules) {
  Def d;
  EXPECT_EQ(AddReportBand(d.def, u"report_header", u""), u"reportHeader");
  EXPECT_EQ(AddReportBand(d.def, u"report_header", u""), u"");
  EXPECT_EQ(AddReportBand(d.def, u"group_header", u""), u"groupHeader1");
  EXPECT_EQ(d->bands.back().level, 0);
  EXPECT_EQ(AddReportBand(d.def, u"group_header", u""), u"groupHeader2");
  EXPECT_EQ(d->bands.back().level, 1);
  // A new footer goes to the innermost group header still without one. Its id number is level + 1,
  // so level 1 gives groupFooter2, then level 0 gives groupFooter1.
  EXPECT_EQ(AddReportBand(d.def, u"group_footer", u""), u"groupFooter2");
  EXPECT_EQ(d->bands.back().level, 1);
  EXPECT_EQ(AddReportBand(d.def, u"group_footer", u""), u"groupFooter1");
  EXPECT_EQ(d->bands.back().level, 0);
  // Both headers have their footers now, so there is no level left to close.
  EXPECT_EQ(AddReportBand(d.def, u"group_footer", u""), u"");
  EXPECT_EQ(AddReportBand(d.def, u"sidebar", u""), u"");
}

TEST(ReportEdit, DetailReportsAndDeletion) {
  Def d;
  VXREPORTDEF_SOURCE orders, lines;
  orders.name = u"Orders";
  lines.name = u"Lines";
  // Written in lower case on purpose: the link to Orders has to be found regardless of case.
  lines.parent = u"orders";
  vxReportDef_AddSource(d.def, orders);
  vxReportDef_AddSource(d.def, lines);
  EXPECT_EQ(AddReportBand(d.def, u"detail", u""), u"detail");
  EXPECT_EQ(d->bands.back().source, u"Orders");
  // The id comes from the child source Lines, and the call also creates the header, detail and
  // footer bands inside the new report.
  EXPECT_EQ(AddReportBand(d.def, u"detail_report", u"detail"), u"lines");
  std::vector<int32_t> depths;
  EXPECT_EQ(KindsInOrder(d.def, &depths),
            (std::vector<std::u16string>{u"detail", u"lines", u"linesHeader", u"linesDetail", u"linesFooter"}));
  EXPECT_EQ(d->bands[1].source, u"Lines");
  EXPECT_EQ(d->bands[1].parent, u"detail");
  // Lines is already shown under this detail and Orders has no other child source, so the request
  // is refused.
  EXPECT_EQ(AddReportBand(d.def, u"detail_report", u"detail"), u"");
  vxReportDef_AddItem(d.def, Item(u"a", u"linesDetail", 0, 0, 10, 10));
  vxReportDef_AddItem(d.def, Item(u"b", u"lines", 0, 0, 10, 10));
  vxReportDef_AddItem(d.def, Item(u"c", u"detail", 0, 0, 10, 10));
  // Takes the nested bands along with the items on them: a sat on linesDetail and b on lines,
  // while c on detail stays.
  DeleteReportBand(d.def, u"LINES");
  ASSERT_EQ(d->bands.size(), 1u);
  ASSERT_EQ(d->items.size(), 1u);
  EXPECT_EQ(d->items[0].id, u"c");
  // A parent cycle the file allows does not make the deletion run forever.
  d->bands[0].parent = u"loop";
  // detail and loop are now each other's parent, so deleting either one removes both.
  vxReportDef_AddBand(d.def, Band(u"loop", u"detail_report", 0, u"detail"));
  DeleteReportBand(d.def, u"detail");
  EXPECT_TRUE(d->bands.empty());
}

TEST(ReportEdit, FieldItemsAndLabels) {
  Def d;
  VXREPORTDEF_SOURCE orders;
  orders.name = u"Orders";
  vxReportDef_AddSource(d.def, orders);
  VXREPORTDEF_BAND ph = Band(u"ph", u"page_header");
  ph.height = 10;
  vxReportDef_AddBand(d.def, ph);
  vxReportDef_AddBand(d.def, Band(u"detail", u"detail", 0, u"", u"Orders"));
  std::u16string label;
  // The source orders matches the band's own source Orders, so the expression needs no source
  // prefix. The caption goes to the page header, not the field's band.
  const std::u16string id = AddFieldItem(d.def, u"detail", 30, 2, u"orders", u"Customer", true, &label);
  EXPECT_EQ(id, u"field1");
  EXPECT_EQ(d->items[0].expr, u"[Customer]");
  ASSERT_EQ(label, u"text1");
  const VXREPORTDEF_ITEM& l = d->items[1];
  EXPECT_EQ(l.band, u"ph");
  EXPECT_EQ(l.text, u"Customer");
  EXPECT_TRUE(l.bold);
  EXPECT_FLOAT_EQ(l.rect[0], 30);
  EXPECT_FLOAT_EQ(l.rect[1], 0);  // 10 - 14 - 2 is below 0
  EXPECT_FLOAT_EQ(l.rect[2], 100);
  // A source other than the band's own is written into the reference.
  EXPECT_EQ(FieldReferenceText(d.def, u"detail", u"Lines", u"Amount"), u"[Lines.Amount]");
  // label still holds text1 from the first call, so this also checks that it is cleared when no
  // caption is made.
  AddFieldItem(d.def, u"detail", 0, 0, u"Orders", u"Id", false, &label);
  EXPECT_EQ(label, u"");
}

TEST(ReportEdit, ArrangingItems) {
  Def d;
  vxReportDef_AddBand(d.def, Band(u"d", u"detail"));
  vxReportDef_AddItem(d.def, Item(u"a", u"d", 10, 0, 50, 10));
  vxReportDef_AddItem(d.def, Item(u"b", u"d", 0, 20, 20, 10));
  vxReportDef_AddItem(d.def, Item(u"c", u"d", 5, 40, 30, 10));
  // Mode 2 lines up right edges with a, whose edge is at 10 + 50 = 60: b moves to 60 - 20 = 40 and
  // c to 60 - 30 = 30.
  AlignReportItems(d.def, {u"a", u"b", u"c"}, 2);
  EXPECT_FLOAT_EQ(d->items[0].rect[0], 10);
  EXPECT_FLOAT_EQ(d->items[1].rect[0], 40);
  EXPECT_FLOAT_EQ(d->items[2].rect[0], 30);
  // Mode 8 copies a's width, so b grows from 20 to 50.
  AlignReportItems(d.def, {u"a", u"b"}, 8);
  EXPECT_FLOAT_EQ(d->items[1].rect[2], 50);
  EXPECT_FLOAT_EQ(d->items[1].rect[3], 10);
  d->items[0].rect[0] = 200, d->items[0].rect[2] = 20;
  d->items[1].rect[0] = 0, d->items[1].rect[2] = 20;
  d->items[2].rect[0] = 50, d->items[2].rect[2] = 20;
  // Works by position, not by the order of the ids: b at 0, c at 50, a at 200. The outer two stay
  // put; the span of 220 less 60 of widths leaves two gaps of 80, so c lands at 20 + 80 = 100.
  SpaceReportItemsEqually(d.def, {u"a", u"b", u"c"}, false);
  EXPECT_FLOAT_EQ(d->items[0].rect[0], 200);
  EXPECT_FLOAT_EQ(d->items[1].rect[0], 0);
  EXPECT_FLOAT_EQ(d->items[2].rect[0], 100);
}

TEST(ReportEdit, StackingOrder) {
  auto order = [](VX_REPORTDEF* def) {
    std::u16string s;
    for (const auto& it : def->items) s += it.id;
    return s;
  };
  Def d;
  vxReportDef_AddBand(d.def, Band(u"d", u"detail"));
  for (auto id : {u"A", u"B", u"C", u"D", u"E"}) vxReportDef_AddItem(d.def, Item(id, u"d", 0, 0, 1, 1));
  // The end of the item list is the front. Moved items keep their order relative to each other, so
  // B still precedes D although the ids are given the other way round.
  BringReportItemsToFront(d.def, {u"d", u"b"});
  EXPECT_EQ(order(d.def), u"ACEBD");
  SendReportItemsToBack(d.def, {u"D", u"B"});
  EXPECT_EQ(order(d.def), u"BDACE");
}

TEST(ReportEdit, ItemsTextLineByLine) {
  Def d;
  vxReportDef_AddBand(d.def, Band(u"d", u"detail"));
  VXREPORTDEF_ITEM fld = Item(u"fld", u"d", 10, 3, 80, 14, u"field");
  fld.expr = u"[Name]";
  vxReportDef_AddItem(d.def, fld);
  // The full text is compared, so key order, blank lines and whole numbers without decimals are
  // fixed. Fields left at their defaults, such as the empty text, are not written.
  EXPECT_EQ(CopyReportItemsText(d.def, {u"FLD"}),
            u"format = 1\n\n[report]\ntitle = \"vxEdit report items\"\n\n[[band]]\nid = \"d\"\nkind = \"detail\"\n\n"
            u"[[item]]\nid = \"fld\"\nband = \"d\"\nkind = \"field\"\nrect = [10, 3, 80, 14]\nexpr = \"[Name]\"\n");
}

TEST(ReportEdit, CopyAndPasteItems) {
  Def d;
  vxReportDef_AddBand(d.def, Band(u"title", u"report_header"));
  vxReportDef_AddBand(d.def, Band(u"d", u"detail"));
  vxReportDef_AddItem(d.def, Item(u"lbl", u"title", 1, 1, 10, 10));
  VXREPORTDEF_ITEM fld = Item(u"fld", u"d", 2, 2, 10, 10, u"field");
  fld.expr = u"[Name]";
  vxReportDef_AddItem(d.def, fld);
  vxReportDef_AddItem(d.def, Item(u"box", u"d", 3, 3, 10, 10, u"box"));
  // Ids are passed in reverse to show that the text follows the definition's order, with lbl
  // before fld.
  const std::u16string text = CopyReportItemsText(d.def, {u"fld", u"lbl"});
  EXPECT_TRUE(IsReportItemsText(text));
  // The kind line right after the id singles out the band's table, since an item's table has its
  // band there.
  const size_t title = text.find(u"id = \"title\""), dTable = text.find(u"id = \"d\"\nkind");
  ASSERT_NE(title, std::u16string::npos);
  ASSERT_NE(dTable, std::u16string::npos);
  EXPECT_LT(title, dTable);
  EXPECT_LT(text.find(u"id = \"lbl\""), text.find(u"id = \"fld\""));
  ReportIdList added;
  // Both items land in the target band, even lbl, which came from title. The offset is added to
  // the copied position: 1 + 2.5 = 3.5 and 1 + 1 = 2.
  ASSERT_TRUE(PasteReportItemsText(d.def, text, u"D", 2.5f, 1, &added));
  EXPECT_EQ(added, (ReportIdList{u"lbl1", u"fld1"}));
  const VXREPORTDEF_ITEM& lbl1 = d->items[3];
  EXPECT_EQ(lbl1.band, u"d");
  EXPECT_FLOAT_EQ(lbl1.rect[0], 3.5f);
  EXPECT_FLOAT_EQ(lbl1.rect[1], 2);
  // A failed paste also empties the list, which still held the ids from the paste before.
  EXPECT_FALSE(PasteReportItemsText(d.def, text, u"nowhere", 0, 0, &added));
  EXPECT_TRUE(added.empty());
  // Only the exact title with items counts.
  std::u16string other = text;
  // 19 is the length of the title; the replacement differs in a single letter's case.
  other.replace(other.find(u"vxEdit report items"), 19, u"vxedit report items");
  EXPECT_FALSE(IsReportItemsText(other));
  // No id matches, so the text has the right title but no items.
  EXPECT_FALSE(IsReportItemsText(CopyReportItemsText(d.def, {u"none"})));
  EXPECT_FALSE(IsReportItemsText(u"not a report"));
}

}  // namespace reportedit_test
