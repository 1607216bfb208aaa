/*
 * Resolves the theme, font and language settings to files and puts the result in force. A theme
 * file is read into two forms, the editor's colours and a document from which the toolkit's
 * colours are built; ApplyTheme stores the first, hands the second to the toolkit, then recolours
 * the bars and panels. The editor style is derived from the stored theme, settings and keyword
 * lists, so it has to be rebuilt after those change. Failures end in a built-in fallback and a
 * status message. The rest lists the themes and languages on offer and makes the user's own copy
 * of a theme.
 */
#include "mainwin/themes.h"

#include <algorithm>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "mainwin/main_window.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

constexpr char16_t kBuiltInEditorFont[] = u"mem:JetBrainsMono-Regular.ttf";

// The file name a message shows for a disk path or a built-in file.
std::u16string ShownFileName(const std::string& path) {
  // An empty result is taken to mean a disk path, whose own last part is then shown.
  const std::string builtIn = DataFileName(path);
  return U16(LastName(builtIn.empty() ? path : builtIn));
}

// Cuts at the last dot only, so "a.b.vxtheme" gives "a.b"; a name whose only dot comes first, such
// as ".vxtheme", is kept whole rather than becoming empty.
std::u16string StemOf(const std::string& name) {
  const std::string last = LastName(name);
  const size_t dot = last.rfind('.');
  return U16(dot == std::string::npos || dot == 0 ? last : last.substr(0, dot));
}

bool EndsWithIgnoringCase(std::u16string_view text, std::u16string_view tail) {
  // The size test has to come first: with a text shorter than the tail, the unsigned subtraction
  // would wrap and substr would throw.
  return text.size() >= tail.size() && LowerText(text.substr(text.size() - tail.size())) == LowerText(tail);
}

// The first spelling added wins, so the order in which callers add names decides which letter case
// is listed.
void AddOnce(std::vector<std::u16string>& list, const std::u16string& name) {
  const std::u16string lower = LowerText(name);
  for (const auto& n : list)
    if (LowerText(n) == lower) return;
  list.push_back(name);
}

StyleColors StyleOf(const SyntaxStyle& s) {
  StyleColors c;
  c.Fore = s.fg;
  c.Back = s.bg;
  c.Bold = s.bold;
  c.Italic = s.italic;
  return c;
}

// Drops the alpha byte, so 0xFF102030 becomes 0x102030. The result is then not negative, which
// matters because BuildEditorStyle treats a negative colour as not set.
int32_t Rgb(uint32_t argb) { return static_cast<int32_t>(argb & 0xFFFFFFu); }

}  // namespace

// Parses the same text twice, for the editor's colours and for the toolkit's document. Both parses
// must succeed before theme or doc is written, so a false return leaves the caller's values as
// they were.
bool LoadThemeFile(const std::string& path, std::u16string_view name, bool dark, EditorTheme& theme,
                   ThemeDoc& doc) {
  if (path.empty()) return false;
  auto text = ReadAllText(path);
  if (!text || text.Value().empty()) return false;
  auto read = ParseEditorTheme(text.Value(), name, dark);
  if (!read) return false;
  ThemeDoc fresh;
  std::u16string failure;
  if (!ReadThemeToml(text.Value(), fresh, failure)) return false;
  CopyThemeDoc(doc, fresh);
  theme = std::move(read).Value();
  theme.Path = path;
  return true;
}

