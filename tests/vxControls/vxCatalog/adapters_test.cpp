// The hooks' conversions and their single call, through recording stand-ins
// registered the way the toolkit's functions are: what each value type passes
// to parameters of every width, and what each getter's value reads as.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxPaint/vxGeometry.h"
#include "vxControls/vxTimePanel/vxTime.h"

namespace adapters_test {

struct Calls {
  int count = 0;
  int64_t a = 0, b = 0, c = 0, d = 0;
  double f = 0;
  bool on = false;
  std::u16string text;
  std::string utf8;
  VX_WIDGET* widget = nullptr;
} g;

VX_WIDGET* const kWidget = reinterpret_cast<VX_WIDGET*>(0x1000);

void SetInt(VX_WIDGET* w, int32_t v) { ++g.count, g.widget = w, g.a = v; }
void SetInt64(VX_WIDGET*, int64_t v) { ++g.count, g.a = v; }
// Widening an unsigned 32-bit colour into int64_t keeps it positive, so 0xFF336699 compares equal
// instead of turning negative.
void SetColor(VX_WIDGET*, uint32_t v) { ++g.count, g.a = v; }
void SetBool(VX_WIDGET*, bool v) { ++g.count, g.on = v; }
void SetDouble(VX_WIDGET*, double v) { ++g.count, g.f = v; }
void SetSingle(VX_WIDGET*, float v) { ++g.count, g.f = v; }
void SetText(VX_WIDGET*, std::u16string_view v) { ++g.count, g.text = v; }
void SetUtf8(VX_WIDGET*, const char* v) { ++g.count, g.utf8 = v; }
void SetRect(VX_WIDGET*, int32_t l, int32_t t, int32_t r, int32_t b) { ++g.count, g.a = l, g.b = t, g.c = r, g.d = b; }
// The alpha has already been narrowed to eight bits when it is recorded, so b shows what the hook
// passed, in the range 0 to 255.
void SetAlpha(VX_WIDGET*, uint32_t color, uint8_t alpha, bool keep) { ++g.count, g.a = color, g.b = alpha, g.on = keep; }
void SetMixed(VX_WIDGET*, double lo, float hi, std::u16string_view name) { ++g.count, g.f = lo, g.c = static_cast<int64_t>(hi * 4), g.text = name; }
VX_WIDGET* Create(VX_WIDGET* parent, int32_t id, int32_t kind) {
  ++g.count, g.widget = parent, g.a = id, g.b = kind;
  return kWidget;
}
VX_WIDGET* CreateBool(VX_WIDGET*, int32_t, bool on) {
  ++g.count, g.on = on;
  return kWidget;
}

int32_t g_int = 0;
int64_t g_int64 = 0;
uint32_t g_color = 0;
bool g_bool = false;
double g_double = 0;
float g_single = 0;
int32_t GetInt(VX_WIDGET*) { return g_int; }
int64_t GetInt64(VX_WIDGET*) { return g_int64; }
uint32_t GetColor(VX_WIDGET*) { return g_color; }
bool GetBool(VX_WIDGET*) { return g_bool; }
double GetDouble(VX_WIDGET*) { return g_double; }
float GetSingle(VX_WIDGET*) { return g_single; }
// The bytes C3 BC are the UTF-8 form of one character, so a reader must decode them to the single
// unit U+00FC, not to two.
const char* GetUtf8(VX_WIDGET*) { return "gr\xC3\xBC" "n"; }

struct Record {
  uint32_t a, b, c;
};
// This and ReturnRecord deliver the same record in the two ways GetColorsHook has to handle:
// through an out pointer and by value.
void FillRecord(VX_WIDGET*, Record* out) { *out = {1, 2, 3}; }
Record ReturnRecord(VX_WIDGET*) { return {4, 5, 6}; }

constexpr ApiBinding kSetInt = VX_API(SetInt);
constexpr ApiBinding kSetInt64 = VX_API(SetInt64);
constexpr ApiBinding kSetColor = VX_API(SetColor);
constexpr ApiBinding kSetBool = VX_API(SetBool);
constexpr ApiBinding kSetDouble = VX_API(SetDouble);
constexpr ApiBinding kSetSingle = VX_API(SetSingle);
constexpr ApiBinding kSetText = VX_API(SetText);
constexpr ApiBinding kSetUtf8 = VX_API(SetUtf8);
constexpr ApiBinding kSetRect = VX_API(SetRect);
constexpr ApiBinding kSetAlpha = VX_API(SetAlpha);
constexpr ApiBinding kSetMixed = VX_API(SetMixed);
constexpr ApiBinding kCreate = VX_API(Create);
constexpr ApiBinding kCreateBool = VX_API(CreateBool);
constexpr ApiBinding kGetInt = VX_API(GetInt);
constexpr ApiBinding kGetInt64 = VX_API(GetInt64);
constexpr ApiBinding kGetColor = VX_API(GetColor);
constexpr ApiBinding kGetBool = VX_API(GetBool);
constexpr ApiBinding kGetDouble = VX_API(GetDouble);
constexpr ApiBinding kGetSingle = VX_API(GetSingle);
constexpr ApiBinding kGetUtf8 = VX_API(GetUtf8);
constexpr ApiBinding kFillRecord = VX_API(FillRecord);
constexpr ApiBinding kReturnRecord = VX_API(ReturnRecord);

// The widget counts as parameter 0, so four coordinates give an arity of 5 and the last one sits
// at index 4.
static_assert(kSetRect.arity == 5 && kSetRect.params[4] == API_INT32);
static_assert(kSetInt64.params[1] == API_INT64 && kSetSingle.params[1] == API_FLOAT);
static_assert(kSetUtf8.params[1] == API_UTF8 && kSetText.params[1] == API_TEXT);
static_assert(kFillRecord.pointee[1] == sizeof(Record) && kReturnRecord.resultSize == sizeof(Record));

// Widgets, fonts, rectangles, dates and times and procedures are kinds of
// their own, whatever size their records have; only a record pointer keeps
// its record's size.
using Handler = bool (*)(VX_WIDGET*, int32_t);
VXDATE g_date{};
VXTIME g_time{};
VXDATETIME g_stamp{};
Handler g_handler = nullptr;
// Has a widget, a font, a rectangle, a plain record and a procedure in one signature, so one
// binding checks how each is classified. Just the procedure is recorded.
VX_WIDGET* Handles(VX_WIDGET*, TTF_Font*, const VXRECT*, Record*, Handler h) {
  g_handler = h;
  return kWidget;
}
void SetDate(VX_WIDGET*, VXDATE d) { g_date = d; }
void SetTime(VX_WIDGET*, VXTIME t) { g_time = t; }
void SetStamp(VX_WIDGET*, VXDATETIME s) { g_stamp = s; }
VXDATE GetDate(VX_WIDGET*) { return g_date; }
TTF_Font* GetFont(VX_WIDGET*) { return nullptr; }
Handler GetHandler(VX_WIDGET*) { return g_handler; }
bool Handle(VX_WIDGET*, int32_t) { return true; }
constexpr ApiBinding kHandles = VX_API(Handles);
constexpr ApiBinding kSetDate = VX_API(SetDate);
constexpr ApiBinding kSetTime = VX_API(SetTime);
constexpr ApiBinding kSetStamp = VX_API(SetStamp);
constexpr ApiBinding kGetDate = VX_API(GetDate);
constexpr ApiBinding kGetFont = VX_API(GetFont);
constexpr ApiBinding kGetHandler = VX_API(GetHandler);
static_assert(kHandles.result == API_WIDGET && kHandles.params[0] == API_WIDGET && kHandles.params[1] == API_FONT &&
              kHandles.params[2] == API_RECT && kHandles.params[3] == API_POINTER &&
              kHandles.params[4] == API_CALLBACK);
static_assert(kHandles.pointee[0] == 0 && kHandles.pointee[2] == 0 && kHandles.pointee[3] == sizeof(Record));
static_assert(kSetDate.params[1] == API_DATE && kSetTime.params[1] == API_TIME && kSetStamp.params[1] == API_DATETIME);
static_assert(kGetDate.result == API_DATE && kGetDate.resultSize == sizeof(VXDATE));
static_assert(kGetFont.result == API_FONT && kGetHandler.result == API_CALLBACK);

// The tests below expect the values 0, 1 and 2 for Left, Center and Right, in the order of the
// entries.
const char16_t* kAlign = u"Left=LBL_ALIGN_LEFT,Center=LBL_ALIGN_CENTER,Right=LBL_ALIGN_RIGHT";

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), &h marks hexadecimal while 0x10
// reads as 0, and a number too large for 32 bits becomes INT32_MIN.
TEST(CatalogAdapters, IntTextsReachIntParametersOfBothWidths) {
  struct Case {
    const char16_t* text;
    int64_t value;
  } cases[] = {{u"2.5", 2},  {u"3.5", 4},   {u"-0.5", 0},  {u"&h10", 16},
               {u"0x10", 0}, {u"1e3", 1000}, {u"99999999999", INT32_MIN}};
  // A hook is made of the binding, the property type that picks the conversion, and a text that
  // holds the enum map or list schema where one applies.
  SetAdapterHook set32{&kSetInt, PROP_INT, u""};
  SetAdapterHook set64{&kSetInt64, PROP_INT, u""};
  for (const Case& c : cases) {
    set32(kWidget, c.text);
    EXPECT_EQ(g.a, c.value);
    EXPECT_EQ(g.widget, kWidget);
    set64(kWidget, c.text);
    EXPECT_EQ(g.a, c.value);
  }
  // The int conversion saturates before the value is widened.
  set64(kWidget, u"3000000000");
  EXPECT_EQ(g.a, INT32_MIN);
}

