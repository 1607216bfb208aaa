// The binding generator: the C headers of one import, parsed in memory by
// libclang, written as vexa declarations (types, unions, enums, procedure
// declarations and external variables) with the layout clang gives every
// record, so the compiler's own layout can be checked against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/cimport/libclang.h"

namespace vexa {

// The inputs of one import.
struct CImportSession {
  std::vector<std::string> headers;
  std::vector<std::string> includeDirs;
  std::vector<std::string> defines;
  std::string sysroot;
  std::vector<std::string> extraArgs;
  bool noMacros = false;
  std::string targetName;
  std::string triple;
  bool windows = false;
  int64_t targetOs = 1;
  std::string clangPath;
  std::string earlierState;
  // The command the binding's first line names as its maker.
  std::string generator = "vexa -cimport";
  // Records the layout check refused, with the reason of each.
  std::vector<std::string> refusedRecords;
  std::vector<std::string> refusedReasons;
  // The results of the macro probes, kept so that a repeated generation for
  // the same import does not compile them again. State 0: none yet, 1:
  // results stored, -1: probing failed (later generations skip it).
  struct MacroProbeCache {
    int32_t state = 0;
    std::vector<std::string> results;
  };
  MacroProbeCache valueProbes, aliasProbes, fieldProbes;
};

enum CImportStatus : int32_t {
  kCImportOk = 0,
  kCImportFailed = 1,
  kCImportNoLibClang = 3,
  kCImportOpaqueRedefined = 4,
  kCImportNotSettled = 5,
};

struct CImportResult {
  std::string binding;
  std::string manifest;
  int32_t status = kCImportOk;
  std::string errorText;
  std::vector<std::string> clangDiagnostics;
  bool nestedHeaderMissing = false;  // a file a header includes was not found
  bool headerMissing = false;        // a requested header was not found
  std::vector<std::string> filesRead;
  std::string state;
};

// True when a binding was made; else the result's status and error say why.
// The session's probe caches are filled on the way.
bool GenerateCBinding(const LibClang& lib, CImportSession& session, CImportResult& result);
// The lines of a text, without their line feeds; a last line needs none.
std::vector<std::string> SplitLines(const std::string& text);
// The text followed by blanks up to `width` characters; never cut.
std::string PadRight(const std::string& text, size_t width);

}  // namespace vexa
