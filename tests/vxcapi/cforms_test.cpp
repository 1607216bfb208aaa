// The C forms of the directly called toolkit functions and of the callbacks
// come from the toolkit's own types: a row gives names and defaults, and the
// C type, the shim's kind and the C++ type the shim checks follow from the
// function it names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "vxControls/vxCatalog/vxCatalogCForms.h"

namespace {

const CFunctionRow* Function(std::string_view name) {
  for (int32_t k = 0; k < kCFunctionRowCount; ++k)
    if (kCFunctionRows[k].name == name) return &kCFunctionRows[k];
  return nullptr;
}

const CCallbackRow* Callback(std::string_view setter) {
  for (int32_t k = 0; k < kCCallbackRowCount; ++k)
    if (kCCallbackRows[k].setter == setter) return &kCCallbackRows[k];
  return nullptr;
}

// A function's form, written as "result kind cpp | type kind cpp name=default, ...".
std::string FormOf(const CFunctionRow& f) {
  std::string s = std::string(f.result.type) + " " + std::string(f.result.kind) + " " + std::string(f.result.cpp) + " |";
  for (const CParamRow& p : f.params()) {
    s += " " + std::string(p.type) + " " + std::string(p.kind) + " " + std::string(p.cpp) + " " + std::string(p.name);
    if (!p.defaultValue.empty()) s += "=" + std::string(p.defaultValue);
    s += ",";
  }
  return s;
}

struct FunctionCase {
  const char* name;
  const char* form;
};

TEST(CForms, FunctionsTakeTheirTypesFromTheToolkit) {
  const FunctionCase cases[] = {
      {"vxCheckBox_GetFont", "TTF_Font* font ::TTF_Font* |"},
      {"vxCheckBox_GetPadding",
       "void none void | int32_t* out int32_t* left, int32_t* out int32_t* top, int32_t* out int32_t* right, "
       "int32_t* out int32_t* bottom,"},
      {"vxNumericUpDown_GetRange", "void none void | double* out double* min, double* out double* max,"},
      {"vxComboBox_AddItem",
       "int32_t int int32_t | const VXSTRING* text std::u16string_view text, int32_t int int32_t data, "
       "void* ptr void* ptr,"},
      {"vxDatePicker_SetDateValue", "void none void | VXDATE date ::VXDATE date,"},
      {"vxGroupBox_GetClientRect", "VXBOOL bool bool | VXRECT* rect ::VXRECT* out,"},
      {"vxTextBox_SetError", "void none void | VXBOOL bool bool on,"},
      {"vxListTree_GetItemData", "uint64_t int uint64_t | int64_t int int64_t row,"},
      // A narrower number crosses as a 32-bit one; the shim checks the
      // toolkit's own width.
      {"vxColorPicker_GetAlpha", "int32_t int uint8_t |"},
  };
  for (const FunctionCase& c : cases) {
    const CFunctionRow* f = Function(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(FormOf(*f), c.form) << c.name;
  }
}

struct CallbackCase {
  const char* setter;
  const char* result;
  const char* params;
  const char* record;
};

TEST(CForms, CallbacksTakeTheirTypesFromTheSetter) {
  const CallbackCase cases[] = {
      {"vxCheckBox_SetCheckChangedCallback", "void", "VX_WIDGET* box, VXBOOL checked", ""},
      {"vxCheckBox_SetTooltipCallback", "VXUSTRING*", "VX_WIDGET* box", ""},
      {"vxCheckBox_SetPaintCallback", "void", "VXCHECKBOX_PAINTINFO* info /* by pointer */", "VXCHECKBOX_PAINTINFO"},
      {"vxCheckBox_SetMessageCallback", "VXBOOL", "VXCHECKBOX_MESSAGEINFO* info /* by pointer */",
       "VXCHECKBOX_MESSAGEINFO"},
      {"vxDatePicker_SetDateChangedCallback", "void",
       "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */, VXBOOL bHasDate", ""},
      {"vxDatePicker_SetParseCallback", "VXBOOL", "VX_WIDGET* hCtrl, VXUSTRING* sText, VXDATE* pDate /* by pointer */",
       ""},
      {"vxSlider_SetFormatValueCallback", "VXUSTRING*", "VX_WIDGET* hSlider, double nValue, int32_t nWhere", ""},
  };
  for (const CallbackCase& c : cases) {
    const CCallbackRow* cb = Callback(c.setter);
    ASSERT_NE(cb, nullptr) << c.setter;
    EXPECT_EQ(cb->result.type, c.result) << c.setter;
    EXPECT_EQ(cb->ParamText(), c.params) << c.setter;
    EXPECT_EQ(cb->record, c.record) << c.setter;
  }
}

}  // namespace
