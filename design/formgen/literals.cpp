// Literals and expressions of generated code: how a text becomes a vexa
// string literal or a translation call, and how a property value of each
// type becomes an expression. The translation catalogue, the design surface
// and the generated code rely on the same forms.
#include "design/formfile/formdoc.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "vxControls/vxCatalog/vxCatalogData.h"

namespace vx {

namespace {

// Process-wide generator state; callers set it around one generation.
std::vector<GlyphCodeEntry> gGlyphCodes;
bool gCollecting = false;
TextPairs gCollected;

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

std::u16string HexUpper(int32_t code, size_t minDigits) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  do {
    out.insert(out.begin(), kDigits[code & 15]);
    code >>= 4;
  } while (code != 0);
  while (out.size() < minDigits) out.insert(out.begin(), u'0');
  return out;
}

// A glyph table code is written into the source as hexadecimal digits, so
// only a code that is nothing else may stand there.
bool IsGlyphCodeText(std::u16string_view code) {
  if (code.empty() || code.size() > 6) return false;
  for (char16_t c : code)
    if (!IsHexDigit(c)) return false;
  return true;
}

std::u16string GlyphExpression(std::u16string_view value) {
  const int32_t code = ParseCodePoint(value);
  if (code == 0) return QuoteText(value);
  const std::u16string_view font = value.substr(0, value.find(u':'));
  const std::u16string canonical = AsciiUpper(std::u16string(font) + u":" + HexUpper(code, 4));
  for (const GlyphCodeEntry& e : gGlyphCodes)
    if (AsciiUpper(e.name) == canonical && IsGlyphCodeText(e.code))
      return u"wchr( &h" + AsciiUpper(e.code) + u" )";
  return u"wchr( &h" + HexUpper(code, 1) + u" )";
}

std::u16string EnumConstant(std::u16string_view value, std::u16string_view map) {
  const std::u16string haystack = u"," + std::u16string(map) + u",";
  const std::u16string needle = u"," + std::u16string(value) + u"=";
  const size_t at = haystack.find(needle);
  if (at == std::u16string::npos) return u"0";
  const size_t start = at + needle.size();
  return haystack.substr(start, haystack.find(u',', start) - start);
}

}  // namespace

std::u16string QuoteText(std::u16string_view text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    if (c == u'"') {
      out += u"\"\"";
    } else if (c < 32 || c == 127) {
      out += u"\" & chr( ";
      out += Num(c);
      out += u" ) & \"";
    } else {
      out += c;
    }
  }
  out += u'"';
  return out;
}

std::u16string TranslatedText(const FormDoc& form, std::u16string_view key, std::u16string_view text) {
  if (!form.translate || TrimSpaces(text).empty()) return QuoteText(text);
  const std::u16string fullKey = form.module_name + u"." + std::u16string(key);
  if (gCollecting) gCollected.emplace_back(fullKey, std::u16string(text));
  return u"vxForms_Tr( " + QuoteText(fullKey) + u", " + QuoteText(text) + u" )";
}

std::u16string ValueExpression(std::u16string_view value, PropType type, std::u16string_view enumMap) {
  switch (type) {
    case PROP_BOOL:
    case PROP_INT:
    case PROP_FLOAT: return std::u16string(value);
    case PROP_ENUM: return EnumConstant(value, enumMap);
    case PROP_COLOR: return std::u16string(value) + u"ul";
    case PROP_FONT: return u"vxForm_Font( Handle, VXFONT_" + std::u16string(value) + u" )";
    case PROP_GLYPH: return GlyphExpression(value);
    default: return QuoteText(value);
  }
}

std::u16string GlyphFontRole(const FormControl& control) {
  return ValueList_Get(control.props, u"GlyphFont", u"") == u"GLYPH_LARGE" ? u"GLYPH_LARGE" : u"GLYPH";
}

int32_t GlyphFontSize(const FormControl& control) {
  const std::u16string v = ValueList_Get(control.props, u"GlyphFont", u"");
  if (v.empty() || v.size() > 9) return 0;
  int32_t size = 0;
  for (char16_t c : v) {
    if (c < u'0' || c > u'9') return 0;
    size = size * 10 + (c - u'0');
  }
  return size;
}

std::u16string ParenArgs(std::u16string_view text) {
  return text.empty() ? std::u16string(u"( )") : u"( " + std::u16string(text) + u" )";
}

void SetGlyphCodeTable(const std::vector<GlyphCodeEntry>& table) { gGlyphCodes = table; }

void SetTextCollection(bool on) { gCollecting = on; }

TextPairs TakeCollectedTexts() {
  TextPairs out;
  out.swap(gCollected);
  return out;
}

}  // namespace vx
