// The scan mode: the compiler's declaration listing for an editor. A scan
// run takes one file (or the module it starts) through the front end, name
// resolution and typing, and instead of generating code fills a
// `ScanOutput` with one flat record per declaration, the files those
// records point into and the run's diagnostics. The IDE's scanner hands in
// a record of its own (unsaved texts, overlays); `--dump-scan` makes one and
// prints `WriteScanListing` of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexa {

struct CompilerContext;
struct UnitFront;

enum ScanKind : int32_t {
  kScanUnknown = 0, kScanSub = 1, kScanFunction = 2, kScanParam = 3, kScanType = 4, kScanUnion = 5,
  kScanField = 6, kScanEnum = 7, kScanEnumVal = 8, kScanVar = 9, kScanConst = 10, kScanTypedef = 11,
  kScanDefine = 12, kScanNamespace = 13,
};

// Flag bits of a record.
inline constexpr int32_t kScanByref = 0x001;
inline constexpr int32_t kScanShared = 0x002;
inline constexpr int32_t kScanStatic = 0x004;
inline constexpr int32_t kScanRecordType = 0x008;
inline constexpr int32_t kScanEnumType = 0x010;
inline constexpr int32_t kScanLocal = 0x020;
inline constexpr int32_t kScanThis = 0x040;
inline constexpr int32_t kScanOptional = 0x080;
inline constexpr int32_t kScanArray = 0x100;
inline constexpr int32_t kScanCounted = 0x200;
inline constexpr int32_t kScanExport = 0x400;
inline constexpr int32_t kScanInstance = 0x800;
// A member declared under Private: in its type, which only the type's own
// methods reach; the editor leaves it out of the list after the dot elsewhere.
inline constexpr int32_t kScanPrivate = 0x1000;

// Where one of a record's texts lies in ScanOutput::texts; size 0 is "".
struct ScanSpan {
  int32_t at = 0;
  int32_t size = 0;
};

// One record of a large file's scan is one of a hundred thousand at once,
// beside the unit's tree and tables: its texts lie in the output's pool, and
// the module it comes from is a number, so a record is a fixed 72 bytes
// instead of three strings' worth.
struct ScanSymbol {
  int32_t kind = 0;
  int32_t flags = 0;
  ScanSpan name;         // as the declaration spells it
  ScanSpan typeText;     // display text of the declared type; empty when none
  int32_t parent = -1;   // record index of the enclosing record
  int32_t file = -1;     // index in ScanOutput::files
  int32_t line = 0;
  int32_t column = 0;
  int32_t bodyStart = 0;
  int32_t bodyEnd = 0;
  int32_t reads = 0;
  int32_t writes = 0;
  int32_t refFile = -1;
  int32_t refLine = 0;
  int32_t module = -1;  // index in ScanOutput::modules of the imported module a record comes from; -1 for the scanned code
  bool exported = false;
  bool dropped = false;
};

struct ScanDiag {
  int32_t id = 0;  // 954 for VXA0954
  int32_t file = -1;
  int32_t line = 0;
  std::string message;
};

struct ScanOutput {
  std::vector<ScanSymbol> symbols;
  std::string texts;                 // the records' names and type texts
  std::vector<std::string> modules;  // the imported modules records come from, by their keys
  std::vector<std::string> files;
  std::unordered_map<std::string, int32_t> fileIndex;  // lower-cased path -> index
  std::vector<ScanDiag> diags;
  // Inputs set by the caller.
  bool hasText = false;
  // The caller's text, which it keeps as it is, with a NUL byte after it,
  // until the run returns. The run reads it in place (a copy is made only
  // to rewrite a lone CR): a large file's text held twice more for the
  // whole scan stood on top of the front end's peak.
  std::string_view text;
  std::vector<std::string> overlayPaths;
  std::vector<std::string> overlayTexts;
  bool moduleRoot = false;
  // Filled by the run.
  std::vector<int32_t> moduleNamespaces;
  std::vector<std::string> moduleNames;
  bool importing = false;
};

// Releases what a scan output holds and leaves it empty.
void FreeScanOutput(ScanOutput& out);

// A record's name and type text.
std::string_view ScanNameOf(const ScanOutput& out, const ScanSymbol& r);
std::string_view ScanTypeTextOf(const ScanOutput& out, const ScanSymbol& r);
// Appends a text to the output's pool.
ScanSpan AddScanText(ScanOutput& out, std::string_view text);

// Index of `path` in `files`, added when new; paths that differ only in
// ASCII letter case share the entry of the first spelling.
int32_t ScanFileIndex(ScanOutput& out, const std::string& path);

// Adds to a module folder's source-file names those of the files whose
// unsaved text the scan was given in that folder and that the disk doesn't
// hold yet (a form's generated half the designer has not written), so that
// the scan reads them with the module's other files.
void AddUnsavedModuleSources(const ScanOutput& out, const std::string& dir, std::vector<std::string>& names,
                             bool admitTests);

// The scan run of a context whose `scanOutput` is set (or whose options ask
// for --dump-scan): loads the inputs, scans each unit, finishes the output
// and, for --dump-scan, prints the listing. The run's exit code.
int32_t RunScanRun(CompilerContext& c, std::vector<std::string> sourceFiles, std::vector<std::string> moduleDirs);

// Turns one unit's symbol table into records of the context's scan output.
void CollectScanRecords(CompilerContext& c, UnitFront& u);

// Drops records of imported modules that are not public, and appends the
// run's pending diagnostics.
void FinishScanOutput(CompilerContext& c);

std::string WriteScanListing(const ScanOutput& out);
const char* ScanKindName(int32_t kind);

// 1-based position of `word` (lower case) in `text` as a whole word from
// `start` on; 0 when absent.
int32_t FindWholeWord(std::string_view text, std::string_view word, int32_t start);

// Whether a text starts with #module after blank lines and comments.
bool StartsWithModuleDirective(std::string_view text);

}  // namespace vexa
