// The basics every control carries alike (its own tooltip text, the tooltip
// delays and the paint, message and tooltip callbacks) are one record per
// state: each control keeps its own text, no other control's accessor reads
// or writes it, and a handler put in front of a control leaves the control's
// accessors and its own handling working.
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "control_fixture.h"
#include "vxControls/vxAutoComplete/vxAutoComplete.h"
#include "vxControls/vxAvatar/vxAvatar.h"
#include "vxControls/vxAvatarGroup/vxAvatarGroup.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxBarcode/vxBarcode.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCalendar/vxCalendar.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"
#include "vxControls/vxChip/vxChip.h"
#include "vxControls/vxChipGroup/vxChipGroup.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxColumnHeader/vxColumnHeader.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxDataGrid/vxDataGridInternal.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxDateTimePicker/vxDateTimePicker.h"
#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxIconPanel/vxIconPanel.h"
#include "vxControls/vxInfoBar/vxInfoBar.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxNavigator/vxNavigator.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxProgressBar/vxProgressBar.h"
#include "vxControls/vxRating/vxRating.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxSlider/vxSlider.h"
#include "vxControls/vxSparkline/vxSparkline.h"
#include "vxControls/vxSpinner/vxSpinner.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTimePanel/vxTimePanel.h"
#include "vxControls/vxTimePicker/vxTimePicker.h"
#include "vxControls/vxToggle/vxToggle.h"
#include "vxControls/vxTokenBox/vxTokenBox.h"

namespace ctltest {
namespace basics_test {

// Adds nothing to ControlTest; it only gives the tests below a suite name of their own. Each test
// builds its own host, and the tables and the g_ variables at namespace scope are what lies
// outside a single test.
class ControlBasics : public ControlTest {};

// One row of the tooltip table. The Create functions take different argument lists (a slider takes
// two, a gauge three), so each row wraps its own in a lambda without captures, which converts to
// the plain pointer held here and lets one loop drive all rows.
struct Kind {
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*setTip)(VX_WIDGET* node, std::u16string_view text);
  std::u16string (*getTip)(VX_WIDGET* node);  // null: the control has no getter
};

// nodes[i] in the test is made from row i, so an index names both the row and its control. Each
// row must be a different control: the test treats every other row as a wrong one, and a second
// row for the same control would overwrite the first row's text and fail.
const Kind kKinds[] = {
    {"button", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }, vxButton_SetTooltipText, vxButton_GetTooltipText},
    {"check box", [](VX_WIDGET* p) { return vxCheckBox_Create(p, 1); }, vxCheckBox_SetTooltipText,
     vxCheckBox_GetTooltipText},
    {"option button", [](VX_WIDGET* p) { return vxOptionButton_Create(p, 1, 1); }, vxOptionButton_SetTooltipText,
     vxOptionButton_GetTooltipText},
    {"toggle", [](VX_WIDGET* p) { return vxToggle_Create(p, 1); }, vxToggle_SetTooltipText, vxToggle_GetTooltipText},
    {"progress bar", [](VX_WIDGET* p) { return vxProgressBar_Create(p, 1, 0); }, vxProgressBar_SetTooltipText,
     vxProgressBar_GetTooltipText},
    {"slider", [](VX_WIDGET* p) { return vxSlider_Create(p, 1); }, vxSlider_SetTooltipText, vxSlider_GetTooltipText},
    {"rating", [](VX_WIDGET* p) { return vxRating_Create(p, 1); }, vxRating_SetTooltipText, vxRating_GetTooltipText},
    {"combo box", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }, vxComboBox_SetTooltipText,
     vxComboBox_GetTooltipText},
    {"badge", [](VX_WIDGET* p) { return vxBadge_Create(p, 1); }, vxBadge_SetTooltipText, vxBadge_GetTooltipText},
    {"gauge", [](VX_WIDGET* p) { return vxGauge_Create(p, 1, 0); }, vxGauge_SetTooltipText, vxGauge_GetTooltipText},
    {"sparkline", [](VX_WIDGET* p) { return vxSparkline_Create(p, 1, 0); }, vxSparkline_SetTooltipText,
     vxSparkline_GetTooltipText},
    {"barcode", [](VX_WIDGET* p) { return vxBarcode_Create(p, 1, 0); }, vxBarcode_SetTooltipText,
     vxBarcode_GetTooltipText},
    {"chart", [](VX_WIDGET* p) { return vxChart_Create(p, 1, 0); }, vxChart_SetTooltipText, vxChart_GetTooltipText},
    {"numeric up-down", [](VX_WIDGET* p) { return vxNumericUpDown_Create(p, 1); }, vxNumericUpDown_SetTooltipText,
     vxNumericUpDown_GetTooltipText},
    {"chip", [](VX_WIDGET* p) { return vxChip_Create(p, 1); }, vxChip_SetTooltipText, nullptr},
    {"avatar", [](VX_WIDGET* p) { return vxAvatar_Create(p, 1); }, vxAvatar_SetTooltipText, nullptr},
    {"checked combo", [](VX_WIDGET* p) { return vxCheckedCombo_Create(p, 1); }, vxCheckedCombo_SetTooltipText, nullptr},
};

// Builds a text that differs per row, so a mix-up between two controls shows in the compared
// strings: the row "slider" gives u"tip of slider".
std::u16string Own(const Kind& k) {
  const std::string n = k.name;
  // The iterator constructor turns each char into one char16_t with no decoding, so this holds for
  // plain ASCII names only. A name in UTF-8 with longer sequences would come out as separate wrong
  // characters.
  return u"tip of " + std::u16string(n.begin(), n.end());
}

// Runs in three steps: give each control its own text, let each row's accessors loose on every
// node that is not theirs, then read the own texts back. The read-back has to come last, since it
// is what shows that none of the calls in between got through.
TEST_F(ControlBasics, EachControlKeepsItsOwnTooltipText) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  std::vector<VX_WIDGET*> nodes;
  for (const Kind& k : kKinds) {
    nodes.push_back(k.create(host->root));
    ASSERT_NE(nodes.back(), nullptr) << k.name;
    k.setTip(nodes.back(), Own(k));
  }
  // A plain node whose state is a record of its creator's: no control may write it.
  std::string foreign(256, 'z');
  // The node's state pointer leads to 256 bytes of 'z' rather than to a control's record. A setter
  // that took them for its own record would leave other bytes behind, which the last comparison
  // finds. The handler declines each event and never looks at the state.
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const Kind& other : kKinds) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      // Compares addresses, so a row is skipped only for the node it made itself. With 17 rows,
      // each node is handed to 16 setters that are not its own.
      if (&kKinds[i] == &other) continue;
      other.setTip(nodes[i], u"written by the wrong control");
      // Rows without a getter still try their setter on the node; only the read is left out.
      if (other.getTip) {
        // The node does hold a text at this point, the one its own control was given. An empty
        // answer therefore means the getter refused the node, not that there was nothing to find.
        EXPECT_EQ(other.getTip(nodes[i]), u"") << other.name << " read a " << kKinds[i].name;
      }
    }
    other.setTip(plain, u"written by the wrong control");
    if (other.getTip) {
      EXPECT_EQ(other.getTip(plain), u"") << other.name;
    }
    // A null node has to be accepted by both accessors: the setter does nothing and the getter
    // answers an empty text.
    other.setTip(nullptr, u"no node");
    if (other.getTip) {
      EXPECT_EQ(other.getTip(nullptr), u"") << other.name;
    }
  }
  // Reads back the 14 rows that have a getter. The chip, the avatar and the checked combo have
  // none, so for them this test covers only the calls themselves and the foreign record.
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (kKinds[i].getTip) {
      EXPECT_EQ(kKinds[i].getTip(nodes[i]), Own(kKinds[i])) << kKinds[i].name;
    }
  }
  EXPECT_EQ(foreign, std::string(256, 'z'));
}

