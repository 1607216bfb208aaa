// The project's glyph fonts through the real main window: where the glyph
// file is, the Glyph Picker's font rows and what a pick gives and writes,
// adding and removing fonts (never a file outside the glyph folder), the
// used-in check, and building glyphs.ttf with its module, licences and the
// call in main.vexa.
#include "mw_fixture.h"

#include <string>

#include <SDL3_ttf/SDL_ttf.h>

#include "base/text.h"
#include "core/glyphfont/glyphfont.h"
#include "core/project/project.h"
#include "design/glyphs/glyphs.h"
#include "design/surface/surface.h"
#include "dialogs/glyph_picker.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_glyphs.h"
#include "mainwin/designer_surface.h"
#include "mainwin/projects.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxResource.h"

namespace mwtest {
namespace designer_glyphs_test {

// A real TrueType font's bytes: the toolkit's own icon font.
std::string IconFontBytes() {
  const VX_ASSET* a = vxAssets_Find("fonts/QmIcons.ttf");
  return a ? std::string(reinterpret_cast<const char*>(a->data), static_cast<size_t>(a->size)) : std::string();
}

constexpr const char* kMain =
    "#import \"vendor/vxControls/vxApp\"\n"
    "dim options as VXAPP_OPTIONS\n"
    "if vxApp_Init( options ) = false then end 1\n";

class DesignerGlyphs : public MainWindowTest {
 protected:
  // A project P whose compiler's package folder holds the Fluent and Tabler
  // fonts (both the icon font's bytes) and Fluent's licence text.
  void OpenGlyphProject(bool withMain = true) {
    font = IconFontBytes();
    ASSERT_FALSE(font.empty());
    WriteFile("tc/bin/vexa", "#!/bin/sh\n");
    WriteFile("tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf", font);
    WriteFile("tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-LICENSE.txt", "MIT\n");
    WriteFile("tc/pkg/vendor/vxControls/glyphfonts/tabler-icons.ttf", font);
    if (withMain) WriteFile("P/main.vexa", kMain);
    const std::string project = WriteFile("P/project.toml", vx::U8(vx::NewProjectToml(u"P", u"app", u"main.vexa")));
    Create();
    window.Config.Settings.vexa = vx::U16(Root() + "/tc/bin/vexa");
    ASSERT_TRUE(vx::OpenProject(window, project));
    // The project opens its main file; these tests look at main.vexa on disk.
    if (vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Root() + "/P/main.vexa")))
      vx::CloseBuffer(window, main);
    glyphFile = Root() + "/P/appGlyphs/appGlyphs.vxglyphs";
  }
  // A code point the icon font has.
  int32_t SomeCode(int32_t from = 0xE000) {
    const std::u16string path = vx::U16(Root() + "/tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf");
    FontFile f;
    std::u16string message;
    if (!ReadFontFile(path, f, message)) return 0;
    for (int32_t c = from; c < 0x10000; ++c)
      if (FontGlyphIndex(f, static_cast<uint32_t>(c)) != 0) return c;
    return 0;
  }
  std::string Form(const std::u16string& glyph, const std::u16string& itemGlyph = u"") {
    std::string text =
        "format = 1\n[form]\ncaption = \"F\"\nwidth = 200\nheight = 100\n"
        "[[control]]\nname = \"btn\"\ntype = \"Button\"\nx = 8\ny = 8\nw = 80\nh = 24\n"
        "[control.props]\nGlyphLeft = \"" + vx::U8(glyph) + "\"\nText = \"OK\"\n";
    if (!itemGlyph.empty())
      text += "[[control]]\nname = \"mnu\"\ntype = \"MenuBar\"\n[[control.items]]\ntext = \"File\"\nglyph = \"" +
              vx::U8(itemGlyph) + "\"\n";
    return text;
  }
  // A pick from an empty value that the picker's stand-in answers with
  // U+E001 of the first font: the glyph text it gave, whether adding or
  // removing fonts was offered, and how many fonts.
  struct Offer {
    bool accepted = false;
    std::u16string out;
    bool actions = true;
    size_t rows = 0;
  };
  Offer PickE001() {
    Offer o;
    window.GlyphPickHook = [&o](vx::MainWindow&, GlyphPicker& p, int32_t&, std::u16string& chosen) {
      o.actions = p.OnAddFont || p.OnRemoveFont;
      o.rows = p.Fonts.size();
      chosen = u"\uE001";
    };
    o.accepted = vx::PickGlyph(window, u"", o.out);
    window.GlyphPickHook = nullptr;
    return o;
  }
  std::string font;
  std::string glyphFile;
};

