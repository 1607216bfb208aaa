// The report designer's property sheet model (see reportprops.h).

#include "design/reportdesigner/reportprops.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/reportdesigner/reportedit.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Describes an element's properties as rows of key, editor and choices, and moves each value
// between its text and a field of the definition. TargetOf splits the selection key into a sort of
// element and an id, and the id is looked up again on each call, so nothing is remembered in
// between. Small accessors turn a key into a pointer to its field, and GetPropertyText and
// SetPropertyText share them. BuildPropertyRows keeps its own lists of keys, which have to stay in
// step with the accessors. A write is checked first and touches the definition only after that.
enum Target { kReport, kBand, kItem };

// Splits after five characters, the length of both prefixes. "item:Total" gives kItem and the id
// "Total"; "item:" alone gives kItem and an empty id. For the report the id is a meaningless
// remainder ("report" leaves "t"), so the target has to be looked at before the id is used.
Target TargetOf(std::u16string_view key, std::u16string* id) {
  const std::u16string_view head = key.substr(0, 5);
  *id = key.size() > 5 ? std::u16string(key.substr(5)) : std::u16string();
  if (head == u"item:") return kItem;
  if (head == u"band:") return kBand;
  return kReport;
}

bool IsOneOf(std::u16string_view word, std::initializer_list<std::u16string_view> list) {
  for (std::u16string_view w : list)
    if (w == word) return true;
  return false;
}

std::u16string BoolText(bool b) { return b ? u"true" : u"false"; }

// Digits with at most one point and an optional leading minus sign; read in
// 64 bits and rounded to hundredths there, so that a tag of many millions
// keeps every digit.
bool ReadNumber(std::u16string_view value, double* out) {
  const std::u16string t = vx::TrimSpaces(value);
  if (t.empty()) return false;
  size_t i = 0;
  bool negative = false;
  // The sign is kept apart, so that only digits and a point reach strtod. A minus sign with
  // nothing after it is refused.
  if (t[0] == u'-') {
    if (t.size() == 1) return false;
    negative = true;
    i = 1;
  }
  bool point = false;
  std::string ascii;
  for (; i < t.size(); ++i) {
    if (t[i] == u'.') {
      if (point) return false;
      point = true;
    } else if (t[i] < u'0' || t[i] > u'9') {
      return false;
    }
    ascii += char(t[i]);
  }
  double v = 0;
  // A point on its own gets through the loop but has no digit to convert, so it stays 0. "5." and
  // ".5" read as 5 and 0.5.
  if (ascii.find_first_of("0123456789") != std::string::npos) v = std::strtod(ascii.c_str(), nullptr);
  // The sign goes on before the rounding, which adds a half and takes the floor: 12.346 goes
  // through 1234.6 and 1235 to 12.35. An exact half therefore moves up on both sides of zero:
  // 0.125 gives 0.13 and -0.125 gives -0.12. A run of digits too long for a double is infinite
  // here and is turned down later by FitsMeasure or FitsTag.
  if (negative) v = -v;
  *out = std::floor(v * 100.0 + 0.5) / 100.0;
  return true;
}

// There is no failure here: whatever is not "true", in capitals or not, counts as false, "1" and
// "yes" included.
bool ReadFlag(std::u16string_view value) {
  std::u16string t = vx::TrimSpaces(value);
  for (char16_t& c : t)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  return t == u"true";
}

// Like the accessors below, returns a pointer into the element itself, or null for a key it does
// not hold, so that callers can try one after another. The pointer is good only while the element
// stays where it is. "visible" is among the texts and not the flags because it holds an expression
// (see IsExpressionProperty).
std::u16string* ItemText(VXREPORTDEF_ITEM& it, std::u16string_view key) {
  if (key == u"text") return &it.text;
  if (key == u"expr") return &it.expr;
  if (key == u"format") return &it.format;
  if (key == u"align") return &it.align;
  if (key == u"valign") return &it.valign;
  if (key == u"font") return &it.fontSrc;
  if (key == u"fore") return &it.fore;
  if (key == u"back") return &it.back;
  if (key == u"border") return &it.border;
  if (key == u"line_color") return &it.line_color;
  if (key == u"visible") return &it.visible;
  if (key == u"reset") return &it.reset;
  if (key == u"incr") return &it.incr;
  if (key == u"opts") return &it.opts;
  return nullptr;
}

