#include "design/surface/arrange.h"

namespace vx {

int32_t RoundToGrid(int32_t value, int32_t) { return value; }
void AlignControls(FormDoc&, const std::vector<std::u16string>&, int32_t) {}
void SpaceControls(FormDoc&, const std::vector<std::u16string>&, bool, int32_t, int32_t) {}
void CenterControls(FormDoc&, const std::vector<std::u16string>&, bool, int32_t, int32_t) {}
std::vector<std::u16string> NamesInFormOrder(const FormDoc&, const std::vector<std::u16string>&) { return {}; }
void BringToFront(FormDoc&, const std::vector<std::u16string>&) {}
void SendToBack(FormDoc&, const std::vector<std::u16string>&) {}
void MoveControlsInto(FormDoc&, const std::vector<std::u16string>&, std::u16string_view, int32_t,
                      const std::vector<int32_t>&, const std::vector<int32_t>&) {}
void SetControlRect(FormDoc&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void SetFormSize(FormDoc&, int32_t, int32_t) {}

}  // namespace vx