// The picker's stand-in: what it was shown, and what it answers.
struct HookAnswer {
  std::vector<GlyphFontEntry> rows;
  int32_t shownRow = -1;
  int32_t row = 0;
  std::u16string character;
};

void Answer(vx::MainWindow& w, HookAnswer& a) {
  w.GlyphPickHook = [&a](vx::MainWindow&, GlyphPicker& p, int32_t& row, std::u16string& chosen) {
    a.rows = p.Fonts;
    a.shownRow = row;
    row = a.row;
    chosen = a.character;
  };
}

TEST_F(DesignerGlyphs, ThePathsFollowTheProject) {
  Create();
  // A compiler whose package folder has no fonts.
  WriteFile("bare/bin/vexa", "#!/bin/sh\n");
  WriteFile("bare/pkg/std/README.md", "");
  window.Config.Settings.vexa = vx::U16(Root() + "/bare/bin/vexa");
  EXPECT_EQ(vx::ProjectGlyphsPath(window), u"");
  EXPECT_EQ(vx::ProjectGlyphsFolder(window), u"");
  EXPECT_TRUE(vx::ProjectGlyphFontFiles(window).empty()) << "no toolkit font is found in that compiler's folders";
  std::u16string out = u"x";
  EXPECT_FALSE(vx::PickGlyph(window, u"Fluent:E824", out)) << "no font to show, no dialog";
  EXPECT_EQ(out, u"");
  Destroy();
  OpenGlyphProject();
  EXPECT_EQ(vx::ProjectGlyphsPath(window), vx::U16(glyphFile));
  EXPECT_EQ(vx::ProjectGlyphsFolder(window), vx::U16(Root() + "/P/appGlyphs"));
  const ValueList map = vx::ProjectGlyphFontFiles(window);
  ASSERT_EQ(map.size(), 2u) << "the toolkit fonts that are found";
  EXPECT_EQ(map[0].key, u"Fluent");
  EXPECT_EQ(map[0].value, vx::U16(Root() + "/tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf"));
  EXPECT_EQ(map[1].key, u"Tabler");
  EXPECT_EQ(map[1].value, vx::U16(Root() + "/tc/pkg/vendor/vxControls/glyphfonts/tabler-icons.ttf"));
}

// With this build's compiler, whose toolchain lays every stock icon font,
// the picker offers all five, in their order.
TEST_F(DesignerGlyphs, TheBuildsToolchainOffersTheFiveStockFonts) {
  Create();
  window.Config.Settings.vexa = vx::U16(std::string(VX_BINARY_DIR) + "/toolchain/bin/vexa");
  const ValueList map = vx::ProjectGlyphFontFiles(window);
  std::vector<std::u16string> keys;
  for (const auto& entry : map) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Fluent", u"Material", u"Phosphor", u"Lucide", u"Tabler"}));
}

TEST_F(DesignerGlyphs, DisplayNamesOfTheFonts) {
  const std::pair<vx::GlyphFont, std::u16string> rows[] = {
      {{u"Fluent", u"FluentSystemIcons-Regular.ttf", u""}, u"Fluent UI System Icons"},
      {{u"Material", u"materialicons-REGULAR.ttf", u""}, u"Material Icons"},
      {{u"Phosphor", u"Phosphor.ttf", u""}, u"Phosphor"},
      {{u"Mine", u"", u"fonts/Mine2.ttf"}, u"Mine (Mine2.ttf)"},
      {{u"Win", u"", u"fonts\\Win.otf"}, u"Win (Win.otf)"},
  };
  for (const auto& [f, name] : rows) EXPECT_EQ(vx::GlyphFontDisplayName(f), name) << vx::U8(f.key);
}

