// TimePicker at its edges, through real SDL key events: seconds, minutes
// and hours rolling over without carry, 12-hour hours around noon and
// midnight, digits typed past a segment's width or out of range, and the
// MinTime/MaxTime bounds; each change reported once, none for a step the
// bound turns back.
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"

namespace ctltest {
namespace timepicker_edges_test {

// Runs a table of key sequences, each on a fresh picker in one shared host, and compares the final
// time and the number of reports. The callback only counts, and the count is set to zero just
// before the keys, so setting up a case never adds to it. A trailing Return commits a digit that
// is still waiting for a second one.
int g_changes = 0;
void OnChanged(VX_WIDGET*, const VXTIME*, bool) { ++g_changes; }

std::string Hms(const VXTIME& t) {
  if (t.Hour < 0) return "empty";
  char buf[24];
  SDL_snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
  return buf;
}

using TimePickerEdges = ControlTest;

TEST_F(TimePickerEdges, SegmentsRollOverAndTypingStaysInRange) {
  // In keys, H and E are Home and End, > goes to the next segment, ^ and v step, and [ is Page Up.
  // For "E4567", 45 is the first change, 6 can only be 06 and is the second, 7 the third. For
  // "H25", 25 is no hour, so the waiting 2 is dropped and 5 gives the only change.
  struct Case {
    const char* name;
    const char16_t* format;
    int32_t hh, mi, ss;  // -1: no value
    int32_t minH, maxH;  // -1: no bound (whole hours)
    const char* keys;
    const char* value;
    int changes;
  } cases[] = {
      {"second 59 up is 00, the minute stays", u"HH:mm:ss", 10, 20, 59, -1, -1, "E^", "10:20:00", 1},
      {"second 00 down is 59", u"HH:mm:ss", 10, 20, 0, -1, -1, "Ev", "10:20:59", 1},
      {"minute 59 up is 00, the hour stays", u"HH:mm:ss", 10, 59, 0, -1, -1, "H>^", "10:00:00", 1},
      {"hour 23 up is 00", u"HH:mm:ss", 23, 0, 0, -1, -1, "H^", "00:00:00", 1},
      {"hour 00 down is 23", u"HH:mm:ss", 0, 0, 0, -1, -1, "Hv", "23:00:00", 1},
      {"minute PageUp from 55 is 05", u"HH:mm:ss", 10, 55, 0, -1, -1, "H>[", "10:05:00", 1},
      {"12 PM up is 1 PM", u"hh:mm tt", 12, 0, 0, -1, -1, "H^", "13:00:00", 1},
      {"11 AM up is 12 AM", u"hh:mm tt", 11, 0, 0, -1, -1, "H^", "00:00:00", 1},
      {"12 AM down is 11 AM", u"hh:mm tt", 0, 0, 0, -1, -1, "Hv", "11:00:00", 1},
      {"12 typed at 3 PM is noon", u"hh:mm tt", 15, 0, 0, -1, -1, "H12", "12:00:00", 1},
      {"12 typed at 3 AM is midnight", u"hh:mm tt", 3, 0, 0, -1, -1, "H12", "00:00:00", 1},
      {"the designator flips the half", u"hh:mm tt", 9, 30, 0, -1, -1, "E^", "21:30:00", 1},
      {"hour 2 then 5 is 05", u"HH:mm", 15, 0, 0, -1, -1, "H25", "05:00:00", 1},
      {"minute 9 at once, then the seconds", u"HH:mm:ss", 10, 0, 0, -1, -1, "H>99", "10:09:09", 2},
      {"minute 6 then 0 is 06 then 00 seconds", u"HH:mm:ss", 10, 0, 0, -1, -1, "H>60", "10:06:00", 1},
      {"digits past the last segment start it again", u"HH:mm", 10, 0, 0, -1, -1, "E4567", "10:07:00", 3},
      {"Up on an empty control fills in midnight", u"HH:mm", -1, 0, 0, -1, -1, "^", "00:00:00", 1},
      {"Up past MaxTime is MaxTime", u"HH:mm", 17, 0, 0, 8, 17, "H^", "17:00:00", 0},
      {"Up wrapping 23 to 00 below MinTime is MinTime", u"HH:mm", 23, 0, 0, 8, 23, "H^", "08:00:00", 1},
      {"a typed hour below MinTime is MinTime", u"HH:mm", 12, 0, 0, 8, 17, "H05", "08:00:00", 1},
      {"a typed hour above MaxTime is MaxTime", u"HH:mm", 12, 0, 0, 8, 17, "H20", "17:00:00", 1},
      {"Up on an empty control with MinTime is MinTime", u"HH:mm", -1, 0, 0, 8, 17, "^", "08:00:00", 1},
  };
  VX_HOST* h = MakeHost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VX_WIDGET* tp = vxTimePicker_Create(vxHost_Root(h), 6);
    vxTimePicker_SetFormat(tp, c.format);
    vxWidget_SetBounds(tp, 20, 20, 170, 30);
    // Bounds are set before the time and the callback after it, so the keys start from a settled
    // value.
    if (c.minH >= 0) vxTimePicker_SetMinTime(tp, c.minH, 0, 0);
    if (c.maxH >= 0) vxTimePicker_SetMaxTime(tp, c.maxH, 0, 0);
    if (c.hh >= 0) vxTimePicker_SetTimeParts(tp, c.hh, c.mi, c.ss);
    vxTimePicker_SetTimeChangedCallback(tp, OnChanged);
    vxHost_SetFocus(h, tp);
    g_changes = 0;
    PressKeys(h, c.keys);
    // In "H>60" the 0 waits in the seconds until this key. It commits 00, which the seconds
    // already were, so the count stays at 1.
    Press(h, SDLK_RETURN);
    EXPECT_EQ(Hms(vxTimePicker_GetTimeValue(tp)), c.value);
    // Catches reports without a change: 17 stepped to 18 comes back to MaxTime 17 and must count
    // 0.
    EXPECT_EQ(g_changes, c.changes);
    // The host lives on through the loop, so the picker is removed before the next one is placed
    // on the same spot.
    vxWidget_Destroy(tp);
  }
}

}  // namespace timepicker_edges_test
}  // namespace ctltest
