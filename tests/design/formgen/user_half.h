// The user half of a form as the designer first writes it: the starting
// text and an empty sub, with the imports its parameters need, for every
// bound handler. Tests that compile generated halves put it beside them.
#pragma once

#include <string>
#include <string_view>

#include "design/codebehind/codebehind.h"
#include "design/formfile/formdoc.h"
#include "design/formgen/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

inline std::u16string AddFreshHandler(std::u16string text, const KeyValue& binding, std::u16string_view params,
                                      std::u16string_view module) {
  for (const std::u16string& m : HandlerParamModules(params, module)) text = EnsureModuleImport(text, m);
  return AddHandlerSub(text, binding.value, params).text;
}

inline std::u16string FreshUserHalf(const FormDoc& doc, std::u16string_view formName) {
  std::u16string text = UserHalfTemplate(formName);
  for (const KeyValue& e : doc.events) text = AddFreshHandler(text, e, FormEventParams(e.key), u"");
  for (const FormControl& c : doc.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ev = def ? FindEventDef(def, e.key) : nullptr;
      if (ev) text = AddFreshHandler(text, e, ev->HandlerParams, def->ToolkitType);
    }
  }
  return text;
}

}  // namespace vx