TEST_F(DesignerGlyphs, APickGivesTheGlyphTextAndTheFirstPickWritesTheFile) {
  OpenGlyphProject();
  HookAnswer a;
  Answer(window, a);
  // Chosen nothing: accepted, no text, and nothing written.
  std::u16string out = u"x";
  EXPECT_TRUE(vx::PickGlyph(window, u"", out));
  EXPECT_EQ(out, u"");
  EXPECT_FALSE(vx::PathExists(glyphFile));
  ASSERT_EQ(a.rows.size(), 2u);
  EXPECT_EQ(a.rows[0].Name, u"Fluent UI System Icons");
  EXPECT_EQ(a.rows[0].Tag, u"Fluent");
  EXPECT_EQ(a.rows[1].Name, u"Tabler");

  // The current text's key, in any case, preselects its font.
  a.row = 1;
  a.character = u"\uE00A";
  EXPECT_TRUE(vx::PickGlyph(window, u"TABLER:e24e", out));
  EXPECT_EQ(a.shownRow, 1);
  EXPECT_EQ(out, u"Tabler:E00A");
  EXPECT_TRUE(vx::PickGlyph(window, u"no glyph", out));
  EXPECT_EQ(a.shownRow, 0);
  // The first glyph picked wrote the file with the toolkit's five fonts.
  vx::GlyphFontsDoc doc;
  std::u16string failure;
  ASSERT_TRUE(vx::ReadGlyphsToml(vx::U16(ReadFile(glyphFile)), doc, failure)) << vx::U8(failure);
  ASSERT_EQ(doc.fonts.size(), 5u);
  EXPECT_EQ(doc.fonts[4].key, u"Tabler");
}

TEST_F(DesignerGlyphs, WithoutAProjectThePickerOffersNoAddOrRemoveAndWritesNothing) {
  WriteFile("tc/bin/vexa", "#!/bin/sh\n");
  WriteFile("tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf", IconFontBytes());
  Create();
  window.Config.Settings.vexa = vx::U16(Root() + "/tc/bin/vexa");
  const Offer o = PickE001();
  EXPECT_TRUE(o.accepted);
  EXPECT_EQ(o.out, u"Fluent:E001");
  EXPECT_FALSE(o.actions);
  EXPECT_EQ(o.rows, 1u);
}

// A glyph-font file edited by hand into one that does not read: the picker
// still offers the stock fonts to pick from, but neither it nor a build
// writes the stock fonts over the file's own fonts and codes.
TEST_F(DesignerGlyphs, AGlyphFileThatDoesNotReadIsNeverWrittenOver) {
  OpenGlyphProject();
  const std::string broken =
      "format = 1\n\n[fonts]\nMine = { file = \"fonts/Mine.ttf\" \n\n[codes]\n\"Mine:E001\" = \"E000\"\n";
  WriteFile("P/appGlyphs/appGlyphs.vxglyphs", broken);
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:E824"));
  const Offer o = PickE001();
  EXPECT_TRUE(o.accepted);
  EXPECT_EQ(o.out, u"Fluent:E001");
  EXPECT_EQ(o.rows, 2u);
  EXPECT_FALSE(o.actions);
  EXPECT_EQ(window.StatusMessage.rfind(u"appGlyphs.vxglyphs: ", 0), 0u) << vx::U8(window.StatusMessage);
  EXPECT_NE(window.StatusMessage.find(u"; nothing is saved over it"), std::u16string::npos);

  window.StatusMessage.clear();
  vx::BuildProjectGlyphs(window);
  EXPECT_EQ(ReadFile(glyphFile), broken);
  EXPECT_FALSE(vx::PathExists(Root() + "/P/appGlyphs/glyphs.ttf"));
  EXPECT_FALSE(vx::PathExists(Root() + "/P/appGlyphs/appGlyphs.design.vexa"));
  EXPECT_NE(window.StatusMessage.find(u"; nothing is saved over it"), std::u16string::npos);
}

