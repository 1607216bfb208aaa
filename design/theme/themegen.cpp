/*
 * Turns a theme document into the vexa module an application compiles in, and puts the fonts that
 * module embeds into place. GenerateAppTheme first flattens the per-type colours with
 * CollectTypeRecipes, then writes the module from top to bottom: arrays sized by those counts, the
 * two colour-set functions, the shape, the font embeds, the options, and the subs that fill the
 * arrays and install the theme. EmbeddedFontNames decides the file names in fonts/. Both the
 * generator and CopyThemeFonts call it, so the #embed lines and the copied files agree as long as
 * both are given the same document.
 */
#include "design/theme/themegen.h"

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formfile.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

// Defaults for empty settings. In EmbeddedFontNames they pass through the same steps as a name the
// theme sets, so a theme that gives "Inter-Regular.ttf" as its monospace font and leaves the UI
// font empty embeds that file once.
constexpr std::u16string_view kUiDefault = u"Inter-Regular.ttf";
constexpr std::u16string_view kUiBoldDefault = u"Inter-Bold.ttf";
constexpr std::u16string_view kGlyphFont = u"FluentSystemIcons-Regular.ttf";
// The monospace font of the shipped set (the Theme Center offers the same).
constexpr std::u16string_view kMonoDefault = u"JetBrainsMono-Regular.ttf";

// The prefix is matched in any ASCII case: "RES:ui" is a reference, while "res" is too short to be
// one.
bool IsResourceRef(std::u16string_view setting) {
  return setting.size() >= 4 && LowerAscii(setting.substr(0, 4)) == u"res:";
}

// The text after the last "/" or "\".
std::u16string_view SettingFileName(std::u16string_view setting) {
  // Both separators count on every platform, so "fonts\A.ttf" and "fonts/A.ttf" both give "A.ttf".
  // A setting that ends in a separator gives an empty name.
  const size_t cut = setting.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? setting : setting.substr(cut + 1);
}

// Searches the toolkit's role names for an exact match, case included. The result is -1 for an
// unknown name and must be tested before it is used as an index.
int32_t RoleIndex(std::u16string_view name) {
  for (uint32_t r = 0; r < kThemeRoleCount; ++r)
    if (U16(vxTheme_RoleName(r)) == name) return static_cast<int32_t>(r);
  return -1;
}

// Writes at most kThemeNameSize - 1 bytes and no terminator, so the target must already be zeroed,
// as the record in BuildStyleRecord is. The limit counts UTF-8 bytes, not characters.
void CopyName(char (&target)[kThemeNameSize], std::u16string_view name) {
  const std::string utf8 = U8(name);
  const size_t n = utf8.size() < kThemeNameSize - 1 ? utf8.size() : kThemeNameSize - 1;
  for (size_t i = 0; i < n; ++i) target[i] = utf8[i];
}

// The size of the shared source list before and after DeriveStateColors gives each recipe its
// range: with 5 sources present and 3 appended, the first is 5 and the count 3. A table that
// yields no sources still gets a row with count 0, which keeps the four per-recipe vectors in
// step.
void AppendRecipes(const std::vector<ThemeControlColors>& tables, std::u16string_view style, TypeRecipeList& list) {
  for (const ThemeControlColors& table : tables) {
    const int32_t first = static_cast<int32_t>(list.sources.size());
    DeriveStateColors(table.colors, LookupControlType(table.type), list.sources);
    list.typeNames.push_back(table.type);
    list.styleNames.emplace_back(style);
    list.firsts.push_back(first);
    list.counts.push_back(static_cast<int32_t>(list.sources.size()) - first);
  }
}

// Gives "" for an empty package folder; LookForFontFile tests for that to leave the shipped fonts
// out of its search.
std::string ShippedFontsFolder(const std::string& packageFolder) {
  if (packageFolder.empty()) return {};
  return JoinPath(JoinPath(JoinPath(packageFolder, "vendor"), "vxControls"), "fonts");
}

}  // namespace