TEST(CatalogAdapters, OtherTypesAndEnumMaps) {
  g = {};
  // Just the exact lower-case word turns a bool on; the loop that follows shows 1, other
  // capitalisations and empty text passing false.
  SetAdapterHook{&kSetBool, PROP_BOOL, u""}(kWidget, u"true");
  EXPECT_TRUE(g.on);
  for (const char16_t* text : {u"TRUE", u"True", u"1", u""}) {
    SetAdapterHook{&kSetBool, PROP_BOOL, u""}(kWidget, text);
    EXPECT_FALSE(g.on);
  }
  SetAdapterHook{&kSetColor, PROP_COLOR, u""}(kWidget, u"&hFF336699");
  EXPECT_EQ(g.a, 0xFF336699);
  SetAdapterHook{&kSetColor, PROP_COLOR, u""}(kWidget, u"&h00000000");
  EXPECT_EQ(g.a, 0);
  SetAdapterHook{&kSetDouble, PROP_FLOAT, u""}(kWidget, u"0.1");
  EXPECT_EQ(g.f, 0.1);
  SetAdapterHook{&kSetSingle, PROP_FLOAT, u""}(kWidget, u"0.12");
  // The expected value is the nearest float widened back to double, which differs from the double
  // 0.12.
  EXPECT_EQ(g.f, static_cast<double>(0.12f));
  SetAdapterHook{&kSetSingle, PROP_FLOAT, u""}(kWidget, u"1e300");
  // A value beyond the float range arrives as infinity, here 1e300 through a float parameter.
  EXPECT_EQ(g.f, std::numeric_limits<double>::infinity());
  SetAdapterHook{&kSetText, PROP_GLYPH, u""}(kWidget, u" a,b ");
  // A single text value keeps its blanks and commas, unlike the items of a list, which are split
  // and trimmed.
  EXPECT_EQ(g.text, u" a,b ");
  SetAdapterHook{&kSetUtf8, PROP_TEXT, u""}(kWidget, u"gr\u00fcn");
  EXPECT_EQ(g.utf8, "gr\xC3\xBC" "n");

  // Clearing the count lets the check below prove that of three texts just Center reached the
  // setter; enum names are case-sensitive.
  g.count = 0;
  SetAdapterHook align{&kSetInt, PROP_ENUM, kAlign};
  align(kWidget, u"Center");
  EXPECT_EQ(g.a, 1);
  align(kWidget, u"center");  // no call: the control keeps its value
  align(kWidget, u"");
  EXPECT_EQ(g.count, 1);

  g.count = 0;
  // A default-constructed hook holds no binding and must do nothing when called.
  SetAdapterHook{}(kWidget, u"1");  // unbound
  EXPECT_EQ(g.count, 0);
}