// The rectangle is kept as x, y, width and height, not as two corners, so moving an item leaves
// its size alone.
float* ItemMeasure(VXREPORTDEF_ITEM& it, std::u16string_view key) {
  if (key == u"x") return &it.rect[0];
  if (key == u"y") return &it.rect[1];
  if (key == u"w") return &it.rect[2];
  if (key == u"h") return &it.rect[3];
  if (key == u"size") return &it.fontSize;
  if (key == u"pen") return &it.pen;
  return nullptr;
}

bool* ItemFlag(VXREPORTDEF_ITEM& it, std::u16string_view key) {
  if (key == u"wrap") return &it.wrap;
  if (key == u"can_grow") return &it.can_grow;
  if (key == u"bold") return &it.bold;
  if (key == u"italic") return &it.italic;
  if (key == u"running") return &it.running;
  return nullptr;
}

// "id" and "kind" are here for reading only. SetPropertyText turns "kind" away at its start and
// handles "id" itself, since a new band id has to be carried into other elements.
std::u16string* BandText(VXREPORTDEF_BAND& b, std::u16string_view key) {
  if (key == u"id") return &b.id;
  if (key == u"kind") return &b.kind;
  if (key == u"source") return &b.source;
  if (key == u"group") return &b.group;
  if (key == u"visible") return &b.visible;
  if (key == u"back") return &b.back;
  return nullptr;
}

bool* BandFlag(VXREPORTDEF_BAND& b, std::u16string_view key) {
  if (key == u"can_grow") return &b.can_grow;
  if (key == u"page_break_before") return &b.page_break_before;
  if (key == u"page_break_after") return &b.page_break_after;
  if (key == u"repeat") return &b.repeat;
  if (key == u"print_on_first_page") return &b.print_on_first_page;
  if (key == u"print_at_bottom") return &b.print_at_bottom;
  return nullptr;
}

std::u16string* ReportText(VX_REPORTDEF* def, std::u16string_view key) {
  if (key == u"title") return &def->title;
  if (key == u"paper") return &def->paper;
  if (key == u"units") return &def->units;
  if (key == u"data_module") return &def->data_module;
  if (key == u"bool_text") return &def->bool_text;
  return nullptr;
}

// The order is left, top, right, bottom. The design surface relies on it too: it takes entries 0
// and 2 as the side margins.
float* ReportMargin(VX_REPORTDEF* def, std::u16string_view key) {
  if (key == u"margin_left") return &def->margins[0];
  if (key == u"margin_top") return &def->margins[1];
  if (key == u"margin_right") return &def->margins[2];
  if (key == u"margin_bottom") return &def->margins[3];
  return nullptr;
}

// nearbyint follows the current rounding mode, which by default sends a half to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. The value must have passed FitsTag, because converting a
// double outside the 64-bit range is undefined.
int64_t RoundHalfEven(double v) { return int64_t(std::nearbyint(v)); }

// A number too large for the field it goes to is no value of it: a measure
// is a 32-bit float (a larger one would be written as infinite) and a tag a
// 64-bit whole number (a larger one would wrap round to a negative one).
bool FitsMeasure(double v) { return std::isfinite(float(v)); }
// The upper bound is left out of the range because it is 2 to the 63rd, one more than the largest
// 64-bit value. Doubles just below it are whole numbers already, so rounding cannot lift a value
// that passed over the edge. Infinity fails the test as well.
bool FitsTag(double v) { return v >= -9223372036854775808.0 && v < 9223372036854775808.0; }

}  // namespace

void AddPropertyRow(std::vector<ReportPropertyRow>* rows, std::u16string_view key, int32_t editor,
                    std::u16string_view choices) {
  rows->push_back(ReportPropertyRow{std::u16string(key), editor, std::u16string(choices)});
}

