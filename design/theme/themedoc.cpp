/*
 * Converts between .vxtheme text and the theme document. Reading parses the text into a TOML tree,
 * then walks it section by section; colours pass through ReadThemeColor, and a rejected value is
 * noted with its line and left out while the walk goes on. Writing goes the other way in a fixed
 * order and omits optional values that equal their defaults, so they read back the same.
 * TomlValueText links the two: parts that are not interpreted here are stored as TOML text on
 * reading and written back without further quoting.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "design/formfile/formfile.h"
#include "design/theme/theme.h"

namespace vx {

namespace {

constexpr std::string_view kFileKeys = "format name accent dark light fonts shape controls styles";

bool IsRoleName(std::string_view key) { return vxTheme_RoleIndex(key) >= 0; }

// An integer value cut into the range of the document's 32-bit fields.
int32_t IntOr(const TomlNode& table, std::string_view key, int32_t fallback) {
  // A missing key and a value of another kind both give the fallback, so a float such as 4.0 is
  // not taken as 4.
  const TomlNode* n = table.Find(key);
  if (!n || n->kind != TomlKind::Integer) return fallback;
  // Cutting comes before the cast, which would otherwise change the value: 3000000000 becomes
  // 2147483647.
  if (n->integer > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n->integer < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n->integer);
}

// A message of the reader with the line of the value it is about, so that
// the user can find the value to mend.
void Note(ThemeDoc& doc, std::u16string text, const TomlNode& value) {
  doc.messages.push_back(std::move(text));
  doc.messageLines.push_back(value.line);
}

void ReportUnknownKeys(const TomlNode& table, std::string_view allowed, std::u16string_view context,
                       ThemeDoc& doc) {
  // The spaces around both the list and the key make only whole words match: "form" is not found
  // in " format ".
  const std::string padded = " " + std::string(allowed) + " ";
  for (size_t i = 0; i < table.keys.size(); ++i)
    if (padded.find(" " + table.keys[i] + " ") == std::string::npos)
      Note(doc, std::u16string(context) + u": unknown key '" + U16(table.keys[i]) + u"'", table.values[i]);
}

std::u16string ReadThemeColor(const TomlNode& value, std::u16string_view context, bool allowRoles,
                              bool allowPairs, ThemeDoc& doc) {
  std::u16string text;
  if (value.IsTable()) {
    ReportUnknownKeys(value, "dark light", context, doc);
    // A table is folded into the "dark|light" text form, so that pairs and single colours go
    // through the same normalising call below, where the two flags decide what is accepted.
    text = TomlTextAt(value, "dark") + u"|" + TomlTextAt(value, "light");
  } else if (value.kind != TomlKind::String) {
    Note(doc, std::u16string(context) + u": not a colour", value);
    // Empty means rejected, and the message has already been noted, so callers just skip the
    // value.
    return {};
  } else {
    text = U16(value.text);
  }
  std::u16string c = NormalizeColorText(text, allowRoles, allowPairs);
  if (c.empty()) Note(doc, std::u16string(context) + u": " + BadColorMessage(text), value);
  return c;
}

void ReadThemeVariant(const TomlNode& table, ThemeVariant& variant, std::u16string_view v, ThemeDoc& doc) {
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::string& key = table.keys[i];
    const TomlNode& value = table.values[i];
    if (key == "accent") {
      variant.accent = ReadThemeColor(value, std::u16string(v) + u".accent", false, false, doc);
    } else if (value.IsTable()) {
      // Tables are caught before the role test, so a sub-table is kept raw whatever its name, and
      // its values are stored as TOML text for the writer.
      ThemeRawTable raw;
      raw.name = U16(key);
      for (size_t j = 0; j < value.keys.size(); ++j)
        ValueList_Set(raw.entries, U16(value.keys[j]), TomlValueText(value.values[j]), 0);
      variant.tables.push_back(std::move(raw));
    } else if (!IsRoleName(key)) {
      Note(doc, std::u16string(v) + u": '" + U16(key) + u"' is not a theme role", value);
    } else {
      std::u16string c = ReadThemeColor(value, std::u16string(v) + u"." + U16(key), false, false, doc);
      // Nine characters are "#" and eight digits; keeping the first seven drops the last two
      // digits, so "#10203080" is stored as "#102030" and Window carries no alpha.
      if (key == "Window" && c.size() == 9) c.resize(7);
      if (!c.empty()) ValueList_Set(variant.roles, U16(key), c, 0);
    }
  }
}

void ReadControlColors(const TomlNode& table, ThemeControlColors& record, std::u16string_view prefix,
                       ThemeDoc& doc) {
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::u16string key = U16(table.keys[i]);
    // Roles and pairs are allowed here, unlike in a variant. Whether the type has such a colour is
    // not asked while reading; CheckTheme does that.
    const std::u16string c = ReadThemeColor(table.values[i], std::u16string(prefix) + u"." + key, true, true, doc);
    if (!c.empty()) ValueList_Set(record.colors, key, c, 0);
  }
}

// Everything but the parse and the format check, into the fresh `doc`.
void ReadThemeTree(const TomlNode& root, ThemeDoc& doc) {
  ReportUnknownKeys(root, kFileKeys, u"file", doc);
  doc.name = TomlTextAt(root, "name");
  if (const TomlNode* a = root.Find("accent")) doc.accent = ReadThemeColor(*a, u"accent", false, false, doc);
  if (const TomlNode* d = root.Find("dark"); d && d->IsTable()) ReadThemeVariant(*d, doc.dark, u"dark", doc);
  if (const TomlNode* l = root.Find("light"); l && l->IsTable()) ReadThemeVariant(*l, doc.light, u"light", doc);

  if (const TomlNode* f = root.Find("fonts"); f && f->IsTable()) {
    ReportUnknownKeys(*f, "ui glyph mono embed", u"fonts", doc);
    // Anything but the boolean true leaves embedding off.
    if (const TomlNode* e = f->Find("embed")) doc.embed = e->kind == TomlKind::Boolean && e->boolean;
    if (const TomlNode* g = f->Find("glyph")) doc.glyphFont = TomlValueText(*g);
    if (const TomlNode* u = f->Find("ui"); u && u->IsTable()) {
      ReportUnknownKeys(*u, "file bold size", u"fonts.ui", doc);
      doc.uiFontFile = TomlTextAt(*u, "file");
      doc.uiBoldFile = TomlTextAt(*u, "bold");
      doc.uiFontSize = IntOr(*u, "size", 0);
    }
    if (const TomlNode* m = f->Find("mono"); m && m->IsTable()) {
      ReportUnknownKeys(*m, "file", u"fonts.mono", doc);
      doc.monoFontFile = TomlTextAt(*m, "file");
    }
  }

  if (const TomlNode* s = root.Find("shape"); s && s->IsTable()) {
    ReportUnknownKeys(*s, "CornerRadius BorderWidth", u"shape", doc);
    doc.cornerRadius = IntOr(*s, "CornerRadius", -1);
    doc.borderWidth = IntOr(*s, "BorderWidth", -1);
  }

  if (const TomlNode* c = root.Find("controls"); c && c->IsTable()) {
    for (size_t i = 0; i < c->keys.size(); ++i) {
      const std::u16string type = U16(c->keys[i]);
      if (!c->values[i].IsTable()) {
        Note(doc, u"controls." + type + u": not a table", c->values[i]);
        continue;
      }
      // The type name is taken as written, and the record is kept even when none of its colours
      // were accepted.
      ThemeControlColors record;
      record.type = type;
      ReadControlColors(c->values[i], record, u"controls." + type, doc);
      doc.controls.push_back(std::move(record));
    }
  }

  if (const TomlNode* y = root.Find("styles"); y && y->IsTable()) {
    for (size_t i = 0; i < y->keys.size(); ++i) {
      const std::u16string name = U16(y->keys[i]);
      const TomlNode& table = y->values[i];
      if (!table.IsTable()) {
        Note(doc, u"styles." + name + u": not a table", table);
        continue;
      }
      ThemeStyle style;
      style.name = name;
      for (size_t j = 0; j < table.keys.size(); ++j) {
        const std::string& key = table.keys[j];
        const std::u16string context = u"styles." + name + u"." + U16(key);
        // The role test comes before the table test, the reverse of ReadThemeVariant: a style's
        // role may itself be a table, as in Text = { dark = ..., light = ... }, and must not be
        // taken for a control type.
        if (IsRoleName(key)) {
          const std::u16string c = ReadThemeColor(table.values[j], context, true, true, doc);
          if (!c.empty()) ValueList_Set(style.colors, U16(key), c, 0);
        } else if (table.values[j].IsTable()) {
          ThemeControlColors record;
          record.type = U16(key);
          ReadControlColors(table.values[j], record, context, doc);
          style.controls.push_back(std::move(record));
        } else {
          Note(doc, context + u": '" + U16(key) + u"' is not a theme role", table.values[j]);
        }
      }
      doc.styles.push_back(std::move(style));
    }
  }
}

// ---- Writing ------------------------------------------------------------------

void Line(std::u16string& out, std::u16string_view text) {
  out += text;
  out += u'\n';
}

// Keys and table names as read may need quotes to stand in the file again.
std::u16string Key(std::u16string_view key) { return TomlKeyText(key); }

// Walks the toolkit's roles rather than the list, so the order written is fixed and does not
// depend on the order in which the roles were read.
void WriteRoleColors(std::u16string& out, const ValueList& list) {
  for (uint32_t r = 0; r < static_cast<uint32_t>(kThemeRoleCount); ++r) {
    const std::u16string role = U16(vxTheme_RoleName(r));
    const int32_t at = ValueList_IndexOf(list, role);
    if (at >= 0) Line(out, ThemeColorLine(role, list[static_cast<size_t>(at)].value));
  }
}

// The control catalogue is not part of the program yet, so no type is known
// to it: a table's colours are written in the order they were read.
void WriteControlColors(std::u16string& out, const ThemeControlColors& record) {
  for (const KeyValue& e : record.colors) Line(out, ThemeColorLine(e.key, e.value));
}

void WriteThemeVariant(std::u16string& out, const ThemeVariant& variant, std::u16string_view v) {
  // The variant's header is written even when nothing follows it.
  Line(out, u"");
  Line(out, u"[" + std::u16string(v) + u"]");
  if (!variant.accent.empty()) Line(out, u"accent = " + QuoteTomlText(variant.accent));
  WriteRoleColors(out, variant.roles);
  // Sub-tables come last because in TOML a key belongs to the header above it; an accent or role
  // written after them would land in the sub-table.
  for (const ThemeRawTable& raw : variant.tables) {
    Line(out, u"");
    Line(out, u"[" + std::u16string(v) + u"." + Key(raw.name) + u"]");
    // The value is already TOML text, so quoting it again would turn a number or a table into a
    // string.
    for (const KeyValue& e : raw.entries) Line(out, Key(e.key) + u" = " + e.value);
  }
}

std::u16string Decimal(int64_t v) { return U16(std::to_string(v)); }

// The shortest spelling that reads back as the same number.
std::string FloatValueText(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[40];
  // Fifteen significant digits are tried first and 17 are enough for any double. 0.1 stops at the
  // first try; the sum of 0.1 and 0.2 needs all 17 and gives 0.30000000000000004.
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::string s = buf;
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A whole number such as 2 is printed without a point and would read back as an integer, so it
  // becomes "2.0". A text with an exponent, such as "1e+20", is already a float.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

bool ReadThemeToml(std::u16string_view text, ThemeDoc& doc, std::u16string& failure) {
  TomlNode root;
  // The parse goes into a local tree, so a failure leaves the document untouched. On success the
  // tree reader appends to the document's lists, which is why the document must be fresh.
  if (!ParseVersionedToml(text, 1, root, failure)) return false;
  ReadThemeTree(root, doc);
  return true;
}

// Tables and arrays call this again for their members and stay on one line, so the result can
// stand after "key = " at any depth. A date is written bare, since quotes would make it a string.
std::u16string TomlValueText(const TomlNode& value) {
  switch (value.kind) {
    case TomlKind::String: return QuoteTomlText(U16(value.text));
    case TomlKind::Integer: return Decimal(value.integer);
    case TomlKind::Float: return U16(FloatValueText(value.number));
    case TomlKind::Boolean: return value.boolean ? u"true" : u"false";
    case TomlKind::DateTime: return U16(value.text);
    case TomlKind::Table: {
      std::u16string s = u"{ ";
      for (size_t i = 0; i < value.keys.size(); ++i) {
        if (i) s += u", ";
        s += TomlKeyText(U16(value.keys[i])) + u" = " + TomlValueText(value.values[i]);
      }
      return s + u" }";
    }
    case TomlKind::Array: {
      std::u16string s = u"[";
      for (size_t i = 0; i < value.items.size(); ++i) {
        if (i) s += u", ";
        s += TomlValueText(value.items[i]);
      }
      return s + u"]";
    }
    case TomlKind::None: break;
  }
  return {};
}

std::u16string ThemeColorLine(std::u16string_view name, std::u16string_view value) {
  // The first bar separates the halves: "#111111|#eeeeee" gives { dark = "#111111", light =
  // "#eeeeee" }. ReadThemeColor joins them again on reading.
  const size_t bar = value.find(u'|');
  if (bar == std::u16string_view::npos) return TomlKeyText(name) + u" = " + QuoteTomlText(value);
  return TomlKeyText(name) + u" = { dark = " + QuoteTomlText(value.substr(0, bar)) +
         u", light = " + QuoteTomlText(value.substr(bar + 1)) + u" }";
}

std::u16string WriteThemeToml(const ThemeDoc& doc) {
  std::u16string out;
  // The top-level keys have to precede the first table header, or TOML would count them as part of
  // that table.
  Line(out, u"format = 1");
  Line(out, u"name = " + QuoteTomlText(doc.name));
  if (!doc.accent.empty()) Line(out, u"accent = " + QuoteTomlText(doc.accent));
  WriteThemeVariant(out, doc.dark, u"dark");
  WriteThemeVariant(out, doc.light, u"light");

  // The header appears only if at least one font value is set. A size of 0 counts as unset, and
  // the reader restores it when the key is absent.
  const bool uiSet = !doc.uiFontFile.empty() || !doc.uiBoldFile.empty() || doc.uiFontSize != 0;
  if (uiSet || !doc.monoFontFile.empty() || doc.embed || !doc.glyphFont.empty()) {
    Line(out, u"");
    Line(out, u"[fonts]");
    if (doc.embed) Line(out, u"embed = true");
    if (uiSet) {
      std::u16string parts;
      auto add = [&parts](const std::u16string& part) { parts += (parts.empty() ? u"" : u", ") + part; };
      if (!doc.uiFontFile.empty()) add(u"file = " + QuoteTomlText(doc.uiFontFile));
      if (!doc.uiBoldFile.empty()) add(u"bold = " + QuoteTomlText(doc.uiBoldFile));
      if (doc.uiFontSize != 0) add(u"size = " + Decimal(doc.uiFontSize));
      Line(out, u"ui = { " + parts + u" }");
    }
    // Stored as TOML text by the reader, so it goes out unquoted, whether it was a string or a
    // table.
    if (!doc.glyphFont.empty()) Line(out, u"glyph = " + doc.glyphFont);
    if (!doc.monoFontFile.empty()) Line(out, u"mono = { file = " + QuoteTomlText(doc.monoFontFile) + u" }");
  }

  // -1 is what the reader fills in for an absent key, so it is left out; 0 is a real value and is
  // written.
  if (doc.cornerRadius != -1 || doc.borderWidth != -1) {
    Line(out, u"");
    Line(out, u"[shape]");
    if (doc.cornerRadius != -1) Line(out, u"CornerRadius = " + Decimal(doc.cornerRadius));
    if (doc.borderWidth != -1) Line(out, u"BorderWidth = " + Decimal(doc.borderWidth));
  }

  for (const ThemeControlColors& c : doc.controls) {
    Line(out, u"");
    Line(out, u"[controls." + Key(c.type) + u"]");
    WriteControlColors(out, c);
  }

  for (const ThemeStyle& s : doc.styles) {
    Line(out, u"");
    Line(out, u"[styles." + Key(s.name) + u"]");
    // The style's own role colours must come before its control tables, whose headers would
    // otherwise claim them.
    WriteRoleColors(out, s.colors);
    for (const ThemeControlColors& c : s.controls) {
      Line(out, u"");
      Line(out, u"[styles." + Key(s.name) + u"." + Key(c.type) + u"]");
      WriteControlColors(out, c);
    }
  }
  return out;
}

void CopyThemeDoc(ThemeDoc& target, const ThemeDoc& source) {
  // The members are strings, vectors and plain values, so assignment copies them in depth and the
  // two documents share nothing.
  if (&target != &source) target = source;
}

// Assigning a new document also restores the defaults that are not zero, such as the -1 of both
// shape values.
void FreeThemeDoc(ThemeDoc& doc) { doc = ThemeDoc{}; }

}  // namespace vx
