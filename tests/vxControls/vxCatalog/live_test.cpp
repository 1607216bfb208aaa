// The hooks on live controls: every catalogued control is bound, created
// through its create hook, and every property is set and read back through
// its adapters; the colour hooks fill exactly one colour per slot; and every
// binding's parameters fit the value type of its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "vxControls/vxCatalog/vxCatalogLimits.h"
#include "vxControls/vxBarcode/vxBarcode.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"

namespace ctltest {
namespace live_test {

using CatalogLive = ControlTest;

std::string N(std::u16string_view s) { return vx::U8(s); }

// Values that the generic samples cannot give: properties that parse their
// text, need a value inside limits or items the new control does not have,
// or set up the state another property reads. Each with the text to set, the
// text it reads back ("" for a property without a getter) and, for a property
// that setting its earlier text cannot undo, what it reads after that.
struct Sample {
  const char16_t* control;
  const char16_t* property;
  const char16_t* set;
  const char16_t* reads;
  const char16_t* restored = nullptr;  // null: the earlier text
};
const Sample kSamples[] = {
    {u"Label", u"Links", u"Label=https://example.org", u"Label=https://example.org"},
    {u"TextBox", u"ScrollBarVisible", u"true", u"false"},  // a single-line box has none
    {u"NumericUpDown", u"Range", u"0,100", u""},
    {u"NumericUpDown", u"Value", u"15", u"15"},  // whole numbers at 0 decimal places
    {u"Slider", u"Range", u"0,100", u""},
    {u"Slider", u"Value", u"15", u"15"},
    {u"Slider", u"UpperValue", u"16", u"16"},
    {u"ComboBox", u"SelectedIndex", u"0", u"-1"},  // no items
    {u"ComboBox", u"EditText", u"Sample", u""},  // not editable: no edit field
    {u"DatePicker", u"MonthCount", u"2", u"2"},
    {u"ProgressBar", u"Range", u"0,100", u""},
    {u"ProgressBar", u"Position", u"15", u"15"},
    {u"Spinner", u"Period", u"500", u"500"},
    {u"Spinner", u"FrameMs", u"20", u"20"},
    {u"TabControl", u"SelectedIndex", u"0", u"-1"},  // no pages
    {u"Splitter", u"Range", u"0,100", u""},
    {u"Splitter", u"Position", u"40", u"40"},
    {u"ListTree", u"FillColumn", u"0", u"-1"},  // no columns
    {u"SelectBar", u"SelectedIndex", u"0", u"-1"},
    {u"TabBar", u"SelectedIndex", u"0", u"-1"},
    {u"ColumnHeader", u"FillColumn", u"0", u"-1"},
    {u"StatusBar", u"ExpandPanel", u"0", u"-1"},  // no panels
    {u"VScrollBar", u"Range", u"100,10,0", u""},
    {u"VScrollBar", u"Position", u"5", u"5"},
    {u"HScrollBar", u"Range", u"100,10,0", u""},
    {u"HScrollBar", u"Position", u"5", u"5"},
    {u"Chart", u"AxisLabelSkip", u"2", u"2"},
    {u"Toaster", u"Width", u"400", u"400"},
    {u"Avatar", u"Size", u"40", u"40"},
    {u"AvatarGroup", u"Size", u"40", u"40"},  // 16 to 128
    {u"ChipGroup", u"SelectedKeys", u"x", u""},  // no chips
    {u"Gauge", u"Ranges", u"0..60=#2E7D32;60..100=#C62828", u"0..60=#2E7D32;60..100=#C62828"},
    {u"Sparkline", u"Data", u"1,2,3", u"1,2,3"},
    {u"Sparkline", u"Markers", u"high,low", u"high,low"},
    {u"Sparkline", u"Reference", u"2", u"2"},
    {u"Sparkline", u"NormalBand", u"10..20", u"10..20"},
    // An empty pattern leaves the compiled mask in force; the text and the
    // prompt are then held to that mask.
    {u"MaskEdit", u"Mask", u"000-000", u"000-000", u"000-000"},
    {u"MaskEdit", u"Text", u"123-456", u"123-456"},
    {u"MaskEdit", u"PromptChar", u"*", u"*"},
};

const Sample* FindSample(std::u16string_view control, std::u16string_view property) {
  for (const Sample& s : kSamples)
    if (control == s.control && property == s.property) return &s;
  return nullptr;
}

// A value other than `now` of the property's type.
std::u16string OtherValue(const PropertyDef& p, const std::u16string& now) {
  if (p.Type == PROP_BOOL) return now == u"true" ? u"false" : u"true";
  if (p.Type == PROP_INT) return now == u"3" ? u"4" : u"3";
  if (p.Type == PROP_FLOAT) return now == u"0.25" ? u"0.375" : u"0.25";
  if (p.Type == PROP_COLOR) return now == u"&h80336699" ? u"&hFF102030" : u"&h80336699";
  if (p.Type == PROP_ENUM) {
    int32_t n = CountListItems(p.EnumMap);
    for (int32_t i = 0; i < n; ++i) {
      std::u16string item = ListItemAt(p.EnumMap, i);
      std::u16string name = item.substr(0, item.find(u'='));
      if (name != now) return name;
    }
    return now;
  }
  if (p.Type == PROP_GLYPH) return now == u"\u2713" ? u"\u2717" : u"\u2713";
  return now == u"Sample" ? u"Other" : u"Sample";
}

// A sample text for a property without a getter.
std::u16string AnyValue(const PropertyDef& p) {
  if (p.Type != PROP_LIST) return OtherValue(p, u"");
  std::u16string text;
  for (int32_t i = 0; i < CountListItems(p.EnumMap); ++i) {
    std::u16string t = ListSchemaType(p.EnumMap, i);
    if (i) text += u",";
    std::string n = std::to_string(10 * (i + 1));
    std::u16string ascending(n.begin(), n.end());
    text += t == u"int" ? ascending : t == u"float" ? ascending + u".5" : t == u"color" ? u"&hFF336699" : t == u"bool" ? u"true" : u"x";
  }
  return text;
}

// As the design surface places a new control: its default size.
VX_WIDGET* CreateLive(VX_HOST* host, const ControlDef* def) {
  VX_WIDGET* w = def->Create(vxHost_Root(host), 1, def->FixedPropertyDefault);
  if (w) vxWidget_SetBounds(w, 0, 0, def->DefaultWidth, def->DefaultHeight);
  return w;
}

TEST_F(CatalogLive, EveryControlIsBound) {
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    SCOPED_TRACE(N(def->DisplayName));
    EXPECT_TRUE(def->Create);
    if (!def->ColorSlots.empty()) {
      EXPECT_TRUE(def->GetColors);
      EXPECT_TRUE(def->ThemeColors);
    }
    for (const PropertyDef& p : def->Properties) {
      SCOPED_TRACE(N(p.Name));
      if (p.Type == PROP_FONT) {
        EXPECT_TRUE(p.FontAdapter);
        EXPECT_FALSE(p.SetAdapter);
        EXPECT_FALSE(p.GetAdapter);
        continue;
      }
      EXPECT_FALSE(p.FontAdapter);
      EXPECT_TRUE(p.SetAdapter);
      bool hasGet = !p.GetApi.empty() && p.Type != PROP_LIST;
      EXPECT_EQ(static_cast<bool>(p.GetAdapter), hasGet);
    }
  }
}

// Whether a parameter of kind k can carry a value of type `type`.
bool Fits(std::u16string_view type, ApiKind k) {
  if (type == u"int" || type == u"enum") return k == API_INT32 || k == API_INT64;
  if (type == u"color") return k == API_INT32;
  if (type == u"bool") return k == API_BOOL;
  if (type == u"float") return k == API_FLOAT || k == API_DOUBLE;
  if (type == u"font") return k == API_FONT;
  return k == API_TEXT || k == API_UTF8;
}

TEST_F(CatalogLive, BindingsTakeWhatTheirRowsPass) {
  // Setters that take one trailing constant 0 beyond the row's value.
  const std::set<std::string_view> extraZero = {"vxLabel_SetLinkColor", "vxChip_SetLeadingAvatar"};
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    SCOPED_TRACE(N(def->DisplayName));
    const ApiBinding* create = def->Create.api;
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->result, API_WIDGET);
    int32_t createArity = def->FixedProperty.empty() ? 2 : 3;
    if (def->DisplayName == u"OptionButton" || def->DisplayName == u"Sparkline") createArity = 3;
    EXPECT_EQ(create->arity, createArity);
    if (def->FixedPropertyType == PROP_BOOL) {
      EXPECT_EQ(create->params[2], API_BOOL);
    }
    if (def->FixedPropertyType == PROP_ENUM) {
      EXPECT_EQ(create->params[2], API_INT32);
    }
    for (const PropertyDef& p : def->Properties) {
      SCOPED_TRACE(N(p.Name));
      const ApiBinding* set = p.Type == PROP_FONT ? p.FontAdapter.api : p.SetAdapter.api;
      if (!set) continue;
      EXPECT_EQ(set->params[0], API_WIDGET);
      if (p.Type == PROP_LIST) {
        int32_t fields = CountListItems(p.EnumMap);
        EXPECT_EQ(set->arity, 1 + fields);
        for (int32_t f = 0; f < fields && f + 1 < set->arity; ++f) {
          std::u16string t = ListSchemaType(p.EnumMap, f);
          // The colour picker's alpha item is an int passed as 8 bits.
          EXPECT_TRUE(Fits(t, set->params[f + 1])) << "field " << f;
        }
      } else {
        EXPECT_EQ(set->arity, extraZero.count(set->name) ? 3 : 2);
        EXPECT_TRUE(Fits(PropTypeName(p.Type), set->params[1]));
      }
      if (const ApiBinding* get = p.GetAdapter.api) {
        EXPECT_EQ(get->arity, 1);
        EXPECT_TRUE(Fits(PropTypeName(p.Type), get->result)) << N(p.GetApi);
      }
    }
  }
}

