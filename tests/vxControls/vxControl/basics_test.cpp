// The basics every control carries alike (its own tooltip text, the tooltip
// delays and the paint, message and tooltip callbacks) are one record per
// state: each control keeps its own text, no other control's accessor reads
// or writes it, and a handler put in front of a control leaves the control's
// accessors and its own handling working.
#include <string>
#include <vector>

#include "control_fixture.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxBarcode/vxBarcode.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxChart/vxChart.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCheckedComboBox/vxCheckedComboBox.h"
#include "vxControls/vxChip/vxChip.h"
#include "vxControls/vxAvatar/vxAvatar.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxGauge/vxGauge.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxProgressBar/vxProgressBar.h"
#include "vxControls/vxRating/vxRating.h"
#include "vxControls/vxSlider/vxSlider.h"
#include "vxControls/vxSparkline/vxSparkline.h"
#include "vxControls/vxToggle/vxToggle.h"

namespace ctltest {
namespace {

class ControlBasics : public ControlTest {};

struct Kind {
  const char* name;
  VX_WIDGET* (*create)(VX_WIDGET* parent);
  void (*setTip)(VX_WIDGET* node, std::u16string_view text);
  std::u16string (*getTip)(VX_WIDGET* node);  // null: the control has no getter
};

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

std::u16string Own(const Kind& k) {
  const std::string n = k.name;
  return u"tip of " + std::u16string(n.begin(), n.end());
}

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
  VX_WIDGET* plain = vxWidget_Create(host->root, 99, [](VX_WIDGET*, VX_EVENT*) { return false; }, foreign.data());
  for (const Kind& other : kKinds) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (&kKinds[i] == &other) continue;
      other.setTip(nodes[i], u"written by the wrong control");
      if (other.getTip) {
        EXPECT_EQ(other.getTip(nodes[i]), u"") << other.name << " read a " << kKinds[i].name;
      }
    }
    other.setTip(plain, u"written by the wrong control");
    if (other.getTip) {
      EXPECT_EQ(other.getTip(plain), u"") << other.name;
    }
    other.setTip(nullptr, u"no node");
    if (other.getTip) {
      EXPECT_EQ(other.getTip(nullptr), u"") << other.name;
    }
  }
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
  const VX_TOOLTIPSLOT& slot = static_cast<VXBUTTON_STATE*>(b->state)->basics.tooltip;
  ASSERT_NE(slot.textProc, nullptr);
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"");
  vxButton_SetTooltipCallback(b, [](VX_WIDGET*) { return std::u16string(u"asked"); });
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"asked");
  vxButton_SetTooltipText(b, u"own");
  EXPECT_EQ(slot.textProc(nullptr, b, 0), u"own");
  vxButton_SetHoverTime(b, 123);
  vxButton_SetAutoPopTime(b, 456);
  vxButton_SetReshowTime(b, -5);
  EXPECT_EQ(slot.hoverDelay, 123);
  EXPECT_EQ(slot.autoPopDelay, 456);
  EXPECT_EQ(slot.reshowDelay, 0);
}

VX_HANDLER g_behind = nullptr;
int g_frontEvents = 0;
bool Front(VX_WIDGET* node, VX_EVENT* e) {
  ++g_frontEvents;
  return g_behind(node, e);
}
std::vector<int32_t> g_clicks;
std::vector<int32_t> g_messages;
int g_paints = 0;

TEST_F(ControlBasics, AHandlerInFrontOfAButtonLeavesItWorking) {
  VX_HOST* host = MakeHost();
  ASSERT_NE(host, nullptr);
  g_clicks.clear();
  g_messages.clear();
  g_paints = 0;
  g_frontEvents = 0;
  VX_WIDGET* b = vxButton_Create(host->root, 1);
  vxWidget_SetBounds(b, 10, 10, 120, 40);
  g_behind = vxWidget_PutHandlerInFront(b, Front);
  ASSERT_EQ(g_behind, vxButton_Handler);
  vxButton_SetId(b, 5);
  vxButton_SetClickCallback(b, [](VX_WIDGET*, int32_t id) { g_clicks.push_back(id); });
  vxButton_SetMessageCallback(b, [](VXBUTTON_MESSAGEINFO* m) {
    if (m->Kind == VX_EV_LBUTTONDOWN) g_messages.push_back(m->Kind);
    return false;
  });
  vxButton_SetPaintCallback(b, [](VXBUTTON_PAINTINFO*) { ++g_paints; });
  vxButton_SetTooltipText(b, u"still mine");
  EXPECT_EQ(vxButton_GetTooltipText(b), u"still mine");
  VXBUTTON_COLORS colors{};
  vxButton_GetColors(b, &colors);
  colors.BackColor = 0xFF102030u;
  vxButton_SetColors(b, &colors);
  VXBUTTON_COLORS back{};
  vxButton_GetColors(b, &back);
  EXPECT_EQ(back.BackColor, 0xFF102030u);

  Click(host, 50, 25);
  vxHost_Render(host, false);
  EXPECT_GT(g_frontEvents, 0);
  EXPECT_EQ(g_clicks, (std::vector<int32_t>{5}));
  EXPECT_EQ(g_messages, (std::vector<int32_t>{VX_EV_LBUTTONDOWN}));
  EXPECT_GT(g_paints, 0);
}

}  // namespace
}  // namespace ctltest
