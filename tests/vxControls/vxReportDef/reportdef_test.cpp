// Definitions in memory: lookups without regard to case, list operations,
// binding and release order, parameters and their defaults, colours, page
// setups, and the array cursor with its stable sort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace reportdef_test {

// A failed load is recorded with the reader's messages but doesn't stop the test, so the result
// can be null. The caller destroys the definition.
VX_REPORTDEF* Load(const char* text) {
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(vx::U16(text), &errors);
  EXPECT_NE(def, nullptr) << vx::U8(errors);
  return def;
}

// The ids in list order, so that one comparison shows both which items are left and where they
// stand.
std::vector<std::u16string> ItemIds(const VX_REPORTDEF* def) {
  std::vector<std::u16string> ids;
  for (const VXREPORTDEF_ITEM& it : def->items) ids.push_back(it.id);
  return ids;
}

TEST(ReportDef, ItemsMoveAndGoWithTheirBand) {
  VX_REPORTDEF* def = vxReportDef_Create();
  VXREPORTDEF_BAND band;
  band.id = u"Body";
  band.kind = u"detail";
  vxReportDef_AddBand(def, band);
  band.id = u"Other";
  vxReportDef_AddBand(def, band);
  for (const char16_t* id : {u"a", u"b", u"c", u"d"}) {
    VXREPORTDEF_ITEM it;
    it.id = id;
    // Item b goes to the second band and the rest to the first, spelt in another case than the
    // bands' own ids, so removing a band has to match them without regard to case.
    it.band = id[0] == u'b' ? u"other" : u"BODY";
    vxReportDef_AddItem(def, it);
  }
  EXPECT_EQ(vxReportDef_FindBand(def, u"body"), 0);
  EXPECT_EQ(vxReportDef_FindItem(def, u"C"), 2);
  EXPECT_EQ(vxReportDef_FindItem(nullptr, u"c"), -1);
  // The target is the index the item has afterwards: a is taken out, leaving b c d, and put in at
  // 2, which gives b c a d.
  vxReportDef_MoveItem(def, 0, 2);
  EXPECT_EQ(ItemIds(def), (std::vector<std::u16string>{u"b", u"c", u"a", u"d"}));
  vxReportDef_MoveItem(def, 3, 0);
  EXPECT_EQ(ItemIds(def), (std::vector<std::u16string>{u"d", u"b", u"c", u"a"}));
  vxReportDef_MoveItem(def, 0, 4);  // out of range: nothing
  // Body takes d, c and a with it; b belongs to Other and stays.
  vxReportDef_RemoveBand(def, 0);
  EXPECT_EQ(ItemIds(def), (std::vector<std::u16string>{u"b"}));
  EXPECT_EQ(def->bands.size(), 1u);
  vxReportDef_Destroy(def);
}

struct ReleaseLog {
  std::vector<std::string> calls;
};
// The release lambda captures nothing and reaches the log through this global, so the test clears
// it before the first binding.
ReleaseLog gLog;

// The bytes a program embeds are the report file as saved: by the designer
// in UTF-8, or by another editor with a byte-order mark, UTF-16, Windows-1252
// and Windows line ends included. Each reads as the same report.
TEST(ReportDef, TheFileBytesReadInEveryEncodingTheyAreSavedIn) {
  // The title mixes a letter from Latin-1, the euro sign and an emoji; the emoji takes two UTF-16
  // units, so surrogate pairs are covered as well.
  const std::u16string text = u"format = 1\r\n[report]\r\ntitle = \"Süd € 😀\"\r\n";
  // Writes the byte-order mark and then every unit by hand: 'f' (U+0066) becomes 66 00 in
  // little-endian and 00 66 in big-endian. The two-byte strings are built from a list of
  // characters, so a zero byte doesn't end them.
  auto utf16 = [&](bool little) {
    std::string b = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : text) {
      const char hi = char(c >> 8), lo = char(c & 0xFF);
      b += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-8", vx::U8(text)},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + vx::U8(text)},
      {"UTF-16 little-endian", utf16(true)},
      {"UTF-16 big-endian", utf16(false)},
  };
  for (const auto& c : cases) {
    std::u16string errors;
    VX_REPORTDEF* def =
        vxReportDef_LoadBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()), int64_t(c.bytes.size()), &errors);
    ASSERT_NE(def, nullptr) << c.what << ": " << vx::U8(errors);
    EXPECT_EQ(def->title, u"Süd € 😀") << c.what;
    vxReportDef_Destroy(def);
  }
  // An older editor's Windows-1252 has no emoji; its bytes that are no
  // UTF-8 read as the designer shows them, not as replacement marks.
  const std::string ansi = "format = 1\r\n[report]\r\ntitle = \"S\xFC" "d \x80 \x93q\x94\"\r\n";
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadBytes(reinterpret_cast<const uint8_t*>(ansi.data()), int64_t(ansi.size()), &errors);
  ASSERT_NE(def, nullptr) << vx::U8(errors);
  // In Windows-1252 the byte FC is ü, 80 is the euro sign, and 93 and 94 are the curly quotes.
  EXPECT_EQ(def->title, u"Süd € “q”");
  vxReportDef_Destroy(def);
}