TEST_F(CatalogLive, ColourHooksFillOneColourPerSlot) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  const VXTHEME_COLORS light = vxTheme_Light();
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (!def->GetColors) continue;
    SCOPED_TRACE(N(def->DisplayName));
    size_t n = def->ColorSlots.size();
    VX_WIDGET* w = CreateLive(host, def);
    ASSERT_NE(w, nullptr);
    std::vector<uint32_t> current(n + 1, 0x12345678u), theme(n + 1, 0x12345678u);
    def->GetColors(w, current.data());
    def->ThemeColors(&light, theme.data());
    EXPECT_EQ(current[n], 0x12345678u);
    EXPECT_EQ(theme[n], 0x12345678u);
    int32_t changed = 0;
    for (size_t k = 0; k < n; ++k) changed += current[k] != 0x12345678u;
    EXPECT_GT(changed, 0);
  }
}

// Some theme colour routines take the record to fill before the theme: the
// theme handed to any of them stays as it was, and the record is the one
// the control's own routine gives.
TEST_F(CatalogLive, ThemeColoursOfEitherFormLeaveTheThemeAlone) {
  const VXTHEME_COLORS light = vxTheme_Light();
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (!def->ThemeColors) continue;
    SCOPED_TRACE(N(def->DisplayName));
    VXTHEME_COLORS theme = light;
    std::vector<uint32_t> out(def->ColorSlots.size() + 1, 0x12345678u);
    def->ThemeColors(&theme, out.data());
    EXPECT_EQ(std::memcmp(&theme, &light, sizeof theme), 0);
    EXPECT_EQ(out.back(), 0x12345678u);
  }
  const VXTIMEPICKER_COLORS own = vxTimePicker_ThemeColors(nullptr, &light);
  VXTIMEPICKER_COLORS viaCatalog{};
  FindControlDef(u"TimePicker")->ThemeColors(&light, reinterpret_cast<uint32_t*>(&viaCatalog));
  EXPECT_EQ(std::memcmp(&own, &viaCatalog, sizeof own), 0);
}

