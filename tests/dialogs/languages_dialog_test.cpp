// The Languages dialog through real events: the base view and a language's
// view, the rows with their states and filters, typing and keeping
// translations, deleting unused ones, adding, renaming and removing
// languages with their refusals, and how OK, Cancel and the close box end it.
#include "dialogs/languages_dialog.h"

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialog_fixture.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace languages_dialog_test {

std::u16string g_question;
int g_asked = 0;
bool g_answer = true;
bool Confirm(void*, const std::u16string& question) {
  g_question = question;
  ++g_asked;
  return g_answer;
}

vx::LangCatalog French() {
  vx::LangCatalog fr;
  fr.name = u"Français";
  fr.entries = {{u"frmMain.Button1.Text", u"Bonjour", u"Hello"},
                {u"frmMain.Gone.Text", u"Parti", u""},
                {u"frmMain.Label1.Text", u"Nom", u"Old name"},
                {u"frmOther.Stale.Text", u"Vieux", u""}};
  return fr;
}

class LanguagesDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_question.clear();
    g_asked = 0;
    g_answer = true;
    texts = {{u"frmMain.Button1.Text", u"Hello"},
             {u"frmMain.Label1.Text", u"Name"},
             {u"frmMain.Caption", u"Main"},
             {u"frmOther.Button1.Text", u"OK"}};
  }
  void TearDown() override {
    DestroyLanguagesDialog(d);
    DialogTest::TearDown();
  }
  LanguagesDialog& Open(const vx::LangTable& langs, const std::vector<vx::LangCatalog>& tables,
                        const std::u16string& currentForm = u"") {
    d.confirm = Confirm;
    OpenLanguagesDialog(d, owner, langs, tables, texts, currentForm);
    EXPECT_NE(d.form, nullptr);
    Pump();
    return d;
  }
  LanguagesDialog& OpenWithFrench(const std::u16string& currentForm = u"") {
    vx::LangTable langs;
    langs.languages = {{u"fr", u"Français", true}};
    return Open(langs, {French()}, currentForm);
  }
  VX_HOST* Host() { return d.form->Host; }
  // The language list's row, chosen with the keyboard as a user would.
  void ChooseLanguageRow(int64_t row) {
    Focus(d.languageList);
    Key(Host(), SDLK_HOME);
    for (int64_t i = 0; i < row; ++i) Key(Host(), SDLK_DOWN);
    ASSERT_EQ(vxListTree_GetCurSel(d.languageList), row);
  }
  void ChooseRow(int64_t row) {
    Focus(d.rowList);
    Key(Host(), SDLK_HOME);
    for (int64_t i = 0; i < row; ++i) Key(Host(), SDLK_DOWN);
    ASSERT_EQ(vxListTree_GetCurSel(d.rowList), row);
  }
  void Retype(VX_WIDGET* box, const char* text) {
    vxTextBox_SetText(box, u"");
    Click(box);
    Type(Host(), text);
  }
  std::u16string Cell(int64_t row, int64_t column) { return vxListTree_GetCellText(d.rowList, row, column); }
  std::u16string Message() { return vxLabel_GetText(d.messageLabel); }

  std::vector<vx::FormText> texts;
  LanguagesDialog d;
};

