// The runtime prelude parsed into every unit.
#pragma once

#include <string>

namespace vexa {

// The prelude's source text; each call builds a new text.
std::string RuntimePrelude();
// "|name|name|...|": the procedures the prelude declares, lower case, once each.
std::string PreludeProcNames();

}  // namespace vexa
