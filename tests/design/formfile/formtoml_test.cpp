// .vxform files: the reader's fatal errors and problem messages, its value
// rules, the writer's exact text, files on disk, and round trips of whole
// forms (every control of the catalogue, menus, a bound form, a themed form).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "platform/fs.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace formtoml_test {

// For texts that must parse: a fatal error fails the calling test, while problems are left in the
// document for the test to examine. The check is an EXPECT because ASSERT macros need a function
// that returns void.
FormDoc Read(std::u16string_view text) {
  FormDoc doc;
  std::u16string error;
  EXPECT_TRUE(ParseFormToml(text, doc, error)) << U8(error);
  return doc;
}

std::vector<std::u16string> Problems(std::u16string_view text) { return Read(text).problems; }

// ---- Reader: fatal errors ----------------------------------------------------------

TEST(FormReader, FailsOnBadTomlOrAWrongFormatAndLeavesTheDocumentAlone) {
  struct Case {
    std::u16string_view text;
    std::u16string_view error;  // a prefix of the error for TOML failures
  };
  // A missing format, the float 1.0 and the string "1" are each reported as format 0, because just
  // a TOML integer counts. For broken TOML the message starts with the line, and its wording after
  // that is left open.
  const Case cases[] = {
      {u"[form]\ncaption = \"x\"\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = 2\n", u"format 2 is not one this version reads (expected 1)"},
      {u"format = 1.0\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = \"1\"\n", u"format 0 is not one this version reads (expected 1)"},
      {u"format = 1\n[form\n", u"line 2"},
      {u"format = 1\nformat = 1\n", u"line 2"},
  };
  for (const Case& c : cases) {
    FormDoc doc;
    std::u16string error;
    EXPECT_FALSE(ParseFormToml(c.text, doc, error)) << U8(c.text);
    // The error is cut to the length of the expected text, so a case can give just the beginning
    // of a message.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << U8(error);
    // After a failure the document must still equal a fresh one: nothing read before the error may
    // leak into it.
    EXPECT_EQ(doc, FormDoc{});
  }
  FormDoc doc;
  // Success does not clear the error text, so callers have to go by the return value and not by
  // whether the text is empty.
  std::u16string error = u"untouched";
  EXPECT_TRUE(ParseFormToml(u"format = 1\n", doc, error));
  EXPECT_EQ(error, u"untouched");
}

// ---- Reader: problems --------------------------------------------------------------

// The lists of accepted keys and words that a refusing message ends with,
// in the format's order.
const std::u16string kFileKeys = u" (format form control orphan)";
// A new key in the reader has to be added here at the same position, since the messages are
// compared whole.
const std::u16string kFormKeys =
    u" (caption width height translate start_position window_state resizable min_width min_height max_width "
    u"max_height always_on_top icon context_menu data_type data_module events)";
const std::u16string kControlKeys =
    u" (name type parent page x y w h anchor dock locked tabindex pages page_glyphs page_ids custom_type "
    u"custom_module context_menu bind bind2 report required minimum maximum max_length format items_field "
    u"items_source item_type display_field value_field check_field follows items_live attach_to "
    u"attach_corner attach_offset attach_overlap props events items colors)";
const std::u16string kItemKeys =
    u" (text key glyph handler kind level width stretch id field align min_width fill read_only hidden summary "
    u"mask_kind mask)";
const std::u16string kAnchorWords = u" (left top right bottom, or none)";
const std::u16string kDockNames = u" (none top bottom left right fill)";