TEST_F(LanguagesDialogTest, WithoutLanguagesTheBaseRowShowsTheFormsOwnTexts) {
  Open(vx::LangTable{}, {});
  ASSERT_EQ(vxListTree_GetCount(d.languageList), 1);
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 0, 0), u"English (the forms)");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 0, 1), u"en");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 0, 2), u"");
  EXPECT_EQ(SelectedLanguage(d), -1);
  EXPECT_FALSE(vxWidget_IsVisible(d.removeButton));
  EXPECT_FALSE(vxWidget_IsVisible(d.builtInCheck));
  EXPECT_FALSE(vxWidget_IsVisible(d.deleteUnusedButton));
  EXPECT_FALSE(vxWidget_IsVisible(d.translationBox));
  EXPECT_FALSE(vxWidget_IsVisible(d.translationLabel));  // no label beside a box that is not there
  EXPECT_FALSE(vxWidget_IsVisible(d.keepButton));
  EXPECT_EQ(Message(), u"The texts as the forms have them. Add a language to translate them.");
  EXPECT_EQ(vxTextBox_GetText(d.codeBox), u"en");
  EXPECT_EQ(vxTextBox_GetText(d.nameBox), u"English");
  ASSERT_EQ(vxListTree_GetCount(d.rowList), 4);
  EXPECT_EQ(Cell(2, 0), u"frmMain.Caption");
  EXPECT_EQ(Cell(2, 1), u"Main");
  EXPECT_EQ(Cell(2, 2), u"");
  EXPECT_EQ(Cell(2, 3), u"");
  // Opened from the command, not a designer: the form filter is off and unchecked.
  EXPECT_FALSE(vxWidget_IsEnabled(d.thisFormCheck));
  EXPECT_FALSE(vxCheckBox_GetChecked(d.thisFormCheck));
  // The state filter plays no part for the base.
  Click(d.openOnlyCheck);
  EXPECT_TRUE(vxCheckBox_GetChecked(d.openOnlyCheck));
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 4);
  Shot(Host(), "languages_dialog_base");
}

// No form ticked Translatable: the rows are empty and the dialog says why
// and what to do, above the rows, for the base and for a language alike.
TEST_F(LanguagesDialogTest, WithoutTranslatableFormsTheDialogSaysHowToGetTexts) {
  texts.clear();
  OpenWithFrench();
  const std::u16string note =
      u"No form is translatable yet: tick Translatable in a form's properties, and its texts are listed here to "
      u"translate.";
  ASSERT_NE(d.noTextsLabel, nullptr);
  EXPECT_TRUE(vxWidget_IsVisible(d.noTextsLabel));
  EXPECT_EQ(vxLabel_GetText(d.noTextsLabel), note);
  EXPECT_LE(d.noTextsLabel->y + d.noTextsLabel->height, d.rowList->y) << "the note sits above the rows";
  EXPECT_GT(d.noTextsLabel->height, 0);
  ChooseLanguageRow(1);
  EXPECT_TRUE(vxWidget_IsVisible(d.noTextsLabel));
  Shot(Host(), "languages_dialog_no_texts");
  DestroyLanguagesDialog(d);
  // With texts there is no note and the rows keep their place.
  texts = {{u"frmMain.Caption", u"Main"}};
  OpenWithFrench();
  EXPECT_FALSE(vxWidget_IsVisible(d.noTextsLabel));
  EXPECT_EQ(d.rowList->y, 44);
}

// The left column over the Add/Remove row, the right part under the filters,
// OK and Cancel at the bottom right (scale 1: design units are pixels).
TEST_F(LanguagesDialogTest, TheLayoutFollowsTheClientSize) {
  OpenWithFrench();
  VX_WIDGET* client = vxForm_Widget(d.form);
  const int32_t W = client->width, H = client->height, v = H - 6 * 36;
  struct Box {
    VX_WIDGET* w;
    int32_t x, y, width, height;
  };
  const Box boxes[] = {
      {d.languageList, 8, 8, 260, v - 28 - 16},
      {d.removeButton, 56, v - 36, 40, 28},
      {d.codeBox, 66, v, 202, 28},
      {d.messageLabel, 8, v + 108, 260, 64},
      {d.openOnlyCheck, 276 + (W - 284) / 2, 8, (W - 284) - (W - 284) / 2, 28},
      {d.rowList, 276, 44, W - 284, H - 48 - 112},
      {d.translationBox, 374, H - 108, W - 284 - 98, 28},
      {d.okButton, W - 236, H - 36, 110, 28},
      {d.cancelButton, W - 118, H - 36, 110, 28},
  };
  for (const Box& b : boxes) {
    EXPECT_EQ(b.w->x, b.x);
    EXPECT_EQ(b.w->y, b.y);
    EXPECT_EQ(b.w->width, b.width);
    EXPECT_EQ(b.w->height, b.height);
  }
  EXPECT_GE(d.keepButton->width, 110);
  EXPECT_EQ(d.deleteUnusedButton->x, 276 + d.keepButton->width + 8);
}