ThemeChoice ChooseTheme(const Settings& settings, const std::string& configDir, bool systemDark) {
  ThemeChoice out;
  std::u16string variant = settings.theme_mode;
  const std::u16string name = ResolveThemeName(settings.theme, variant);
  out.dark = variant == u"dark" ? true : variant == u"light" ? false : systemDark;
  // 2 is dark, 1 is light and 0 is neither one fixed; in that last case systemDark has picked the
  // variant loaded for the editor.
  out.toolkitMode = variant == u"dark" ? 2 : variant == u"light" ? 1 : 0;

  const std::string path = FindThemeFile(name, configDir, "");
  if (LoadThemeFile(path, name, out.dark, out.theme, out.doc)) {
    // The theme loaded and is used; only the first of its messages is shown, after the file's
    // name.
    if (!out.theme.Messages.empty())
      out.message = FormatText(u"{}: {}", {ShownFileName(path), out.theme.Messages.front()});
    return out;
  }
  // An empty path means no file was found for the name; otherwise a file was found but did not
  // load.
  out.message = path.empty()
                    ? FormatText(Translate(u"message.theme_not_found", u"theme '{}' not found; using Default"), {name})
                    : FormatText(Translate(u"message.theme_old", u"{}: not a .vxtheme theme; using Default"),
                                 {ShownFileName(path)});
  // Default is looked up without the user's folder. If that fails too, the colours come from code,
  // and the document is released because no file stands behind it.
  if (!LoadThemeFile(FindThemeFile(u"Default", "", ""), u"Default", out.dark, out.theme, out.doc)) {
    out.theme = DefaultEditorTheme(out.dark);
    FreeThemeDoc(out.doc);
  }
  return out;
}

// With followToolkit the toolkit's present variant decides and nothing is sent back to it; without
// it, the settings decide and the toolkit is told.
void ApplyTheme(MainWindow& window, bool followToolkit) {
  // Setting the toolkit's theme below calls back into this function; without the flag those calls
  // would start over in the middle of this one.
  if (window.Config.ApplyingTheme) return;
  window.Config.ApplyingTheme = true;
  bool systemDark = vxTheme_SystemIsDark();
  if (followToolkit) systemDark = vxTheme_Current().IsDark;
  ThemeChoice choice = ChooseTheme(window.Config.Settings, window.ConfigDir, systemDark);
  if (followToolkit) choice.dark = systemDark;
  // Example: theme_mode is light, so the light variant was loaded, but the toolkit is now dark.
  // The same file is read again as dark, or the coded dark colours are used if that fails.
  if (followToolkit && choice.theme.IsDark != systemDark) {
    // The variant the toolkit follows now decides the editor colours too.
    EditorTheme again;
    // Only the editor's colours are wanted here, as the toolkit gets no colours when it is the one
    // being followed.
    ThemeDoc unused;
    if (LoadThemeFile(choice.theme.Path, choice.theme.Name, systemDark, again, unused))
      choice.theme = std::move(again);
    else choice.theme = DefaultEditorTheme(systemDark);
  }
  window.Config.EditorTheme = std::move(choice.theme);
  if (!choice.message.empty()) window.StatusMessage = choice.message;
  if (!followToolkit) {
    // The toolkit recolours every control from these and calls the forms'
    // theme-changed callbacks, which come back here and end at the guard.
    vxTheme_SetShape(ThemeShape(choice.doc));
    vxApp_SetThemePair(BuildThemeColors(choice.doc, true), BuildThemeColors(choice.doc, false));
    vxApp_SetThemeMode(choice.toolkitMode);
  }
  window.Config.ApplyingTheme = false;

  // Read only after the toolkit has its new pair and mode, so the bars below get the new colours.
  const VXTHEME_COLORS colors = vxApp_ThemeColors();
  for (VX_WIDGET* bar : {window.StatusBar1, window.StatusBar2}) {
    if (!bar) continue;
    VXSTATUSBAR_COLORS c = vxStatusBar_ThemeColors(&colors);
    c.BackColor = colors.Popup;
    c.ForeColor = EditorColors_MutedText(&colors);
    vxStatusBar_SetColors(bar, &c);
  }
  if (window.TabStrip) {
    VXTABBAR_COLORS c = vxTabBar_ThemeColors(&colors);
    // The accent takes the strip's own background, so it does not stand out; the scroll arrows get
    // the same background below to blend in with the tabs.
    c.AccentColor = c.BackColor;
    vxTabBar_SetColors(window.TabStrip, &c);
    if (window.TabScrollButtons) {
      VXTOOLBAR_COLORS t = vxToolbar_ThemeColors(&colors);
      t.BackColor = c.BackColor;
      vxToolbar_SetColors(window.TabScrollButtons, &t);
    }
  }
  // The panels take their colours from the editor style (the pane scroll
  // bars blend its background and text), so it is rebuilt for the new theme
  // first; the other way round they kept the last theme's, or the dark
  // fallback at start-up, in a light theme.
  ApplyEditorStyle(window);
  RefreshThemedPanels(window);
  if (window.MainForm) vxForm_Invalidate(window.MainForm);
}

