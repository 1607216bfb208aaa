// The .vxreport file: the writer builds the text itself in a fixed order,
// leaving out keys that hold their defaults; the reader checks everything
// against the format and collects every problem as one line.
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "vxControls/vxReportDef/vxReportDef.h"

using vx::TomlKind;
using vx::TomlNode;

namespace {

// Decimal digits, with a minus sign when negative. The writer uses it for whole numbers, the
// reader for the positions it names in messages.
std::u16string Dec(int64_t n) { return vx::U16(std::to_string(n)); }

// ---- Writing ------------------------------------------------------------------

struct Writer {
  std::u16string out;
  void Line(std::u16string_view s) {
    out += s;
    out += u'\n';
  }
  void Text(std::u16string_view indent, std::u16string_view key, std::u16string_view text) {
    // An empty text writes no line, and the reader leaves a field alone when its key is missing.
    // Where the default is a word instead of an empty text, as with mm for units, the caller tests
    // for that word before it calls.
    if (text.empty()) return;
    Line(std::u16string(indent) + std::u16string(key) + u" = " + QuoteReportText(text));
  }
  void Bool(std::u16string_view indent, std::u16string_view key, bool flag) {
    // Writes the flag whatever its value; the caller decides whether the line is needed. That is
    // why a band writes can_grow only when false and an item writes it only when true: their
    // defaults differ.
    Line(std::u16string(indent) + std::u16string(key) + (flag ? u" = true" : u" = false"));
  }
};

std::u16string PointsList(const float* v, int n) {
  // Four measures come out as [56.69, 20, 0.5, 10], each in the short form of FormatPoints.
  std::u16string s = u"[";
  for (int i = 0; i < n; ++i) {
    if (i) s += u", ";
    s += FormatPoints(v[i]);
  }
  return s + u"]";
}

// ---- Reading ----------------------------------------------------------------

struct Reader {
  // A reference to one text shared by all the reading steps. Each problem makes it longer, so a
  // step can compare its length before and after a read to learn whether that read failed.
  std::u16string& errors;
  void Add(std::u16string_view line) { AppendErrorLine(errors, line); }
  void Typed(std::u16string_view context, std::string_view key, std::u16string_view what) {
    Add(std::u16string(context) + u": " + vx::U16(key) + u" must be " + std::u16string(what));
  }

  void ReadText(const TomlNode& t, std::string_view key, std::u16string& field, std::u16string_view ctx) {
    const TomlNode* v = t.Find(key);
    // The readers below share this pattern: a missing key keeps what the field held, which is how
    // defaults survive, and a value of the wrong kind adds a line and keeps the field as well.
    // Reading goes on either way, so one pass collects many problems.
    if (!v) return;
    if (v->kind == TomlKind::String)
      field = vx::U16(v->text);
    else
      Typed(ctx, key, u"text");
  }
  void ReadNumber(const TomlNode& t, std::string_view key, float& field, std::u16string_view ctx) {
    const TomlNode* v = t.Find(key);
    if (!v) return;
    // TOML keeps integers and floats apart, and FormatPoints writes whole measures without a
    // point, so both kinds have to be accepted: 20 as well as 20.5.
    if (v->kind == TomlKind::Integer)
      field = float(v->integer);
    else if (v->kind == TomlKind::Float)
      field = float(v->number);
    else
      Typed(ctx, key, u"a number");
  }
  bool ReadWhole(const TomlNode& t, std::string_view key, int64_t& field, std::u16string_view ctx) {
    const TomlNode* v = t.Find(key);
    if (!v) return false;
    // The result is true only when a number was stored; a missing key and a wrong kind both give
    // false, and only the wrong kind adds a line. A float is refused even when it is whole, so 3.0
    // does not pass for 3.
    if (v->kind == TomlKind::Integer) {
      field = v->integer;
      return true;
    }
    Typed(ctx, key, u"a whole number");
    return false;
  }
  void ReadBool(const TomlNode& t, std::string_view key, bool& field, std::u16string_view ctx) {
    const TomlNode* v = t.Find(key);
    if (!v) return;
    if (v->kind == TomlKind::Boolean)
      field = v->boolean;
    else
      Typed(ctx, key, u"true or false");
  }
  const TomlNode* ReadTableList(const TomlNode& t, std::string_view key, std::u16string_view ctx) {
    const TomlNode* v = t.Find(key);
    if (!v) return nullptr;
    // An empty array passes and yields a list without tables. A single element that is no table
    // refuses the whole list, so callers can treat every element as a table without looking again.
    bool ok = v->kind == TomlKind::Array;
    if (ok)
      for (const TomlNode& e : v->items)
        if (e.kind != TomlKind::Table) ok = false;
    if (ok) return v;
    const std::u16string k = vx::U16(key);
    Add(std::u16string(ctx) + u": " + k + u" must be a list of [[" + k + u"]] tables");
    return nullptr;
  }
  void CheckKnownKeys(const TomlNode& t, std::u16string_view allowed, std::u16string_view ctx) {
    // The comparison is case-sensitive, so Height is unknown where height is known. An unknown key
    // does not stop the reading of the others.
    for (const std::string& key : t.keys)
      if (!IsWordOf(vx::U16(key), allowed)) Add(std::u16string(ctx) + u": unknown key '" + vx::U16(key) + u"'");
  }
  void CheckColour(std::u16string_view text, std::u16string_view key, std::u16string_view ctx) {
    if (text.empty()) return;
    // The blanks trimmed and the lengths accepted, 7 or 9 units with the '#', are those of
    // ParseReportColour, so " #FF0000 " passes here and is read there. An empty text means that no
    // colour was given and is no error.
    const size_t a = text.find_first_not_of(u" \t\r\n");
    std::u16string_view trimmed;
    if (a != std::u16string_view::npos) trimmed = text.substr(a, text.find_last_not_of(u" \t\r\n") - a + 1);
    if (!trimmed.empty() && trimmed[0] == u'#' && (trimmed.size() == 7 || trimmed.size() == 9)) return;
    Add(std::u16string(ctx) + u": " + std::u16string(key) + u" \"" + std::u16string(text) +
        u"\" is not a colour (#RRGGBB or #AARRGGBB)");
  }
  // A list of exactly n numbers; false when the value is there but is not one.
  bool ReadPoints(const TomlNode& t, std::string_view key, float* out, size_t n) {
    const TomlNode* v = t.Find(key);
    // A missing key is fine and leaves the defaults in out. The count is checked before anything
    // is stored, so margins = [10, 20] is refused with all four margins untouched.
    if (!v) return true;
    if (v->kind != TomlKind::Array || v->items.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
      const TomlNode& e = v->items[i];
      out[i] = e.kind == TomlKind::Integer ? float(e.integer) : e.kind == TomlKind::Float ? float(e.number) : 0.0f;
    }
    return true;
  }
};

std::u16string Quoted(std::u16string_view word, std::u16string_view name) {
  return std::u16string(word) + u" '" + std::u16string(name) + u"'";
}

// Each table of a [[list]] in order: the name (or id) first, which then
// names the table in its messages, then the check of its keys, then the rest.
template <class T, class F>
void ReadTables(Reader& rd, const TomlNode* list, std::vector<T>& out, std::string_view nameKey,
                std::u16string T::*name, std::u16string_view word, std::u16string_view allowed, F&& readRest) {
  if (!list) return;
  // All entries are made before the first is read, so the reference x and the entries seen by
  // readRest do not move. Entries behind n still hold their defaults meanwhile; that is why the
  // checks for duplicates in readRest look only at indexes below n.
  out.resize(list->items.size());
  for (size_t n = 0; n < list->items.size(); ++n) {
    const TomlNode& t = list->items[n];
    T& x = out[n];
    // Until a name is known the table goes by its position counted from 1, as "band 3"; with a
    // name it becomes "band 'Total'". A missing name, or one of the wrong kind, keeps the number,
    // so the message still points to a table.
    std::u16string ctx = std::u16string(word) + u" " + Dec(int64_t(n) + 1);
    rd.ReadText(t, nameKey, x.*name, ctx);
    if (!(x.*name).empty()) ctx = Quoted(word, x.*name);
    rd.CheckKnownKeys(t, allowed, ctx);
    readRest(t, x, n, ctx);
  }
}

// Group levels beyond this are refused, so a hostile file cannot make the
// compiler walk billions of levels.
constexpr int64_t kMaxGroupLevel = 1000;

}  // namespace