// Every column heading of both lists reads whole in every shipped language
// (German showed "Eing..." for its Built in column); the language list's
// columns keep their total, so the list still needs no sideways scrolling.
TEST_F(LanguagesDialogTest, TheColumnHeadingsReadWholeInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  int64_t englishTotal = -1;
  for (const char16_t* code : {u"en", u"de", u"fr", u"es", u"zh"}) {
    SCOPED_TRACE(vx::U8(code));
    const vx::AppliedLanguage applied = vx::ApplyLanguage(code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    OpenWithFrench();
    for (VX_WIDGET* list : {d.languageList, d.rowList}) {
      VX_WIDGET* header = vxListTree_GetHeader(list);
      TTF_Font* font = vxListTree_GetHeaderFont(list);
      if (!font) font = vxForm_Font(d.form, VXFONT_UI);
      const int64_t pad = vxColumnHeader_GetPadding(header);
      int64_t total = 0;
      for (int64_t c = 0; c < vxListTree_GetColumnCount(list); ++c) {
        const std::u16string text = vxListTree_GetColumnText(list, c);
        EXPECT_LE(vxFont_UTextWidth(font, text) + 2 * pad, vxColumnHeader_GetColumnWidth(header, c)) << vx::U8(text);
        total += vxColumnHeader_GetColumnWidth(header, c);
      }
      if (list == d.languageList) {
        if (englishTotal < 0) englishTotal = total;
        EXPECT_EQ(total, englishTotal);
      }
    }
    DestroyLanguagesDialog(d);
    d = LanguagesDialog{};
  }
  vx::SetLanguage({});
}

TEST_F(LanguagesDialogTest, ALanguageShowsEveryTextWithItsTranslationAndStateThenTheUnusedOnes) {
  OpenWithFrench();
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 1, 0), u"Français");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 1, 1), u"fr");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 1, 2), u"Yes");
  // Opened with languages, the first one is current.
  EXPECT_EQ(SelectedLanguage(d), 0);
  EXPECT_EQ(Message(), u"appLanguages/lang/fr.toml");
  EXPECT_TRUE(vxWidget_IsVisible(d.removeButton));
  EXPECT_TRUE(vxWidget_IsVisible(d.deleteUnusedButton));
  struct Expected {
    const char16_t* key;
    const char16_t* text;
    const char16_t* translation;
    const char16_t* state;
  };
  const Expected rows[] = {
      {u"frmMain.Button1.Text", u"Hello", u"Bonjour", u""},
      {u"frmMain.Label1.Text", u"Name", u"Nom", u"Changed"},
      {u"frmMain.Caption", u"Main", u"", u"Missing"},
      {u"frmOther.Button1.Text", u"OK", u"", u"Missing"},
      {u"frmMain.Gone.Text", u"", u"Parti", u"Unused"},
      {u"frmOther.Stale.Text", u"", u"Vieux", u"Unused"},
  };
  ASSERT_EQ(vxListTree_GetCount(d.rowList), 6);
  for (int64_t r = 0; r < 6; ++r) {
    EXPECT_EQ(Cell(r, 0), rows[r].key) << r;
    EXPECT_EQ(Cell(r, 1), rows[r].text) << r;
    EXPECT_EQ(Cell(r, 2), rows[r].translation) << r;
    EXPECT_EQ(Cell(r, 3), rows[r].state) << r;
  }
  EXPECT_EQ(RowCellTooltip(d.rowList, 1, 2), u"Nom");
  EXPECT_EQ(RowCellTooltip(d.rowList, -1, 2), u"");
  EXPECT_EQ(vxTextBox_GetText(d.translationBox), u"Bonjour");
  EXPECT_TRUE(vxWidget_IsVisible(d.translationBox));
  EXPECT_TRUE(vxWidget_IsVisible(d.translationLabel));
  Shot(Host(), "languages_dialog_french");
  // Back on the base row the language's controls go, the translation's
  // label with its box.
  ChooseLanguageRow(0);
  EXPECT_FALSE(vxWidget_IsVisible(d.removeButton));
  EXPECT_FALSE(vxWidget_IsVisible(d.translationBox));
  EXPECT_FALSE(vxWidget_IsVisible(d.translationLabel));
  ChooseLanguageRow(1);
  EXPECT_TRUE(vxWidget_IsVisible(d.translationLabel));
  ChooseLanguageRow(0);
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 4);
}

