// Small builders of form records for the generator's tests.
#pragma once

#include <string>

#include "design/formfile/formdoc.h"

namespace vx {

// Builds form records in memory, one control or one item per call, so tests need no form file;
// fields not passed as arguments keep their struct defaults, and callers set those on the returned
// copy.
inline FormControl Control(std::u16string name, std::u16string type, int32_t x = 0, int32_t y = 0, int32_t w = 100,
                           int32_t h = 24) {
  FormControl c;
  c.name = std::move(name);
  c.type = std::move(type);
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  return c;
}

inline FormItem Item(std::u16string text, int32_t level = 0, std::u16string key = u"", std::u16string handler = u"") {
  FormItem item;
  item.text = std::move(text);
  item.level = level;
  item.key = std::move(key);
  item.handler = std::move(handler);
  return item;
}

}  // namespace vx
