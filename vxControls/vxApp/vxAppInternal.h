// Shared by the module's two halves, the application (vxApp.cpp) and the
// forms (vxForms.cpp): the form list and the main form, which the
// application keeps.
#pragma once

#include <vector>

struct VX_FORM;

namespace vxapp {

inline constexpr int kMaxForms = 64;

std::vector<VX_FORM*>& Forms();
VX_FORM*& MainForm();

}  // namespace vxapp