// Works in two passes: first the colours the style sets itself, then derived entries for hot and
// disabled roles it leaves out. A role that neither pass reaches keeps the zeroed entry of the
// fresh record.
VXTHEME_STYLE BuildStyleRecord(const ThemeStyle& style) {
  VXTHEME_STYLE record{};
  CopyName(record.Name, style.name);
  for (int32_t r = 0; r < kThemeRoleCount; ++r) {
    const int32_t at = ValueList_IndexOf(style.colors, U16(vxTheme_RoleName(static_cast<uint32_t>(r))));
    VXCOLOR_SRC source{};
    // A value that doesn't parse leaves the entry zeroed, but its name still counts as set in the
    // pass below.
    if (at >= 0 && ParseColorSource(style.colors[static_cast<size_t>(at)].value, 0, &source)) record.remap[r] = source;
  }
  struct Fill {
    std::u16string_view from, to;
    uint8_t mode;
  };
  // Each row derives its second role from its first. A style that sets only Surface gets
  // SurfaceHot and SurfaceDisabled from it, while hot text keeps the colour of Text.
  static constexpr Fill kFills[] = {
      {u"Surface", u"SurfaceHot", VXDERIVE_HOT}, {u"Surface", u"SurfaceDisabled", VXDERIVE_DISABLED},
      {u"Text", u"TextHot", VXDERIVE_SAME},      {u"Text", u"TextDisabled", VXDERIVE_DISABLED},
      {u"Accent", u"AccentHot", VXDERIVE_HOT},   {u"Border", u"BorderDisabled", VXDERIVE_DISABLED},
  };
  for (const Fill& f : kFills) {
    // Presence is looked up in the style's own list, not in the record: the base role must be set,
    // and a state the style gives itself must not be overwritten.
    if (ValueList_IndexOf(style.colors, f.from) < 0 || ValueList_IndexOf(style.colors, f.to) >= 0) continue;
    const int32_t from = RoleIndex(f.from), to = RoleIndex(f.to);
    // An unknown role gives -1, which would index outside remap.
    if (from < 0 || to < 0) continue;
    // The entry refers to the base role by index instead of holding a colour; GenerateAppTheme
    // reads the mode back from Arg and the role from Value.
    record.remap[to] = vxTheme_SrcDerive(0, f.mode, static_cast<uint32_t>(from));
  }
  return record;
}

// Appends without clearing, so the caller starts with an empty list when positions in it are to
// serve as array indexes, as in GenerateAppTheme. The theme's own tables go in under an empty
// style name.
void CollectTypeRecipes(const ThemeDoc& doc, TypeRecipeList& list) {
  AppendRecipes(doc.controls, u"", list);
  for (const ThemeStyle& style : doc.styles) AppendRecipes(style.controls, style.name, list);
}

// Doesn't keep names distinct: settings that name the same file in different folders give the same
// result here, unlike in EmbeddedFontNames.
std::u16string ThemeFontName(std::u16string_view setting, std::u16string_view defaultName) {
  if (setting.empty()) return std::u16string(defaultName);
  if (IsResourceRef(setting)) return std::u16string(setting);
  return std::u16string(SettingFileName(setting));
}

// The settings go through take in a fixed order, so the first user of a file name keeps it and a
// later font gets a number. With "a/X.ttf" as the UI font and "b/X.ttf" as the monospace font, the
// names are "X.ttf" and "X-2.ttf".
EmbeddedFonts EmbeddedFontNames(const ThemeDoc& doc) {
  EmbeddedFonts fonts;
  std::vector<std::u16string> keys;  // per name: its setting's path, lower case, "/" only
  auto take = [&](std::u16string_view setting, std::u16string_view defaultName) -> std::u16string {
    const std::u16string chosen = setting.empty() ? std::u16string(defaultName) : std::u16string(setting);
    // A resource reference goes straight to the options and joins none of the lists, so it is
    // neither embedded nor copied.
    if (IsResourceRef(chosen)) return chosen;
    // The key serves comparison only: "Fonts\A.ttf" and "fonts/a.ttf" become the same key and
    // share one embedded file. The setting itself keeps its spelling for the file lookup later.
    std::u16string key = LowerAscii(chosen);
    for (char16_t& c : key)
      if (c == u'\\') c = u'/';
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return fonts.names[i];
    // Another file of the same name (from another folder) gets a name of its own.
    const std::u16string base(SettingFileName(chosen));
    std::u16string name = base;
    for (int32_t n = 2;; ++n) {
      bool used = false;
      // Compared without ASCII case, because on some file systems names that differ only in case
      // are the same file.
      for (const std::u16string& other : fonts.names) used = used || LowerAscii(other) == LowerAscii(name);
      if (!used) break;
      const size_t dot = base.rfind(u'.');
      // The number goes before the extension, or at the end when there is no dot or just a leading
      // one. The name is built from base in each round, so a third font becomes "X-3.ttf" and not
      // "X-2-3.ttf".
      name = (dot == std::u16string::npos || dot == 0) ? base + u"-" + Num(n)
                                                        : base.substr(0, dot) + u"-" + Num(n) + base.substr(dot);
    }
    // The three lists grow together, so one index means the same font in each; the key lookup
    // above and CopyThemeFonts both rely on this.
    fonts.names.push_back(name);
    fonts.settings.push_back(chosen);
    keys.push_back(key);
    return name;
  };
  fonts.ui = take(doc.uiFontFile, kUiDefault);
  fonts.uiBold = take(doc.uiBoldFile, kUiBoldDefault);
  // The empty setting always selects the default here, as no setting of the document is read for
  // the glyph font.
  fonts.glyph = take(u"", kGlyphFont);
  fonts.mono = take(doc.monoFontFile, kMonoDefault);
  return fonts;
}

