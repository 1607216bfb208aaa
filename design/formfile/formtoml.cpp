/*
 * Reads the TOML text of a form file into a FormDoc and writes a FormDoc back as TOML. Reading
 * parses the text into a node tree and walks it: the form first, then the controls with their
 * items, then the orphans. A bad key or value is added to the document's problems and reading goes
 * on, while a text that is not TOML or has another format number ends the read with an error. The
 * writer builds one string in a fixed key order and leaves out many values that equal the reader's
 * fallbacks, so both halves must change together.
 */
#include "design/formfile/formtoml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/text.h"
#include "core/textstream/textstream.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"
#include "design/formfile/formfile.h"
#include "design/formfile/tables.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {

namespace {

// The accepted keys of each table, in the order the format lists them.
constexpr std::u16string_view kFileKeys = u"format form control orphan";
// These lists serve three uses: CheckTomlKeys tests keys against them, prints them in its message,
// and FormFileTableKeys hands them out. A key that the reader learns must be added here too, or
// files using it are reported as having an unknown key. The words are split at single spaces.
constexpr std::u16string_view kFormKeys =
    u"caption width height translate start_position window_state resizable min_width min_height max_width "
    u"max_height always_on_top icon context_menu data_type data_module events";
constexpr std::u16string_view kControlKeys =
    u"name type parent page x y w h anchor dock locked tabindex pages page_glyphs page_ids custom_type "
    u"custom_module context_menu bind bind2 report required minimum maximum max_length format items_field "
    u"items_source item_type display_field value_field check_field follows items_live attach_to "
    u"attach_corner attach_offset attach_overlap props events items colors";
constexpr std::u16string_view kItemKeys =
    u"text key glyph handler kind level width stretch id field align min_width fill read_only hidden summary "
    u"mask_kind mask";

// ---- Reading ---------------------------------------------------------------------

void Problem(FormDoc& doc, std::u16string text) { doc.problems.push_back(std::move(text)); }

// "%.16g": up to 16 significant digits, an exponent only where that
// format uses one.
std::u16string FloatText(double v) {
  // The longest output is 23 characters, such as a negative 16-digit number with a three-digit
  // exponent, so the buffer cannot cut it off. A whole value loses its point: 5.0 gives "5", which
  // ValueText completes again when writing.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.16g", v);
  return U16(buf);
}

// The whole-number fields of one table (a form's, a control's, an item's):
// a number no such field can hold exactly (a fraction, inf, nan, or an
// integer outside 32 bits) is a problem that names the table, the line and
// the key, never a value changed to fit. Values of other types read as the
// field's default.
struct IntReader {
  const TomlNode& table;
  std::u16string context;
  FormDoc& doc;

  int32_t operator()(std::string_view key, int32_t fallback) const { return Value(table.Find(key), key, fallback); }
  // The value `n` of the key (or an element of its array).
  int32_t Value(const TomlNode* n, std::string_view key, int32_t fallback) const {
    if (!n) return fallback;
    // Only an Integer node within 32 bits is taken. 2147483648 falls through to the message below
    // and the field gets its fallback; so does a Float node, even one written 3.0. A string or
    // boolean skips both branches and gives the fallback without a message.
    if (n->kind == TomlKind::Integer && n->integer >= INT32_MIN && n->integer <= INT32_MAX)
      return static_cast<int32_t>(n->integer);
    if (n->kind == TomlKind::Integer || n->kind == TomlKind::Float) {
      const std::u16string value = n->kind == TomlKind::Integer ? U16(std::to_string(n->integer)) : FloatText(n->number);
      Problem(doc, context + u", line " + U16(std::to_string(n->line)) + u": '" + U16(key) + u"' = " + value +
                       u" is not a whole number from -2147483648 to 2147483647");
    }
    return fallback;
  }
};

// The fallback stands for an absent key only. A key that is present but not a boolean reads as 0,
// whatever the fallback is.
uint8_t BoolOr(const TomlNode& table, std::string_view key, uint8_t fallback) {
  const TomlNode* n = table.Find(key);
  if (!n) return fallback;
  return n->kind == TomlKind::Boolean && n->boolean ? 1 : 0;
}

// The elements of an array, or the values of a table given where an array
// of tables belongs.
const std::vector<TomlNode>* Children(const TomlNode* n) {
  // With a table, [control.a] and [control.b] read as two controls and the names a and b are
  // dropped. Null means there is nothing to walk, which callers test before their loop.
  if (!n) return nullptr;
  if (n->kind == TomlKind::Array) return &n->items;
  if (n->kind == TomlKind::Table) return &n->values;
  return nullptr;
}

void ReadKeyValues(const TomlNode& table, ValueList& list, std::u16string_view context, FormDoc& doc) {
  if (!table.IsTable()) return;
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::u16string key = U16(table.keys[i]);
    const TomlNode& v = table.values[i];
    // Each value is kept as text, and the last argument records the TOML type it came from: 0
    // string, 1 boolean, 2 integer, 3 float. ValueText reads that number to decide whether the
    // text may be written without quotes, so the two switches must agree.
    switch (v.kind) {
      case TomlKind::String: ValueList_Set(list, key, U16(v.text), 0); break;
      case TomlKind::Integer: ValueList_Set(list, key, U16(std::to_string(v.integer)), 2); break;
      case TomlKind::Boolean: ValueList_Set(list, key, v.boolean ? u"true" : u"false", 1); break;
      case TomlKind::Float:
        // TOML's inf and nan have no place in a form: no control value is
        // one, and no float spelling of ours writes it back.
        if (!std::isfinite(v.number)) {
          Problem(doc, std::u16string(context) + u": '" + key + u"' is not a finite number");
          break;
        }
        ValueList_Set(list, key, FloatText(v.number), 3);
        break;
      default: Problem(doc, std::u16string(context) + u": '" + key + u"' is not a string, number or boolean");
    }
  }
}

