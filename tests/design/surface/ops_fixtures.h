// Small form documents for the tests of the surface's document operations.
#pragma once

#include <string>
#include <vector>

#include "design/formfile/formdoc.h"
#include "tests/design/formgen/form_fixtures.h"

namespace vx {

// A control with a name, type, parent and rectangle; page -1, anchor 3.
inline FormControl MakeControl(std::u16string name, std::u16string type, std::u16string parent = u"", int32_t x = 0,
                               int32_t y = 0, int32_t w = 80, int32_t h = 24) {
  FormControl c = Control(std::move(name), std::move(type), x, y, w, h);
  c.parent = std::move(parent);
  return c;
}

// The names of the document's controls, in list order.
inline std::vector<std::u16string> ControlNames(const FormDoc& doc) {
  std::vector<std::u16string> out;
  for (const FormControl& c : doc.controls) out.push_back(c.name);
  return out;
}

inline std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace vx
