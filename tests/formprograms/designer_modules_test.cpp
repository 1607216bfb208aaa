// The language and resource modules the designers generate, in a program:
// a project's .vxlang and .vxres are generated as --generate-forms does,
// main.vexa is checked and built with this build's vexa, and the program
// registers its resources and switches between its languages, the tables
// read from the project, from beside the program, or the forms' own texts.
#include <string>

#include "base/text.h"
#include "design/formtree/formtree.h"
#include "tests/src/vexa_run.h"

namespace designer_modules_test {

using vexatest::Outcome;
using vexatest::Quote;

class DesignerModules : public vexatest::VexaFolderTest {
 protected:
  // The relative path needs a slash: "lang/fr.toml" makes the folder "lang", while a bare name
  // would make a folder of that name where the file should go. So main.vexa is written with Write
  // directly.
  void Put(const std::string& relative, const std::string& bytes) {
    ASSERT_EQ(std::system(("mkdir -p " + Quote(dir_ + "/" + relative.substr(0, relative.rfind('/')))).c_str()), 0);
    Write(relative, bytes);
  }
  ::testing::AssertionResult Generate(const std::string& relative) {
    const std::string path = dir_ + "/" + relative;
    const vx::DesignOutput out = vx::GenerateFromDesignFile(path);
    // Only the first message is reported, and the empty test keeps messages[0] from being read
    // when there is none.
    if (!out.ok) return ::testing::AssertionFailure() << (out.messages.empty() ? "" : vx::U8(out.messages[0]));
    if (!vx::WriteGeneratedFile(vx::GeneratedFilePath(path), out.text)) return ::testing::AssertionFailure() << "write";
    return ::testing::AssertionSuccess();
  }
  Outcome Build(const std::vector<std::string>& args) {
    // The module cache lies inside dir_, so the check and the build share it but other tests'
    // folders do not.
    return Vexa(args, "VEXA_CLANG= VEXA_MODCACHE=" + Quote(dir_ + "/.modcache"));
  }
};

TEST_F(DesignerModules, LanguagesAndResourcesInAProgram) {
  Put("appLanguages/appLanguages.vxlang",
      "format = 1\nbase = \"en\"\nbase_name = \"English \\\"GB\\\" \\\\ UK\"\n"
      "\n[[language]]\ncode = \"de\"\nname = \"Deutsch\"\nembed = false\n"
      "\n[[language]]\ncode = \"fr\"\nname = \"Français \\\"FR\\\"\"\n");
  Put("appLanguages/lang/de.toml", "format = 1\nname = \"Deutsch\"\n\n[frmMain]\n\"Button1.Text\" = \"Hallo\"\n");
  // This table says "Bonjour" and the one in lang/ says "Salut", so the printed word shows which
  // was read.
  Put("appLanguages/lang/fr.toml",
      "format = 1\nname = \"Français\"\n\n[frmMain]\n\"Button1.Text\" = \"Bonjour\"\n"
      "\n[_source.frmMain]\n\"Button1.Text\" = \"Hello\"\n");
  // A table beside the program is read in place of the built-in one.
  Put("lang/fr.toml", "format = 1\nname = \"Français\"\n\n[frmMain]\n\"Button1.Text\" = \"Salut\"\n");
  Put("appResources/appResources.vxres",
      "format = 1\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n"
      "\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"Sans.ttf\"\nembed = false\n");
  Put("appResources/files/red.bmp", "BM");
  Put("appResources/files/Sans.ttf", "ttf");
  ASSERT_TRUE(Generate("appLanguages/appLanguages.vxlang"));
  ASSERT_TRUE(Generate("appResources/appResources.vxres"));
  Write("main.vexa",
        "#import \"vendor/vxControls/vxApp\"\n"
        "#import \"vendor/vxControls/vxForms\"\n"
        "#import \"vendor/vxControls/vxLanguage\"\n"
        "#import \"./appResources\"\n"
        "#import \"./appLanguages\"\n"
        "\n"
        "using vxForms\n"
        "using vxLanguage\n"
        "\n"
        "appResources.Register( )\n"
        "appLanguages.Register( )\n"
        "print vxForms_Tr( \"frmMain.Button1.Text\", \"Hello\" )\n"
        "print appLanguages.Use( \"DE\" )\n"
        "print vxForms_Tr( \"frmMain.Button1.Text\", \"Hello\" )\n"
        "print vxForms_Tr( \"frmMain.Other.Text\", \"Other\" )\n"
        "print appLanguages.Use( \"xx\" ); \" \"; vxLanguage_Current( )\n"
        "print appLanguages.Use( \"fr\" )\n"
        "print vxForms_Tr( \"frmMain.Button1.Text\", \"Hello\" )\n"
        "print appLanguages.Use( \"en\" )\n"
        "print vxForms_Tr( \"frmMain.Button1.Text\", \"Hello\" )\n");
  const Outcome check = Build({"--check", "main.vexa"});
  ASSERT_EQ(check.code, 0) << check.out << check.err;
  const Outcome built = Build({"main.vexa", "-o", "main"});
  ASSERT_EQ(built.code, 0) << built.out << built.err;
  const Outcome run = RunMain(dir_, "");
  // "Hello" comes before any language is chosen. "DE" selects de in spite of its case and gives
  // "Hallo"; the German table has no Other.Text, so the passed text "Other" is printed. The
  // unknown "xx" returns false and leaves de current. French then gives "Salut", and the base
  // language "en" brings back "Hello".
  EXPECT_EQ(run.out, "Hello\ntrue\nHallo\nOther\nfalse de\ntrue\nSalut\ntrue\nHello\n") << run.err;
  EXPECT_EQ(run.code, 0) << run.err;
}

}  // namespace designer_modules_test
