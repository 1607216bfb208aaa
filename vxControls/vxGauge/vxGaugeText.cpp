// The gauge's spec text, its ranges text and its number format.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxDescText/vxDescText.h"

namespace {

struct Word {
  const char16_t* Text;
  int32_t Value;
};

constexpr Word kShapes[] = {{u"radial", VXGAUGE_RADIAL}, {u"linear", VXGAUGE_LINEAR}};
constexpr Word kOrients[] = {{u"horizontal", VXGAUGE_HORIZONTAL}, {u"h", VXGAUGE_HORIZONTAL},
                             {u"vertical", VXGAUGE_VERTICAL},     {u"v", VXGAUGE_VERTICAL}};
constexpr Word kPlacements[] = {{u"inside", VXGAUGE_SCALE_INSIDE},   {u"near", VXGAUGE_SCALE_INSIDE},
                                {u"outside", VXGAUGE_SCALE_OUTSIDE}, {u"far", VXGAUGE_SCALE_OUTSIDE},
                                {u"none", VXGAUGE_SCALE_NONE},       {u"both", VXGAUGE_SCALE_BOTH}};
constexpr Word kPointerKinds[] = {
    {u"needle", VXGAUGE_PTR_NEEDLE}, {u"bar", VXGAUGE_PTR_BAR}, {u"marker", VXGAUGE_PTR_MARKER}};
constexpr Word kValuePositions[] = {{u"auto", VXGAUGE_VALUE_AUTO},
                                    {u"center", VXGAUGE_VALUE_CENTER},
                                    {u"below", VXGAUGE_VALUE_BELOW},
                                    {u"none", VXGAUGE_VALUE_NONE},
                                    {u"end", VXGAUGE_VALUE_END}};

template <size_t N>
bool FindWord(const Word (&table)[N], std::u16string_view value, int32_t* out) {
  const std::u16string w = vxDesc_Lower(value);
  for (const Word& e : table)
    if (w == e.Text) {
      *out = e.Value;
      return true;
    }
  return false;
}

VXGAUGE_POINTER NewPointer(int32_t kind, double value) { return VXGAUGE_POINTER{kind, value, 0, 1.0f, true}; }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::u16string vxGauge_FormatNumber(double x, int32_t decimals) { return vxDesc_FormatNumber(x, decimals); }

int32_t vxGauge_ParseRanges(std::u16string_view text, std::vector<VXGAUGE_RANGE>* ranges) {
  if (!ranges) return 0;
  ranges->clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view item = vxDesc_TrimSpaces(text.substr(start, end - start));
    start = end + 1;
    const size_t dd = item.find(u"..");
    const size_t eq = item.find(u'=');
    if (dd == std::u16string_view::npos || eq == std::u16string_view::npos || dd == 0 || eq <= dd + 2) continue;
    const std::u16string_view colour = vxDesc_TrimSpaces(item.substr(eq + 1));
    if (colour.empty() || colour[0] != u'#' || (colour.size() != 7 && colour.size() != 9)) continue;
    uint32_t c = 0;
    for (size_t i = 1; i < colour.size() && HexValue(colour[i]) >= 0; ++i) c = c * 16 + HexValue(colour[i]);
    if (colour.size() == 7) c |= 0xFF000000u;
    ranges->push_back(VXGAUGE_RANGE{vxDesc_Val(item.substr(0, dd)), vxDesc_Val(item.substr(dd + 2, eq - dd - 2)), c,
                                    1.0f, 1.0f});
  }
  return static_cast<int32_t>(ranges->size());
}

std::u16string vxGauge_FormatRanges(const VXGAUGE_RANGE* ranges, int32_t count) {
  std::u16string out;
  for (int32_t i = 0; ranges && i < count; ++i) {
    const VXGAUGE_RANGE& r = ranges[i];
    if (i > 0) out += u';';
    char hex[16];
    if ((r.Color >> 24) == 0xFF) std::snprintf(hex, sizeof hex, "%06X", r.Color & 0xFFFFFFu);
    else std::snprintf(hex, sizeof hex, "%08X", r.Color);
    out += vxDesc_ShortestNumber(r.From) + u".." + vxDesc_ShortestNumber(r.To) + u"=#";
    for (const char* p = hex; *p; ++p) out += static_cast<char16_t>(*p);
  }
  return out;
}

