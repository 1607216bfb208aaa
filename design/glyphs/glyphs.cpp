/*
 * Keeps the list of icon fonts and the number of each used glyph, and turns both into a build plan
 * and the text of a module. LoadGlyphsDoc fills a document from the file or falls back on the
 * stock table; NumberGlyphs adds codes to it, and WriteGlyphsToml gives the text to save.
 * PlanGlyphFont has to come after the numbering, since it leaves out a glyph without a code. Font
 * keys and glyph specs are compared with letter case ignored.
 */
#include "design/glyphs/glyphs.h"

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxHost/vxResource.h"

namespace vx {
namespace {

struct StockFont {
  std::u16string_view key, file, licence;
};
// Fluent has to stay the first entry: PlanGlyphFont takes it by index 0 as the source of the
// toolkit's own icons. The file names also serve GlyphFontLicenceFile as its lookup key.
constexpr StockFont kStock[] = {
    {u"Fluent", u"FluentSystemIcons-Regular.ttf", u"FluentSystemIcons-LICENSE.txt"},
    {u"Material", u"MaterialIcons-Regular.ttf", u"MaterialIcons-LICENSE.txt"},
    {u"Phosphor", u"Phosphor.ttf", u"Phosphor-LICENSE.txt"},
    {u"Lucide", u"lucide.ttf", u"Lucide-LICENSE.txt"},
    {u"Tabler", u"tabler-icons.ttf", u"Tabler-LICENSE.txt"},
};

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The glyph file's quoting: every control unit as \uXXXX.
std::u16string Quote(std::u16string_view text) { return QuoteTomlTextAllControls(text); }

// A font's key bare as the file has it; one the reader took from a quoted
// key (with a space, say) is quoted again, or the next read would fail and
// the project would lose its fonts and codes.
std::u16string FontKeyText(std::u16string_view key) {
  return TomlKey(key) == key ? std::u16string(key) : Quote(key);
}

// Gives -1 for empty text, more than six digits or a character that is not hexadecimal. Six digits
// reach 0xFFFFFF at most, so a result always fits the int32_t that GlyphCodeOf casts it to. "E000"
// gives 14 * 4096 = 57344.
int64_t HexValue(std::u16string_view text) {
  if (text.empty() || text.size() > 6) return -1;
  int64_t v = 0;
  for (char16_t c : text) {
    int d;
    if (IsDigit(c)) d = c - u'0';
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else return -1;
    v = v * 16 + d;
  }
  return v;
}

// Takes the lowest four bits each round and puts their digit in front: 0xE00A gives "A", "0A",
// "00A", "E00A". The do loop makes 0 come out as "0" and not as empty text. The value must not be
// negative, as shifting it right would never reach 0.
std::u16string HexText(int64_t v) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string digits;
  do {
    digits.insert(digits.begin(), kHex[v & 15]);
    v >>= 4;
  } while (v);
  return digits;
}

// A bundled name comes from the document and is joined to the font folders, so a separator or ".."
// in it could lead out of them.
bool IsPlainFileName(std::u16string_view name) {
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string_view::npos;
}

// A dot at the very start belongs to the name, so ".ttf" is all stem and has no extension. Stem
// and Extension cut at the same dot, and together they always give back the whole name.
std::string Stem(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
}

}  // namespace

