// Values from a hostile form file: every int, float and list field of every
// live control set to extreme numbers must leave the designer responsive,
// with the control created, laid out and painted in bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"

namespace ctltest {
namespace hostile_test {

using CatalogHostile = ControlTest;

std::u16string Repeat(std::u16string_view schema, std::u16string_view number) {
  std::u16string text;
  for (int32_t i = 0; i < CountListItems(schema); ++i) {
    if (i) text += u",";
    std::u16string t = ListSchemaType(schema, i);
    text += (t == u"int" || t == u"float") ? std::u16string(number) : u"";
  }
  return text;
}

// What a control needs before a hostile number can reach its layout and
// painting: a barcode without data draws nothing, and its size and mask
// options act only on the symbologies that take them.
struct Preset {
  const char16_t* control;
  const char16_t* fixedValue;  // "" for the creation default
  const char16_t* property;
  const char16_t* text;
};
const Preset kPresets[] = {
    {u"Barcode", u"", u"Data", u"12345670"},
    {u"Barcode", u"QR", u"Data", u"12345670"},
    {u"Barcode", u"MicroQR", u"Data", u"12345"},
    {u"Barcode", u"DataMatrix", u"Data", u"12345670"},
    {u"Barcode", u"PDF417", u"Data", u"12345670"},
    {u"Barcode", u"Aztec", u"Data", u"12345670"},
    {u"Barcode", u"ITF", u"Data", u"12345670"},
};

// Content that a program gives a control and no property sets: the grid's
// columns and rows, so that hostile sizes and counts reach its layout.
struct Content {
  const char16_t* control;
  void (*fill)(VX_WIDGET* w);
};
const Content kContents[] = {
    {u"DataGrid",
     [](VX_WIDGET* w) {
       for (int32_t kind : {VXDG_COL_TEXT, VXDG_COL_NUMBER, VXDG_COL_CHECK})
         vxDataGrid_AddColumnEx(w, u"Column", kind, 80);
       vxDataGrid_SetRowCount(w, 50);
     }},
};

void Fill(const ControlDef* def, VX_WIDGET* w) {
  for (const Content& c : kContents)
    if (def->DisplayName == c.control) c.fill(w);
}

// The creation-fixed values a control is tried with, and for each the
// texts to set first.
struct Variant {
  std::u16string fixedValue;
  std::vector<const Preset*> presets;
};
std::vector<Variant> VariantsOf(const ControlDef* def) {
  std::vector<Variant> variants;
  for (const Preset& s : kPresets) {
    if (def->DisplayName != s.control) continue;
    std::u16string fixed = *s.fixedValue ? std::u16string(s.fixedValue) : def->FixedPropertyDefault;
    Variant* v = nullptr;
    for (Variant& known : variants)
      if (known.fixedValue == fixed) v = &known;
    if (!v) v = &variants.emplace_back(Variant{fixed, {}});
    v->presets.push_back(&s);
  }
  if (variants.empty()) variants.push_back(Variant{def->FixedPropertyDefault, {}});
  return variants;
}

TEST_F(CatalogHostile, ExtremeNumbersKeepTheDesignerResponsive) {
  VX_HOST* host = MakeHost(400, 300);
  ASSERT_NE(host, nullptr);
  const char16_t* numbers[] = {u"2147483647", u"-2147483648", u"100000000", u"1e300", u"-1e300", u"nan"};
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (!def->Create) continue;
    for (const Variant& variant : VariantsOf(def)) {
      for (const PropertyDef& p : def->Properties) {
        if (!p.SetAdapter) continue;
        bool numeric = p.Type == PROP_INT || p.Type == PROP_FLOAT;
        bool list = p.Type == PROP_LIST;
        if (!numeric && !list) continue;
        for (const char16_t* number : numbers) {
          std::u16string text = list ? Repeat(p.EnumMap, number) : std::u16string(number);
          auto start = std::chrono::steady_clock::now();
          VX_WIDGET* w = def->Create(vxHost_Root(host), 1, variant.fixedValue);
          ASSERT_NE(w, nullptr);
          vxWidget_SetBounds(w, 0, 0, def->DefaultWidth, def->DefaultHeight);
          Fill(def, w);
          for (const Preset* s : variant.presets) FindPropertyDef(def, s->property)->SetAdapter(w, s->text);
          p.SetAdapter(w, text);
          vxHost_Render(host, false);
          vxWidget_Destroy(w);
          vxHost_PumpEvents(host);
          double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
          EXPECT_LT(ms, 500) << vx::U8(def->DisplayName) << " " << vx::U8(variant.fixedValue) << "."
                             << vx::U8(p.Name) << " = " << vx::U8(text);
        }
      }
    }
  }
}

}  // namespace hostile_test
}  // namespace ctltest
