// The sparkline's data text, markers text, spec text and number format.
#include <algorithm>
#include <cmath>

#include "vxControls/vxSparkline/vxSparkline.h"
#include "vxControls/vxDescText/vxDescText.h"

namespace {

// The set skips other Unicode spaces such as the no-break space, so those count as field text in
// ParseData.
bool Blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// A name's index here is its bit number, so "first" is 1 << 2 = 4. "all" has bit 5 to itself and
// is not expanded into the other five. Both marker functions loop to 6, so a new name needs both
// loops changed.
constexpr const char16_t* kMarkerNames[] = {u"high", u"low", u"first", u"last", u"negative", u"all"};

struct Word {
  const char16_t* Text;
  int32_t Value;
};
constexpr Word kKinds[] = {
    {u"line", VXSPARK_LINE}, {u"area", VXSPARK_AREA}, {u"column", VXSPARK_COLUMN}, {u"winloss", VXSPARK_WINLOSS}};
constexpr Word kEmptyModes[] = {
    {u"gap", VXSPARK_EMPTY_GAP}, {u"zero", VXSPARK_EMPTY_ZERO}, {u"connect", VXSPARK_EMPTY_CONNECT}};

// The value is lowered before comparing, so table words must be lower case. Without a match *out
// keeps its old content, and callers go by the return value.
template <size_t N>
bool FindWord(const Word (&table)[N], std::u16string_view v, int32_t* out) {
  const std::u16string w = vxDesc_Lower(v);
  for (const Word& e : table)
    if (w == e.Text) {
      *out = e.Value;
      return true;
    }
  return false;
}

}  // namespace

std::u16string vxSparkline_FormatNumber(double x, int32_t decimals) { return vxDesc_FormatNumber(x, decimals); }