TEST_F(LanguagesDialogTest, EnterStoresTheTypedTranslationForTheFormsTextAndMovesOn) {
  OpenWithFrench();
  ChooseRow(2);  // frmMain.Caption, Missing
  Retype(d.translationBox, "Principal");
  Key(Host(), SDLK_RETURN);
  const int32_t at = vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Caption");
  ASSERT_GE(at, 0);
  EXPECT_EQ(d.catalogs[0].entries[at].text, u"Principal");
  EXPECT_EQ(d.catalogs[0].entries[at].source, u"Main");
  EXPECT_EQ(Cell(2, 2), u"Principal");
  EXPECT_EQ(Cell(2, 3), u"");
  EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 3);
  EXPECT_EQ(vxHost_Focus(Host()), d.translationBox);
  // The last row stays current at the end.
  ChooseRow(5);
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 5);
  // An emptied translation removes the entry: the row turns Missing.
  ChooseRow(0);
  vxTextBox_SetText(d.translationBox, u"");
  Focus(d.translationBox);
  Key(Host(), SDLK_RETURN);
  EXPECT_LT(vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Button1.Text"), 0);
  EXPECT_EQ(Cell(0, 3), u"Missing");
  EXPECT_TRUE(LanguagesChanged(d));
}

// A translator wrote a line break into a translation in the table; the
// one-line box cannot show it whole. Enter on its row, or OK, keeps the
// translation as it is; only a text typed in its place replaces it.
TEST_F(LanguagesDialogTest, ATranslationTheBoxCannotShowWholeStaysUntilSomethingIsTyped) {
  const std::u16string twoLines = u"Bonjour\ntout le monde";
  struct Case {
    const char* name;
    const char* typed;  // nullptr: nothing typed
    bool okFromList;    // else Enter in the box
    std::u16string kept;
  } cases[] = {{"Enter in the box", nullptr, false, twoLines},
               {"OK", nullptr, true, twoLines},
               {"a text typed, then Enter", "Salut", false, u"Salut"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vx::LangTable langs;
    langs.languages = {{u"fr", u"Français", true}};
    vx::LangCatalog fr = French();
    fr.entries[0].text = twoLines;  // frmMain.Button1.Text
    Open(langs, {fr});
    ChooseRow(0);
    if (c.typed) Retype(d.translationBox, c.typed);
    else Focus(d.translationBox);
    if (c.okFromList) {
      Focus(d.rowList);
      QueueKey(Host(), SDLK_RETURN);
      QueueKey(Host(), SDLK_ESCAPE);  // ends the loop should Enter be ignored
      EXPECT_TRUE(RunLanguagesDialog(d));
    } else {
      Key(Host(), SDLK_RETURN);
    }
    ASSERT_EQ(vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Button1.Text"), 0);
    EXPECT_EQ(d.catalogs[0].entries[0].text, c.kept);
    EXPECT_EQ(LanguagesChanged(d), c.typed != nullptr);
    DestroyLanguagesDialog(d);
    d = LanguagesDialog{};
  }
}

// A translation typed into the box reached with Tab or Shift+Tab, or right
// after Enter stored the row before it, takes the place of the one shown
// instead of running on after it; a click into the box places the caret.
TEST_F(LanguagesDialogTest, ATranslationTypedAfterTabOrEnterReplacesTheOneShown) {
  struct Case {
    const char* name;
    int64_t row;      // the row chosen first
    bool afterEnter;  // Enter there moves on to the next row, else Tab into the box
    bool back;        // Shift+Tab
    const char16_t* key;
    const char* typed;
    std::u16string stored;
  } cases[] = {
      {"Tab", 0, false, false, u"frmMain.Button1.Text", "Salut", u"Salut"},
      {"Shift+Tab", 1, false, true, u"frmMain.Label1.Text", "Prénom", u"Prénom"},
      {"after Enter on the row before", 0, true, false, u"frmMain.Label1.Text", "Prénom", u"Prénom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithFrench();
    ChooseRow(c.row);
    ExpectClickPlacesTheCaret(d.translationBox);
    if (c.afterEnter) {
      Key(Host(), SDLK_RETURN);
      ASSERT_EQ(vxListTree_GetCurSel(d.rowList), c.row + 1);
      ASSERT_EQ(vxHost_Focus(Host()), d.translationBox);
    } else {
      TabInto(d.translationBox, c.back);
    }
    Type(Host(), c.typed);
    Key(Host(), SDLK_RETURN);
    const int32_t at = vx::FindCatalogEntry(d.catalogs[0], c.key);
    ASSERT_GE(at, 0);
    EXPECT_EQ(vx::U8(d.catalogs[0].entries[at].text), vx::U8(c.stored));
    DestroyLanguagesDialog(d);
    d = LanguagesDialog{};
  }
}

TEST_F(LanguagesDialogTest, ChoosingAnotherRowDropsATranslationNotEntered) {
  OpenWithFrench();
  ChooseRow(2);
  Retype(d.translationBox, "Perdu");
  ChooseRow(3);
  EXPECT_LT(vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Caption"), 0);
  EXPECT_EQ(vxTextBox_GetText(d.translationBox), u"");
  EXPECT_FALSE(LanguagesChanged(d));
}

TEST_F(LanguagesDialogTest, KeepTranslationMakesAChangedRowCurrentAndTheFilterDropsIt) {
  OpenWithFrench();
  Click(d.openOnlyCheck);
  // Missing and changed rows, then the unused ones whatever the filter says.
  ASSERT_EQ(vxListTree_GetCount(d.rowList), 5);
  EXPECT_EQ(Cell(0, 0), u"frmMain.Label1.Text");
  ChooseRow(0);
  Click(d.keepButton);
  const int32_t at = vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Label1.Text");
  ASSERT_GE(at, 0);
  EXPECT_EQ(d.catalogs[0].entries[at].text, u"Nom");
  EXPECT_EQ(d.catalogs[0].entries[at].source, u"Name");
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 4);
  EXPECT_EQ(Cell(0, 0), u"frmMain.Caption");
  // Entering the last missing text of frmMain also drops its row, and the
  // row that took its place is the next to type, not the one after it.
  ChooseRow(0);
  Retype(d.translationBox, "Principal");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 3);
  EXPECT_EQ(Cell(0, 0), u"frmOther.Button1.Text");
  EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 0);
  EXPECT_EQ(vxHost_Focus(Host()), d.translationBox);
  Type(Host(), "D'accord");
  Key(Host(), SDLK_RETURN);
  const int32_t ok = vx::FindCatalogEntry(d.catalogs[0], u"frmOther.Button1.Text");
  ASSERT_GE(ok, 0);
  EXPECT_EQ(d.catalogs[0].entries[ok].text, u"D'accord");
  const int32_t gone = vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Gone.Text");
  ASSERT_GE(gone, 0);
  EXPECT_EQ(d.catalogs[0].entries[gone].text, u"Parti") << "the unused row after it is left as it was";
  // Only the unused rows are left; the first is current.
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 2);
  EXPECT_EQ(vxListTree_GetCurSel(d.rowList), 0);
}

