// C header import: the state one import leaves for the next import of the
// unit, the naming walk, macros that become struct values and aliases, and
// what a binding's header comment and a failed parse report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"
#include "src/cimport/work.h"
#include "tests/src/cimport/binding_fixture.h"
#include "tests/src/vexa_run.h"

namespace vexa {
namespace cimport_walk_test {

TEST(CImportState, LoadedStateIsSavedInInternOrder) {
  LibClang lib;
  CImportSession request;
  CImportWork g(lib, request);
  ASSERT_TRUE(LoadCImportState(g,
                               "cimport-state 1\n"
                               "v\tzeta\n"
                               "u\t35\tc:@S@pt\tpt\n"
                               "u\t2\tc:@S@gone\t\n"
                               "u\t3\tshort\n"  // too few fields
                               "u\t34\tc:@F@f\tf\textra\n"
                               "\n"
                               "c\tpt\tc:@S@pt\n"
                               "t\tpt\n"
                               "m\tN\n"
                               "a\tALIAS\n"
                               "x\tunknown tag\n"));
  EXPECT_EQ(SaveCImportState(g),
            "cimport-state 1\n"
            "u\t35\tc:@S@pt\tpt\n"
            "u\t2\tc:@S@gone\t\n"
            "u\t34\tc:@F@f\tf\n"
            "c\tpt\tc:@S@pt\n"
            "t\tpt\n"
            "v\tzeta\n"
            "v\talias\n"
            "m\tN\n"
            "a\tALIAS\n");
  // What the loaded records mean for this import.
  EXPECT_EQ(g.Flags(g.Id("c:@S@pt")), 35 | kCNameFromState);
  EXPECT_EQ(g.Binding(g.Id("c:@S@pt")), "pt");
  EXPECT_EQ(g.DeclarationOfCName("pt"), g.Id("c:@S@pt"));
  EXPECT_TRUE(g.IsBindingNameTaken(kTypes, "PT"));
  EXPECT_FALSE(g.IsBindingNameTaken(kValues, "pt"));
  EXPECT_TRUE(g.IsBindingNameTaken(kValues, "Alias"));
  EXPECT_TRUE(g.MacroSeen("N"));
  EXPECT_FALSE(g.MacroSeen("n"));
  // Declarations the earlier import saw undefined: defining one now is refused.
  EXPECT_EQ(FindRedefinedOpaque(g), "");
  g.SetFlags(g.Id("c:@F@f"), kCNameDefined);
  g.SetFlags(g.Id("c:@S@gone"), kCNameDefined);
  EXPECT_EQ(FindRedefinedOpaque(g), "c:@S@gone");  // no binding name: the key
}

TEST(CImportState, OnlyTheFirstLineIsRequired) {
  struct Case {
    const char* text;
    bool loads;
  } cases[] = {
      {"cimport-state 1\n", true},
      {"cimport-state 1", true},
      {"cimport-state 1\nu\tx\n", true},
      {"cimport-state 2\n", false},
      {"cimport-state", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LibClang lib;
    CImportSession request;
    CImportWork g(lib, request);
    EXPECT_EQ(LoadCImportState(g, c.text), c.loads) << c.text;
    if (c.loads) {
      EXPECT_EQ(SaveCImportState(g), "cimport-state 1\n") << c.text;
    }
  }
}

TEST(CImportState, RecordValueTextNeedsAnImportedRecordAndConstantFields) {
  LibClang lib;
  CImportSession request;
  CImportWork g(lib, request);
  const int32_t q = g.Id("c:@S@q");
  g.SetBinding(q, "q_");
  std::string why;
  const std::string result = "!record c:@S@q\ta\tb";
  EXPECT_EQ(RecordValueText(g, result, {"1", "2.5"}, 0, why), "");
  EXPECT_EQ(why, "a struct value whose type was not imported");
  g.SetFlags(q, kCNameEmitted | kCNameOpaque);
  EXPECT_EQ(RecordValueText(g, result, {"1", "2.5"}, 0, why), "");
  const int32_t r = g.Id("c:@S@r");
  g.SetBinding(r, "r");
  g.SetFlags(r, kCNameEmitted);
  why.clear();
  EXPECT_EQ(RecordValueText(g, "!record c:@S@r\ta\tb", {"9", "-1", "2.5"}, 1, why), "type<r>(-1, 2.5)");
  EXPECT_EQ(why, "");
  for (const char* bad : {"", "!nonfinite", "!wide128"}) {
    EXPECT_EQ(RecordValueText(g, "!record c:@S@r\ta\tb", {"1", bad}, 0, why), "");
    EXPECT_EQ(why, "a struct value whose field 'b' has no constant vexa value");
  }
}

using CImportWalkTest = CImportBindingTest;

TEST_F(CImportWalkTest, TypedefsNestedRecordsAndWhatTheWalkMaps) {
  Write("walk.h",
        "struct point { int x; };\n"
        "typedef struct point point;\n"
        "typedef struct { int a; } vec;\n"
        "struct a_s { int v; };\n"
        "typedef struct a_s b_t;\n"
        "struct outer { struct inner { int q; } in; int k; };\n"
        "struct stat { int size; };\n"
        "int stat(const char *path, struct stat *buf);\n"
        "static int open(void) { return 0; }\n"
        "static int helper(void) { return 1; }\n"
        "int HELPER(void);\n"
        "static int counter;\n"
        "int use_vec(vec *v, b_t *b, point *p, struct inner *i);\n");
  CImportSession s = Request({"walk.h"});
  const CImportResult r = Generate(s);
  ASSERT_TRUE(generated_) << r.errorText;
  const std::string body = Body(r.binding);
  // A record nested by name is written first, under its own name.
  EXPECT_LT(body.find("type inner extern"), body.find("type outer extern"));
  EXPECT_TRUE(Has(body, "\tin as inner\n"));
  EXPECT_TRUE(Has(body, "type vec extern \"c\"\n\ta as long\nend type\n"));
  EXPECT_TRUE(Has(body, "type b_t as a_s\n"));
  EXPECT_FALSE(Has(body, "type point as"));
  EXPECT_TRUE(Has(body, "type stat extern \"c\"\n"));
  EXPECT_TRUE(Has(body, "declare function stat cdecl alias \"stat\" ( byval path as const zstring ptr, "
                        "byval buf as stat ptr ) as long\n"));
  EXPECT_TRUE(Has(body, "( byval v as vec ptr, byval b as b_t ptr, byval p as point ptr, byval i as inner ptr )"));
  // A static function's name is taken though nothing is written for it; its
  // own change of name is not reported.
  EXPECT_TRUE(Has(body, "declare function HELPER_2 cdecl alias \"HELPER\""));
  EXPECT_TRUE(Has(r.binding, "''     procedure  HELPER -> HELPER_2  (case-insensitive collision)\n"));
  EXPECT_FALSE(Has(r.binding, "open_"));
  EXPECT_FALSE(Has(body, "counter"));
  // C names map to the declarations the macro import may alias.
  EXPECT_TRUE(Has(r.state, "\nc\tpoint\tc:@S@point\n"));
  EXPECT_TRUE(Has(r.state, "\nc\tb_t\t"));
  EXPECT_TRUE(Has(r.state, "\nc\tinner\tc:@S@"));
  EXPECT_TRUE(Has(r.state, "\nc\tstat\tc:@F@stat\n"));  // the function, met after the struct
  EXPECT_FALSE(Has(r.state, "\nc\thelper\t"));
  EXPECT_FALSE(Has(r.state, "\nc\tcounter\t"));
  EXPECT_TRUE(Has(r.state, "\nv\thelper\n"));
}

TEST_F(CImportWalkTest, LaterImportsContinueFromTheState) {
  Write("a.h",
        "struct rec;\n"
        "struct box { int w; };\n"
        "int box_area(struct box *b);\n"
        "#define A_SIZE 4\n"
        "#define box_size box_area\n");
  Write("b.h",
        "int BOX_AREA(int);\n"
        "#define B_SIZE 8\n"
        "#define area_of box_area\n"  // a function of the earlier header
        "int b_take(struct box *b);\n");
  Write("c.h", "struct rec { int a; };\n");
  CImportSession first = Request({"a.h"});
  const CImportResult r1 = Generate(first);
  ASSERT_TRUE(generated_) << r1.errorText;
  EXPECT_TRUE(Has(Body(r1.binding), "const A_SIZE = 4\n#define box_size box_area\n"));
  EXPECT_TRUE(Has(r1.state, "\na\tbox_size\n"));
  EXPECT_TRUE(Has(r1.state, "\nu\t32\tc:@S@rec\trec\n"));

  CImportSession second = Request({"a.h", "b.h"});
  second.earlierState = r1.state;
  const CImportResult r2 = Generate(second);
  ASSERT_TRUE(generated_) << r2.errorText;
  // Only what the new header adds is written; the earlier names stay taken.
  EXPECT_EQ(Body(r2.binding),
            "declare function BOX_AREA_2 cdecl alias \"BOX_AREA\" ( byval as long ) as long\n"
            "declare function b_take cdecl alias \"b_take\" ( byval b as box ptr ) as long\n"
            "const B_SIZE = 8\n"
            "#define area_of box_area\n"
            "\n"
            "end extern\n");
  EXPECT_TRUE(Has(r2.state, "\na\tbox_size\n"));

  CImportSession third = Request({"a.h", "b.h", "c.h"});
  third.earlierState = r2.state;
  const CImportResult r3 = Generate(third);
  EXPECT_FALSE(generated_);
  EXPECT_EQ(r3.status, kCImportOpaqueRedefined);
  EXPECT_EQ(r3.errorText, "rec");

  CImportSession broken = Request({"a.h"});
  broken.earlierState = "not a state\n";
  const CImportResult r4 = Generate(broken);
  EXPECT_EQ(r4.status, kCImportFailed);
  EXPECT_EQ(r4.errorText, "internal: the earlier import's state could not be read");
}

TEST_F(CImportWalkTest, StructValuesAndAliases) {
  Write("sv.h",
        "struct pt { int x; double y; };\n"
        "struct pp { int *p; };\n"
        "union uu { int a; float b; };\n"
        "struct bits { int a : 3; };\n"
        "int do_thing(int a);\n"
        "#define ORIGIN ((struct pt){1, 2.5})\n"
        "#define FAR ((struct pt){-3, 1e300})\n"
        "#define PTR_REC ((struct pp){0})\n"
        "#define UVAL ((union uu){1})\n"
        "#define BITS ((struct bits){1})\n"
        "#define DO do_thing\n"
        "#define run_it do_thing\n"
        "#define Twin do_thing\n"
        "#define TWIN do_thing\n"
        "#define SELF SELF\n"
        "#define UNKNOWN not_declared_anywhere\n");
  CImportSession s = Request({"sv.h"});
  const CImportResult r = Generate(s);
  ASSERT_TRUE(generated_) << r.errorText;
  const std::string body = Body(r.binding);
  EXPECT_TRUE(Has(body, "declare function do_thing cdecl alias \"do_thing\" ( byval a as long ) as long\n"
                        "#define ORIGIN type<pt>(1, 2.5)\n"
                        "#define FAR type<pt>(-3, 1e+300)\n"
                        "#define run_it do_thing\n"
                        "\n"
                        "end extern\n"))
      << body;
  const char* const skipped[] = {
      "define    PTR_REC                     a struct value whose field 'p' is not a number\n",
      "define    UVAL                        a union value\n",
      "define    BITS                        a struct value with bit field 'a'\n",
      "define    Twin                        'do_thing' cannot be aliased: the name is not unique once case is "
      "ignored, and a #define is case-insensitive\n",
      "define    TWIN                        'do_thing' cannot be aliased: the name is not unique",
      "define    DO                          'do_thing' cannot be aliased: DO is a vexa reserved word\n",
  };
  for (const char* row : skipped) EXPECT_TRUE(Has(r.binding, row)) << row << "\n" << r.binding;
  EXPECT_FALSE(Has(body, "SELF"));
  EXPECT_FALSE(Has(r.binding, "UNKNOWN"));
  // The request keeps every probe kind's results for the next attempt.
  EXPECT_EQ(s.valueProbes.state, 1);
  EXPECT_EQ(s.valueProbes.results.size(), 11u);
  EXPECT_EQ(s.fieldProbes.state, 1);
  EXPECT_EQ(s.fieldProbes.results, (std::vector<std::string>{"1", "2.5", "-3", "1e+300"}));
  EXPECT_EQ(s.aliasProbes.state, 1);
  const CImportResult again = Generate(s);
  EXPECT_EQ(again.binding, r.binding);
}

TEST_F(CImportWalkTest, StoredProbeResultsAreReused) {
  Write("one.h", "#define X 5\n");
  struct Case {
    int32_t state;
    std::vector<std::string> stored;
    const char* body;
  } cases[] = {
      {1, {"7"}, "const X = 7\n"},             // stored results stand for the probe
      {1, {"7", "8"}, "const X = 5\n"},        // not one per macro: probed afresh
      {-1, {}, ""},                            // probing failed before: no macros
  };
  for (const Case& c : cases) {
    CImportSession s = Request({"one.h"});
    s.valueProbes.state = c.state;
    s.valueProbes.results = c.stored;
    const CImportResult r = Generate(s);
    ASSERT_TRUE(generated_) << r.errorText;
    EXPECT_EQ(Body(r.binding), std::string(c.body) + "\nend extern\n");
  }
}

TEST_F(CImportWalkTest, HeaderErrorsBeyondTenAreCounted) {
  for (const int errors : {10, 12}) {
    std::string text;
    for (int i = 0; i < errors; ++i) text += "int v" + std::to_string(i) + " = undeclared" + std::to_string(i) + ";\n";
    Write("errs.h", text);
    const CImportResult r = Generate("errs.h");
    EXPECT_FALSE(generated_);
    EXPECT_EQ(r.status, kCImportFailed);
    EXPECT_EQ(r.errorText, dir_ + "/errs.h");
    ASSERT_EQ(r.clangDiagnostics.size(), errors > 10 ? 11u : 10u) << errors;
    EXPECT_TRUE(Has(r.clangDiagnostics[9], "undeclared9"));
    if (errors > 10) {
      EXPECT_EQ(r.clangDiagnostics[10], "(2 more suppressed)");
    }
    EXPECT_TRUE(r.filesRead.empty());
  }
}

TEST_F(CImportWalkTest, HeaderCommentNamesHeadersAndCountsFilesRead) {
  Write("common.h", "#pragma once\ntypedef int common_t;\n");
  Write("a.h", "#include \"common.h\"\ncommon_t fa(void);\n");
  Write("b.h", "#include \"common.h\"\ncommon_t fb(void);\n");
  CImportSession s = Request({"a.h", "b.h"});
  const CImportResult r = Generate(s);
  ASSERT_TRUE(generated_) << r.errorText;
  EXPECT_EQ(r.binding.substr(0, r.binding.find("\n\n")),
            "'' Generated by vexa -cimport. Do not edit.\n"
            "''\n"
            "''   header      : a.h, b.h\n"
            "''   target      : linux-x86_64 (x86_64-pc-linux-gnu)\n"
            "''   clang       : " + std::to_string(lib_.majorVersion) + "\n"
            "''   importer    : schema 3\n"
            "''   C files read: 4\n"
            "''\n"
            "'' 3 declarations.");
  EXPECT_EQ(r.filesRead, (std::vector<std::string>{dir_ + "/a.h", dir_ + "/common.h", dir_ + "/b.h"}));
}

}  // namespace cimport_walk_test
}  // namespace vexa
