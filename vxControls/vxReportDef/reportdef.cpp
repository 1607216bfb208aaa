/*
 * Holds report definitions in memory: creates and destroys them, loads them from text or bytes,
 * edits their bands and items, and stores their parameter values and source bindings. Every load
 * ends in vxReportDef_LoadText, which parses TOML, creates a definition and lets ReadReportDef
 * fill it, destroying it again if the reader reports a problem. Creation enters a definition in a
 * shared table of run generations and destruction removes it, so a holder of a pointer and a
 * generation can ask whether both still stand. Bindings and parameter values lie in lists parallel
 * to the sources and parameters, so EnsureBindingSlots runs before they are indexed.
 */
#include <algorithm>
#include <unordered_map>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Returns the first match or -1. The member pointer lets one search serve lists keyed by name and
// lists keyed by id.
template <class T>
int32_t FindByName(const std::vector<T>& list, std::u16string_view name, std::u16string T::*field) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameReportName(list[i].*field, name)) return int32_t(i);
  return -1;
}

bool InRange(int32_t index, size_t count) { return index >= 0 && size_t(index) < count; }

// The live definitions with their current run. Generations come from one
// counter, so a definition made at the address of a destroyed one never
// matches a generation of the old one.
std::unordered_map<const VX_REPORTDEF*, uint64_t>& LiveRuns() {
  // Built on the first call, so a definition created while other static objects are being
  // initialised still finds the table ready.
  static std::unordered_map<const VX_REPORTDEF*, uint64_t> runs;
  return runs;
}
uint64_t gLastRun = 0;

}  // namespace

void NoteReportRun(VX_REPORTDEF* def) {
  if (!def) return;
  // The counter is raised before use, so the first run is number 1. Noting another run of the same
  // definition overwrites its entry, and generations handed out for it earlier stop matching.
  def->runGeneration = ++gLastRun;
  LiveRuns()[def] = def->runGeneration;
}

bool vxReportDef_IsLive(const VX_REPORTDEF* def) { return def && LiveRuns().count(def) != 0; }

bool vxReportDef_RunIsCurrent(const VX_REPORTDEF* def, uint64_t generation) {
  // The pointer serves only as a key and is not followed, so the address of a destroyed definition
  // may be asked about.
  const auto it = LiveRuns().find(def);
  return it != LiveRuns().end() && it->second == generation;
}

bool SameReportName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    char16_t x = a[i], y = b[i];
    // ASCII letters are folded here by adding 32, 'A' (65) to 'a' (97). Anything else goes to
    // MapTextCase one unit at a time, so names of different length never match.
    if (x < 128 && y < 128) {
      if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
      if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
      if (x != y) return false;
      continue;
    }
    const char16_t xs[1] = {x}, ys[1] = {y};
    if (MapTextCase(std::u16string_view(xs, 1), false) != MapTextCase(std::u16string_view(ys, 1), false)) return false;
  }
  return true;
}

void AppendErrorLine(std::u16string& text, std::u16string_view line) {
  if (!text.empty()) text += u'\n';
  text += line;
}

VX_REPORTDEF* vxReportDef_Create() {
  VX_REPORTDEF* def = new (std::nothrow) VX_REPORTDEF;
  NoteReportRun(def);
  return def;
}

void vxReportDef_Destroy(VX_REPORTDEF* def) {
  if (!def) return;
  // The run is released while the definition is still listed and allocated; the entry goes before
  // the memory does, so the table holds no freed address.
  ReleaseReportRun(def, true);
  LiveRuns().erase(def);
  delete def;
}

VX_REPORTDEF* vxReportDef_LoadText(std::u16string_view text, std::u16string* errors) {
  if (errors) errors->clear();
  auto parsed = vx::ParseToml(vx::U8(text));
  if (!parsed) {
    if (errors) *errors = vx::TomlErrorText(parsed.Failure());
    return nullptr;
  }
  VX_REPORTDEF* def = vxReportDef_Create();
  if (!def) return nullptr;
  std::u16string messages;
  // The reader may have filled part of the definition before it found a problem, so the whole of
  // it is dropped and the caller gets the messages instead.
  if (!ReadReportDef(def, parsed.Value(), &messages)) {
    vxReportDef_Destroy(def);
    if (errors) *errors = messages;
    return nullptr;
  }
  return def;
}

