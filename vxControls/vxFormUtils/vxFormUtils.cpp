/*
 * Converts the words and codes of form documents to numbers and back, and provides name lookup,
 * keyed lists and id repair. Name comparison and FormNameIndex share one ASCII-only upper-casing,
 * so they agree on which names are equal. The glyph functions build on GlyphSpec_Code, whose 0
 * means that a text is no spec.
 */
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace {

char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// The result is a view into the argument, so it is valid only as long as that text.
std::u16string_view Trim(std::u16string_view t) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

// Zero is excluded because ParseHexCode returns it for failure; "0000" therefore names no glyph.
bool IsScalar(int32_t code) { return code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF); }

bool HasUPrefix(std::u16string_view t) { return t.size() >= 2 && Upper(t[0]) == u'U' && t[1] == u'+'; }

// A glyph spec: a font, a colon and a code of a Unicode scalar value.
bool IsSpec(std::u16string_view t) { return GlyphSpec_Code(t) != 0; }

}  // namespace

bool FormUtil_EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::u16string FormUtil_NameKey(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) c = Upper(c);
  return key;
}

int32_t FormNameIndex::Find(std::u16string_view name) const {
  const auto found = first_.find(FormUtil_NameKey(name));
  return found == first_.end() ? -1 : found->second;
}

// emplace leaves an existing entry alone, so the first of several equal names keeps its index.
void FormNameIndex::Add(std::u16string_view name, int32_t index) { first_.emplace(FormUtil_NameKey(name), index); }

int32_t ValueList_IndexOf(const ValueList& list, std::u16string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].key == name) return static_cast<int32_t>(i);
  return -1;
}

std::u16string ValueList_Get(const ValueList& list, std::u16string_view name,
                             std::u16string_view fallback) {
  const int32_t i = ValueList_IndexOf(list, name);
  return i < 0 ? std::u16string(fallback) : list[static_cast<size_t>(i)].value;
}

// An existing entry keeps its place in the list. Keys are compared with letter case.
void ValueList_Set(ValueList& list, std::u16string_view name, std::u16string_view value, int32_t kind) {
  const int32_t i = ValueList_IndexOf(list, name);
  if (i >= 0) {
    list[static_cast<size_t>(i)].value = value;
    list[static_cast<size_t>(i)].kind = kind;
    return;
  }
  list.push_back({std::u16string(name), std::u16string(value), kind});
}

// The first of equal ids stays and later ones are cleared, then the gaps are filled. {5, 5, -1}
// becomes {5, 1, 2} with preferIndex and {5, 6, 7} without.
void NormalizeIds(std::vector<int32_t>& ids, bool preferIndex) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] >= 0 && std::find(ids.begin(), ids.begin() + static_cast<long>(i), ids[i]) != ids.begin() + static_cast<long>(i))
      ids[i] = -1;
  int32_t m = -1;
  for (int32_t id : ids) m = std::max(m, id);
  for (size_t j = 0; j < ids.size(); ++j) {
    if (ids[j] < 0) {
      const int32_t idx = static_cast<int32_t>(j);
      // The whole list is searched because a later entry may own this number already: {-1, 0}
      // becomes {1, 0}.
      if (preferIndex && std::find(ids.begin(), ids.end(), idx) == ids.end())
        ids[j] = idx;
      else
        ids[j] = m + 1;
    }
    // m stays the highest id so far, so m + 1 is unused.
    m = std::max(m, ids[j]);
  }
}

// Words are separated by spaces and must be lower case. "none" adds no bit, so it gives 0 just as
// an empty text does; an unknown word discards the bits gathered before it.
bool ParseAnchorText(std::u16string_view text, int32_t* anchors) {
  int32_t bits = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u' ') {
      ++i;
      continue;
    }
    size_t j = text.find(u' ', i);
    if (j == std::u16string_view::npos) j = text.size();
    const std::u16string_view w = text.substr(i, j - i);
    if (w == u"left") bits |= VX_ANCHOR_LEFT;
    else if (w == u"top") bits |= VX_ANCHOR_TOP;
    else if (w == u"right") bits |= VX_ANCHOR_RIGHT;
    else if (w == u"bottom") bits |= VX_ANCHOR_BOTTOM;
    else if (w != u"none") {
      if (anchors) *anchors = VX_ANCHOR_LEFT | VX_ANCHOR_TOP;
      return false;
    }
    i = j;
  }
  if (anchors) *anchors = bits;
  return true;
}