// The generated half sets only the properties a form file holds, and the
// designer drops a property set to its default from the file; the designer
// shows that default for it and the reference names it. So a default is
// what a new control holds, or the program shows something else than the
// designer did (a label cleared in the designer read "Label" there and was
// empty in the program; a date picker shown refusing an empty date took one).
// The exceptions hold the same value under another reading.
struct SameUnderAnotherReading {
  const char16_t* control;
  const char16_t* property;
  const char* why;
};
const SameUnderAnotherReading kOtherReadings[] = {
    {u"TabControl", u"SelectedIndex", "reads -1 without pages; the first page added is selected"},
    {u"SelectBar", u"SelectedIndex", "reads -1 without segments; the first segment added is selected"},
};

TEST_F(CatalogLive, ADefaultIsWhatANewControlHolds) {
  VX_HOST* host = MakeHost(600, 500);
  ASSERT_NE(host, nullptr);
  int32_t compared = 0;
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    SCOPED_TRACE(N(def->DisplayName));
    VX_WIDGET* w = CreateLive(host, def);
    ASSERT_NE(w, nullptr);
    for (const PropertyDef& p : def->Properties) {
      if (p.Default.empty() || !p.GetAdapter) continue;
      const bool other = std::any_of(std::begin(kOtherReadings), std::end(kOtherReadings), [&](const auto& o) {
        return def->DisplayName == o.control && p.Name == o.property;
      });
      if (other) continue;
      EXPECT_EQ(N(p.GetAdapter(w)), N(p.Default)) << N(p.Name);
      ++compared;
    }
    vxWidget_Destroy(w);
  }
  EXPECT_GT(compared, 300);
}

