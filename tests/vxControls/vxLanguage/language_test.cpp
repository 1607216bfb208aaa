// A translated program's form texts: an empty or blank translation in a
// table is no translation (as the Languages dialog deletes one typed
// empty), so the form keeps its own text instead of showing a menu title or
// a caption with nothing in it.
#include <SDL3/SDL.h>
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

// The Languages dialog offers codes such as pt_BR; the system names its
// language pt-BR. The program with a pt_BR table is the one a Brazilian
// system picks, and a code of either spelling chooses it.
TEST(Language, TheSystemsRegionChoosesACodeWrittenWithAnUnderscore) {
  const std::string table = "format = 1\n[frmMain]\n\"lblHello.Text\" = \"Olá\"\n";
  const char* oldLang = SDL_getenv("LANG");
  const std::string saved = oldLang ? oldLang : "";
  const char* oldLanguage = SDL_getenv("LANGUAGE");
  const std::string savedLanguage = oldLanguage ? oldLanguage : "";
  vxLanguage_SetBase(u"en", u"English");
  vxLanguage_AddData(u"pt_BR", u"Português (Brasil)", reinterpret_cast<const uint8_t*>(table.data()),
                     static_cast<int64_t>(table.size()));
  SDL_unsetenv_unsafe("LANGUAGE");
  SDL_setenv_unsafe("LANG", "pt_BR.UTF-8", 1);
  EXPECT_TRUE(vxLanguage_UseSystem());
  EXPECT_EQ(vxLanguage_Current(), u"pt_BR");
  EXPECT_EQ(vxLanguage_Translate(u"frmMain.lblHello.Text", u"Hello"), u"Olá");
  EXPECT_TRUE(vxLanguage_Use(u"en"));
  EXPECT_TRUE(vxLanguage_Use(u"PT-br"));
  EXPECT_EQ(vxLanguage_Current(), u"pt_BR");
  if (oldLang) SDL_setenv_unsafe("LANG", saved.c_str(), 1);
  else SDL_unsetenv_unsafe("LANG");
  if (oldLanguage) SDL_setenv_unsafe("LANGUAGE", savedLanguage.c_str(), 1);
  vxLanguage_Use(u"en");
}

// A translator's hand-edited table may write one text twice: quoted with its
// dots, then as dotted keys or under a sub-table. The program shows the first,
// as the Languages dialog does (and keeps it alone when it saves), while a
// second table of the language still replaces the texts it has.
TEST(Language, ATextWrittenTwiceInATableShowsTheFirst) {
  const std::string table =
      "format = 1\n[frmMain]\n\"lblHello.Text\" = \"Hallo\"\nlblHello.Text = \"Servus\"\n"
      "\"mnuMain.0\" = \"  \"\nmnuMain.0 = \"Datei\"\n\"btnGo.Text\" = \"Los\"\n"
      "[frmMain.lblBye]\nText = \"Tschüss\"\n[frmMain.btnGo]\nText = \"Weiter\"\n";
  const std::string more = "format = 1\n[frmMain]\n\"lblBye.Text\" = \"Ade\"\n";
  vxLanguage_SetBase(u"en", u"English");
  vxLanguage_AddData(u"de", u"Deutsch", reinterpret_cast<const uint8_t*>(table.data()),
                     static_cast<int64_t>(table.size()));
  vxLanguage_AddData(u"de", u"Deutsch", reinterpret_cast<const uint8_t*>(more.data()),
                     static_cast<int64_t>(more.size()));
  ASSERT_TRUE(vxLanguage_Use(u"de"));
  const struct {
    const char16_t* key;
    const char16_t* text;
    const char16_t* shown;
  } cases[] = {
      {u"frmMain.lblHello.Text", u"Hello", u"Hallo"},  // quoted, then dotted
      {u"frmMain.mnuMain.0", u"&File", u"&File"},      // the first is blank: no translation
      {u"frmMain.btnGo.Text", u"Go", u"Los"},          // quoted, then in a sub-table
      {u"frmMain.lblBye.Text", u"Bye", u"Ade"},        // the second table's text
  };
  for (const auto& c : cases) EXPECT_EQ(vxLanguage_Translate(c.key, c.text), c.shown) << vx::U8(c.key);
  vxLanguage_Use(u"en");
}