TEST(ReportDef, RebindingReleasesTheOldBindingBeforeStoringTheNew) {
  VX_REPORTDEF* def = Load("format = 1\n[[source]]\nname = \"S\"\n");
  // The data pointer is a C string here, so each log entry names the binding released and whether
  // the call was the final one.
  auto release = [](void* data, bool final) {
    gLog.calls.push_back(std::string(static_cast<const char*>(data)) + (final ? " final" : " run"));
  };
  SourceBinding first;
  first.data = const_cast<char*>("first");
  first.Release = release;
  SourceBinding second = first;
  second.data = const_cast<char*>("second");
  gLog.calls.clear();
  // "s" and "S" are the same source, so the second call replaces the first binding. No source is
  // called T: that call fails and leaves no trace in the log.
  EXPECT_TRUE(AttachSourceBinding(def, u"s", first));
  EXPECT_TRUE(AttachSourceBinding(def, u"S", second));
  EXPECT_FALSE(AttachSourceBinding(def, u"T", second));
  vxReportDef_Destroy(def);
  // The replaced binding gets its run release and its final one while the second is being
  // attached; the second gets its final release when the definition is destroyed.
  EXPECT_EQ(gLog.calls, (std::vector<std::string>{"first run", "first final", "second final"}));
}

TEST(ReportDef, ParametersFallBackToTheirDefaults) {
  VX_REPORTDEF* def =
      Load("format = 1\n[[parameter]]\nname = \"Year\"\ntype = \"int\"\ndefault = \"2000 + 26\"\n"
           "[[parameter]]\nname = \"Bad\"\ndefault = \"1 +\"\n[[parameter]]\nname = \"At\"\ntype = \"time\"\n");
  VX_VALUE v;
  // The default is an expression: 2000 + 26 is worked out and comes back as the whole number 2026.
  EXPECT_TRUE(vxReportDef_GetParam(def, 0, &v));
  EXPECT_EQ(v.kind, kKindWhole);
  EXPECT_EQ(v.i, 2026);
  // "1 +" is no complete expression, so the call fails and empties v, which still held 2026 from
  // the call before.
  EXPECT_FALSE(vxReportDef_GetParam(def, 1, &v));
  EXPECT_EQ(v.kind, kKindEmpty);
  // Three parameters were declared, so index 3 is one past the last.
  EXPECT_FALSE(vxReportDef_GetParam(def, 3, &v));
  VX_VALUE set;
  set.SetText(u"42");
  vxReportDef_SetParam(def, u"YEAR", set);
  // A set value comes back as it was given, as text, although Year is declared int; turning it
  // into a number is a separate step, ConvertToKind.
  EXPECT_TRUE(vxReportDef_GetParam(def, 0, &v));
  EXPECT_EQ(v.s, u"42");
  ConvertToKind(&v, kKindWhole);
  EXPECT_EQ(v.kind, kKindWhole);
  EXPECT_EQ(v.i, 42);
  // A time parameter given as text keeps the text.
  VX_VALUE t;
  t.SetText(u"09:00");
  ConvertToKind(&t, kKindTime);
  EXPECT_EQ(t.kind, kKindText);
  vxReportDef_Destroy(def);
}