// A new control with items, as the generated half builds one: the
// exceptions above read their default once the items are there.
TEST_F(CatalogLive, SelectedIndexDefaultsHoldOnceItemsAreAdded) {
  VX_HOST* host = MakeHost(600, 500);
  ASSERT_NE(host, nullptr);
  struct Case {
    const char16_t* control;
    void (*add)(VX_WIDGET*);
  };
  const Case cases[] = {
      {u"TabControl", [](VX_WIDGET* w) {
         vxTabControl_AddPage(w, u"One");
         vxTabControl_AddPage(w, u"Two");
       }},
      {u"SelectBar", [](VX_WIDGET* w) {
         vxSelectBar_AddItem(w, u"Day", 0, 0);
         vxSelectBar_AddItem(w, u"Week", 1, 0);
       }},
      {u"TabBar", [](VX_WIDGET* w) {
         vxTabBar_AddTab(w, u"One", 0);
         vxTabBar_AddTab(w, u"Two", 0);
       }},
  };
  for (const Case& c : cases) {
    const ControlDef* def = FindControlDef(c.control);
    ASSERT_NE(def, nullptr);
    SCOPED_TRACE(N(def->DisplayName));
    const PropertyDef* p = FindPropertyDef(def, u"SelectedIndex");
    ASSERT_NE(p, nullptr);
    VX_WIDGET* w = CreateLive(host, def);
    ASSERT_NE(w, nullptr);
    c.add(w);
    EXPECT_EQ(N(p->GetAdapter(w)), N(p->Default));
    vxWidget_Destroy(w);
  }
}

TEST_F(CatalogLive, EveryPropertyRoundTripsThroughItsAdapters) {
  VX_HOST* host = MakeHost(600, 500);
  ASSERT_NE(host, nullptr);
  int32_t roundTrips = 0, writeOnly = 0;
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    SCOPED_TRACE(N(def->DisplayName));
    VX_WIDGET* w = CreateLive(host, def);
    ASSERT_NE(w, nullptr);
    // As the design surface does: the designer defaults first, and a text
    // as a dropped control gets its name for one (the Links sample needs it).
    for (const PropertyDef& p : def->Properties)
      if (p.SetAdapter && !p.Default.empty()) p.SetAdapter(w, p.Default);
    if (const PropertyDef* text = FindPropertyDef(def, u"Text"); text && text->Type == PROP_TEXT && text->SetAdapter)
      text->SetAdapter(w, def->DisplayName);
    for (const PropertyDef& p : def->Properties) {
      SCOPED_TRACE(N(p.Name));
      if (p.Type == PROP_FONT) {
        p.FontAdapter(w, host->defaultFont);
        continue;
      }
      if (!p.SetAdapter) continue;
      const Sample* sample = FindSample(def->DisplayName, p.Name);
      if (!p.GetAdapter) {
        p.SetAdapter(w, sample ? std::u16string(sample->set) : AnyValue(p));
        ++writeOnly;
        continue;
      }
      std::u16string before = p.GetAdapter(w);
      std::u16string value, reads, restored = before;
      if (sample) {
        value = sample->set;
        reads = sample->reads;
        if (sample->restored) restored = sample->restored;
      } else {
        value = reads = OtherValue(p, before);
      }
      p.SetAdapter(w, value);
      EXPECT_EQ(N(p.GetAdapter(w)), N(reads)) << "set " << N(value) << " over " << N(before);
      p.SetAdapter(w, before);
      EXPECT_EQ(N(p.GetAdapter(w)), N(restored)) << "restoring " << N(before);
      ++roundTrips;
    }
    vxWidget_Destroy(w);
  }
  EXPECT_GT(roundTrips, 300);
  EXPECT_GT(writeOnly, 80);
}

