// Long runs of keys on date-time and time pickers of several patterns, with
// and without bounds, from fixed seeds: after every key the value is empty
// or a real date and time inside the bounds, its parts finer than the
// pattern are zero (unless it is a bound), and the change callback came
// exactly once when the value changed and never when it did not.
#include <random>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"

namespace ctltest {
namespace datetimepicker_monkey_test {

int g_changes = 0;
void OnDateTime(VX_WIDGET*, const VXDATETIME*, bool) { ++g_changes; }
void OnTime(VX_WIDGET*, const VXTIME*, bool) { ++g_changes; }

using PickerMonkey = ControlTest;

// One report for a key that changed the value, none for one that did not;
// a key that first commits pending digits and then steps back to the old
// value has changed it twice and reports once.
void ExpectReported(int reports, bool changed, bool hadTyped, int step) {
  if (changed) {
    EXPECT_EQ(reports, 1) << "step " << step;
  } else if (hadTyped) {
    EXPECT_LE(reports, 1) << "step " << step;
  } else {
    EXPECT_EQ(reports, 0) << "step " << step;
  }
}

const SDL_Keycode kKeys[] = {'0',         '1',          '2',        '3',          '4',         '5',        '6',
                             '7',         '8',          '9',        'a',          'p',         'j',        'u',
                             'l',         'm',          'd',        'f',          SDLK_UP,     SDLK_DOWN,  SDLK_LEFT,
                             SDLK_RIGHT,  SDLK_PAGEUP,  SDLK_PAGEDOWN, SDLK_HOME, SDLK_END,    SDLK_BACKSPACE,
                             SDLK_DELETE, SDLK_RETURN,  SDLK_ESCAPE, SDLK_TAB,   SDLK_SPACE,  '.',        '-',
                             '/',         ':'};

int64_t Stamp(const VXDATETIME& d) { return vxDateTime_IsValid(d) ? vxDateTime_ToMs(d) : -1; }

TEST_F(PickerMonkey, DateTimePickerValuesStayRealAndReportOnce) {
  struct Variant {
    const char16_t* format;
    bool bounded;
    int32_t precision;  // 0 date only, 1 hours .. 4 milliseconds
  } variants[] = {
      {u"yyyy-MM-dd HH:mm", false, 2},    {u"dd.MM.yyyy", true, 0},         {u"MMM d, yyyy h:mm tt", true, 2},
      {u"ddd dd MMMM yy HH:mm:ss", false, 3}, {u"M/d/yyyy hh:mm:ss.fff tt", true, 4},
  };
  VX_HOST* h = MakeHost(400, 200);
  const VXDATETIME lo = vxDateTime_Make(2023, 11, 15, 8, 30, 0, 0), hi = vxDateTime_Make(2024, 3, 1, 17, 45, 0, 0);
  for (size_t v = 0; v < std::size(variants); ++v) {
    const Variant& var = variants[v];
    SCOPED_TRACE(static_cast<int>(v));
    VX_WIDGET* d = vxDateTimePicker_Create(vxHost_Root(h), 8);
    vxDateTimePicker_SetFormat(d, var.format);
    vxWidget_SetBounds(d, 20, 20, 300, 30);
    vxDateTimePicker_SetFixedNow(d, vxDateTime_Make(2024, 2, 29, 13, 47, 31, 250));
    vxDateTimePicker_SetTabMovesSegments(d, v % 2 == 0);
    if (var.bounded) vxDateTimePicker_SetRange(d, lo, hi, true, true);
    vxDateTimePicker_SetAllowEmpty(d, v != 1);
    vxDateTimePicker_SetDateTimeChangedCallback(d, OnDateTime);
    vxHost_SetFocus(h, d);
    std::mt19937 rng(77u + static_cast<unsigned>(v));
    for (int step = 0; step < 2000; ++step) {
      const VXDATETIME before = vxDateTimePicker_GetDateTimeValue(d);
      g_changes = 0;
      const SDL_Keycode key = kKeys[rng() % std::size(kKeys)];
      const bool typing = !static_cast<VXDATETIMEPICKER_STATE*>(d->state)->Field.typed.empty();
      Press(h, key, rng() % 8 == 0 ? SDL_KMOD_LSHIFT : SDL_KMOD_NONE);
      if (vxHost_Focus(h) != d) vxHost_SetFocus(h, d);  // Tab may have moved it on; that commits too
      const VXDATETIME after = vxDateTimePicker_GetDateTimeValue(d);
      ExpectReported(g_changes, Stamp(before) != Stamp(after), typing, step);
      if (!vxDateTime_IsValid(after)) {
        ASSERT_EQ(after.Year, 0) << "step " << step;
        continue;
      }
      ASSERT_EQ(after.DayOfWeek, vxDateTime_DayOfWeek(after.Year, after.Month, after.Day)) << "step " << step;
      if (var.bounded) {
        ASSERT_GE(vxDateTime_Compare(after, lo), 0) << "step " << step;
        ASSERT_LE(vxDateTime_Compare(after, hi), 0) << "step " << step;
      }
      // A value clamped to a bound is the bound, with the bound's own time.
      if (var.bounded && (vxDateTime_Equal(after, lo) || vxDateTime_Equal(after, hi))) continue;
      const int32_t finer[] = {after.Hour, after.Minute, after.Second, after.Millisecond};
      for (int32_t k = var.precision; k < 4; ++k) ASSERT_EQ(finer[k], 0) << "step " << step << " part " << k;
    }
    vxWidget_Destroy(d);
  }
}

TEST_F(PickerMonkey, TimePickerValuesStayRealAndReportOnce) {
  struct Variant {
    const char16_t* format;
    bool bounded;
  } variants[] = {{u"HH:mm", false}, {u"hh:mm tt", true}, {u"HH:mm:ss.ff", true}, {u"h:mm:ss tt", false}};
  VX_HOST* h = MakeHost(400, 200);
  const VXTIME lo = vxTime_Make(8, 15, 0, 0), hi = vxTime_Make(18, 40, 0, 0);
  for (size_t v = 0; v < std::size(variants); ++v) {
    SCOPED_TRACE(static_cast<int>(v));
    VX_WIDGET* tp = vxTimePicker_Create(vxHost_Root(h), 6);
    vxTimePicker_SetFormat(tp, variants[v].format);
    vxWidget_SetBounds(tp, 20, 20, 200, 30);
    if (variants[v].bounded) {
      vxTimePicker_SetMinTime(tp, lo.Hour, lo.Minute, 0);
      vxTimePicker_SetMaxTime(tp, hi.Hour, hi.Minute, 0);
    }
    vxTimePicker_SetStep(tp, v == 1 ? 900 : 60);
    vxTimePicker_SetTimeChangedCallback(tp, OnTime);
    vxHost_SetFocus(h, tp);
    std::mt19937 rng(99u + static_cast<unsigned>(v));
    for (int step = 0; step < 2000; ++step) {
      const VXTIME before = vxTimePicker_GetTimeValue(tp);
      g_changes = 0;
      const bool typing = !static_cast<VXTIMEPICKER_STATE*>(tp->state)->field.typed.empty();
      Press(h, kKeys[rng() % std::size(kKeys)], rng() % 8 == 0 ? SDL_KMOD_LSHIFT : SDL_KMOD_NONE);
      if (vxHost_Focus(h) != tp) vxHost_SetFocus(h, tp);
      const VXTIME after = vxTimePicker_GetTimeValue(tp);
      ExpectReported(g_changes, vxTime_ToMs(before) != vxTime_ToMs(after), typing, step);
      if (after.Hour < 0) {
        ASSERT_TRUE(after.Minute == 0 && after.Second == 0 && after.Millisecond == 0) << "step " << step;
        continue;
      }
      ASSERT_TRUE(vxTime_IsValid(after)) << "step " << step;
      if (variants[v].bounded) {
        ASSERT_GE(vxTime_Compare(after, lo), 0) << "step " << step;
        ASSERT_LE(vxTime_Compare(after, hi), 0) << "step " << step;
      }
    }
    vxWidget_Destroy(tp);
  }
}

}  // namespace datetimepicker_monkey_test
}  // namespace ctltest
