#include "design/surface/clipboard.h"

namespace vx {

std::u16string CopyControlsText(const FormDoc&, const std::vector<std::u16string>&) { return {}; }
bool IsControlsText(std::u16string_view text) { return text.find(kControlsTextCaption) != text.npos; }
bool PasteControlsText(FormDoc&, std::u16string_view, std::u16string_view, int32_t, int32_t, int32_t, bool,
                       std::vector<std::u16string>&) {
  return false;
}

}  // namespace vx