TEST(CatalogAdapters, ListFieldsInSchemaOrder) {
  SetAdapterHook rect{&kSetRect, PROP_LIST, u"Left:int,Top:int,Right:int,Bottom:int"};
  rect(kWidget, u"4, 2");
  // Items the text leaves out are passed as 0, so "4, 2" fills Left and Top and zeroes the rest.
  EXPECT_EQ((std::vector<int64_t>{g.a, g.b, g.c, g.d}), (std::vector<int64_t>{4, 2, 0, 0}));
  rect(kWidget, u"1,2,3,4,5");  // surplus items are ignored
  EXPECT_EQ((std::vector<int64_t>{g.a, g.b, g.c, g.d}), (std::vector<int64_t>{1, 2, 3, 4}));
  // An 8-bit alpha takes the low bits of the int item.
  SetAdapterHook alpha{&kSetAlpha, PROP_LIST, u"Color:color,Alpha:int,KeepInitial:bool"};
  struct Case {
    const char16_t* text;
    int64_t alpha;
    bool keep;
  } cases[] = {{u"&hFF0000, 300, true", 44, true}, {u"&hFF0000,-1,True", 255, false},
               {u"&hFF0000,256", 0, false},       {u"&hFF0000", 0, false}};
  for (const Case& c : cases) {
    alpha(kWidget, c.text);
    EXPECT_EQ(g.a, 0xFF0000);
    EXPECT_EQ(g.b, c.alpha);
    EXPECT_EQ(g.on, c.keep);
  }
  SetAdapterHook mixed{&kSetMixed, PROP_LIST, u"Min:float,Max:float,Name:text"};
  mixed(kWidget, u"0.5, 2.25 , x y ");
  EXPECT_EQ(g.f, 0.5);
  // The upper bound 2.25 was multiplied by 4 in SetMixed, hence 9.
  EXPECT_EQ(g.c, 9);
  EXPECT_EQ(g.text, u"x y");
}