void ReadForm(const TomlNode& form, FormDoc& doc) {
  CheckTomlKeys(form, kFormKeys, u"form", doc);
  const IntReader IntOr{form, u"form", doc};
  doc.caption = GetTomlText(form, "caption");
  doc.translate = BoolOr(form, "translate", doc.translate);
  // The current width and height are passed as fallbacks, so a fresh document without these keys
  // keeps its 400 by 300.
  doc.width = IntOr("width", doc.width);
  doc.height = IntOr("height", doc.height);
  doc.start_position = GetTomlText(form, "start_position");
  doc.window_state = GetTomlText(form, "window_state");
  // Three states are kept apart: an absent key leaves the text empty, true gives "true", and any
  // other value gives "false". The writer leaves the key out only for the empty text.
  if (const TomlNode* r = form.Find("resizable"))
    doc.resizable = r->kind == TomlKind::Boolean && r->boolean ? u"true" : u"false";
  doc.min_width = IntOr("min_width", 0);
  doc.min_height = IntOr("min_height", 0);
  doc.max_width = IntOr("max_width", 0);
  doc.max_height = IntOr("max_height", 0);
  doc.always_on_top = BoolOr(form, "always_on_top", 0);
  doc.icon = GetTomlText(form, "icon");
  doc.context_menu = GetTomlText(form, "context_menu");
  doc.data_type = GetTomlText(form, "data_type");
  doc.data_module = GetTomlText(form, "data_module");
  if (const TomlNode* events = form.Find("events")) ReadKeyValues(*events, doc.events, u"form", doc);
}

FormItem ReadItem(const TomlNode& t, const std::u16string& context, FormDoc& doc) {
  const IntReader IntOr{t, context, doc};
  // Fields without a key in the file, `number` and `url`, keep the defaults of a fresh item. An
  // absent id stays -1, which stands for the item's position.
  FormItem item;
  item.text = GetTomlText(t, "text");
  item.key = GetTomlText(t, "key");
  item.glyph = GetTomlText(t, "glyph");
  item.handler = GetTomlText(t, "handler");
  item.kind = GetTomlText(t, "kind");
  item.level = IntOr("level", 0);
  item.width = IntOr("width", 0);
  item.stretch = BoolOr(t, "stretch", 0);
  item.id = IntOr("id", -1);
  item.field = GetTomlText(t, "field");
  item.align = GetTomlText(t, "align");
  item.min_width = IntOr("min_width", 0);
  item.fill = IntOr("fill", 0);
  item.read_only = BoolOr(t, "read_only", 0);
  item.hidden = BoolOr(t, "hidden", 0);
  item.summary = GetTomlText(t, "summary");
  item.mask_kind = GetTomlText(t, "mask_kind");
  item.mask = GetTomlText(t, "mask");
  return item;
}

void ReadColors(const TomlNode& colors, FormControl& c, const std::u16string& context, FormDoc& doc) {
  if (!colors.IsTable()) return;
  for (size_t i = 0; i < colors.keys.size(); ++i) {
    const std::u16string key = U16(colors.keys[i]);
    const TomlNode& v = colors.values[i];
    // The style name shares the table with the colours, so it is taken out before the colour
    // checks, which would refuse it.
    if (key == u"style") {
      c.style = v.kind == TomlKind::String ? U16(v.text) : u"";
      continue;
    }
    std::u16string text;
    if (v.kind == TomlKind::String) {
      text = U16(v.text);
    } else if (v.IsTable()) {
      CheckTomlKeys(v, u"dark light", context + u" colour '" + key + u"'", doc);
      // A dark/light table is folded into the "dark|light" form so that one normaliser checks both
      // spellings. If one half reads as empty, as in "#112233|", that side is not a hexadecimal
      // colour and the whole entry is reported.
      text = GetTomlText(v, "dark") + u"|" + GetTomlText(v, "light");
    } else {
      Problem(doc, context + u": colour '" + key + u"' is not a string or { dark, light }");
      continue;
    }
    // What is stored is the canonical spelling, not the text of the file: "#aabbccff" becomes
    // "#AABBCC", since a full alpha is not printed.
    const std::u16string normal = NormalizeColorText(text, true, true);
    if (!normal.empty())
      ValueList_Set(c.colors, key, normal, 0);
    else
      Problem(doc, context + u": colour '" + key + u"': " + BadColorMessage(text));
  }
}