VX_REPORTDEF* vxReportDef_LoadBytes(const uint8_t* bytes, int64_t count, std::u16string* errors) {
  // A file that another editor saved as UTF-16 says so in its byte-order
  // mark. The designer and the design-file walk read it as the report it
  // is, so the program that embeds its bytes reads it the same way.
  if (bytes && count >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
    const bool little = bytes[0] == 0xFF;
    std::u16string text;
    text.reserve(size_t(count / 2));
    // Starts behind the two mark bytes and takes whole pairs only: with 7 bytes it reads pairs at
    // 2 and 4 and leaves the last byte out.
    for (int64_t i = 2; i + 1 < count; i += 2)
      text.push_back(little ? char16_t(bytes[i] | (bytes[i + 1] << 8)) : char16_t((bytes[i] << 8) | bytes[i + 1]));
    return vxReportDef_LoadText(text, errors);
  }
  std::string_view utf8 = bytes && count > 0 ? std::string_view(reinterpret_cast<const char*>(bytes), size_t(count))
                                             : std::string_view();
  // A byte-order mark is not part of the TOML text.
  if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  if (vx::IsValidUtf8(utf8)) return vxReportDef_LoadText(vx::U16(utf8), errors);
  // Bytes that are no UTF-8 are an older editor's Windows-1252, as the
  // designer and the design-file walk take them: the program shows the
  // report's "Café" as they do, not as replacement marks.
  std::u16string text;
  text.reserve(utf8.size());
  for (const char c : utf8) text.push_back(vx::Windows1252Char(static_cast<unsigned char>(c)));
  return vxReportDef_LoadText(text, errors);
}

std::u16string vxReportDef_ToText(const VX_REPORTDEF* def) { return def ? WriteReportDef(def) : std::u16string(); }

int32_t vxReportDef_FindSource(const VX_REPORTDEF* def, std::u16string_view name) {
  return def ? FindByName(def->sources, name, &VXREPORTDEF_SOURCE::name) : -1;
}
int32_t vxReportDef_FindParam(const VX_REPORTDEF* def, std::u16string_view name) {
  return def ? FindByName(def->params, name, &VXREPORTDEF_PARAM::name) : -1;
}
int32_t vxReportDef_FindBand(const VX_REPORTDEF* def, std::u16string_view id) {
  return def ? FindByName(def->bands, id, &VXREPORTDEF_BAND::id) : -1;
}
int32_t vxReportDef_FindItem(const VX_REPORTDEF* def, std::u16string_view id) {
  return def ? FindByName(def->items, id, &VXREPORTDEF_ITEM::id) : -1;
}

int32_t vxReportDef_AddItem(VX_REPORTDEF* def, const VXREPORTDEF_ITEM& item) {
  if (!def) return -1;
  def->items.push_back(item);
  return int32_t(def->items.size()) - 1;
}

int32_t vxReportDef_AddBand(VX_REPORTDEF* def, const VXREPORTDEF_BAND& band) {
  if (!def) return -1;
  def->bands.push_back(band);
  return int32_t(def->bands.size()) - 1;
}

void vxReportDef_RemoveItem(VX_REPORTDEF* def, int32_t index) {
  if (!def || !InRange(index, def->items.size())) return;
  def->items.erase(def->items.begin() + index);
}

void vxReportDef_RemoveBand(VX_REPORTDEF* def, int32_t index) {
  if (!def || !InRange(index, def->bands.size())) return;
  const std::u16string id = def->bands[size_t(index)].id;
  // Walks backwards, because erasing an item shifts only the items behind it, which have been
  // looked at already.
  for (size_t i = def->items.size(); i-- > 0;)
    if (SameReportName(def->items[i].band, id)) def->items.erase(def->items.begin() + std::ptrdiff_t(i));
  def->bands.erase(def->bands.begin() + index);
}

void vxReportDef_MoveItem(VX_REPORTDEF* def, int32_t from, int32_t to) {
  if (!def || !InRange(from, def->items.size()) || !InRange(to, def->items.size()) || from == to) return;
  VXREPORTDEF_ITEM moving = std::move(def->items[size_t(from)]);
  // The target is the index the item ends up with: moving 0 to 2 in A B C D leaves B C D, then
  // inserts at 2 for B C A D. A move to the last index inserts at the end of the shortened list.
  def->items.erase(def->items.begin() + from);
  def->items.insert(def->items.begin() + to, std::move(moving));
}