// A list property's getter gives its fields back in schema order: through
// out parameters, or as a date, time or date-and-time record whose fields of
// the schema's names it reads. The fields as a list text ("" when the getter
// has neither form).
std::u16string ReadListFields(const PropertyDef& p, VX_WIDGET* w) {
  const ApiBinding* b = FindApiBinding(p.GetApi);
  if (!b) return u"";
  const int32_t n = CountListItems(p.EnumMap);
  std::u16string out;
  auto add = [&](const std::u16string& field) { out += (out.empty() ? u"" : u",") + field; };
  auto number = [](int64_t v) {
    const std::string t = std::to_string(v);
    return std::u16string(t.begin(), t.end());
  };
  ApiValue a[kApiMaxArgs];
  a[0].p = w;
  ApiValue r;
  if (b->arity == 1 && (b->result == API_DATE || b->result == API_TIME || b->result == API_DATETIME)) {
    unsigned char record[sizeof(VXDATETIME)] = {};
    r.p = record;
    b->invoke(a, &r);
    VXDATETIME dt{};
    if (b->result == API_DATE) {
      VXDATE d;
      std::memcpy(&d, record, sizeof d);
      dt.Year = d.Year, dt.Month = d.Month, dt.Day = d.Day;
    } else if (b->result == API_TIME) {
      VXTIME t;
      std::memcpy(&t, record, sizeof t);
      dt.Hour = t.Hour, dt.Minute = t.Minute, dt.Second = t.Second;
    } else {
      std::memcpy(&dt, record, sizeof dt);
    }
    const std::pair<std::u16string_view, int32_t> fields[] = {{u"Year", dt.Year},     {u"Month", dt.Month},
                                                              {u"Day", dt.Day},       {u"Hour", dt.Hour},
                                                              {u"Minute", dt.Minute}, {u"Second", dt.Second}};
    for (int32_t k = 0; k < n; ++k) {
      const std::u16string item = ListItemAt(p.EnumMap, k);
      const std::u16string name = item.substr(0, item.find(u':'));
      for (const auto& [field, value] : fields)
        if (field == name) add(number(value));
    }
    return out;
  }
  if (b->arity != 1 + n || b->result != API_NONE) return u"";
  // One buffer per field, wide enough for any of them (an int field read
  // from its low 32 bits, which a 64-bit out parameter fills alike).
  std::vector<int64_t> buffers(static_cast<size_t>(n), 0);
  for (int32_t k = 0; k < n; ++k) {
    if (b->params[k + 1] != API_POINTER) return u"";
    a[k + 1].p = &buffers[static_cast<size_t>(k)];
  }
  b->invoke(a, &r);
  for (int32_t k = 0; k < n; ++k) {
    const void* v = &buffers[static_cast<size_t>(k)];
    const std::u16string type = ListSchemaType(p.EnumMap, k);
    if (type == u"bool") add(*static_cast<const bool*>(v) ? u"true" : u"false");
    else if (type == u"color") add(FormatDesignerColor(*static_cast<const uint32_t*>(v)));
    else if (type == u"float") add(FormatDesignerFloat(*static_cast<const double*>(v), false));
    else add(number(*static_cast<const int32_t*>(v)));
  }
  return out;
}

