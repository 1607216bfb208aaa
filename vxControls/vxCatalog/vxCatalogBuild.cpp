// Builds the catalogue's records from its constant rows, binding each hook
// to the toolkit function that its row names when that function is
// registered.
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogData.h"

namespace {

// A colour hook is bound only when the function's record holds exactly one
// colour per slot, so a hook never writes past the caller's array.
const ApiBinding* ColorBinding(std::u16string_view name, int32_t slots, bool fromTheme) {
  const ApiBinding* api = FindApiBinding(name);
  if (!api) return nullptr;
  uint32_t bytes = static_cast<uint32_t>(slots) * 4;
  if (api->result == API_RECORD) return api->resultSize == bytes ? api : nullptr;
  if (!fromTheme && api->arity == 2 && api->params[1] == API_POINTER && api->pointee[1] == bytes)
    return api;
  return nullptr;
}

// The Barcode is created with its default symbology when the fixed text
// names none; every other control takes the map's first constant.
int32_t CreateFallback(const ControlRow& row) {
  int32_t value = 0;
  if (row.name == u"Barcode") EnumConstantOf(row.fixedValues, row.fixedDefault, &value);
  return value;
}

// The arguments a generated thunk passes to the handler, where the row
// names none: the handler's own parameter names in order ("byval nLink as
// int32, byref url as ustring" gives "nLink, url"), so a by-reference result
// such as Handled reaches the handler.
std::u16string HandlerArgNames(std::u16string_view params) {
  std::u16string names;
  int32_t n = CountListItems(params);
  for (int32_t i = 0; i < n; ++i) {
    std::u16string item = ListItemAt(params, i);
    size_t start = item.find(u' ');
    start = start == std::u16string::npos ? 0 : start + 1;
    size_t end = item.find(u' ', start);
    if (i) names += u", ";
    names += item.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
  }
  return names;
}

}  // namespace

void BuildControlCatalog() {
  int32_t prop = 0, event = 0, slot = 0;
  for (int32_t c = 0; c < kControlRowCount; ++c) {
    const ControlRow& row = kControlRows[c];
    std::u16string createApi = std::u16string(row.toolkitType) + u"_Create";
    CreateHook create{FindApiBinding(createApi), row.fixedType, row.fixedValues, CreateFallback(row)};
    AddControlDef(row.name, row.toolkitType, row.category, row.defaultWidth, row.defaultHeight,
                  row.defaultEvent, row.containerKind, create, row.fixedProperty, row.fixedType,
                  row.fixedValues, row.fixedDefault, row.shownOnForm != 0);
    ControlDef* def = LastControlDef();
    def->AttachLayoutApi = row.attachLayoutApi;
    def->BindType = row.bindType;
    def->BindGetter = row.bindGetter;
    def->BindSetter = row.bindSetter;
    def->BindOneWay = row.bindOneWay;
    def->NoValueText = row.noValueText;
    def->DataSourceKind = row.dataSourceKind;
    def->Bind2Type = row.bind2Type;
    def->Bind2Getter = row.bind2Getter;
    def->Bind2Setter = row.bind2Setter;
    def->Bind2Label = row.bind2Label;
    def->Bind2Condition = row.bind2Condition;
    def->ColorRecordType = row.colorRecordType;
    def->GetColorsApi = row.getColorsApi;
    def->ThemeColorsApi = row.themeColorsApi;
    def->ItemsKind = row.itemsKind;
    def->ItemValue = row.itemValue;
    def->Routines = row.routines;
    def->DataFormRoutines = row.dataFormRoutines;
    def->Constants = row.constants;
    def->Declarations = row.declarations;
    def->HeaderByHand = row.headerByHand;
    def->CreateByHand = row.createByHand;
    def->PainterDrawsAll = row.painterDrawsAll;
    def->ToolkitHeader = row.toolkitHeader;

    for (; slot < kColorSlotRowCount && kColorSlotRows[slot].control == row.name; ++slot) {
      const ColorSlotRow& s = kColorSlotRows[slot];
      AddColorSlotDef(s.property, s.role, s.state, s.part, s.foreground);
    }
    int32_t slots = static_cast<int32_t>(def->ColorSlots.size());
    if (!row.getColorsApi.empty()) {
      def->GetColors = GetColorsHook{ColorBinding(row.getColorsApi, slots, false), slots};
      def->ThemeColors = ThemeColorsHook{ColorBinding(row.themeColorsApi, slots, true), slots};
    }

    for (; prop < kPropertyRowCount && kPropertyRows[prop].control == row.name; ++prop) {
      const PropertyRow& p = kPropertyRows[prop];
      SetAdapterHook set;
      GetAdapterHook get;
      FontAdapterHook font;
      if (p.type == u"font") {
        font.api = FindApiBinding(p.setApi);
      } else {
        set = SetAdapterHook{FindApiBinding(p.setApi), p.type, p.values};
        if (!p.getApi.empty() && p.type != u"list")
          get = GetAdapterHook{FindApiBinding(p.getApi), p.type, p.values};
      }
      AddPropertyDef(p.name, p.type, p.defaultValue, p.values, p.setApi, p.getApi, set, get, font,
                     p.live, p.listed, p.shapeKey, p.shapeKind);
    }

    for (; event < kEventRowCount && kEventRows[event].control == row.name; ++event) {
      const EventRow& e = kEventRows[event];
      std::u16string callArgs = e.callArgs.empty() ? HandlerArgNames(e.handlerParams)
                                                    : std::u16string(e.callArgs);
      AddEventDef(e.name, e.setterApi, e.callbackType, e.signature, e.handlerParams, callArgs,
                  e.widgetExpr, e.resultType, e.resultVar, e.resultDefault, e.defaultCall);
    }
  }
}