// The order of the written lines decides the result: the preset, then the accent applied to the
// whole set, then single roles. A role the file sets must come last, or the accent could overwrite
// it.
void WriteColorSetFunction(std::u16string& out, const ThemeDoc& doc, const ThemeVariant& variant,
                           std::u16string_view name, std::u16string_view preset) {
  const std::u16string n(name);
  Line(out, u"' The " + LowerAscii(n) + u" variant: vxTheme's preset, then the accent and the roles the file sets.");
  Line(out, u"public function " + n + u"( ) as VXTHEME_COLORS");
  Line(out, u"    dim as VXTHEME_COLORS t = " + std::u16string(preset) + u"( )");
  // The variant's accent wins over the document's. One that doesn't parse writes no line, and the
  // document's accent is not tried in its place.
  const std::u16string& accent = variant.accent.empty() ? doc.accent : variant.accent;
  uint32_t argb = 0;
  if (!accent.empty() && ParseHexColor(accent, &argb)) Line(out, u"    t = vxTheme_Derive( t, " + HexLiteral(argb) + u" )");
  for (uint32_t r = 0; r < kThemeRoleCount; ++r) {
    const std::u16string role = U16(vxTheme_RoleName(r));
    const int32_t at = ValueList_IndexOf(variant.roles, role);
    if (at >= 0 && ParseHexColor(variant.roles[static_cast<size_t>(at)].value, &argb))
      Line(out, u"    t." + role + u" = " + HexLiteral(argb));
  }
  Line(out, u"    return t");
  Line(out, u"end function");
  Line(out, u"");
}