// Colour properties that the colours table now holds move there: the
// table's own entry wins, and the property goes either way.
void MoveLegacyColors(FormControl& c) {
  const ControlDef* def = LookupControlType(c.type);
  if (!def || def->ColorSlots.empty()) return;
  // The index moves on only when the entry stays. Removing one shifts the later entries down, so
  // the next property is then found at the same index, and stepping as well would skip it.
  for (size_t i = 0; i < c.props.size();) {
    const std::u16string name = MovedColorName(def, c.props[i].key);
    // A property whose name has no moved colour, or whose value is not a valid &h colour, gives an
    // empty text here and stays among the properties. &h80112233 becomes "#11223380".
    const std::u16string hex = name.empty() ? std::u16string() : AmpHColorToHex(c.props[i].value);
    if (hex.empty()) {
      ++i;
      continue;
    }
    if (ValueList_IndexOf(c.colors, name) < 0) ValueList_Set(c.colors, name, hex, 0);
    RemoveKeyValueAt(c.props, static_cast<int32_t>(i));
  }
}

// Reads one control and appends it to the document whatever problems it has, so that a bad value
// costs that value and not the control. The name is read first because every message about the
// control is labelled with it.
void ReadFormControl(const TomlNode& t, FormDoc& doc) {
  FormControl c;
  c.name = GetTomlText(t, "name");
  const std::u16string context = u"control '" + c.name + u"'";
  const IntReader IntOr{t, context, doc};
  c.type = GetTomlText(t, "type");
  c.parent = GetTomlText(t, "parent");
  c.page = IntOr("page", -1);
  c.x = IntOr("x", 0);
  c.y = IntOr("y", 0);
  c.w = IntOr("w", 0);
  c.h = IntOr("h", 0);
  c.custom_type = GetTomlText(t, "custom_type");
  c.custom_module = GetTomlText(t, "custom_module");
  c.context_menu = GetTomlText(t, "context_menu");
  c.bind = GetTomlText(t, "bind");
  c.bind2 = GetTomlText(t, "bind2");
  c.report = GetTomlText(t, "report");
  c.minimum = GetTomlText(t, "minimum");
  c.maximum = GetTomlText(t, "maximum");
  c.max_length = IntOr("max_length", 0);
  c.format = GetTomlText(t, "format");
  c.items_field = GetTomlText(t, "items_field");
  c.items_source = GetTomlText(t, "items_source");
  c.item_type = GetTomlText(t, "item_type");
  c.display_field = GetTomlText(t, "display_field");
  c.value_field = GetTomlText(t, "value_field");
  c.check_field = GetTomlText(t, "check_field");
  c.follows = GetTomlText(t, "follows");
  c.attach_to = GetTomlText(t, "attach_to");
  c.attach_corner = GetTomlText(t, "attach_corner");
  c.attach_offset = GetTomlText(t, "attach_offset");
  c.attach_overlap = GetTomlText(t, "attach_overlap");

  CheckTomlKeys(t, kControlKeys, context, doc);

  // Negative values become 0, which means "not set"; the writer leaves the key out for 0.
  c.tabindex = std::max(IntOr("tabindex", 0), 0);
  c.locked = BoolOr(t, "locked", 0);
  c.required = BoolOr(t, "required", 0);
  c.items_live = BoolOr(t, "items_live", 0);

  // Presence is tested apart from the value: an absent anchor keeps the record's default 3 without
  // a message, while a text that does not parse is reported. The default is then assigned again,
  // so that it holds whatever the failed parse left in the field.
  if (t.Find("anchor")) {
    const std::u16string text = GetTomlText(t, "anchor");
    if (!ParseAnchorText(text, &c.anchor)) {
      c.anchor = 3;
      Problem(doc, context + u": bad anchor '" + text + u"'" + ValidNames(AnchorWords(), u"none"));
    }
  }
  if (t.Find("dock")) {
    const std::u16string text = GetTomlText(t, "dock");
    if (!ParseDockText(text, &c.dock)) {
      c.dock = 0;
      Problem(doc, context + u": bad dock '" + text + u"'" + ValidNames(DockNames()));
    }
  }

  // A page that is not a string becomes an empty text instead of being dropped, because glyphs and
  // ids are matched to pages by position and a missing page would shift them.
  if (const TomlNode* pages = t.Find("pages"); pages && pages->IsArray())
    for (const TomlNode& p : pages->items) c.pages.push_back(p.kind == TomlKind::String ? U16(p.text) : u"");
  // Pages must be read before this, since their number is the limit: with two pages, a third glyph
  // is ignored. The list may also end up shorter than the pages, which JoinQuoted makes good when
  // writing. Page ids below follow the same rule.
  if (const TomlNode* glyphs = t.Find("page_glyphs"); glyphs && glyphs->IsArray())
    for (size_t j = 0; j < glyphs->items.size() && j < c.pages.size(); ++j)
      c.page_glyphs.push_back(glyphs->items[j].kind == TomlKind::String ? U16(glyphs->items[j].text) : u"");
  if (const TomlNode* ids = t.Find("page_ids"); ids && ids->IsArray())
    for (size_t j = 0; j < ids->items.size() && j < c.pages.size(); ++j)
      c.page_ids.push_back(IntOr.Value(&ids->items[j], "page_ids", -1));

  if (const std::vector<TomlNode>* items = Children(t.Find("items")))
    for (const TomlNode& child : *items) {
      CheckTomlKeys(child, kItemKeys, context + u" item", doc);
      c.items.push_back(ReadItem(child, context + u" item", doc));
    }

  if (const TomlNode* props = t.Find("props")) ReadKeyValues(*props, c.props, context, doc);
  if (const TomlNode* events = t.Find("events")) ReadKeyValues(*events, c.events, context, doc);
  if (const TomlNode* colors = t.Find("colors")) ReadColors(*colors, c, context, doc);

  // Must follow both the props and the colors table. It moves entries from one to the other and
  // gives way to a colour already there, so running it earlier would let the old property win.
  MoveLegacyColors(c);
  NormalizeControlIds(c, true);
  doc.controls.push_back(std::move(c));
}

