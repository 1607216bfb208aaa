#include "src/driver/unit_front.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "src/run/context.h"
#include "src/base/diagnostics.h"
#include "src/driver/modbuild.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/ppconfig.h"
#include "src/driver/symbol_listing.h"
#include "src/cimport/front_hook.h"
#include "src/modules/interface_bind.h"
#include "symbols/check/check.h"
#include "symbols/checker/checker.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/calls/format_check.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/rtl/rtl_inventory.h"
#include "symbols/typing/typing.h"
#include "symbols/resolve/undeclared.h"

namespace vexa {

UnitFront::UnitFront() {
  InitPreprocessor(pp);
  InitSyntaxTree(tree);
  InitParser(parser);
  InitTypeTable(types);
  InitSymbolTable(symbols);
}

UnitFront::~UnitFront() {
  FreeParser(parser);
  FreeSyntaxTree(tree);
  FreeTypeTable(types);
  FreePreprocessor(pp);
}

namespace {

// What a unit's preprocessing and parsing add to the run's shared records,
// taken before they start, so that a second reading starts where the first
// did.
struct UnitReadMark {
  DiagMarkState diags;
  size_t captured = 0;
  ExpansionMark expansions;
  size_t payloads = 0;
  SourceTableMark sources;
  std::vector<uint8_t> cachedLists;  // 1 where the shared cache held a list
};

UnitReadMark MarkUnitRead(const CompilerContext& c) {
  UnitReadMark m;
  const DiagnosticSink& d = c.diagnostics;
  m.diags = DiagMark(d);
  m.captured = d.warningCapture ? d.warningCapture->size() : 0;
  m.expansions = MarkExpansions(d);
  m.payloads = c.tokenPayloads.size();
  m.sources = MarkSourceTable(c.sources);
  m.cachedLists.reserve(c.fileTokenLists.size());
  for (const auto& list : c.fileTokenLists) m.cachedLists.push_back(list != nullptr ? 1 : 0);
  return m;
}

// Gives back what the unit's reading added since `m`: its diagnostics and
// expansion records, its literals, the files it loaded or made (includes,
// pasted text) with their lexed lists, and the unit's own records.
void RollBackUnitRead(CompilerContext& c, const UnitReadMark& m, UnitFront& u) {
  DiagnosticSink& d = c.diagnostics;
  DiagRollback(d, m.diags);
  if (d.warningCapture != nullptr && d.warningCapture->size() > m.captured) d.warningCapture->resize(m.captured);
  RollBackExpansions(d, m.expansions);
  // A list lexed meanwhile holds indexes into the literals given back.
  FileListCache& lists = c.fileTokenLists;
  for (size_t i = 0; i < lists.size(); ++i)
    if (i >= m.cachedLists.size() || m.cachedLists[i] == 0) lists[i].reset();
  c.tokenPayloads.resize(std::min(c.tokenPayloads.size(), m.payloads));
  // Files are only ever appended, and the unit is the only reader of those
  // it added: reading again loads them again under the same ids.
  RollBackSourceTable(c.sources, m.sources);
  FreeParser(u.parser);
  InitParser(u.parser);
  FreeSyntaxTree(u.tree);
  InitSyntaxTree(u.tree);
  FreePreprocessor(u.pp);
  InitPreprocessor(u.pp);
  u.root = 0;
  u.macros.clear();
}

// Whether the file holds a #cinclude: an import leaves a memo and a binding
// cache behind, so a second reading of the unit would not import the same
// way; such a unit lexes its file whole and is read once.
bool MayImportCHeaders(const SourceFile& f) {
  static constexpr std::string_view kWord = "cinclude";
  const char* p = f.text.data();
  const char* end = p + f.text.size();
  while (const void* found = std::memchr(p, '#', static_cast<size_t>(end - p))) {
    p = static_cast<const char*>(found) + 1;
    const char* q = p;
    while (q < end && (*q == ' ' || *q == '\t')) ++q;
    size_t k = 0;
    while (k < kWord.size() && q + k < end && (q[k] | 0x20) == kWord[k]) ++k;
    if (k == kWord.size()) return true;
  }
  return false;
}

void PreprocessAndParse(CompilerContext& c, int32_t file, PpConfig& config, UnitFront& u) {
  c.interfaceFilesRead.clear();
  PpFeed feed;
  PpBegin(feed, c.sources, file, c.interner, c.keywords, c.diagnostics, config, u.pp);
  Parser& parser = u.parser;
  parser.tree = &u.tree;
  parser.sources = &c.sources;
  parser.interner = &c.interner;
  parser.sink = &c.diagnostics;
  parser.keywords = &c.keywords;
  parser.defaultConvention = c.options.codegen.target == kTargetWindowsX64 ? 2 : 1;
  parser.tokenSource = &feed;
  parser.tokens = &u.pp.tokens;
  parser.payloads = &c.tokenPayloads;
  // Declaration token ranges let generic procedures be parsed again.
  parser.declSpans = 1;
  // A test build turns test blocks into registrations with std.testing,
  // which the run must know as one of its modules.
  parser.testsBuilt = c.options.modules.buildTests ? 1 : 0;
  parser.moduleNames = c.modules.names;
  parser.maxExprHeight = kMaxExprHeight;
  // A program's unit keeps only the ranges a re-parse can read (see
  // ParseUnitFront), so the rest of its stream goes as it is parsed.
  u.releasedTokens = ReleasedTokens{};
  if (c.unit.fileCount == 0) {
    u.releasedTokens.tree = &u.tree;
    u.releasedTokens.tokens = &u.pp.tokens;
    parser.topLevelLine = ReleaseParsedTokens;
    parser.topLevelContext = &u.releasedTokens;
  }
  u.root = ParseFile(parser);
  parser.topLevelLine = nullptr;
  parser.topLevelContext = nullptr;
  if (u.keepMacros) ListUserMacros(feed, u.macros);
  PpEnd(feed);
  parser.tokenSource = nullptr;
}

}  // namespace

void ParseUnitFront(CompilerContext& c, int32_t file, int32_t unitIndex, UnitFront& u) {
  PpConfig config = PpConfigFor(c, file, unitIndex);
  config.notFirstFile = unitIndex > 1 ? 1 : 0;
  config.dropsMainFileList = 1;
  const SourceFile* source = SourceFileAt(c.sources, file);
  if (source == nullptr || MayImportCHeaders(*source)) config.lexesMainFileWhole = 1;
  const UnitReadMark mark = MarkUnitRead(c);
  PreprocessAndParse(c, file, config, u);
  // The main file read by windows counts the lexer's errors past the first
  // window only at the end; lexing it whole counted them before the first
  // token was read. Up to the error limit the two readings see the same
  // count at every stop test (none is reached), and with no such late
  // errors the counts are equal throughout. Only a reading that ends over
  // the limit with late errors, stopping there, may have parsed further
  // than the whole-file reading: it is read again from the same state,
  // with the file lexed whole.
  if (u.pp.lateLexErrors && DiagLimitReached(c.diagnostics)) {
    RollBackUnitRead(c, mark, u);
    config.lexesMainFileWhole = 1;
    PreprocessAndParse(c, file, config, u);
  }
  // The unit's own file is read by no other unit (headers are what units
  // share), and its tokens are in the unit's output now: its lexed list,
  // which the #cmdline look at the first file filled, goes. On a large
  // file it is a sixth of the front end's memory.
  if (file > 0 && static_cast<size_t>(file) < c.fileTokenLists.size()) c.fileTokenLists[static_cast<size_t>(file)].reset();
  // Few units parse anything again, and the tokens outweigh the tree's
  // nodes: a program's unit keeps only the ranges a re-parse can read,
  // packed until a re-parse unpacks them.
  if (c.unit.fileCount == 0) {
    KeepReparsedTokens(u.tree, c.interner, u.pp.tokens, u.packedTokens, &u.releasedTokens);
    u.releasedTokens = ReleasedTokens{};
  }
}

void DeclareUnitFront(CompilerContext& c, int32_t file, UnitFront& u) {
  u.layout = TargetLayoutFor(c.options.codegen.target);
  SetTypeTableTarget(u.types, &c.interner, u.layout);
  SetSymbolTableUnit(u.symbols, &c);
  u.symbols.names = &c.interner;
  // A module's identity is recorded before declaration and its files
  // checked after. A lone file that begins with #module is a module unit of
  // its own.
  if (c.unit.fileCount > 0) RecordUnitModule(u.symbols, c.unit.fileIds, c.unit.key);
  else if (u.pp.isModule) RecordUnitModule(u.symbols, {file}, u.pp.moduleName);
  else if (!c.programHasOtherParts) u.symbols.unitFile = file;
  u.symbols.linksLibraries = !c.options.link.libraries.empty() || !c.linkLibraries.empty() ||
                             !c.linkLibraryFiles.empty() || !u.pp.linkLibraries.empty();
  // Messages name the module as its #module line does, not by its key.
  if (!u.pp.moduleName.empty()) u.symbols.moduleName = u.pp.moduleName;
  DeclareUnit(u.tree, u.root, u.symbols, c.interner, u.types, c.diagnostics, u.info, &c.sources);
  BindModuleInterfaces(c, u.tree, u.symbols, u.info, u.pp);
  if (u.pp.isModule) CheckModuleFile(u.tree, u.symbols, c.interner, u.info, c.sources, c.diagnostics);
  CheckReservedNames(c, u);
}

void ResolveUnitFront(CompilerContext& c, UnitFront& u) {
  ResolvePassInput in;
  in.tree = &u.tree;
  in.root = u.root;
  in.symbols = &u.symbols;
  in.types = &u.types;
  in.interner = &c.interner;
  in.diags = &c.diagnostics;
  in.sources = &c.sources;
  in.info = &u.info;
  in.intWidth = u.layout.pointerBits;
  // Generic procedures are instantiated by parsing them again from the
  // unit's tokens.
  ReparseContext reparse;
  reparse.tokens = &u.pp.tokens;
  reparse.packed = &u.packedTokens;
  reparse.payloads = &c.tokenPayloads;
  reparse.keywords = &c.keywords;
  reparse.defaultConvention = u.parser.defaultConvention;
  reparse.generatedProcCounter = u.parser.generatedProcCounter;
  reparse.maxExprHeight = u.parser.maxExprHeight;
  ResolveNames(in, u.stats, &reparse, c.options.run.maxInstantiationDepth);
}

void DropUnitTokens(UnitFront& u) {
  std::vector<Token>().swap(u.pp.tokens);
  u.packedTokens = PackedTokens{};
}

void DropRunLiterals(CompilerContext& c) {
  std::vector<TokenPayload>().swap(c.tokenPayloads);
  for (auto& list : c.fileTokenLists) list.reset();
}

void BuildUnitFront(CompilerContext& c, int32_t file, int32_t unitIndex, UnitFront& u) {
  ParseUnitFront(c, file, unitIndex, u);
  DeclareUnitFront(c, file, u);
  ResolveUnitFront(c, u);
}

void RunUnitTyping(CompilerContext& c, UnitFront& u, TypingCounters& counters) {
  TypingInput typing;
  typing.tree = &u.tree;
  typing.symbols = &u.symbols;
  typing.types = &u.types;
  typing.names = &c.interner;
  typing.diags = &c.diagnostics;
  typing.info = &u.info;
  typing.interfaces = &u.interfaces;
  TypeInterpolations(u.tree, u.symbols, c.interner, u.info);
  RunTypingPass(typing, counters);
  if (DiagLimitReached(c.diagnostics)) return;
  CheckFormatCall(typing, c.sources);
  ReportUndeclaredNames(u.tree, c.interner, c.sources, c.diagnostics, u.info, u.stats, {}, u.symbols,
                        [](std::string_view name) { return RtlLookup(name) != 0; },
                        [&c](std::string_view name) { return ToolchainModuleOfName(c, name); });
}

void RunUnitChecks(CompilerContext& c, UnitFront& u) {
  if (DiagLimitReached(c.diagnostics)) return;
  CheckerPassInputs check;
  check.tree = &u.tree;
  check.rootNode = u.root;
  check.symbols = &u.symbols;
  check.types = &u.types;
  check.interner = &c.interner;
  check.sink = &c.diagnostics;
  check.sourceTable = &c.sources;
  check.nodeInfo = &u.info;
  // The checks that only hold under runtime checking (a constant subscript
  // outside a fixed array's bounds under -earray) read the run's bits.
  check.optionWord = c.options.codegen.runtimeChecks;
  CheckUnit(check);
  // A public declaration may not show a type its module keeps private: the
  // importer could not name it.
  if (u.pp.isModule) CheckPublicSignatures(u.symbols, u.types, c.interner, c.diagnostics);
}

void TypeUnitFront(CompilerContext& c, UnitFront& u, TypingCounters& counters) {
  RunUnitTyping(c, u, counters);
  // The checking pass closes the front: lowering reads the rewrites it makes.
  RunUnitChecks(c, u);
}

int32_t RunPerFileListing(CompilerContext& c, std::string& out, const std::function<std::string(UnitFront&)>& unitText,
                          bool resolve) {
  const int32_t count = SourceFileCount(c.sources);
  int32_t files = 0;
  for (int32_t file = 1; file <= count; ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    // A module's files are one unit, listed once from its first file; the
    // modules the inputs import are not listed.
    const bool unitModule = c.unit.fileCount > 0 && !c.unit.fileIds.empty() && file == c.unit.fileIds.front();
    if (!f || f->synthetic || (IsModuleSourceFile(c, file) && !unitModule)) continue;
    UnitFront u;
    ParseUnitFront(c, file, ++files, u);
    DeclareUnitFront(c, file, u);
    if (resolve) ResolveUnitFront(c, u);
    // Past resolution only a module's interface reads the tokens again (as
    // in a build); the listings do not.
    if (resolve && c.unit.fileCount == 0) DropUnitTokens(u);
    out += unitText(u);
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

LowerInput LowerInputOfUnit(CompilerContext& c, UnitFront& u) {
  LowerInput in;
  in.tree = &u.tree;
  in.root = u.root;
  in.symbols = &u.symbols;
  in.types = &u.types;
  in.interner = &c.interner;
  in.diags = &c.diagnostics;
  in.sources = &c.sources;
  in.info = &u.info;
  in.interfaces = &u.interfaces;
  in.embedOffsets = &u.pp.embedOffsets;
  in.embedPaths = &u.pp.embedPaths;
  in.embedSizes = &u.pp.embedSizes;
  return in;
}

namespace {

void BuildCImportUnit(CompilerContext& c, int32_t file, bool typed, const FrontUnitInspector& inspect) {
  // The binding is a unit of its own, also when a module's file imports
  // it: it is no file of that module, so the module's rules (each of its
  // files begins with #module) and its defines stay out of it. The
  // module's own preprocessor, paused in its #cinclude, finds its unit
  // record as it left it.
  ModuleUnit module;
  std::swap(module, c.unit);
  {
    UnitFront u;
    ParseUnitFront(c, file, 1, u);
    DeclareUnitFront(c, file, u);
    ResolveUnitFront(c, u);
    if (typed) {
      TypingCounters counters;
      TypeUnitFront(c, u, counters);
    }
    if (inspect) inspect(u.symbols, u.types);
  }
  std::swap(module, c.unit);
}

constexpr CImportFront kCImportFront = {PpDrainUnit, BuildCImportUnit};

}  // namespace

void InstallCImportFront(CompilerContext& c) { c.cImportFront = &kCImportFront; }

}  // namespace vexa