std::u16string GenerateAppTheme(const ThemeDoc& doc, std::u16string_view moduleName, std::u16string_view fileName,
                                std::u16string_view sourceText) {
  // Collected before any text is written, because the array declarations near the top need the
  // final numbers of styles, recipes and sources.
  TypeRecipeList recipes;
  CollectTypeRecipes(doc, recipes);
  const int64_t S = static_cast<int64_t>(doc.styles.size());
  const int64_t R = static_cast<int64_t>(recipes.typeNames.size());
  const int64_t N = static_cast<int64_t>(recipes.sources.size());

  std::u16string out = GeneratedFileHeader(fileName, sourceText);
  Line(out, u"#module \"" + std::u16string(moduleName) + u"\"");
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxApp\"");
  Line(out, u"");
  Line(out, u"using vxApp");
  Line(out, u"using vxTheme");
  Line(out, u"using vxHost");
  Line(out, u"using vxPaint");
  Line(out, u"");
  // A count of 0 would give the bounds 0 to -1, so an empty array isn't declared at all. Each
  // later line that names one of these arrays depends on a count above 0 in the same way.
  if (S > 0) Line(out, u"dim shared as VXTHEME_STYLE gStyles_( 0 to " + Num(S - 1) + u" )");
  if (N > 0) Line(out, u"dim shared as VXCOLOR_SRC gSrc_( 0 to " + Num(N - 1) + u" )");
  if (R > 0) Line(out, u"dim shared as VXTHEME_TYPERECIPE gTypes_( 0 to " + Num(R - 1) + u" )");
  Line(out, u"dim shared as boolean gFilled_");
  Line(out, u"");

  WriteColorSetFunction(out, doc, doc.dark, u"Dark", u"vxTheme_Dark");
  WriteColorSetFunction(out, doc, doc.light, u"Light", u"vxTheme_Light");

  Line(out, u"' Corner radius and border width in design units; -1 leaves each control's own.");
  Line(out, u"public function Shape( ) as VXTHEME_SHAPE");
  Line(out, u"    dim as VXTHEME_SHAPE s");
  // Both fields are always assigned: a new VXTHEME_SHAPE of the toolkit's
  // vexa binding starts at 0, 0 (square corners, no borders), not at "the
  // control's own", so an unassigned field would take every border away.
  Line(out, u"    s.CornerRadius = " + Num(doc.cornerRadius));
  Line(out, u"    s.BorderWidth = " + Num(doc.borderWidth));
  Line(out, u"    return s");
  Line(out, u"end function");
  Line(out, u"");

  const EmbeddedFonts fonts = EmbeddedFontNames(doc);
  if (doc.embed) {
    Line(out, u"' The fonts, inside the program ([fonts] embed): vxEdit copies them into fonts/ beside this file.");
    // The number in gFont0_, gFont1_ and so on is the index in fonts.names. ApplyOptions below
    // builds the same names from the same list, so the two loops must stay alike.
    for (size_t j = 0; j < fonts.names.size(); ++j)
      Line(out, u"#embed gFont" + Num(static_cast<int64_t>(j)) + u"_ " + QuoteText(u"fonts/" + fonts.names[j]));
    Line(out, u"");
  }

  // A size below 1 stands for no fixed size: the program then asks for the system's font size when
  // it runs.
  const std::u16string size = doc.uiFontSize < 1 ? std::u16string(u"vxApp_SystemFontSize( )") : Num(doc.uiFontSize);
  Line(out, u"' The theme's fonts, into the options before vxApp_Init (fonts are opened there).");
  Line(out, u"public sub ApplyOptions( byref o as VXAPP_OPTIONS )");
  // Each embedded font is registered under "mem:" and its name, and FontDir points there, so the
  // file options hold the names from EmbeddedFontNames without a folder. The array's index starts
  // at 0, so ubound + 1 is its length in bytes.
  if (doc.embed) {
    for (size_t j = 0; j < fonts.names.size(); ++j) {
      const std::u16string g = u"gFont" + Num(static_cast<int64_t>(j)) + u"_";
      Line(out, u"    vxHost_AddFontData( " + QuoteText(u"mem:" + fonts.names[j]) + u", @" + g + u"( 0 ), ubound( " + g +
                    u" ) + 1 )");
    }
    Line(out, u"    o.FontDir = \"mem:\"");
    Line(out, u"    o.FontUIFile = " + QuoteText(fonts.ui));
    Line(out, u"    o.FontUIBoldFile = " + QuoteText(fonts.uiBold));
    Line(out, u"    o.FontUISize = " + size);
    Line(out, u"    o.GlyphFontFile = " + QuoteText(fonts.glyph));
    Line(out, u"    o.FontMonoFile = " + QuoteText(fonts.mono));
  } else {
    // Without embedding, the settings are written as they stand, folders included, and an empty
    // one writes no line, which leaves the value the caller has in the options.
    if (!doc.uiFontFile.empty()) Line(out, u"    o.FontUIFile = " + QuoteText(doc.uiFontFile));
    if (!doc.uiBoldFile.empty()) Line(out, u"    o.FontUIBoldFile = " + QuoteText(doc.uiBoldFile));
    Line(out, u"    o.FontUISize = " + size);
    if (!doc.monoFontFile.empty()) Line(out, u"    o.FontMonoFile = " + QuoteText(doc.monoFontFile));
  }
  Line(out, u"end sub");
  Line(out, u"");

  Line(out, u"private sub Fill_( )");
  // The flag makes a second call return at once, so the arrays are filled once however often
  // Install runs.
  Line(out, u"    if gFilled_ then exit sub");
  Line(out, u"    gFilled_ = true");
  if (N > 0 || S > 0) {
    Line(out, u"    scope");
    for (int64_t i = 0; i < S; ++i) {
      const ThemeStyle& style = doc.styles[static_cast<size_t>(i)];
      const std::u16string p = u"        gStyles_( " + Num(i) + u" )";
      Line(out, p + u".Name = " + QuoteText(style.name));
      // The record already holds the derived hot and disabled roles, so the module spells them out
      // beside the ones the style sets.
      const VXTHEME_STYLE record = BuildStyleRecord(style);
      for (int32_t r = 0; r < kThemeRoleCount; ++r) {
        const VXCOLOR_SRC& source = record.remap[r];
        // A role without a source writes no line and keeps the initial state of its array element.
        if (source.Kind == VXSRC_NONE) continue;
        // A derived entry is written with named constants: SurfaceHot taken from Surface becomes a
        // vxTheme_SrcDerive call with the constant of the hot mode and the role constant of
        // Surface.
        const std::u16string code =
            source.Kind == VXSRC_DERIVE
                ? u"vxTheme_SrcDerive( 0, " + std::u16string(DeriveModeConstant(source.Arg)) + u", " +
                      RoleConstantName(static_cast<int32_t>(source.Value)) + u" )"
                : ColorSourceExpression(source, u"0");
        Line(out, p + u".remap( " + RoleConstantName(r) + u" ) = " + code);
      }
    }
    // gSrc_ keeps the order of the flat list, so the first positions recorded by AppendRecipes are
    // valid indexes into it.
    for (int64_t k = 0; k < N; ++k) {
      const VXCOLOR_SRC& source = recipes.sources[static_cast<size_t>(k)];
      Line(out, u"        gSrc_( " + Num(k) + u" ) = " + ColorSourceExpression(source, Num(source.Target)));
    }
    for (int64_t j = 0; j < R; ++j) {
      const size_t at = static_cast<size_t>(j);
      const std::u16string t = u"        gTypes_( " + Num(j) + u" )";
      Line(out, t + u".TypeName = " + QuoteText(recipes.typeNames[at]) + u" : gTypes_( " + Num(j) +
                    u" ).StyleName = " + QuoteText(recipes.styleNames[at]));
      // A recipe without sources must not take an address: its first position can lie one past the
      // end of gSrc_, or gSrc_ may not be declared. Otherwise the pair marks a slice, such as
      // @gSrc_( 5 ) with n = 3.
      if (recipes.counts[at] != 0)
        Line(out, t + u".pSrc = @gSrc_( " + Num(recipes.firsts[at]) + u" ) : gTypes_( " + Num(j) +
                      u" ).n = " + Num(recipes.counts[at]));
    }
    Line(out, u"    end scope");
  }
  Line(out, u"end sub");
  Line(out, u"");

  Line(out, u"' Makes this the program's theme, after vxApp_Init: both variants (the theme mode picks one), the");
  Line(out, u"' shape, the styles and the per-type colours.");
  Line(out, u"public sub Install( )");
  // The arrays must be filled before their addresses are handed over. They are shared at module
  // level, so the addresses stay valid after Install returns.
  Line(out, u"    Fill_( )");
  Line(out, u"    vxTheme_SetShape( Shape( ) )");
  // Without styles there is no gStyles_ to point to, so a null pointer and a count of 0 are
  // passed; the recipes below are handled the same way.
  Line(out, S > 0 ? u"    vxTheme_SetStyles( @gStyles_( 0 ), " + Num(S) + u" )" : u"    vxTheme_SetStyles( 0, 0 )");
  Line(out, R > 0 ? u"    vxTheme_SetTypeRecipes( @gTypes_( 0 ), " + Num(R) + u" )"
                  : u"    vxTheme_SetTypeRecipes( 0, 0 )");
  Line(out, u"    vxApp_SetThemePair( Dark( ), Light( ) )");
  Line(out, u"end sub");
  return out;
}