bool ReadGlyphsToml(std::u16string_view text, GlyphFontsDoc& doc, std::u16string& failure) {
  TomlNode root;
  if (!ParseVersionedToml(text, 1, root, failure)) return false;
  // Cleared only once the parse has succeeded, so a failed read leaves the fonts and codes as they
  // were. Messages are added behind those the document already holds.
  doc.fonts.clear();
  doc.codes.clear();
  if (const TomlNode* fonts = root.Find("fonts"); fonts && fonts->IsTable()) {
    for (size_t i = 0; i < fonts->keys.size(); ++i) {
      const std::u16string key = U16(fonts->keys[i]);
      const TomlNode& value = fonts->values[i];
      const std::u16string bundled = TomlTextAt(value, "bundled");
      const std::u16string file = TomlTextAt(value, "file");
      if (!IsGlyphFontKey(key)) doc.messages.push_back(u"fonts." + key + u": a key is a letter, then letters and digits");
      // The two are equal when both are given or both are missing, and either is a fault. A faulty
      // entry is reported but still added below, so writing the document again doesn't drop it.
      if (bundled.empty() == file.empty()) doc.messages.push_back(u"fonts." + key + u": bundled or file, one of them");
      if (!file.empty() && !IsConfinedRelativePath(file))
        doc.messages.push_back(u"fonts." + key + u": file is a path inside the glyph folder");
      doc.fonts.push_back({key, bundled, file});
    }
  }
  if (const TomlNode* codes = root.Find("codes"); codes && codes->IsTable())
    for (size_t i = 0; i < codes->keys.size(); ++i) {
      const TomlNode& value = codes->values[i];
      // A value that is not text is kept as an empty code. GlyphCodeOf then gives 0 for it, and
      // NumberGlyphs puts a fresh number in its place.
      ValueList_Set(doc.codes, U16(codes->keys[i]), value.kind == TomlKind::String ? U16(value.text) : u"", 0);
    }
  return true;
}

// An entry holding both names is written with `bundled` alone, in line with ResolveGlyphFontPath,
// which also looks at that one first. Messages are not written.
std::u16string WriteGlyphsToml(const GlyphFontsDoc& doc) {
  std::u16string out;
  Line(out, u"format = 1");
  Line(out, u"");
  Line(out, u"[fonts]");
  for (const GlyphFont& f : doc.fonts)
    Line(out, f.bundled.empty() ? FontKeyText(f.key) + u" = { file = " + Quote(f.file) + u" }"
                                : FontKeyText(f.key) + u" = { bundled = " + Quote(f.bundled) + u" }");
  if (!doc.codes.empty()) {
    Line(out, u"");
    Line(out, u"[codes]");
    for (const KeyValue& e : doc.codes) Line(out, Quote(e.key) + u" = " + Quote(e.value));
  }
  return out;
}

void LoadGlyphsDoc(const std::string& path, GlyphFontsDoc& doc, std::u16string* unread) {
  if (unread) unread->clear();
  std::u16string text, failure;
  if (!path.empty() && IsRegularFile(path)) {
    auto bytes = ReadFileBytes(path);
    if (bytes) text = U16(bytes.Value());
    else failure = Translate(u"message.cannot_read", u"can't be read");
  }
  if (!text.empty() && ReadGlyphsToml(text, doc, failure)) return;
  DefaultGlyphFonts(doc.fonts);
  // A failed read leaves `failure` set and a failed parse leaves `text` filled, so either one
  // marks a file with contents at stake. An empty file has neither and counts as nothing to lose.
  if (unread && (!text.empty() || !failure.empty())) *unread = failure;
}

void DefaultGlyphFonts(std::vector<GlyphFont>& fonts) {
  fonts.clear();
  for (const StockFont& s : kStock) AddGlyphFont(fonts, s.key, s.file);
}

void AddGlyphFont(std::vector<GlyphFont>& fonts, std::u16string_view key, std::u16string_view bundled) {
  fonts.push_back({std::u16string(key), std::u16string(bundled), u""});
}

int32_t FindGlyphFont(const std::vector<GlyphFont>& fonts, std::u16string_view key) {
  for (size_t i = 0; i < fonts.size(); ++i)
    if (FormUtil_EqualNoCase(fonts[i].key, key)) return static_cast<int32_t>(i);
  return -1;
}

bool IsGlyphFontKey(std::u16string_view text) {
  if (text.empty() || !IsLetter(text[0])) return false;
  for (char16_t c : text)
    if (!IsLetter(c) && !IsDigit(c)) return false;
  return true;
}