TEST(CatalogAdapters, GettersReadAsDesignerTexts) {
  auto get = [](const ApiBinding* api, const char16_t* type, const char16_t* values = u"") {
    return GetAdapterHook{api, PropTypeOf(type), values}(kWidget);
  };
  g_int = -7;
  EXPECT_EQ(get(&kGetInt, u"int"), u"-7");
  // Above the 32-bit range on purpose: a 64-bit getter must not be cut down, although the int
  // setter conversion saturates.
  g_int64 = 5000000000;
  EXPECT_EQ(get(&kGetInt64, u"int"), u"5000000000");
  g_color = 0;
  EXPECT_EQ(get(&kGetColor, u"color"), u"&h00000000");
  g_color = 0xFF336699;
  EXPECT_EQ(get(&kGetColor, u"color"), u"&hFF336699");
  g_bool = true;
  EXPECT_EQ(get(&kGetBool, u"bool"), u"true");
  g_double = 0.1;
  EXPECT_EQ(get(&kGetDouble, u"float"), u"0.1");
  g_single = 0.1f;
  // The text is the short form of the float itself; widening to double first would expose digits
  // such as 0.10000000149.
  EXPECT_EQ(get(&kGetSingle, u"float"), u"0.1");
  g_double = -std::numeric_limits<double>::quiet_NaN();
  // The sign of a NaN is dropped from the text.
  EXPECT_EQ(get(&kGetDouble, u"float"), u"nan");
  g_int = 2;
  EXPECT_EQ(get(&kGetInt, u"enum", kAlign), u"Right");
  g_int = 3;
  // A value without an entry in the map reads as empty text, not as a number.
  EXPECT_EQ(get(&kGetInt, u"enum", kAlign), u"");
  EXPECT_EQ(get(&kGetUtf8, u"text"), u"gr\u00fcn");
  EXPECT_EQ(get(nullptr, u"int"), u"");
  // An int or colour text survives a get-then-set unchanged.
  g_int = INT32_MIN;
  SetAdapterHook{&kSetInt, PROP_INT, u""}(kWidget, get(&kGetInt, u"int"));
  EXPECT_EQ(g.a, INT32_MIN);
}