// ---- Writing ---------------------------------------------------------------------

std::u16string N(int32_t v) { return U16(std::to_string(v)); }

// A key that is not bare, for example one with a space or a dot, is quoted; a bare dot would make
// TOML read it as a nested key.
std::u16string KeyText(std::u16string_view key) {
  return IsBareTomlKey(key) ? std::u16string(key) : QuoteTomlString(key);
}

bool AllDigits(std::u16string_view t) {
  // The empty text is refused, which is what rejects an exponent without digits, as in "1e" or
  // "1e+".
  if (t.empty()) return false;
  for (char16_t c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Decimal digits without a leading zero (a lone 0 aside): TOML's own rule.
bool IsTomlDecimal(std::u16string_view t) { return AllDigits(t) && (t.size() == 1 || t[0] != u'0'); }

std::u16string_view WithoutSign(std::u16string_view t) {
  // Takes off one sign at most, so "--5" still starts with a minus and fails the digit test that
  // follows.
  if (!t.empty() && (t[0] == u'-' || t[0] == u'+')) t.remove_prefix(1);
  return t;
}

}  // namespace

// An integer TOML reads back: signed decimal within 64 bits.
bool IsTomlIntegerText(std::u16string_view t) {
  if (!IsTomlDecimal(WithoutSign(t))) return false;
  // std::from_chars accepts a leading minus but not a plus, so a plus is cut off first. Reading
  // t[0] needs a non-empty text, which the test above ensures by asking for at least one digit.
  const std::string s = U8(t[0] == u'+' ? t.substr(1) : t);
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Out of range shows as an error code: 9223372036854775807 passes and 9223372036854775808 does
  // not. The writer then quotes the latter as a string.
  return ec == std::errc() && end == s.data() + s.size();
}

// A finite number in TOML float form (digits, then a fraction, an exponent
// or both) or integer form (which the writer completes with ".0").
bool IsFiniteTomlNumber(std::u16string_view t) {
  // Checks the spelling by eating the text from the left: whole digits, then a fraction, then an
  // exponent. "1.5e3" is used up in these three steps, while "01.5", ".5" and "1." are refused
  // because TOML wants a whole part without extra leading zeros and a digit after the point.
  std::u16string_view rest = WithoutSign(t);
  size_t i = 0;
  while (i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9') ++i;
  if (!IsTomlDecimal(rest.substr(0, i))) return false;
  rest.remove_prefix(i);
  if (!rest.empty() && rest[0] == u'.') {
    size_t j = 1;
    while (j < rest.size() && rest[j] >= u'0' && rest[j] <= u'9') ++j;
    if (j == 1) return false;
    rest.remove_prefix(j);
  }
  if (!rest.empty() && (rest[0] == u'e' || rest[0] == u'E')) {
    std::u16string_view exp = WithoutSign(rest.substr(1));
    if (!AllDigits(exp)) return false;
    rest = {};
  }
  if (!rest.empty()) return false;
  double value = 0;
  // The spelling alone does not bound the size: "1e999" gets this far, is converted to infinity
  // and is refused here.
  return DecimalNumberValue(t, &value) && std::isfinite(value);
}

bool DecimalNumberValue(std::u16string_view text, double* value) {
  // std::from_chars does not take a leading plus, so it is dropped. "+-5" has to be refused by
  // hand, because what remains after the plus would convert as -5.
  if (!text.empty() && text[0] == u'+') {
    text.remove_prefix(1);
    if (!text.empty() && text[0] == u'-') return false;
  }
  if (text.empty()) return false;
  std::string s;
  s.reserve(text.size());
  for (char16_t c : text) {
    // This list keeps out the words "inf" and "nan", which std::from_chars would otherwise accept,
    // and makes the narrowing cast below lossless.
    const bool allowed = (c >= u'0' && c <= u'9') || c == u'.' || c == u'e' || c == u'E' || c == u'-' || c == u'+';
    if (!allowed) return false;
    s += static_cast<char>(c);
  }
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Tested before the error code, so trailing characters are refused for numbers that are out of
  // range too.
  if (end != s.data() + s.size()) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero, as the C
    // library's conversion gives, by the decimal magnitude of the digits
    // and the exponent.
    const size_t e = std::min(s.find_first_of("eE"), s.size());
    const std::string_view mantissa = std::string_view(s).substr(s[0] == '-' ? 1 : 0, e - (s[0] == '-' ? 1 : 0));
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_not_of("0.");
    // Magnitude is the place of the first non-zero digit relative to the point: 2 for "12", -2 for
    // "0.001". Added to the exponent it tells overflow from underflow: "12e400" gives 402 and so
    // infinity, "1e-400" gives -399 and so zero.
    int64_t magnitude = 0;
    if (first == std::string_view::npos) magnitude = INT32_MIN;
    else if (first < point) magnitude = static_cast<int64_t>(point - first);
    else magnitude = -static_cast<int64_t>(first - point - 1);
    int64_t exponent = 0;
    if (e < s.size()) {
      std::string_view digits = std::string_view(s).substr(e + 1);
      const bool negative = !digits.empty() && digits[0] == '-';
      if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
      // The cap keeps a very long exponent from overflowing the integer. It is also far smaller
      // than the INT32_MIN used for a mantissa of zeros, so a sum with that stays negative and the
      // result is zero.
      for (char c : digits) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), 100000);
      if (negative) exponent = -exponent;
    }
    v = magnitude + exponent > 0 ? HUGE_VAL : 0.0;
    // The sign was left out of the mantissa and is put back here, so a tiny negative number gives
    // negative zero.
    if (s[0] == '-') v = -v;
  } else if (ec != std::errc()) {
    return false;
  }
  *value = v;
  return true;
}