// A problem is not fatal: it is added to the document's list with the place it was met, and
// reading carries on.
TEST(FormReader, ProblemsNameWhereTheyWereMetAndReadingGoesOn) {
  struct Case {
    std::u16string_view body;
    std::vector<std::u16string> problems;
  };
  // The bodies get "format = 1" put in front, so keys before the first table belong to the file
  // itself. A dock that is not a string is reported as an empty name. A colour table without its
  // light half is shown joined as '#000000|'. The last case expects no problem: an unknown key in
  // an orphan is passed over.
  const Case cases[] = {
      {u"foo = 1\n[form]\ncaption = \"A\"\n", {std::u16string(u"file: unknown key 'foo'") + kFileKeys}},
      {u"[form]\nwide = 3\n", {std::u16string(u"form: unknown key 'wide'") + kFormKeys}},
      {u"[form.events]\nLoad = [1]\n", {u"form: 'Load' is not a string, number or boolean"}},
      {u"[[control]]\nname = \"b\"\ncolour = 1\n", {std::u16string(u"control 'b': unknown key 'colour'") + kControlKeys}},
      {u"[[control]]\nname = \"b\"\nanchor = \"Left\"\n", {std::u16string(u"control 'b': bad anchor 'Left'") + kAnchorWords}},
      {u"[[control]]\nname = \"b\"\ndock = \"Fill\"\n", {std::u16string(u"control 'b': bad dock 'Fill'") + kDockNames}},
      {u"[[control]]\nname = \"b\"\ndock = 5\n", {std::u16string(u"control 'b': bad dock ''") + kDockNames}},
      {u"[[control]]\nname = \"b\"\n[[control.items]]\ntext = \"x\"\ncolour = 1\n",
       {std::u16string(u"control 'b' item: unknown key 'colour'") + kItemKeys}},
      {u"[[control]]\nname = \"b\"\n[control.props]\nText = [1, 2]\nTop = 4\n",
       {u"control 'b': 'Text' is not a string, number or boolean"}},
      {u"[[control]]\nname = \"b\"\n[control.events]\nClick = { a = 1 }\n",
       {u"control 'b': 'Click' is not a string, number or boolean"}},
      {u"[[control]]\nname = \"b\"\n[control.colors]\nBackColor = 5\n",
       {u"control 'b': colour 'BackColor' is not a string or { dark, light }"}},
      {u"[[control]]\nname = \"b\"\n[control.colors]\nBackColor = \"#12\"\n",
       {u"control 'b': colour 'BackColor': '#12' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light })"}},
      {u"[[control]]\nname = \"b\"\n[control.colors]\nBackColor = \"@Foo\"\n",
       {u"control 'b': colour 'BackColor': 'Foo' is not a theme role"}},
      {u"[[control]]\nname = \"b\"\n[control.colors]\nBackColor = { dark = \"#000000\" }\n",
       {u"control 'b': colour 'BackColor': '#000000|' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light "
        u"})"}},
      {u"[[control]]\nname = \"b\"\n[control.colors]\nBackColor = { dark = \"#000000\", light = \"#FFFFFF\", x = 1 }\n",
       {u"control 'b' colour 'BackColor': unknown key 'x' (dark light)"}},
      // Keys are compared whole: a quoted key that holds two accepted
      // names, or a part of one, is still unknown.
      {u"[form]\n\"width height\" = 1\nwid = 2\n",
       {std::u16string(u"form: unknown key 'width height'") + kFormKeys, std::u16string(u"form: unknown key 'wid'") + kFormKeys}},
      {u"[[control]]\nname = \"b\"\n\"x y\" = 1\n[[control.items]]\n\"text key\" = \"t\"\n",
       {std::u16string(u"control 'b': unknown key 'x y'") + kControlKeys, std::u16string(u"control 'b' item: unknown key 'text key'") + kItemKeys}},
      {u"\"format form\" = 1\n", {std::u16string(u"file: unknown key 'format form'") + kFileKeys}},
      // TOML's inf and nan are refused: nothing of ours writes them back.
      {u"[[control]]\nname = \"b\"\n[control.props]\nA = inf\nB = -inf\nC = nan\nD = 2.5\n",
       {u"control 'b': 'A' is not a finite number", u"control 'b': 'B' is not a finite number",
        u"control 'b': 'C' is not a finite number"}},
      {u"[form.events]\nLoad = nan\n", {u"form: 'Load' is not a finite number"}},
      // Problems come in reading order.
      {u"zz = 1\n[form]\nq = 1\n[form.events]\nLoad = []\n[[control]]\nname = \"c\"\nqq = 1\nanchor = \"up\"\n"
       u"dock = \"up\"\n[[control.items]]\nqqq = 1\n[control.props]\nP = []\n[control.events]\nE = []\n"
       u"[control.colors]\nK = \"red\"\n",
       {std::u16string(u"file: unknown key 'zz'") + kFileKeys, std::u16string(u"form: unknown key 'q'") + kFormKeys, u"form: 'Load' is not a string, number or boolean",
        std::u16string(u"control 'c': unknown key 'qq'") + kControlKeys, std::u16string(u"control 'c': bad anchor 'up'") + kAnchorWords, std::u16string(u"control 'c': bad dock 'up'") + kDockNames,
        std::u16string(u"control 'c' item: unknown key 'qqq'") + kItemKeys, u"control 'c': 'P' is not a string, number or boolean",
        u"control 'c': 'E' is not a string, number or boolean",
        u"control 'c': colour 'K': 'red' is not a colour (#RRGGBB, #RRGGBBAA, @Role, or { dark, light })"}},
      {u"[[orphan]]\nhandler = \"h\"\nparams = \"\"\nextra = 1\n", {}},
  };
  // The whole list is compared, so the number of problems and their order count as well as the
  // wording.
  for (const Case& c : cases) EXPECT_EQ(Problems(u"format = 1\n" + std::u16string(c.body)), c.problems) << U8(c.body);
}

TEST(FormReader, WhatFollowsAProblemIsStillRead) {
  FormDoc doc = Read(u"format = 1\nfoo = 1\n[form]\ncaption = \"A\"\n[[control]]\nname = \"b\"\n"
                     u"[control.props]\nText = [1, 2]\nTop = 4\n[control.colors]\nBackColor = 5\nForeColor = \"#aabbcc\"\n");
  // The three are the key foo, the array in Text and the number in BackColor. The entries after
  // the last two must still arrive.
  EXPECT_EQ(doc.problems.size(), 3u);
  EXPECT_EQ(doc.caption, u"A");
  ASSERT_EQ(doc.controls.size(), 1u);
  EXPECT_EQ(doc.controls[0].props, (ValueList{{u"Top", u"4", 2}}));
  // A colour is normalised while it is read, hence the upper case.
  EXPECT_EQ(doc.controls[0].colors, (ValueList{{u"ForeColor", u"#AABBCC", 0}}));
}