TEST(CatalogAdapters, CreateAndColourHooks) {
  const char16_t* map = u"A=K_A,B=K_B,C=K_C";
  // The last field is the index used when the text names no entry; for this map 0 stands for A.
  CreateHook create{&kCreate, PROP_ENUM, map, 0};
  EXPECT_EQ(create(kWidget, 7, u"C"), kWidget);
  EXPECT_EQ(g.a, 7);
  EXPECT_EQ(g.b, 2);
  create(kWidget, 7, u"");  // the first constant
  EXPECT_EQ(g.b, 0);
  CreateHook fallback{&kCreate, PROP_ENUM, map, 1};
  fallback(kWidget, 7, u"c");
  // Lower-case c matches nothing, so the fallback index 1 is passed.
  EXPECT_EQ(g.b, 1);
  CreateHook plain{&kCreate, PROP_NONE, u"", 0};
  plain(kWidget, 3, u"C");  // no fixed property: the trailing constant is 0
  EXPECT_EQ(g.b, 0);
  CreateHook flag{&kCreateBool, PROP_BOOL, u"", 0};
  flag(kWidget, 1, u"true");
  EXPECT_TRUE(g.on);
  flag(kWidget, 1, u"True");
  EXPECT_FALSE(g.on);
  EXPECT_EQ(CreateHook{}(kWidget, 1, u""), nullptr);
  // The Barcode falls back to its default symbology, Code128.
  EXPECT_EQ(FindControlDef(u"Barcode")->Create.fallback, 5);
  // Line is the first chart type and also the default, so its fallback is 0; Code128 is the sixth
  // symbology, which gives 5.
  EXPECT_EQ(FindControlDef(u"Chart")->Create.fallback, 0);

  // Four slots for a three-colour record: the last 9 must survive both calls, proving nothing is
  // written past the count.
  uint32_t out[4] = {9, 9, 9, 9};
  GetColorsHook{&kFillRecord, 3}(kWidget, out);
  EXPECT_EQ((std::vector<uint32_t>(out, out + 4)), (std::vector<uint32_t>{1, 2, 3, 9}));
  GetColorsHook{&kReturnRecord, 3}(kWidget, out);
  EXPECT_EQ((std::vector<uint32_t>(out, out + 4)), (std::vector<uint32_t>{4, 5, 6, 9}));
}

TEST(CatalogAdapters, DatesAndProceduresCrossTheInvokers) {
  ApiValue a[kApiMaxArgs];
  ApiValue r;
  const VXDATE date{2026, 12, 2, 29};
  // Records travel by address in an argument slot; the invoker reads the date through this pointer
  // to pass it by value.
  a[1].p = const_cast<VXDATE*>(&date);
  kSetDate.invoke(a, &r);
  EXPECT_EQ(g_date.Year, 2026);
  EXPECT_EQ(g_date.Day, 29);
  // A record left out is the empty one.
  g_time = VXTIME{1, 2, 3, 4};
  ApiValue none[kApiMaxArgs];
  kSetTime.invoke(none, &r);
  EXPECT_EQ(g_time.Hour, 0);
  EXPECT_EQ(g_time.Millisecond, 0);
  VXDATE back{};
  ApiValue got;
  // For a record result the caller supplies the storage through p, and the invoker fills it and
  // sets kind.
  got.p = &back;
  kGetDate.invoke(a, &got);
  EXPECT_EQ(got.kind, API_DATE);
  EXPECT_EQ(back.Month, 12);
  ApiValue h[kApiMaxArgs];
  // Procedures also travel as plain pointers, so they are cast on the way in and compared as void
  // pointers on the way out.
  h[4].p = reinterpret_cast<void*>(&Handle);
  kHandles.invoke(h, &r);
  EXPECT_EQ(g_handler, &Handle);
  ApiValue proc;
  kGetHandler.invoke(a, &proc);
  EXPECT_EQ(proc.kind, API_CALLBACK);
  EXPECT_EQ(proc.p, reinterpret_cast<void*>(&Handle));
}

}  // namespace adapters_test
