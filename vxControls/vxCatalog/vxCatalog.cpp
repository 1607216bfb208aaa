// The catalogue's records: the add operations, the lazy build, the lookups
// and the rules by which readers use the records.
#include "vxControls/vxCatalog/vxCatalog.h"

#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogData.h"

#include <unordered_map>

namespace {

// Never released: readers keep references to the records for the whole run.
std::vector<ControlDef>& Catalog() {
  static auto* catalog = new std::vector<ControlDef>();
  return *catalog;
}

// Stays true from the start of the build, while g_building is true only inside
// BuildControlCatalog. FindControlDef needs both to tell a half-filled catalogue from a finished
// one.
bool g_built = false;
bool g_building = false;

// Each entry's place by its name (the first of a name), made once the
// catalogue is whole: the records never move after that. Every form
// reader, checker and generator looks controls up by name, many times a
// control.
// The names are short and differ early: their length and three letters
// tell them apart as well as a hash of every byte, for a fraction of it.
struct NameHash {
  size_t operator()(std::u16string_view n) const {
    // The letters picked below need at least one character.
    if (n.empty()) return 0;
    // Names that collide here only cost an extra comparison, since the map still compares whole
    // names.
    return n.size() * 0x9E3779B1u ^ size_t(n[0]) * 31u ^ size_t(n[n.size() / 2]) * 131u ^ size_t(n.back()) * 8191u;
  }
};
using NameMap = std::unordered_map<std::u16string_view, size_t, NameHash>;
NameMap& NameIndex() {
  // The keys are views into the DisplayName strings of the records, not copies. Adding a control
  // after the index is filled could move those strings and leave the keys dangling, and the new
  // control would not be found by name.
  static auto* index = new NameMap();
  return *index;
}

void EnsureBuilt() {
  // The flag goes up first, so a lookup made while building finds the
  // entries added so far instead of starting a second build.
  if (g_built) return;
  g_built = true;
  g_building = true;
  BuildControlCatalog();
  g_building = false;
  // emplace leaves an existing key alone, so the first of equal names wins, as it does in the scan
  // that FindControlDef makes during the build.
  for (size_t i = 0; i < Catalog().size(); ++i) NameIndex().emplace(Catalog()[i].DisplayName, i);
}

// Records keep their own copies, so the texts passed to the add functions need not outlive the
// call. The views inside the hooks are not copied this way and must stay valid as long as the
// record.
std::u16string Own(std::u16string_view text) { return std::u16string(text); }

// Folds A to Z only; other letters must match exactly in EqualsNoCase.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

namespace {

// The position of a name is the numeric value of its PropType, and both conversions below depend
// on that.
constexpr std::u16string_view kPropTypeNames[] = {u"",     u"int",   u"bool",  u"enum",  u"text", u"list",
                                                  u"font", u"float", u"color", u"glyph", u"file"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kPropTypeNames) == PROP_FILE + 1);

}  // namespace

PropType PropTypeOf(std::u16string_view name) {
  if (name.empty()) return PROP_NONE;
  // Starts at 1 because entry 0 is the empty name, already answered above. An unknown name also
  // ends as PROP_NONE, so a caller cannot tell it from an empty one.
  for (size_t i = 1; i < std::size(kPropTypeNames); ++i)
    if (kPropTypeNames[i] == name) return static_cast<PropType>(i);
  return PROP_NONE;
}

std::u16string_view PropTypeName(PropType type) {
  return type < std::size(kPropTypeNames) ? kPropTypeNames[type] : std::u16string_view();
}

ContainerType ContainerKindOf(std::u16string_view text) {
  if (text == u"self") return CONTAINER_SELF;
  if (text == u"groupbox") return CONTAINER_GROUPBOX;
  if (text == u"pages") return CONTAINER_PAGES;
  if (text == u"scrollpanel") return CONTAINER_SCROLLPANEL;
  return CONTAINER_NONE;
}

void AddControlDef(std::u16string_view name, std::u16string_view toolkitType,
                   std::u16string_view category, int32_t defaultWidth, int32_t defaultHeight,
                   std::u16string_view defaultEvent, std::u16string_view containerKind,
                   CreateHook create, std::u16string_view fixedProperty,
                   PropType fixedType, std::u16string_view fixedValues,
                   std::u16string_view fixedDefault, bool shownOnForm) {
  // Only the fields passed in are set. Bindings, colour record, routines and the rest keep their
  // defaults until the builder fills them through LastControlDef.
  ControlDef def;
  def.DisplayName = Own(name);
  def.ToolkitType = Own(toolkitType);
  def.Category = Own(category);
  def.DefaultWidth = defaultWidth;
  def.DefaultHeight = defaultHeight;
  def.DefaultEvent = Own(defaultEvent);
  def.ContainerKind = ContainerKindOf(containerKind);
  def.Create = create;
  def.FixedProperty = Own(fixedProperty);
  def.FixedPropertyType = fixedType;
  def.FixedPropertyValues = Own(fixedValues);
  def.FixedPropertyDefault = Own(fixedDefault);
  def.ShownOnForm = shownOnForm ? 1 : 0;
  // Growing the vector may move the earlier records, so a pointer or reference to a record taken
  // during the build must not be kept across this call.
  Catalog().push_back(std::move(def));
}

