// The code intelligence of a file that imports a module, from the embedded
// scanner to the symbol database: the module's public declarations are
// there to complete after the alias and to go to in the module's own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/parserbridge/parser_bridge.h"
#include "core/symboldb/symboldb.h"
#include "intel/scanner_entry.h"
#include "platform/fs.h"

namespace imported_modules_test {

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class ImportedModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per process: the cases run at once, and one must never read
    // the module while another rewrites it.
    dir_ = ::testing::TempDir() + "intel_imports_" + std::to_string(getpid());
    (void)vx::CreateDirAll(dir_ + "/geo");
    std::ofstream(dir_ + "/geo/geo.vexa") << "#module \"geo\"\n"
                                              "public type Point\n"
                                              "  x as integer\n"
                                              "  y as integer\n"
                                              "end type\n"
                                              "public function Area(byval w as integer, byval h as integer) as integer\n"
                                              "  return w * h\n"
                                              "end function\n"
                                              "private function Hidden() as integer\n"
                                              "  return 7\n"
                                              "end function\n";
    main_ = dir_ + "/main.vexa";
    vx::ScannerEntryPoints entry{&VEXAPARSER_VERSION, &VEXAPARSER_SCAN, &VEXAPARSER_SCAN_TEXT, &VEXAPARSER_FREE};
    vx::ParserBridge_SetEntryPoints(bridge_, entry);
    ASSERT_TRUE(vx::ParserBridge_Load(bridge_, ""));
  }

  void TearDown() override { (void)vx::RemoveTree(dir_); }

  // Scans the unsaved text of main.vexa into the database.
  void Scan(const std::string& text) {
    const vx::ScanReply reply = vx::ScanToSymbols(bridge_, Wide(main_), text, true, {});
    ASSERT_TRUE(reply.ok) << std::string(reply.error.begin(), reply.error.end());
    vx::SymbolDb_AddFile(db_, reply.symbols);
  }

  std::vector<std::u16string> Names(const std::vector<vx::SymbolCompletion>& items) {
    std::vector<std::u16string> names;
    for (const vx::SymbolCompletion& i : items) names.push_back(i.name);
    return names;
  }

  std::string dir_, main_;
  vx::ParserBridge bridge_;
  vx::SymbolDb db_;
};

TEST_F(ImportedModulesTest, CompletionAfterTheAliasListsThePublicDeclarations) {
  Scan("#import \"./geo\"\ndim p as geo.Point\nprint geo.Area(p.x, 2)\n");
  const std::vector<std::u16string> names = Names(vx::SymbolDb_ChainCompletions(db_, {u"geo"}, Wide(main_), 3));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Area", u"Point"}));
  // A variable of the module's type completes with the type's fields.
  EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {u"p"}, Wide(main_), 3)),
            (std::vector<std::u16string>{u"x", u"y"}));
  // The call tip of the module's procedure.
  EXPECT_EQ(vx::SymbolDb_CallTip(db_, u"Area", u"geo", Wide(main_), 3), u"Area(w as integer, h as integer) as integer");
}

// The module imported again under a second alias: each alias completes with
// the module's public names, and a name after either goes to the module's
// file; the first import keeps its own.
TEST_F(ImportedModulesTest, EachAliasOfAModuleImportedTwiceListsItsDeclarations) {
  Scan("#Import \"./geo\" As g\n#Import \"./geo\" As g2\nDim p As g2.Point\nPrint g2.Area(p.X, 2)\n");
  const std::u16string path = Wide(main_);
  for (const char16_t* alias : {u"g", u"g2", u"G2"}) {
    SCOPED_TRACE(std::string(alias, alias + std::char_traits<char16_t>::length(alias)));
    EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {alias}, path, 4)),
              (std::vector<std::u16string>{u"Area", u"Point"}));
    const vx::SymbolRef area = vx::SymbolDb_Resolve(db_, u"AREA", path, 4, alias);
    const vx::SymbolEntry* e = vx::SymbolDb_GetEntry(db_, area);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(vx::SymbolDb_File(db_, area), Wide(dir_ + "/geo/geo.vexa"));
    EXPECT_EQ(e->line, 6);
    EXPECT_EQ(vx::SymbolDb_CallTip(db_, u"Area", alias, path, 4), u"Area(w as integer, h as integer) as integer");
    EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {alias, u"Point"}, path, 4)),
              (std::vector<std::u16string>{u"x", u"y"}));
  }
  EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {u"p"}, path, 4)), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST_F(ImportedModulesTest, GoToDefinitionLandsInTheModulesFile) {
  Scan("#import \"./geo\"\nprint geo.Area(6, 7)\n");
  const vx::SymbolRef area = vx::SymbolDb_Resolve(db_, u"Area", Wide(main_), 2, u"geo");
  const vx::SymbolEntry* e = vx::SymbolDb_GetEntry(db_, area);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(vx::SymbolDb_File(db_, area), Wide(dir_ + "/geo/geo.vexa"));
  EXPECT_EQ(e->line, 6);
  EXPECT_EQ(e->bodyStart, 6);
  EXPECT_EQ(e->bodyEnd, 8);
  EXPECT_EQ(vx::SymbolDb_QualifiedName(db_, area), u"geo.Area");
  // What the module keeps private is nowhere.
  EXPECT_FALSE(vx::SymbolRef_IsValid(vx::SymbolDb_Resolve(db_, u"Hidden", Wide(main_), 2, u"geo")));
  EXPECT_FALSE(vx::SymbolRef_IsValid(vx::SymbolDb_Resolve(db_, u"Hidden", Wide(main_), 2, u"")));
}

// An import that finds no module (being typed, or of a module deleted or
// renamed since) takes nothing from the modules the file imports besides:
// they complete and resolve as before, first or last in the file, and the
// same holds when a module imported through another one is missing.
TEST_F(ImportedModulesTest, AMissingModuleLeavesTheOtherImportsTheirNames) {
  (void)vx::CreateDirAll(dir_ + "/empty");
  (void)vx::CreateDirAll(dir_ + "/route");
  std::ofstream(dir_ + "/route/route.vexa") << "#module \"route\"\n#import \"../gone\"\n"
                                                "public function Stops() as integer\n  return 3\nend function\n";
  for (const char* text : {"#import \"./nowhere\"\n#import \"./geo\"\nprint geo.Area(6, 7)\n",
                           "#import \"./geo\"\n#import \"./empty\"\nprint geo.Area(6, 7)\n",
                           "#import \"./geo\"\n#import \"./route\"\nprint geo.Area(6, 7)\n"}) {
    SCOPED_TRACE(text);
    db_ = {};
    Scan(text);
    EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {u"geo"}, Wide(main_), 3)),
              (std::vector<std::u16string>{u"Area", u"Point"}));
    const vx::SymbolEntry* e = vx::SymbolDb_GetEntry(db_, vx::SymbolDb_Resolve(db_, u"Area", Wide(main_), 3, u"geo"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->line, 6);
  }
  EXPECT_EQ(Names(vx::SymbolDb_ChainCompletions(db_, {u"route"}, Wide(main_), 3)),
            (std::vector<std::u16string>{u"Stops"}));
}

}  // namespace imported_modules_test