std::u16string AnchorText(int32_t anchors) {
  static constexpr std::u16string_view kWords[4] = {u"left", u"top", u"right", u"bottom"};
  std::u16string out;
  // The word order is the bit order: 5 gives "left right". Higher bits are ignored.
  for (int b = 0; b < 4; ++b) {
    if (!(anchors & (1 << b))) continue;
    if (!out.empty()) out += u' ';
    out += kWords[b];
  }
  return out.empty() ? u"none" : out;
}

namespace {
// A word's place in this table is its dock number, for parsing and writing alike, so the order
// must not change.
constexpr std::u16string_view kDockWords[6] = {u"none", u"top", u"bottom", u"left", u"right", u"fill"};
}

bool ParseDockText(std::u16string_view text, int32_t* dock) {
  for (int32_t i = 0; i < 6; ++i)
    if (text == kDockWords[i]) {
      if (dock) *dock = i;
      return true;
    }
  if (dock) *dock = VX_DOCK_NONE;
  return false;
}

std::u16string DockText(int32_t dock) {
  return std::u16string(dock >= 1 && dock <= 5 ? kDockWords[dock] : kDockWords[0]);
}

int32_t ParseHexCode(std::u16string_view text) {
  // Six digits fill 24 bits at most, so the sum below cannot overflow.
  if (text.size() < 2 || text.size() > 6) return 0;
  int32_t v = 0;
  for (char16_t c : text) {
    c = Upper(c);
    int32_t d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return 0;
    v = v * 16 + d;
  }
  return v;
}

int32_t GlyphSpec_Code(std::u16string_view spec) {
  const size_t p = spec.find(u':');
  // A spec needs a font before its first colon; a second colon fails as a hexadecimal digit.
  if (p == std::u16string_view::npos || p == 0) return 0;
  const int32_t code = ParseHexCode(spec.substr(p + 1));
  // Six digits reach past the last code point, and surrogates are no
  // characters: either would become broken UTF-16.
  return IsScalar(code) ? code : 0;
}

std::u16string GlyphSpec_Font(std::u16string_view spec) {
  if (!IsSpec(spec)) return {};
  return std::u16string(spec.substr(0, spec.find(u':')));
}

std::u16string GlyphSpec_CodeText(std::u16string_view spec) {
  if (!IsSpec(spec)) return std::u16string(spec);
  return std::u16string(spec.substr(spec.find(u':') + 1));
}

std::u16string GlyphSpec_Text(std::u16string_view spec) {
  const int32_t code = GlyphSpec_Code(spec);
  if (code == 0) return std::u16string(spec);
  std::u16string out;
  if (code > 0xFFFF) {
    // Code points above 0xFFFF need a surrogate pair: 0x1F600 leaves 0xF600, which splits into
    // 0xD83D and 0xDE00.
    const int32_t v = code - 0x10000;
    out += static_cast<char16_t>(0xD800 + (v >> 10));
    out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  } else {
    out += static_cast<char16_t>(code);
  }
  return out;
}

std::u16string GlyphSpec_Format(std::u16string_view font, int32_t code) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string digits;
  uint32_t v = static_cast<uint32_t>(code);
  // Runs at least once, so 0 yields a digit too. Padding then makes 0x41 into "0041", while longer
  // codes keep their length.
  do {
    digits.insert(digits.begin(), kHex[v & 15]);
    v >>= 4;
  } while (v);
  while (digits.size() < 4) digits.insert(digits.begin(), u'0');
  return std::u16string(font) + u":" + digits;
}

// Tries a full spec first, then a bare or "U+" code, which takes the font of `current`: "e8a5"
// with "Fluent:E700" gives "Fluent:E8A5". Short words made of hexadecimal letters, such as "add",
// count as codes too.
std::u16string GlyphSpec_Normalize(std::u16string_view text, std::u16string_view current) {
  std::u16string_view t = Trim(text);
  if (t.empty()) return {};
  if (IsSpec(t) && !HasUPrefix(t)) return GlyphSpec_Format(GlyphSpec_Font(t), GlyphSpec_Code(t));
  std::u16string_view digits = HasUPrefix(t) ? t.substr(2) : t;
  const int32_t code = ParseHexCode(digits);
  if (IsScalar(code)) {
    std::u16string font = GlyphSpec_Font(current);
    // The font is empty when `current` is no spec itself.
    if (font.empty()) font = u"Fluent";
    return GlyphSpec_Format(font, code);
  }
  // Literal text is returned as typed, with its outer blanks.
  return std::u16string(text);
}