namespace {

// Writes a value bare only if its text really fits its kind, and otherwise as a quoted string, so
// that edited text cannot produce invalid TOML. A kind 2 entry holding "abc" comes out as "abc" in
// quotes and is read back as a string, kind 0.
std::u16string ValueText(const KeyValue& e) {
  switch (e.kind) {
    case 1:
      if (e.value == u"true" || e.value == u"false") return e.value;
      break;
    case 2:
      if (IsTomlIntegerText(e.value)) return e.value;
      break;
    case 3:
      if (IsFiniteTomlNumber(e.value)) {
        // A float without point or exponent gets ".0", so "5" is written as 5.0 and reads back as
        // kind 3; bare 5 would come back as an integer. "1e+20" already has an exponent and is
        // left alone.
        const bool isFloat = e.value.find_first_of(u".eE") != std::u16string::npos;
        return isFloat ? e.value : e.value + u".0";
      }
      break;
    default: break;
  }
  return QuoteTomlString(e.value);
}

void Line(std::u16string& out, std::u16string_view text) {
  out += text;
  out += u'\n';
}

void Text(std::u16string& out, std::u16string_view key, std::u16string_view value) {
  if (!value.empty()) Line(out, std::u16string(key) + u" = " + QuoteTomlString(value));
}

// Leaves out 0, so it suits only fields whose fallback in the reader is 0. Fields with another
// default, such as page and anchor, have tests of their own in WriteControl.
void Int(std::u16string& out, std::u16string_view key, int32_t value) {
  if (value != 0) Line(out, std::u16string(key) + u" = " + N(value));
}

void Flag(std::u16string& out, std::u16string_view key, uint8_t value) {
  if (value) Line(out, std::u16string(key) + u" = true");
}

// Writes the entries of `list` whose keys come first in `order` (in that
// order), then the rest in list order; each exactly once.
template <class Format>
void WriteOrdered(std::u16string& out, const ValueList& list, const std::vector<std::u16string_view>& order,
                  Format format) {
  // Marks by index, not by key. A name listed twice in `order` finds its entry already done and is
  // passed over, and an entry whose key is not in `order` is still written by the last loop, so no
  // unknown property is lost on saving.
  std::vector<bool> done(list.size(), false);
  for (std::u16string_view key : order) {
    const int32_t at = ValueList_IndexOf(list, key);
    if (at < 0 || done[static_cast<size_t>(at)]) continue;
    out += format(list[static_cast<size_t>(at)]);
    done[static_cast<size_t>(at)] = true;
  }
  for (size_t i = 0; i < list.size(); ++i)
    if (!done[i]) out += format(list[i]);
}

std::u16string JoinQuoted(const std::vector<std::u16string>& texts, size_t count) {
  std::u16string out = u"[";
  for (size_t j = 0; j < count; ++j) {
    if (j) out += u", ";
    // Pads a short list with empty texts up to `count`: one glyph for three pages gives one name
    // and two empty strings, so positions still match the pages.
    out += QuoteTomlString(j < texts.size() ? std::u16string_view(texts[j]) : std::u16string_view());
  }
  return out + u"]";
}

// Writes one control, starting with a blank line. The plain keys must all come before the first
// [control.…] header, since in TOML a key belongs to the header last written above it; a field
// added after the props would land in the wrong table.
void WriteControl(std::u16string& out, const FormDoc& doc, const FormControl& c) {
  Line(out, u"");
  Line(out, u"[[control]]");
  Line(out, u"name = " + QuoteTomlString(c.name));
  Line(out, u"type = " + QuoteTomlString(c.type));
  Line(out, u"parent = " + QuoteTomlString(c.parent));
  if (c.page >= 0) Line(out, u"page = " + N(c.page));
  Line(out, u"x = " + N(c.x));
  Line(out, u"y = " + N(c.y));
  Line(out, u"w = " + N(c.w));
  Line(out, u"h = " + N(c.h));
  if (c.anchor != 3) Line(out, u"anchor = " + QuoteTomlString(AnchorText(c.anchor)));
  if (c.dock != 0) Line(out, u"dock = " + QuoteTomlString(DockText(c.dock)));
  Flag(out, u"locked", c.locked);
  if (c.tabindex > 0) Line(out, u"tabindex = " + N(c.tabindex));
  Text(out, u"custom_type", c.custom_type);
  Text(out, u"custom_module", c.custom_module);
  Text(out, u"context_menu", c.context_menu);
  Text(out, u"bind", c.bind);
  Text(out, u"bind2", c.bind2);
  Text(out, u"report", c.report);
  Flag(out, u"required", c.required);
  Text(out, u"minimum", c.minimum);
  Text(out, u"maximum", c.maximum);
  Int(out, u"max_length", c.max_length);
  Text(out, u"format", c.format);
  Text(out, u"items_field", c.items_field);
  Text(out, u"items_source", c.items_source);
  Text(out, u"item_type", c.item_type);
  Text(out, u"display_field", c.display_field);
  Text(out, u"value_field", c.value_field);
  Text(out, u"check_field", c.check_field);
  Text(out, u"follows", c.follows);
  Flag(out, u"items_live", c.items_live);
  Text(out, u"attach_to", c.attach_to);
  Text(out, u"attach_corner", c.attach_corner);
  Text(out, u"attach_offset", c.attach_offset);
  Text(out, u"attach_overlap", c.attach_overlap);
  if (!c.pages.empty()) {
    const size_t p = c.pages.size();
    Line(out, u"pages = " + JoinQuoted(c.pages, p));
    // The glyph list is written only if at least one page has a glyph, and then in full length.
    bool anyGlyph = false;
    for (size_t j = 0; j < p && j < c.page_glyphs.size(); ++j) anyGlyph |= !c.page_glyphs[j].empty();
    if (anyGlyph) Line(out, u"page_glyphs = " + JoinQuoted(c.page_glyphs, p));
    // Ids are written only for a translated form. Saving an untranslated one leaves out the page
    // ids, as it does the item ids below.
    if (doc.translate) {
      std::u16string ids = u"page_ids = [";
      for (size_t j = 0; j < p; ++j) {
        if (j) ids += u", ";
        ids += N(PageIdOrIndex(c, static_cast<int32_t>(j)));
      }
      Line(out, ids + u"]");
    }
  }

  // Null when the type is not found. The tables are then still written, in the order of their
  // lists, apart from Enabled and Visible, which come first in the props.
  const ControlDef* def = LookupControlType(c.type);
  if (!c.props.empty()) {
    Line(out, u"");
    Line(out, u"[control.props]");
    // Holds views, not copies, so the names must outlive the WriteOrdered call. They do: they lie
    // in the control definition and in the static list of UniversalPropertyNames.
    std::vector<std::u16string_view> order;
    if (def && !def->FixedProperty.empty()) order.push_back(def->FixedProperty);
    for (const std::u16string& name : UniversalPropertyNames()) order.push_back(name);
    if (def)
      for (const PropertyDef& p : def->Properties) order.push_back(p.Name);
    WriteOrdered(out, c.props, order, FormatKeyValueLine);
  }
  if (!c.style.empty() || !c.colors.empty()) {
    Line(out, u"");
    Line(out, u"[control.colors]");
    Text(out, u"style", c.style);
    std::vector<std::u16string_view> order;
    if (def)
      for (const ColorSlotDef& s : def->ColorSlots) order.push_back(s.Property);
    WriteOrdered(out, c.colors, order, FormatColorLine);
  }
  if (!c.events.empty()) {
    Line(out, u"");
    Line(out, u"[control.events]");
    std::vector<std::u16string_view> order;
    if (def)
      for (const EventDef& e : def->Events) order.push_back(e.Name);
    WriteOrdered(out, c.events, order, FormatKeyValueLine);
  }
  for (size_t j = 0; j < c.items.size(); ++j) {
    const FormItem& it = c.items[j];
    Line(out, u"");
    Line(out, u"[[control.items]]");
    Line(out, u"text = " + QuoteTomlString(it.text));
    Text(out, u"kind", it.kind);
    Int(out, u"level", it.level);
    Text(out, u"key", it.key);
    Text(out, u"glyph", it.glyph);
    Int(out, u"width", it.width);
    Text(out, u"field", it.field);
    Flag(out, u"stretch", it.stretch);
    Text(out, u"align", it.align);
    Int(out, u"min_width", it.min_width);
    Int(out, u"fill", it.fill);
    Flag(out, u"read_only", it.read_only);
    Flag(out, u"hidden", it.hidden);
    Text(out, u"summary", it.summary);
    Text(out, u"mask_kind", it.mask_kind);
    Text(out, u"mask", it.mask);
    Text(out, u"handler", it.handler);
    if (doc.translate) Line(out, u"id = " + N(ItemIdOrIndex(c, static_cast<int32_t>(j))));
  }
}

}  // namespace