TEST_F(DesignerGlyphs, AddingAFontCopiesItIntoTheGlyphFolderAndRefusesOtherFiles) {
  OpenGlyphProject();
  WriteFile("outside/My Icons.ttf", font);
  WriteFile("outside/readme.txt", "x");
  struct Case {
    std::string chosen;
    int32_t result;
    std::u16string message;
  };
  const Case cases[] = {
      {"", -1, u""},
      {Root() + "/outside/readme.txt", -1, u"readme.txt: not a .ttf or .otf font"},
      {Root() + "/outside/gone.ttf", -1, u"gone.ttf: not found"},
      {Root() + "/outside/My Icons.ttf", 2, u""},
      {Root() + "/outside/My Icons.ttf", 3, u""},
  };
  std::vector<int32_t> results;
  window.GlyphPickHook = [&](vx::MainWindow& w, GlyphPicker& p, int32_t&, std::u16string&) {
    for (const Case& c : cases) {
      w.StatusMessage.clear();
      fileAnswers.push_back(vx::U16(c.chosen));
      results.push_back(p.OnAddFont(p.UserData, p));
      EXPECT_EQ(w.StatusMessage, c.message) << c.chosen;
    }
    ASSERT_EQ(p.Fonts.size(), 4u);
    EXPECT_EQ(p.Fonts[2].Name, u"MyIcons (My Icons.ttf)");
    EXPECT_EQ(p.Fonts[3].Name, u"MyIcons2 (My Icons2.ttf)");
  };
  std::u16string out;
  EXPECT_TRUE(vx::PickGlyph(window, u"", out));
  ASSERT_EQ(results.size(), 5u);
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], cases[i].result) << cases[i].chosen;
  ASSERT_GE(fileDialogs.size(), 1u);
  EXPECT_EQ(fileDialogs[0].kind, vx::kFileDialogFonts);
  EXPECT_EQ(ReadFile(Root() + "/P/appGlyphs/fonts/My Icons.ttf"), font);
  EXPECT_EQ(ReadFile(Root() + "/P/appGlyphs/fonts/My Icons2.ttf"), font);
  // The added fonts are saved although the pick chose nothing.
  const std::string saved = ReadFile(glyphFile);
  EXPECT_NE(saved.find("MyIcons = { file = \"fonts/My Icons.ttf\" }"), std::string::npos) << saved;
  EXPECT_NE(saved.find("MyIcons2 = { file = \"fonts/My Icons2.ttf\" }"), std::string::npos) << saved;
}

