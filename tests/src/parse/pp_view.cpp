// Reads the preprocessor's view of declarations for the parser tests, which
// cannot include the preprocessor's internal header beside the parser's.
#include <string>

#include "src/pp/pp_internal.h"

namespace vexa::testing {

// which: 0 variable type text, 1 alias type text, 2 method signature,
// 3 type namespaces, 4 type-name mark ("1" or "").
std::string PpViewText(Preprocessor* pp, int which, int32_t lowerId) {
  if (pp == nullptr || lowerId <= 0) return "";
  if (which == 0)
    return PpTypeKeySpelling(static_cast<size_t>(lowerId) < pp->varTypeCodes.size()
                                 ? pp->varTypeCodes[static_cast<size_t>(lowerId)]
                                 : 0);
  const std::vector<std::string>* lists[] = {nullptr, &pp->aliasTypeKeys, &pp->methodSignatures,
                                             &pp->typeNamespaces};
  if (which == 4) return IntArrayGet(pp->typeNameFlags, lowerId) == 1 ? "1" : "";
  const std::vector<std::string>& list = *lists[which];
  return static_cast<size_t>(lowerId) < list.size() ? list[static_cast<size_t>(lowerId)] : std::string();
}

}  // namespace vexa::testing