// A value of an unexpected type is passed over without a problem, and the keys after it are read
// as usual.
TEST(FormReader, ValuesOfOtherTypesReadAsTheirDefaults) {
  FormDoc doc = Read(u"format = 1\n[form]\nwidth = \"wide\"\nheight = 500\nresizable = 1\ntranslate = 3\n");
  EXPECT_EQ(doc.width, 400);
  EXPECT_EQ(doc.height, 500);
  // A resizable key that is present but not a boolean gives "false", while a missing key gives an
  // empty text, as checked below. The field is a text so that it can hold these three states.
  EXPECT_EQ(doc.resizable, u"false");
  EXPECT_EQ(doc.translate, 0);
  EXPECT_EQ(Read(u"format = 1\n[form]\n").resizable, u"");
  EXPECT_EQ(Read(u"format = 1\n[form]\nresizable = true\n").resizable, u"true");

  // A wrong type is no problem for any of these keys. The bad page falls back to -1, the negative
  // tabindex becomes 0, and the smallest 32-bit number is still accepted for x.
  doc = Read(
      u"format = 1\n[[control]]\nname = 5\ntabindex = -4\nanchor = 5\npage = \"1\"\nx = -2147483648\n"
      u"[[control]]\nanchor = \"left bottom\"\n[[control]]\nanchor = \"\"\n[[control]]\nanchor = \"left  top\"\n"
      u"[[control]]\nanchor = \"none\"\n");
  ASSERT_EQ(doc.controls.size(), 5u);
  EXPECT_TRUE(doc.problems.empty());
  EXPECT_EQ(doc.controls[0].name, u"");
  EXPECT_EQ(doc.controls[0].tabindex, 0);
  EXPECT_EQ(doc.controls[0].anchor, 0);
  EXPECT_EQ(doc.controls[0].page, -1);
  EXPECT_EQ(doc.controls[0].x, INT32_MIN);
  // Left is 1 and bottom is 8.
  EXPECT_EQ(doc.controls[1].anchor, 9);
  EXPECT_EQ(doc.controls[2].anchor, 0);
  // Two spaces between the words do no harm: left and top still give 1 + 2.
  EXPECT_EQ(doc.controls[3].anchor, 3);
  EXPECT_EQ(doc.controls[4].anchor, 0);

  // Key/value entries keep document order and their kinds.
  doc = Read(u"format = 1\n[[control]]\n[control.props]\nZ = \"t\"\nA = 7\nM = 0.5\nB = true\nF = 2.0\nG = 1e20\n");
  // The third member is the kind: 0 text, 1 boolean, 2 whole number, 3 float. A float of 2.0 is
  // stored as "2", so without its kind it could not be told from the integer 2.
  const ValueList want = {{u"Z", u"t", 0}, {u"A", u"7", 2},   {u"M", u"0.5", 3},
                          {u"B", u"true", 1}, {u"F", u"2", 3}, {u"G", u"1e+20", 3}};
  EXPECT_EQ(doc.controls[0].props, want);
}

