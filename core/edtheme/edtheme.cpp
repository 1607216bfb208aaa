/*
 * Builds an editor theme in two layers: the built-in colours of one variant, then the values a
 * theme file gives for that variant. Two key tables drive both the defaults and the parsing, so a
 * row added there gets its default, its lookup and its place among the known keys together. A bad
 * or unknown entry leaves the default standing and adds a message, while a TOML error or a wrong
 * format fails the whole read. The rest turns a theme name into a file, trying two folders and
 * then the bundled data.
 */
#include "core/edtheme/edtheme.h"

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {

namespace {

// Ties a key of the file to the member it sets, through a pointer to member; the member must be an
// int32_t colour, as styles have their own table.
struct EditorKey {
  const char* key;
  int32_t EditorTheme::*field;
  int32_t dark;
  int32_t light;
};

constexpr EditorKey kEditorKeys[] = {
    {"bg", &EditorTheme::bg, 0x1e1e1e, 0xffffff},
    {"fg", &EditorTheme::fg, 0xd4d4d4, 0x1f1f1f},
    {"caret", &EditorTheme::caret, 0xaeafad, 0x000000},
    {"caret_line", &EditorTheme::caret_line, 0x2a2d2e, 0xf2f6fa},
    // Dark: 3.7:1 against bg and 3.1:1 against caret_line, where the current find match usually sits.
    {"selection", &EditorTheme::selection, 0x437ab8, 0xadd6ff},
    {"gutter", &EditorTheme::gutter, 0x1e1e1e, 0xffffff},
    {"gutter_fg", &EditorTheme::gutter_fg, 0x858585, 0x6e7681},
    {"fold", &EditorTheme::fold, 0x1e1e1e, 0xffffff},
    {"indent_guide", &EditorTheme::indent_guide, 0x404040, 0xd3d3d3},
    {"brace", &EditorTheme::brace, 0x515c6a, 0xb9d7f0},
    {"find_match", &EditorTheme::find_match, 0x623315, 0xf8c9a0},
    {"error", &EditorTheme::error, 0xf14c4c, 0xe51400},
    {"warning", &EditorTheme::warning, 0xcca700, 0xbf8803},
    {"bookmark", &EditorTheme::bookmark, 0x0e639c, 0x005fb8},
    {"breakpoint", &EditorTheme::breakpoint, 0xe51400, 0xe51400},
    {"exec_line", &EditorTheme::exec_line, 0xffcc00, 0xbe9b00},
    {"exec_line_bg", &EditorTheme::exec_line_bg, 0x4b4b18, 0xfff4bf},
};

struct SyntaxKey {
  const char* key;
  SyntaxStyle EditorTheme::*field;
  int32_t dark;
  int32_t light;
  bool italic;
};

constexpr SyntaxKey kSyntaxKeys[] = {
    {"default", &EditorTheme::default_, 0xd4d4d4, 0x1f1f1f, false},
    {"comment", &EditorTheme::comment, 0x6a9955, 0x008000, true},
    {"number", &EditorTheme::number, 0xb5cea8, 0x098658, false},
    {"keyword", &EditorTheme::keyword, 0x569cd6, 0x0000ff, false},
    {"keyword2", &EditorTheme::keyword2, 0x4ec9b0, 0x267f99, false},
    {"keyword3", &EditorTheme::keyword3, 0xdcdcaa, 0x795e26, false},
    {"keyword4", &EditorTheme::keyword4, 0x9cdcfe, 0x001080, false},
    {"string", &EditorTheme::string, 0xce9178, 0xa31515, false},
    {"preprocessor", &EditorTheme::preprocessor, 0xc586c0, 0xaf00db, false},
    {"operator", &EditorTheme::operator_, 0xd4d4d4, 0x1f1f1f, false},
    {"identifier", &EditorTheme::identifier, 0xd4d4d4, 0x1f1f1f, false},
};

constexpr const char16_t* kNotColour = u": not a \"#rrggbb\" colour; ignored";

// The colour of a "#rrggbb" string node, or -1.
int32_t NodeColour(const TomlNode* n) {
  // -1 can't be mistaken for a colour, since the largest colour is 0xffffff. A missing node gives
  // -1 as well.
  return n && n->kind == TomlKind::String ? ParseHexColour(U16(n->text)) : -1;
}

}  // namespace

EditorTheme DefaultEditorTheme(bool dark) {
  EditorTheme t;
  t.Name = u"Default";
  t.IsDark = dark;
  for (const auto& k : kEditorKeys) t.*k.field = dark ? k.dark : k.light;
  for (const auto& k : kSyntaxKeys) t.*k.field = SyntaxStyle{dark ? k.dark : k.light, -1, false, k.italic};
  return t;
}

int32_t ParseHexColour(std::u16string_view text) {
  // The exact length keeps the reads below in range and refuses short forms such as "#fff".
  if (text.size() != 7 || text[0] != u'#') return -1;
  int32_t v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char16_t c = text[i];
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return -1;
    // Six digits stay below 2^24, so this can't overflow. "#0e639c" runs 0, 14, 230, 3683, 58937,
    // 943004, which is 0x0e639c.
    v = v * 16 + d;
  }
  return v;
}