// The list is emptied before anything is looked up, so a missing definition or an id that names
// nothing leaves no rows rather than the previous element's.
void BuildPropertyRows(const VX_REPORTDEF* def, std::u16string_view selectionKey, std::vector<ReportPropertyRow>* rows) {
  rows->clear();
  if (!def) return;
  std::u16string id;
  const Target target = TargetOf(selectionKey, &id);
  if (target == kReport) {
    AddPropertyRow(rows, u"title", kEditText);
    // The list starts with a comma, which makes the first choice an empty one.
    AddPropertyRow(rows, u"paper", kEditChoice, u",A4,Letter,Legal,A3,A5,B5,Tabloid,Executive");
    AddPropertyRow(rows, u"landscape", kEditFlag);
    for (auto k : {u"margin_left", u"margin_top", u"margin_right", u"margin_bottom"})
      AddPropertyRow(rows, k, kEditNumber);
    AddPropertyRow(rows, u"units", kEditChoice, u"mm,in,pt");
    AddPropertyRow(rows, u"data_module", kEditText);
    AddPropertyRow(rows, u"bool_text", kEditText);
    return;
  }
  if (target == kBand) {
    const int32_t b = vxReportDef_FindBand(def, id);
    if (b < 0) return;
    const std::u16string& kind = def->bands[size_t(b)].kind;
    AddPropertyRow(rows, u"id", kEditText);
    AddPropertyRow(rows, u"kind", kEditReadOnly);
    // The choices come from the definition itself: sources named orders and lines give
    // "orders,lines", and a definition without sources gives an empty list.
    if (kind == u"detail" || kind == u"detail_report") {
      std::u16string names;
      for (size_t i = 0; i < def->sources.size(); ++i) names += (i ? u"," : u"") + def->sources[i].name;
      AddPropertyRow(rows, u"source", kEditChoice, names);
    }
    // The band's kind decides only which rows are offered. GetPropertyText and SetPropertyText do
    // not look at it and take any band key for any band.
    if (kind == u"group_header") AddPropertyRow(rows, u"group", kEditText);
    AddPropertyRow(rows, u"height", kEditNumber);
    AddPropertyRow(rows, u"can_grow", kEditFlag);
    AddPropertyRow(rows, u"page_break_before", kEditFlag);
    AddPropertyRow(rows, u"page_break_after", kEditFlag);
    if (kind == u"group_header") AddPropertyRow(rows, u"repeat", kEditFlag);
    if (kind == u"page_header" || kind == u"page_footer") AddPropertyRow(rows, u"print_on_first_page", kEditFlag);
    if (kind == u"report_footer") AddPropertyRow(rows, u"print_at_bottom", kEditFlag);
    AddPropertyRow(rows, u"visible", kEditText);
    AddPropertyRow(rows, u"back", kEditText);
    return;
  }
  const int32_t i = vxReportDef_FindItem(def, id);
  if (i < 0) return;
  const std::u16string& kind = def->items[size_t(i)].kind;
  AddPropertyRow(rows, u"id", kEditText);
  AddPropertyRow(rows, u"kind", kEditReadOnly);
  for (auto k : {u"x", u"y", u"w", u"h"}) AddPropertyRow(rows, k, kEditNumber);
  // The keys are gathered first and made into rows by one loop, so the editor of a key is chosen
  // in one place whatever the item's kind.
  std::vector<std::u16string_view> keys;
  static constexpr std::u16string_view kTextRows[] = {
      u"align", u"valign", u"wrap", u"can_grow", u"font", u"size", u"bold", u"italic", u"fore", u"back",
      u"border", u"line_color", u"pen", u"visible", u"reset", u"running", u"incr"};
  if (kind == u"text" || kind == u"field") {
    // A text item starts with its literal text, a field item with its expression and format; the
    // rows after these are the same for both.
    keys.push_back(kind == u"text" ? u"text" : u"expr");
    if (kind == u"field") keys.push_back(u"format");
    keys.insert(keys.end(), std::begin(kTextRows), std::end(kTextRows));
  } else if (kind == u"image") {
    keys = {u"text", u"expr", u"border", u"line_color", u"pen", u"visible"};
  } else if (kind == u"check") {
    keys = {u"expr", u"back", u"border", u"line_color", u"pen", u"visible"};
  } else if (kind == u"custom") {
    keys = {u"tag", u"back", u"border", u"line_color", u"pen", u"visible"};
  } else if (kind == u"gauge" || kind == u"sparkline") {
    keys = {u"expr", u"opts", u"font", u"size", u"bold", u"italic", u"back", u"border", u"line_color", u"pen",
            u"visible"};
  } else if (kind == u"line") {
    keys = {u"border", u"line_color", u"pen", u"visible"};
  } else {
    // Any kind not named above ends up here and gets the properties of a plain drawn shape.
    keys = {u"back", u"border", u"line_color", u"pen", u"visible"};
  }
  for (std::u16string_view k : keys) {
    int32_t editor = kEditText;
    // A key in neither list falls back to the text editor, so a new number or flag has to be added
    // here as well as to its accessor.
    if (IsOneOf(k, {u"size", u"pen", u"tag"})) editor = kEditNumber;
    else if (IsOneOf(k, {u"wrap", u"can_grow", u"bold", u"italic", u"running"})) editor = kEditFlag;
    AddPropertyRow(rows, k, k == u"align" || k == u"valign" ? kEditChoice : editor,
                   k == u"align" ? u"left,center,right" : k == u"valign" ? u"top,middle,bottom" : u"");
  }
}