bool vxGauge_ParseSpec(std::u16string_view text, VXGAUGE_SPEC* spec, std::vector<VXGAUGE_RANGE>* ranges,
                       std::vector<VXGAUGE_POINTER>* pointers) {
  if (!spec || !ranges || !pointers) return false;
  *spec = VXGAUGE_SPEC{};
  ranges->clear();
  pointers->clear();
  pointers->push_back(NewPointer(VXGAUGE_PTR_NEEDLE, 0));
  bool ok = true, hadShape = false, hadPointer = false;
  for (const VXDESC_ITEM& it : vxDesc_Items(text)) {
    const std::u16string& k = it.Key;
    const std::u16string& v = it.Value;
    const double n = vxDesc_Val(v);
    int32_t w = 0;
    if (k == u"shape") {
      hadShape = true;
      if (FindWord(kShapes, v, &w)) spec->Shape = w;
      else ok = false;
    } else if (k == u"min") {
      spec->Min = n;
    } else if (k == u"max") {
      spec->Max = n;
    } else if (k == u"start") {
      spec->Start = static_cast<float>(n);
    } else if (k == u"sweep") {
      spec->Sweep = static_cast<float>(n);
    } else if (k == u"orient") {
      if (FindWord(kOrients, v, &w)) spec->Orientation = w;
      else ok = false;
    } else if (k == u"reverse") {
      spec->Reverse = vxDesc_Flag(v);
    } else if (k == u"step") {
      spec->MajorStep = n;
    } else if (k == u"minor") {
      spec->MinorCount = n < 0 ? 0 : n > 20 ? 20 : vxDesc_RoundInt(n);
    } else if (k == u"hint") {
      spec->TickHint = n < 1 ? 1 : vxDesc_RoundInt(n);
    } else if (k == u"dec") {
      spec->Decimals = vxDesc_RoundInt(n);
    } else if (k == u"scale") {
      if (FindWord(kPlacements, v, &w)) spec->ScalePlacement = w;
      else ok = false;
    } else if (k == u"track") {
      spec->TrackWidth = static_cast<float>(std::clamp(n, 0.02, 0.5));
    } else if (k == u"face") {
      spec->ShowFace = vxDesc_Flag(v);
    } else if (k == u"ranges") {
      vxGauge_ParseRanges(v, ranges);
    } else if (k == u"pointer") {
      hadPointer = true;
      if (FindWord(kPointerKinds, v, &w)) (*pointers)[0].Kind = w;
      else ok = false;
    } else if (k == u"width") {
      if (n > 0) (*pointers)[0].Size = static_cast<float>(std::min(n, 1e6));
    } else if (k == u"origin") {
      spec->HasOrigin = true;
      spec->Origin = n;
    } else if (k == u"target") {
      pointers->push_back(NewPointer(VXGAUGE_PTR_MARKER, n));
    } else if (k == u"caption") {
      spec->Caption = v;
    } else if (k == u"prefix") {
      spec->Prefix = v;
    } else if (k == u"suffix") {
      spec->Suffix = v;
    } else if (k == u"value") {
      if (FindWord(kValuePositions, v, &w)) spec->ValueTextPos = w;
      else ok = false;
    } else {
      ok = false;
    }
  }
  if (hadShape && spec->Shape == VXGAUGE_LINEAR && !hadPointer) (*pointers)[0].Kind = VXGAUGE_PTR_BAR;
  if (spec->Min > spec->Max) std::swap(spec->Min, spec->Max);
  spec->Pointers = pointers->data();
  spec->PointerCount = static_cast<int32_t>(pointers->size());
  spec->Ranges = ranges->empty() ? nullptr : ranges->data();
  spec->RangeCount = static_cast<int32_t>(ranges->size());
  return ok;
}