Result<EditorTheme> ParseEditorTheme(std::u16string_view text, std::u16string_view name, bool dark) {
  auto doc = ParseTomlText(text);
  if (!doc) return Failed{doc.Failure()};
  const TomlNode& root = doc.Value();
  // These tables belong under "dark" or "light"; one at the top level refuses the file even when
  // it says format = 1.
  for (const char* old : {"ui", "editor", "syntax"})
    if (const TomlNode* n = root.Find(old); n && n->IsTable())
      return Failed{std::u16string(u"not a .vxtheme theme (format = 1)")};
  const TomlNode* format = root.Find("format");
  if (!format || format->kind != TomlKind::Integer || format->integer != 1)
    return Failed{std::u16string(u"not a .vxtheme theme (format = 1)")};

  // Starting from the defaults means a key the file leaves out keeps its built-in colour.
  EditorTheme t = DefaultEditorTheme(dark);
  t.Name = std::u16string(name);
  const std::u16string variant = dark ? u"dark" : u"light";
  const TomlNode v = GetTable(root, dark ? "dark" : "light");

  const TomlNode editor = GetTable(v, "editor");
  const std::u16string ep = variant + u".editor.";
  for (const auto& k : kEditorKeys) {
    const TomlNode* n = editor.Find(k.key);
    if (!n) continue;
    const int32_t c = NodeColour(n);
    if (c >= 0) t.*k.field = c;
    else t.Messages.push_back(ep + U16(k.key) + kNotColour);
  }
  // The loop above asks for known keys and so can't notice a misspelt one; this pass goes over the
  // file's own keys to report it.
  for (const auto& key : editor.keys) {
    bool known = false;
    for (const auto& k : kEditorKeys) known = known || key == k.key;
    if (!known) t.Messages.push_back(ep + U16(key) + u": unknown key; ignored");
  }

  const TomlNode syntax = GetTable(v, "syntax");
  for (const auto& k : kSyntaxKeys) {
    const TomlNode* n = syntax.Find(k.key);
    if (!n) continue;
    SyntaxStyle& style = t.*k.field;
    const std::u16string sp = u"syntax." + U16(k.key);
    if (n->kind == TomlKind::String) {
      const int32_t c = NodeColour(n);
      // A plain colour replaces the whole style, so comment = "#6a9955" also drops the default
      // italics.
      if (c >= 0) style = SyntaxStyle{c, -1, false, false};
      else t.Messages.push_back(sp + kNotColour);
    } else if (n->IsTable()) {
      // A table keeps the default foreground unless it gives a valid fg, but starts with no
      // background, bold or italics: { bold = true } on "comment" gives the default colour, bold
      // and upright.
      SyntaxStyle s{style.fg, -1, false, false};
      if (const TomlNode* fg = n->Find("fg")) {
        const int32_t c = NodeColour(fg);
        if (c >= 0) s.fg = c;
        else t.Messages.push_back(sp + u".fg" + kNotColour);
      }
      if (const TomlNode* bg = n->Find("bg")) {
        const int32_t c = NodeColour(bg);
        if (c >= 0) s.bg = c;
        else t.Messages.push_back(sp + u".bg" + kNotColour);
      }
      s.bold = GetBool(*n, "bold", false);
      s.italic = GetBool(*n, "italic", false);
      style = s;
    } else {
      t.Messages.push_back(sp + u": a colour or { fg, bg, bold, italic }; ignored");
    }
  }
  for (const auto& key : syntax.keys) {
    bool known = false;
    for (const auto& k : kSyntaxKeys) known = known || key == k.key;
    if (!known) t.Messages.push_back(variant + u".syntax." + U16(key) + u": unknown key; ignored");
  }
  return t;
}

std::string ThemeFileIn(const std::string& folder, std::u16string_view name) {
  if (folder.empty()) return {};
  const std::string themes = JoinPath(folder, "themes");
  const std::string exact = JoinPath(themes, U8(name) + ".vxtheme");
  // The exact name goes first, so where Ocean.vxtheme and ocean.vxtheme both exist, each name
  // finds its own file.
  if (PathExists(exact)) return exact;
  auto entries = ListDirectory(themes);
  if (!entries) return {};
  const std::u16string wanted = LowerText(std::u16string(name) + u".vxtheme");
  for (const auto& e : entries.Value())
    if (e.isFile && LowerText(U16(e.name)) == wanted) return JoinPath(themes, e.name);
  return {};
}

std::string FindThemeFile(std::u16string_view name, const std::string& first, const std::string& second) {
  // A match in `first` that differs in case still beats an exact one in `second`. Either hides a
  // bundled theme of that name.
  for (const std::string& base : {first, second})
    if (std::string p = ThemeFileIn(base, name); !p.empty()) return p;
  const std::string builtIn = "themes/" + U8(name) + ".vxtheme";
  // The prefix marks the result as bundled data, not a path on disk.
  if (FindDataFile(builtIn, nullptr)) return std::string(kBundledPrefix) + builtIn;
  const std::u16string wanted = LowerText(U16(builtIn));
  for (const std::string& carried : ListDataFiles("themes"))
    if (LowerText(U16(carried)) == wanted) return std::string(kBundledPrefix) + carried;
  return {};
}

std::u16string ResolveThemeName(std::u16string_view setting, std::u16string& variant) {
  const std::u16string lower = LowerText(setting);
  // `variant` is written only here; for another setting it keeps what the caller put in it. "Dark"
  // counts too, as the comparison is on the lowered text.
  if (lower == u"dark" || lower == u"light") {
    variant = lower;
    return u"Default";
  }
  return std::u16string(setting);
}

}  // namespace vx
