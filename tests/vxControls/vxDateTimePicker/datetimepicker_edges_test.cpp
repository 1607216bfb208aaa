// DateTimePicker at the calendar's edges, through real SDL key events:
// 29 February in leap and common years (1900, 2000, 2024, 2100), a day past
// the month's end, years 1 and 9999, digits typed past a segment's width,
// Up and Down rolling over in each segment without carry, 12-hour hours
// around noon and midnight, and the Min/Max bounds; each change reported
// once and a step that changes nothing reported never.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"

namespace ctltest {
namespace datetimepicker_edges_test {

int g_changes = 0;
void OnChanged(VX_WIDGET*, const VXDATETIME*, bool) { ++g_changes; }

std::string Show(const VXDATETIME& d) {
  if (!vxDateTime_IsValid(d)) return "empty";
  char buf[40];
  SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", d.Year, d.Month, d.Day, d.Hour, d.Minute);
  return buf;
}

struct Case {
  const char* name;
  const char16_t* format;
  int32_t y, mo, d, hh, mi;  // the value before the keys
  const char* keys;
  const char* value;
  int changes;
};

class DateTimePickerEdges : public ControlTest {
 protected:
  // Each case on a picker of its own, bounded when asked to 2024-01-01 08:00
  // .. 2024-12-31 23:59; Return ends what is typed.
  void Run(const std::vector<Case>& cases, bool bounded) {
    VX_HOST* h = MakeHost();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      VX_WIDGET* d = vxDateTimePicker_Create(vxHost_Root(h), 8);
      vxDateTimePicker_SetFormat(d, c.format);
      vxWidget_SetBounds(d, 20, 20, 220, 30);
      vxDateTimePicker_SetFixedNow(d, vxDateTime_Make(2026, 5, 20, 13, 47, 31, 250));
      if (bounded) {
        vxDateTimePicker_SetMinDateTime(d, 2024, 1, 1, 8, 0, 0);
        vxDateTimePicker_SetMaxDateTime(d, 2024, 12, 31, 23, 59, 0);
      }
      vxDateTimePicker_SetDateTimeParts(d, c.y, c.mo, c.d, c.hh, c.mi, 0);
      vxDateTimePicker_SetDateTimeChangedCallback(d, OnChanged);
      vxHost_SetFocus(h, d);
      g_changes = 0;
      PressKeys(h, c.keys);
      Press(h, SDLK_RETURN);
      EXPECT_EQ(Show(vxDateTimePicker_GetDateTimeValue(d)), c.value);
      EXPECT_EQ(g_changes, c.changes);
      vxWidget_Destroy(d);
    }
  }
};

TEST_F(DateTimePickerEdges, CalendarEdgesByKeys) {
  Run(
      {
          // Year steps from 29 February land on the 28th when the next year has none.
          {"2024-02-29 year up", u"yyyy-MM-dd HH:mm", 2024, 2, 29, 10, 0, "H^", "2025-02-28 10:00", 1},
          {"2000-02-29 ten years back", u"yyyy-MM-dd HH:mm", 2000, 2, 29, 10, 0, "H]", "1990-02-28 10:00", 1},
          {"2096-02-29 four years on", u"yyyy-MM-dd HH:mm", 2096, 2, 29, 10, 0, "H^^^^", "2100-02-28 10:00", 4},
          // The day wraps inside its own month, whose length the year decides.
          {"1900 February has 28 days", u"yyyy-MM-dd HH:mm", 1900, 2, 28, 0, 0, "H>>^", "1900-02-01 00:00", 1},
          {"2100 February has 28 days", u"yyyy-MM-dd HH:mm", 2100, 2, 1, 0, 0, "H>>v", "2100-02-28 00:00", 1},
          {"2000 February has 29 days", u"yyyy-MM-dd HH:mm", 2000, 2, 28, 0, 0, "H>>^", "2000-02-29 00:00", 1},
          {"2024 February has 29 days", u"yyyy-MM-dd HH:mm", 2024, 2, 1, 0, 0, "H>>v", "2024-02-29 00:00", 1},
          // A typed day past the month's end is its last day.
          {"31 typed in April", u"yyyy-MM-dd HH:mm", 2024, 4, 10, 0, 0, "H>>31", "2024-04-30 00:00", 1},
          {"29 typed in February 2023", u"yyyy-MM-dd HH:mm", 2023, 2, 10, 0, 0, "H>>29", "2023-02-28 00:00", 1},
          {"29 typed in February 2024", u"yyyy-MM-dd HH:mm", 2024, 2, 10, 0, 0, "H>>29", "2024-02-29 00:00", 1},
          {"a month with fewer days cuts the day", u"yyyy-MM-dd HH:mm", 2023, 1, 31, 0, 0, "H>^", "2023-02-28 00:00",
           1},
          // The first and last years hold.
          {"year 1 does not go down", u"yyyy-MM-dd HH:mm", 1, 1, 1, 0, 0, "Hv]", "0001-01-01 00:00", 0},
          {"year 9999 does not go up", u"yyyy-MM-dd HH:mm", 9999, 12, 31, 23, 59, "H^[", "9999-12-31 23:59", 0},
          {"PageUp from 9995 stops at 9999", u"yyyy-MM-dd HH:mm", 9995, 6, 1, 0, 0, "H[", "9999-06-01 00:00", 1},
          {"year 9999 typed", u"yyyy-MM-dd HH:mm", 2024, 6, 1, 0, 0, "H9999", "9999-06-01 00:00", 1},
          {"year 0000 typed is refused", u"yyyy-MM-dd HH:mm", 2024, 6, 1, 0, 0, "H0000", "2024-06-01 00:00", 0},
          {"year 0001 typed", u"yyyy-MM-dd HH:mm", 2024, 3, 31, 0, 0, "H0001", "0001-03-31 00:00", 1},
          // Digits past a segment's width go on into the next segments.
          {"day 1 2 then 3 goes to the hour", u"yyyy-MM-dd HH:mm", 2024, 5, 20, 0, 0, "H>>123", "2024-05-12 03:00", 2},
          {"month 1 2 then 5 goes to the day", u"yyyy-MM-dd HH:mm", 2024, 3, 20, 0, 0, "H>125", "2024-12-05 00:00", 2},
          {"minute digits past the last segment", u"yyyy-MM-dd HH:mm", 2024, 3, 20, 0, 0, "E4567", "2024-03-20 00:07",
           3},
          // Up and Down roll over without carry.
          {"minute 59 up is 00, the hour stays", u"yyyy-MM-dd HH:mm", 2024, 3, 20, 10, 59, "E^", "2024-03-20 10:00", 1},
          {"minute 00 down is 59", u"yyyy-MM-dd HH:mm", 2024, 3, 20, 10, 0, "Ev", "2024-03-20 10:59", 1},
          {"hour 23 up is 00, the day stays", u"yyyy-MM-dd HH:mm", 2024, 3, 31, 23, 5, "E<^", "2024-03-31 00:05", 1},
          {"December up is January, the year stays", u"yyyy-MM-dd HH:mm", 2024, 12, 15, 0, 0, "H>^", "2024-01-15 00:00",
           1},
          {"January down is December, the year stays", u"yyyy-MM-dd HH:mm", 2024, 1, 15, 0, 0, "H>v",
           "2024-12-15 00:00", 1},
          {"day 31 up is 1, the month stays", u"yyyy-MM-dd HH:mm", 2024, 12, 31, 0, 0, "H>>^", "2024-12-01 00:00", 1},
          // Twelve-hour hours keep their half of the day.
          {"12 PM up is 1 PM", u"hh:mm tt", 2024, 1, 1, 12, 30, "H^", "2024-01-01 13:30", 1},
          {"11 AM up is 12 AM", u"hh:mm tt", 2024, 1, 1, 11, 0, "H^", "2024-01-01 00:00", 1},
          {"12 AM down is 11 AM", u"hh:mm tt", 2024, 1, 1, 0, 0, "Hv", "2024-01-01 11:00", 1},
          {"11 PM up is 12 PM", u"hh:mm tt", 2024, 1, 1, 23, 0, "H^", "2024-01-01 12:00", 1},
          {"12 typed in the afternoon is noon", u"hh:mm tt", 2024, 1, 1, 15, 0, "H12", "2024-01-01 12:00", 1},
          {"12 typed in the morning is midnight", u"hh:mm tt", 2024, 1, 1, 3, 0, "H12", "2024-01-01 00:00", 1},
          {"1 then 3 is refused, 3 is PM's 3", u"hh:mm tt", 2024, 1, 1, 15, 0, "H13", "2024-01-01 15:00", 0},
          {"the designator steps by twelve hours", u"hh:mm tt", 2024, 1, 1, 9, 15, "E^", "2024-01-01 21:15", 1},
          {"p then a", u"hh:mm tt", 2024, 1, 1, 9, 15, "pa", "2024-01-01 09:15", 2},
          {"24-hour hour 2 then 7 is 07", u"HH:mm", 2024, 1, 1, 15, 0, "H27", "2024-01-01 07:00", 1},
      },
      false);
}

// Min and Max hold against every segment's step and against typing; a step
// that the bound turns back changes nothing and reports nothing.
TEST_F(DateTimePickerEdges, BoundsHoldAgainstStepsAndTyping) {
  const char16_t* f = u"yyyy-MM-dd HH:mm";
  Run(
      {
          {"a year up past Max is Max", f, 2024, 12, 31, 10, 0, "H^", "2024-12-31 23:59", 1},
          {"at Max a year up changes nothing", f, 2024, 12, 31, 23, 59, "H^", "2024-12-31 23:59", 0},
          {"a year down past Min is Min", f, 2024, 1, 1, 10, 0, "Hv", "2024-01-01 08:00", 1},
          {"a typed hour below Min is Min", f, 2024, 1, 1, 10, 0, "E<05", "2024-01-01 08:00", 1},
          {"December up inside the year stays inside", f, 2024, 12, 15, 10, 0, "H>^", "2024-01-15 10:00", 1},
          {"a typed year past Max is Max", f, 2024, 6, 1, 0, 0, "H2030", "2024-12-31 23:59", 1},
      },
      true);
}

}  // namespace datetimepicker_edges_test
}  // namespace ctltest
