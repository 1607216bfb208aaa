// The LLVM IR text writer: turns a module that has been through the ABI pass
// into LLVM IR that clang compiles for the target, with debug information
// when asked; plus the buffer that holds the text (spilling to a temporary
// file when it grows large) and the decimal text of 128-bit integers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/target.h"
#include "src/mir/mir.h"

namespace vexa {

struct CompilerContext;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct TypeTable;
struct UdtLayoutTable;

// The IR text: kept in memory, moved to a spill file once it passes the
// limit (`VEXA_IR_SPILL`: a byte count; default 256 MiB), so that a very
// large unit does not hold its whole IR in memory.
struct IrBuffer {
  std::string text;       // what is not yet in the spill file
  std::string spillPath;  // "" while nothing spilled
  std::FILE* spill = nullptr;
  int64_t limit = 0;   // 0: the default from the environment
  int64_t spilled = 0;  // bytes already in the spill file
  bool failed = false;  // the spill file could not be written
};

// Appends and spills when the limit is passed.
void IrAppend(IrBuffer& buffer, std::string_view text);
// Moves the in-memory text to the spill file if it is over the limit.
void IrMaybeSpill(IrBuffer& buffer);
int64_t IrSize(const IrBuffer& buffer);
// Writes the whole IR (spill file first, then memory) to `channel`
// (nullptr: standard output) and deletes the spill file; false when
// reading or writing failed.
bool WriteIrBufferTo(std::FILE* channel, IrBuffer& buffer);
void FreeIrBuffer(IrBuffer& buffer);

struct LlvmEmitResult {
  uint8_t success = 0;
  IrBuffer ir;
  std::string spillPath;     // the buffer's spill file, "" when it did not spill
  std::string trailingText;  // written after the IR (the object-information section)
  std::string failureText;
  // With partitions asked for: the texts of the partitions after the first
  // when no one took them as they were written (the first is `ir`), and the
  // symbols the module keeps to itself, which the partitions write hidden
  // (their names as the object file has them).
  std::vector<std::string> partitions;
  std::vector<std::string> localNames;
};
void FreeLlvmEmitResult(LlvmEmitResult& result);

// What the writer may consult beyond the module; every field may be null.
struct EmitterConfig {
  const TypeTable* types = nullptr;
  const SymbolTable* symbols = nullptr;
  const UdtLayoutTable* udtLayouts = nullptr;  // the unit's record layouts (debug types)
  std::string triple;
  const void* typedefs = nullptr;  // declared symbol -> typedef symbol (-g); not read yet
  // How many modules to write, each with a share of the functions, so that
  // clang compiles them side by side. With debug information the writer
  // always writes one.
  int32_t partitions = 1;
  // Given the text of each partition after the first in pieces as it is
  // written, on the thread that writes it (calls for different partitions
  // may overlap), so that no partition's whole text is held: a piece of
  // at least kIrPieceBytes whenever that much has gathered (`last` false),
  // then the rest (`last` true). The receiver takes the text, leaving it
  // empty. Without it the partitions are kept in the result. The first is
  // written into the result's `ir`.
  std::function<void(int32_t partition, std::string& text, bool last)> partitionText;
  // The functions' locals are numbered rather than named: LLVM reads such
  // IR faster, and only a reader of the IR misses the names.
  bool numberLocals = false;
};

// The size of the pieces a partition's text is handed over in.
inline constexpr size_t kIrPieceBytes = size_t{256} << 10;

// Writes the module's LLVM IR into `result`. Refuses a module that has not
// been through the ABI pass ("the module reached the emitter without the ABI
// pass"); a construct it cannot express makes `success` 0 with the reason in
// `failureText`, and the text it wrote is still valid IR.
// `interner` is the one the module's names were interned in.
void EmitLlvmModule(LlvmEmitResult& result, const MirModule& module, const StringInterner& interner,
                    const TargetInfo& target, const SourceTable& sources, bool debugInfo, std::string_view sourcePath,
                    const EmitterConfig& config, bool addressSanitizer, bool optimiseForSize, bool optimising);
// The same with the run's interner.
void EmitLlvmModule(LlvmEmitResult& result, const MirModule& module, CompilerContext& context,
                    const TargetInfo& target, const SourceTable& sources, bool debugInfo, std::string_view sourcePath,
                    const EmitterConfig& config, bool addressSanitizer, bool optimiseForSize, bool optimising);

// The decimal text of the 128-bit integer high:low, read as signed when
// `isSigned` is set.
std::string Int128ToDecimal(uint64_t high, uint64_t low, bool isSigned);

}  // namespace vexa
