// The front of the compiler for the per-file listings: one loaded file is
// preprocessed, parsed, declared and name-resolved as a unit of its own, and
// the listing of a later pass reads the unit from there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/base/target.h"
#include "src/base/types.h"
#include "src/mir/lower.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"
#include "symbols/types/itable.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"

namespace vexa {

struct CompilerContext;
struct TypingCounters;

struct UnitFront {
  PpOutput pp;
  // A program's unit keeps the token ranges resolution can parse again,
  // packed, from the end of parsing (pp.tokens is empty then); a module's
  // tokens stay whole in pp.tokens for its interface writer.
  PackedTokens packedTokens;
  // A program unit's stream is given back as it is parsed, the ranges a
  // re-parse may read saved here until parsing ends.
  ReleasedTokens releasedTokens;
  SyntaxTree tree;
  Parser parser;
  TypeTable types;
  SymbolTable symbols;
  NodeInfo info;
  TargetLayout layout{};
  ResolveStats stats;
  // Filled by typing; lowering builds interface tables and casts from it.
  InterfaceTable interfaces;
  int32_t root = 0;
  // The scan mode lists the unit's macros: set before parsing, the macros
  // defined when the preprocessor finished are kept here.
  bool keepMacros = false;
  std::vector<UserMacroRecord> macros;

  UnitFront();
  ~UnitFront();
  UnitFront(const UnitFront&) = delete;
  UnitFront& operator=(const UnitFront&) = delete;
};

// Takes `file`, the run's `unitIndex`-th unit (from 1), through the front
// into `u`. Its tokens' payloads live in the context.
void BuildUnitFront(CompilerContext& c, int32_t file, int32_t unitIndex, UnitFront& u);

// The three steps of BuildUnitFront, in order, for callers that time them:
// preprocessing and parsing, declaration collection, name resolution.
void ParseUnitFront(CompilerContext& c, int32_t file, int32_t unitIndex, UnitFront& u);
void DeclareUnitFront(CompilerContext& c, int32_t file, UnitFront& u);
void ResolveUnitFront(CompilerContext& c, UnitFront& u);
// Frees the unit's tokens, packed or not: past resolution only a module's
// interface writer reads them.
void DropUnitTokens(UnitFront& u);
// Frees the run's literal payloads and the cached token lists that index
// them, once no unit of the run is to be read again.
void DropRunLiterals(CompilerContext& c);

// The passes after name resolution that the listing modes and code
// intelligence run on a unit: typing, the report of undeclared names, then
// the checking pass (unless the error limit stopped the run before it).
void TypeUnitFront(CompilerContext& c, UnitFront& u, TypingCounters& counters);
// The two halves of TypeUnitFront, for callers that time them: typing with
// the undeclared-name report, then the checking pass.
void RunUnitTyping(CompilerContext& c, UnitFront& u, TypingCounters& counters);
void RunUnitChecks(CompilerContext& c, UnitFront& u);

// Builds the front of every loaded file that is not synthetic (without name
// resolution when `resolve` is false), appends what `unitText` makes of each
// to `out`, and returns the exit code.
int32_t RunPerFileListing(CompilerContext& c, std::string& out, const std::function<std::string(UnitFront&)>& unitText,
                          bool resolve = true);

// Gives the run the front end as C import reaches it (the unit steps above
// and PpDrainUnit); called before anything of the run can import C.
void InstallCImportFront(CompilerContext& c);

// What lowering reads of a unit built here, with the defaults of a program:
// entry "main", no options.
LowerInput LowerInputOfUnit(CompilerContext& c, UnitFront& u);

}  // namespace vexa