// A number a whole-number field can't hold exactly is refused with its
// table, line and key: never cut to 32 bits, rounded, or read as 0.
TEST(FormReader, NumbersWholeNumberFieldsCannotHoldAreProblems) {
  struct Case {
    std::u16string_view text;
    std::u16string_view problem;
  } cases[] = {
      {u"[form]\nwidth = 2147483648\n",
       u"form, line 3: 'width' = 2147483648 is not a whole number from -2147483648 to 2147483647"},
      {u"[form]\ncaption = \"A\"\nmax_height = -2147483649\n",
       u"form, line 4: 'max_height' = -2147483649 is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"B\"\nx = 1e300\n",
       u"control 'B', line 4: 'x' = 1e+300 is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"B\"\nw = 10.5\n",
       u"control 'B', line 4: 'w' = 10.5 is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"B\"\ny = nan\n",
       u"control 'B', line 4: 'y' = nan is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"B\"\nh = -inf\n",
       u"control 'B', line 4: 'h' = -inf is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"B\"\npages = [\"a\"]\npage_ids = [4294967297]\n",
       u"control 'B', line 5: 'page_ids' = 4294967297 is not a whole number from -2147483648 to 2147483647"},
      {u"[[control]]\nname = \"M\"\n[[control.items]]\ntext = \"a\"\nwidth = 0.5\n",
       u"control 'M' item, line 6: 'width' = 0.5 is not a whole number from -2147483648 to 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    // Exactly one problem is expected, so a refused number must not set off a second message.
    EXPECT_EQ(Problems(u"format = 1\n" + std::u16string(c.text)), std::vector<std::u16string>{std::u16string(c.problem)});
  }
  // The edges of the range are values like any other.
  FormDoc doc = Read(u"format = 1\n[form]\nwidth = 2147483647\nheight = -2147483648\n");
  EXPECT_TRUE(doc.problems.empty());
  EXPECT_EQ(doc.width, INT32_MAX);
  EXPECT_EQ(doc.height, INT32_MIN);
}

TEST(FormReader, PagesItemsAndIds) {
  // Three pages, one of them not a string, meet four glyphs and a single id, to show how lists of
  // different lengths are brought into line.
  FormDoc doc = Read(
      u"format = 1\n[[control]]\nname = \"tabs\"\npages = [\"A\", 2, \"C\"]\npage_glyphs = [\"g\", \"\", \"h\", \"i\"]\n"
      u"page_ids = [1]\n[[control.items]]\nid = 4\n[[control.items]]\nid = 4\n[[control.items]]\ntext = \"c\"\n");
  const FormControl& c = doc.controls[0];
  // The number 2 becomes an empty title and keeps its place; dropping it would shift the glyphs
  // and ids of the pages after it.
  EXPECT_EQ(c.pages, (std::vector<std::u16string>{u"A", u"", u"C"}));
  // The fourth glyph has no page and is cut off.
  EXPECT_EQ(c.page_glyphs, (std::vector<std::u16string>{u"g", u"", u"h"}));
  // The given id stays; the others take their positions where free.
  EXPECT_EQ(c.page_ids, (std::vector<int32_t>{1, 2, 3}));
  ASSERT_EQ(c.items.size(), 3u);
  EXPECT_EQ(c.items[0].id, 4);
  // The first item with id 4 keeps it. The second repeats it and gets its position, 1, instead;
  // the third has no id and gets 2.
  EXPECT_EQ(c.items[1].id, 1);
  EXPECT_EQ(c.items[2].id, 2);

  // A control table that is no table still gives a control.
  doc = Read(u"format = 1\ncontrol = [1]\n");
  ASSERT_EQ(doc.controls.size(), 1u);
  EXPECT_EQ(doc.controls[0], FormControl{});
}

// A property of the catalogue's moved colours that holds an "&h" value is changed to hex and put
// into the colours table, so files in either spelling give the same document.
TEST(FormReader, OldColourPropertiesMoveIntoTheColoursTable) {
  FormDoc doc = Read(u"format = 1\n[[control]]\nname = \"l\"\ntype = \"Label\"\n[control.props]\n"
                     u"TextColor = \"&hFF112233\"\nText = \"x\"\n");
  ASSERT_TRUE(doc.problems.empty());
  EXPECT_EQ(doc.controls[0].props, (ValueList{{u"Text", u"x", 0}}));
  EXPECT_EQ(doc.controls[0].colors, (ValueList{{u"TextColor", u"#112233", 0}}));

  doc = Read(u"format = 1\n[[control]]\nname = \"l\"\ntype = \"Label\"\n[control.props]\n"
             u"TextColor = \"&hFF112233\"\n[control.colors]\nTextColor = \"#445566\"\n");
  // When both places set the colour, the colours table wins and the old property is still removed,
  // so one value remains.
  EXPECT_TRUE(doc.controls[0].props.empty());
  EXPECT_EQ(doc.controls[0].colors, (ValueList{{u"TextColor", u"#445566", 0}}));

  // A value that is no "&h" colour stays where it is.
  doc = Read(u"format = 1\n[[control]]\ntype = \"Label\"\n[control.props]\nTextColor = \"blue\"\n");
  EXPECT_EQ(doc.controls[0].props, (ValueList{{u"TextColor", u"blue", 0}}));
}

// ---- Writer: exact text ---------------------------------------------------------------

TEST(FormWriter, AFreshDocumentIsSixLines) {
  // Caption, width and height are written even when they have their default values; the other form
  // keys are left out.
  EXPECT_EQ(WriteFormToml(FormDoc{}), u"format = 1\n\n[form]\ncaption = \"\"\nwidth = 400\nheight = 300\n");
}

TEST(FormWriter, StringsKeysAndValues) {
  // Quote, backslash, tab, newline and carriage return get their short escapes. Other control
  // characters, \b and \f among them, get the four-digit form, and so does 0x7F, which TOML does
  // not allow bare. The accented letter stays as it is.
  EXPECT_EQ(QuoteTomlString(u"a\"b\\c\td\x01\u00e9\x7f\b\f\n\r"),
            u"\"a\\\"b\\\\c\\td\\u0001\u00e9\\u007F\\u0008\\u000C\\n\\r\"");
  EXPECT_TRUE(IsBareTomlKey(u"Font-Size_2"));
  EXPECT_FALSE(IsBareTomlKey(u"a b"));
  // An empty key is not a bare key, so it has to be written in quotes.
  EXPECT_FALSE(IsBareTomlKey(u""));
  struct Case {
    KeyValue entry;
    std::u16string_view line;
  };
  // A whole float gets ".0", because "F = 2" would read back as an integer and change the entry's
  // kind from 3 to 2. The unknown kind 9 is written as a text.
  const Case cases[] = {
      {{u"F", u"2", 3}, u"F = 2.0\n"},
      {{u"F", u"0.5", 3}, u"F = 0.5\n"},
      {{u"F", u"1e+20", 3}, u"F = 1e+20\n"},
      {{u"F", u"-3", 3}, u"F = -3.0\n"},
      {{u"I", u"42", 2}, u"I = 42\n"},
      {{u"B", u"true", 1}, u"B = true\n"},
      {{u"T", u"123", 0}, u"T = \"123\"\n"},
      {{u"a b", u"x", 0}, u"\"a b\" = \"x\"\n"},
      {{u"T", u"x", 9}, u"T = \"x\"\n"},
      // Values that do not fit their kind are kept as texts, so that the
      // file can still be read.
      {{u"F", u"inf", 3}, u"F = \"inf\"\n"},
      {{u"F", u"-inf", 3}, u"F = \"-inf\"\n"},
      {{u"F", u"nan", 3}, u"F = \"nan\"\n"},
      {{u"F", u"1e999", 3}, u"F = \"1e999\"\n"},
      {{u"F", u"", 3}, u"F = \"\"\n"},
      {{u"I", u"12abc", 2}, u"I = \"12abc\"\n"},
      {{u"B", u"yes", 1}, u"B = \"yes\"\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatKeyValueLine(c.entry), c.line) << U8(c.entry.value);
  // The stored "dark|light" pair is split at the bar into an inline table; a single colour stays a
  // plain string.
  EXPECT_EQ(FormatColorLine({u"BackColor", u"#111111|#EEEEEE", 0}),
            u"BackColor = { dark = \"#111111\", light = \"#EEEEEE\" }\n");
  EXPECT_EQ(FormatColorLine({u"BackColor", u"@Accent", 0}), u"BackColor = \"@Accent\"\n");
}

// The reader refuses a bare inf or nan as a problem, so the writer puts them in quotes. The texts
// survive the trip, though they come back as text entries and no longer as floats.
TEST(FormWriter, NonFiniteFloatsReadBack) {
  FormDoc doc;
  FormControl c;
  c.name = u"n";
  c.type = u"NumericUpDown";
  ValueList_Set(c.props, u"Value", u"inf", 3);
  ValueList_Set(c.props, u"Step", u"nan", 3);
  doc.controls.push_back(c);
  FormDoc back;
  std::u16string error;
  ASSERT_TRUE(ParseFormToml(WriteFormToml(doc), back, error)) << U8(error);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(ValueList_Get(back.controls[0].props, u"Value", u""), u"inf");
}

TEST(FormWriter, ControlLinesAndTables) {
  FormDoc doc;
  // The events are added as Paint, Load, Custom1, but the expected text has Load, Paint, Custom1:
  // known events come in their own order, unknown ones after them. The props of the text box are
  // shuffled for the same reason.
  ValueList_Set(doc.events, u"Paint", u"F_Paint", 0);
  ValueList_Set(doc.events, u"Load", u"F_Load", 0);
  ValueList_Set(doc.events, u"Custom1", u"F_C", 0);
  FormControl t;
  t.name = u"txt";
  t.type = u"TextBox";
  // 13 is 1 + 4 + 8: left, right and bottom.
  t.anchor = 13;
  // A negative tabindex does not reach the file: the expected text has no tabindex line.
  t.tabindex = -2;
  ValueList_Set(t.props, u"Visible", u"false", 1);
  ValueList_Set(t.props, u"Multiline", u"true", 1);
  ValueList_Set(t.props, u"Text", u"hi", 0);
  FormControl tabs;
  tabs.name = u"tabs";
  tabs.type = u"TabControl";
  // No anchor at all is written as the word "none". Leaving the line out would not do, since a
  // fresh control is anchored left and top.
  tabs.anchor = 0;
  tabs.dock = 5;
  tabs.pages = {u"One", u"Two"};
  // One id for two pages: the writer has to find the second one itself when it writes ids.
  tabs.page_ids = {7};
  tabs.style = u"Flat";
  FormItem item;
  item.text = u"i";
  item.id = 3;
  tabs.items.push_back(item);
  doc.controls = {t, tabs};
  doc.orphans.push_back({u"Old_Click", u""});
  // Translate is off here, so neither the page ids nor the item's id 3 appear in the text. The
  // empty parent and the zero position and size are written all the same.
  EXPECT_EQ(WriteFormToml(doc),
            u"format = 1\n"
            u"\n"
            u"[form]\n"
            u"caption = \"\"\n"
            u"width = 400\n"
            u"height = 300\n"
            u"\n"
            u"[form.events]\n"
            u"Load = \"F_Load\"\n"
            u"Paint = \"F_Paint\"\n"
            u"Custom1 = \"F_C\"\n"
            u"\n"
            u"[[control]]\n"
            u"name = \"txt\"\n"
            u"type = \"TextBox\"\n"
            u"parent = \"\"\n"
            u"x = 0\n"
            u"y = 0\n"
            u"w = 0\n"
            u"h = 0\n"
            u"anchor = \"left right bottom\"\n"
            u"\n"
            u"[control.props]\n"
            u"Multiline = true\n"
            u"Visible = false\n"
            u"Text = \"hi\"\n"
            u"\n"
            u"[[control]]\n"
            u"name = \"tabs\"\n"
            u"type = \"TabControl\"\n"
            u"parent = \"\"\n"
            u"x = 0\n"
            u"y = 0\n"
            u"w = 0\n"
            u"h = 0\n"
            u"anchor = \"none\"\n"
            u"dock = \"fill\"\n"
            u"pages = [\"One\", \"Two\"]\n"
            u"\n"
            u"[control.colors]\n"
            u"style = \"Flat\"\n"
            u"\n"
            u"[[control.items]]\n"
            u"text = \"i\"\n"
            u"\n"
            u"[[orphan]]\n"
            u"handler = \"Old_Click\"\n"
            u"params = \"\"\n");

  // With translate on, page ids and item ids are written.
  doc.translate = 1;
  const std::u16string text = WriteFormToml(doc);
  EXPECT_NE(text.find(u"translate = true\n"), std::u16string::npos);
  // The first page keeps its 7. The second has no id and takes its position, 1, which is free: the
  // same rule the reader follows.
  EXPECT_NE(text.find(u"pages = [\"One\", \"Two\"]\npage_ids = [7, 1]\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"text = \"i\"\nid = 3\n"), std::u16string::npos);
}

// ---- Files -------------------------------------------------------------------------

// The folders the tests made, removed when the test program ends.
struct MadeFolders {
  std::vector<std::string> dirs;
  ~MadeFolders() {
    for (const std::string& d : dirs) {
      // The overload with an error code does not throw for file errors. An exception that left
      // this destructor would end the test program.
      std::error_code ignored;
      std::filesystem::remove_all(d, ignored);
    }
  }
};

// Each call makes a new folder, so tests do not see one another's files. TEST_TMPDIR is used when
// it is set, /tmp otherwise.
std::string TempDir() {
  // A static object is destroyed when the program ends, which is what removes the folders; they
  // stay usable for as long as the tests run.
  static MadeFolders made;
  const char* t = std::getenv("TEST_TMPDIR");
  // mkdtemp needs the name to end in six X characters and replaces them in place, which is why it
  // gets the string's own buffer.
  std::string dir = std::string(t ? t : "/tmp") + "/formtoml_test_XXXXXX";
  // This return comes before the folder is recorded. The order matters: /tmp itself must not get
  // into the list, because everything in that list is deleted at the end.
  if (!mkdtemp(dir.data())) return std::string("/tmp");
  made.dirs.push_back(dir);
  return dir;
}

TEST(FormFiles, LoadErrorsNameTheFileAndTheReason) {
  const std::string dir = TempDir();
  FormDoc doc;
  std::u16string error;
  EXPECT_FALSE(LoadFormFile(dir + "/Missing.vxform", doc, error));
  // The message starts with the file name without its folder, and the prefix "Missing.vxform: "
  // has 16 characters. What follows depends on the system, so the next check just asks for some
  // reason to be there.
  EXPECT_EQ(error.substr(0, 16), u"Missing.vxform: ");
  EXPECT_GT(error.size(), 16u);

  ASSERT_TRUE(WriteAtomic(dir + "/Bad.vxform", "format = 1\n[form\n"));
  error.clear();
  EXPECT_FALSE(LoadFormFile(dir + "/Bad.vxform", doc, error));
  // A parse error keeps its line number behind the file name.
  EXPECT_EQ(error.substr(0, 19), u"Bad.vxform: line 2,");

  ASSERT_TRUE(WriteAtomic(dir + "/Old.vxform", "format = 3\n"));
  EXPECT_FALSE(LoadFormFile(dir + "/Old.vxform", doc, error));
  // The reader's own message follows the file name unchanged.
  EXPECT_EQ(error, u"Old.vxform: format 3 is not one this version reads (expected 1)");

  FormDoc saved;
  saved.caption = u"Saved";
  ASSERT_TRUE(SaveFormFile(dir + "/Good.vxform", saved, error)) << U8(error);
  FormDoc loaded;
  ASSERT_TRUE(LoadFormFile(dir + "/Good.vxform", loaded, error)) << U8(error);
  EXPECT_EQ(loaded, saved);
  // Saving does not create missing folders; it fails and gives a reason.
  EXPECT_FALSE(SaveFormFile(dir + "/no/such/folder/X.vxform", saved, error));
  EXPECT_FALSE(error.empty());
}

// ---- Round trips -------------------------------------------------------------------

// Reads what the writer gave, writes it again and reads that: both
// documents and both texts agree, and nothing was reported.
FormDoc RoundTrip(const FormDoc& doc) {
  // Comparing the two texts shows that the writer's output is stable: once a document has been
  // written, reading and writing it again changes nothing.
  const std::u16string first = WriteFormToml(doc);
  FormDoc a, b;
  std::u16string error;
  EXPECT_TRUE(ParseFormToml(first, a, error)) << U8(error);
  // The first problem is shown if there is one; the test for an empty list keeps the message from
  // reading an element that does not exist.
  EXPECT_TRUE(a.problems.empty()) << U8(a.problems.empty() ? u"" : a.problems[0]);
  const std::u16string second = WriteFormToml(a);
  EXPECT_EQ(second, first);
  EXPECT_TRUE(ParseFormToml(second, b, error)) << U8(error);
  EXPECT_EQ(a, b);
  // The first reading is returned, so a caller can compare it with the document it started from.
  // RoundTrip leaves that to the caller, since the writer may put entries into another order.
  return a;
}

// Gives a property a value that suits its type, and through kind the entry kind that goes with it.
// The two must agree: a number marked as text, for example, would be written in quotes.
std::u16string SampleValue(const PropertyDef& p, int32_t* kind) {
  *kind = 0;
  // The comma expression sets the kind first and then returns the text.
  if (p.Type == PROP_INT) return *kind = 2, u"7";
  if (p.Type == PROP_BOOL) return *kind = 1, u"true";
  // The value needs a fraction that prints exactly; 1.25 comes back as the same text.
  if (p.Type == PROP_FLOAT) return *kind = 3, u"1.25";
  // Takes the name in front of "=" in the first entry of the map. Without a "=" find returns npos,
  // and substr then keeps the whole entry.
  if (p.Type == PROP_ENUM) return ListItemAt(p.EnumMap, 0).substr(0, ListItemAt(p.EnumMap, 0).find(u'='));
  if (p.Type == PROP_COLOR) return u"&hFF102030";
  if (p.Type == PROP_FONT) return u"UI_BOLD";
  if (p.Type == PROP_LIST) return u"1, 2";
  return u"text of " + p.Name;
}

// Builds one control for each catalogue entry, with its properties, colours, events and pages
// filled in, so that a new catalogue entry is covered without a change to this loop.
TEST(FormRoundTrip, EveryControlOfTheCatalogueWithItsPropertiesSet) {
  FormDoc doc;
  doc.caption = u"All controls";
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    FormControl c;
    c.name = u"c" + U16(std::to_string(i));
    c.type = def->DisplayName;
    c.x = i;
    c.y = 2 * i;
    c.w = def->DefaultWidth;
    c.h = def->DefaultHeight;
    // The property fixed by the control's type is set first. Its kind is boolean or text,
    // depending on its declared type.
    if (!def->FixedProperty.empty())
      ValueList_Set(c.props, def->FixedProperty, def->FixedPropertyDefault, def->FixedPropertyType == PROP_BOOL ? 1 : 0);
    ValueList_Set(c.props, u"Enabled", u"false", 1);
    for (const PropertyDef& p : def->Properties) {
      // Hidden colour properties live in the colours table.
      if (!MovedColorName(def, p.Name).empty()) continue;
      int32_t kind = 0;
      const std::u16string value = SampleValue(p, &kind);
      ValueList_Set(c.props, p.Name, value, kind);
    }
    // The slots take turns with the three forms of a colour: slot 0 is a fixed one, slot 1 a role,
    // slot 2 a dark and light pair, slot 3 a fixed one again.
    for (size_t s = 0; s < def->ColorSlots.size(); ++s)
      ValueList_Set(c.colors, def->ColorSlots[s].Property,
                    s % 3 == 0 ? u"#102030" : s % 3 == 1 ? u"@Accent" : u"#111111|#EEEEEE80", 0);
    // The handler name contains the control's name, so an event that ended up on the wrong control
    // would show in the comparison.
    for (const EventDef& e : def->Events) ValueList_Set(c.events, e.Name, c.name + u"_" + e.Name, 0);
    if (def->ContainerKind == CONTAINER_PAGES) {
      c.pages = {u"First", u"Second"};
      // The empty glyph holds the place of the first page, so the second glyph stays with the
      // second page.
      c.page_glyphs = {u"", u"Icons:E001"};
      // Translate is off, so these ids are not written. They equal the page positions, which is
      // what the reader fills in; other numbers would not come back.
      c.page_ids = {0, 1};
    }
    doc.controls.push_back(c);
  }
  // The number of controls in the catalogue. It has to be changed when a control is added or
  // removed, and it keeps the loop from passing on an empty catalogue.
  ASSERT_EQ(doc.controls.size(), 57u);
  const FormDoc back = RoundTrip(doc);
  // The whole document can be compared because the entries were added in the order in which the
  // writer puts them.
  EXPECT_EQ(back, doc);
}

TEST(FormRoundTrip, MenusPopupsAndShortcuts) {
  // Translate is on, so the item ids are written and have to survive the trip. The items cover
  // nesting by level, a separator, shortcuts, a toggle and a stretching field.
  const FormDoc doc = Read(
      u"format = 1\n[form]\ncaption = \"Menus\"\ncontext_menu = \"mnuPop\"\ntranslate = true\n"
      u"[[control]]\nname = \"mnu\"\ntype = \"MenuBar\"\ndock = \"top\"\n"
      u"[[control.items]]\ntext = \"&File\"\n"
      u"[[control.items]]\ntext = \"&Open...\"\nlevel = 1\nkey = \"Ctrl+O\"\nhandler = \"mnuOpen_Click\"\nid = 9\n"
      u"[[control.items]]\ntext = \"-\"\nlevel = 1\n"
      u"[[control.items]]\ntext = \"Recent\"\nlevel = 1\n"
      u"[[control.items]]\ntext = \"a.txt\"\nlevel = 2\nhandler = \"mnuRecent\"\nglyph = \"Icons:E8A5\"\n"
      u"[[control]]\nname = \"mnuPop\"\ntype = \"PopupMenu\"\n"
      u"[[control.items]]\ntext = \"Cut\"\nkey = \"Ctrl+X\"\nhandler = \"Pop_Cut\"\n"
      u"[control.events]\nPopup = \"mnuPop_Popup\"\n"
      u"[[control]]\nname = \"tb\"\ntype = \"Toolbar\"\n"
      u"[[control.items]]\ntext = \"Save\"\nkind = \"toggle\"\nwidth = 24\n"
      u"[[control]]\nname = \"sb\"\ntype = \"StatusBar\"\n"
      u"[[control.items]]\ntext = \"Ready\"\nstretch = true\nhandler = \"sb_Click\"\n"
      u"[[orphan]]\nhandler = \"Old_Click\"\nparams = \"byval x as int32\"\n");
  ASSERT_TRUE(doc.problems.empty());
  ASSERT_EQ(doc.controls.size(), 4u);
  EXPECT_EQ(doc.controls[0].items[1].id, 9);
  // An item without an id takes its position: the first gets 0 and the third 2, while the second
  // keeps the 9 it was given.
  EXPECT_EQ(doc.controls[0].items[0].id, 0);
  EXPECT_EQ(doc.controls[0].items[2].id, 2);
  EXPECT_EQ(RoundTrip(doc), doc);
}

TEST(FormRoundTrip, ABoundForm) {
  // The keys that need a data type behind them, together with form settings that differ from their
  // defaults. The writer leaves defaults out, so a value equal to its default would not test its
  // line.
  const FormDoc doc = Read(
      u"format = 1\n[form]\ncaption = \"Customer\"\nwidth = 640\nheight = 480\ndata_type = \"Customer\"\n"
      u"data_module = \"Data\"\nresizable = false\nmin_width = 320\nmax_height = 900\nalways_on_top = true\n"
      u"start_position = \"CenterScreen\"\nwindow_state = \"Maximized\"\nicon = \"app.ico\"\n"
      u"[form.events]\nLoad = \"F_Load\"\nValidationError = \"F_Invalid\"\n"
      u"[[control]]\nname = \"nav\"\ntype = \"Navigator\"\nitems_source = \"Customers\"\nfollows = \"grd\"\n"
      u"[[control]]\nname = \"grd\"\ntype = \"DataGrid\"\nitems_source = \"Customers\"\nitem_type = \"Customer\"\n"
      u"items_live = true\ntabindex = 2\n"
      u"[[control.items]]\ntext = \"Name\"\nfield = \"Name\"\nalign = \"left\"\nmin_width = 40\nfill = 1\n"
      u"[[control.items]]\ntext = \"Total\"\nkind = \"number\"\nfield = \"Total\"\nsummary = \"sum\"\nread_only = true\n"
      u"hidden = true\nmask_kind = \"numeric\"\nmask = \"#0.00\"\n"
      u"[[control]]\nname = \"txtName\"\ntype = \"TextBox\"\nbind = \"Name\"\nrequired = true\nmax_length = 40\n"
      u"minimum = \"a\"\nmaximum = \"z\"\nformat = \"x\"\nlocked = true\n"
      u"[[control]]\nname = \"cbo\"\ntype = \"ComboBox\"\nbind = \"Country\"\nitems_field = \"Countries\"\n"
      u"item_type = \"Country\"\ndisplay_field = \"Name\"\nvalue_field = \"Code\"\ncheck_field = \"On\"\n"
      u"[[control]]\nname = \"sld\"\ntype = \"Slider\"\nbind = \"Low\"\nbind2 = \"High\"\n"
      u"[control.props]\nMode = \"Range\"\n"
      u"[[control]]\nname = \"bdg\"\ntype = \"Badge\"\nattach_to = \"txtName\"\nattach_corner = \"topleft\"\n"
      u"attach_offset = \"2, -3\"\nattach_overlap = \"circle\"\n"
      u"[[control]]\nname = \"rv\"\ntype = \"ReportViewer\"\nreport = \"Invoice\"\n"
      u"[[control]]\nname = \"usr\"\ntype = \"Custom\"\ncustom_type = \"MyView\"\ncustom_module = \"Views\"\n"
      u"context_menu = \"pop\"\n");
  // No problem here means that each of these keys is known to the reader; a misspelt one would be
  // listed.
  ASSERT_TRUE(doc.problems.empty());
  EXPECT_EQ(doc.resizable, u"false");
  EXPECT_EQ(RoundTrip(doc), doc);
}

TEST(FormRoundTrip, AThemedForm) {
  // The entries are out of the catalogue's order and include names it does not have, so this test
  // shows the sorting as well as the round trip.
  const FormDoc doc = Read(
      u"format = 1\n[form]\ncaption = \"Themed \\\"form\\\"\\t\\u0001 \u00fc\"\n"
      u"[[control]]\nname = \"btn\"\ntype = \"Button\"\nparent = \"pnl\"\n"
      u"[control.props]\n\"Odd key\" = \"v\"\nText = \"OK\"\nEnabled = false\nNotInCatalogue = 3\n"
      u"[control.colors]\nstyle = \"Accent\"\nForeColor = \"#ffffff\"\n"
      u"BackColor = { dark = \"#111111\", light = \"#eeeeeeee\" }\nBorderColor = \"@Border\"\nOther = \"#000000\"\n"
      u"[control.events]\nMouseMove = \"btn_Move\"\nClick = \"btn_Click\"\nUnknown = \"btn_U\"\n"
      u"[[control]]\nname = \"pnl\"\ntype = \"Panel\"\nanchor = \"left top right bottom\"\n"
      u"[control.colors]\nstyle = \"Card\"\n");
  ASSERT_TRUE(doc.problems.empty());
  const FormControl& b = doc.controls[0];
  EXPECT_EQ(ValueList_Get(b.colors, u"ForeColor", u""), u"#FFFFFF");
  // The light half has alpha EE. It is not FF, so it is kept, and both halves are put into upper
  // case.
  EXPECT_EQ(ValueList_Get(b.colors, u"BackColor", u""), u"#111111|#EEEEEEEE");
  // The result is not compared with doc as a whole, because the writer has moved entries; the
  // checks below look at the new places.
  const FormDoc back = RoundTrip(doc);
  // The writer puts catalogue entries first.
  const FormControl& r = back.controls[0];
  // In the source Text stood before Enabled, and "Odd key" before both.
  EXPECT_EQ(r.props[0].key, u"Enabled");
  EXPECT_EQ(r.props[1].key, u"Text");
  EXPECT_EQ(r.colors[0].key, u"BackColor");
  // A colour name the catalogue does not know is kept and put last, as is the unknown event below.
  EXPECT_EQ(r.colors.back().key, u"Other");
  EXPECT_EQ(r.events[0].key, u"Click");
  EXPECT_EQ(r.events.back().key, u"Unknown");
  // The caption holds quotes, a tab, a control character and an accented letter, so it tests the
  // escapes in both directions.
  EXPECT_EQ(back.caption, doc.caption);
}

// With no controls, events or orphans, the few lines of the form table must be enough to give back
// a fresh document.
TEST(FormRoundTrip, AnEmptyForm) { EXPECT_EQ(RoundTrip(FormDoc{}), FormDoc{}); }

}  // namespace formtoml_test
}  // namespace vx