TEST_F(DesignerGlyphs, RemovingAFontAsksWhenADesignFileUsesItAndDeletesOnlyItsCopy) {
  OpenGlyphProject();
  WriteFile("P/appGlyphs/fonts/Mine.ttf", font);
  WriteFile("P/appGlyphs/appGlyphs.vxglyphs",
            "format = 1\n\n[fonts]\nFluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }\n"
            "Mine = { file = \"fonts/Mine.ttf\" }\nTabler = { bundled = \"tabler-icons.ttf\" }\n");
  WriteFile("P/frmA/frmA.vxform", Form(u"mine:E001"));
  WriteFile("P/appTheme/appTheme.vxtheme", "format = 1\nname = \"T\"\n# \"MINE:E002\"\n");
  WriteFile("P/out/frmOld/frmOld.vxform", Form(u"Mine:E001"));
  EXPECT_EQ(vx::GlyphFontUsedIn(window, u"Mine"), u"appTheme.vxtheme, frmA.vxform");
  EXPECT_EQ(vx::GlyphFontUsedIn(window, u"Tabler"), u"");
  std::vector<bool> removed;
  window.GlyphPickHook = [&](vx::MainWindow&, GlyphPicker& p, int32_t&, std::u16string&) {
    ASSERT_EQ(p.Fonts.size(), 3u);
    askAnswers = {vx::kIdNo};
    removed.push_back(p.OnRemoveFont(p.UserData, p, 1));  // Mine, answered No
    askAnswers = {vx::kIdYes};
    removed.push_back(p.OnRemoveFont(p.UserData, p, 1));  // Mine, answered Yes
    removed.push_back(p.OnRemoveFont(p.UserData, p, 1));  // Tabler, used nowhere
    EXPECT_EQ(p.Fonts.size(), 1u);
  };
  std::u16string out;
  EXPECT_TRUE(vx::PickGlyph(window, u"", out));
  EXPECT_EQ(removed, (std::vector<bool>{false, true, true}));
  ASSERT_EQ(asks.size(), 2u) << "Tabler is removed without a question";
  EXPECT_EQ(asks[0].text,
            u"Mine is used in appTheme.vxtheme, frmA.vxform. Remove it anyway? Those glyphs will show nothing.");
  EXPECT_EQ(asks[0].buttons, vx::kAskYesNo);
  EXPECT_FALSE(vx::PathExists(Root() + "/P/appGlyphs/fonts/Mine.ttf"));
  EXPECT_TRUE(vx::PathExists(Root() + "/tc/pkg/vendor/vxControls/glyphfonts/tabler-icons.ttf"))
      << "a toolkit font has no file of the project";
  const std::string saved = ReadFile(glyphFile);
  EXPECT_EQ(saved.find("Mine"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Tabler"), std::string::npos) << saved;
}

TEST_F(DesignerGlyphs, TheUsedInCheckReadsTheUnsavedTextOfOpenTabs) {
  OpenGlyphProject();
  const std::string form = WriteFile("P/frmB/frmB.vxform", Form(u""));
  EXPECT_EQ(vx::GlyphFontUsedIn(window, u"Fluent"), u"");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(form));
  ASSERT_NE(b, nullptr);
  vx::ReplaceBufferText(*b, vx::U16(Form(u"fluent:E824")));
  EXPECT_EQ(vx::GlyphFontUsedIn(window, u"FLUENT"), u"frmB.vxform");
}

// A glyph-font file is the project's own data, but its file entries must
// not reach outside the glyph folder: such a font is neither offered nor,
// when removed, deleted.
TEST_F(DesignerGlyphs, AFontFileOutsideTheGlyphFolderIsNeverOfferedOrDeleted) {
  OpenGlyphProject();
  WriteFile("P/keep/Keep.ttf", font);
  WriteFile("victim.ttf", font);
  WriteFile("P/appGlyphs/appGlyphs.vxglyphs",
            "format = 1\n\n[fonts]\nKeep = { file = \"../keep/Keep.ttf\" }\n"
            "Far = { file = \"../../victim.ttf\" }\nAbs = { file = \"" + Root() + "/victim.ttf\" }\n"
            "Fluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }\n");
  EXPECT_EQ(vx::ProjectGlyphFontFiles(window).size(), 1u) << "only Fluent";
  std::vector<bool> removed;
  window.GlyphPickHook = [&](vx::MainWindow&, GlyphPicker& p, int32_t&, std::u16string&) {
    EXPECT_EQ(p.Fonts.size(), 1u);
    // Rows as an older file might have led to: the entries by their keys.
    for (const char16_t* key : {u"Keep", u"Far", u"Abs"}) {
      p.Fonts.insert(p.Fonts.begin(), {key, key, u"x"});
      removed.push_back(p.OnRemoveFont(p.UserData, p, 0));
    }
  };
  std::u16string out;
  EXPECT_TRUE(vx::PickGlyph(window, u"", out));
  EXPECT_EQ(removed, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/P/keep/Keep.ttf"));
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/victim.ttf"));
}

TEST_F(DesignerGlyphs, BuildingMakesTheFontTheModuleTheLicenceAndTheCallInMain) {
  OpenGlyphProject();
  const int32_t c1 = SomeCode(), c2 = SomeCode(c1 + 1);
  ASSERT_NE(c1, 0);
  ASSERT_NE(c2, 0);
  auto hex = [](int32_t c) {
    char buf[16];
    snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
    return std::u16string(vx::U16(buf));
  };
  auto lower = [&](int32_t c) {
    std::u16string h = hex(c);
    for (char16_t& ch : h)
      if (ch >= u'A' && ch <= u'F') ch = static_cast<char16_t>(ch - u'A' + u'a');
    return h;
  };
  // The same glyph twice (case), a second one as a menu item, one of a font
  // the file does not list, and a plain text that is no glyph property.
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:" + hex(c1), u"fluent:" + lower(c2)));
  WriteFile("P/frmB/frmB.vxform", Form(u"FLUENT:" + lower(c1), u"Nope:E001"));
  vx::BuildProjectGlyphs(window);

  const std::string dir = Root() + "/P/appGlyphs/";
  vx::GlyphFontsDoc doc;
  std::u16string failure;
  const std::u16string text = vx::U16(ReadFile(dir + "appGlyphs.vxglyphs"));
  ASSERT_TRUE(vx::ReadGlyphsToml(text, doc, failure)) << vx::U8(failure);
  ASSERT_EQ(doc.codes.size(), 3u) << vx::U8(text);
  EXPECT_EQ(doc.codes[0].key, u"Fluent:" + hex(c1));
  EXPECT_EQ(doc.codes[1].key, u"fluent:" + hex(c2)) << "the key as first written, the code canonical";
  EXPECT_EQ(doc.codes[2].key, u"Nope:E001");
  EXPECT_EQ(doc.codes[0].value, u"E000");
  EXPECT_EQ(doc.codes[1].value, u"E001");
  EXPECT_EQ(doc.codes[2].value, u"E002");

  const std::string ttf = ReadFile(dir + "glyphs.ttf");
  ASSERT_FALSE(ttf.empty());
  EXPECT_TRUE(FontHasGlyph(vx::U16(dir + "glyphs.ttf"), 0xE000));
  EXPECT_TRUE(FontHasGlyph(vx::U16(dir + "glyphs.ttf"), 0xE001));
  EXPECT_FALSE(FontHasGlyph(vx::U16(dir + "glyphs.ttf"), 0xE002)) << "a font the file does not list";
  EXPECT_EQ(vx::U16(ReadFile(dir + "appGlyphs.design.vexa")), vx::GenerateAppGlyphs(text));
  EXPECT_EQ(ReadFile(dir + "licenses/FluentSystemIcons-LICENSE.txt"), "MIT\n");
  const std::string main = ReadFile(Root() + "/P/main.vexa");
  EXPECT_NE(main.find("appGlyphs.ApplyOptions( options )"), std::string::npos) << main;
  EXPECT_NE(main.find("#import \"./appGlyphs\""), std::string::npos) << main;

  // Again without changes: every file stays as it was (a licence the user
  // edited is not overwritten either).
  WriteFile("P/appGlyphs/licenses/FluentSystemIcons-LICENSE.txt", "edited\n");
  const vx::FileFacts before = vx::QueryFile(dir + "glyphs.ttf");
  const std::string moduleBefore = ReadFile(dir + "appGlyphs.design.vexa");
  vx::BuildProjectGlyphs(window);
  EXPECT_EQ(vx::U16(ReadFile(dir + "appGlyphs.vxglyphs")), text);
  EXPECT_EQ(ReadFile(dir + "glyphs.ttf"), ttf);
  EXPECT_EQ(vx::QueryFile(dir + "glyphs.ttf").writeTicks, before.writeTicks);
  EXPECT_EQ(ReadFile(dir + "appGlyphs.design.vexa"), moduleBefore);
  EXPECT_EQ(ReadFile(dir + "licenses/FluentSystemIcons-LICENSE.txt"), "edited\n");
  EXPECT_EQ(ReadFile(Root() + "/P/main.vexa"), main);
}

// A glyph file the user wrote by hand keeps its comments when a build adds
// the codes of new glyphs, and the module is made from the file as it is
// then, also by a build that changes nothing.
TEST_F(DesignerGlyphs, AHandWrittenGlyphFileKeepsItsCommentsThroughABuild) {
  OpenGlyphProject();
  const int32_t c = SomeCode();
  ASSERT_NE(c, 0);
  char code[16];
  snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
  const std::string hand =
      "# The icon fonts of P, chosen by hand.\nformat = 1\n\n[fonts]\n# the stock set\n"
      "Fluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }  # the default\n";
  WriteFile("P/appGlyphs/appGlyphs.vxglyphs", hand);
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:" + vx::U16(code)));
  vx::BuildProjectGlyphs(window);
  const std::string numbered = hand + "\n[codes]\n\"Fluent:" + code + "\" = \"E000\"\n";
  EXPECT_EQ(ReadFile(glyphFile), numbered);
  const std::string module = Root() + "/P/appGlyphs/appGlyphs.design.vexa";
  EXPECT_EQ(vx::U16(ReadFile(module)), vx::GenerateAppGlyphs(vx::U16(numbered)));
  // Built again: nothing to number, the file and the module stay.
  vx::BuildProjectGlyphs(window);
  EXPECT_EQ(ReadFile(glyphFile), numbered);
  EXPECT_EQ(vx::U16(ReadFile(module)), vx::GenerateAppGlyphs(vx::U16(numbered)));
}

TEST_F(DesignerGlyphs, NoGlyphUsedWritesNothingAndAMainWithoutAStartLineIsReported) {
  OpenGlyphProject();
  WriteFile("P/frmA/frmA.vxform", Form(u""));
  vx::BuildProjectGlyphs(window);
  EXPECT_FALSE(vx::PathExists(Root() + "/P/appGlyphs"));
  EXPECT_EQ(ReadFile(Root() + "/P/main.vexa"), kMain);

  WriteFile("P/main.vexa", "print \"no toolkit\"\n");
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:E001"));
  window.StatusMessage.clear();
  vx::BuildProjectGlyphs(window);
  EXPECT_EQ(window.StatusMessage, u"main.vexa: add appGlyphs.ApplyOptions( options ) just before vxApp_Init");
  EXPECT_EQ(ReadFile(Root() + "/P/main.vexa"), "print \"no toolkit\"\n");
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/P/appGlyphs/appGlyphs.design.vexa"));
}

TEST_F(DesignerGlyphs, SavingAFormAndBuildingNumberTheGlyphsFirst) {
  OpenGlyphProject();
  const std::string form = WriteFile("P/frmA/frmA.vxform", Form(u""));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(form));
  ASSERT_NE(b, nullptr);
  vx::ReplaceBufferText(*b, vx::U16(Form(u"Fluent:E001")));
  ASSERT_TRUE(vx::SaveBuffer(window, b, false));
  const std::string text = ReadFile(glyphFile);
  EXPECT_NE(text.find("\"Fluent:E001\" = \"E000\""), std::string::npos) << text;
  EXPECT_TRUE(vx::IsRegularFile(Root() + "/P/appGlyphs/appGlyphs.design.vexa"));
}

vx::MainWindow* g_window = nullptr;
bool g_pickerSeen = false;

// The real dialog, from the form designer's glyph row: held in the window
// while it runs, and its choice becomes the glyph text.
TEST_F(DesignerGlyphs, TheFormDesignersPickRunsTheGlyphPickerHeldInTheWindow) {
  OpenGlyphProject();
  const std::string form = WriteFile("P/frmA/frmA.vxform", Form(u""));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  DesignSurface* s = vx::FindOpenBuffer(window, vx::U16(form))->FormDesigner;
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->PickGlyphHook, nullptr);
  g_window = &window;
  g_pickerSeen = false;
  struct Steps {
    static void Choose(void*) {
      GlyphPicker* p = g_window->GlyphPickerDialog;
      if (!p || !p->Modal) {
        vxApp_Post(Choose, nullptr);
        return;
      }
      g_pickerSeen = true;
      EXPECT_EQ(p->Fonts.size(), 2u);
      EXPECT_EQ(p->CurrentFont, 1) << "the current glyph's font";
      EXPECT_TRUE(vxWidget_IsEnabled(p->AddButton));
      SelectGlyph(*p, 0);
      ChooseGlyph(*p, true);
    }
  };
  vxApp_Post(Steps::Choose, nullptr);
  std::u16string out;
  ASSERT_TRUE(s->PickGlyphHook(s->HookData, s, u"Tabler:E001", out));
  EXPECT_TRUE(g_pickerSeen);
  EXPECT_EQ(window.GlyphPickerDialog, nullptr);
  EXPECT_EQ(window.ModalDepth, 0);
  EXPECT_EQ(out.rfind(u"Tabler:", 0), 0u) << vx::U8(out);
  EXPECT_TRUE(vx::IsRegularFile(glyphFile)) << "the first glyph picked writes the glyph file";
}