TEST_F(LanguagesDialogTest, TheFormFilterListsOneFormButDeleteUnusedClearsEveryForm) {
  OpenWithFrench(u"frmMain");
  EXPECT_TRUE(vxWidget_IsEnabled(d.thisFormCheck));
  EXPECT_TRUE(vxCheckBox_GetChecked(d.thisFormCheck));
  ASSERT_EQ(vxListTree_GetCount(d.rowList), 4);  // three texts of frmMain and its unused one
  EXPECT_EQ(Cell(3, 0), u"frmMain.Gone.Text");
  Click(d.deleteUnusedButton);
  EXPECT_EQ(Message(), u"2 unused deleted");
  EXPECT_LT(vx::FindCatalogEntry(d.catalogs[0], u"frmOther.Stale.Text"), 0);
  EXPECT_EQ(d.catalogs[0].entries.size(), 2u);
  Click(d.deleteUnusedButton);
  EXPECT_EQ(Message(), u"0 unused deleted");
  Click(d.thisFormCheck);
  EXPECT_EQ(vxListTree_GetCount(d.rowList), 4);
}

// frmOther's file did not read: its entry is neither an unused row nor
// deleted with the unused ones.
TEST_F(LanguagesDialogTest, TheEntriesOfAFormWhoseTextsAreNotKnownAreNotUnused) {
  texts.pop_back();  // frmOther.Button1.Text
  d.unreadForms = {u"frmOther"};
  OpenWithFrench();
  ASSERT_EQ(vxListTree_GetCount(d.rowList), 4);  // the three texts of frmMain and its unused one
  EXPECT_EQ(Cell(3, 0), u"frmMain.Gone.Text");
  EXPECT_EQ(Cell(3, 3), u"Unused");
  Click(d.deleteUnusedButton);
  EXPECT_EQ(Message(), u"1 unused deleted");
  EXPECT_GE(vx::FindCatalogEntry(d.catalogs[0], u"frmOther.Stale.Text"), 0);
  EXPECT_LT(vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Gone.Text"), 0);
}

TEST_F(LanguagesDialogTest, AddedLanguagesTakeTheFirstFreeCodeAndStartMissing) {
  vx::LangTable langs;
  langs.base = u"xx";
  Open(langs, {});
  Click(d.addButton);
  ASSERT_EQ(d.langs.languages.size(), 1u);
  EXPECT_EQ(d.langs.languages[0].code, u"xx2");
  EXPECT_EQ(d.langs.languages[0].name, u"New language");
  EXPECT_TRUE(d.langs.languages[0].embed);
  EXPECT_EQ(d.catalogs[0].name, u"New language");
  EXPECT_EQ(SelectedLanguage(d), 0);
  EXPECT_EQ(vxHost_Focus(Host()), d.codeBox);
  EXPECT_EQ(Message(), u"Type its code (fr, pt_BR) and its name as it calls itself, then Enter.");
  for (int64_t r = 0; r < 4; ++r) EXPECT_EQ(Cell(r, 3), u"Missing") << r;
  Click(d.addButton);
  EXPECT_EQ(d.langs.languages[1].code, u"xx3");
  EXPECT_EQ(d.openingCodes, (std::vector<std::u16string>{u"", u""}));

  vx::LangTable plain;
  DestroyLanguagesDialog(d);
  d = LanguagesDialog{};
  Open(plain, {});
  Click(d.addButton);
  Click(d.addButton);
  EXPECT_EQ(d.langs.languages[0].code, u"xx");
  EXPECT_EQ(d.langs.languages[1].code, u"xx2");
  // The code and the name typed as the message asks, with Tab between
  // them, replace the made-up ones.
  Type(Host(), "fr");
  Key(Host(), SDLK_TAB);
  EXPECT_EQ(vxHost_Focus(Host()), d.nameBox);
  Type(Host(), "Français");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(vxTextBox_GetText(d.codeBox), u"fr");
  EXPECT_EQ(d.langs.languages[1].code, u"fr");
  EXPECT_EQ(d.langs.languages[1].name, u"Français");
  EXPECT_EQ(Message(), u"");
  // Back with Shift+Tab, a code typed over the whole box again.
  Focus(d.nameBox);
  Key(Host(), SDLK_TAB, SDL_KMOD_LSHIFT);
  EXPECT_EQ(vxHost_Focus(Host()), d.codeBox);
  Type(Host(), "fr_CA");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(d.langs.languages[1].code, u"fr_CA");
}

TEST_F(LanguagesDialogTest, CodeAndNameAreAppliedOnEnterOrRefused) {
  vx::LangTable langs;
  langs.languages = {{u"fr", u"Français", true}, {u"de", u"Deutsch", true}};
  Open(langs, {French(), vx::LangCatalog{u"Deutsch", {}, {}}});
  ChooseLanguageRow(2);  // de
  struct Case {
    const char* code;
    const char* name;
    const char16_t* message;
  };
  const Case refused[] = {
      {"FR", "Deutsch", u"FR is taken"},
      {"EN", "Deutsch", u"EN is taken"},
      {"1de", "Deutsch", u"A code is a letter, then letters, digits, _ and -"},
      {"de.at", "Deutsch", u"A code is a letter, then letters, digits, _ and -"},
      {"de", "  ", u"A language needs a name"},
  };
  for (const Case& c : refused) {
    Retype(d.codeBox, c.code);
    Retype(d.nameBox, c.name);
    Key(Host(), SDLK_RETURN);
    EXPECT_EQ(Message(), c.message) << c.code;
    EXPECT_EQ(d.langs.languages[1].code, u"de");
  }
  Retype(d.codeBox, " de_AT ");
  Retype(d.nameBox, "Österreichisch");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(d.langs.languages[1].code, u"de_AT");
  EXPECT_EQ(d.langs.languages[1].name, u"Österreichisch");
  EXPECT_EQ(d.catalogs[1].name, u"Österreichisch");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 2, 1), u"de_AT");
  EXPECT_EQ(SelectedLanguage(d), 1);
  // Enter without a change clears the message line and changes nothing.
  vxLabel_SetText(d.messageLabel, u"earlier");
  Focus(d.codeBox);
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(Message(), u"");
  // The base may not take a language's code.
  ChooseLanguageRow(0);
  Retype(d.codeBox, "fr");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(Message(), u"fr is taken");
  Retype(d.codeBox, "en-GB");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(d.langs.base, u"en-GB");
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 0, 1), u"en-GB");
  // The old code's table goes after saving; the new one is written.
  EXPECT_EQ(CodesToDelete(d), (std::vector<std::u16string>{u"de"}));
}

