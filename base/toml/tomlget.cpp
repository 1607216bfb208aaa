/*
 * Builds, reads and writes TOML trees, and turns single texts, keys and paths into their TOML
 * forms. A table is two parallel lists, keys and values, which Find searches and Set extends; the
 * getters and setters go through these two. The getters answer a missing key or a value of the
 * wrong kind with a fallback or an empty result, so callers need no checks of their own. The
 * writer walks the tree recursively and takes its quoting from the text forms near the end. File
 * names that are not UTF-8 are kept under a second key as hex digits.
 */
#include "base/toml/tomlget.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "base/text.h"

namespace vx {

// A linear search, so the first equal key counts. A node that is not a table gives null, which
// lets the getters be called on any node.
const TomlNode* TomlNode::Find(std::string_view key) const {
  if (kind != TomlKind::Table) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &values[i];
  return nullptr;
}

TomlNode* TomlNode::Find(std::string_view key) {
  // Casting const away is sound here because this overload runs only on a node that is itself not
  // const.
  return const_cast<TomlNode*>(static_cast<const TomlNode*>(this)->Find(key));
}

// An existing key keeps its place in the order and only its value changes; a new one goes to the
// end. Null means the node is not a table, and then nothing was stored.
TomlNode* TomlNode::Set(std::string_view key, TomlNode value) {
  if (kind != TomlKind::Table) return nullptr;
  if (TomlNode* n = Find(key)) {
    *n = std::move(value);
    return n;
  }
  // Both lists must grow together: index i names a key in one and its value in the other.
  keys.emplace_back(key);
  values.push_back(std::move(value));
  return &values.back();
}

TomlNode TomlNode::Table() {
  TomlNode n;
  n.kind = TomlKind::Table;
  return n;
}
TomlNode TomlNode::Array() {
  TomlNode n;
  n.kind = TomlKind::Array;
  return n;
}
TomlNode TomlNode::String(std::string utf8) {
  TomlNode n;
  n.kind = TomlKind::String;
  n.text = std::move(utf8);
  return n;
}
TomlNode TomlNode::Integer(int64_t v) {
  TomlNode n;
  n.kind = TomlKind::Integer;
  n.integer = v;
  return n;
}
TomlNode TomlNode::Float(double v) {
  TomlNode n;
  n.kind = TomlKind::Float;
  n.number = v;
  return n;
}
TomlNode TomlNode::Boolean(bool v) {
  TomlNode n;
  n.kind = TomlKind::Boolean;
  n.boolean = v;
  return n;
}

std::u16string TomlErrorText(const TomlError& e) {
  return U16("line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " + e.message);
}

Result<TomlNode> ParseTomlText(std::u16string_view text) {
  auto r = ParseToml(U8(text));
  if (!r) return Failed{TomlErrorText(r.Failure())};
  // Calling Value on an rvalue moves the whole tree out instead of copying it.
  return std::move(r).Value();
}

// Writes `root` only on success and `failure` only on failure, so the caller's old tree survives a
// text that cannot be read.
bool ParseVersionedToml(std::u16string_view text, int64_t format, TomlNode& root, std::u16string& failure) {
  auto parsed = ParseTomlText(text);
  if (!parsed) {
    failure = parsed.Failure();
    return false;
  }
  // A missing or non-integer format reads as 0. With 3 expected, such a file fails with "format 0
  // is not one this version reads (expected 3)".
  const int64_t found = GetInt(parsed.Value(), "format", 0);
  if (found != format) {
    failure = u"format " + U16(std::to_string(found)) + u" is not one this version reads (expected " +
              U16(std::to_string(format)) + u")";
    return false;
  }
  root = std::move(parsed).Value();
  return true;
}

// ---- writer ----------------------------------------------------------------

namespace {

bool IsBareKeyChar(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Control characters other than tab cannot stand in any TOML string
// unescaped; a text holding one always takes the basic form with escapes.
bool NeedsBasicForm(std::u16string_view text) {
  // A literal string has no escapes, so it cannot hold its own closing quote, and on one line it
  // cannot hold a line break.
  for (char16_t c : text)
    if (c == u'\'' || c == u'\n' || c == u'\r' || (c < 0x20 && c != u'\t') || c == 0x7F) return true;
  return false;
}

// True only when each element can stand under its own [[...]] header. An empty array has no
// element to carry a header and is written as key = [], and one inline table or plain value among
// the elements keeps the whole array inline.
bool IsArrayOfTables(const TomlNode& n) {
  if (!n.IsArray() || n.items.empty()) return false;
  for (const auto& e : n.items)
    if (!e.IsTable() || e.inlineTable) return false;
  return true;
}

bool IsHeaderTable(const TomlNode& n) { return n.IsTable() && !n.inlineTable; }

std::string FloatText(double v) {
  // Both special cases must return before the ".0" step below, which would turn "inf" into
  // "inf.0".
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[64];
  // Without a precision, to_chars gives the shortest text that reads back as the same double,
  // which fits well within the buffer.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  // Keeps the kind across a round trip: 2.0 comes out as "2", which would read back as an integer,
  // so it becomes "2.0". A text such as "1e+30" is a float already.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

// Declared ahead because inline tables and values call each other for nested content.
std::string ValueText(const TomlNode& n);

std::string KeyText(std::string_view key) { return U8(TomlKey(U16(key))); }

std::string InlineTableText(const TomlNode& n) {
  if (n.keys.empty()) return "{}";
  std::string s = "{ ";
  for (size_t i = 0; i < n.keys.size(); ++i) {
    if (i) s += ", ";
    s += KeyText(n.keys[i]) + " = " + ValueText(n.values[i]);
  }
  return s + " }";
}

std::string ValueText(const TomlNode& n) {
  switch (n.kind) {
    case TomlKind::String: return U8(TomlString(U16(n.text)));
    case TomlKind::Integer: return std::to_string(n.integer);
    case TomlKind::Float: return FloatText(n.number);
    case TomlKind::Boolean: return n.boolean ? "true" : "false";
    // A date-time is held as its text and written without quotes, since quotes would make it a
    // string.
    case TomlKind::DateTime: return n.text;
    case TomlKind::Array: {
      std::string s = "[";
      for (size_t i = 0; i < n.items.size(); ++i) {
        if (i) s += ", ";
        s += ValueText(n.items[i]);
      }
      return s + "]";
    }
    case TomlKind::Table: return InlineTableText(n);
    case TomlKind::None: break;
  }
  // A node without a kind still has to give valid TOML inside an array or inline table, so it
  // becomes an empty string. WriteTable leaves such a key out instead.
  return "''";
}

// Appends the table's content; the caller has already written its header. `path` is the dotted
// name in finished TOML form, empty for the root, and is extended as it stands: a table "b c"
// under "a" gives [a.'b c'].
void WriteTable(std::string& out, const TomlNode& t, const std::string& path) {
  // Plain values must come before any subtable: a key line belongs to the last header above it, so
  // a value written after [sub] would be read as part of sub.
  for (size_t i = 0; i < t.keys.size(); ++i) {
    const TomlNode& v = t.values[i];
    if (IsHeaderTable(v) || IsArrayOfTables(v) || v.kind == TomlKind::None) continue;
    out += KeyText(t.keys[i]) + " = " + ValueText(v) + "\n";
  }
  for (size_t i = 0; i < t.keys.size(); ++i) {
    const TomlNode& v = t.values[i];
    const std::string sub = path.empty() ? KeyText(t.keys[i]) : path + "." + KeyText(t.keys[i]);
    if (IsHeaderTable(v)) {
      // A blank line parts the sections, but none is put at the top of the text.
      if (!out.empty()) out += "\n";
      // The header is written for an empty table too, so the table is still there when the text is
      // read back.
      out += "[" + sub + "]\n";
      WriteTable(out, v, sub);
    } else if (IsArrayOfTables(v)) {
      for (const auto& e : v.items) {
        if (!out.empty()) out += "\n";
        out += "[[" + sub + "]]\n";
        WriteTable(out, e, sub);
      }
    }
  }
}

}  // namespace

std::string WriteTomlValue(const TomlNode& value) { return ValueText(value); }

std::string WriteToml(const TomlNode& root) {
  std::string out;
  WriteTable(out, root, "");
  return out;
}

// ---- getters ---------------------------------------------------------------

bool GetBool(const TomlNode& table, std::string_view key, bool fallback) {
  const TomlNode* n = table.Find(key);
  return n && n->kind == TomlKind::Boolean ? n->boolean : fallback;
}

// The kind must match exactly: a float such as 3.0 gives the fallback and is not rounded.
int64_t GetInt(const TomlNode& table, std::string_view key, int64_t fallback) {
  const TomlNode* n = table.Find(key);
  return n && n->kind == TomlKind::Integer ? n->integer : fallback;
}

double GetFloat(const TomlNode& table, std::string_view key, double fallback) {
  const TomlNode* n = table.Find(key);
  if (!n) return fallback;
  if (n->kind == TomlKind::Float) return n->number;
  // A whole number typed without a point, such as 2, is accepted as 2.0.
  if (n->kind == TomlKind::Integer) return static_cast<double>(n->integer);
  return fallback;
}

std::u16string GetString(const TomlNode& table, std::string_view key, std::u16string_view fallback) {
  const TomlNode* n = table.Find(key);
  return n && n->kind == TomlKind::String ? U16(n->text) : std::u16string(fallback);
}

// Elements of other kinds are left out, so positions can shift: ['a', 1, 'b'] gives a and b.
std::vector<std::u16string> GetStringArray(const TomlNode& table, std::string_view key) {
  std::vector<std::u16string> out;
  const TomlNode* n = table.Find(key);
  if (n && n->IsArray())
    for (const auto& e : n->items)
      if (e.kind == TomlKind::String) out.push_back(U16(e.text));
  return out;
}

std::vector<int32_t> GetIntArray(const TomlNode& table, std::string_view key) {
  std::vector<int32_t> out;
  const TomlNode* n = table.Find(key);
  if (n && n->IsArray())
    for (const auto& e : n->items)
      if (e.kind == TomlKind::Integer) out.push_back(static_cast<int32_t>(static_cast<uint32_t>(e.integer)));
  return out;
}

std::vector<StringPair> GetStringPairs(const TomlNode& table, std::string_view key) {
  std::vector<StringPair> out;
  const TomlNode* n = table.Find(key);
  if (n && n->IsTable())
    for (size_t i = 0; i < n->keys.size(); ++i)
      if (n->values[i].kind == TomlKind::String) out.push_back({U16(n->keys[i]), U16(n->values[i].text)});
  return out;
}

// Returns a copy, so changes to it do not reach the tree; SetTable gives the table in place.
TomlNode GetTable(const TomlNode& table, std::string_view key) {
  const TomlNode* n = table.Find(key);
  return n && n->IsTable() ? *n : TomlNode::Table();
}

std::vector<TomlNode> GetTableArray(const TomlNode& table, std::string_view key) {
  std::vector<TomlNode> out;
  const TomlNode* n = table.Find(key);
  if (n && n->IsArray())
    for (const auto& e : n->items)
      if (e.IsTable()) out.push_back(e);
  return out;
}

// ---- setters ---------------------------------------------------------------

void SetBool(TomlNode& table, std::string_view key, bool value) { table.Set(key, TomlNode::Boolean(value)); }
void SetInt(TomlNode& table, std::string_view key, int64_t value) { table.Set(key, TomlNode::Integer(value)); }
void SetFloat(TomlNode& table, std::string_view key, double value) { table.Set(key, TomlNode::Float(value)); }
void SetString(TomlNode& table, std::string_view key, std::u16string_view value) {
  table.Set(key, TomlNode::String(U8(value)));
}

void SetStringArray(TomlNode& table, std::string_view key, const std::vector<std::u16string>& values) {
  TomlNode a = TomlNode::Array();
  for (const auto& v : values) a.items.push_back(TomlNode::String(U8(v)));
  table.Set(key, std::move(a));
}

void SetIntArray(TomlNode& table, std::string_view key, const std::vector<int32_t>& values) {
  TomlNode a = TomlNode::Array();
  for (int32_t v : values) a.items.push_back(TomlNode::Integer(v));
  table.Set(key, std::move(a));
}

// Returns the table in place, with its content when it was there already. A value of another kind
// under the key is replaced by an empty table.
TomlNode& SetTable(TomlNode& table, std::string_view key) {
  TomlNode* n = table.Find(key);
  if (n && n->IsTable()) return *n;
  n = table.Set(key, TomlNode::Table());
  // Set gives null only when `table` itself is not a table, and then there is nothing to refer to.
  if (!n) Panic("SetTable on a value that is not a table");
  return *n;
}

TomlNode& AppendTableArray(TomlNode& table, std::string_view key) {
  TomlNode* n = table.Find(key);
  // An existing array is extended, whatever it holds; a value of another kind is replaced by a new
  // array.
  if (!n || !n->IsArray()) n = table.Set(key, TomlNode::Array());
  if (!n) Panic("AppendTableArray on a value that is not a table");
  n->items.push_back(TomlNode::Table());
  return n->items.back();
}

// ---- paths -----------------------------------------------------------------

namespace {

// U8 turns each unit that PathFromNative stood for a stray byte back into that byte, so such a
// path fails the check.
bool IsUtf8Path(std::u16string_view path) { return IsValidUtf8(U8(path)); }

// Two lower-case digits for each byte of the native name, high half first: "a" followed by the
// byte E9 gives "61e9".
std::u16string HexOfPath(std::u16string_view path) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  const std::string bytes = U8(path);
  std::u16string hex;
  hex.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The path whose bytes `hex` spells; false for anything else (an odd
// length, a digit that is none, a NUL, which no path holds).
bool PathOfHex(std::u16string_view hex, std::u16string& path) {
  // Each refusal returns before `path` is assigned. GetPathText and GetPathArray rely on this:
  // they pass in the readable path and keep it when the hex is missing or bad.
  if (hex.empty() || hex.size() % 2 != 0) return false;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  path = PathFromNative(bytes);
  return true;
}

}  // namespace

// The readable text is stored under `key` in either case. The hex form is added only when UTF-8
// cannot carry the name: for "caf" and the byte E9, the file shows "caf" with U+FFFD and the hex
// key holds "636166e9".
void SetPathText(TomlNode& table, std::string_view key, std::string_view bytesKey, std::u16string_view path) {
  SetString(table, key, path);
  if (!IsUtf8Path(path)) SetString(table, bytesKey, HexOfPath(path));
}

std::u16string GetPathText(const TomlNode& table, std::string_view key, std::string_view bytesKey) {
  // The readable path is the default, and hex digits that decode replace it. An absent hex key
  // reads as an empty text, which PathOfHex refuses.
  std::u16string path = GetString(table, key, u"");
  (void)PathOfHex(GetString(table, bytesKey, u""), path);
  return path;
}

void SetPathArray(TomlNode& table, std::string_view key, std::string_view bytesKey,
                  const std::vector<std::u16string>& paths) {
  SetStringArray(table, key, paths);
  if (std::all_of(paths.begin(), paths.end(), IsUtf8Path)) return;
  std::vector<std::u16string> hex;
  // Once one path needs it, the hex list covers all of them, since GetPathArray pairs the two
  // lists by position and compares their lengths. An empty path gives an empty entry, which leaves
  // the readable one in place on reading.
  for (const std::u16string& p : paths) hex.push_back(HexOfPath(p));
  SetStringArray(table, bytesKey, hex);
}

std::vector<std::u16string> GetPathArray(const TomlNode& table, std::string_view key, std::string_view bytesKey) {
  std::vector<std::u16string> paths = GetStringArray(table, key);
  const std::vector<std::u16string> hex = GetStringArray(table, bytesKey);
  // A list of bytes that does not match the readable one (an edit by hand)
  // leaves the readable one as it is.
  if (hex.size() == paths.size())
    for (size_t i = 0; i < hex.size(); ++i) (void)PathOfHex(hex[i], paths[i]);
  return paths;
}

// ---- text forms ------------------------------------------------------------

namespace {

// A TOML file is UTF-8 throughout, and one byte that is not makes the whole
// file unreadable: the bytes of a file name that is not UTF-8, which
// Utf8FromUtf16 would write as they are, are written as U+FFFD.
std::u16string WithoutNameBytes(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const char16_t c = out[i];
    // A real surrogate pair is stepped over whole, because its second half may lie in the range of
    // the stood-for bytes: U+1F480 is D83D DC80 and must stay.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) ++i;
    else if (c >= 0xDC80 && c <= 0xDCFF) out[i] = 0xFFFD;
  }
  return out;
}

// A basic string; a tab is kept as it is (valid TOML) unless `escapeTab`.
std::u16string BasicString(std::u16string_view text, bool escapeTab) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string s = u"\"";
  for (char16_t c : WithoutNameBytes(text)) {
    switch (c) {
      case u'\\': s += u"\\\\"; break;
      case u'"': s += u"\\\""; break;
      case u'\n': s += u"\\n"; break;
      case u'\r': s += u"\\r"; break;
      case u'\t': s += escapeTab ? u"\\t" : u"\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          s += u"\\u00";
          s += kHex[(c >> 4) & 0xF];
          s += kHex[c & 0xF];
        } else {
          s += c;
        }
    }
  }
  return s + u"\"";
}

}  // namespace

// Prefers the literal form, where backslashes and double quotes stand as they are: C:\dir becomes
// 'C:\dir'. A text such as it's holds a single quote and becomes "it's".
std::u16string TomlString(std::u16string_view text) {
  if (!NeedsBasicForm(text)) return u"'" + WithoutNameBytes(text) + u"'";
  return BasicString(text, false);
}

std::u16string QuoteTomlText(std::u16string_view text) { return BasicString(text, true); }

std::u16string TomlKey(std::u16string_view text) {
  // An empty key is valid TOML only in quotes. A dot also forces them, as a bare a.b would mean
  // key b in table a.
  bool bare = !text.empty();
  for (char16_t c : text)
    if (!IsBareKeyChar(c)) bare = false;
  return bare ? std::u16string(text) : TomlString(text);
}

std::u16string QuoteTomlTextAllControls(std::u16string_view text) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string out = u"\"";
  for (char16_t c : WithoutNameBytes(text)) {
    if (c < 0x20 || c == 0x7F) {
      out += u"\\u00";
      out += kHex[(c >> 4) & 15];
      out += kHex[c & 15];
    } else if (c == u'"' || c == u'\\') {
      out += u'\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + u"\"";
}

// The same test for bare keys as in TomlKey, but other keys come out in double quotes with tabs
// escaped, never in the literal form.
std::u16string TomlKeyText(std::u16string_view text) {
  bool bare = !text.empty();
  for (char16_t c : text)
    if (!IsBareKeyChar(c)) bare = false;
  return bare ? std::u16string(text) : QuoteTomlText(text);
}

std::u16string TomlInlineTable(const std::vector<StringPair>& pairs) {
  std::u16string s;
  for (size_t i = 0; i < pairs.size(); ++i) {
    // A key given twice would make the table unreadable: the later pair
    // wins, as a later NAME=value does for a run or the compiler.
    const auto later = std::find_if(pairs.begin() + static_cast<std::ptrdiff_t>(i) + 1, pairs.end(),
                                    [&](const StringPair& p) { return p.key == pairs[i].key; });
    // Leaving out the earlier pair also sets the order: A=1, B=2, A=3 gives { B = '2', A = '3' }.
    if (later != pairs.end()) continue;
    // Tests the text rather than the index, because the first pairs may have been skipped.
    s += s.empty() ? u"{ " : u", ";
    s += TomlKey(pairs[i].key) + u" = " + TomlString(pairs[i].text);
  }
  return s.empty() ? u"{}" : s + u" }";
}

std::u16string TomlStringArray(const std::vector<std::u16string>& values) {
  std::u16string s = u"[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += u", ";
    s += TomlString(values[i]);
  }
  return s + u"]";
}

namespace {

std::u16string TrimRow(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t' || text[e - 1] == u'\r')) --e;
  return std::u16string(text.substr(b, e - b));
}

}  // namespace

// Finds a key's line, counted from 1, by scanning the rows without parsing them; 0 means not
// found. An empty `table` stands for the keys above the first header. Names are compared as
// written, quotes included.
int64_t LineOfKey(std::u16string_view text, std::string_view table, std::string_view key) {
  // A byte-order mark in front is no part of the first line's header or key.
  if (!text.empty() && text.front() == u'\uFEFF') text.remove_prefix(1);
  const std::u16string wantTable = U16(table), wantKey = U16(key), dotted = wantTable + u"." + wantKey;
  std::u16string current;
  int64_t line = 0;
  for (size_t at = 0; at <= text.size();) {
    // The last row may lack a line feed; `end` is then the text's length, and the step past it
    // ends the loop.
    const size_t end = std::min(text.find(u'\n', at), text.size());
    ++line;
    const std::u16string row = TrimRow(text.substr(at, end - at));
    at = end + 1;
    if (row.empty() || row[0] == u'#') continue;
    if (row[0] == u'[') {
      const size_t close = row.find(u']');
      // Takes what lies between the first bracket and the first closing one. [[x]] therefore gives
      // "[x", and keys below it do not count as those of table x.
      current = close == std::u16string::npos ? u"" : TrimRow(row.substr(1, close - 1));
      continue;
    }
    const size_t eq = row.find(u'=');
    if (eq == std::u16string::npos) continue;
    const std::u16string name = TrimRow(row.substr(0, eq));
    // Two spellings match: for table "build" and key "out", either out = 1 below [build], or
    // build.out = 1 above the first header.
    if ((current == wantTable && name == wantKey) || (current.empty() && !wantTable.empty() && name == dotted)) return line;
  }
  return 0;
}

}  // namespace vx
