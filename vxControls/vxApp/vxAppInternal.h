// Shared by the module's two halves, the application (vxApp.cpp) and the
// forms (vxForms.cpp): the form list and the main form, which the
// application keeps.
#pragma once

#include <vector>

struct VX_FORM;
union SDL_Event;

namespace vxapp {

inline constexpr int kMaxForms = 64;

std::vector<VX_FORM*>& Forms();
VX_FORM*& MainForm();
// True for input (key and mouse presses, text, wheel, drops) that would reach
// a form whose close was accepted and that waits for the loop to free it.
bool InputOfClosedForm(const SDL_Event* e);

}  // namespace vxapp