TEST_F(LanguagesDialogTest, RemovingAsksWithTheCountAndSelectsTheNextLanguage) {
  vx::LangTable langs;
  langs.languages = {{u"fr", u"Français", true}, {u"de", u"Deutsch", true}, {u"es", u"Español", false}};
  Open(langs, {French(), vx::LangCatalog{u"Deutsch", {}, {}}, vx::LangCatalog{u"Español", {}, {}}});
  ChooseLanguageRow(1);
  g_answer = false;
  Click(d.removeButton);
  EXPECT_EQ(g_question, u"Remove Français and its 4 translations?");
  EXPECT_EQ(d.langs.languages.size(), 3u);
  g_answer = true;
  EXPECT_TRUE(RemoveLanguage(d));
  ASSERT_EQ(d.langs.languages.size(), 2u);
  EXPECT_EQ(SelectedLanguage(d), 0);  // de took its place
  EXPECT_EQ(d.langs.languages[0].code, u"de");
  Click(d.removeButton);
  EXPECT_EQ(g_question, u"Remove Deutsch?");
  EXPECT_EQ(SelectedLanguage(d), 0);  // es
  // A language added and removed again leaves nothing to delete.
  Click(d.addButton);
  Click(d.removeButton);
  EXPECT_EQ(SelectedLanguage(d), 0);  // the previous last one
  Click(d.removeButton);
  EXPECT_EQ(SelectedLanguage(d), -1);  // the base row
  EXPECT_FALSE(RemoveLanguage(d));
  EXPECT_EQ(d.removedCodes, (std::vector<std::u16string>{u"fr", u"de", u"es"}));
  EXPECT_EQ(CodesToDelete(d), d.removedCodes);
  EXPECT_EQ(d.catalogs.size(), 0u);
  EXPECT_EQ(d.openingCodes.size(), 0u);
}