// The canvas and Test Form draw a glyph of the stock font with the file the
// program's glyph font is built from, the package's, not only the toolkit's
// own few icons. The package's "Fluent" here is a text font, so the glyph
// (its letter A) is one the built-in icons do not have.
TEST_F(DesignerGlyphs, TheCanvasAndTestFormDrawThePackagesStockFont) {
  OpenGlyphProject();
  const VX_ASSET* text = vxAssets_Find("fonts/Inter-Regular.ttf");
  ASSERT_NE(text, nullptr);
  WriteFile("tc/pkg/vendor/vxControls/fonts/FluentSystemIcons-Regular.ttf",
            std::string(reinterpret_cast<const char*>(text->data), static_cast<size_t>(text->size)));
  const std::string form = WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:0041"));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(form)));
  Pump();
  DesignSurface* s = vx::FindOpenBuffer(window, vx::U16(form))->FormDesigner;
  ASSERT_NE(s, nullptr);
  TTF_Font* drawn = PreviewGlyphFont(s, u"Fluent", false);
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(TTF_FontHasGlyph(drawn, 0x41)) << "the canvas draws with " << vx::U8(s->FontSignature);
  Shot("glyph_canvas_stock_font");
  Press(SDLK_F5, SDL_KMOD_LALT);  // Test Form
  ASSERT_NE(window.TestFormSurface, nullptr);
  TTF_Font* tested = PreviewGlyphFont(window.TestFormSurface, u"Fluent", false);
  ASSERT_NE(tested, nullptr);
  EXPECT_TRUE(TTF_FontHasGlyph(tested, 0x41)) << vx::U8(window.TestFormSurface->FontSignature);
  // The fallback would not have drawn it.
  TTF_Font* builtIn = vxHost_OpenFont(Host(), u"mem:QmIcons.ttf", 10.0f);
  ASSERT_NE(builtIn, nullptr);
  EXPECT_FALSE(TTF_FontHasGlyph(builtIn, 0x41));
}