// Fills two parallel vectors, one entry per field, and returns their length. A missing field keeps
// its place: "3,,5" gives three entries with present 1, 0, 1. Text of blanks alone gives 0 and
// leaves both vectors cleared.
int32_t vxSparkline_ParseData(std::u16string_view text, std::vector<double>* values, std::vector<uint8_t>* present) {
  if (!values || !present) return 0;
  values->clear();
  present->clear();
  size_t b = 0, e = text.size();
  while (b < e && Blank(text[b])) ++b;
  while (e > b && Blank(text[e - 1])) --e;
  if (b == e) return 0;
  // Commas only: ";" is a comma, a run of blanks between two fields is one,
  // blanks beside a comma are nothing.
  std::u16string norm;
  for (size_t i = b; i < e;) {
    if (Blank(text[i])) {
      size_t j = i;
      while (j < e && Blank(text[j])) ++j;
      const char16_t before = norm.empty() ? u',' : norm.back();
      // Reading text[j] stays in range because trailing blanks were cut: the run must stop at or
      // before e - 1.
      const char16_t after = text[j];
      // Traced on "1 2 , 3": the first blank run sits between two fields and becomes a comma, the
      // ones beside the comma vanish, and the result is "1,2,3".
      if (before != u',' && after != u',' && after != u';') norm.push_back(u',');
      i = j;
      continue;
    }
    norm.push_back(text[i] == u';' ? u',' : text[i]);
    ++i;
  }
  size_t start = 0;
  while (true) {
    size_t comma = norm.find(u',', start);
    const std::u16string_view field =
        std::u16string_view(norm).substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
    // Only the first character decides whether a field is a number, so "n/a" counts as missing.
    // The 0.0 stored for it is just a filler that keeps the vectors aligned.
    const bool has = !field.empty() && std::u16string_view(u"+-.0123456789").find(field[0]) != std::u16string_view::npos;
    values->push_back(has ? vxDesc_Val(field) : 0.0);
    present->push_back(has ? 1 : 0);
    // The test comes after the push so that a trailing comma yields one more missing field: "1,"
    // gives two entries.
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  return static_cast<int32_t>(values->size());
}

std::u16string vxSparkline_FormatData(const double* values, const uint8_t* present, int32_t count) {
  std::u16string out;
  for (int32_t i = 0; values && present && i < count; ++i) {
    if (i > 0) out += u',';
    // A missing point writes nothing between its commas, as in "1,,3", which ParseData reads back
    // as missing.
    if (present[i]) out += vxDesc_ShortestNumber(values[i]);
  }
  return out;
}

int32_t vxSparkline_ParseMarkers(std::u16string_view text) {
  const std::u16string low = vxDesc_Lower(text);
  int32_t bits = 0;
  size_t start = 0;
  // The bound is inclusive so that the part after a last comma is visited, even when empty. The
  // last pass sets start to size + 1, which ends the loop.
  while (start <= low.size()) {
    size_t comma = low.find(u',', start);
    if (comma == std::u16string::npos) comma = low.size();
    const std::u16string_view part = vxDesc_TrimSpaces(std::u16string_view(low).substr(start, comma - start));
    // Unknown names are ignored and repeats change nothing. " Low , LAST" gives 2 | 8 = 10.
    for (int32_t k = 0; k < 6; ++k)
      if (part == kMarkerNames[k]) bits |= 1 << k;
    start = comma + 1;
  }
  return bits;
}

// Names come out in table order, whatever order they were parsed in: 10 gives "low,last". Bits
// above 5 are dropped.
std::u16string vxSparkline_FormatMarkers(int32_t bits) {
  std::u16string out;
  for (int32_t k = 0; k < 6; ++k)
    if (bits & (1 << k)) {
      if (!out.empty()) out += u',';
      out += kMarkerNames[k];
    }
  return out;
}

// Resets the spec first, then applies items in order, so a repeated key takes its last value. An
// unknown key, kind or empty mode or a malformed band makes the result false, but parsing goes on
// and the good items are kept.
bool vxSparkline_ParseSpec(std::u16string_view text, VXSPARK_SPEC* spec) {
  if (!spec) return false;
  *spec = VXSPARK_SPEC{};
  bool ok = true, hadMin = false, hadMax = false;
  for (const VXDESC_ITEM& it : vxDesc_Items(text)) {
    const std::u16string& k = it.Key;
    const std::u16string& v = it.Value;
    const double n = vxDesc_Val(v);
    int32_t w = 0;
    if (k == u"kind") {
      if (FindWord(kKinds, v, &w)) spec->Kind = w;
      else ok = false;
    } else if (k == u"min") {
      spec->RangeMin = n;
      hadMin = true;
    } else if (k == u"max") {
      spec->RangeMax = n;
      hadMax = true;
    } else if (k == u"empty") {
      if (FindWord(kEmptyModes, v, &w)) spec->EmptyMode = w;
      else ok = false;
    } else if (k == u"markers") {
      spec->Markers = vxSparkline_ParseMarkers(v);
    } else if (k == u"ref") {
      spec->HasReference = true;
      spec->Reference = n;
    } else if (k == u"band") {
      // The search starts at index 1, so there must be text before the dots: "..10" is refused.
      // "1...5" splits at the first pair into "1" and ".5".
      const size_t dd = v.find(u"..", 1);
      if (v.empty() || dd == std::u16string::npos) {
        ok = false;
      } else {
        const double lo = vxDesc_Val(std::u16string_view(v).substr(0, dd));
        const double hi = vxDesc_Val(std::u16string_view(v).substr(dd + 2));
        spec->HasBand = true;
        // Limits may come in either order; "10..2" is stored as 2 to 10.
        spec->BandLow = std::min(lo, hi);
        spec->BandHigh = std::max(lo, hi);
      }
    } else if (k == u"last") {
      spec->ShowLastValue = vxDesc_Flag(v);
    } else if (k == u"dec") {
      spec->Decimals = vxDesc_RoundInt(n);
    } else if (k == u"linewidth") {
      // Zero or a negative width leaves the default in place, and the cap bounds large input
      // before narrowing to float.
      if (n > 0) spec->LineWidth = static_cast<float>(std::min(n, 1e4));
    } else if (k == u"markersize") {
      if (n > 0) spec->MarkerSize = static_cast<float>(std::min(n, 1e4));
    } else if (k == u"gap") {
      spec->ColumnGap = vxDesc_RoundInt(n);
    } else if (k == u"axis") {
      spec->ShowAxis = vxDesc_Flag(v);
    } else {
      ok = false;
    }
  }
  // The fixed range needs both limits. With only one given, its value is stored but AutoRange
  // keeps its default. The swap waits until here because min and max can arrive in either order.
  if (hadMin && hadMax) {
    spec->AutoRange = false;
    if (spec->RangeMin > spec->RangeMax) std::swap(spec->RangeMin, spec->RangeMax);
  }
  return ok;
}