namespace {

// A file that does not open as a font (another machine's path that names
// some other file here, a copy cut short) would leave every letter in the
// editor without a width; it is passed over as a missing one is.
bool OpensAsFont(const std::u16string& path) {
  // The size is only for the trial; the font is closed again at once and just its opening counts.
  TTF_Font* font = vxHost_CreateFont(U8(path), 12.0f, 0);
  if (!font) return false;
  vxHost_CloseFont(font);
  return true;
}

}  // namespace

std::u16string EditorFontPath(const MainWindow& window) {
  const std::u16string& font = window.Config.Settings.font;
  // The cheap tests run first, so the font is opened only when the setting names a regular file.
  // An empty setting goes straight to the built-in font.
  if (!font.empty() && IsRegularFile(U8(font)) && OpensAsFont(font)) return font;
  return kBuiltInEditorFont;
}

// Works from its arguments alone and touches no window, so the same inputs give the same style.
EditorConfig BuildEditorStyle(const EditorTheme& t, const Settings& s, const KeywordLists& words,
                              const std::u16string& fontPath, const VXTHEME_COLORS& colors) {
  EditorConfig c;
  c.FontName = fontPath;
  c.FontSize = s.font_size;
  c.ExtraLineSpacing = s.extra_line_spacing;
  c.TabSize = s.tab_size;
  c.UseTabs = s.use_tabs;
  c.LineNumbers = s.line_numbers;
  c.ShowWhitespace = s.whitespace;
  c.WordWrap = s.wrap;
  c.HighlightCurrentLine = s.caret_line;
  c.IndentGuides = s.indent_guides;
  c.Folding = s.fold_margin;
  c.Keywords = words.Keywords;
  c.Keywords2 = words.Second;
  c.Keywords3 = words.Extra;
  c.DefaultStyle = StyleOf(t.default_);
  // Only the default style has its unset colours filled in, from the theme's general text and
  // background; the other styles pass a negative colour on as it is.
  if (c.DefaultStyle.Fore < 0) c.DefaultStyle.Fore = t.fg;
  if (c.DefaultStyle.Back < 0) c.DefaultStyle.Back = t.bg;
  c.CommentStyle = StyleOf(t.comment);
  c.NumberStyle = StyleOf(t.number);
  c.KeywordStyle = StyleOf(t.keyword);
  c.Keyword2Style = StyleOf(t.keyword2);
  c.Keyword3Style = StyleOf(t.keyword3);
  c.Keyword4Style = StyleOf(t.keyword4);
  c.StringStyle = StyleOf(t.string);
  c.PreprocessorStyle = StyleOf(t.preprocessor);
  c.OperatorStyle = StyleOf(t.operator_);
  c.IdentifierStyle = StyleOf(t.identifier);
  c.LineNumberStyle.Fore = t.gutter_fg;
  c.LineNumberStyle.Back = t.gutter;
  c.CaretColor = t.caret;
  c.CaretLineColor = t.caret_line;
  c.SelectionColor = t.selection;
  c.FoldColor = t.fold;
  c.IndentGuideColor = t.indent_guide;
  c.BraceColor = t.brace;
  c.FindMatchColor = t.find_match;
  c.ErrorColor = t.error;
  c.WarningColor = t.warning;
  c.BookmarkColor = t.bookmark;
  c.BreakpointColor = t.breakpoint;
  c.ExecLineColor = t.exec_line;
  c.ExecLineBackColor = t.exec_line_bg;
  // Call tips take the toolkit's popup colours rather than the editor theme's, with the alpha byte
  // removed.
  c.CallTipBack = Rgb(colors.Popup);
  c.CallTipFore = Rgb(colors.PopupText);
  c.CallTipHighlight = Rgb(colors.Accent);
  return c;
}