// An unknown key, an id that names nothing and a value that is really empty all give empty text,
// so the result cannot tell them apart.
std::u16string GetPropertyText(const VX_REPORTDEF* cdef, std::u16string_view selectionKey, std::u16string_view key) {
  if (!cdef) return {};
  VX_REPORTDEF* def = const_cast<VX_REPORTDEF*>(cdef);  // read only: the accessors serve both ways
  std::u16string id;
  const Target target = TargetOf(selectionKey, &id);
  if (target == kReport) {
    if (const std::u16string* t = ReportText(def, key)) return *t;
    if (key == u"landscape") return BoolText(def->landscape);
    if (const float* m = ReportMargin(def, key)) return FormatPoints(*m);
    return {};
  }
  if (target == kBand) {
    const int32_t b = vxReportDef_FindBand(def, id);
    if (b < 0) return {};
    VXREPORTDEF_BAND& band = def->bands[size_t(b)];
    if (const std::u16string* t = BandText(band, key)) return *t;
    if (const bool* f = BandFlag(band, key)) return BoolText(*f);
    if (key == u"height") return FormatPoints(band.height);
    return {};
  }
  const int32_t i = vxReportDef_FindItem(def, id);
  if (i < 0) return {};
  VXREPORTDEF_ITEM& item = def->items[size_t(i)];
  // ItemText leaves out "id" and "kind", so they are answered here. That keeps a write from
  // reaching them through the accessor without the checks on a name.
  if (key == u"id") return item.id;
  if (key == u"kind") return item.kind;
  if (const std::u16string* t = ItemText(item, key)) return *t;
  if (const bool* f = ItemFlag(item, key)) return BoolText(*f);
  if (const float* m = ItemMeasure(item, key)) return FormatPoints(*m);
  if (key == u"tag") return DecimalText(item.tag);
  return {};
}

std::u16string NeedNumberMessage() { return vx::Translate(u"report.need_number", u"a number, please"); }