namespace vx {
namespace formtoml_test {

// Number texts read the same in every locale: digits, one point and an
// exponent; what no double holds becomes an infinity or a zero.
// A translated form's items are known by their ids: the comment of an item
// removed goes with it, the next item keeps its own. The text is the
// writer's once the comments are taken out.
TEST(FormComments, ItemsOfATranslatedFormKeepTheirCommentsByTheirIds) {
  // This has to be exactly what the writer gives, down to the empty parent and the blank lines,
  // since the results are compared as whole texts.
  const std::u16string head =
      u"format = 1\n\n[form]\ncaption = \"F\"\nwidth = 400\nheight = 300\ntranslate = true\n\n"
      u"[[control]]\nname = \"lst\"\ntype = \"ListBox\"\nparent = \"\"\nx = 0\ny = 0\nw = 100\nh = 100\n";
  const std::u16string commented = head + u"\n# the first\n[[control.items]]\ntext = \"One\"\nid = 0\n\n"
                                          u"# the second\n[[control.items]]\ntext = \"Two\"\nid = 1\n";
  FormDoc doc = Read(commented);
  ASSERT_EQ(doc.controls.size(), 1u);
  ASSERT_EQ(doc.controls[0].items.size(), 2u);
  // With no change to the form, putting the comments back into the fresh text must give the
  // commented text again, character for character.
  EXPECT_EQ(KeepFormComments(commented, WriteFormToml(doc)), commented);
  // The item Two moves to position 0 but keeps id 1. Matching by position would give it the
  // comment of the item that was removed.
  doc.controls[0].items.erase(doc.controls[0].items.begin());
  EXPECT_EQ(U8(KeepFormComments(commented, WriteFormToml(doc))),
            U8(head + u"\n# the second\n[[control.items]]\ntext = \"Two\"\nid = 1\n"));
}

TEST(DecimalNumberValue, ReadsDecimalTextsOnly) {
  struct Case {
    const char16_t* text;
    double value;
  };
  // 401 digits are beyond the largest double, about 1.8e308, and the text below stands for 1e-401,
  // under the smallest one. Both are valid decimal texts, so they count as read, with infinity and
  // zero as their values.
  const std::u16string big = u"1" + std::u16string(400, u'0');
  const std::u16string tiny = u"0." + std::u16string(400, u'0') + u"1";
  // The last case is 0.001e310, which is 1e307 and fits: whether a number is too large depends on
  // its value, not on its exponent alone. Leading zeros, as in 007, do not mean octal.
  const Case good[] = {{u"-3.25", -3.25},       {u"+.5", 0.5},     {u"5.", 5.0},           {u"1e3", 1000.0},
                       {u"2.5E-2", 0.025},      {u"007", 7.0},     {u"1e999", HUGE_VAL},   {u"-1e999", -HUGE_VAL},
                       {u"1e-999", 0.0},        {big.c_str(), HUGE_VAL}, {tiny.c_str(), 0.0},
                       {u"0.001e310", 1e307}};
  for (const Case& c : good) {
    double v = -1;
    EXPECT_TRUE(DecimalNumberValue(c.text, &v)) << U8(c.text);
    // The comparison is exact, so a text must give the same double as the compiler's literal.
    EXPECT_EQ(v, c.value) << U8(c.text);
  }
  // The words inf and nan, hex digits, a decimal comma and surrounding spaces are refused,
  // although some library conversions accept them. The last text is a digit outside ASCII.
  for (const char16_t* bad : {u"", u"+", u"-", u".", u"1,5", u"1.2.3", u"e5", u"1e", u"1e+", u"inf", u"nan",
                              u"0x10", u" 1", u"1 ", u"--1", u"+-1", u"\u0661"}) {
    double v = -1;
    EXPECT_FALSE(DecimalNumberValue(bad, &v)) << U8(bad);
    // The marker -1 must still be there, so a refused text does not write to the output.
    EXPECT_EQ(v, -1) << U8(bad);
  }
}

}  // namespace formtoml_test
}  // namespace vx