// The system's language on Unix is the language of messages: LC_ALL, else
// LC_MESSAGES, else LANG, the first that is set (an empty one is not set),
// and a "C" locale asks for no translation; LANGUAGE lists further choices.
// A program run with LC_ALL=fr_FR.UTF-8 from a session with LANG=en_US is
// shown in French.
TEST(Language, TheSystemsLanguageFollowsLcAllThenLcMessagesThenLang) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::string saved[4];
  bool wasSet[4];
  for (int i = 0; i < 4; ++i) {
    const char* v = SDL_getenv(names[i]);
    wasSet[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  const std::string table = "format = 1\n[frmMain]\n\"lblHello.Text\" = \"Salut\"\n";
  vxLanguage_SetBase(u"en", u"English");
  for (const char16_t* code : {u"fr", u"de", u"pt_BR"})
    vxLanguage_AddData(code, code, reinterpret_cast<const uint8_t*>(table.data()), static_cast<int64_t>(table.size()));
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    bool chosen;
    const char16_t* current;
  } cases[] = {
      {"fr_FR.UTF-8", nullptr, "en_US.UTF-8", nullptr, true, u"fr"},      // LC_ALL over LANG
      {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, true, u"de"},      // LC_MESSAGES over LANG
      {"de_AT.UTF-8@euro", "fr_FR.UTF-8", "fr_FR.UTF-8", nullptr, true, u"de"},  // LC_ALL over both
      {"", "", "pt_BR.UTF-8", nullptr, true, u"pt_BR"},                  // empty ones are not set
      {"C.UTF-8", nullptr, "fr_FR.UTF-8", nullptr, false, u"en"},        // C: no translation
      {"it_IT.UTF-8", nullptr, "fr_FR.UTF-8", nullptr, false, u"en"},    // not registered: the forms' own
      {nullptr, nullptr, "it_IT.UTF-8", "it:de_CH:fr", true, u"de"},     // LANGUAGE's next choice
      {nullptr, nullptr, "en_US.UTF-8", "fr:de", false, u"en"},          // the forms' own comes first
  };
  for (const auto& c : cases) {
    const char* values[] = {c.lcAll, c.lcMessages, c.lang, c.language};
    for (int i = 0; i < 4; ++i) {
      if (values[i]) SDL_setenv_unsafe(names[i], values[i], 1);
      else SDL_unsetenv_unsafe(names[i]);
    }
    const std::string label = std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") + " LC_MESSAGES=" +
                              (c.lcMessages ? c.lcMessages : "-") + " LANG=" + c.lang +
                              " LANGUAGE=" + (c.language ? c.language : "-");
    EXPECT_EQ(vxLanguage_UseSystem(), c.chosen) << label;
    EXPECT_EQ(vxLanguage_Current(), c.current) << label;
  }
  for (int i = 0; i < 4; ++i) {
    if (wasSet[i]) SDL_setenv_unsafe(names[i], saved[i].c_str(), 1);
    else SDL_unsetenv_unsafe(names[i]);
  }
  vxLanguage_Use(u"en");
}

// A table another editor saved: as UTF-16 in either byte order (told by
// its mark), or as UTF-8 with a mark, with CR LF line ends. Each reads as
// the same table; a UTF-16 text cut after an odd byte loses only that byte.
TEST(Language, ATableSavedAsUtf16OrWithAMarkReadsTheSame) {
  const std::u16string text = u"format = 1\r\nname = \"Fran\u00e7ais\"\r\n\r\n[frmMain]\r\n"
                              u"\"lblHello.Text\" = \"All\u00f4 \U0001F600\"\r\n";
  const auto utf16 = [&](bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  };
  // Each under a code of its own: a language registered again keeps the
  // tables it had.
  const struct {
    const char* what;
    const char16_t* code;
    std::string bytes;
  } cases[] = {
      {"UTF-16, little end first", u"fr-x1", utf16(false)},
      {"UTF-16, big end first", u"fr-x2", utf16(true)},
      {"UTF-16 and one byte more", u"fr-x3", utf16(false) + "\n"},
      {"UTF-8 with a mark", u"fr-x4", "\xEF\xBB\xBF" + vx::U8(text)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vxLanguage_SetBase(u"en", u"English");
    vxLanguage_AddData(c.code, u"Français", reinterpret_cast<const uint8_t*>(c.bytes.data()),
                       static_cast<int64_t>(c.bytes.size()));
    ASSERT_TRUE(vxLanguage_Use(c.code));
    EXPECT_EQ(vx::U8(vxLanguage_Translate(u"frmMain.lblHello.Text", u"Hello")), "All\xC3\xB4 \xF0\x9F\x98\x80");
    vxLanguage_Use(u"en");
  }
}

}  // namespace language_test