// Changes to the theme, settings or keyword lists reach the open views through this call. The
// configured font is tried afresh each time.
void ApplyEditorStyle(MainWindow& window) {
  const VXTHEME_COLORS colors = vxApp_ThemeColors();
  window.Config.EditorStyle =
      BuildEditorStyle(window.Config.EditorTheme, window.Config.Settings, window.Config.KeywordLists, EditorFontPath(window), colors);
  ConfigureBufferViews(window);
}

std::vector<std::u16string> ThemeNames(const std::string& configDir) {
  std::vector<std::u16string> names;
  // Built-in themes go in first, so a user's "default.vxtheme" adds no second entry beside a
  // built-in "Default".
  for (const auto& file : ListDataFiles("themes")) AddOnce(names, StemOf(file));
  const std::string folder = JoinPath(configDir, "themes");
  if (!configDir.empty() && IsDirectory(folder)) {
    auto entries = ListDirectory(folder);
    if (entries)
      for (const auto& e : entries.Value()) {
        const std::u16string name = U16(e.name);
        // The regular file test keeps out a folder whose name happens to end in .vxtheme.
        if (EndsWithIgnoringCase(name, u".vxtheme") && IsRegularFile(JoinPath(folder, e.name)))
          AddOnce(names, StemOf(e.name));
      }
  }
  return names;
}

std::vector<std::u16string> LanguageCodes() {
  // English is there from the start, so the list is not empty even without language files, and a
  // file for "en" adds no duplicate.
  std::vector<std::u16string> codes{u"en"};
  for (const auto& file : ListDataFiles("lang")) AddOnce(codes, LowerText(StemOf(file)));
  return codes;
}

std::vector<std::pair<std::u16string, std::u16string>> LanguageChoices(const std::string& userFolder) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const std::u16string& code : LanguageCodes()) {
    std::u16string name = code == u"en" ? std::u16string(u"English") : code;
    // Each language file but English is loaded just for its display name; one that fails to load
    // or has no name is still offered, under its code.
    if (code != u"en")
      if (auto table = LoadLanguageFile(FindLanguageFile(code, userFolder), code); table && !table.Value().name.empty())
        name = table.Value().name;
    out.emplace_back(code, name);
  }
  return out;
}

// Returns the path of the user's file for the theme in the settings, copying one into place if
// there is none. An empty string means failure, with the reason already in the status message.
std::string UserThemeFile(MainWindow& window) {
  std::u16string variant = window.Config.Settings.theme_mode;
  const std::u16string name = ResolveThemeName(window.Config.Settings.theme, variant);
  // The user's copy whatever the letter case of its name, as the theme in
  // force was found: a second copy of Default beside it would shadow it.
  if (std::string mine = ThemeFileIn(window.ConfigDir, name); IsRegularFile(mine)) return mine;
  const std::string folder = JoinPath(window.ConfigDir, "themes");
  const std::string target = JoinPath(folder, U8(name) + ".vxtheme");
  if (IsRegularFile(target)) return target;
  std::string source = FindThemeFile(name, "", "");
  // When the named theme has no built-in source, Default's content is copied but keeps the
  // requested name: "Foo" gives Foo.vxtheme holding Default's colours.
  if (source.empty()) source = FindThemeFile(u"Default", "", "");
  if (source.empty()) {
    window.StatusMessage = Translate(u"message.no_theme_file", u"no theme file to copy");
    RefreshWindowState(window);
    return {};
  }
  (void)CreateDirAll(folder);
  // A folder that could not be created is noticed here, through the copy or the missing target.
  if (!CopyDataFile(source, target) || !IsRegularFile(target)) {
    window.StatusMessage = FormatText(Translate(u"message.cannot_write", u"cannot write {}"), {U16(target)});
    RefreshWindowState(window);
    return {};
  }
  return target;
}

void ApplyLanguage(MainWindow& window) {
  const AppliedLanguage applied = vx::ApplyLanguage(window.Config.Settings.language, window.ConfigDir);
  window.Config.LangFile = applied.path;
  // The notice only fills an empty status line, so an earlier message, such as one about the
  // theme, is kept.
  if (!applied.notice.empty() && window.StatusMessage.empty()) window.StatusMessage = applied.notice;
  RefreshTranslatedTexts(window);
}

}  // namespace vx