// The tooltip the engine shows for a control: its own text, else what its
// callback answers.
TEST_F(ControlBasics, TheOwnTextWinsOverTheTooltipCallback) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  VX_WIDGET* b = vxButton_Create(host->root, 1);
  // A reference into the button's own state, so the values the later setters store are seen
  // through it without fetching it again. It is valid only while the button lives. The plain cast
  // is right here because the node was created as a button on the line before.
  const VX_TOOLTIPSLOT& slot = static_cast<VXBUTTON_STATE*>(b->state)->basics.tooltip;
  // The text function is in place as soon as the button is created, before any text or callback is
  // set. The calls below go through this pointer directly, so no hovering or waiting for a delay
  // is needed.
  ASSERT_NE(slot.textProc, nullptr);
  // With neither an own text nor a callback the answer is empty.
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"");
  // The own text is still empty here, so the callback is what answers. It stays set for the rest
  // of the test, which is what makes the next step a real contest between the two.
  vxButton_SetTooltipCallback(b, [](VX_WIDGET*) { return std::u16string(u"asked"); });
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"asked");
  vxButton_SetTooltipText(b, u"own");
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"own");
  vxButton_SetHoverTime(b, 123);
  vxButton_SetAutoPopTime(b, 456);
  // Negative delays are stored as 0, so -5 reads back as 0 below, while 123 and 456 are kept as
  // given.
  vxButton_SetReshowTime(b, -5);
  EXPECT_EQ(slot.hoverDelay, 123);
  EXPECT_EQ(slot.autoPopDelay, 456);
  EXPECT_EQ(slot.reshowDelay, 0);
}

// The handler that Front passes events on to. Front is a plain function and can't carry it along,
// so it lives here. It has to be set before an event reaches Front, which calls it without a null
// check.
VX_HANDLER g_behind = nullptr;
int g_frontEvents = 0;
// Counts the event and hands it on unchanged, returning what the handler behind answers.
// Swallowing the event or changing the result would stop the button from doing its own work.
bool Front(VX_WIDGET* node, VX_EVENT* e) {
  ++g_frontEvents;
  return g_behind(node, e);
}
// These collect what the callbacks report. The callbacks are lambdas without captures, so they can
// reach only variables of this kind.
std::vector<int32_t> g_clicks;
std::vector<int32_t> g_messages;
int g_paints = 0;

// Once Front is installed, the node's handler is no longer the button's. The test shows that the
// button's setters and getters still find its state, and that clicks, messages and paints still
// come through the handler behind.
TEST_F(ControlBasics, AHandlerInFrontOfAButtonLeavesItWorking) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  // The collectors outlive a single test, so they are emptied first. Otherwise a repeated run in
  // the same process would find the earlier click in the list and fail the exact comparison.
  g_clicks.clear();
  g_messages.clear();
  g_paints = 0;
  g_frontEvents = 0;
  VX_WIDGET* b = vxButton_Create(host->root, 1);
  // Covers x from 10 to 130 and y from 10 to 50, so the click at (50, 25) further down lands
  // inside.
  vxWidget_SetBounds(b, 10, 10, 120, 40);
  g_behind = vxWidget_PutHandlerInFront(b, Front);
  // The call answers the handler it displaced. This is an ASSERT because Front would forward every
  // event to the wrong place, or through null, if this were anything but the button's own handler.
  ASSERT_EQ(g_behind, vxButton_Handler);
  // An id different from the 1 passed to Create, so the 5 in the click list can only come from
  // this setter, made after Front was installed.
  vxButton_SetId(b, 5);
  vxButton_SetClickCallback(b, [](VX_WIDGET*, int32_t id) { g_clicks.push_back(id); });
  // Only the press is recorded, which keeps the expected list at one entry however many moves,
  // releases and other messages the callback also sees. It returns false, and the click below
  // still arrives.
  vxButton_SetMessageCallback(b, [](VXBUTTON_MESSAGEINFO* m) {
    if (m->Kind == VX_EV_LBUTTONDOWN) g_messages.push_back(m->Kind);
    return false;
  });
  vxButton_SetPaintCallback(b, [](VXBUTTON_PAINTINFO*) { ++g_paints; });
  vxButton_SetTooltipText(b, u"still mine");
  EXPECT_EQ(vxButton_GetTooltipText(b), u"still mine");
  VXBUTTON_COLORS colors{};
  // The colours are read first, one is changed and the whole record is written back, so the others
  // keep their values. The check reads into a fresh record to prove that the colour came from the
  // button and not from the local copy.
  vxButton_GetColors(b, &colors);
  colors.BackColor = 0xFF102030u;
  vxButton_SetColors(b, &colors);
  VXBUTTON_COLORS back{};
  vxButton_GetColors(b, &back);
  EXPECT_EQ(back.BackColor, 0xFF102030u);

  Click(host, 50, 25);
  // Painting happens in the render, so the paint callback's count can be checked only after it.
  vxHost_Render(host, false);
  // Events and paints are checked as more than zero, since their exact number doesn't matter here.
  // The clicks and presses are compared exactly: a handler run twice per event would show up as a
  // second entry.
  EXPECT_GT(g_frontEvents, 0);
  EXPECT_EQ(g_clicks, (std::vector<int32_t>{5}));
  EXPECT_EQ(g_messages, (std::vector<int32_t>{VX_EV_LBUTTONDOWN}));
  EXPECT_GT(g_paints, 0);
}

// The message callback of each control is the one its events reach: another
// control's setter, handed this control's node, clears nothing.
int g_heard = 0;
// One row per control whose message callback is tested. Each callback has its own parameter type,
// so the typed setter calls are hidden in the listen and clear lambdas and the test needs only the
// node.
struct Listener {
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*listen)(VX_WIDGET* node);  // a callback that counts what it hears
  void (*clear)(VX_WIDGET* node);   // the control's setter, handed no callback
};

// One body for every callback signature: the parameter types are the template arguments, as with
// the spinner's three parameters and the single one of the others. It returns false so that the
// control goes on handling the event as usual.
template <class... Args>
bool Heard(Args...) {
  ++g_heard;
  return false;
}