namespace {

// Only fonts of the project and the shipped fonts may be built in.
bool IsUsableFontFile(const std::string& path, const std::string& themeFolder, const std::string& packageFolder) {
  if (path.empty() || !IsRegularFile(path)) return false;
  // The theme folder is resolved before its parent is taken, since the parent of a relative folder
  // such as "." can't be read from its text. A theme in project/theme may use
  // project/assets/A.ttf, but no file beside project.
  return IsBelowFolder(path, ParentDir(ResolvedPath(themeFolder))) ||
         IsBelowFolder(path, ShippedFontsFolder(packageFolder));
}

// The file a setting with a folder in it names, when it is usable; "" for a
// bare file name or a path that leads nowhere usable.
std::string NamedFontFile(std::u16string_view setting, const std::string& themeFolder,
                          const std::string& packageFolder) {
  if (setting.find_first_of(u"/\\") == std::u16string_view::npos) return {};
  std::string path = U8(setting);
  for (char& c : path)
    if (c == '\\') c = '/';
  // A relative setting counts from the theme's folder, not from the folder the process runs in.
  const std::string candidate = IsAbsolutePath(path) ? path : JoinPath(themeFolder, path);
  return IsUsableFontFile(candidate, themeFolder, packageFolder) ? candidate : std::string();
}

// A file that can't be read counts as different, so CopyThemeFonts then tries to replace the copy
// instead of keeping it unchecked.
bool SameBytes(const std::string& a, const std::string& b) {
  auto left = ReadFileBytes(a);
  auto right = ReadFileBytes(b);
  return left && right && left.Value() == right.Value();
}

// `takeCopyInPlace` false passes over fonts/ beside the theme: the file there
// under the setting's name is another font's copy.
std::string LookForFontFile(std::u16string_view setting, const std::string& themeFolder,
                            const std::string& packageFolder, bool takeCopyInPlace) {
  // The path in the setting comes first, then its bare file name in fonts/, in the project folder
  // and among the shipped fonts. A path that leads nowhere usable still goes on to the search by
  // name, so "old/A.ttf" can be found as fonts/A.ttf.
  const std::string shipped = ShippedFontsFolder(packageFolder);
  auto usable = [&](const std::string& path) { return IsUsableFontFile(path, themeFolder, packageFolder); };
  const std::string named = NamedFontFile(setting, themeFolder, packageFolder);
  if (!named.empty()) return named;
  const std::string name = U8(SettingFileName(setting));
  if (name.empty()) return {};
  // The order is the priority. A place that doesn't apply stays in the list as an empty string,
  // which IsUsableFontFile refuses.
  const std::string candidates[] = {
      takeCopyInPlace ? JoinPath(JoinPath(themeFolder, "fonts"), name) : std::string(),
      JoinPath(ParentDir(themeFolder.empty() ? std::string(".") : themeFolder), name),
      shipped.empty() ? std::string() : JoinPath(shipped, name),
  };
  for (const std::string& c : candidates)
    if (usable(c)) return c;
  return {};
}

}  // namespace

