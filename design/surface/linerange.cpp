#include "design/surface/linerange.h"

namespace vx {

LineChange ChangedLineRange(std::u16string_view, std::u16string_view, std::u16string_view) {
  return LineChange{0, 0, {}, true};
}

}  // namespace vx