// As in the tooltip table, row i makes nodes[i], and no control may appear twice: a second row's
// clear would rightly remove the first row's callback and the test would fail.
const Listener kListeners[] = {
    {"spinner", [](VX_WIDGET* p) { return vxSpinner_Create(p, 1, 0); },
     [](VX_WIDGET* n) { vxSpinner_SetMessageCallback(n, Heard<VXSPINNER_MESSAGEINFO*, VX_EVENT*, VX_WIDGET*>); },
     [](VX_WIDGET* n) { vxSpinner_SetMessageCallback(n, nullptr); }},
    {"splitter", [](VX_WIDGET* p) { return vxSplitter_Create(p, 1, 0); },
     [](VX_WIDGET* n) { vxSplitter_SetMessageCallback(n, Heard<VXSPLITTER_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxSplitter_SetMessageCallback(n, nullptr); }},
    {"scroll panel", [](VX_WIDGET* p) { return vxScrollPanel_Create(p, 1); },
     [](VX_WIDGET* n) { vxScrollPanel_SetMessageCallback(n, Heard<SCP_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxScrollPanel_SetMessageCallback(n, nullptr); }},
    {"time picker", [](VX_WIDGET* p) { return vxTimePicker_Create(p, 1); },
     [](VX_WIDGET* n) { vxTimePicker_SetMessageCallback(n, Heard<VXTIMEPICKER_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxTimePicker_SetMessageCallback(n, nullptr); }},
    {"date-time picker", [](VX_WIDGET* p) { return vxDateTimePicker_Create(p, 1); },
     [](VX_WIDGET* n) { vxDateTimePicker_SetMessageCallback(n, Heard<VXDATETIMEPICKER_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxDateTimePicker_SetMessageCallback(n, nullptr); }},
    {"date picker", [](VX_WIDGET* p) { return vxDatePicker_Create(p, 1); },
     [](VX_WIDGET* n) { vxDatePicker_SetMessageCallback(n, Heard<VXDATEPICKER_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxDatePicker_SetMessageCallback(n, nullptr); }},
    {"calendar", [](VX_WIDGET* p) { return vxCalendar_Create(p, 1); },
     [](VX_WIDGET* n) { vxCalendar_SetMessageCallback(n, Heard<VXCALENDAR_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxCalendar_SetMessageCallback(n, nullptr); }},
    {"time panel", [](VX_WIDGET* p) { return vxTimePanel_Create(p, 1); },
     [](VX_WIDGET* n) { vxTimePanel_SetMessageCallback(n, Heard<VXTIMEPANEL_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxTimePanel_SetMessageCallback(n, nullptr); }},
    {"color picker", [](VX_WIDGET* p) { return vxColorPicker_Create(p, 1); },
     [](VX_WIDGET* n) { vxColorPicker_SetMessageCallback(n, Heard<VXCOLORPICKER_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxColorPicker_SetMessageCallback(n, nullptr); }},
    {"text box", [](VX_WIDGET* p) { return vxTextBox_Create(p, 1, false); },
     [](VX_WIDGET* n) { vxTextBox_SetMessageCallback(n, Heard<VXTEXTBOX_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxTextBox_SetMessageCallback(n, nullptr); }},
    {"chip group", [](VX_WIDGET* p) { return vxChipGroup_Create(p, 1); },
     [](VX_WIDGET* n) { vxChipGroup_SetMessageCallback(n, Heard<VXCHIPGRP_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxChipGroup_SetMessageCallback(n, nullptr); }},
    {"avatar group", [](VX_WIDGET* p) { return vxAvatarGroup_Create(p, 1); },
     [](VX_WIDGET* n) { vxAvatarGroup_SetMessageCallback(n, Heard<VXAVGROUP_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxAvatarGroup_SetMessageCallback(n, nullptr); }},
    {"data grid", [](VX_WIDGET* p) { return vxDataGrid_Create(p, 1); },
     [](VX_WIDGET* n) { vxDataGrid_SetMessageCallback(n, Heard<VXDATAGRID_MESSAGEINFO*>); },
     [](VX_WIDGET* n) { vxDataGrid_SetMessageCallback(n, nullptr); }},
};

// Each control gets a counting callback, then every other control's setter tries to clear it. A
// setter that wrote into a record not its own would silence the control, and its count would stay
// at 0 when the mouse moves over it.
TEST_F(ControlBasics, EachControlHearsItsOwnMessageCallback) {
  VX_HOST* host = MakeHost(800, 600);
  ASSERT_NE(host, nullptr);
  // The cell size of a layout four controls wide, with steps of 195 and 145 leaving 5 pixels
  // between neighbours.
  constexpr int32_t kW = 190, kH = 140;
  std::vector<VX_WIDGET*> nodes;
  for (size_t i = 0; i < std::size(kListeners); ++i) {
    VX_WIDGET* n = kListeners[i].create(host->root);
    ASSERT_NE(n, nullptr) << kListeners[i].name;
    // The controls must not overlap, or a mouse move meant for one would reach another. Index 3
    // starts at x = 595 and ends at 785; index 12, the last, starts at y = 445 and ends at 585, so
    // all 13 fit the 800 by 600 host.
    vxWidget_SetBounds(n, 10 + static_cast<int32_t>(i % 4) * 195, 10 + static_cast<int32_t>(i / 4) * 145, kW, kH);
    kListeners[i].listen(n);
    nodes.push_back(n);
  }
  // A plain node whose state is a record of its creator's: no setter may write it.
  std::string foreign(4096, 'z');
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const Listener& other : kListeners) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (&kListeners[i] != &other) other.clear(nodes[i]);
    }
    // Clearing stores a null callback, so a setter that wrote here would leave bytes that are not
    // 'z'.
    other.clear(plain);
    other.clear(nullptr);
  }
  EXPECT_EQ(foreign, std::string(4096, 'z'));
  vxHost_Render(host, false);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Reset for each control, so the count that follows belongs to this control alone and not to
    // one visited earlier.
    g_heard = 0;
    // A point 12 pixels inside the control's corner. The second move goes to a slightly different
    // place within the same control: for the first one, from (22, 22) to (25, 24).
    const float x = static_cast<float>(nodes[i]->x + 12), y = static_cast<float>(nodes[i]->y + 12);
    MoveTo(host, x, y);
    MoveTo(host, x + 3, y + 2);
    EXPECT_GT(g_heard, 0) << kListeners[i].name;
  }
}

// Each control's font setter stores into its own record alone: another
// control's setter, handed this control's node, a foreign record or no node,
// changes nothing, and each control still answers the font it was given.
struct FontKind {
  // Used only in failure messages, to tell which row went wrong.
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*set)(VX_WIDGET* node, TTF_Font* font);
  // Must answer null for a null node or a node of another control; the test checks both, so a
  // getter written by hand in the table has to keep to this too.
  TTF_Font* (*get)(VX_WIDGET* node);
};

// One row per control, each control once. Where a setter is wrapped in a lambda, the lambda gives
// it the table's signature and drops any result it returns.
const FontKind kFontKinds[] = {
    {"button", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }, vxButton_SetFont, vxButton_GetFont},
    {"check box", [](VX_WIDGET* p) { return vxCheckBox_Create(p, 1); }, vxCheckBox_SetFont, vxCheckBox_GetFont},
    {"option button", [](VX_WIDGET* p) { return vxOptionButton_Create(p, 1, 1); }, vxOptionButton_SetFont,
     vxOptionButton_GetFont},
    {"progress bar", [](VX_WIDGET* p) { return vxProgressBar_Create(p, 1, 0); }, vxProgressBar_SetFont,
     vxProgressBar_GetFont},
    {"slider", [](VX_WIDGET* p) { return vxSlider_Create(p, 1); }, vxSlider_SetFont, vxSlider_GetFont},
    {"rating", [](VX_WIDGET* p) { return vxRating_Create(p, 1); }, vxRating_SetFont, vxRating_GetFont},
    {"badge", [](VX_WIDGET* p) { return vxBadge_Create(p, 1); }, vxBadge_SetFont, vxBadge_GetFont},
    {"calendar", [](VX_WIDGET* p) { return vxCalendar_Create(p, 1); }, vxCalendar_SetFont, vxCalendar_GetFont},
    {"chart", [](VX_WIDGET* p) { return vxChart_Create(p, 1, 0); }, vxChart_SetFont, vxChart_GetFont},
    {"list tree", [](VX_WIDGET* p) { return vxListTree_Create(p, 1); }, vxListTree_SetFont, vxListTree_GetFont},
    {"checked combo", [](VX_WIDGET* p) { return vxCheckedCombo_Create(p, 1); }, vxCheckedCombo_SetFont,
     vxCheckedCombo_GetFont},
    {"group box", [](VX_WIDGET* p) { return vxGroupBox_Create(p, 1); }, vxGroupBox_SetFont, vxGroupBox_GetFont},
    {"label", [](VX_WIDGET* p) { return vxLabel_Create(p, 1); }, vxLabel_SetFont, vxLabel_GetFont},
    {"status bar", [](VX_WIDGET* p) { return vxStatusBar_Create(p, 1); },
     [](VX_WIDGET* n, TTF_Font* f) { vxStatusBar_SetFont(n, f); }, vxStatusBar_GetFont},
    {"data grid", [](VX_WIDGET* p) { return vxDataGrid_Create(p, 1); }, vxDataGrid_SetFont, vxDataGrid_GetFont},
    {"gauge", [](VX_WIDGET* p) { return vxGauge_Create(p, 1, 0); }, vxGauge_SetFont, vxGauge_GetFont},
    {"tab bar", [](VX_WIDGET* p) { return vxTabBar_Create(p, 1); }, vxTabBar_SetFont, vxTabBar_GetFont},
    {"navigator", [](VX_WIDGET* p) { return vxNavigator_Create(p, 1); }, vxNavigator_SetFont, vxNavigator_GetFont},
    {"color picker", [](VX_WIDGET* p) { return vxColorPicker_Create(p, 1); }, vxColorPicker_SetFont,
     vxColorPicker_GetFont},
    {"column header", [](VX_WIDGET* p) { return vxColumnHeader_Create(p, 1); },
     [](VX_WIDGET* n, TTF_Font* f) { vxColumnHeader_SetFont(n, f); }, vxColumnHeader_GetFont},
    {"text box", [](VX_WIDGET* p) { return vxTextBox_Create(p, 1, false); },
     [](VX_WIDGET* n, TTF_Font* f) { vxTextBox_SetFont(n, f); }, vxTextBox_GetFont},
    {"info bar", [](VX_WIDGET* p) { return vxInfoBar_Create(p, 1, true); }, vxInfoBar_SetFont, vxInfoBar_GetFont},
    {"time panel", [](VX_WIDGET* p) { return vxTimePanel_Create(p, 1); }, vxTimePanel_SetFont, vxTimePanel_GetFont},
    {"select bar", [](VX_WIDGET* p) { return vxSelectBar_Create(p, 1); },
     [](VX_WIDGET* n, TTF_Font* f) { vxSelectBar_SetFont(n, f); }, vxSelectBar_GetFont},
    {"sparkline", [](VX_WIDGET* p) { return vxSparkline_Create(p, 1, 0); }, vxSparkline_SetFont, vxSparkline_GetFont},
    {"icon panel", [](VX_WIDGET* p) { return vxIconPanel_Create(p, 1); },
     [](VX_WIDGET* n, TTF_Font* f) { vxIconPanel_SetFont(n, f); }, vxIconPanel_GetFont},
    {"date picker", [](VX_WIDGET* p) { return vxDatePicker_Create(p, 1); }, vxDatePicker_SetFont,
     vxDatePicker_GetFont},
    {"auto-complete", [](VX_WIDGET* p) { return vxAutoComplete_Create(p, 1); }, vxAutoComplete_SetFont,
     vxAutoComplete_GetFont},
    {"numeric up-down", [](VX_WIDGET* p) { return vxNumericUpDown_Create(p, 1); }, vxNumericUpDown_SetFont,
     vxNumericUpDown_GetFont},
    {"combo box", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }, vxComboBox_SetFont, vxComboBox_GetFont},
    {"date-time picker", [](VX_WIDGET* p) { return vxDateTimePicker_Create(p, 1); }, vxDateTimePicker_SetFont,
     vxDateTimePicker_GetFont},
    {"time picker", [](VX_WIDGET* p) { return vxTimePicker_Create(p, 1); }, vxTimePicker_SetFont,
     vxTimePicker_GetFont},
    // Without a getter of their own: read through the checked state.
    {"chip", [](VX_WIDGET* p) { return vxChip_Create(p, 1); }, vxChip_SetFont,
     [](VX_WIDGET* n) {
       // The lookup is given the chip's handler as the mark of a chip node and answers null for
       // others, hence the test before reading. The state type and the handler named here must
       // belong to the same control. The chip keeps its font inside its item, not in the state
       // directly.
       const VXCHIP_STATE* s = vxWidget_StateOf<VXCHIP_STATE>(n, vxChip_Handler);
       return s ? s->item.Font : nullptr;
     }},
    {"token box", [](VX_WIDGET* p) { return vxTokenBox_Create(p, 1); }, vxTokenBox_SetFont,
     [](VX_WIDGET* n) {
       const TokenBoxState* s = vxWidget_StateOf<TokenBoxState>(n, vxTokenBox_Handler);
       return s ? s->Font : nullptr;
     }},
    {"menu bar", [](VX_WIDGET* p) { return vxMenuBar_Create(p, 1); }, vxMenuBar_SetFont,
     [](VX_WIDGET* n) {
       const VXMENUBAR_STATE* s = vxWidget_StateOf<VXMENUBAR_STATE>(n, vxMenuBar_Handler);
       return s ? s->font : nullptr;
     }},
};

// Fonts are compared by pointer, so each control gets one created for it alone. The fonts belong
// to the test: it creates them, lends them to the controls and closes them at the end.
TEST_F(ControlBasics, EachControlKeepsItsOwnFont) {
  VX_HOST* host = MakeHost(800, 600);
  ASSERT_NE(host, nullptr);
  std::vector<VX_WIDGET*> nodes;
  std::vector<TTF_Font*> fonts;
  for (size_t i = 0; i < std::size(kFontKinds); ++i) {
    const FontKind& k = kFontKinds[i];
    // The size grows by one per row, from 9 for the first to 43 for the last of the 35, so no two
    // rows ask for the same font.
    fonts.push_back(vxHost_CreateFont("mem:Inter-Regular.ttf", 9.0f + static_cast<float>(i), 0));
    ASSERT_NE(fonts.back(), nullptr);
    nodes.push_back(k.create(host->root));
    ASSERT_NE(nodes.back(), nullptr) << k.name;
    // All controls share one place. That does no harm here, because this test sends no mouse
    // events and compares no pixels.
    vxWidget_SetBounds(nodes.back(), 10, 10, 180, 60);
    k.set(nodes.back(), fonts.back());
  }
  // A bold face, so that it differs even from the regular font of size 30 that row 21, the info
  // bar, was given.
  TTF_Font* wrong = vxHost_CreateFont("mem:Inter-Bold.ttf", 30, 0);
  ASSERT_NE(wrong, nullptr);
  std::string foreign(4096, 'z');
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const FontKind& other : kFontKinds) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (&kFontKinds[i] != &other) other.set(nodes[i], wrong);
    }
    other.set(plain, wrong);
    other.set(nullptr, wrong);
    // With the state full of 'z', a getter that read it as its own record would answer a nonsense
    // pointer rather than null.
    EXPECT_EQ(other.get(plain), nullptr) << other.name;
    EXPECT_EQ(other.get(nullptr), nullptr) << other.name;
  }
  EXPECT_EQ(foreign, std::string(4096, 'z'));
  for (size_t i = 0; i < nodes.size(); ++i) {
    // The same pointer has to come back, after 34 other setters have been handed this node with
    // the bold font.
    EXPECT_EQ(kFontKinds[i].get(nodes[i]), fonts[i]) << kFontKinds[i].name;
  }
  // Each control measures and paints with the font it holds.
  vxHost_Render(host, false);
  // The host goes first, because its controls hold the font pointers until then. Closing the fonts
  // earlier would leave live controls pointing at freed ones. After this line the node pointers
  // must not be used either.
  vxHost_Destroy(host);
  for (TTF_Font* f : fonts) vxHost_CloseFont(f);
  vxHost_CloseFont(wrong);
}

// Each layout setter that keeps a measure (the focus ring, a corner, a
// border) stores into its own control's record alone, negatives as 0, and a
// program's shape outlives a theme change.
struct MeasureKind {
  // Names the control and the measure together, since one control can have several rows, such as
  // the button's ring, border and corner.
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*set)(VX_WIDGET* node, int32_t pixels);
  // Answers the measure that set stores, so that a value written through the row can be compared
  // directly.
  int32_t (*get)(VX_WIDGET* node);
};

