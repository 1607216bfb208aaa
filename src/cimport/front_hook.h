// The compiler's front end as C import reaches it. C import sits below the
// driver, which runs the front end, so the driver puts its steps in the
// run's context (`CompilerContext::cImportFront`) before anything of the run
// can import C, as it installs the preprocessor's #cinclude hook.
#pragma once

#include <cstdint>
#include <functional>

namespace vexa {

struct CompilerContext;
struct PpOutput;
struct SymbolTable;
struct TypeTable;

// What C import reads of a unit the front end built; the tables live only
// for the call.
using FrontUnitInspector = std::function<void(SymbolTable& symbols, TypeTable& types)>;

struct CImportFront {
  // Preprocesses `file`, the run's `unitIndex`-th unit (from 1), to its end.
  void (*drainUnit)(CompilerContext& c, int32_t file, int32_t unitIndex, PpOutput& result);
  // Takes `file` through the front end as a unit of its own, as far as name
  // resolution or, when `typed`, through typing and the checks, then hands
  // the unit to `inspect`.
  void (*buildUnit)(CompilerContext& c, int32_t file, bool typed, const FrontUnitInspector& inspect);
};

}  // namespace vexa