// What a list property with a getter is set to, what its control needs
// first (a property and its value) and what it reads back.
struct ListSample {
  std::u16string_view control, property, setup, setupValue, set, reads;
};
const ListSample kListSamples[] = {
    {u"TextBox", u"Sel", u"Text", u"hello world", u"6,11", u"6,11"},
    {u"TextBox", u"Sel", u"Text", u"hello", u"3,1", u"1,3"},  // start the smaller
    {u"TokenBox", u"AutoHeight", u"", u"", u"true,6", u"true,6"},
    {u"TokenBox", u"AutoHeight", u"", u"", u"false,0", u"false,4"},  // 0 lines keeps the 4 lines
    {u"DatePicker", u"Date", u"", u"", u"2026,3,14", u"2026,3,14"},
    {u"Calendar", u"SelDate", u"", u"", u"2025,12,24", u"2025,12,24"},
    {u"Calendar", u"AnchorMonth", u"", u"", u"2025,11", u"2025,11"},
    {u"TimePicker", u"Time", u"", u"", u"10,30,45", u"10,30,45"},
    {u"DateTimePicker", u"DateTime", u"", u"", u"2026,3,14,10,30,45", u"2026,3,14,10,30,45"},
    {u"Slider", u"Range", u"", u"", u"5,-2.5", u"-2.5,5"},  // the smaller first
    {u"NumericUpDown", u"Range", u"", u"", u"1,250", u"1,250"},
    {u"ProgressBar", u"Range", u"", u"", u"100,10", u"10,100"},
    {u"Splitter", u"Range", u"", u"", u"20,300", u"20,300"},
    {u"ComboBox", u"ChevronSize", u"", u"", u"9,1", u"9,2"},  // at least 2
    {u"Calendar", u"PanelGrid", u"", u"", u"2,1", u"2,1"},
    {u"CheckBox", u"Padding", u"", u"", u"1,2,3,-4", u"1,2,3,0"},  // no negative padding
    {u"CheckBox", u"BoxSize", u"", u"", u"14,12", u"14,12"},
    {u"CheckBox", u"FocusRing", u"", u"", u"2,1", u"2,1"},
    {u"OptionButton", u"Padding", u"", u"", u"4,3,2,1", u"4,3,2,1"},
    {u"OptionButton", u"BoxSize", u"", u"", u"15,13", u"15,13"},
    {u"OptionButton", u"FocusRing", u"", u"", u"3,2", u"3,2"},
    {u"Toggle", u"TrackSize", u"", u"", u"40,0", u"40,1"},  // at least 1
    {u"Toggle", u"FocusRing", u"", u"", u"2,1", u"2,1"},
    {u"Slider", u"ThumbSize", u"", u"", u"0,9", u"1,9"},  // at least 1
    {u"Slider", u"TickSize", u"", u"", u"4,2,3", u"4,2,3"},
    {u"Slider", u"FocusRing", u"", u"", u"2,1", u"2,1"},
    {u"ComboBox", u"Padding", u"", u"", u"1,2,3,4", u"1,2,3,4"},
    {u"ComboBox", u"FocusRing", u"", u"", u"2,1", u"2,1"},
    {u"SelectBar", u"Padding", u"", u"", u"5,-1", u"5,0"},
    {u"SelectBar", u"Indicator", u"", u"", u"3,2", u"3,2"},
    {u"Rating", u"FocusRing", u"", u"", u"2,1", u"2,1"},
    {u"ChipGroup", u"Gaps", u"", u"", u"6,4", u"6,4"},
    {u"Gauge", u"Range", u"", u"", u"100,0", u"0,100"},
    {u"Sparkline", u"Range", u"", u"", u"-1,2.5", u"-1,2.5"},
    {u"Toolbar", u"IconSize", u"", u"", u"18,20", u"18,20"},
    {u"Toolbar", u"Padding", u"", u"", u"1,2,3,4", u"1,2,3,4"},
    {u"IconPanel", u"IconSize", u"", u"", u"18,20", u"18,20"},
    {u"IconPanel", u"Padding", u"", u"", u"3,4", u"3,4"},
    {u"VScrollBar", u"Range", u"", u"", u"100,10,95", u"100,10,90"},  // the position at most total - page
    {u"HScrollBar", u"Range", u"", u"", u"50,20,5", u"50,20,5"},
    {u"Calendar", u"Gutters", u"", u"", u"6,-2", u"6,0"},
    {u"Calendar", u"CellMinSize", u"", u"", u"0,30", u"1,30"},  // at least 1
    {u"ColorPicker", u"MatrixSize", u"", u"", u"1,4", u"2,4"},  // at least 2 columns
    {u"ColorPicker", u"CellSize", u"", u"", u"12,0", u"12,1"},
    {u"Chart", u"ValueRange", u"", u"", u"-10,90.5", u"-10,90.5"},
    {u"Chart", u"XRange", u"", u"", u"1,2", u"1,2"},
    {u"Chart", u"SecondaryValueRange", u"", u"", u"0,0.25", u"0,0.25"},
};

