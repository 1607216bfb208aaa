// Patching main.vexa for the generated designer modules: where each member
// puts its import and calls, when it leaves the text alone, and the start-up
// statement written as a block.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "design/mainpatch/mainpatch.h"

namespace vx {
namespace mainpatch_test {

using PatchFn = MainPatch (*)(std::u16string_view);

// Holds the vxApp import, the start-up line and the calls of the theme and the resources, but
// nothing of the glyphs or the languages. So the first two patches must find nothing to do, and
// the other two must insert. A change here has to be carried into the expected texts of the table,
// which spell the whole program out again.
const std::u16string kTemplate =
    u"#import \"vendor/vxControls/vxApp\"\n"
    u"#import \"./appResources\"\n"
    u"#import \"./appTheme\"\n"
    u"#import \"./frmMain\"\n"
    u"\n"
    u"dim as VXAPP_OPTIONS options\n"
    u"appResources.Register( )\n"
    u"appTheme.ApplyOptions( options )\n"
    u"if vxApp_Init( options ) = false then end 1\n"
    u"appTheme.Install( )\n"
    u"dim as frmMain f\n"
    u"vxApp_Run( )\n";

// One run of one patch function over a whole program text. The function is a plain pointer, so the
// same loop serves the theme, the resources, the glyphs and the languages.
struct Case {
  const char* what;
  PatchFn patch;
  std::u16string in;
  // 1 means the text was changed, 0 that everything is in place already, and -1 that no usable
  // start-up statement was found and the user has to patch by hand.
  int32_t code;
  std::u16string out;  // for code 1
};

// Calls are placed relative to the start-up line. ApplyOptions and the resources' Register go
// above it, Install and the languages' calls below it. Above the line the order is resources,
// theme, glyphs, whatever order the patches run in: a later patch goes above the calls that must
// follow its own. The options name comes from the call itself, so vxApp_Init(opts) gives
// appTheme.ApplyOptions( opts ). Without an argument the theme and the glyphs give -1, while the
// resources need no options and still patch.
TEST(PatchMain, Table) {
  // The import goes below the last vxApp import, which is found in any letter case. Without one it
  // goes below a lower-case #import, and failing that on the first line. Inserted calls take the
  // indentation of the line they are placed by, the import none. In the block rows the inner end
  // if must not be taken for the end of the start-up statement, so nested ifs have to be counted.
  // An anchor on a last line without a line feed gets one before anything is put below it.
  const Case cases[] = {
      {"the template holds the theme's calls", PatchMainForTheme, kTemplate, 0, u""},
      {"the template holds the resources' call", PatchMainForResources, kTemplate, 0, u""},
      {"glyphs go between the theme's options and the start-up line", PatchMainForGlyphs, kTemplate, 1,
       u"#import \"vendor/vxControls/vxApp\"\n"
       u"#import \"./appGlyphs\"\n"
       u"#import \"./appResources\"\n"
       u"#import \"./appTheme\"\n"
       u"#import \"./frmMain\"\n"
       u"\n"
       u"dim as VXAPP_OPTIONS options\n"
       u"appResources.Register( )\n"
       u"appTheme.ApplyOptions( options )\n"
       u"appGlyphs.ApplyOptions( options )\n"
       u"if vxApp_Init( options ) = false then end 1\n"
       u"appTheme.Install( )\n"
       u"dim as frmMain f\n"
       u"vxApp_Run( )\n"},
      {"languages go right below the start-up line", PatchMainForLanguages, kTemplate, 1,
       u"#import \"vendor/vxControls/vxApp\"\n"
       u"#import \"./appLanguages\"\n"
       u"#import \"./appResources\"\n"
       u"#import \"./appTheme\"\n"
       u"#import \"./frmMain\"\n"
       u"\n"
       u"dim as VXAPP_OPTIONS options\n"
       u"appResources.Register( )\n"
       u"appTheme.ApplyOptions( options )\n"
       u"if vxApp_Init( options ) = false then end 1\n"
       u"appLanguages.Register( )\n"
       u"appLanguages.UseSystem( )      ' or appLanguages.Use( \"fr\" ): one of the project's languages\n"
       u"appTheme.Install( )\n"
       u"dim as frmMain f\n"
       u"vxApp_Run( )\n"},
      {"other letter case, no spaces inside the parentheses; the import goes first", PatchMainForTheme,
       u"dim as VXAPP_OPTIONS opts\nIF VXAPP_INIT(opts) = FALSE THEN END 1\n", 1,
       u"#import \"./appTheme\"\n"
       u"dim as VXAPP_OPTIONS opts\n"
       u"appTheme.ApplyOptions( opts )\n"
       u"IF VXAPP_INIT(opts) = FALSE THEN END 1\n"
       u"appTheme.Install( )\n"},
      {"a call without the result test is no anchor", PatchMainForTheme, u"if vxApp_Init( options ) then\n", -1, u""},
      {"empty parentheses: no options name for the theme", PatchMainForTheme,
       u"if vxApp_Init( ) = false then end 1\n", -1, u""},
      {"empty parentheses: no options name for the glyphs", PatchMainForGlyphs,
       u"if vxApp_Init( ) = false then end 1\n", -1, u""},
      {"empty parentheses do for the resources", PatchMainForResources, u"if vxApp_Init( ) = false then end 1\n", 1,
       u"#import \"./appResources\"\nappResources.Register( )\nif vxApp_Init( ) = false then end 1\n"},
      {"an indented anchor indents the calls, never the import", PatchMainForTheme,
       u"#import \"x\"\nsub Main( )\n    if vxApp_Init( o ) = false then end 1\nend sub\n", 1,
       u"#import \"x\"\n#import \"./appTheme\"\nsub Main( )\n    appTheme.ApplyOptions( o )\n"
       u"    if vxApp_Init( o ) = false then end 1\n    appTheme.Install( )\nend sub\n"},
      {"an upper-case vxApp import is the import line; another upper-case import is not", PatchMainForGlyphs,
       u"#IMPORT \"other\"\n#IMPORT \"vendor/vxControls/vxApp\"\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#IMPORT \"other\"\n#IMPORT \"vendor/vxControls/vxApp\"\n#import \"./appGlyphs\"\n"
       u"appGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n"},
      {"an upper-case import that is not vxApp's is not the first import", PatchMainForGlyphs,
       u"#IMPORT \"other\"\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#import \"./appGlyphs\"\n#IMPORT \"other\"\nappGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n"},
      {"the later of two vxApp imports", PatchMainForResources,
       u"#import \"vendor/vxControls/vxApp\"\n#import \"a\"\n#import \"vendor/vxControls/vxApp\"\n"
       u"if vxApp_Init( o ) = false then end 1\n",
       1,
       u"#import \"vendor/vxControls/vxApp\"\n#import \"a\"\n#import \"vendor/vxControls/vxApp\"\n"
       u"#import \"./appResources\"\nappResources.Register( )\nif vxApp_Init( o ) = false then end 1\n"},
      {"the anchor as the last line without a line feed", PatchMainForTheme,
       u"#import \"vendor/vxControls/vxApp\"\nif vxApp_Init( o ) = false then end 1", 1,
       u"#import \"vendor/vxControls/vxApp\"\n#import \"./appTheme\"\nappTheme.ApplyOptions( o )\n"
       u"if vxApp_Init( o ) = false then end 1\nappTheme.Install( )\n"},
      {"a mention in a comment is not the call", PatchMainForTheme,
       u"' appTheme.install comes later\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#import \"./appTheme\"\n' appTheme.install comes later\nappTheme.ApplyOptions( o )\n"
       u"if vxApp_Init( o ) = false then end 1\nappTheme.Install( )\n"},
      {"resources go above the theme's options", PatchMainForResources,
       u"  appTheme.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#import \"./appResources\"\n  appResources.Register( )\n  appTheme.ApplyOptions( o )\n"
       u"if vxApp_Init( o ) = false then end 1\n"},
      // The theme's options set the glyph font too: patched after the glyphs,
      // they must still run before them.
      {"the theme's options go above the glyphs'", PatchMainForTheme,
       u"appGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#import \"./appTheme\"\nappTheme.ApplyOptions( o )\nappGlyphs.ApplyOptions( o )\n"
       u"if vxApp_Init( o ) = false then end 1\nappTheme.Install( )\n"},
      {"resources go above the theme's and the glyphs' options", PatchMainForResources,
       u"appTheme.ApplyOptions( o )\nappGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n", 1,
       u"#import \"./appResources\"\nappResources.Register( )\nappTheme.ApplyOptions( o )\n"
       u"appGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then end 1\n"},
      // A block start-up statement: the calls that need the toolkit go after
      // its end, not into the branch that runs when the start fails.
      {"a block statement: Install after its end if", PatchMainForTheme,
       u"sub Main( )\n    if vxApp_Init( o ) = false then   ' no display\n        if verbose then\n"
       u"            print \"no\"\n        end if\n        end 1\n    End If\n    run( )\nend sub\n",
       1,
       u"#import \"./appTheme\"\nsub Main( )\n    appTheme.ApplyOptions( o )\n"
       u"    if vxApp_Init( o ) = false then   ' no display\n        if verbose then\n"
       u"            print \"no\"\n        end if\n        end 1\n    End If\n    appTheme.Install( )\n    run( )\n"
       u"end sub\n"},
      {"a block statement: languages after its end if, the last line", PatchMainForLanguages,
       u"if vxApp_Init( o ) = false then\n    end 1\nend if", 1,
       u"#import \"./appLanguages\"\nif vxApp_Init( o ) = false then\n    end 1\nend if\n"
       u"appLanguages.Register( )\n"
       u"appLanguages.UseSystem( )      ' or appLanguages.Use( \"fr\" ): one of the project's languages\n"},
      {"a block statement: the glyphs' options still go right above it", PatchMainForGlyphs,
       u"if vxApp_Init( o ) = false then\n    end 1\nend if\n", 1,
       u"#import \"./appGlyphs\"\nappGlyphs.ApplyOptions( o )\nif vxApp_Init( o ) = false then\n    end 1\nend if\n"},
      {"a block that never ends: patched by hand", PatchMainForTheme,
       u"if vxApp_Init( o ) = false then\n    end 1\n", -1, u""},
  };
  for (const Case& c : cases) {
    // Names the row in each failure below, the second run's included.
    SCOPED_TRACE(c.what);
    const MainPatch result = c.patch(c.in);
    EXPECT_EQ(result.code, c.code);
    // For codes 0 and -1 the text must be empty; it is not a copy of the input. A caller therefore
    // has to look at the code before writing the text, or it would empty main.vexa. Both sides are
    // turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(U8(result.text), U8(c.code == 1 ? c.out : u""));
    if (result.code == 1) {
      // Feeding the patched text back shows that the patch recognises its own import and calls.
      // Otherwise each further run would insert them again.
      EXPECT_EQ(c.patch(result.text).code, 0) << "a second run changes nothing";
    }
  }
}

// The text is patched as the file holds it: the patch sees line feeds
// alone, and the new text has the file's own line ends on every line, the
// inserted ones too.
TEST(PatchMain, TheFileKeepsItsLineEnds) {
  // The resources' patch suits this test because it inserts both an import and a call, at two
  // separate places, so line ends are checked on new lines in the middle of old ones.
  const std::u16string old = u"#import \"vendor/vxControls/vxApp\"\nif vxApp_Init( o ) = false then end 1\nrun( )\n";
  const std::u16string patched =
      u"#import \"vendor/vxControls/vxApp\"\n#import \"./appResources\"\nappResources.Register( )\n"
      u"if vxApp_Init( o ) = false then end 1\nrun( )\n";
  // Swaps each line feed for the given line end. It builds a new string, so the line feed inside
  // an inserted CR LF is not replaced a second time.
  auto ended = [](std::u16string text, std::u16string_view end) {
    std::u16string out;
    for (char16_t c : text) {
      if (c == u'\n') out += end;
      else out += c;
    }
    return out;
  };
  struct Row {
    const char* what;
    std::u16string in;
    int32_t code;
    // Left empty for codes 0 and -1, so the loop can compare it without looking at the code.
    std::u16string out;
  };
  // The first three rows differ only in their line ends and must give the same patched program. In
  // the row with one line feed the input has one line end of each kind, and CR LF wins for all
  // four lines of the result. A CR is a line end where the file has nothing else, as in the third
  // row, but part of the line in a CR LF file, so print 1 and print 2 stay on one line there. The
  // last two rows show that codes 0 and -1 come through unchanged, with no text.
  const Row rows[] = {
      {"line feeds", old, 1, patched},
      {"CR LF", ended(old, u"\r\n"), 1, ended(patched, u"\r\n")},
      {"CR alone", ended(old, u"\r"), 1, ended(patched, u"\r")},
      // Mostly CR LF: every line comes back with CR LF.
      {"CR LF with one line feed", u"#import \"vendor/vxControls/vxApp\"\nif vxApp_Init( o ) = false then end 1\r\n",
       1,
       u"#import \"vendor/vxControls/vxApp\"\r\n#import \"./appResources\"\r\nappResources.Register( )\r\n"
       u"if vxApp_Init( o ) = false then end 1\r\n"},
      // A CR alone inside a CR LF file is the text's: it stays where it was.
      {"CR LF with a CR alone", u"#import \"vendor/vxControls/vxApp\"\r\nprint 1\rprint 2\r\n"
       u"if vxApp_Init( o ) = false then end 1\r\n",
       1,
       u"#import \"vendor/vxControls/vxApp\"\r\n#import \"./appResources\"\r\nprint 1\rprint 2\r\n"
       u"appResources.Register( )\r\nif vxApp_Init( o ) = false then end 1\r\n"},
      {"CR LF, registered already", ended(patched, u"\r\n"), 0, u""},
      {"CR LF, no start line", u"print 1\r\nprint 2\r\n", -1, u""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The patch function is handed over as a pointer, so the line ends are dealt with in one place
    // and not in each patch.
    const MainPatch result = PatchMainKeepingLineEnds(r.in, PatchMainForResources);
    EXPECT_EQ(result.code, r.code);
    EXPECT_EQ(U8(result.text), U8(r.out));
  }
}

}  // namespace mainpatch_test
}  // namespace vx
