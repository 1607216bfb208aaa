// Lowering of one checked unit into its MirModule: the unit's procedures
// become MIR functions, its top-level statements the program's entry
// function (or the module constructor of a module unit). Lowering never
// stops on a construct it cannot translate: it leaves it out, records the
// compiler line that declined it (a skip site) and counts it in the
// LoweringStats, from which the driver makes VXA0994/VXA0995 and the
// "lowered:" summary.
//
// The driver calls, per unit, after typing (and checking) and layout:
//   UdtLayoutTable layouts; LayoutUdts(u.symbols, u.types, layouts, &c.interner);
//   MirModule m; InitMirModule(m);
//   LoweringStats stats;
//   LowerInput in = LowerInputOfUnit(c, u);   // (src/driver/unit_front.h) then set what differs:
//   in.udtLayouts = &layouts;                 //   record sizes
//   in.options = ...;                         //   kLowerInstallSignals, kLowerTrackErrorPlace
//   in.programEntry / entryName / moduleName / mainFile
//   LowerUnit(in, m, stats);
// then the MIR passes and the verifier, and afterwards reads `stats`:
// LoweringSummaryLine + ReportUnlowered on runs that write no IR, and
// ReportLoweringDiagnostics when the verifier found no fault. The module is
// freed with FreeMirModule at the end of the unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

struct CompilerContext;
struct DiagnosticSink;
struct InterfaceTable;
struct MirModule;
struct NodeInfo;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;
struct UdtLayoutTable;
struct VtableTable;

// Option bits of LowerInput::options.
inline constexpr int32_t kLowerInstallSignals = 0x1;    // vx_InitSignals at program start
inline constexpr int32_t kLowerTrackErrorPlace = 0x100;  // error-location tracking
inline constexpr int32_t kLowerCheckArray = 0x2;       // index checks of dynamic-array elements
inline constexpr int32_t kLowerCheckArrayDims = 0x4;   // rank checks of dynamic-array elements
inline constexpr int32_t kLowerCheckErrors = 0x8;      // error numbers of runtime statements (-e)
inline constexpr int32_t kLowerCheckNullPtr = 0x10;    // null pointers before dereferences
inline constexpr int32_t kLowerTrackLines = 0x200;      // each statement's line noted for signals (-ex)
// Code for an executable (no shared library, no -pic): the runtime's
// thread-locals are the program's own, reached without a call.
inline constexpr int32_t kLowerExecutableTls = 0x400;
// The optimiser runs over the code afterwards (-O1 and above).
inline constexpr int32_t kLowerOptimised = 0x800;
// Finished functions' slots, blocks and instructions are kept packed
// (MirPackedInsts), so that the module's functions and the syntax tree
// lowering reads are not held in full at once: the caller frees what
// lowering read and then calls UnpackMirModule before anything else reads
// the module.
inline constexpr int32_t kLowerPackFinished = 0x20;

// What the driver hands to LowerUnit; LowerUnit only reads it.
struct LowerInput {
  SyntaxTree* tree = nullptr;
  int32_t root = 0;  // the unit's N_MODULE
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* diags = nullptr;
  SourceTable* sources = nullptr;  // may be null: no source positions then
  NodeInfo* info = nullptr;
  int32_t options = 0;
  InterfaceTable* interfaces = nullptr;
  UdtLayoutTable* udtLayouts = nullptr;
  VtableTable* vtables = nullptr;
  uint8_t programEntry = 1;  // top-level statements form the program's entry function
  std::string entryName = "main";
  std::string moduleName;  // names the module constructor "vx_ctor__" + name
  int32_t mainFile = -1;   // source file the module body's debug location names; -1 none
  void* passThrough[3] = {nullptr, nullptr, nullptr};
  // The unit's embed sites (the preprocessor's lists): the source offset of
  // the initialiser list each one made, its file, its length when first
  // read. Null: none.
  const std::vector<int32_t>* embedOffsets = nullptr;
  const std::vector<std::string>* embedPaths = nullptr;
  const std::vector<int64_t>* embedSizes = nullptr;
};

// The counters and tables of one unit's lowering; zeroed by construction.
struct LoweringStats {
  int32_t functions = 0;
  int32_t blocks = 0;
  int32_t instructions = 0;
  int32_t skipSites = 0;
  std::vector<int32_t> firstSkipOffsets;  // source offsets of the first 20 skip sites
  std::vector<int32_t> firstSkipKinds;    // NodeKind of their statements
  int32_t labelDepthMismatches = 0;
  int32_t scopeImbalances = 0;
  int32_t repairedBlocks = 0;
  std::vector<int32_t> unloweredByKind;
  std::vector<int32_t> unloweredIntrinsics;       // token kinds
  std::vector<int32_t> unloweredIntrinsicCounts;  // parallel
  std::vector<int32_t> insideByKind;
  int32_t callUnbound = 0;
  int32_t callNoCode = 0;
  int32_t assignsNotLowered = 0;
  std::vector<int32_t> assignByTargetKind;  // TypeKind 0..15
  int32_t assignUntyped = 0;
  std::vector<int32_t> assignByValueKind;  // NodeKind
  int32_t resultNoSlot = 0;
  std::vector<int32_t> resultNoSlotByKind;  // TypeKind
  int32_t byrefVarsNotLowered = 0;
  int32_t otherAmbiguous = 0;
  std::vector<int32_t> otherByKind;
  std::vector<int32_t> otherByClass;
  std::vector<int32_t> unboundNames;  // interned, at most kStatsNameLimit
  std::vector<int32_t> unboundByKind;
  std::vector<int32_t> memberNames;  // interned, at most kStatsNameLimit
  int32_t memberBaseTyped = 0;
  int32_t memberBaseUntyped = 0;
  std::vector<int32_t> skipFiles;  // interned compiler source path
  std::vector<int32_t> skipLines;
  std::vector<int32_t> skipCounts;
};

inline constexpr size_t kStatsNameLimit = 200000;
inline constexpr size_t kStatsFirstSkips = 20;

// Lowers the unit into `module` (made by InitMirModule); returns the number
// of MIR function definitions made.
int32_t LowerUnit(const LowerInput& input, MirModule& module, LoweringStats& stats);


// "lowered: F functions, B blocks, I insts, S statements not lowered, N scope
// imbalance" (+ ", n LABEL DEPTH MISMATCH", ", n blocks repaired").
std::string LoweringSummaryLine(const LoweringStats& stats);
// The title line and the report lines, each ending in a line feed.
std::string UnloweredReportText(const StringInterner& interner, const LoweringStats& stats, const std::string& title);
// Prints UnloweredReportText on standard output.
void ReportUnlowered(const StringInterner& interner, const LoweringStats& stats, const std::string& title);
// The diagnostics of the counts, for a unit whose MIR verified clean:
// VXA0993 for scopes out of step, else VXA0994 (VXA0995 as a warning with
// --allow-unlowered) at each of the first skip sites.
void ReportLoweringDiagnostics(DiagnosticSink& sink, const LoweringStats& stats, bool allowUnlowered);

}  // namespace vexa