// Makes a table row for a control whose focus ring has a gap and a thickness. The setter and the
// handler are template arguments, so the lambdas use them without capturing and still convert to
// plain function pointers. Kind is the control's handler in here, not the struct of that name
// above.
template <class State, bool (*Kind)(VX_WIDGET*, VX_EVENT*), void (*Set)(VX_WIDGET*, int32_t, int32_t)>
constexpr MeasureKind Ring(const char* name, VX_WIDGET* (*create)(VX_WIDGET*)) {
  // One number goes into both parts of the ring, which lets a setter with two values fit a table
  // made for one.
  return {name, create, [](VX_WIDGET* n, int32_t px) { Set(n, px, px); },
          [](VX_WIDGET* n) {
            const State* s = vxWidget_StateOf<State>(n, Kind);
            // Answers the common value only if both parts hold it, otherwise -1, which the test
            // never expects. If a setter stored 5 as the gap and left the thickness at 2, the row
            // would read -1 and fail instead of passing on half the work.
            return s && s->focusGap == s->focusThickness ? s->focusGap : -1;
          }};
}

// Each row gets a control of its own, even when several rows test the same kind, so a row's value
// is stored in a node that no other row reads.
const MeasureKind kMeasures[] = {
    Ring<VXBUTTON_STATE, vxButton_Handler, vxButton_SetFocusRing>(
        "button ring", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }),
    Ring<VXCHECKBOX_STATE, vxCheckBox_Handler, vxCheckBox_SetFocusRing>(
        "check box ring", [](VX_WIDGET* p) { return vxCheckBox_Create(p, 1); }),
    Ring<VXOPTIONBUTTON_STATE, vxOptionButton_Handler, vxOptionButton_SetFocusRing>(
        "option button ring", [](VX_WIDGET* p) { return vxOptionButton_Create(p, 1, 1); }),
    Ring<VXTOGGLE_STATE, vxToggle_Handler, vxToggle_SetFocusRing>(
        "toggle ring", [](VX_WIDGET* p) { return vxToggle_Create(p, 1); }),
    Ring<VXSLIDER_STATE, vxSlider_Handler, vxSlider_SetFocusRing>(
        "slider ring", [](VX_WIDGET* p) { return vxSlider_Create(p, 1); }),
    Ring<VXRATING_STATE, vxRating_Handler, vxRating_SetFocusRing>(
        "rating ring", [](VX_WIDGET* p) { return vxRating_Create(p, 1); }),
    Ring<VXCOMBOBOX_STATE, vxComboBox_Handler, vxComboBox_SetFocusRing>(
        "combo box ring", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }),
    {"button border", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }, vxButton_SetBorderWidth,
     vxButton_GetBorderWidth},
    {"button corner", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }, vxButton_SetCornerCurvature,
     vxButton_GetCornerCurvature},
    {"combo box corner", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }, vxComboBox_SetCornerCurvature,
     vxComboBox_GetCornerCurvature},
    {"combo box border", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }, vxComboBox_SetBorderThickness,
     vxComboBox_GetBorderThickness},
    {"date picker corner", [](VX_WIDGET* p) { return vxDatePicker_Create(p, 1); }, vxDatePicker_SetCornerRadius,
     vxDatePicker_GetCornerRadius},
    {"date picker border", [](VX_WIDGET* p) { return vxDatePicker_Create(p, 1); }, vxDatePicker_SetBorderThickness,
     vxDatePicker_GetBorderThickness},
    {"toggle border", [](VX_WIDGET* p) { return vxToggle_Create(p, 1); }, vxToggle_SetBorderThickness,
     vxToggle_GetBorderThickness},
    {"text box border", [](VX_WIDGET* p) { return vxTextBox_Create(p, 1, false); }, vxTextBox_SetBorderWidth,
     vxTextBox_GetBorderWidth},
    {"text box corner", [](VX_WIDGET* p) { return vxTextBox_Create(p, 1, false); }, vxTextBox_SetCornerRadius,
     vxTextBox_GetCornerRadius},
    {"date-time picker corner", [](VX_WIDGET* p) { return vxDateTimePicker_Create(p, 1); },
     vxDateTimePicker_SetCornerRadius, vxDateTimePicker_GetCornerRadius},
    {"date-time picker border", [](VX_WIDGET* p) { return vxDateTimePicker_Create(p, 1); },
     vxDateTimePicker_SetBorderThickness, vxDateTimePicker_GetBorderThickness},
    {"time picker corner", [](VX_WIDGET* p) { return vxTimePicker_Create(p, 1); }, vxTimePicker_SetCornerRadius,
     vxTimePicker_GetCornerRadius},
    {"time picker border", [](VX_WIDGET* p) { return vxTimePicker_Create(p, 1); }, vxTimePicker_SetBorderThickness,
     vxTimePicker_GetBorderThickness},
};

