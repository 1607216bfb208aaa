// The C forms of the directly called toolkit functions and of the callbacks
// come from the toolkit's own types: a row gives names and defaults, and the
// C type, the shim's kind and the C++ type the shim checks follow from the
// function it names, and an event's row gives the names of its callback's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogCForms.h"
#include "vxcapi/tool/capigen.h"

namespace cforms_test {

const CFunctionRow* Function(std::string_view name) {
  for (int32_t k = 0; k < kCFunctionRowCount; ++k)
    if (kCFunctionRows[k].name == name) return &kCFunctionRows[k];
  return nullptr;
}

// An event's catalogue record, by its callback setter.
const EventDef* EventOf(std::string_view setter) {
  for (int32_t i = 0; i < ControlDefCount(); ++i)
    for (const EventDef& e : ControlDefAt(i)->Events)
      if (vx::Utf8FromUtf16(e.SetterApi) == setter) return &e;
  return nullptr;
}

const CCallbackRow* Callback(std::string_view setter) {
  const EventDef* e = EventOf(setter);
  return e ? e->Callback : nullptr;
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

// The files the generator writes from the catalogue.
const std::map<std::string, std::string>& Generated() {
  static const std::map<std::string, std::string> files = [] {
    std::vector<const ControlDef*> controls;
    for (int32_t i = 0; i < ControlDefCount(); ++i) controls.push_back(ControlDefAt(i));
    return vxcapigen::GenerateFiles(VX_SOURCE_DIR, controls);
  }();
  return files;
}

// One event row gives both languages: the C typedef's parameters and the
// vexa callback's and handler's, with the types of the toolkit's callback.
struct CallbackCase {
  const char* setter;
  const char* result;
  const char* params;  // as the C typedef has them
  const char* record;
  const char16_t* signature;  // the vexa callback's
  const char16_t* handler;    // the handler's
};

TEST(CForms, EventsTakeTheirTypesFromTheSetter) {
  const CallbackCase cases[] = {
      {"vxCheckBox_SetCheckChangedCallback", "void", "VX_WIDGET* box, VXBOOL checked", "",
       u"byval hCheckBox as VX_WIDGET ptr, byval isChecked as boolean", u"byval isChecked as boolean"},
      {"vxCheckBox_SetTooltipCallback", "VXUSTRING*", "VX_WIDGET* box", "", u"byval hCheckBox as VX_WIDGET ptr",
       u"byref Text as ustring"},
      {"vxCheckBox_SetPaintCallback", "void", "VXCHECKBOX_PAINTINFO* info /* by pointer */", "VXCHECKBOX_PAINTINFO",
       u"byval p as VXCHECKBOX_PAINTINFO ptr", u"byval p as VXCHECKBOX_PAINTINFO ptr"},
      {"vxCheckBox_SetMessageCallback", "VXBOOL", "VXCHECKBOX_MESSAGEINFO* info /* by pointer */",
       "VXCHECKBOX_MESSAGEINFO", u"byval m as VXCHECKBOX_MESSAGEINFO ptr",
       u"byval m as VXCHECKBOX_MESSAGEINFO ptr, byref Handled as boolean"},
      {"vxDatePicker_SetDateChangedCallback", "void",
       "VX_WIDGET* hCtrl, const VXDATE* pDate /* by pointer */, VXBOOL bHasDate", "",
       u"byval hDatePicker as VX_WIDGET ptr, byval pDate as VXDATE ptr, byval bHasDate as boolean",
       u"byval pDate as VXDATE ptr, byval bHasDate as boolean"},
      // A text the handler may change is written in full in the row.
      {"vxDatePicker_SetParseCallback", "VXBOOL", "VX_WIDGET* hCtrl, VXUSTRING* sText, VXDATE* pDate /* by pointer */",
       "", u"byval hDatePicker as VX_WIDGET ptr, byref sText as ustring, byval pDate as VXDATE ptr",
       u"byval sText as ustring, byval pDate as VXDATE ptr, byref Accepted as boolean"},
      {"vxSlider_SetFormatValueCallback", "VXUSTRING*", "VX_WIDGET* hSlider, double nValue, int32_t nWhere", "",
       u"byval hSlider as VX_WIDGET ptr, byval nValue as float64, byval nWhere as int32",
       u"byval nValue as float64, byval nWhere as int32, byref Text as ustring"},
      // A click's command id is the toolkit's; the handler takes nothing.
      {"vxGauge_SetClickCallback", "void", "VX_WIDGET* hGauge, int32_t id", "",
       u"byval hGauge as VX_WIDGET ptr, byval id as int32", u""},
  };
  for (const CallbackCase& c : cases) {
    const CCallbackRow* cb = Callback(c.setter);
    const EventDef* e = EventOf(c.setter);
    ASSERT_NE(cb, nullptr) << c.setter;
    ASSERT_NE(e, nullptr) << c.setter;
    EXPECT_EQ(cb->result.type, c.result) << c.setter;
    // The C typedef, as the control's generated header declares it.
    const std::string setter = c.setter, module = setter.substr(0, setter.find('_'));
    const std::string typedefLine =
        "typedef " + std::string(c.result) + " (*" + vx::Utf8FromUtf16(e->CallbackType) + ")(" + c.params + ");";
    EXPECT_NE(Generated().at("vxcapi/" + module + ".h").find(typedefLine), std::string::npos) << typedefLine;
    EXPECT_EQ(cb->record, c.record) << c.setter;
    EXPECT_EQ(e->Signature, c.signature) << c.setter;
    EXPECT_EQ(e->HandlerParams, c.handler) << c.setter;
  }
}

// Every event of a callback with a C form names each of its parameters
// once, in both languages; an event of one without writes each in full.
TEST(CForms, EveryEventNamesEachParameterOfItsCallback) {
  for (int32_t i = 0; i < ControlDefCount(); ++i)
    for (const EventDef& e : ControlDefAt(i)->Events) {
      for (int32_t k = 0; k < CountListItems(e.Signature); ++k)
        EXPECT_NE(ListItemAt(e.Signature, k).find(u" as "), std::u16string::npos) << vx::Utf8FromUtf16(e.SetterApi);
      const CCallbackRow* cb = e.Callback;
      if (!cb) continue;
      EXPECT_EQ(CountListItems(e.Signature), cb->count) << vx::Utf8FromUtf16(e.SetterApi);
      EXPECT_EQ(CountListItems(e.CParamNames), cb->count) << vx::Utf8FromUtf16(e.SetterApi);
    }
}

}  // namespace cforms_test