// "my-icons" becomes "myicons"; "24px" would start with a digit and becomes "Font24px"; a stem
// with no usable character becomes "Font". When the key is taken, in whatever letter case, 2, 3
// and so on are tried behind it, which ends because the list is finite.
std::u16string MakeGlyphFontKey(const std::vector<GlyphFont>& fonts, std::u16string_view stem) {
  std::u16string key;
  for (char16_t c : stem)
    if (IsLetter(c) || IsDigit(c)) key += c;
  if (!IsGlyphFontKey(key)) key = u"Font" + key;
  if (FindGlyphFont(fonts, key) < 0) return key;
  for (int64_t n = 2;; ++n)
    if (FindGlyphFont(fonts, key + Num(n)) < 0) return key + Num(n);
}

bool IsConfinedRelativePath(std::u16string_view path) {
  if (path.empty() || path[0] == u'/' || path[0] == u'\\') return false;
  if (path.size() >= 2 && path[1] == u':') return false;  // a drive
  size_t start = 0;
  // Goes through the segments between separators of both kinds and compares whole ones, so "a..b"
  // passes while "a/.." fails at its second segment. With <= the last segment is still looked at
  // when it is empty, as in "a/"; `start` then becomes size() + 1 and the loop ends before substr
  // could throw.
  while (start <= path.size()) {
    size_t end = path.find_first_of(u"/\\", start);
    if (end == std::u16string_view::npos) end = path.size();
    if (path.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

std::string ResolveGlyphFontPath(const GlyphFont& font, const std::string& folder, const std::string& library) {
  if (!font.bundled.empty()) {
    if (!IsPlainFileName(font.bundled)) return {};
    const std::string name = U8(font.bundled);
    if (!library.empty()) {
      const std::string base = JoinPath(JoinPath(library, "vendor"), "vxControls");
      // The order decides which file wins when both folders hold the name.
      for (const char* sub : {"glyphfonts", "fonts"}) {
        const std::string path = JoinPath(JoinPath(base, sub), name);
        if (IsRegularFile(path)) return path;
      }
    }
    // The name is put straight behind the folder's text, so that text has to end in a separator.
    const std::string beside = U8(vxHost_FontDir()) + name;
    return IsRegularFile(beside) ? beside : std::string();
  }
  if (font.file.empty() || folder.empty() || !IsConfinedRelativePath(font.file)) return {};
  std::string relative = U8(font.file);
  // The check above accepts both separators, but a backslash is an ordinary character in file
  // names on some systems, so one form is used from here on.
  for (char& c : relative)
    if (c == '\\') c = '/';
  const std::string path = JoinPath(folder, relative);
  // A project font lies in the project; nothing else may be built in.
  const std::string project = ParentDir(ResolvedPath(folder));
  // IsConfinedRelativePath judges only the text of the path, and a link inside the folder could
  // still lead elsewhere. The limit is the parent of the document's folder, so a link to another
  // place in the project is still accepted.
  return IsRegularFile(path) && IsBelowFolder(path, project) ? path : std::string();
}

int32_t AddGlyphFontFile(std::vector<GlyphFont>& fonts, const std::string& folder, const std::string& source,
                         std::u16string& failure) {
  std::string name = LastName(source);
  // The length test comes first because size() - 4 would wrap round for a shorter name.
  const std::string ending = name.size() >= 4 ? LowerAscii(std::string_view(name).substr(name.size() - 4)) : "";
  if (ending != ".ttf" && ending != ".otf") {
    failure = U16(name) + u": not a .ttf or .otf font";
    return -1;
  }
  if (!IsRegularFile(source)) {
    failure = U16(name) + u": not found";
    return -1;
  }
  const std::string fontsFolder = JoinPath(folder, "fonts");
  if (!CreateDirAll(fontsFolder)) {
    failure = U16(LastName(source)) + u": can't be copied";
    return -1;
  }
  std::string target = JoinPath(fontsFolder, name);
  // A font that already lies in the fonts folder under this name is not copied onto itself; it
  // only gets an entry.
  if (!SamePath(ResolvedPath(target), ResolvedPath(source))) {
    const std::string sourceName = LastName(source);
    for (int64_t n = 2; PathExists(target) || QueryFile(target, false).exists; ++n) {
      // Built from the source's name each time so that the numbers don't pile up: "icons.ttf" is
      // followed by "icons2.ttf" and "icons3.ttf", not "icons23.ttf".
      name = Stem(sourceName) + std::to_string(n) + Extension(sourceName);
      target = JoinPath(fontsFolder, name);
    }
    if (!CopyFile(source, target, CopyExisting::Keep)) {
      failure = U16(sourceName) + u": can't be copied";
      return -1;
    }
  }
  // The list changes only after the file is in place, so every failure above leaves it as it was.
  // The key follows the name the copy got: "icons2.ttf" suggests "icons2".
  fonts.push_back({MakeGlyphFontKey(fonts, U16(Stem(name))), u"", u"fonts/" + U16(name)});
  return static_cast<int32_t>(fonts.size()) - 1;
}

int64_t GlyphCodeValue(std::u16string_view text) { return HexValue(text); }

// 0 stands for no entry, an unreadable value and a stored zero alike. The search ends at the first
// entry of the spec even when its value is bad, and NumberGlyphs repairs that same entry.
int32_t GlyphCodeOf(const GlyphFontsDoc& doc, std::u16string_view spec) {
  for (const KeyValue& e : doc.codes)
    if (FormUtil_EqualNoCase(e.key, spec)) {
      const int64_t v = HexValue(e.value);
      return v < 0 ? 0 : static_cast<int32_t>(v);
    }
  return 0;
}

// Used on both sides: NumberGlyphs keeps off these code points, and PlanGlyphFont puts the
// toolkit's icons on them. A number missing here could be given to a project glyph as well.
const std::vector<int32_t>& ReservedGlyphCodes() {
  static const std::vector<int32_t> kReserved = {
      0xF2A3, 0xF2B0, 0xE824, 0xE24E, 0xF4A3, 0xF869, 0xF3F1, 0xF63D, 0xF369, 0xF291, 0xF28D, 0xF294, 0xF67F,
      0xF13D, 0xF6A9, 0xF418, 0xF42E, 0xF582, 0xF378, 0xE557, 0xF605, 0xF72A, 0xF34C, 0xF70F, 0xE78F, 0xF68F,
      0xE206, 0xEE6F, 0xEE86, 0xED69, 0xF638, 0xF79F, 0xF799, 0xF7A1, 0xF7A4, 0xF81F, 0x2713, 0x203A};
  return kReserved;
}

// Counts on from the highest code and doesn't fill gaps, so a glyph keeps the number it has. With
// E000 and E205 in the document `next` starts at E206, which is reserved, so the first new glyph
// gets E207.
bool NumberGlyphs(GlyphFontsDoc& doc, const std::vector<std::u16string>& specs) {
  int64_t next = 0xE000;
  for (const KeyValue& e : doc.codes) {
    const int64_t v = HexValue(e.value);
    if (v >= next) next = v + 1;
  }
  const std::vector<int32_t>& reserved = ReservedGlyphCodes();
  auto isReserved = [&](int64_t v) {
    for (int32_t r : reserved)
      if (r == v) return true;
    return false;
  };
  bool added = false;
  for (const std::u16string& spec : specs) {
    const int32_t code = ParseCodePoint(spec);
    if (code == 0 || GlyphCodeOf(doc, spec) != 0) continue;
    while (isReserved(next)) ++next;
    // U+F8FF is the last private use code point. The specs left over stay without a code, while
    // those numbered before this point keep theirs and are still reported through the result.
    if (next >= 0xF900) break;
    // An entry the lookup finds (the spec in other letter case, its value
    // not a code) takes the number in place; one under the canonical name
    // beside it would never be found, and every build would number it anew.
    bool placed = false;
    for (KeyValue& e : doc.codes)
      if (FormUtil_EqualNoCase(e.key, spec)) {
        e.value = HexText(next);
        placed = true;
        break;
      }
    if (!placed) ValueList_Set(doc.codes, GlyphSpec_Format(GlyphSpec_Font(spec), code), HexText(next), 0);
    ++next;
    added = true;
  }
  return added;
}

// Goes by the file's name alone, not by the font's entry, so a project font with a stock file name
// also matches if the licence lies beside it.
std::string GlyphFontLicenceFile(const std::string& fontPath) {
  const std::u16string name = U16(LastName(fontPath));
  for (const StockFont& s : kStock)
    if (FormUtil_EqualNoCase(name, s.file)) {
      const std::string path = JoinPath(ParentDir(fontPath), U8(s.licence));
      return IsRegularFile(path) ? path : std::string();
    }
  return {};
}

void PlanGlyphFont(const GlyphFontsDoc& doc, const std::vector<std::u16string>& used, const std::string& folder,
                   const std::string& library, std::vector<SubsetGlyph>& glyphs, std::vector<std::string>& licences) {
  glyphs.clear();
  licences.clear();
  auto addLicence = [&](const std::string& fontFile) {
    const std::string licence = GlyphFontLicenceFile(fontFile);
    if (licence.empty()) return;
    for (const std::string& l : licences)
      if (l == licence) return;
    licences.push_back(licence);
  };
  for (const std::u16string& g : used) {
    const int32_t i = FindGlyphFont(doc.fonts, GlyphSpec_Font(g));
    if (i < 0) continue;
    const std::string file = ResolveGlyphFontPath(doc.fonts[static_cast<size_t>(i)], folder, library);
    const int32_t target = GlyphCodeOf(doc, g);
    // A glyph whose font file or code is missing is left out without a message; a caller that
    // wants to report it has to check for itself.
    if (file.empty() || target == 0) continue;
    glyphs.push_back({U16(file), ParseCodePoint(g), target, 0});
    addLicence(file);
  }
  // Made from the stock table and not looked up in the document, so the toolkit's icons are
  // planned even when the project has taken Fluent off its list.
  const GlyphFont fluent{std::u16string(kStock[0].key), std::u16string(kStock[0].file), u""};
  if (const std::string file = ResolveGlyphFontPath(fluent, folder, library); !file.empty()) {
    // Source and target are the same code point here, unlike the project's glyphs above, and the
    // last member is 1 where theirs is 0.
    for (int32_t c : ReservedGlyphCodes()) glyphs.push_back({U16(file), c, c, 1});
    addLicence(file);
  }
}

// The document's text goes only into the header; the rest is the same for every project, as the
// numbers themselves live in the font.
std::u16string GenerateAppGlyphs(std::u16string_view glyphsText) {
  std::u16string out = GeneratedFileHeader(u"appGlyphs.vxglyphs", glyphsText);
  Line(out, u"#module \"appGlyphs\"");
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxApp\"");
  Line(out, u"");
  Line(out, u"using vxApp");
  Line(out, u"using vxHost");
  Line(out, u"");
  Line(out, u"' Every glyph the project's forms use, one font, numbered as appGlyphs.vxglyphs says.");
  Line(out, u"#embed gGlyphs_ \"glyphs.ttf\"");
  Line(out, u"");
  Line(out, u"' Before vxApp_Init: the font by its name, and the GLYPH roles drawn in it.");
  Line(out, u"public sub ApplyOptions( byref o as VXAPP_OPTIONS )");
  // The resource name has to be the same in this line and the next. The array starts at 0, so its
  // upper bound plus 1 is its size.
  Line(out, u"    vxHost_AddResourceData( \"res:appGlyphs\", @gGlyphs_( 0 ), ubound( gGlyphs_ ) + 1 )");
  Line(out, u"    o.GlyphFontFile = \"res:appGlyphs\"");
  Line(out, u"end sub");
  return out;
}

}  // namespace vx
