// The check of a binding's records against clang's layout: the binding is
// compiled by the compiler's own front end as far as record layout, and a
// record the two lay out differently is left out of the next generation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/cimport/front_hook.h"
#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"

namespace vexa {

struct CompilerContext;

// 0 the binding is ready; 1, 3 or 4 the generator's status; 5 the binding
// does not compile or its layouts still differ after 16 attempts. `prefix`
// (the unit's earlier bindings) is compiled ahead of the binding.
int32_t GenerateAndVerifyBinding(CompilerContext& c, const LibClang& lib, CImportSession& session,
                                 CImportResult& result, const std::string& prefix);
// Compiles `text` as a unit of its own named `name` through the front end,
// as far as name resolution or, when `typed`, through typing and the checks,
// with the user's -Werror set aside; false when that reported an error.
// Otherwise the unit is handed to `inspect` (when set) before it is freed.
bool BindingCompiles(CompilerContext& c, const std::string& name, const std::string& text, bool typed,
                     const FrontUnitInspector& inspect = {});
// False when compiling the text reported an error; the records that differ
// are appended, with the reason of each, to `refused` and `reasons`.
bool VerifyCImportLayout(CompilerContext& c, const std::string& text, const std::string& manifest,
                         std::vector<std::string>& refused, std::vector<std::string>& reasons);
// The text of the binding as the verification compiles it: the binding's
// C long types written out for the target, once.
std::string PrepareVerifiedText(const std::string& text, bool windows);

}  // namespace vexa