// Checks four things in turn: a setter leaves other controls and the foreign record alone, the
// value survives a theme change, it reads back as given, and a negative one becomes 0.
TEST_F(ControlBasics, EachLayoutSetterKeepsItsOwnControlsMeasure) {
  VX_HOST* host = MakeHost(800, 600);
  ASSERT_NE(host, nullptr);
  std::vector<VX_WIDGET*> nodes;
  for (size_t i = 0; i < std::size(kMeasures); ++i) {
    nodes.push_back(kMeasures[i].create(host->root));
    ASSERT_NE(nodes.back(), nullptr) << kMeasures[i].name;
    vxWidget_SetBounds(nodes.back(), 10, 10, 180, 40);
    // Distinct values from 3 for the first row to 22 for the last of the 20, so none equals the 50
    // that the wrong setters try to write or the 0 expected at the end.
    kMeasures[i].set(nodes.back(), 3 + static_cast<int32_t>(i));
  }
  std::string foreign(4096, 'z');
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const MeasureKind& other : kMeasures) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      // Rows of one control share its setters; a row of another control must not write.
      if (kMeasures[i].create != other.create) other.set(nodes[i], 50);
    }
    other.set(plain, 50);
    other.set(nullptr, 50);
  }
  EXPECT_EQ(foreign, std::string(4096, 'z'));
  // A theme change restyles what the program left alone, not what it set.
  const VXTHEME_COLORS light = vxTheme_Light();
  // The theme is made current before the broadcast. The event carries only its code, so a control
  // that hears it has to find the new colours already in place.
  vxTheme_SetCurrent(&light);
  vxWidget_Broadcast(host->root, VX_EV_THEME);
  vxHost_Render(host, false);
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(kMeasures[i].get(nodes[i]), 3 + static_cast<int32_t>(i)) << kMeasures[i].name;
    // The same setter with -4 has to store 0 rather than ignore the call, in which case the old
    // value, 3 for the first row, would still be there. For the ring rows both parts must become
    // 0, or the getter answers -1.
    kMeasures[i].set(nodes[i], -4);
    EXPECT_EQ(kMeasures[i].get(nodes[i]), 0) << kMeasures[i].name;
  }
}