TEST(ReportDef, ColoursTypesAndPaper) {
  // The second argument is what comes back for text that is no colour. Spaces around the colour
  // are ignored, and six digits get the alpha FF.
  EXPECT_EQ(ParseReportColour(u" #102030 ", 7), 0xFF102030u);
  EXPECT_EQ(ParseReportColour(u"#80102030", 7), 0x80102030u);
  // No leading #, four digits, nothing at all and seven digits: each gives the fallback 7.
  for (const char16_t* bad : {u"102030", u"#1020", u"", u"#1020304"}) EXPECT_EQ(ParseReportColour(bad, 7), 7u);
  // Type numbers and names map both ways; a number without a name gives empty text, and an unknown
  // name gives 0.
  EXPECT_EQ(ParamTypeName(4), u"bool");
  EXPECT_EQ(ParamTypeName(7), u"");
  EXPECT_EQ(ParamTypeFromName(u"DATE"), 5);
  EXPECT_EQ(ParamTypeFromName(u"money"), 0);

  VX_REPORTDEF* def = vxReportDef_Create();
  // Each paper kind must survive being stored in the definition and read back, with landscape
  // switched on for the odd kinds. The height is compared for kind 9 alone, the custom paper,
  // where it has to be the one given.
  for (int32_t kind = 0; kind <= 9; ++kind) {
    PageSetup in{kind, 300, 400, kind % 2 == 1, 1, 2, 3, 4};
    vxReportDef_SetPageSetup(def, in);
    PageSetup out;
    vxReportDef_PageSetup(def, &out);
    EXPECT_EQ(out.PaperKind, kind);
    EXPECT_EQ(out.Landscape, in.Landscape);
    EXPECT_EQ(out.MarginBottom, 4);
    if (kind == 9) {
      EXPECT_EQ(out.Height, 400);
    }
  }
  EXPECT_EQ(def->paper, u"Custom");
  // A4 is 595.276 points wide; less two margins of 56.69 that leaves 481.896 for the content.
  PageSetup a4{1, 0, 0, false, 56.69f, 56.69f, 56.69f, 56.69f};
  vxReportDef_SetPageSetup(def, a4);
  EXPECT_NEAR(vxReportDef_ContentWidth(def), 481.896f, 0.01f);
  // Entries 0 and 2 are the left and right margins. Together they take 800 points, more than the
  // page has, and the width stops at 1 instead of going negative.
  def->margins[0] = def->margins[2] = 400;
  EXPECT_EQ(vxReportDef_ContentWidth(def), 1);
  vxReportDef_Destroy(def);
}

TEST(ReportDef, ListOperations) {
  VX_REPORTDEF* def = vxReportDef_Create();
  VXREPORTDEF_PARAM p;
  p.name = u"A";
  p.type = 3;
  EXPECT_EQ(vxReportDef_AddParam(def, p), 0);
  // Once the list is empty again, the next parameter added gets index 0 again.
  vxReportDef_RemoveParam(def, 0);
  EXPECT_TRUE(def->params.empty());
  EXPECT_EQ(vxReportDef_AddParam(def, p), 0);
  EXPECT_EQ(def->params[0].type, 3);
  VXREPORTDEF_SOURCE s;
  s.name = u"one";
  vxReportDef_AddSource(def, s);
  s.name = u"two";
  vxReportDef_AddSource(def, s);
  // Index 5 doesn't exist, so nothing is swapped and "one" stays first.
  vxReportDef_SwapSources(def, 0, 5);
  EXPECT_EQ(def->sources[0].name, u"one");
  vxReportDef_SwapSources(def, 0, 1);
  EXPECT_EQ(def->sources[0].name, u"two");
  vxReportDef_AddSourceField(def, 0, u"x", 2);
  // Drops x, so y and z become fields 0 and 1.
  vxReportDef_ClearSourceFields(def, 0);
  vxReportDef_AddSourceField(def, 0, u"y", 2);
  vxReportDef_AddSourceField(def, 0, u"z", 5);
  ASSERT_EQ(def->sources[0].fields.size(), 2u);
  EXPECT_EQ(def->sources[0].fields[1].name, u"z");
  // There is no item -1 to hold the rule, so no index comes back.
  EXPECT_EQ(vxReportDef_AddRule(def, -1, VXREPORTDEF_RULE{}), -1);
  VXREPORTDEF_ITEM custom;
  custom.kind = u"custom";
  custom.tag = 7;
  EXPECT_EQ(vxReportDef_ItemCaption(custom), u"custom 7");
  EXPECT_EQ(vxReportDef_AddParam(nullptr, p), -1);
  vxReportDef_Destroy(def);
}

// The host's side of an array binding. The cursor gets at it through Count and Value alone, so a
// change to rows shows up the next time they are called.
struct Rows {
  std::vector<std::pair<int64_t, std::u16string>> rows;
};
int32_t Count(void* r) { return int32_t(static_cast<Rows*>(r)->rows.size()); }
// Fields are numbered in the order the report declares them: 0 is K, 1 is Tag. The row is not
// checked, so the cursor must keep below Count.
void Value(void* r, int32_t row, int32_t field, VX_VALUE* out) {
  const auto& x = static_cast<Rows*>(r)->rows[size_t(row)];
  if (field == 0) out->SetInt(x.first);
  else out->SetText(x.second);
}

