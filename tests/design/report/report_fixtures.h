// Small report definition parts that the report tests build definitions of.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "vxControls/values/values.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {

inline VXREPORTDEF_PARAM Param(std::u16string name, int32_t type = kKindText) {
  VXREPORTDEF_PARAM p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

inline VXREPORTDEF_SOURCE Source(std::u16string name, std::u16string kind) {
  VXREPORTDEF_SOURCE s;
  s.name = std::move(name);
  s.kind = std::move(kind);
  return s;
}

// An array source with text fields; a child when `parent` is given.
inline VXREPORTDEF_SOURCE Array(std::u16string name, std::u16string itemType, std::vector<std::u16string> fields,
                                std::u16string parent = u"", std::u16string relation = u"") {
  VXREPORTDEF_SOURCE s = Source(std::move(name), u"array");
  s.item_type = std::move(itemType);
  for (std::u16string& f : fields) s.fields.push_back({std::move(f), kKindText});
  s.parent = std::move(parent);
  s.relation = std::move(relation);
  return s;
}

}  // namespace vx