// ---- Writing procedures -----------------------------------------------------------

std::u16string QuoteReportText(std::u16string_view text) {
  std::u16string out = u"\"";
  static const char16_t hex[] = u"0123456789ABCDEF";
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Each escaped character ends in continue, which goes on to the next one in the loop. The
    // quote and the backslash must be escaped or the string would end early or read back
    // differently; a line break must be, since these strings stand on one line.
    switch (c) {
      case u'"':
        out += u"\\\"";
        continue;
      case u'\\':
        out += u"\\\\";
        continue;
      case u'\n':
        out += u"\\n";
        continue;
      case u'\r':
        out += u"\\r";
        continue;
      case u'\t':
        out += u"\\t";
        continue;
      default:
        break;
    }
    if (c < 32 || c == 0x7F) {
      // TOML refuses control characters and DEL in a string as they are.
      out += u"\\u00";
      out += hex[(c >> 4) & 15];
      out += hex[c & 15];
      continue;
    }
    // A character outside the basic plane is two units, high then low, and is copied as a pair;
    // the extra step of i skips the second half, which the next test would otherwise take for a
    // lone one.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c >= 0xD800 && c <= 0xDFFF) {
      // A lone surrogate has no UTF-8 form and no TOML escape.
      out += u"\\uFFFD";
      continue;
    }
    out += c;
  }
  return out + u"\"";
}

std::u16string FormatPoints(float x) {
  // Measures come from files too: NaN, infinities and values whose hundredths
  // leave 64 bits are written in TOML's float forms, so the text reads back.
  if (std::isnan(x)) return u"nan";
  if (std::isinf(x)) return x < 0 ? u"-inf" : u"inf";
  // Works in whole hundredths of the absolute value, rounded half up, so that the sign plays no
  // part in the rounding. Widening to double first keeps the product from being rounded to float.
  const double scaled = std::floor(std::fabs(double(x)) * 100.0 + 0.5);
  // The limit lies below the largest int64_t, about 9.22e18, so the conversion after it cannot
  // overflow. The exponent form has ten significant digits, and nine are enough to bring a float
  // back exactly.
  if (scaled >= 9.0e18) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9e", double(x));
    return vx::U16(buf);
  }
  const int64_t n = int64_t(scaled);
  std::u16string s = Dec(n / 100);
  if (n % 100 != 0) {
    // Trailing zeros are dropped: 1250 hundredths give 12.5, 1205 give 12.05 and 1200 give 12. The
    // tens digit is written even when it is zero, or 12.05 would turn into 12.5.
    const int64_t r = n % 100;
    s += u'.';
    s += char16_t(u'0' + r / 10);
    if (r % 10 != 0) s += char16_t(u'0' + r % 10);
  }
  // The sign depends on the rounded value too: -0.001 rounds to no hundredths and is written 0,
  // not -0.
  if (x < 0 && n != 0) s.insert(s.begin(), u'-');
  return s;
}