// ---- Reader ----------------------------------------------------------------------

std::u16string GetTomlText(const TomlNode& table, std::string_view key) { return TomlTextAt(table, key); }

// Reports each key of `table` that is not among the space-separated `names`. It changes nothing in
// the tree and does not stop the read, so an unknown key is just not carried into the document.
void CheckTomlKeys(const TomlNode& table, std::u16string_view names, std::u16string_view context, FormDoc& doc) {
  if (!table.IsTable()) return;
  // The names are ASCII words, so a key is compared as it is read, byte
  // for letter; only an unknown key is converted, for its message.
  const auto spells = [](std::u16string_view name, std::string_view key) {
    if (name.size() != key.size()) return false;
    // The cast to unsigned char keeps bytes above 127 from turning negative before they are
    // compared with a 16-bit letter.
    for (size_t i = 0; i < key.size(); ++i)
      if (static_cast<unsigned char>(key[i]) != name[i]) return false;
    return true;
  };
  for (const std::string& key8 : table.keys) {
    bool known = false;
    // The last word has no space after it, so its end is the length of the list; `at` then becomes
    // one more than that and the loop stops.
    for (size_t at = 0; at <= names.size() && !known;) {
      size_t end = names.find(u' ', at);
      if (end == std::u16string_view::npos) end = names.size();
      known = spells(names.substr(at, end - at), key8);
      at = end + 1;
    }
    if (!known) Problem(doc, std::u16string(context) + u": unknown key '" + U16(key8) + u"' (" + std::u16string(names) + u")");
  }
}

