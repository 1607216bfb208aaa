// The configuration every preprocessing run of a compile context starts
// from, as the command line and the unit being compiled set it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "src/cimport/cinclude.h"
#include "src/run/context.h"
#include "src/driver/cmdline.h"
#include "src/driver/ppconfig.h"
#include "src/modules/interface_bind.h"
#include "src/parse/prelude.h"

namespace vexa {
namespace ppconfig_test {

// Checks the PpConfig that PpConfigFor builds from a CompilerContext, a file index and a unit
// index. A test fills the context's options by parsing an argument list with Options, registers a
// source with File, and then compares fields of the returned config. Options has to run before
// PpConfigFor, since the switches reach the config through the context. SetUp gives each test a
// new context, so nothing set on one test's options or unit shows up in the next.
class PpConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    c_ = std::make_unique<CompilerContext>();
    InitCompilerContext(*c_);
    c_->diagnostics.holdOutput = true;
    // The environment belongs to the whole process: a value exported by the calling shell would
    // otherwise reach maxTokens. TearDown clears it again, because the token test ends with the
    // variable set.
    unsetenv("VEXA_PP_MAX_TOKENS");
  }
  void TearDown() override {
    FreeCompilerContext(*c_);
    unsetenv("VEXA_PP_MAX_TOKENS");
  }
  // Parses the arguments into the context's options; the default include
  // folder comes from VEXA_INCLUDE so that the test does not depend on
  // where the test binary lives.
  void Options(const TextList& args) {
    setenv("VEXA_INCLUDE", "/opt/vexa/inc", 1);
    // Resets the options before each parse. Tests that loop over cases reuse one context and
    // expect, for example, outputKind 0 for -O3 after an earlier case has passed -dll.
    InitCompilerOptions(c_->options);
    ASSERT_TRUE(ParseCommandLine(args, c_->options, c_->diagnostics));
    unsetenv("VEXA_INCLUDE");
  }
  // The source exists in memory alone; its name matters, since the main module is chosen by it.
  int32_t File(const std::string& name) { return AddSourceText(c_->sources, name, "x = 1\n"); }
  std::unique_ptr<CompilerContext> c_;
};

TEST_F(PpConfigTest, SharesTheContextsPayloadsAndFileListsAndCopiesTheCommandLine) {
  Options({"-i", "first", "-i", "second", "-d", "A", "-d", "B=2", "a.vx"});
  PpConfig config = PpConfigFor(*c_, File("a.vx"), 1);
  EXPECT_EQ(config.sharedPayloads, &c_->tokenPayloads);
  EXPECT_EQ(config.sharedFileLists, &c_->fileTokenLists);
  EXPECT_EQ(config.defines, (TextList{"A", "B=2"}));
  // The -i folders keep their command-line order and the default folder comes last.
  EXPECT_EQ(config.includeFolders, (TextList{"first", "second", "/opt/vexa/inc"}));
  EXPECT_EQ(config.predeclaredNames, PreludeProcNames());
  EXPECT_EQ(config.reportUnimplemented, 1);
  EXPECT_EQ(config.quiet, 0);
  EXPECT_EQ(config.noCmdline, 0);
  EXPECT_EQ(config.notFirstFile, 0);
  EXPECT_EQ(config.headerMode, 0);
  EXPECT_EQ(config.moduleFiles, nullptr);
  EXPECT_EQ(config.unitModuleName, "");
  EXPECT_EQ(config.importsEnabled, 0);
  // #cinclude and imports both work through the context: C headers
  // through the importer, imports through the build's module interfaces.
  EXPECT_EQ(config.cIncludeHook, &RunCIncludeHook);
  EXPECT_EQ(config.cIncludeHookData, static_cast<void*>(c_.get()));
  EXPECT_EQ(config.importHook, &InterfaceFilesForImport);
  EXPECT_EQ(config.importHookData, static_cast<void*>(c_.get()));
  EXPECT_EQ(config.targetOs, TargetOs(DefaultTarget()));
  EXPECT_EQ(config.targetArch, TargetArch(DefaultTarget()));
}

TEST_F(PpConfigTest, OnlyTheWindowsX64TargetLaysRecordsOutAsMsvcDoes) {
  // The parser accepts win64 as well, yet it gives 0: the layout follows the exact target, not the
  // operating system.
  const std::pair<const char*, uint8_t> cases[] = {
      {"windows-x86_64", 1}, {"win64", 0}, {"linux-x86_64", 0}, {"linux-arm64", 0}, {"macos-arm64", 0}};
  for (const auto& [target, msvc] : cases) {
    Options({"-target", target, "a.vx"});
    PpConfig config = PpConfigFor(*c_, File("a.vx"), 1);
    EXPECT_EQ(config.msvcLayout, msvc) << target;
    if (std::string(target) == "windows-x86_64") {
      EXPECT_EQ(config.targetOs, 0);
    }
  }
}

TEST_F(PpConfigTest, MaxTokensComesFromTheEnvironment) {
  struct Case {
    const char* value;  // nullptr: unset
    int32_t maxTokens;
  };
  // Unset, empty and non-numeric values give 0 and leading blanks are skipped. &H100 is read as
  // hexadecimal, 1 * 256, and &b101 as binary, 4 + 1 = 5.
  const Case cases[] = {{nullptr, 0}, {"", 0}, {"lots", 0}, {"  5000", 5000}, {"&H100", 256}, {"&b101", 5}};
  Options({"a.vx"});
  int32_t file = File("a.vx");
  // Options runs once, before the loop, so each new value is seen because PpConfigFor reads the
  // variable at every call.
  for (const Case& k : cases) {
    if (k.value) setenv("VEXA_PP_MAX_TOKENS", k.value, 1);
    else unsetenv("VEXA_PP_MAX_TOKENS");
    EXPECT_EQ(PpConfigFor(*c_, file, 1).maxTokens, k.maxTokens) << (k.value ? k.value : "(unset)");
  }
}