TEST_F(LanguagesDialogTest, ACodeChangedInCaseOnlyStillListsTheOldCode) {
  OpenWithFrench();
  Retype(d.codeBox, "FR");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(d.langs.languages[0].code, u"FR");
  EXPECT_EQ(CodesToDelete(d), (std::vector<std::u16string>{u"fr"}));
}

TEST_F(LanguagesDialogTest, BuiltInChangesTheFlagAndItsCellOnly) {
  OpenWithFrench();
  const std::u16string tableBefore = vx::WriteLangCatalog(d.catalogs[0]);
  Click(d.builtInCheck);
  EXPECT_FALSE(d.langs.languages[0].embed);
  EXPECT_EQ(vxListTree_GetCellText(d.languageList, 1, 2), u"No");
  EXPECT_EQ(vx::WriteLangCatalog(d.catalogs[0]), tableBefore);
  SetBuiltIn(d, true);
  EXPECT_TRUE(d.langs.languages[0].embed);
  EXPECT_FALSE(LanguagesChanged(d));  // undone by hand: no change
}

TEST_F(LanguagesDialogTest, OkChecksFirstAndStaysOpenWithTheProblem) {
  OpenWithFrench();
  Retype(d.codeBox, "1x");  // typed, not applied
  CloseLanguagesDialog(d, true);
  EXPECT_FALSE(d.accepted);
  EXPECT_EQ(Message(), u"A code is a letter, then letters, digits, _ and -");
  // OK commits the translation box and the boxes, then ends the run.
  Retype(d.codeBox, "fr");
  ChooseRow(2);
  Retype(d.translationBox, "Principal");
  QueueClick(d.okButton);
  EXPECT_TRUE(RunLanguagesDialog(d));
  EXPECT_GE(vx::FindCatalogEntry(d.catalogs[0], u"frmMain.Caption"), 0);
  EXPECT_TRUE(LanguagesChanged(d));
}