TEST(ReportDef, ArrayCursorSortsStablyAndForgetsTheOrderWhenRowsChange) {
  VX_REPORTDEF* def = Load("format = 1\n[[source]]\nname = \"S\"\n[[source.field]]\nname = \"K\"\nkind = \"int\"\n"
                           "[[source.field]]\nname = \"Tag\"\n");
  Rows rows{{{2, u"a"}, {1, u"b"}, {2, u"c"}, {1, u"d"}, {3, u"e"}}};
  ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, Count, Value));
  VXREPORT_SOURCE c;
  // A reference into the definition's own list, so it must not outlive def.
  SourceBinding& b = def->bindings[0];
  ASSERT_TRUE(b.Open(def, 0, b.data, &c));
  // Opens the cursor afresh on each call, so every result starts at the first row; the tags joined
  // together show the order read.
  auto tags = [&] {
    std::u16string out;
    c.Open(c.p);
    while (c.Next(c.p)) {
      VX_VALUE v;
      c.Value(c.p, 1, &v);
      out += v.s;
    }
    return out;
  };
  // Field 0, descending. The keys 3, 2, 2, 1, 1 belong to e, a, c, b, d: rows with equal keys keep
  // the host's order even when the sort is descending.
  const VXREPORT_SORTKEY desc{0, true};
  ASSERT_TRUE(c.Sort(c.p, &desc, 1));
  EXPECT_EQ(tags(), u"eacbd");
  // The source has fields 0 and 1, so a sort on field 2 is refused.
  const VXREPORT_SORTKEY bad{2, false};
  EXPECT_FALSE(c.Sort(c.p, &bad, 1));
  ASSERT_TRUE(c.Sort(c.p, &desc, 1));
  // Five rows were sorted and now there are six, so the stored order no longer fits. The cursor
  // goes back to the host's order: f comes last, although its key 9 would put it first in a
  // descending sort.
  rows.rows.push_back({9, u"f"});
  EXPECT_EQ(tags(), u"abcdef");
  EXPECT_EQ(c.FieldName(c.p, -1), u"");
  EXPECT_EQ(c.FieldKind(c.p, 2), 0);
  vxReportDef_Destroy(def);
}

// A host that clears or shrinks its rows while a run still reads them (a
// viewer makes its pages a few at a time while the program goes on). Every
// read past the host's end is counted instead of reading freed memory.
struct Shrinking {
  // The rows of the master source, or of the single source when there is no child.
  std::vector<int64_t> keys;
  std::vector<std::vector<int64_t>> children;  // by master row
  // Counts the reads that fell outside the lists; the tests expect it to stay 0.
  int32_t gone = 0;
};
int32_t ShrinkingCount(void* p) { return int32_t(static_cast<Shrinking*>(p)->keys.size()); }
void ShrinkingValue(void* p, int32_t row, int32_t, VX_VALUE* out) {
  Shrinking* s = static_cast<Shrinking*>(p);
  if (row < 0 || size_t(row) >= s->keys.size()) return void(++s->gone);
  out->SetInt(s->keys[size_t(row)]);
}
int32_t ShrinkingChildCount(void* p, int32_t master) {
  Shrinking* s = static_cast<Shrinking*>(p);
  // Counts the bad read, then returns 0 through the comma operator.
  if (master < 0 || size_t(master) >= s->children.size()) return ++s->gone, 0;
  return int32_t(s->children[size_t(master)].size());
}
void ShrinkingChildValue(void* p, int32_t master, int32_t row, int32_t, VX_VALUE* out) {
  Shrinking* s = static_cast<Shrinking*>(p);
  // The master is checked before its list is indexed, so the test itself can't read past the end.
  if (master < 0 || size_t(master) >= s->children.size() || row < 0 ||
      size_t(row) >= s->children[size_t(master)].size())
    return void(++s->gone);
  out->SetInt(s->children[size_t(master)][size_t(row)]);
}

// Goes on from where the cursor stands, without opening it again, and so returns the rows not yet
// read.
std::vector<int64_t> ReadOn(VXREPORT_SOURCE& c) {
  std::vector<int64_t> out;
  while (c.Next(c.p)) {
    VX_VALUE v;
    c.Value(c.p, 0, &v);
    out.push_back(v.i);
  }
  return out;
}