std::string FindFontFile(std::u16string_view setting, const std::string& themeFolder,
                         const std::string& packageFolder) {
  return LookForFontFile(setting, themeFolder, packageFolder, true);
}

// Each font is handled on its own: a failure adds a message and the loop goes on, so one missing
// font doesn't hold up the others. Earlier messages in the list are kept.
void CopyThemeFonts(const ThemeDoc& doc, const std::string& themeFolder, const std::string& packageFolder,
                    std::vector<std::u16string>& messages) {
  if (!doc.embed) return;
  const EmbeddedFonts fonts = EmbeddedFontNames(doc);
  const std::string folder = JoinPath(themeFolder, "fonts");
  for (size_t j = 0; j < fonts.names.size(); ++j) {
    const std::u16string& name = fonts.names[j];
    const std::string target = JoinPath(folder, U8(name));
    if (IsRegularFile(target)) {
      // The copy in place stands for the font, unless the setting names
      // another file by its folder: then the copy must hold that file's
      // bytes, or a font changed for one of the same name would leave the
      // old one built into the program.
      const std::string named = NamedFontFile(fonts.settings[j], themeFolder, packageFolder);
      // The resolved paths are compared before the contents, so a setting that points into fonts/
      // itself is neither read for comparison nor copied onto itself.
      if (named.empty() || ResolvedPath(named) == ResolvedPath(target) || SameBytes(named, target)) continue;
      if (!CopyFile(named, target, CopyExisting::Replace))
        messages.push_back(u"fonts: " + name + u" can't be copied");
      continue;
    }
    // A font that took a name of its own (another font has its file's name)
    // must not be filled from that other font's copy in fonts/.
    const bool ownName = LowerAscii(name) != LowerAscii(SettingFileName(fonts.settings[j]));
    // When "b/X.ttf" is embedded as "X-2.ttf" and its own path isn't usable, fonts/X.ttf belongs
    // to the other font, so the search by name goes on to the project folder.
    const std::string source = LookForFontFile(fonts.settings[j], themeFolder, packageFolder, !ownName);
    if (source.empty()) {
      messages.push_back(u"fonts: " + name + u" not found to embed");
      continue;
    }
    // The folder is made only once a source is found, so a theme whose fonts are all missing
    // doesn't leave a new fonts/ behind.
    if (!CreateDirAll(folder) || !CopyFile(source, target, CopyExisting::Keep))
      messages.push_back(u"fonts: " + name + u" can't be copied");
  }
}

// Everything but the name keeps the defaults of ThemeDoc, and the text has the same form as any
// theme that WriteThemeToml writes.
std::u16string NewThemeText(std::u16string_view name) {
  ThemeDoc doc;
  doc.name = std::u16string(name);
  return WriteThemeToml(doc);
}

}  // namespace vx