void EnsureBindingSlots(VX_REPORTDEF* def) {
  if (!def) return;
  // The lists only grow here, so values already set keep their index; new parameter slots start as
  // not set.
  if (def->bindings.size() < def->sources.size()) def->bindings.resize(def->sources.size());
  if (def->paramValues.size() < def->params.size()) def->paramValues.resize(def->params.size());
  if (def->paramSet.size() < def->params.size()) def->paramSet.resize(def->params.size(), false);
}

bool AttachSourceBinding(VX_REPORTDEF* def, std::u16string_view name, const SourceBinding& binding) {
  const int32_t index = vxReportDef_FindSource(def, name);
  if (index < 0) return false;
  EnsureBindingSlots(def);
  // An unknown name has returned before this point, with nothing changed and the binding still the
  // caller's. Here the current run is released first, then the old binding's data, and only then
  // is the slot overwritten.
  ReleaseReportRun(def, false);
  SourceBinding& slot = def->bindings[size_t(index)];
  if (slot.Release) slot.Release(slot.data, true);
  slot = binding;
  return true;
}

bool vxReportDef_BindSource(VX_REPORTDEF* def, std::u16string_view name, const VXREPORT_SOURCE& source) {
  SourceBinding b;
  b.source = source;
  b.hasSource = true;
  return AttachSourceBinding(def, name, b);
}

void vxReportDef_SetParam(VX_REPORTDEF* def, std::u16string_view name, const VX_VALUE& value) {
  const int32_t index = vxReportDef_FindParam(def, name);
  if (index < 0) return;
  EnsureBindingSlots(def);
  def->paramValues[size_t(index)] = value;
  def->paramSet[size_t(index)] = true;
}

bool vxReportDef_GetParam(VX_REPORTDEF* def, int32_t index, VX_VALUE* value) {
  if (value) value->Clear();
  if (!def || !InRange(index, def->params.size())) return false;
  EnsureBindingSlots(def);
  // The flag decides, not the value, so a parameter set to an empty value still wins over its
  // default. The caller may pass no value to learn only whether there is one.
  if (def->paramSet[size_t(index)]) {
    if (value) *value = def->paramValues[size_t(index)];
    return true;
  }
  VX_VALUE v;
  const bool ok = ReadParamDefault(def, index, &v);
  if (value) *value = v;
  return ok;
}

uint32_t ParseReportColour(std::u16string_view text, uint32_t fallback) {
  const size_t a = text.find_first_not_of(u" \t\r\n");
  if (a == std::u16string_view::npos) return fallback;
  const size_t b = text.find_last_not_of(u" \t\r\n");
  text = text.substr(a, b - a + 1);
  if (text.empty() || text[0] != u'#' || (text.size() != 7 && text.size() != 9)) return fallback;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    uint32_t d;
    if (c >= u'0' && c <= u'9') d = uint32_t(c - u'0');
    else if (c >= u'a' && c <= u'f') d = uint32_t(c - u'a' + 10);
    else if (c >= u'A' && c <= u'F') d = uint32_t(c - u'A' + 10);
    else return fallback;  // not hexadecimal: no colour to read
    v = v * 16 + d;
  }
  // Six digits carry no alpha and become opaque: #FF8000 gives 0xFFFF8000. Eight digits fill all
  // 32 bits, so #80FF0000 stays 0x80FF0000.
  if (text.size() == 7) v |= 0xFF000000u;
  return v;
}

std::u16string ParamTypeName(int32_t code) {
  static const char16_t* const names[] = {u"text", u"int", u"float", u"bool", u"date", u"time"};
  return code >= 1 && code <= 6 ? std::u16string(names[code - 1]) : std::u16string();
}

int32_t ParamTypeFromName(std::u16string_view text) {
  // Goes through the same names as ParamTypeName, ignoring case: "Int" gives 2. Code 0 means no
  // such type, which the file reader turns into a message.
  for (int32_t code = 1; code <= 6; ++code)
    if (SameReportName(text, ParamTypeName(code))) return code;
  return 0;
}