TEST_F(LanguagesDialogTest, OkRefusesAListWithReaderNotes) {
  vx::LangTable langs;
  langs.languages = {{u"fr", u"Français", true}};
  langs.notes = {u"file: unknown key 'extra'"};
  Open(langs, {French()});
  QueueClick(d.okButton);
  QueueClose(Host());  // ends the run the refused OK left going
  EXPECT_FALSE(RunLanguagesDialog(d));
  EXPECT_EQ(Message(), u"file: unknown key 'extra'");
}

TEST_F(LanguagesDialogTest, OkWithoutChangesAcceptsAndCancelOrCloseDrop) {
  OpenWithFrench();
  QueueClick(d.okButton);
  EXPECT_TRUE(RunLanguagesDialog(d));
  EXPECT_FALSE(LanguagesChanged(d));
  DestroyLanguagesDialog(d);
  d = LanguagesDialog{};
  OpenWithFrench();
  EXPECT_TRUE(RemoveLanguage(d));
  QueueClick(d.cancelButton);
  EXPECT_FALSE(RunLanguagesDialog(d));
  DestroyLanguagesDialog(d);
  d = LanguagesDialog{};
  OpenWithFrench();
  EXPECT_TRUE(RemoveLanguage(d));
  QueueClose(Host());
  EXPECT_FALSE(RunLanguagesDialog(d));
}

// Enter that no control takes answers OK, as in every dialog: from the
// language list and the text list. In the code, name and translation
// boxes Enter stays the box's own and the dialog stays open; Escape is
// Cancel from anywhere.
TEST_F(LanguagesDialogTest, EnterFromAListIsOkTheBoxesKeepTheirEnterEscapeCancels) {
  struct Case {
    const char* name;
    bool languageList;  // else the text list
    SDL_Keycode key;
    bool accepted;
  } cases[] = {{"Enter in the language list", true, SDLK_RETURN, true},
               {"keypad Enter in the text list", false, SDLK_KP_ENTER, true},
               {"Escape in the language list", true, SDLK_ESCAPE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWithFrench();
    EXPECT_TRUE(vxButton_GetDefault(d.okButton));
    if (c.languageList) ChooseLanguageRow(1);
    else ChooseRow(0);
    QueueKey(Host(), c.key);
    QueueKey(Host(), SDLK_ESCAPE);  // ends the loop should the key be ignored
    EXPECT_EQ(RunLanguagesDialog(d), c.accepted);
    DestroyLanguagesDialog(d);
    d = LanguagesDialog{};
  }
  for (VX_WIDGET* LanguagesDialog::*box : {&LanguagesDialog::codeBox, &LanguagesDialog::nameBox, &LanguagesDialog::translationBox}) {
    OpenWithFrench();
    ChooseLanguageRow(1);
    ChooseRow(0);
    Click(d.*box);
    Key(Host(), SDLK_RETURN);
    EXPECT_FALSE(d.accepted);
    EXPECT_TRUE(vxHost_IsOpen(Host()));
    DestroyLanguagesDialog(d);
    d = LanguagesDialog{};
  }
}

}  // namespace languages_dialog_test
}  // namespace dlgtest
