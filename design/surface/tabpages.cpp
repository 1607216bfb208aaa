#include "design/surface/tabpages.h"

namespace vx {

std::u16string SetTabPages(FormDoc&, int32_t, const std::vector<FormItem>&) { return u"not available"; }

}  // namespace vx