TEST_F(PpConfigTest, OptionsSetTheirFields) {
  struct Case {
    TextList args;
    uint32_t errorChecks;
    int32_t outputKind;
    int32_t optimiseLevel;
    uint8_t multithreaded, noCmdline, gui;
  };
  // errorChecks is a bit mask to which switches add: the three in the fifth case make 0x08 + 0x10
  // + 0x20 = 0x38. With -c and -dll together outputKind is 3, not the 1 of -dll alone.
  const Case cases[] = {
      {{"-e"}, 0x201, 0, 0, 0, 0, 0},
      {{"-ex"}, 0x203, 0, 0, 0, 0, 0},
      {{"-exx"}, 0x71F, 0, 0, 0, 0, 0},
      {{"-g"}, 0xE0, 0, 0, 0, 0, 0},
      {{"-earray", "-enullptr", "-eassert"}, 0x38, 0, 0, 0, 0, 0},
      {{"-edebuginfo", "-edebug", "-elocation", "-eunwind", "-earraydims"}, 0x7C0, 0, 0, 0, 0, 0},
      {{"-dll"}, 0, 1, 0, 0, 0, 0},
      {{"-lib"}, 0, 2, 0, 0, 0, 0},
      {{"-c", "-dll"}, 0, 3, 0, 0, 0, 0},
      {{"-O3"}, 0, 0, 3, 0, 0, 0},
      {{"-Os"}, 0, 0, 2, 0, 0, 0},
      {{"-mt"}, 0, 0, 0, 1, 0, 0},
      {{"-z", "nocmdline"}, 0, 0, 0, 0, 1, 0},
      {{"-s", "gui"}, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    TextList args = k.args;
    args.push_back("a.vx");
    Options(args);
    PpConfig config = PpConfigFor(*c_, File("a.vx"), 1);
    std::string what = k.args.front();
    EXPECT_EQ(config.errorChecks, k.errorChecks) << what;
    EXPECT_EQ(config.outputKind, k.outputKind) << what;
    EXPECT_EQ(config.optimiseLevel, k.optimiseLevel) << what;
    EXPECT_EQ(config.multithreaded, k.multithreaded) << what;
    EXPECT_EQ(config.noCmdline, k.noCmdline) << what;
    EXPECT_EQ(config.guiProgram, k.gui) << what;
  }
}

TEST_F(PpConfigTest, TargetOsAndSanitizer) {
  Options({"-target", "linux-x86_64", "-fsanitize", "address", "a.vx"});
  PpConfig config = PpConfigFor(*c_, File("a.vx"), 1);
  EXPECT_EQ(config.targetOs, 1);
  EXPECT_EQ(config.targetArch, 0);
  EXPECT_EQ(config.addressSanitizer, 1);
}

TEST_F(PpConfigTest, MainModuleIsTheFirstUnitOfAnExecutableOrTheOneMNames) {
  struct Case {
    TextList args;
    int32_t unitIndex;
    const char* file;
    uint8_t mainModule;
  };
  // Without -m, unit 1 of an executable is the main module, and -c, -dll or -lib leave none. With
  // -m the file's base name decides, ignoring folder, extension and case, whatever the unit index;
  // -c no longer matters then.
  const Case cases[] = {
      {{}, 1, "/src/app.vx", 1},
      {{}, 2, "/src/app.vx", 0},
      {{"-c"}, 1, "/src/app.vx", 0},
      {{"-dll"}, 1, "/src/app.vx", 0},
      {{"-lib"}, 1, "/src/app.vx", 0},
      {{"-m", "Tool"}, 2, "/src/tool.vx", 1},
      {{"-m", "tool"}, 1, "/src/TOOL.bas", 1},
      {{"-m", "tool"}, 1, "/src/app.vx", 0},
      {{"-m", "tool", "-c"}, 3, "/src/tool.vx", 1},
  };
  for (const Case& k : cases) {
    TextList args = k.args;
    args.push_back("a.vx");
    Options(args);
    EXPECT_EQ(PpConfigFor(*c_, File(k.file), k.unitIndex).mainModule, k.mainModule)
        << k.file << " unit " << k.unitIndex << (k.args.empty() ? "" : " " + k.args.front());
  }
}

TEST_F(PpConfigTest, ModuleUnitGivesItsKeyAndHoldsNoMain) {
  // -m names this very file, which would make it the main module, but a unit with a module key
  // stays at 0.
  Options({"-m", "util", "a.vx"});
  c_->unit.key = "pkg.util";
  c_->unit.name = "util";
  c_->unit.fileCount = 1;
  c_->modulesReady = true;
  PpConfig config = PpConfigFor(*c_, File("/src/util.vx"), 1);
  EXPECT_EQ(config.unitModuleName, "pkg.util");
  EXPECT_EQ(config.mainModule, 0);
  EXPECT_EQ(config.importsEnabled, 1);
}

}  // namespace ppconfig_test
}  // namespace vexa