// Auto-size on fits the control to its content at once; off keeps the size
// it has. Another control's switch changes neither.
struct AutoSizeKind {
  // Field by field the same idea as the tables above, with a switch in place of a value.
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*set)(VX_WIDGET* node, bool on);
  bool (*get)(VX_WIDGET* node);
};

// One row for each control with the switch. The test expects each of them to have a content width
// other than 333.
const AutoSizeKind kAutoSizes[] = {
    {"button", [](VX_WIDGET* p) { return vxButton_Create(p, 1); }, vxButton_SetAutoSize, vxButton_GetAutoSize},
    {"check box", [](VX_WIDGET* p) { return vxCheckBox_Create(p, 1); }, vxCheckBox_SetAutoSize,
     vxCheckBox_GetAutoSize},
    {"option button", [](VX_WIDGET* p) { return vxOptionButton_Create(p, 1, 1); }, vxOptionButton_SetAutoSize,
     vxOptionButton_GetAutoSize},
    {"combo box", [](VX_WIDGET* p) { return vxComboBox_Create(p, 1); }, vxComboBox_SetAutoSize,
     vxComboBox_GetAutoSize},
};

TEST_F(ControlBasics, AutoSizeFitsAtOnceAndOffKeepsTheSize) {
  VX_HOST* host = MakeHost(800, 600);
  ASSERT_NE(host, nullptr);
  std::vector<VX_WIDGET*> nodes;
  for (const AutoSizeKind& k : kAutoSizes) {
    nodes.push_back(k.create(host->root));
    ASSERT_NE(nodes.back(), nullptr) << k.name;
    // An odd size that the content would not lead to, so any fitting that takes place shows as a
    // changed width or height.
    vxWidget_SetBounds(nodes.back(), 10, 10, 333, 77);
    // Switched off explicitly, so the test doesn't depend on what a new control starts with.
    k.set(nodes.back(), false);
  }
  for (const AutoSizeKind& other : kAutoSizes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      // A switch that got through to another control would turn its flag on and could resize it.
      // Both are checked after this loop.
      if (&kAutoSizes[i] != &other) other.set(nodes[i], true);
    }
    other.set(nullptr, true);
    // Without a node the getter answers false, even right after a call that tried to switch it on.
    EXPECT_FALSE(other.get(nullptr)) << other.name;
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_FALSE(kAutoSizes[i].get(nodes[i])) << kAutoSizes[i].name;
    EXPECT_EQ(nodes[i]->width, 333) << kAutoSizes[i].name;
    EXPECT_EQ(nodes[i]->height, 77) << kAutoSizes[i].name;
    // No render or event comes between this call and the width check, so the fitting has to happen
    // inside the setter itself.
    kAutoSizes[i].set(nodes[i], true);
    EXPECT_TRUE(kAutoSizes[i].get(nodes[i])) << kAutoSizes[i].name;
    EXPECT_NE(nodes[i]->width, 333) << kAutoSizes[i].name;
    // Puts the odd size back while auto-size is still on, then switches it off. The width must
    // stay 333, which shows that switching off does no last fitting.
    vxWidget_SetBounds(nodes[i], 10, 10, 333, 77);
    kAutoSizes[i].set(nodes[i], false);
    EXPECT_EQ(nodes[i]->width, 333) << kAutoSizes[i].name;
  }
}

// The data grid's tooltip callback is asked for the cell under the mouse,
// with its row and column, whatever other controls' tooltip setters were
// handed the grid; the hover time is the grid's slot's.
std::vector<std::pair<int64_t, int64_t>> g_asked;

// The grid's callback takes a row and a column, unlike the one for whole controls, so the button's
// and the gauge's setters must not reach it even though they set a tooltip callback as well.
TEST_F(ControlBasics, TheGridsTooltipCallbackIsAskedForTheCellUnderTheMouse) {
  VX_HOST* host = MakeHost(500, 400);
  ASSERT_NE(host, nullptr);
  g_asked.clear();
  VX_WIDGET* g = vxDataGrid_Create(host->root, 40);
  vxWidget_SetBounds(g, 10, 10, 402, 302);
  // Three columns of 100 pixels, so column 2 covers the offsets from 200 to 299 within the grid's
  // content.
  for (int i = 0; i < 3; ++i) vxDataGrid_AddColumnEx(g, u"Col", VXDG_COL_TEXT, 100);
  vxDataGrid_SetRowCount(g, 4);
  vxDataGrid_SetTooltipCallback(g, [](VX_WIDGET*, int64_t row, int64_t col) {
    g_asked.emplace_back(row, col);
    return std::u16string(u"cell tip");
  });
  // The grid's own callback and hover time are set before the wrong setters run. In the other
  // order a wrong write would be overwritten and go unnoticed.
  vxDataGrid_SetHoverTime(g, 123);
  vxButton_SetTooltipCallback(g, nullptr);
  vxGauge_SetTooltipCallback(g, nullptr);
  // Had this reached the grid, the hover delay checked below would be 999 instead of 123.
  vxButton_SetHoverTime(g, 999);
  vxButton_SetTooltipText(g, u"written by the wrong control");
  vxHost_PumpEvents(host);
  const DataGridState* s = vxdg::State(g);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->basics.tooltip.hoverDelay, 123);
  EXPECT_EQ(s->basics.tooltipText, u"");
  // Column 2, row 1: one pixel of border, a 26-pixel header, 24-pixel rows.
  MoveTo(host, 10 + 1 + 250, 10 + 1 + 26 + 24 + 12);
  ASSERT_NE(s->basics.tooltip.textProc, nullptr);
  // Asks the slot directly, with the grid's body node rather than the grid itself and with the tip
  // generation the pointer state holds now. The move before has to come first, because it is what
  // sets the cell to ask for.
  EXPECT_EQ(s->basics.tooltip.textProc(nullptr, s->nodes.bodyNode, s->pointer.tipGeneration), u"cell tip");
  // One entry, row first and then column. It also shows that neither the move nor the setters
  // called the callback themselves.
  EXPECT_EQ(g_asked, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}}));
  vxDataGrid_SetTooltipCallback(g, nullptr);
  // Clearing with a null node must not disturb anything; the two checks that follow still look at
  // the real grid.
  vxDataGrid_SetTooltipCallback(nullptr, nullptr);
  // Without a callback the answer is empty, and the list stays at one entry, so the old callback
  // was not called again.
  EXPECT_EQ(s->basics.tooltip.textProc(nullptr, s->nodes.bodyNode, s->pointer.tipGeneration), u"");
  EXPECT_EQ(g_asked.size(), 1u);
}