TEST_F(CatalogLive, ListPropertiesWithAGetterReadBackTheirFields) {
  VX_HOST* host = MakeHost(600, 500);
  ASSERT_NE(host, nullptr);
  // Every list property that names a getter has a sample here, so a getter
  // added to the catalogue is read back too.
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    for (const PropertyDef& p : def->Properties) {
      if (p.Type != PROP_LIST || p.GetApi.empty()) continue;
      const bool sampled = std::any_of(std::begin(kListSamples), std::end(kListSamples), [&](const ListSample& s) {
        return s.control == def->DisplayName && s.property == p.Name;
      });
      EXPECT_TRUE(sampled) << N(def->DisplayName) << "." << N(p.Name);
    }
  }
  for (const ListSample& sample : kListSamples) {
    SCOPED_TRACE(N(sample.control) + "." + N(sample.property) + " = " + N(sample.set));
    const ControlDef* def = FindControlDef(sample.control);
    ASSERT_NE(def, nullptr);
    const PropertyDef* p = FindPropertyDef(def, sample.property);
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->GetApi.empty());
    VX_WIDGET* w = CreateLive(host, def);
    ASSERT_NE(w, nullptr);
    if (!sample.setup.empty()) FindPropertyDef(def, sample.setup)->SetAdapter(w, sample.setupValue);
    p->SetAdapter(w, sample.set);
    EXPECT_EQ(N(ReadListFields(*p, w)), N(sample.reads));
    vxWidget_Destroy(w);
  }
}

// A bounded int property with a getter reads back its bound after the most
// extreme text a form file can give it.
TEST_F(CatalogLive, BoundedSettersReceiveTheirBounds) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  int32_t checked = 0;
  for (int32_t i = 0; i < kControlRowCount; ++i) {
    const ControlDef* def = ControlDefAt(i);
    for (const PropertyDef& p : def->Properties) {
      if (p.Type != PROP_INT || !p.GetAdapter) continue;
      for (int32_t k = 0; k < kSetterLimitRowCount; ++k) {
        const SetterLimitRow& row = kSetterLimitRows[k];
        if (row.argument != 1 || row.setApi != N(p.SetApi)) continue;
        SCOPED_TRACE(N(def->DisplayName) + "." + N(p.Name));
        VX_WIDGET* w = CreateLive(host, def);
        ASSERT_NE(w, nullptr);
        p.SetAdapter(w, u"2147483647");
        EXPECT_EQ(N(p.GetAdapter(w)), std::to_string(row.max));
        vxWidget_Destroy(w);
        ++checked;
      }
    }
  }
  EXPECT_GE(checked, 2);
}

