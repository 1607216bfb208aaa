// Small builders of form documents for the tests of the designers' modules.
#pragma once

#include <string>

#include "design/formfile/formdoc.h"

namespace vx::formtest {

inline FormDoc EmptyForm() {
  FormDoc doc;
  InitFormDoc(doc);
  return doc;
}

inline FormControl Control(std::u16string name, std::u16string type) {
  FormControl c;
  InitFormControl(c);
  c.name = std::move(name);
  c.type = std::move(type);
  return c;
}

inline FormItem Item(std::u16string text) {
  FormItem item;
  InitFormItem(item);
  item.text = std::move(text);
  return item;
}

}  // namespace vx::formtest