// The splitter's and the scroll panel's colour setters store into the
// control's colours record as the program's: another control's setter
// handed the node changes nothing, the colours outlive a theme change, and
// the panel paints its background with its own.
TEST_F(ControlBasics, RawColourSettersKeepTheProgramsColours) {
  VX_HOST* host = MakeHost(400, 300);
  ASSERT_NE(host, nullptr);
  VX_WIDGET* split = vxSplitter_Create(host->root, 1, 0);
  VX_WIDGET* panel = vxScrollPanel_Create(host->root, 2);
  ASSERT_NE(split, nullptr);
  ASSERT_NE(panel, nullptr);
  // The splitter covers x from 300 to 307 and the panel x and y from 10 to 209. They don't
  // overlap, so each pixel read below belongs to one control.
  vxWidget_SetBounds(split, 300, 10, 8, 200);
  vxWidget_SetBounds(panel, 10, 10, 200, 200);
  vxSplitter_SetColors(split, 0xFF112233u, 0xFF445566u);
  vxScrollPanel_SetColors(panel, 0xFF203040u, 0xFFE0E0E0u);
  // The wrong setters come after the right ones, so anything they wrote would replace the
  // program's colours and be seen in the checks.
  vxScrollPanel_SetColors(split, 0xFF999999u, 0xFF999999u);
  vxSplitter_SetColors(panel, 0xFF999999u, 0xFF999999u);
  vxSplitter_SetColors(nullptr, 0xFF999999u, 0xFF999999u);
  vxScrollPanel_SetColors(nullptr, 0xFF999999u, 0xFF999999u);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxWidget_Broadcast(host->root, VX_EV_THEME);
  VXSPLITTER_COLORS c{};
  // Read after the theme change, so this covers both the wrong setters and the restyling at once.
  vxSplitter_GetColors(split, &c);
  EXPECT_EQ(c.BackColor, 0xFF112233u);
  EXPECT_EQ(c.HotColor, 0xFF445566u);
  vxHost_Render(host, false);
  // The panel's colour is checked through what it paints. The mask drops the top byte, so
  // 0xFF203040 is compared as 0x203040.
  EXPECT_EQ(PixelAt(host, 100, 100) & 0xFFFFFFu, 0x203040u);
  // At x = 303, within the splitter's 8 pixels. The pointer was never moved over it, so the back
  // colour is expected and not the hot one.
  EXPECT_EQ(PixelAt(host, 303, 100) & 0xFFFFFFu, 0x112233u);
}

// Each control's colours are its own record: the colour getters answer the
// control's, the setters store the program's (which a theme change keeps),
// and another control's setters handed the node, a foreign record or no node
// change nothing.
struct ColorKind {
  // One row per control. The helpers below build the rows from a control's getter and setter, so
  // that records of different types all come down to one colour.
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*set)(VX_WIDGET* node, uint32_t color);  // null: the control has only a getter
  uint32_t (*get)(VX_WIDGET* node);              // the colour `set` writes
};

// The first colour of a record, the one the table's setters write.
template <class Colors, void (*Get)(VX_WIDGET*, Colors*)>
uint32_t FirstColor(VX_WIDGET* n) {
  // Starts as zeros, so if the getter leaves the record alone, as it may for a node that is not
  // its own, the answer is 0. The test relies on that for foreign and null nodes.
  Colors c{};
  Get(n, &c);
  uint32_t v;
  // Copies the first four bytes, which works without knowing the member's name. It needs a plain
  // record whose first member is a 32-bit colour; a record that begins with something else can't
  // use this helper.
  std::memcpy(&v, &c, sizeof v);
  return v;
}
template <class Colors, void (*Get)(VX_WIDGET*, Colors*), void (*Set)(VX_WIDGET*, const Colors*)>
void SetFirstColor(VX_WIDGET* n, uint32_t v) {
  // Reads the whole record first, so writing it back changes the first colour and keeps the
  // others. For a node that is not the control's own, the record may be all zeros, and it is then
  // up to Set to refuse the node.
  Colors c{};
  Get(n, &c);
  std::memcpy(&c, &v, sizeof v);
  Set(n, &c);
}
// A row for a control with a getter and a setter for its whole colour record.
template <class Colors, void (*Get)(VX_WIDGET*, Colors*), void (*Set)(VX_WIDGET*, const Colors*)>
constexpr ColorKind Record(const char* name, VX_WIDGET* (*create)(VX_WIDGET*)) {
  return {name, create, SetFirstColor<Colors, Get, Set>, FirstColor<Colors, Get>};
}
// A row for a control that is only read. The null setter makes the test leave out the steps that
// write.
template <class Colors, void (*Get)(VX_WIDGET*, Colors*)>
constexpr ColorKind Read(const char* name, VX_WIDGET* (*create)(VX_WIDGET*)) {
  return {name, create, nullptr, FirstColor<Colors, Get>};
}
// A row for a control with a setter for the back colour alone. R is that setter's return type:
// some answer a colour and some nothing, and the lambda drops the result so that both fit the
// table.
template <class Colors, void (*Get)(VX_WIDGET*, Colors*), class R, R (*SetBack)(VX_WIDGET*, uint32_t)>
constexpr ColorKind Back(const char* name, VX_WIDGET* (*create)(VX_WIDGET*)) {
  return {name, create, [](VX_WIDGET* n, uint32_t v) { SetBack(n, v); },
          [](VX_WIDGET* n) {
            // The back colour is read by its name, since here it need not be the record's first
            // member.
            Colors c{};
            Get(n, &c);
            return c.BackColor;
          }};
}