// False means that `error` is set and `doc` is untouched, since both failures come before the
// first write to it. On success the controls and orphans are appended to what `doc` holds, so it
// should be a fresh document.
bool ParseFormToml(std::u16string_view text, FormDoc& doc, std::u16string& error) {
  auto parsed = ParseToml(U8(text));
  if (!parsed) {
    const TomlError& e = parsed.Failure();
    const std::u16string reason = e.message.empty() ? u"not a TOML text" : U16(e.message);
    error = e.line > 0 ? TomlErrorText({e.line, e.column, U8(reason)}) : reason;
    return false;
  }
  const TomlNode& root = parsed.Value();
  const TomlNode* format = root.Find("format");
  // A missing format key, or one that is not an integer, counts as 0 and is refused like any other
  // number than 1.
  const int64_t version = format && format->kind == TomlKind::Integer ? format->integer : 0;
  if (version != 1) {
    error = u"format " + U16(std::to_string(version)) + u" is not one this version reads (expected 1)";
    return false;
  }
  CheckTomlKeys(root, kFileKeys, u"file", doc);
  if (const TomlNode* form = root.Find("form")) ReadForm(*form, doc);
  if (const std::vector<TomlNode>* controls = Children(root.Find("control"))) {
    doc.controls.reserve(doc.controls.size() + controls->size());
    for (const TomlNode& child : *controls) ReadFormControl(child, doc);
  }
  if (const std::vector<TomlNode>* orphans = Children(root.Find("orphan")))
    for (const TomlNode& child : *orphans)
      doc.orphans.push_back({GetTomlText(child, "handler"), GetTomlText(child, "params")});
  return true;
}

// ---- Writer ----------------------------------------------------------------------

std::u16string QuoteTomlString(std::u16string_view text) { return QuoteTomlText(text); }

bool IsBareTomlKey(std::u16string_view text) {
  // An empty key is possible in TOML only in quotes.
  if (text.empty()) return false;
  for (char16_t c : text)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
          c == u'-'))
      return false;
  return true;
}

std::u16string FormatKeyValueLine(const KeyValue& entry) { return KeyText(entry.key) + u" = " + ValueText(entry) + u"\n"; }

// The reverse of the folding in ReadColors: "#112233|#FFFFFF" is written as { dark = "#112233",
// light = "#FFFFFF" }, and a text without a bar as one string.
std::u16string FormatColorLine(const KeyValue& entry) {
  const size_t bar = entry.value.find(u'|');
  if (bar == std::u16string::npos) return KeyText(entry.key) + u" = " + QuoteTomlString(entry.value) + u"\n";
  const std::u16string_view v = entry.value;
  return KeyText(entry.key) + u" = { dark = " + QuoteTomlString(v.substr(0, bar)) + u", light = " +
         QuoteTomlString(v.substr(bar + 1)) + u" }\n";
}