TEST_F(CatalogLive, AdaptersOfOneControl) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  const ControlDef* def = FindControlDef(u"Label");
  VX_WIDGET* w = CreateLive(host, def);
  const PropertyDef* align = FindPropertyDef(def, u"Align");
  align->SetAdapter(w, u"Center");
  EXPECT_EQ(vxLabel_GetAlign(w), LBL_ALIGN_CENTER);
  align->SetAdapter(w, u"center");  // no such name: the control keeps its value
  EXPECT_EQ(vxLabel_GetAlign(w), LBL_ALIGN_CENTER);
  EXPECT_EQ(align->GetAdapter(w), u"Center");

  const PropertyDef* wrap = FindPropertyDef(def, u"WordWrap");
  wrap->SetAdapter(w, u"true");
  EXPECT_TRUE(vxLabel_GetWordWrap(w));
  wrap->SetAdapter(w, u"TRUE");
  EXPECT_FALSE(vxLabel_GetWordWrap(w));

  const PropertyDef* color = FindPropertyDef(def, u"TextColor");
  color->SetAdapter(w, u"&h00000000");
  EXPECT_EQ(vxLabel_GetTextColor(w), 0u);
  EXPECT_EQ(color->GetAdapter(w), u"&h00000000");

  // LinkColor sets both link colours; LinkColorHot after it sets the hot one apart.
  FindPropertyDef(def, u"LinkColor")->SetAdapter(w, u"&hFF0000FF");
  EXPECT_EQ(vxLabel_GetLinkColorHot(w), 0xFF0000FFu);
  FindPropertyDef(def, u"LinkColorHot")->SetAdapter(w, u"&hFF00FF00");
  EXPECT_EQ(vxLabel_GetLinkColor(w), 0xFF0000FFu);
  EXPECT_EQ(vxLabel_GetLinkColorHot(w), 0xFF00FF00u);

  // A null widget: the toolkit's own guards, nothing happens.
  align->SetAdapter(nullptr, u"Right");
  EXPECT_EQ(FindPropertyDef(def, u"Text")->GetAdapter(nullptr), u"");

  // An unbound hook, as a row naming an unregistered function gets, does
  // nothing and reads nothing.
  EXPECT_EQ(CreateHook{}(vxHost_Root(host), 1, u""), nullptr);
  const PropertyDef* text = FindPropertyDef(def, u"Text");
  const std::u16string before = text->GetAdapter(w);
  SetAdapterHook{nullptr, PROP_TEXT, u""}(w, u"x");
  EXPECT_EQ(N(text->GetAdapter(w)), N(before));
  const GetAdapterHook unboundGet{nullptr, PROP_TEXT, u""};
  EXPECT_EQ(unboundGet(w), u"");
}

TEST_F(CatalogLive, TextBoxColourPropertiesSetTheirSlots) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  const ControlDef* def = FindControlDef(u"TextBox");
  VX_WIDGET* w = CreateLive(host, def);
  // Each unlisted colour property lands in the slot the form's colour table moves it to.
  for (const PropertyDef& p : def->Properties) {
    if (p.Type != PROP_COLOR) continue;
    SCOPED_TRACE(N(p.Name));
    p.SetAdapter(w, u"&h80123456");
    std::vector<uint32_t> colors(def->ColorSlots.size());
    def->GetColors(w, colors.data());
    int32_t slot = FindColorSlot(def, MovedColorName(def, p.Name));
    ASSERT_GE(slot, 0);
    EXPECT_EQ(colors[static_cast<size_t>(slot)], 0x80123456u);
    p.SetAdapter(w, u"&h00000000");
  }
}

TEST_F(CatalogLive, CreationFixedValues) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  const ControlDef* text = FindControlDef(u"TextBox");
  EXPECT_NE(text->Create(vxHost_Root(host), 1, u"True"), nullptr);
  const ControlDef* bar = FindControlDef(u"ProgressBar");
  EXPECT_NE(bar->Create(vxHost_Root(host), 1, u""), nullptr);
  EXPECT_NE(bar->Create(vxHost_Root(host), 1, u"vertical"), nullptr);
  const ControlDef* chart = FindControlDef(u"Chart");
  EXPECT_NE(chart->Create(vxHost_Root(host), 1, u"Donut"), nullptr);
  EXPECT_NE(chart->Create(vxHost_Root(host), 1, u"NoSuchType"), nullptr);
  EXPECT_EQ(text->Create(nullptr, 1, u"false"), nullptr);
  // A symbology text that names none creates the default Code128, not EAN13.
  const ControlDef* barcode = FindControlDef(u"Barcode");
  const struct {
    const char16_t* text;
    int32_t symbology;
  } symbologies[] = {{u"", VXBC_CODE128}, {u"NoSuch", VXBC_CODE128}, {u"qr", VXBC_CODE128},
                     {u"QR", VXBC_QR},    {u"EAN13", VXBC_EAN13},     {u"Aztec", VXBC_AZTEC}};
  for (const auto& c : symbologies) {
    VX_WIDGET* w = barcode->Create(vxHost_Root(host), 1, c.text);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(vxBarcode_GetSymbology(w), c.symbology) << N(c.text);
  }
}

}  // namespace live_test
}  // namespace ctltest