// Eleven rows can write and fifteen only read. The read-only ones still serve as targets for the
// others' setters. The tab bar, status bar and column header rows are also looked up by name at
// the end of the test, so their names must stay the same in both places.
const ColorKind kColorKinds[] = {
    Record<VXCALENDAR_COLORS, vxCalendar_GetColors, vxCalendar_SetColors>(
        "calendar", [](VX_WIDGET* p) { return vxCalendar_Create(p, 1); }),
    Record<VXCHART_COLORS, vxChart_GetColors, vxChart_SetColors>(
        "chart", [](VX_WIDGET* p) { return vxChart_Create(p, 1, 0); }),
    Record<VXDATETIMEPICKER_COLORS, vxDateTimePicker_GetColors, vxDateTimePicker_SetColors>(
        "date-time picker", [](VX_WIDGET* p) { return vxDateTimePicker_Create(p, 1); }),
    Record<VXTEXTBOX_COLORS, vxTextBox_GetColors, vxTextBox_SetColors>(
        "text box", [](VX_WIDGET* p) { return vxTextBox_Create(p, 1, false); }),
    Record<VXTIMEPANEL_COLORS, vxTimePanel_GetColors, vxTimePanel_SetColors>(
        "time panel", [](VX_WIDGET* p) { return vxTimePanel_Create(p, 1); }),
    Record<VXDATEPICKER_COLORS, vxDatePicker_GetColors, vxDatePicker_SetColors>(
        "date picker", [](VX_WIDGET* p) { return vxDatePicker_Create(p, 1); }),
    Back<VXTABBAR_COLORS, vxTabBar_GetColors, uint32_t, vxTabBar_SetBackColor>(
        "tab bar", [](VX_WIDGET* p) { return vxTabBar_Create(p, 1); }),
    Back<VXSTATUSBAR_COLORS, vxStatusBar_GetColors, uint32_t, vxStatusBar_SetBackColor>(
        "status bar", [](VX_WIDGET* p) { return vxStatusBar_Create(p, 1); }),
    Back<VXCOLUMNHEADER_COLORS, vxColumnHeader_GetColors, uint32_t, vxColumnHeader_SetBackColor>(
        "column header", [](VX_WIDGET* p) { return vxColumnHeader_Create(p, 1); }),
    Back<VXPANEL_COLORS, vxPanel_GetColors, void, vxPanel_SetBackColor>(
        "panel", [](VX_WIDGET* p) { return vxPanel_Create(p, 1); }),
    Back<VXDATAGRID_COLORS, vxDataGrid_GetColors, void, vxDataGrid_SetBackColor>(
        "data grid", [](VX_WIDGET* p) { return vxDataGrid_Create(p, 1); }),
    Read<VXCHECKEDCOMBO_COLORS, vxCheckedCombo_GetColors>(
        "checked combo", [](VX_WIDGET* p) { return vxCheckedCombo_Create(p, 1); }),
    Read<VXPRINTPREVIEW_COLORS, vxPrintPreview_GetColors>(
        "print preview", [](VX_WIDGET* p) { return vxPrintPreview_Create(p, 1); }),
    Read<VXTOKENBOX_COLORS, vxTokenBox_GetColors>("token box", [](VX_WIDGET* p) { return vxTokenBox_Create(p, 1); }),
    Read<VXCHIP_COLORS, vxChipGroup_GetColors>("chip group", [](VX_WIDGET* p) { return vxChipGroup_Create(p, 1); }),
    Read<VXLABEL_COLORS, vxLabel_GetColors>("label", [](VX_WIDGET* p) { return vxLabel_Create(p, 1); }),
    Read<VXBARCODE_COLORS, vxBarcode_GetColors>("barcode", [](VX_WIDGET* p) { return vxBarcode_Create(p, 1, 0); }),
    Read<VXGAUGE_COLORS, vxGauge_GetColors>("gauge", [](VX_WIDGET* p) { return vxGauge_Create(p, 1, 0); }),
    Read<VXNAVIGATOR_COLORS, vxNavigator_GetColors>("navigator", [](VX_WIDGET* p) { return vxNavigator_Create(p, 1); }),
    Read<VXCOLORPICKER_COLORS, vxColorPicker_GetColors>(
        "color picker", [](VX_WIDGET* p) { return vxColorPicker_Create(p, 1); }),
    Read<VXNOTIFY_COLORS, vxInfoBar_GetColors>("info bar", [](VX_WIDGET* p) { return vxInfoBar_Create(p, 1, true); }),
    Read<VXMENUBAR_COLORS, vxMenuBar_GetColors>("menu bar", [](VX_WIDGET* p) { return vxMenuBar_Create(p, 1); }),
    Read<VXSPARK_COLORS, vxSparkline_GetColors>("sparkline", [](VX_WIDGET* p) { return vxSparkline_Create(p, 1, 0); }),
    Read<VXAVGROUP_COLORS, vxAvatarGroup_GetColors>(
        "avatar group", [](VX_WIDGET* p) { return vxAvatarGroup_Create(p, 1); }),
    Read<VXAUTOCOMPLETE_COLORS, vxAutoComplete_GetColors>(
        "auto-complete", [](VX_WIDGET* p) { return vxAutoComplete_Create(p, 1); }),
    Read<VXNUMERICUPDOWN_COLORS, vxNumericUpDown_GetColors>(
        "numeric up-down", [](VX_WIDGET* p) { return vxNumericUpDown_Create(p, 1); }),
};

TEST_F(ControlBasics, EachControlKeepsItsOwnColors) {
  VX_HOST* host = MakeHost(800, 600);
  ASSERT_NE(host, nullptr);
  // Each control's colour is compared with this value before use. If one happened to hold it
  // already, a wrong write would change nothing and go unnoticed.
  constexpr uint32_t kWrong = 0xFFABCDEFu;
  std::vector<VX_WIDGET*> nodes;
  std::vector<uint32_t> own;
  for (size_t i = 0; i < std::size(kColorKinds); ++i) {
    const ColorKind& k = kColorKinds[i];
    nodes.push_back(k.create(host->root));
    ASSERT_NE(nodes.back(), nullptr) << k.name;
    vxWidget_SetBounds(nodes.back(), 10, 10, 180, 60);
    // A colour of its own for each row that can write: 0xFF010203 for the first and 0xFF0B1621 for
    // the eleventh. The setter rows come first in the table, so the factor stays small and no
    // colour part runs over into the next.
    if (k.set) k.set(nodes.back(), 0xFF000000u | static_cast<uint32_t>(0x010203 * (i + 1)));
    // For rows that only read, this records the colour the control came with, which gives them
    // something to be compared with as well.
    own.push_back(k.get(nodes.back()));
    EXPECT_NE(own.back(), kWrong) << k.name;
    if (k.set) {
      EXPECT_EQ(own.back(), 0xFF000000u | static_cast<uint32_t>(0x010203 * (i + 1))) << k.name;
    }
  }
  std::string foreign(4096, 'z');
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const ColorKind& other : kColorKinds) {
    // Rows without a setter have nothing to write, so they are passed over here, and their getters
    // are not tried on the foreign or the null node.
    if (!other.set) continue;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (&kColorKinds[i] != &other) other.set(nodes[i], kWrong);
    }
    other.set(plain, kWrong);
    other.set(nullptr, kWrong);
    EXPECT_EQ(other.get(plain), 0u) << other.name;
    EXPECT_EQ(other.get(nullptr), 0u) << other.name;
  }
  EXPECT_EQ(foreign, std::string(4096, 'z'));
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Before the theme change all 26 rows are compared, the read-only ones too, because nothing so
    // far had a right to alter them.
    EXPECT_EQ(kColorKinds[i].get(nodes[i]), own[i]) << kColorKinds[i].name;
  }
  // A theme change recolours what the program left alone, not what it set.
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxWidget_Broadcast(host->root, VX_EV_THEME);
  vxHost_Render(host, false);
  for (size_t i = 0; i < nodes.size(); ++i) {
    // Only the rows that were written are compared now. The others follow the theme, so their
    // colours may well have changed.
    if (kColorKinds[i].set) {
      EXPECT_EQ(kColorKinds[i].get(nodes[i]), own[i]) << kColorKinds[i].name;
    }
  }
  // The back-colour setters that answer a colour answer the one replaced,
  // and each asks for a repaint, so the new colour shows without waiting
  // for something else to redraw the window.
  const struct {
    const char* name;
    // The setter itself and not the table's wrapper, because the wrapper drops the answer that is
    // checked here.
    uint32_t (*setBack)(VX_WIDGET*, uint32_t);
  } answering[] = {
      {"tab bar", vxTabBar_SetBackColor},
      {"status bar", vxStatusBar_SetBackColor},
      {"column header", vxColumnHeader_SetBackColor},
  };
  for (const auto& a : answering) {
    // Finds the control's index by name, which gives both its node and the colour it should
    // answer. The comparison goes through std::string because comparing two char pointers would
    // compare addresses. The tab bar, for one, is found at row 6.
    size_t row = 0;
    while (row < nodes.size() && std::string(kColorKinds[row].name) != a.name) ++row;
    // A name that isn't in the table leaves row at the end, and the test stops before indexing
    // past the vectors.
    ASSERT_LT(row, nodes.size()) << a.name;
    // Renders what is pending and then clears the flag by hand, so a flag that is set afterwards
    // can only come from the setter.
    vxHost_Render(host, false);
    host->dirty = 0;
    // The colour replaced is still the one the test set at the start, since the wrong setters and
    // the theme change both left it alone.
    EXPECT_EQ(a.setBack(nodes[row], 0xFF010101u), own[row]) << a.name;
    EXPECT_TRUE(host->dirty) << a.name;
    // Without a node there is no colour to replace, and the answer is 0.
    EXPECT_EQ(a.setBack(nullptr, 0xFF010101u), 0u) << a.name;
  }
}

}  // namespace basics_test
}  // namespace ctltest
