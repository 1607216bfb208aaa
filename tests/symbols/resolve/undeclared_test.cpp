// Undeclared-name reporting after typing: which unresolved names and type
// names are reported, once per line, which places are not uses of a name,
// the procptr misuses, the names that need an import, and the import notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "symbols/rtl/rtl_inventory.h"
#include "symbols/resolve/undeclared.h"
#include "tests/symbols/front_fixture.h"

namespace vexa {
namespace undeclared_test {

using testing::FrontUnit;

const std::vector<std::string> kReportIds = {"VXA0791", "VXA0785", "VXA0739", "VXA0423", "VXA0981", "VXA0987",
                                             "VXA1300", "VXA0860", "VXA0743", "VXA0783", "VXA0808"};

TEST(UndeclaredNames, ReportsByCase) {
  struct Case {
    const char* name;
    const char* source;
    const char* reports;
  } cases[] = {
      {"an undeclared name, as the source writes it", "print FooBar\n", "VXA0743 'FooBar' is not declared\n"},
      {"two on one line give one report, for the first", "print aa + bb\nprint cc\n",
       "VXA0743 'aa' is not declared\nVXA0743 'cc' is not declared\n"},
      {"declared names give nothing", "dim a as integer\nprint a + 1\n", ""},
      {"arguments of assert are not uses", "assert(zz > 1)\nassertwarn(yy)\n", ""},
      {"nor is the line of an assert statement", "dim a as integer\nassert a > zz\n", ""},
      {"device names after open", "open cons for output as #1\nopen err for output as #2\n", ""},
      {"procptr of an undeclared name", "dim p as any ptr = procptr(nothere)\n",
       "VXA0783 'nothere' is not declared, so 'procptr' has no procedure to take\n"},
      {"procptr of a literal", "dim p as any ptr = procptr(3)\n", "VXA0791 'procptr' takes the name of a procedure\n"},
      {"procptr of a variable", "dim v as integer\ndim p as any ptr = procptr(v)\n",
       "VXA0785 'v' is not a procedure, so 'procptr' cannot take it\n"},
      {"procptr of a procedure", "sub s()\nend sub\ndim p as any ptr = procptr(s)\n", ""},
      {"procptr of a variable among undeclared names", "dim v as integer\nprint zz\ndim p as any ptr = ProcPtr(v)\n",
       "VXA0785 'v' is not a procedure, so 'procptr' cannot take it\nVXA0743 'zz' is not declared\n"},
      {"va_arg is not supported", "print va_arg(a, integer)\n",
       "VXA0981 'va_arg' is not supported on this target; read a variadic argument list with 'cva_list', "
       "'cva_start' and 'cva_arg'\n"},
      {"cva_start has no value", "dim x as integer = cva_start\n",
       "VXA0987 'cva_start' is a statement and has no value; it works on a 'cva_list' variable\n"},
      {"an undeclared type", "dim a as Foo\n", "VXA0808 the type 'Foo' is not declared\n"},
      {"an undeclared qualified type", "dim a as N.Foo\n", "VXA0808 the type 'N.Foo' is not declared\n"},
      {"a name report takes the line from a type report", "dim a as Foo = zz\n", "VXA0743 'zz' is not declared\n"},
      // The undeclared-name pass leaves the compiler's own type names alone;
      // a variable the user declared with one is reported once, by its check.
      {"a reserved type name is reported once, for the variable", "dim a as __vxa_nothing\n",
       "VXA0808 the type '__vxa_nothing' is not declared\n"},
      {"a reserved type name in a typedef is not reported", "type Later as __vxa_nothing\n", ""},
      {"a typedef target is not a use", "type Later as Missing\n", ""},
      {"a statement keyword used as a value", "print for\ndim x as integer = 1 + next\n",
       "VXA0743 'for' is not declared\nVXA0743 'next' is not declared\n"},
      {"keywords that are values or types stay unreported", "print spc(2); tab(3); sizeof(ubyte)\n", ""},
  };
  for (const Case& c : cases) {
    FrontUnit f(c.source);
    f.Type();
    EXPECT_EQ(f.MessagesOf(kReportIds), c.reports) << c.name << "\nall:\n" << f.Messages();
  }
}

TEST(UndeclaredNames, SpawnWithoutTheTasksImportIsReportedOnce) {
  FrontUnit f("sub w()\nend sub\nspawn w()\nspawn w()\n");
  f.Type();
  EXPECT_EQ(f.MessagesOf(kReportIds), "VXA0423 'spawn' needs '#import \"std/tasks\"' in this file (and -mt)\n")
      << f.Messages();
}

TEST(UndeclaredNames, ExemptNamesAndRuntimeNames) {
  FrontUnit f("print keepme\nprint vx_nosuch\nprint vx_StrInit\n"
              "type T\n  a as integer\nend type\nprint offsetof(T, a)\n");
  f.TypeOnly();
  const size_t from = f.c.diagnostics.pending.size();
  // The field argument of offsetof is no use of a name either.
  const int32_t keep = InternName(f.c.interner, "keepme"), offsetOf = InternName(f.c.interner, "offsetof");
  ReportUndeclaredNames(f.u.tree, f.c.interner, f.c.sources, f.c.diagnostics, f.u.info, f.u.stats, {keep, offsetOf},
                        f.u.symbols, [](std::string_view name) { return RtlLookup(name) != 0; });
  EXPECT_EQ(f.MessagesOf(kReportIds, from), "VXA0743 'vx_nosuch' is not declared\n") << f.Messages();
  // Without a runtime-name predicate every vx_ name is left alone.
  FrontUnit g("print vx_nosuch\n");
  g.TypeOnly();
  const size_t gFrom = g.c.diagnostics.pending.size();
  ReportUndeclaredNames(g.u.tree, g.c.interner, g.c.sources, g.c.diagnostics, g.u.info, g.u.stats, {}, g.u.symbols,
                        nullptr);
  EXPECT_EQ(g.MessagesOf(kReportIds, gFrom), "");
}

// Bound imports come from the module-interface binding; here the rows are
// filled by hand as that binding leaves them for a module of two files, the
// other file (2) writing both imports.
TEST(UndeclaredNames, ImportNotesFollowAnUndeclaredName) {
  FrontUnit f("print geom\nprint shp\ndim a as shp.Circle\n");
  f.TypeOnly();
  SymbolTable& t = f.u.symbols;
  t.aliasPaths = {"lib/geom", "lib/shapes"};
  t.aliasNames = {"g", "shp"};
  t.aliasOffsets = {1, 2};
  for (const char* alias : {"g", "shp"})
    t.aliasSymbols.push_back(DeclareSymbol(t, 1, InternName(f.c.interner, alias), kDeclNamespace, 1).symbol);
  t.aliasFiles = {2, 2};
  t.nodeFiles.assign(static_cast<size_t>(NodeCount(f.u.tree)) + 1, 1);
  const size_t from = f.c.diagnostics.pending.size();
  ReportUndeclaredNames(f.u.tree, f.c.interner, f.c.sources, f.c.diagnostics, f.u.info, f.u.stats, {}, f.u.symbols,
                        nullptr);
  EXPECT_EQ(f.MessagesOf(kReportIds, from),
            "VXA0743 'geom' is not declared\n"
            "  note VXA0907 did you mean 'g'? '#import \"lib/geom\"' binds the name 'g'\n"
            "VXA0743 'shp' is not declared\n"
            "  note VXA0940 'shp' is imported by another file of this module; an import belongs to the file that "
            "writes it\n"
            "VXA0808 the type 'shp.Circle' is not declared\n"
            "  note VXA0940 'shp' is imported by another file of this module; an import belongs to the file that "
            "writes it\n")
      << f.Messages();
  // Written by this file, the import binds the name here: no note says it
  // belongs to another file. Nor in a unit of one file, which has no other.
  for (const std::vector<int32_t>& files : {std::vector<int32_t>{1, 1}, std::vector<int32_t>{}}) {
    FrontUnit g("print shp\ndim a as shp.Circle\n");
    g.TypeOnly();
    SymbolTable& own = g.u.symbols;
    own.aliasPaths = {"lib/shapes"};
    own.aliasNames = {"shp"};
    own.aliasOffsets = {1};
    if (!files.empty()) {
      own.aliasSymbols = {DeclareSymbol(own, 1, InternName(g.c.interner, "shp"), kDeclNamespace, 1).symbol};
      own.aliasFiles = {files[0]};
      own.nodeFiles.assign(static_cast<size_t>(NodeCount(g.u.tree)) + 1, 1);
    }
    const size_t gFrom = g.c.diagnostics.pending.size();
    ReportUndeclaredNames(g.u.tree, g.c.interner, g.c.sources, g.c.diagnostics, g.u.info, g.u.stats, {}, own,
                          nullptr);
    EXPECT_EQ(g.MessagesOf(kReportIds, gFrom),
              "VXA0743 'shp' is not declared\nVXA0808 the type 'shp.Circle' is not declared\n")
        << g.Messages();
  }
}

TEST(UndeclaredNames, ImportLookups) {
  SymbolTable s;
  InitSymbolTable(s);
  EXPECT_EQ(FindImportAlias(s, "a"), -1);
  s.aliasPaths = {"std/Strings", "lib/net/http", "x/net"};
  s.aliasNames = {"str", "net", "n2"};
  s.aliasOffsets = {1, 2, 3};
  EXPECT_EQ(FindImportPathSegment(s, "strings"), 0);
  // An import whose alias is the name itself is no hint for it.
  EXPECT_EQ(FindImportPathSegment(s, "net"), 2);
  EXPECT_EQ(FindImportPathSegment(s, "nope"), -1);
  EXPECT_EQ(FindImportAlias(s, "net"), 1);
  EXPECT_EQ(FindImportAlias(s, "http"), -1);
}

}  // namespace undeclared_test
}  // namespace vexa