// Only ASCII letters, digits and underscores pass, and a digit may not come first: "Total_1" is a
// name, "1Total" is not. Nothing is trimmed, so a space at either end fails too.
bool IsReportName(std::u16string_view text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool digit = c >= u'0' && c <= u'9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// "?" means that there was nothing to write to: no definition, no such element, an unknown key, or
// "kind", which is fixed. The other messages concern the value.
std::u16string SetPropertyText(VX_REPORTDEF* def, std::u16string_view selectionKey, std::u16string_view key,
                               std::u16string_view value) {
  if (!def || key == u"kind") return u"?";
  std::u16string id;
  const Target target = TargetOf(selectionKey, &id);
  // The value is read in every way before the key is known; a failed number matters only in the
  // branches that need one. Plain text is stored as typed, while numbers and flags are read with
  // outer spaces removed.
  double number = 0;
  const bool isNumber = ReadNumber(value, &number);
  const bool flag = ReadFlag(value);
  const std::u16string text(value);
  if (target == kReport) {
    if (float* m = ReportMargin(def, key)) {
      if (!isNumber || !FitsMeasure(number)) return NeedNumberMessage();
      *m = float(number);
    } else if (key == u"landscape") {
      def->landscape = flag;
    } else if (std::u16string* t = ReportText(def, key)) {
      *t = text;
    } else {
      return u"?";
    }
    return {};
  }
  if (target == kBand) {
    const int32_t b = vxReportDef_FindBand(def, id);
    if (b < 0) return u"?";
    VXREPORTDEF_BAND& band = def->bands[size_t(b)];
    if (key == u"id") {
      if (!IsReportName(text)) return text + u": not a name";
      const int32_t other = vxReportDef_FindBand(def, text);
      // Finding the band itself is no clash, so typing its present id again is accepted.
      if (other >= 0 && other != b) return text + u": a band has that id";
      // Items name their band, and child bands their parent, by id, so both follow the new name;
      // otherwise they would point to a band that no longer exists. The references are matched
      // against a copy of the old id, and the band's own id changes last.
      const std::u16string old = band.id;
      for (VXREPORTDEF_ITEM& item : def->items)
        if (SameReportName(item.band, old)) item.band = text;
      for (VXREPORTDEF_BAND& child : def->bands)
        if (SameReportName(child.parent, old)) child.parent = text;
      def->bands[size_t(b)].id = text;
      return {};
    }
    if (key == u"height") {
      if (!isNumber || !FitsMeasure(number)) return NeedNumberMessage();
      band.height = float(number);
    } else if (bool* f = BandFlag(band, key)) {
      *f = flag;
    } else if (std::u16string* t = BandText(band, key)) {
      *t = text;
    } else {
      return u"?";
    }
    return {};
  }
  const int32_t i = vxReportDef_FindItem(def, id);
  if (i < 0) return u"?";
  VXREPORTDEF_ITEM& item = def->items[size_t(i)];
  if (key == u"id") {
    if (!IsReportName(text)) return text + u": not a name";
    // Item ids are checked against items and band ids against bands, so an item and a band may
    // share one; the prefix of the selection key keeps them apart.
    const int32_t other = vxReportDef_FindItem(def, text);
    if (other >= 0 && other != i) return text + u": an item has that id";
    item.id = text;
  } else if (float* m = ItemMeasure(item, key)) {
    if (!isNumber || !FitsMeasure(number)) return NeedNumberMessage();
    *m = float(number);
  } else if (key == u"tag") {
    // The range is tested before the conversion, as RoundHalfEven needs. A typed 2.5 is stored as
    // 2.
    if (!isNumber || !FitsTag(number)) return NeedNumberMessage();
    item.tag = RoundHalfEven(number);
  } else if (bool* f = ItemFlag(item, key)) {
    *f = flag;
  } else if (std::u16string* t = ItemText(item, key)) {
    *t = text;
  } else {
    return u"?";
  }
  return {};
}

// noTotals may be null. It is cleared first, so it comes back true only for a band's "group". The
// report itself has no expression properties.
bool IsExpressionProperty(std::u16string_view selectionKey, std::u16string_view key, bool* noTotals) {
  if (noTotals) *noTotals = false;
  std::u16string id;
  const Target target = TargetOf(selectionKey, &id);
  if (target == kItem) return key == u"expr" || key == u"visible";
  if (target == kBand) {
    if (key == u"group") {
      if (noTotals) *noTotals = true;
      return true;
    }
    return key == u"visible";
  }
  return false;
}
