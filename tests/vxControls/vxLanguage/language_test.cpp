// A translated program's form texts: an empty or blank translation in a
// table is no translation (as the Languages dialog deletes one typed
// empty), so the form keeps its own text instead of showing a menu title or
// a caption with nothing in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/text.h"
#include "vxControls/vxLanguage/vxLanguage.h"

namespace language_test {

TEST(Language, ABlankTranslationLeavesTheFormsText) {
  const std::string table =
      "format = 1\nname = \"Français\"\n\n[frmMain]\nmnuFile.Text = \"\"\nmnuEdit.Text = \"  \"\n"
      "mnuHelp.Text = \"Aide\"\nlblHello.Text = \" Salut \"\n";
  vxLanguage_SetBase(u"en", u"English");
  vxLanguage_AddData(u"fr", u"Français", reinterpret_cast<const uint8_t*>(table.data()),
                     static_cast<int64_t>(table.size()));
  ASSERT_TRUE(vxLanguage_Use(u"fr"));
  const struct {
    const char16_t* key;
    const char16_t* text;
    const char16_t* shown;
  } cases[] = {
      {u"frmMain.mnuFile.Text", u"&File", u"&File"},      // empty
      {u"frmMain.mnuEdit.Text", u"&Edit", u"&Edit"},      // only blanks
      {u"frmMain.mnuHelp.Text", u"&Help", u"Aide"},       // a translation
      {u"frmMain.lblHello.Text", u"Hello", u" Salut "},  // blanks around words stay
      {u"frmMain.lblGone.Text", u"Gone", u"Gone"},        // not in the table
  };
  for (const auto& c : cases) EXPECT_EQ(vxLanguage_Translate(c.key, c.text), c.shown) << vx::U8(c.key);
  vxLanguage_Use(u"en");
}

}  // namespace language_test