// Does not start the build, unlike the lookups. The pointer holds until the next AddControlDef.
ControlDef* LastControlDef() { return Catalog().empty() ? nullptr : &Catalog().back(); }

void AddPropertyDef(std::u16string_view name, PropType type,
                    std::u16string_view defaultValue, std::u16string_view values,
                    std::u16string_view setApi, std::u16string_view getApi,
                    SetAdapterHook setAdapter, GetAdapterHook getAdapter,
                    FontAdapterHook fontAdapter, uint8_t live, uint8_t listed,
                    std::u16string_view shapeKey, int32_t shapeKind) {
  ControlDef* last = LastControlDef();
  if (!last) return;
  PropertyDef p;
  p.Name = Own(name);
  p.Type = type;
  p.Default = Own(defaultValue);
  p.EnumMap = Own(values);
  p.SetApi = Own(setApi);
  p.GetApi = Own(getApi);
  p.SetAdapter = setAdapter;
  p.GetAdapter = getAdapter;
  p.FontAdapter = fontAdapter;
  p.ApplyOnSurface = live;
  p.InInspector = listed;
  p.ShapeKey = Own(shapeKey);
  p.ShapeKind = shapeKind;
  // The order of these calls matters beyond display: PropertyApplyOrder walks the properties in
  // the order they were added.
  last->Properties.push_back(std::move(p));
}

void AddEventDef(std::u16string_view name, std::u16string_view setterApi,
                 std::u16string_view callbackType, std::u16string_view signature,
                 std::u16string_view handlerParams, std::u16string_view callArgs,
                 std::u16string_view widgetExpr, std::u16string_view resultType,
                 std::u16string_view resultVar, std::u16string_view resultDefault,
                 std::u16string_view defaultCall, std::u16string_view cParamNames,
                 const CCallbackRow* callback) {
  ControlDef* last = LastControlDef();
  if (!last) return;
  // The fields are filled by position and nearly all are strings, so a swapped pair would still
  // compile. Keep this list in step with the members of EventDef.
  last->Events.push_back(EventDef{Own(name), Own(setterApi), Own(callbackType), Own(signature),
                                  Own(handlerParams), Own(callArgs), Own(widgetExpr),
                                  Own(resultType), Own(resultVar), Own(resultDefault),
                                  Own(defaultCall), Own(cParamNames), callback});
}

void AddColorSlotDef(std::u16string_view property, std::u16string_view role,
                     std::u16string_view state, std::u16string_view part, uint8_t foreground) {
  ControlDef* last = LastControlDef();
  if (!last) return;
  // The slot's position in this list is the number that FindColorSlot and FindColorSlotByRole
  // return, so the order of the calls fixes the slot numbers.
  last->ColorSlots.push_back(ColorSlotDef{Own(property), Own(role), Own(state), Own(part),
                                          foreground ? 1 : 0});
}

int32_t ControlDefCount() {
  // Called from within the build, this returns at once and the count covers the controls added so
  // far.
  EnsureBuilt();
  return static_cast<int32_t>(Catalog().size());
}

const ControlDef* ControlDefAt(int32_t index) {
  EnsureBuilt();
  if (index < 0 || index >= static_cast<int32_t>(Catalog().size())) return nullptr;
  return &Catalog()[static_cast<size_t>(index)];
}

const ControlDef* FindControlDef(std::u16string_view name) {
  EnsureBuilt();
  // The name index is still empty during the build, so the records are scanned directly. A pointer
  // found this way may go stale with the next control added.
  if (g_building) {
    for (const ControlDef& def : Catalog())
      if (def.DisplayName == name) return &def;
    return nullptr;
  }
  const auto found = NameIndex().find(name);
  return found == NameIndex().end() ? nullptr : &Catalog()[found->second];
}

const PropertyDef* FindPropertyDef(const ControlDef* control, std::u16string_view name) {
  // Accepting null lets the result of FindControlDef be passed straight in, even when the name was
  // unknown.
  if (!control) return nullptr;
  for (const PropertyDef& p : control->Properties)
    if (p.Name == name) return &p;
  return nullptr;
}

const EventDef* FindEventDef(const ControlDef* control, std::u16string_view name) {
  if (!control) return nullptr;
  for (const EventDef& e : control->Events)
    if (e.Name == name) return &e;
  return nullptr;
}