std::u16string ReportTomlKey(std::u16string_view text) {
  // TOML has no bare empty key, so an empty name needs its quotes.
  if (text.empty()) return u"\"\"";
  for (char16_t c : text) {
    const bool bare =
        (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
    // One character outside A-Z, a-z, 0-9, _ and - puts the whole key in quotes: BeforePrint stays
    // bare, "Net total" does not.
    if (!bare) return QuoteReportText(text);
  }
  return std::u16string(text);
}

bool IsWordOf(std::u16string_view word, std::u16string_view list) {
  // The blanks around both sides make a match begin and end at word borders, so "page" is not
  // found inside "page_header". Case counts; a caller that wants to ignore it lowers the word
  // first, as the paper check does.
  const std::u16string hay = u" " + std::u16string(list) + u" ";
  const std::u16string needle = u" " + std::u16string(word) + u" ";
  return hay.find(needle) != std::u16string::npos;
}

bool IsGroupRef(std::u16string_view text) {
  // More than six units means that at least one character follows the prefix: "group:" alone
  // fails, "group:2" passes, "group:2a" fails in the loop.
  if (text.size() <= 6 || text.substr(0, 6) != u"group:") return false;
  for (char16_t c : text.substr(6))
    if (c < u'0' || c > u'9') return false;
  return true;
}

std::u16string WriteReportDef(const VX_REPORTDEF* def) {
  Writer w;
  if (!def) return w.out;
  // Has to come before the first table header, since in TOML a key behind [report] would belong to
  // that table.
  w.Line(u"format = 1");
  w.Line(u"");
  w.Line(u"[report]");
  w.Text(u"", u"title", def->title);
  w.Text(u"", u"paper", def->paper);
  // The size is written for custom paper only; for a named paper it is left out, whatever the
  // definition holds. The name is compared without case, as it is when the file is read.
  if (SameReportName(def->paper, u"custom")) w.Line(u"paper_size = " + PointsList(def->paper_size, 2));
  if (def->landscape) w.Bool(u"", u"landscape", true);
  bool margins = false;
  // Defaults are compared in written form, here and for height, font size and pen. A float holding
  // 56.69 is not equal to the double 56.69, but its text is, and a difference too small to be
  // written does not bring the key out.
  for (float m : def->margins)
    if (FormatPoints(m) != u"56.69") margins = true;
  if (margins) w.Line(u"margins = " + PointsList(def->margins, 4));
  if (def->units != u"mm" && !def->units.empty()) w.Text(u"", u"units", def->units);
  w.Text(u"", u"data_module", def->data_module);
  if (def->bool_text != u"Yes|No" && !def->bool_text.empty()) w.Text(u"", u"bool_text", def->bool_text);
  // The events follow all plain keys of [report], because a key written behind this header would
  // be read as an event.
  if (!def->eventNames.empty()) {
    w.Line(u"");
    w.Line(u"[report.events]");
    // Names and handlers are parallel lists; a name without a handler of its own gets an empty
    // text and no read past the end.
    for (size_t i = 0; i < def->eventNames.size(); ++i)
      w.Line(ReportTomlKey(def->eventNames[i]) + u" = " +
             QuoteReportText(i < def->eventHandlers.size() ? def->eventHandlers[i] : u""));
  }
  for (const VXREPORTDEF_PARAM& p : def->params) {
    w.Line(u"");
    w.Line(u"[[parameter]]");
    w.Text(u"", u"name", p.name);
    // Type 1 is text, the type the reader assumes when the key is missing, so it is left out. The
    // fields of a source follow the same rule with kind.
    if (p.type != 1) w.Text(u"", u"type", ParamTypeName(p.type));
    w.Text(u"", u"default", p.defaultText);
    w.Text(u"", u"prompt", p.prompt);
    if (p.required) w.Bool(u"", u"required", true);
  }
  for (const VXREPORTDEF_SOURCE& s : def->sources) {
    w.Line(u"");
    w.Line(u"[[source]]");
    w.Text(u"", u"name", s.name);
    if (s.kind != u"host" && !s.kind.empty()) w.Text(u"", u"kind", s.kind);
    w.Text(u"", u"parent", s.parent);
    w.Text(u"", u"relation", s.relation);
    w.Text(u"", u"item_type", s.item_type);
    w.Text(u"", u"items_source", s.items_source);
    w.Text(u"", u"sql", s.sql);
    if (!s.paramNames.empty()) {
      // An inline table has to stay on one line. QuoteReportText turns a line break inside an
      // expression into an escape, so even sql-like text of several lines fits here.
      std::u16string line = u"params = { ";
      for (size_t i = 0; i < s.paramNames.size(); ++i) {
        if (i) line += u", ";
        line +=
            ReportTomlKey(s.paramNames[i]) + u" = " + QuoteReportText(i < s.paramExprs.size() ? s.paramExprs[i] : u"");
      }
      w.Line(line + u" }");
    }
    w.Text(u"", u"grid", s.grid);
    w.Text(u"", u"sort", s.sort);
    w.Text(u"", u"filter", s.filter);
    w.Text(u"", u"design_db", s.design_db);
    // The fields come last because [[source.field]] opens a table of its own: a sort or filter key
    // behind it would belong to the field. TOML attaches the field to the latest [[source]], so it
    // cannot move behind the next source either.
    for (const VXREPORTDEF_FIELD& f : s.fields) {
      w.Line(u"");
      w.Line(u"  [[source.field]]");
      w.Text(u"  ", u"name", f.name);
      if (f.kind != 1) w.Text(u"  ", u"kind", ParamTypeName(f.kind));
    }
  }
  for (const VXREPORTDEF_CALC& c : def->calcs) {
    w.Line(u"");
    w.Line(u"[[calc]]");
    w.Text(u"", u"source", c.source);
    w.Text(u"", u"name", c.name);
    w.Text(u"", u"expr", c.expr);
  }
  for (const VXREPORTDEF_BAND& b : def->bands) {
    w.Line(u"");
    w.Line(u"[[band]]");
    w.Text(u"", u"id", b.id);
    w.Text(u"", u"kind", b.kind);
    w.Text(u"", u"parent", b.parent);
    w.Text(u"", u"source", b.source);
    // Level 0 is the default and is left out; the reader then leaves the level as it was.
    if (b.level != 0) w.Line(u"level = " + Dec(b.level));
    w.Text(u"", u"group", b.group);
    if (FormatPoints(b.height) != u"20") w.Line(u"height = " + FormatPoints(b.height));
    if (!b.can_grow) w.Bool(u"", u"can_grow", false);
    if (b.page_break_before) w.Bool(u"", u"page_break_before", true);
    if (b.page_break_after) w.Bool(u"", u"page_break_after", true);
    if (b.repeat) w.Bool(u"", u"repeat", true);
    if (!b.print_on_first_page) w.Bool(u"", u"print_on_first_page", false);
    if (b.print_at_bottom) w.Bool(u"", u"print_at_bottom", true);
    w.Text(u"", u"visible", b.visible);
    w.Text(u"", u"back", b.back);
  }
  for (const VXREPORTDEF_ITEM& it : def->items) {
    w.Line(u"");
    w.Line(u"[[item]]");
    w.Text(u"", u"id", it.id);
    w.Text(u"", u"band", it.band);
    if (it.kind != u"text" && !it.kind.empty()) w.Text(u"", u"kind", it.kind);
    // The rectangle has no default to compare with and is written for each item, even when it is
    // all zeros.
    w.Line(u"rect = " + PointsList(it.rect, 4));
    w.Text(u"", u"text", it.text);
    w.Text(u"", u"expr", it.expr);
    w.Text(u"", u"format", it.format);
    if (it.align != u"left" && !it.align.empty()) w.Text(u"", u"align", it.align);
    if (it.valign != u"middle" && !it.valign.empty()) w.Text(u"", u"valign", it.valign);
    if (it.wrap) w.Bool(u"", u"wrap", true);
    if (it.can_grow) w.Bool(u"", u"can_grow", true);
    // The font parts are gathered first, so that the commas fall between those present and no
    // empty font table is written. Size 12 with bold gives font = { size = 12, bold = true }.
    std::vector<std::u16string> parts;
    if (!it.fontSrc.empty()) parts.push_back(u"src = " + QuoteReportText(it.fontSrc));
    if (FormatPoints(it.fontSize) != u"10") parts.push_back(u"size = " + FormatPoints(it.fontSize));
    if (it.bold) parts.push_back(u"bold = true");
    if (it.italic) parts.push_back(u"italic = true");
    if (!parts.empty()) {
      std::u16string line = u"font = { ";
      for (size_t i = 0; i < parts.size(); ++i) line += (i ? u", " : u"") + parts[i];
      w.Line(line + u" }");
    }
    w.Text(u"", u"fore", it.fore);
    w.Text(u"", u"back", it.back);
    w.Text(u"", u"border", it.border);
    w.Text(u"", u"line_color", it.line_color);
    if (FormatPoints(it.pen) != u"0.5") w.Line(u"pen = " + FormatPoints(it.pen));
    w.Text(u"", u"visible", it.visible);
    if (it.reset != u"auto" && !it.reset.empty()) w.Text(u"", u"reset", it.reset);
    if (it.running) w.Bool(u"", u"running", true);
    if (it.incr != u"row" && !it.incr.empty()) w.Text(u"", u"incr", it.incr);
    if (it.tag != 0) w.Line(u"tag = " + Dec(it.tag));
    w.Text(u"", u"opts", it.opts);
    // Like the fields of a source, the rules stand behind all keys of their item, as [[item.rule]]
    // opens a new table that belongs to the latest item.
    for (const VXREPORTDEF_RULE& r : it.rules) {
      w.Line(u"");
      w.Line(u"  [[item.rule]]");
      w.Text(u"  ", u"when", r.when);
      w.Text(u"  ", u"fore", r.fore);
      w.Text(u"  ", u"back", r.back);
      // Bold and italic have three states in a rule: below 0 the rule says nothing about them and
      // no line is written, 0 writes false and 1 writes true. Leaving out false as if it were the
      // default would lose a rule that turns bold off.
      if (r.bold >= 0) w.Bool(u"  ", u"bold", r.bold == 1);
      if (r.italic >= 0) w.Bool(u"  ", u"italic", r.italic == 1);
      if (r.hide) w.Bool(u"  ", u"hide", true);
    }
  }
  return w.out;
}

// ---- Reading --------------------------------------------------------------------------

// The [report] table: page, units, data module and event handlers.
static void ReadReportSection(Reader& rd, const TomlNode& doc, VX_REPORTDEF* def) {
  if (const TomlNode* report = doc.Find("report")) {
    if (report->kind != TomlKind::Table) {
      rd.Add(u"[report] must be a table");
    } else {
      const std::u16string ctx = u"[report]";
      rd.CheckKnownKeys(*report, u"title paper paper_size landscape margins units data_module bool_text events", ctx);
      rd.ReadText(*report, "title", def->title, ctx);
      rd.ReadText(*report, "paper", def->paper, ctx);
      // The name is lowered for the check only and kept as the file spells it, so "A4" and "a4"
      // both pass and are written back unchanged. An empty paper is accepted.
      if (!def->paper.empty() &&
          !IsWordOf(MapTextCase(def->paper, false), u"a4 letter legal a3 a5 b5 tabloid executive custom"))
        rd.Add(u"[report]: paper \"" + def->paper +
               u"\" is not one of A4 Letter Legal A3 A5 B5 Tabloid Executive Custom");
      if (!rd.ReadPoints(*report, "paper_size", def->paper_size, 2))
        rd.Add(u"[report]: paper_size must be [width, height] in points");
      rd.ReadBool(*report, "landscape", def->landscape, ctx);
      if (!rd.ReadPoints(*report, "margins", def->margins, 4))
        rd.Add(u"[report]: margins must be [left, top, right, bottom] in points");
      if (report->Find("units")) {
        // Reads into a copy so that def->units changes only for a valid unit. The error length
        // tells a value of the wrong kind, already reported, from a text that still needs the
        // check; without it such a value would pass as the old unit. Case counts here: "MM" is
        // refused.
        std::u16string units = def->units;
        const size_t had = rd.errors.size();
        rd.ReadText(*report, "units", units, ctx);
        if (rd.errors.size() == had) {
          if (units.empty() || !IsWordOf(units, u"mm in pt"))
            rd.Add(u"[report]: units must be mm, in or pt");
          else
            def->units = units;
        }
      }
      rd.ReadText(*report, "data_module", def->data_module, ctx);
      rd.ReadText(*report, "bool_text", def->bool_text, ctx);
      if (const TomlNode* events = report->Find("events")) {
        if (events->kind != TomlKind::Table) {
          rd.Add(u"[report.events] must be a table");
        } else {
          for (size_t i = 0; i < events->keys.size(); ++i) {
            const std::u16string name = vx::U16(events->keys[i]);
            if (name != u"BeforePrint" && name != u"PaintItem")
              rd.Add(u"[report.events]: no event '" + name + u"' (BeforePrint, PaintItem)");
            // Name and handler are added together, also for an unknown event, so that the two
            // lists stay parallel. A handler that is no text is stored empty.
            def->eventNames.push_back(name);
            const TomlNode& v = events->values[i];
            def->eventHandlers.push_back(v.kind == TomlKind::String ? vx::U16(v.text) : std::u16string());
          }
        }
      }
    }
  }
}

static void ReadReportParams(Reader& rd, const TomlNode* params, VX_REPORTDEF* def) {
  ReadTables(rd, params, def->params, "name", &VXREPORTDEF_PARAM::name, u"parameter",
             u"name type default prompt required",
             [&](const TomlNode& t, VXREPORTDEF_PARAM& p, size_t n, const std::u16string& ctx) {
               // Starts as text, so a missing type becomes code 1, the one the writer leaves out.
               // An unknown word becomes 0 and is reported with the word as it was written.
               std::u16string type = u"text";
               rd.ReadText(t, "type", type, ctx);
               p.type = ParamTypeFromName(type);
               if (p.type == 0) rd.Add(ctx + u": type \"" + type + u"\" is not text, int, float, bool, date or time");
               rd.ReadText(t, "default", p.defaultText, ctx);
               rd.ReadText(t, "prompt", p.prompt, ctx);
               rd.ReadBool(t, "required", p.required, ctx);
               if (p.name.empty()) rd.Add(ctx + u": a parameter needs a name");
               // Compares with the earlier parameters only, so the message goes to the later of
               // two. Case is ignored, as in vxReportDef_FindParam, which would find only the
               // first of "Year" and "year".
               for (size_t k = 0; k < n; ++k)
                 if (SameReportName(def->params[k].name, p.name)) rd.Add(ctx + u": the name is used twice");
             });
}

// The sources, then whether each parent is a source that is no child itself.
static void ReadReportSources(Reader& rd, const TomlNode* sources, VX_REPORTDEF* def) {
  ReadTables(rd, sources, def->sources, "name", &VXREPORTDEF_SOURCE::name, u"source",
             u"name kind parent relation item_type items_source sql params grid sort filter design_db field",
             [&](const TomlNode& t, VXREPORTDEF_SOURCE& s, size_t n, const std::u16string& ctx) {
               rd.ReadText(t, "kind", s.kind, ctx);
               if (!IsWordOf(s.kind, u"array sqlite grid listtree host") || s.kind.empty())
                 rd.Add(ctx + u": kind \"" + s.kind + u"\" is not array, sqlite, grid, listtree or host");
               rd.ReadText(t, "parent", s.parent, ctx);
               rd.ReadText(t, "relation", s.relation, ctx);
               rd.ReadText(t, "item_type", s.item_type, ctx);
               rd.ReadText(t, "items_source", s.items_source, ctx);
               rd.ReadText(t, "sql", s.sql, ctx);
               rd.ReadText(t, "grid", s.grid, ctx);
               rd.ReadText(t, "sort", s.sort, ctx);
               rd.ReadText(t, "filter", s.filter, ctx);
               rd.ReadText(t, "design_db", s.design_db, ctx);
               if (const TomlNode* ps = t.Find("params")) {
                 if (ps->kind != TomlKind::Table) {
                   rd.Add(ctx + u": params must be a table { Name = \"expression\" }");
                 } else {
                   for (size_t i = 0; i < ps->keys.size(); ++i) {
                     const std::u16string key = vx::U16(ps->keys[i]);
                     // Each key adds one name and exactly one expression, an empty one when the
                     // value is no text, because the writer pairs the two lists by index.
                     s.paramNames.push_back(key);
                     const TomlNode& v = ps->values[i];
                     if (v.kind == TomlKind::String) {
                       s.paramExprs.push_back(vx::U16(v.text));
                     } else {
                       rd.Add(ctx + u": params." + key + u" must be an expression as text");
                       s.paramExprs.emplace_back();
                     }
                   }
                 }
               }
               if (const TomlNode* fields = rd.ReadTableList(t, "field", ctx)) {
                 // Sized once before the loop, so f stays valid while its field is read. Messages
                 // name a field by its place, as "source 'Orders' field 2".
                 s.fields.resize(fields->items.size());
                 for (size_t k = 0; k < fields->items.size(); ++k) {
                   const TomlNode& ft = fields->items[k];
                   VXREPORTDEF_FIELD& f = s.fields[k];
                   const std::u16string fctx = ctx + u" field " + Dec(int64_t(k) + 1);
                   rd.CheckKnownKeys(ft, u"name kind", fctx);
                   rd.ReadText(ft, "name", f.name, fctx);
                   std::u16string kind = u"text";
                   rd.ReadText(ft, "kind", kind, fctx);
                   f.kind = ParamTypeFromName(kind);
                   if (f.kind == 0)
                     rd.Add(fctx + u": kind \"" + kind + u"\" is not text, int, float, bool, date or time");
                   if (f.name.empty()) rd.Add(fctx + u": a field needs a name");
                 }
               }
               if (s.name.empty()) rd.Add(ctx + u": a source needs a name");
               for (size_t k = 0; k < n; ++k)
                 if (SameReportName(def->sources[k].name, s.name)) rd.Add(ctx + u": the name is used twice");
               // Only an sqlite source is bound to have its sql here; the other kinds may leave it
               // out.
               if (s.kind == u"sqlite" && s.sql.empty()) rd.Add(ctx + u": an sqlite source needs its sql");
             });
  for (const VXREPORTDEF_SOURCE& s : def->sources) {
    // This pass waits until all sources are read, because a child may stand before its parent in
    // the file, and during the first pass the later names are still empty.
    if (s.parent.empty()) continue;
    const int32_t p = vxReportDef_FindSource(def, s.parent);
    if (p < 0)
      rd.Add(u"source '" + s.name + u"': no source '" + s.parent + u"' (its parent)");
    else if (!def->sources[size_t(p)].parent.empty())
      rd.Add(u"source '" + s.name + u"': one level of master-detail only ('" + s.parent + u"' is a child itself)");
  }
}

static void ReadReportCalcs(Reader& rd, const TomlNode* calcs, VX_REPORTDEF* def) {
  ReadTables(rd, calcs, def->calcs, "name", &VXREPORTDEF_CALC::name, u"calc", u"source name expr",
             [&](const TomlNode& t, VXREPORTDEF_CALC& c, size_t, const std::u16string& ctx) {
               rd.ReadText(t, "source", c.source, ctx);
               rd.ReadText(t, "expr", c.expr, ctx);
               if (c.name.empty() || c.expr.empty()) rd.Add(ctx + u": a calculated field needs a name and an expr");
               // An empty source is allowed; a name that is given must exist. The lookup relies on
               // ReadReportSources having filled def->sources before.
               if (!c.source.empty() && vxReportDef_FindSource(def, c.source) < 0)
                 rd.Add(ctx + u": no source '" + c.source + u"'");
             });
}

static void ReadReportBands(Reader& rd, const TomlNode* bands, VX_REPORTDEF* def) {
  ReadTables(rd, bands, def->bands, "id", &VXREPORTDEF_BAND::id, u"band",
             u"id kind parent source level group height can_grow page_break_before page_break_after "
             u"repeat print_on_first_page print_at_bottom visible back",
             [&](const TomlNode& t, VXREPORTDEF_BAND& b, size_t n, const std::u16string& ctx) {
               rd.ReadText(t, "kind", b.kind, ctx);
               if (b.kind.empty() || !IsWordOf(b.kind,
                                               u"report_header page_header group_header detail detail_report "
                                               u"group_footer report_footer page_footer no_data"))
                 rd.Add(ctx + u": kind \"" + b.kind + u"\" is not a band kind");
               rd.ReadText(t, "parent", b.parent, ctx);
               rd.ReadText(t, "source", b.source, ctx);
               // Read as 64 bits and brought into range before it is narrowed, since 4294967296
               // cut to 32 bits would look like level 0. Any negative level becomes -1 and one
               // above the limit becomes 1000; levelTooHigh remembers the second case, which the
               // stored level no longer shows.
               int64_t level = 0;
               bool levelTooHigh = false;
               if (rd.ReadWhole(t, "level", level, ctx)) {
                 levelTooHigh = level > kMaxGroupLevel;
                 b.level = level < 0 ? -1 : int32_t(std::min<int64_t>(level, kMaxGroupLevel));
               }
               rd.ReadText(t, "group", b.group, ctx);
               rd.ReadNumber(t, "height", b.height, ctx);
               rd.ReadBool(t, "can_grow", b.can_grow, ctx);
               rd.ReadBool(t, "page_break_before", b.page_break_before, ctx);
               rd.ReadBool(t, "page_break_after", b.page_break_after, ctx);
               rd.ReadBool(t, "repeat", b.repeat, ctx);
               rd.ReadBool(t, "print_on_first_page", b.print_on_first_page, ctx);
               rd.ReadBool(t, "print_at_bottom", b.print_at_bottom, ctx);
               rd.ReadText(t, "visible", b.visible, ctx);
               rd.ReadText(t, "back", b.back, ctx);
               rd.CheckColour(b.back, u"back", ctx);
               if (b.id.empty()) rd.Add(ctx + u": a band needs an id");
               // Tests the stored level, where -1 stands for any negative number in the file.
               if (b.level < 0) rd.Add(ctx + u": level must be 0 or more");
               if (levelTooHigh) rd.Add(ctx + u": level must be at most " + Dec(kMaxGroupLevel));
               // Sources are read before bands, so an unknown name here is a real one and not a
               // matter of order in the file. An empty source passes; only a detail_report must
               // have one, which CheckBandNesting sees to.
               if (!b.source.empty() && vxReportDef_FindSource(def, b.source) < 0)
                 rd.Add(ctx + u": no source '" + b.source + u"'");
               if (!b.group.empty() && b.kind != u"group_header")
                 rd.Add(ctx + u": only a group_header says what it groups on");
               for (size_t k = 0; k < n; ++k)
                 if (SameReportName(def->bands[k].id, b.id)) rd.Add(ctx + u": the id is used twice");
             });
}

// Which band may hold which: only a detail_report holds bands, and it sits
// in a detail band.
static void CheckBandNesting(Reader& rd, const VX_REPORTDEF* def) {
  for (const VXREPORTDEF_BAND& b : def->bands) {
    const VXREPORTDEF_BAND* parent = nullptr;
    // Runs over the finished list, so a band may stand before its parent in the file. A band
    // without a parent leaves this null and skips the rules about holding.
    if (!b.parent.empty())
      for (const VXREPORTDEF_BAND& o : def->bands)
        if (SameReportName(o.id, b.parent)) parent = &o;
    const std::u16string head = u"band '" + b.id + u"': ";
    if (!b.parent.empty() && !parent) {
      rd.Add(head + u"no band '" + b.parent + u"' (its parent)");
    } else if (parent) {
      // A detail_report goes past this first test because its parent is a detail band, not another
      // detail_report. For example, a detail "D", a detail_report "R" with parent D and a detail
      // "L" with parent R pass; L with parent D directly is reported.
      if (b.kind != u"detail_report" && parent->kind != u"detail_report") {
        rd.Add(head + u"only a detail_report holds bands");
      } else if (parent->kind == u"detail_report" && b.kind != u"report_header" && b.kind != u"detail" &&
                 b.kind != u"report_footer") {
        rd.Add(head + u"inside a detail_report a band is its report_header, detail or report_footer");
      }
      // Tested apart from the chain above, so a detail_report placed right inside another one gets
      // two lines: it is not one of the three kinds allowed there, and its parent is no detail
      // band.
      if (b.kind == u"detail_report" && parent->kind != u"detail")
        rd.Add(head + u"a detail_report's parent must be a detail band");
    }
    if (b.kind == u"detail_report") {
      // These two hold with or without a parent, so they stand outside the tests above. A
      // detail_report at the top level is caught by the second.
      if (b.source.empty()) rd.Add(head + u"a detail_report needs the child source it shows");
      if (b.parent.empty()) rd.Add(head + u"a detail_report needs its parent (the master's detail band)");
    }
  }
}

// Every word of an item's border is a side or all.
static void CheckItemBorder(Reader& rd, const std::u16string& b, const std::u16string& ctx) {
  // Each round skips blanks, takes the word from i up to j and goes on from j. "left  top" gives
  // two words, and an empty or blank border gives none and passes. Splitting first lets the
  // message name the one wrong word.
  size_t i = 0;
  while (i < b.size()) {
    while (i < b.size() && b[i] == u' ') ++i;
    size_t j = i;
    while (j < b.size() && b[j] != u' ') ++j;
    if (j > i) {
      const std::u16string word = b.substr(i, j - i);
      if (!IsWordOf(word, u"all left top right bottom"))
        rd.Add(ctx + u": border \"" + word + u"\" is not all, left, top, right or bottom");
    }
    i = j;
  }
}

static void ReadItemRules(Reader& rd, const TomlNode& rules, VXREPORTDEF_ITEM& it, const std::u16string& ctx) {
  // Like the outer lists, sized before reading so that r stays valid. A rule has no name, so
  // messages count it within its item, as "item 'Total' rule 1".
  it.rules.resize(rules.items.size());
  for (size_t k = 0; k < rules.items.size(); ++k) {
    const TomlNode& rt = rules.items[k];
    VXREPORTDEF_RULE& r = it.rules[k];
    const std::u16string rctx = ctx + u" rule " + Dec(int64_t(k) + 1);
    rd.CheckKnownKeys(rt, u"when fore back bold italic hide", rctx);
    rd.ReadText(rt, "when", r.when, rctx);
    rd.ReadText(rt, "fore", r.fore, rctx);
    rd.CheckColour(r.fore, u"fore", rctx);
    rd.ReadText(rt, "back", r.back, rctx);
    rd.CheckColour(r.back, u"back", rctx);
    for (auto [key, field] : {std::pair<const char*, int32_t*>{"bold", &r.bold}, {"italic", &r.italic}}) {
      // A missing key must leave the field as it was, because false and not given mean different
      // things in a rule. The flag alone cannot tell them apart, so the key is looked up before it
      // is read.
      if (!rt.Find(key)) continue;
      bool flag = false;
      const size_t had = rd.errors.size();
      rd.ReadBool(rt, key, flag, rctx);
      // Stored only when the read added no line; a value of the wrong kind would otherwise count
      // as false.
      if (rd.errors.size() == had) *field = flag ? 1 : 0;
    }
    rd.ReadBool(rt, "hide", r.hide, rctx);
    if (r.when.empty()) rd.Add(rctx + u": a rule needs its when");
  }
}

static void ReadReportItems(Reader& rd, const TomlNode* items, VX_REPORTDEF* def) {
  ReadTables(
      rd, items, def->items, "id", &VXREPORTDEF_ITEM::id, u"item",
      u"id band kind rect text expr format align valign wrap can_grow font fore back border "
      u"line_color pen visible reset running incr tag opts rule",
      [&](const TomlNode& t, VXREPORTDEF_ITEM& it, size_t n, const std::u16string& ctx) {
        rd.ReadText(t, "band", it.band, ctx);
        rd.ReadText(t, "kind", it.kind, ctx);
        if (it.kind.empty() || !IsWordOf(it.kind, u"text field line box image check custom gauge sparkline"))
          rd.Add(ctx + u": kind \"" + it.kind +
                 u"\" is not text, field, line, box, image, check, custom, gauge or sparkline");
        if (!rd.ReadPoints(t, "rect", it.rect, 4)) rd.Add(ctx + u": rect must be [x, y, w, h] in points");
        rd.ReadText(t, "text", it.text, ctx);
        rd.ReadText(t, "expr", it.expr, ctx);
        rd.ReadText(t, "format", it.format, ctx);
        rd.ReadText(t, "align", it.align, ctx);
        if (it.align.empty() || !IsWordOf(it.align, u"left center right"))
          rd.Add(ctx + u": align must be left, center or right");
        rd.ReadText(t, "valign", it.valign, ctx);
        if (it.valign.empty() || !IsWordOf(it.valign, u"top middle bottom"))
          rd.Add(ctx + u": valign must be top, middle or bottom");
        rd.ReadBool(t, "wrap", it.wrap, ctx);
        rd.ReadBool(t, "can_grow", it.can_grow, ctx);
        // A missing font table keeps the font defaults, and inside it each key may be missing as
        // well, which matches the writer leaving out the parts that hold their defaults.
        if (const TomlNode* font = t.Find("font")) {
          if (font->kind != TomlKind::Table) {
            rd.Add(ctx + u": font must be a table { size = 9, bold = true }");
          } else {
            const std::u16string fctx = ctx + u" font";
            rd.CheckKnownKeys(*font, u"src size bold italic", fctx);
            rd.ReadText(*font, "src", it.fontSrc, fctx);
            rd.ReadNumber(*font, "size", it.fontSize, fctx);
            rd.ReadBool(*font, "bold", it.bold, fctx);
            rd.ReadBool(*font, "italic", it.italic, fctx);
          }
        }
        rd.ReadText(t, "fore", it.fore, ctx);
        rd.CheckColour(it.fore, u"fore", ctx);
        rd.ReadText(t, "back", it.back, ctx);
        rd.CheckColour(it.back, u"back", ctx);
        rd.ReadText(t, "border", it.border, ctx);
        CheckItemBorder(rd, it.border, ctx);
        rd.ReadText(t, "line_color", it.line_color, ctx);
        rd.CheckColour(it.line_color, u"line_color", ctx);
        rd.ReadNumber(t, "pen", it.pen, ctx);
        rd.ReadText(t, "visible", it.visible, ctx);
        rd.ReadText(t, "reset", it.reset, ctx);
        // Two forms pass: one of the listed words, or group: followed by digits, as in "group:1".
        // The incr check below works the same way with its own words.
        if (!(IsWordOf(it.reset, u"auto page report") && !it.reset.empty()) && !IsGroupRef(it.reset))
          rd.Add(ctx + u": reset must be auto, page, report or group:N");
        rd.ReadBool(t, "running", it.running, ctx);
        rd.ReadText(t, "incr", it.incr, ctx);
        if (!(IsWordOf(it.incr, u"row master") && !it.incr.empty()) && !IsGroupRef(it.incr))
          rd.Add(ctx + u": incr must be row, master or group:N");
        rd.ReadWhole(t, "tag", it.tag, ctx);
        rd.ReadText(t, "opts", it.opts, ctx);
        // Returns null both for no rules and for a badly formed list; the second has been reported
        // by then, so the item just goes on without rules.
        if (const TomlNode* rules = rd.ReadTableList(t, "rule", ctx)) ReadItemRules(rd, *rules, it, ctx);
        if (it.id.empty()) rd.Add(ctx + u": an item needs an id");
        // Every item needs a band that exists, so the bands must be read before the items. In a
        // file without bands each item is reported here.
        if (it.band.empty() || vxReportDef_FindBand(def, it.band) < 0) rd.Add(ctx + u": no band '" + it.band + u"'");
        // Ids are compared without case, as vxReportDef_FindItem does, which would reach only the
        // first of two equal ids.
        for (size_t k = 0; k < n; ++k)
          if (SameReportName(def->items[k].id, it.id)) rd.Add(ctx + u": the id is used twice");
        if (it.kind == u"field" && it.expr.empty()) rd.Add(ctx + u": a field item needs its expr");
      });
}

bool ReadReportDef(VX_REPORTDEF* def, const TomlNode& doc, std::u16string* errorsOut) {
  // Stands in when the caller wants no messages, because the result depends on whether lines were
  // added.
  std::u16string local;
  std::u16string& errors = errorsOut ? *errorsOut : local;
  // The caller's text may hold earlier lines; only those added from here on count as failure.
  const size_t before = errors.size();
  Reader rd{errors};
  const std::u16string file = u"the file";
  rd.CheckKnownKeys(doc, u"format report parameter source calc band item", file);
  int64_t format = 0;
  // A missing format is taken as 0 and refused by the next check with "it is 0". One of the wrong
  // kind gives two lines, its kind and then this one. The reading goes on all the same, so the
  // other problems are listed too.
  if (!rd.ReadWhole(doc, "format", format, file)) format = 0;
  if (format != 1) rd.Add(u"the file: format must be 1 (it is " + Dec(format) + u")");

  ReadReportSection(rd, doc, def);

  // The five lists are fetched before any is read, so lines about a list of the wrong form come
  // before lines about its contents. Such a list gives null and is then treated as missing.
  const TomlNode* params = rd.ReadTableList(doc, "parameter", file);
  const TomlNode* sources = rd.ReadTableList(doc, "source", file);
  const TomlNode* calcs = rd.ReadTableList(doc, "calc", file);
  const TomlNode* bands = rd.ReadTableList(doc, "band", file);
  const TomlNode* items = rd.ReadTableList(doc, "item", file);

  // The order matters from here on: calculated fields and bands look up sources, and items look up
  // bands. Reading a list before the one it refers to would report names as missing that the file
  // does define.
  ReadReportParams(rd, params, def);
  if (sources) ReadReportSources(rd, sources, def);
  ReadReportCalcs(rd, calcs, def);
  if (bands) {
    ReadReportBands(rd, bands, def);
    CheckBandNesting(rd, def);
  }
  // Called even when there are no bands, so that items left without one are still reported.
  ReadReportItems(rd, items, def);
  // Each problem lengthens the text, so an equal length means that none was found. On false the
  // definition may be partly filled and is the caller's to drop, as vxReportDef_LoadText does.
  return errors.size() == before;
}
