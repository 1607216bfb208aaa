// Shared between the application and the forms: the form list and the main form.
#pragma once

#include <vector>

struct VX_FORM;

namespace vxapp {

inline constexpr int kMaxForms = 64;

std::vector<VX_FORM*>& Forms();
VX_FORM*& MainForm();

}  // namespace vxapp
