// The IR writer's working state, shared by its files (module and globals,
// function bodies, debug information). Internal to the back end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/backend/llvm_ir.h"
#include "src/backend/local_numbers.h"
#include "src/mir/mir.h"

namespace vexa {

struct StringInterner;
struct DebugWriter;

// Functions the bodies call that the module must declare once.
enum IrHelper : int32_t {
  kHelpMemcpy,
  kHelpVaStart,
  kHelpVaEnd,
  kHelpVaCopy,
  kHelpCount,
};

// The runtime's setjmp procedures return twice; the optimiser must know.
inline bool ReturnsTwice(std::string_view name) {
  return name == "_setjmp" || name == "setjmp" || name == "__intrinsic_setjmp" || name == "sigsetjmp" ||
         name == "__sigsetjmp" || name == "_setjmpex";
}

// The C allocators NEW, ALLOCATE, CALLOCATE and REALLOCATE call. The
// optimiser must not treat them as the library's: it would drop an
// allocation whose result is only compared with null and fold the test to
// "not null", so a request that fails (too large, a count whose product
// overflows) would read as granted. Their results still alias nothing.
inline bool IsProgramAllocator(std::string_view name) {
  return name == "malloc" || name == "calloc" || name == "realloc";
}

// Names to the function (by index) and the global written for each.
struct EmitNames {
  std::unordered_map<int32_t, int32_t> functions;
  std::unordered_map<int32_t, int32_t> globals;
};

// The metadata of the alias classes: a domain of descriptors, the scope of
// string descriptor fields in it, and the list of that scope, which
// accesses name. Numbered past every node the debug writer can number (it counts in
// 31 bits), so the two never meet.
inline constexpr const char* kStringAliasDomain = "!4000000000";
inline constexpr const char* kStringAliasScope = "!4000000001";
inline constexpr const char* kStringAliasScopeList = "!4000000002";
// The scope of dynamic array descriptor fields, in the same domain, and
// its list.
inline constexpr const char* kArrayAliasScope = "!4000000003";
inline constexpr const char* kArrayAliasScopeList = "!4000000004";

struct EmitState {
  const MirModule* module = nullptr;
  const StringInterner* interner = nullptr;
  const TargetInfo* target = nullptr;
  bool hasComdats = false;  // ELF and COFF; Mach-O has none
  bool isCoff = false;
  bool asan = false;
  bool optSize = false;
  // Frame pointers cost a register in optimised code; they are kept where
  // a debugger or profiler walks the stack (-g) and in unoptimised code.
  bool framePointers = true;
  // Unoptimised code reads each thread-local's address once a function,
  // through a helper the partition defines (see ThreadLocalHelperName):
  // FastISel, which writes unoptimised code, cannot form such an address
  // and hands every block that names one to the far slower selection DAG.
  bool threadLocalHelpers = false;
  // Accesses of the frame chain (kMirAliasFrameChain) are volatile.
  bool volatileFrameChain = false;
  // The names of the thread-locals the partition's bodies reached that
  // way, each once: the partition defines their helpers at its end.
  std::vector<int32_t> threadLocalsReached;
  std::string failure;  // the first internal fault met
  // The function written for each name (its definition when there is one)
  // and the global: filled before any partition is written, then only
  // read, and shared by the partitions' copies of the state.
  EmitNames* names = nullptr;
  // Names referenced as symbols that the module neither defines nor declares.
  std::vector<int32_t> externSymbols;
  std::unordered_map<int32_t, bool> externSeen;
  bool helpers[kHelpCount] = {};
  // Library functions and intrinsics called by name, declared at the end:
  // declaration text by name.
  std::unordered_map<std::string, std::string> libDecls;
  DebugWriter* debug = nullptr;
  // The module is written as several partitions compiled apart: what the
  // module keeps to itself (internal and private symbols) is written hidden
  // instead, so that another partition can reach it; the driver makes those
  // symbols local again once the partitions' objects are joined.
  bool promoteLocals = false;
  // With partitions: which of the module's functions (by index) the
  // partition names, so that it declares only those. Empty: every
  // function is declared.
  std::vector<uint8_t> named;
  // Buffers of the function writer, kept from function to function so
  // their memory is reused.
  std::string fnLine, fnArgs;
  // Each function's locals are numbered once it is written (see
  // local_numbers.h): the IR goes to code generation, not to a reader.
  bool numberLocals = false;
  LocalNumbering numbering;
  // A body gave an access a string alias class: the partition writes the
  // scope those name at its end.
  bool stringAliasScope = false;
  // Likewise for the array descriptor fields' scope.
  bool arrayAliasScope = false;
  // The scopes of array variables' elements (kMirAliasArrayVariableElements),
  // in the descriptors' domain: the partition's next free node number
  // (past the fixed ones above), the scope list of each global array by
  // its key, and the text of the nodes made, written at the partition's end.
  int64_t nextAliasNode = 4000000100;
  std::unordered_map<int64_t, int64_t> globalArrayScopes;
  std::string aliasNodes;
  // A declaration took the returns_twice group (#1), a body the group of
  // functions left unoptimised (#2): the partition writes only the groups
  // it used.
  bool returnsTwiceGroup = false;
  bool unoptimisedGroup = false;

  void Fault(std::string_view what) {
    if (failure.empty()) failure = what;
  }
  std::string_view Name(int32_t id) const;
  // Notes that the partition names the function written for `name`.
  void NameFunction(int32_t name) {
    if (named.empty()) return;
    auto it = names->functions.find(name);
    if (it != names->functions.end()) named[static_cast<size_t>(it->second)] = 1;
  }
  // Whether a symbol the module keeps to itself is written as internal
  // (or private); false when it is promoted to hidden.
  bool Local(bool isInternal) const { return isInternal && !promoteLocals; }
};

// Appends the address of the symbol `name` (a function, a global, or an
// external symbol declared at the end of the module).
void AppendSymbolRef(EmitState& st, std::string& out, int32_t name);
void AppendGlobalRef(EmitState& st, std::string& out, int32_t globalIndex);
// The helper that returns the address of the thread-local `name` in the
// calling thread.
std::string ThreadLocalHelperName(std::string_view name);
// Writes one function: a definition, or a declaration when it has no body.
void EmitFunction(EmitState& st, std::string& out, const MirFunction& fn, int32_t index);
// Parameter attributes of a signature position: signext/zeroext, byval, sret.
void AppendParamAttrs(std::string& out, const MirFunction& fn, int32_t index);
// The type a parameter has in a signature: agg as its address; a parameter
// of no type is a fault, written as a pointer.
MirType SignatureParamType(EmitState& st, const MirFunction& fn, int32_t index);
// The LLVM return type of a function after the ABI pass.
void AppendReturnType(std::string& out, const MirFunction& fn);

}  // namespace vexa
