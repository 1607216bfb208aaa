// The buttons of a window whose texts do not fit them, for tests that hold a
// dialog to showing every caption whole in each language of the interface.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxHost/vxHost.h"

namespace sdltest {

// Each shown button with a text below `node` that is narrower than its ideal
// width (text, glyphs and padding), as "caption: width < ideal".
inline std::vector<std::string> CutButtons(VX_WIDGET* node) {
  std::vector<std::string> cut;
  if (!node || !node->visible) return cut;
  if (node->handler == vxButton_Handler && !vxButton_GetText(node).empty()) {
    int32_t ideal = 0, height = 0;
    vxButton_GetIdealSize(node, &ideal, &height);
    if (node->width < ideal)
      cut.push_back(vx::U8(vxButton_GetText(node)) + ": " + std::to_string(node->width) + " < " + std::to_string(ideal));
  }
  for (VX_WIDGET* child = node->lastChild; child; child = child->prev)
    for (std::string& c : CutButtons(child)) cut.push_back(std::move(c));
  return cut;
}

// The same for one-line labels that end a text too long in an ellipsis, and
// for check boxes, below `node`.
inline std::vector<std::string> CutCaptions(VX_WIDGET* node) {
  std::vector<std::string> cut;
  if (!node || !node->visible) return cut;
  int32_t need = 0, height = 0;
  std::u16string text;
  if (node->handler == vxLabel_Handler && vxLabel_GetEllipsis(node) && !vxLabel_GetWordWrap(node)) {
    text = vxLabel_GetText(node);
    vxLabel_MeasureText(node, &need, &height);
  } else if (node->handler == vxCheckBox_Handler) {
    text = vxCheckBox_GetText(node);
    vxCheckBox_GetIdealSize(node, &need, &height);
  }
  if (!text.empty() && node->width < need)
    cut.push_back(vx::U8(text) + ": " + std::to_string(node->width) + " < " + std::to_string(need));
  for (VX_WIDGET* child = node->lastChild; child; child = child->prev)
    for (std::string& c : CutCaptions(child)) cut.push_back(std::move(c));
  return cut;
}

// Every button, one-line label and check box below `node` shows its text
// whole; `name` says which dialog failed.
inline void ExpectCaptionsWhole(VX_WIDGET* node, const std::string& name) {
  EXPECT_EQ(CutButtons(node), std::vector<std::string>{}) << name;
  EXPECT_EQ(CutCaptions(node), std::vector<std::string>{}) << name;
}

// The screenshot's file name for dialog `name` in language `language`.
inline std::string CaptionShotName(const std::string& language, const std::string& name) {
  std::string file = "captions_" + language + "_" + name;
  for (char& c : file)
    if (c == ' ' || c == ',') c = '_';
  return file;
}

}  // namespace sdltest
