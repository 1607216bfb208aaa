// Builds the catalogue's records from its constant rows, binding each hook
// to the toolkit function that its row names when that function is
// registered.
#include <string>
#include <vector>

#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogCForms.h"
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

// A parameter of an event row: a name, or a parameter written in full.
bool WrittenInFull(std::u16string_view param) { return param.find(u' ') != std::u16string_view::npos; }

// The callback's vexa parameters: each named one in the form its C++ type
// gives ("byval" or "byref", then the type), each written in full as it is.
std::vector<std::u16string> CallbackParams(const EventRow& e, const CCallbackRow* callback) {
  std::vector<std::u16string> params;
  const int32_t n = CountListItems(e.params);
  for (int32_t i = 0; i < n; ++i) {
    const std::u16string item = ListItemAt(e.params, i);
    if (WrittenInFull(item) || !callback || i >= callback->count) {
      params.push_back(item);
      continue;
    }
    const std::string_view form = callback->param[i].vexa;  // "byval int32"
    const size_t blank = form.find(' ');
    const std::u16string passing(form.begin(), form.begin() + static_cast<std::ptrdiff_t>(blank));
    const std::u16string type(form.begin() + static_cast<std::ptrdiff_t>(blank) + 1, form.end());
    params.push_back(passing + u" " + item + u" as " + type);
  }
  return params;
}

std::u16string JoinParams(const std::vector<std::u16string>& params, size_t from = 0) {
  std::u16string text;
  for (size_t k = from; k < params.size(); ++k) text += (text.empty() ? u"" : u", ") + params[k];
  return text;
}

// The handler's parameters where the row names none: the callback's after
// its widget (every one when a record comes first), then the result the
// handler sets by reference.
std::u16string HandlerParamsOf(const EventRow& e, const std::vector<std::u16string>& params) {
  if (e.noHandlerParams) return {};
  if (!e.handlerParams.empty()) return std::u16string(e.handlerParams);
  const bool widgetFirst = !params.empty() && params.front().ends_with(u" as VX_WIDGET ptr");
  std::u16string text = JoinParams(params, widgetFirst ? 1 : 0);
  if (!e.resultVar.empty())
    text += (text.empty() ? u"" : u", ") + (u"byref " + std::u16string(e.resultVar) + u" as " + std::u16string(e.resultType));
  return text;
}

// The C typedef's parameter names: the row's C names, else its vexa ones.
std::u16string CParamNamesOf(const EventRow& e) {
  if (!e.cNames.empty()) return std::u16string(e.cNames);
  return ParamListNames(e.params);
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
    def->NaturalSize = row.naturalSize;
    def->DropDock = row.dropDock;
    def->DropProperty = row.dropProperty;
    def->DropValue = row.dropValue;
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
      if (p.type == PROP_FONT) {
        font.api = FindApiBinding(p.setApi);
      } else {
        set = SetAdapterHook{FindApiBinding(p.setApi), p.type, p.values};
        if (!p.getApi.empty() && p.type != PROP_LIST)
          get = GetAdapterHook{FindApiBinding(p.getApi), p.type, p.values};
      }
      AddPropertyDef(p.name, p.type, p.defaultValue, p.values, p.setApi, p.getApi, set, get, font,
                     p.live, p.listed, p.shapeKey, p.shapeKind);
    }

    for (; event < kEventRowCount && kEventRows[event].control == row.name; ++event) {
      const EventRow& e = kEventRows[event];
      const std::vector<std::u16string> params = CallbackParams(e, e.callback);
      const std::u16string handlerParams = HandlerParamsOf(e, params);
      std::u16string callArgs = e.callArgs.empty() ? ParamListNames(handlerParams) : std::u16string(e.callArgs);
      AddEventDef(e.name, e.setterApi, e.callbackType, JoinParams(params), handlerParams, callArgs, e.widgetExpr,
                  e.resultType, e.resultVar, e.resultDefault, e.defaultCall, CParamNamesOf(e), e.callback);
    }
  }
}