int32_t FindColorSlot(const ControlDef* control, std::u16string_view property) {
  if (!control) return -1;
  for (size_t i = 0; i < control->ColorSlots.size(); ++i)
    if (control->ColorSlots[i].Property == property) return static_cast<int32_t>(i);
  return -1;
}

const RoutineRow* FindRoutine(const ControlDef* control, uint8_t role) {
  if (!control) return nullptr;
  for (std::span<const RoutineRow> list : {control->Routines, control->DataFormRoutines})
    for (const RoutineRow& r : list)
      if (r.role == role) return &r;
  return nullptr;
}

int32_t FindColorSlotByRole(const ControlDef* control, std::u16string_view part,
                            std::u16string_view role, std::u16string_view state) {
  // An empty role would otherwise match a slot whose own Role is empty.
  if (!control || role.empty()) return -1;
  for (size_t i = 0; i < control->ColorSlots.size(); ++i) {
    const ColorSlotDef& s = control->ColorSlots[i];
    if (s.Part == part && s.Role == role && s.State == state) return static_cast<int32_t>(i);
  }
  return -1;
}

std::vector<int32_t> PropertyApplyOrder(const ControlDef* control,
                                        const std::vector<std::u16string>& stored) {
  // With a live Text and a GlyphFont in the catalogue, the stored names GlyphFont, Text, Visible,
  // Text give 2, 1, 3, 0: Visible first, the first Text in catalogue order, its second copy, then
  // GlyphFont.
  std::vector<int32_t> order;
  // Marks the positions already claimed, so that no position is put in the order twice.
  std::vector<bool> taken(stored.size(), false);
  // Claims the earliest unclaimed copy of a name and returns its position, or -1 when none is
  // left.
  auto take = [&](std::u16string_view name) -> int32_t {
    for (size_t i = 0; i < stored.size(); ++i)
      if (!taken[i] && stored[i] == name) {
        taken[i] = true;
        return static_cast<int32_t>(i);
      }
    return -1;
  };
  // GlyphFont is refused here so that both loops below pass it over and it can be placed at the
  // end. Other fonts pass even when they are not live.
  auto applies = [&](const PropertyDef* p) {
    return p && p->Name != u"GlyphFont" && (p->Type == PROP_FONT || p->ApplyOnSurface);
  };
  // These two are taken without asking the catalogue, so they are applied even for a null control.
  for (std::u16string_view name : {std::u16string_view(u"Enabled"), std::u16string_view(u"Visible")})
    if (int32_t i = take(name); i >= 0) order.push_back(i);
  if (control) {
    for (const PropertyDef& p : control->Properties) {
      if (!applies(&p)) continue;
      if (int32_t i = take(p.Name); i >= 0) order.push_back(i);
    }
  }
  // A name stored twice is applied once per copy, the later copy last.
  for (size_t i = 0; i < stored.size(); ++i) {
    if (taken[i]) continue;
    // Each applicable catalogue property has already claimed a copy, so what passes here is a
    // repeat.
    if (applies(FindPropertyDef(control, stored[i]))) {
      taken[i] = true;
      order.push_back(static_cast<int32_t>(i));
    }
  }
  if (int32_t i = take(u"GlyphFont"); i >= 0 && FindPropertyDef(control, u"GlyphFont"))
    order.push_back(i);
  return order;
}

std::u16string MovedColorName(const ControlDef* control, std::u16string_view property) {
  const PropertyDef* p = FindPropertyDef(control, property);
  // Only a colour property that the inspector does not list can move; an unknown property stays as
  // well.
  if (!p || p->Type != PROP_COLOR || p->InInspector) return {};
  // The renaming comes before the slot lookup, so the control needs a slot called CueColor, not
  // CueBannerColor.
  std::u16string name = property == u"CueBannerColor" ? u"CueColor" : std::u16string(property);
  if (FindColorSlot(control, name) < 0) return {};
  return name;
}

bool SecondBindingOffered(const ControlDef* control,
                          const std::vector<std::pair<std::u16string, std::u16string>>& stored) {
  if (!control || control->Bind2Type == BIND_NONE) return false;
  const std::u16string& cond = control->Bind2Condition;
  size_t eq = cond.find(u'=');
  // A condition without an equals sign, the empty one included, sets no restriction.
  if (eq == std::u16string::npos) return true;
  std::u16string_view name = std::u16string_view(cond).substr(0, eq);
  std::u16string_view want = std::u16string_view(cond).substr(eq + 1);
  // The first stored entry of that name decides alone. With the condition "Kind=two", a stored
  // "TWO" offers the binding, and a stored "one" refuses it even if the default is "two".
  for (const auto& [key, value] : stored)
    if (key == name) return EqualsNoCase(value, want);
  const PropertyDef* p = FindPropertyDef(control, name);
  // A property the control does not have compares as empty text, so it meets only a condition with
  // nothing after the equals sign.
  return EqualsNoCase(p ? std::u16string_view(p->Default) : std::u16string_view(), want);
}
