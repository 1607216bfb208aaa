#include "design/surface/formedit.h"

namespace vx {

std::u16string NewControlName(const FormDoc&, const ControlDef*) { return {}; }
bool IsDescendantOf(const FormDoc&, int32_t, std::u16string_view) { return false; }
bool ListHasName(const std::vector<std::u16string>&, std::u16string_view) { return false; }
std::vector<std::u16string> TopLevelNames(const FormDoc&, const std::vector<std::u16string>&) { return {}; }
int32_t AddControl(FormDoc&, std::u16string_view, std::u16string_view, int32_t, int32_t, int32_t, int32_t,
                   int32_t) {
  return -1;
}
void DeleteControls(FormDoc&, const std::vector<std::u16string>&) {}
void RenameControl(FormDoc&, std::u16string_view, std::u16string_view) {}
std::u16string SetControlProperty(FormDoc&, const std::vector<std::u16string>&, std::u16string_view,
                                  std::u16string_view) {
  return u"not available";
}
bool AllLocked(const FormDoc&, const std::vector<std::u16string>&) { return false; }
void ToggleLock(FormDoc&, const std::vector<std::u16string>&) {}
void SetControlsDock(FormDoc&, const std::vector<std::u16string>&, int32_t) {}
void SetControlsAnchor(FormDoc&, const std::vector<std::u16string>&, int32_t, bool) {}

}  // namespace vx