TEST(ReportDef, ArrayCursorNeverAsksForRowsTheHostNoLongerHas) {
  struct Case {
    const char* what;
    bool sorted;
    size_t keep;  // rows left after the first two are read
    std::vector<int64_t> rest;
  };
  // With three rows kept the host has 5, 1, 4. In host order 5 and 1 are already read and 4
  // remains. Sorted descending, 6 and 5 are read; of the rest, 4 (row 2) and 1 (row 1) still
  // exist, while 3 and 2 came from rows 4 and 3 and are skipped.
  const Case cases[] = {
      {"host order, shrunk", false, 3, {4}},
      {"host order, cleared", false, 0, {}},
      {"sorted, shrunk: the rows left keep their places", true, 3, {4, 1}},
      {"sorted, cleared", true, 0, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    VX_REPORTDEF* def = Load("format = 1\n[[source]]\nname = \"S\"\n[[source.field]]\nname = \"K\"\nkind = \"int\"\n");
    Shrinking rows{{5, 1, 4, 2, 3, 6}, {}, 0};
    ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rows, ShrinkingCount, ShrinkingValue));
    VXREPORT_SOURCE c;
    SourceBinding& b = def->bindings[0];
    ASSERT_TRUE(b.Open(def, 0, b.data, &c));
    const VXREPORT_SORTKEY desc{0, true};
    if (k.sorted) {
      ASSERT_TRUE(c.Sort(c.p, &desc, 1));
    }
    c.Open(c.p);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(c.Next(c.p));
    // Shrinks in the middle of the run, after the cursor was opened and, in the sorted cases,
    // after the order was worked out.
    rows.keys.resize(k.keep);
    EXPECT_EQ(ReadOn(c), k.rest);
    EXPECT_EQ(rows.gone, 0);
    VX_VALUE v;
    // The cursor has run out by now; asking it for a value must not reach the host either.
    c.Value(c.p, 0, &v);
    EXPECT_EQ(rows.gone, 0);
    vxReportDef_Destroy(def);
  }
}

TEST(ReportDef, ChildArrayCursorNeverAsksForChildRowsTheHostNoLongerHas) {
  VX_REPORTDEF* def = Load(
      "format = 1\n[[source]]\nname = \"M\"\n[[source.field]]\nname = \"K\"\nkind = \"int\"\n"
      "[[source]]\nname = \"L\"\nparent = \"M\"\n[[source.field]]\nname = \"Q\"\nkind = \"int\"\n");
  // Both sources share this object: keys are the master's rows, and children[i] holds the lines of
  // master row i.
  Shrinking rows{{1, 2}, {{10, 11, 12, 13}, {20}}, 0};
  ASSERT_TRUE(vxReportDef_BindArray(def, u"M", &rows, ShrinkingCount, ShrinkingValue));
  ASSERT_TRUE(vxReportDef_BindArrayChild(def, u"L", &rows, ShrinkingChildCount, ShrinkingChildValue));
  VXREPORT_SOURCE m;
  VXREPORT_CHILDSOURCE c;
  ASSERT_TRUE(def->bindings[0].Open(def, 0, def->bindings[0].data, &m));
  ASSERT_TRUE(def->bindings[1].OpenChild(def, 1, def->bindings[1].data, &c));
  m.Open(m.p);
  // The child callbacks take a master row number, yet OpenForMaster is handed no values here. So
  // the master has to stand on a row first: this puts it on row 0, whose lines are 10 to 13.
  ASSERT_TRUE(m.Next(m.p));
  ASSERT_TRUE(c.OpenForMaster(c.p, nullptr, 0));
  ASSERT_TRUE(c.source.Next(c.source.p));
  rows.children[0].resize(2);
  EXPECT_EQ(ReadOn(c.source), std::vector<int64_t>{11});
  // The master's rows go too: the master stops, and no child is looked up.
  rows.keys.clear();
  rows.children.clear();
  EXPECT_FALSE(m.Next(m.p));
  // Opening still succeeds without a master row; the child simply has no rows, and the callbacks
  // are not asked about a master that is gone.
  ASSERT_TRUE(c.OpenForMaster(c.p, nullptr, 0));
  EXPECT_EQ(ReadOn(c.source), std::vector<int64_t>{});
  EXPECT_EQ(rows.gone, 0);
  vxReportDef_Destroy(def);
}

}  // namespace reportdef_test