std::u16string_view FormFileTableKeys(FormFileTable table) {
  switch (table) {
    case TABLE_FILE: return kFileKeys;
    case TABLE_FORM: return kFormKeys;
    case TABLE_CONTROL: return kControlKeys;
    case TABLE_ITEM: return kItemKeys;
  }
  return {};
}

// Returns a reference to a static list because WriteControl keeps views of its texts after the
// call; a list returned by value would leave them dangling.
const std::vector<std::u16string>& UniversalPropertyNames() {
  static const std::vector<std::u16string> names = {u"Enabled", u"Visible"};
  return names;
}

std::u16string WriteFormToml(const FormDoc& doc) { return WriteFormToml(doc, nullptr); }

std::u16string WriteFormToml(const FormDoc& doc, std::vector<int64_t>* controlLines) {
  std::u16string out;
  Line(out, u"format = 1");
  Line(out, u"");
  Line(out, u"[form]");
  Line(out, u"caption = " + QuoteTomlString(doc.caption));
  Line(out, u"width = " + N(doc.width));
  Line(out, u"height = " + N(doc.height));
  Flag(out, u"translate", doc.translate);
  Text(out, u"start_position", doc.start_position);
  Text(out, u"window_state", doc.window_state);
  if (!doc.resizable.empty())
    Line(out, u"resizable = " + std::u16string(doc.resizable == u"true" ? u"true" : u"false"));
  Int(out, u"min_width", doc.min_width);
  Int(out, u"min_height", doc.min_height);
  Int(out, u"max_width", doc.max_width);
  Int(out, u"max_height", doc.max_height);
  Flag(out, u"always_on_top", doc.always_on_top);
  Text(out, u"icon", doc.icon);
  Text(out, u"context_menu", doc.context_menu);
  Text(out, u"data_type", doc.data_type);
  Text(out, u"data_module", doc.data_module);
  if (!doc.events.empty()) {
    Line(out, u"");
    Line(out, u"[form.events]");
    // Owns the event names while the views built from it are in use, so it has to live until
    // WriteOrdered returns.
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < FormEventCount(); ++i) names.push_back(FormEventName(i));
    WriteOrdered(out, doc.events, std::vector<std::u16string_view>(names.begin(), names.end()), FormatKeyValueLine);
  }
  if (controlLines) controlLines->clear();
  int64_t line = controlLines ? std::count(out.begin(), out.end(), u'\n') : 0;
  for (const FormControl& c : doc.controls) {
    const size_t from = out.size();
    WriteControl(out, doc, c);
    if (!controlLines) continue;
    controlLines->push_back(line);
    // Counts only the text just added, so a long form is not scanned from the start for each
    // control.
    line += std::count(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), u'\n');
  }
  for (const OrphanHandler& o : doc.orphans) {
    Line(out, u"");
    Line(out, u"[[orphan]]");
    Line(out, u"handler = " + QuoteTomlString(o.handler));
    Line(out, u"params = " + QuoteTomlString(o.params));
  }
  return out;
}

// Gives the same text as the control has in the whole file, leading blank line included. `doc`
// matters only for its translate flag, which decides whether ids are written.
std::u16string WriteFormControlToml(const FormDoc& doc, const FormControl& control) {
  std::u16string out;
  WriteControl(out, doc, control);
  return out;
}

std::u16string KeepFormComments(std::u16string_view previous, std::u16string_view written) {
  // Items carry their ids only while the form is translated; without them
  // they are known by their places.
  static const std::vector<TomlEntryKey> kEntries{{.array = u"control", .key = u"name"},
                                                  {.array = u"control.items", .key = u"id"},
                                                  {.array = u"orphan", .key = u"handler"}};
  return KeepTomlComments(previous, written, kEntries);
}

// ---- Files -----------------------------------------------------------------------

bool LoadFormFile(const std::string& path, FormDoc& doc, std::u16string& error) {
  auto text = ReadText(path);
  if (!text) {
    error = text.Failure().empty() ? U16(LastName(path)) + u": the file could not be read" : text.Failure();
    return false;
  }
  std::u16string reason;
  if (!ParseFormToml(text.Value().text, doc, reason)) {
    // The parser does not know the path, so the file's name is put in front of its reason here.
    error = U16(LastName(path)) + u": " + reason;
    return false;
  }
  // True does not mean the file was free of problems: rejected keys and values are listed in
  // doc.problems, which the caller has to look at.
  return true;
}

bool SaveFormFile(const std::string& path, const FormDoc& doc, std::u16string& error) {
  // The text comes straight from WriteFormToml and so holds no comments; keeping those of an
  // earlier text is the separate step KeepFormComments.
  auto written = WriteAtomic(path, U8(WriteFormToml(doc)));
  if (!written) {
    error = U16(written.Failure());
    if (error.empty()) error = U16(LastName(path)) + u": the file could not be written";
    return false;
  }
  return true;
}

}  // namespace vx