TEST_F(DesignerGlyphs, AMainFileWithCrLfKeepsItsLineEnds) {
  OpenGlyphProject(false);
  WriteFile("P/main.vexa",
            "#import \"vendor/vxControls/vxApp\"\r\ndim options as VXAPP_OPTIONS\r\n"
            "if vxApp_Init( options ) = false then end 1\r\n");
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:E001"));
  vx::BuildProjectGlyphs(window);
  EXPECT_EQ(ReadFile(Root() + "/P/main.vexa"),
            "#import \"vendor/vxControls/vxApp\"\r\n#import \"./appGlyphs\"\r\ndim options as VXAPP_OPTIONS\r\n"
            "appGlyphs.ApplyOptions( options )\r\nif vxApp_Init( options ) = false then end 1\r\n");
}

TEST_F(DesignerGlyphs, AMainOpenInATabGetsTheCallUnsaved) {
  OpenGlyphProject();
  WriteFile("P/frmA/frmA.vxform", Form(u"Fluent:E001"));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(Root() + "/P/main.vexa")));
  vx::EditBuffer* main = vx::FindOpenBuffer(window, vx::U16(Root() + "/P/main.vexa"));
  ASSERT_NE(main, nullptr);
  vx::BuildProjectGlyphs(window);
  EXPECT_NE(vx::GetBufferText(*main).find(u"appGlyphs.ApplyOptions( options )"), std::u16string::npos);
  EXPECT_TRUE(vx::IsBufferModified(*main));
  EXPECT_EQ(ReadFile(Root() + "/P/main.vexa"), kMain);
}

}  // namespace designer_glyphs_test
}  // namespace mwtest
