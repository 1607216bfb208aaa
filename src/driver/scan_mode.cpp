#include "src/driver/scan_mode.h"

#include <algorithm>
#include <cstdio>

#include "platform/fs.h"
#include "platform/os.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/paths.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/run/context.h"
#include "src/driver/driver.h"
#include "src/driver/modbuild.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/unit_front.h"
#include "src/lexer/tokens.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

// Freeing this much of a unit gives the pages back to the system at once:
// about what a unit of 25,000 lines frees before its records. The pages stay
// resident otherwise, as the records' one block does not fit in their
// holes, and giving them back costs far less than such a unit's scan.
constexpr size_t kScanBytesToGiveBack = size_t{1} << 20;

constexpr const char* kKindNames[] = {"?",   "sub",   "function", "param", "type",    "union",  "field",
                                      "enum", "enumval", "var",   "const", "typedef", "define", "namespace"};

std::string Hex3(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03X", static_cast<unsigned>(v) & 0xFFFu);
  return buf;
}

std::string BaseName(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The overlay options of the command line: "src=file" where file holds the text.
void ReadOverlayOptions(const CompilerOptions& o, ScanOutput& out) {
  for (const std::string& v : o.scan.scanOverlays) {
    const size_t eq = v.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    auto bytes = vx::ReadFileBytes(v.substr(eq + 1));
    if (!bytes) continue;
    out.overlayPaths.push_back(v.substr(0, eq));
    out.overlayTexts.push_back(std::move(bytes.Value()));
  }
}

std::string ComparablePath(const std::string& path) { return AsciiLower(NormalizeSourcePath(AbsolutePath(path))); }

// With the module-root switch, a single file that starts with #module is
// replaced by its folder: the scan then covers the whole module.
void TakeModuleRoot(CompilerContext& c, ScanOutput& out, std::vector<std::string>& sourceFiles,
                    std::vector<std::string>& moduleDirs) {
  if (!out.moduleRoot || sourceFiles.size() != 1 || !moduleDirs.empty()) return;
  const std::string input = sourceFiles[0];
  // Only the text's start is read: a text given is looked at in place.
  std::string read;
  std::string_view text;
  bool found = false;
  if (out.hasText) {
    text = out.text;
    found = true;
  } else {
    const std::string key = ComparablePath(input);
    for (size_t i = 0; i < out.overlayPaths.size() && !found; ++i)
      if (ComparablePath(out.overlayPaths[i]) == key) {
        text = out.overlayTexts[i];
        found = true;
      }
    if (!found) {
      auto bytes = vx::ReadFileBytes(input);
      if (!bytes) return;
      read = std::move(bytes.Value());
      text = read;
    }
  }
  if (!StartsWithModuleDirective(text)) return;
  if (out.hasText) {
    AddSourceOverlay(c.sources, input, out.text);
    out.hasText = false;
  }
  const size_t cut = input.find_last_of("\\/");
  moduleDirs.push_back(cut == std::string::npos ? std::string(".") : input.substr(0, cut));
  sourceFiles.clear();
}

// Past typing the records read the unit's tree, symbols and types and two
// of its node tables (the symbols and the statement classes). The rest goes
// before they are built, as they would otherwise stand on top of it: on a
// file of 100,000 lines the literals and the other node tables are 16 of
// the 70 MB the unit holds. The literals are the run's, which its units
// share through the headers' cached token lists: only the last unit frees
// them. Nothing reads any of it after the unit's records.
void DropWhatRecordsDoNotRead(CompilerContext& c, UnitFront& u, bool lastUnit) {
  // What is resident of it: the tables' unused room was never touched.
  NodeInfo& info = u.info;
  size_t bytes = u.pp.tokens.size() * sizeof(Token) + u.packedTokens.bytes.size() +
                 u.tree.declSpans.size() * sizeof(int32_t) +
                 (info.type.size() + info.scope.size() + info.instance.size() + info.decision.size()) * sizeof(int32_t) +
                 info.flag.size();
  DropUnitTokens(u);
  // Token ranges for parsing generic procedures again: resolution is over.
  std::vector<int32_t>().swap(u.tree.declSpans);
  info.type = {};
  info.scope = {};
  info.instance = {};
  info.decision = {};
  info.flag = {};
  if (lastUnit) {
    bytes += c.tokenPayloads.size() * sizeof(TokenPayload);
    DropRunLiterals(c);
  }
  // Freed blocks of a thread's heap stay resident until something reuses
  // them, and the records (one block for all) rarely fit in their holes.
  if (bytes >= kScanBytesToGiveBack) vx::ReturnFreedMemory();
}

// A module imported under two aliases binds both to its namespace, but its
// records hang under the first alias's record only: each later alias gets
// its own copy of them, so that the names after either alias and a dot are
// the module's. The copies keep their declaring place.
void CopyModuleUnderLaterAliases(ScanOutput& out) {
  std::vector<ScanSymbol>& rs = out.symbols;
  const size_t pairs = std::min(out.moduleNames.size(), out.moduleNamespaces.size());
  for (size_t k = 1; k < pairs; ++k) {
    size_t first = 0;
    while (first < k && AsciiLower(out.moduleNames[first]) != AsciiLower(out.moduleNames[k])) ++first;
    const int32_t from = out.moduleNamespaces[first], to = out.moduleNamespaces[k];
    if (first == k || from == to) continue;
    const int32_t n = static_cast<int32_t>(rs.size());
    // A record lies under the first alias when its parents lead there; a
    // child may come before its parent in the list.
    std::vector<int32_t> copyOf(static_cast<size_t>(n), -1);
    std::vector<int32_t> under;
    for (int32_t i = 0; i < n; ++i) {
      int32_t p = rs[static_cast<size_t>(i)].parent;
      for (int32_t steps = 0; p >= 0 && p < n && p != from && steps < 64; ++steps) p = rs[static_cast<size_t>(p)].parent;
      if (p == from && i != from) under.push_back(i);
    }
    for (int32_t i : under) {
      copyOf[static_cast<size_t>(i)] = static_cast<int32_t>(rs.size());
      const ScanSymbol copy = rs[static_cast<size_t>(i)];
      rs.push_back(copy);
    }
    for (int32_t i : under) {
      ScanSymbol& copy = rs[static_cast<size_t>(copyOf[static_cast<size_t>(i)])];
      copy.parent = copy.parent == from ? to : copyOf[static_cast<size_t>(copy.parent)];
    }
  }
}

}  // namespace

const char* ScanKindName(int32_t kind) { return kind >= 1 && kind <= 13 ? kKindNames[kind] : "?"; }

void FreeScanOutput(ScanOutput& out) { out = ScanOutput{}; }

static_assert(sizeof(ScanSymbol) == 72, "the record's size its comment gives");

std::string_view ScanNameOf(const ScanOutput& out, const ScanSymbol& r) {
  return std::string_view(out.texts).substr(static_cast<size_t>(r.name.at), static_cast<size_t>(r.name.size));
}

std::string_view ScanTypeTextOf(const ScanOutput& out, const ScanSymbol& r) {
  return std::string_view(out.texts).substr(static_cast<size_t>(r.typeText.at), static_cast<size_t>(r.typeText.size));
}

ScanSpan AddScanText(ScanOutput& out, std::string_view text) {
  ScanSpan span;
  if (text.empty()) return span;
  span.at = static_cast<int32_t>(out.texts.size());
  span.size = static_cast<int32_t>(text.size());
  out.texts.append(text);
  return span;
}

int32_t ScanFileIndex(ScanOutput& out, const std::string& path) {
  const std::string key = AsciiLower(path);
  auto it = out.fileIndex.find(key);
  if (it != out.fileIndex.end()) return it->second;
  const int32_t index = static_cast<int32_t>(out.files.size());
  out.fileIndex.emplace(key, index);
  out.files.push_back(path);
  return index;
}

bool StartsWithModuleDirective(std::string_view text) {
  size_t i = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  for (;;) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size()) return false;
    if (text[i] == '\'') {
      const size_t lf = text.find('\n', i);
      if (lf == std::string_view::npos) return false;
      i = lf + 1;
      continue;
    }
    if (text[i] == '/') {
      if (i + 1 >= text.size() || text[i + 1] != '\'') return false;
      const size_t close = text.find("'/", i + 2);
      if (close == std::string_view::npos) return false;
      i = close + 2;
      continue;
    }
    return AsciiLower(text.substr(i, 7)) == "#module";
  }
}

int32_t FindWholeWord(std::string_view text, std::string_view word, int32_t start) {
  if (word.empty() || start < 1) return 0;
  const auto ident = [](unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b >= 128;
  };
  const int64_t last = static_cast<int64_t>(text.size()) - static_cast<int64_t>(word.size()) + 1;
  for (int64_t p = start; p <= last; ++p) {
    const size_t at = static_cast<size_t>(p - 1);
    if (!AsciiLowerEquals(text.substr(at, word.size()), word)) continue;
    if (at > 0 && ident(static_cast<unsigned char>(text[at - 1]))) continue;
    const size_t after = at + word.size();
    if (after < text.size() && ident(static_cast<unsigned char>(text[after]))) continue;
    return static_cast<int32_t>(p);
  }
  return 0;
}

int32_t RunScanRun(CompilerContext& c, std::vector<std::string> sourceFiles, std::vector<std::string> moduleDirs) {
  ScanOutput own;
  const bool ownOutput = c.scanOutput == nullptr;
  if (ownOutput) c.scanOutput = &own;
  ScanOutput& out = *c.scanOutput;
  DiagnosticSink& sink = c.diagnostics;

  ReadOverlayOptions(c.options, out);
  if (c.options.scan.scanModuleRoot) out.moduleRoot = true;
  for (size_t i = 0; i < out.overlayPaths.size() && i < out.overlayTexts.size(); ++i)
    AddSourceOverlay(c.sources, out.overlayPaths[i], out.overlayTexts[i]);
  TakeModuleRoot(c, out, sourceFiles, moduleDirs);
  if (moduleDirs.size() == 1 && sourceFiles.empty()) {
    (void)ResolveModuleSet(c, moduleDirs[0], sourceFiles);
  } else if (!moduleDirs.empty()) {
    ReportDiagNoRange(sink, kVXA0992, "a scan of several module directories -- not part of this build");
  }

  for (const std::string& path : sourceFiles) {
    int32_t id = 0;
    std::string failure;
    if (out.hasText && SourceFileCount(c.sources) == 0) id = LoadSourceInPlace(c.sources, path, out.text);
    else id = LoadSourceFile(c.sources, path, failure);
    if (!id) ReportDiagNoRange(sink, kVXA0001, path, failure);
  }
  if (SourceFileCount(c.sources) >= 1) ScanFileIndex(out, SourceFilePath(c.sources, 1));

  // The modules the scanned files import go through the front end first, so
  // that their names bind and their public declarations are listed; what is
  // wrong in them is reported, and the scan goes on. A module folder given
  // as the input is the graph's first module, scanned as the unit itself.
  if (SourceFileCount(c.sources) >= 1 && ResolveModuleGraph(c)) ScanImportedModules(c, c.unit.fileCount > 0 ? 0 : -1);
  const std::vector<int32_t> ownFiles = c.unit.fileIds;
  const int32_t count = SourceFileCount(c.sources);
  // A module given as the input is one unit, read from its first file on
  // through the others, as a build compiles it: a unit started at each of
  // its files would read the files after it again, listing what they
  // declare once more and reporting each of it as declared twice.
  const auto scannedAsUnit = [&](int32_t file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (!f || f->synthetic) return false;
    if (std::find(ownFiles.begin(), ownFiles.end(), file) != ownFiles.end()) return file == ownFiles.front();
    return !IsModuleSourceFile(c, file);
  };
  // The last file scanned as a unit frees the run's literals.
  int32_t lastUnitFile = 0;
  for (int32_t file = count; file >= 1 && lastUnitFile == 0; --file)
    if (scannedAsUnit(file)) lastUnitFile = file;
  int32_t units = 0;
  for (int32_t file = 1; file <= count; ++file) {
    if (!scannedAsUnit(file)) continue;
    UnitFront u;
    u.keepMacros = true;
    BuildUnitFront(c, file, ++units, u);
    TypingCounters counters;
    RunUnitTyping(c, u, counters);
    DropWhatRecordsDoNotRead(c, u, file == lastUnitFile);
    CollectScanRecords(c, u);
  }
  FinishScanOutput(c);
  // The program's errors, not a listing lost on its way out (which fails
  // the run by itself).
  const int32_t code = HasErrors(sink) ? 1 : 0;
  if (ownOutput) {
    PrintModeText(c, WriteScanListing(out));
    c.scanOutput = nullptr;
  }
  return code;
}

void FinishScanOutput(CompilerContext& c) {
  if (!c.scanOutput) return;
  ScanOutput& out = *c.scanOutput;
  std::vector<ScanSymbol>& rs = out.symbols;
  const auto moduleOf = [&](const ScanSymbol& r) -> std::string_view {
    if (r.module < 0 || static_cast<size_t>(r.module) >= out.modules.size()) return {};
    return out.modules[static_cast<size_t>(r.module)];
  };
  if (!out.moduleNames.empty()) {
    for (ScanSymbol& r : rs) {
      if (r.parent != -1 || !r.exported) continue;
      for (size_t k = 0; k < out.moduleNames.size() && k < out.moduleNamespaces.size(); ++k)
        if (AsciiLower(out.moduleNames[k]) == AsciiLower(moduleOf(r))) {
          r.parent = out.moduleNamespaces[k];
          break;
        }
    }
    CopyModuleUnderLaterAliases(out);
  }
  const int32_t n = static_cast<int32_t>(rs.size());
  for (ScanSymbol& r : rs)
    if (!moduleOf(r).empty() && r.parent == -1) r.dropped = true;
  bool anyDropped = false;
  for (const ScanSymbol& r : rs) anyDropped = anyDropped || r.dropped;
  for (bool changed = anyDropped; changed;) {
    changed = false;
    for (ScanSymbol& r : rs)
      if (!r.dropped && r.parent >= 0 && r.parent < n && rs[static_cast<size_t>(r.parent)].dropped) {
        r.dropped = true;
        changed = true;
      }
  }
  if (anyDropped) {
    // The kept records close up in place, their parents renumbered.
    std::vector<int32_t> newIndex(static_cast<size_t>(n), -1);
    size_t kept = 0;
    for (int32_t i = 0; i < n; ++i)
      if (!rs[static_cast<size_t>(i)].dropped) {
        newIndex[static_cast<size_t>(i)] = static_cast<int32_t>(kept);
        if (kept != static_cast<size_t>(i)) rs[kept] = std::move(rs[static_cast<size_t>(i)]);
        ++kept;
      }
    rs.resize(kept);
    for (ScanSymbol& r : rs) r.parent = r.parent >= 0 && r.parent < n ? newIndex[static_cast<size_t>(r.parent)] : -1;
  } else {
    for (ScanSymbol& r : rs)
      if (r.parent < 0 || r.parent >= n) r.parent = -1;
  }

  for (const Diagnostic& d : c.diagnostics.pending) {
    ScanDiag sd;
    const std::string id = DiagIdText(d.row);
    sd.id = id.size() > 3 ? std::atoi(id.c_str() + 3) : 0;
    if (d.hasRange) {
      const SourceLocation l = ResolveLocation(c.sources, d.range.start);
      sd.line = l.line;
      if (l.file != 0) sd.file = ScanFileIndex(out, SourceFilePath(c.sources, l.file));
    }
    sd.message = d.message;
    out.diags.push_back(std::move(sd));
  }
}

std::string WriteScanListing(const ScanOutput& out) {
  std::string s = "files: " + std::to_string(out.files.size()) + "\n";
  for (size_t i = 0; i < out.files.size(); ++i) s += "  [" + std::to_string(i) + "] " + BaseName(out.files[i]) + "\n";
  s += "symbols: " + std::to_string(out.symbols.size()) + "\n";
  for (size_t i = 0; i < out.symbols.size(); ++i) {
    const ScanSymbol& r = out.symbols[i];
    s += "  [" + std::to_string(i) + "] " + ScanKindName(r.kind) + " ";
    s += ScanNameOf(out, r);
    if (r.typeText.size > 0) {
      s += " as ";
      s += ScanTypeTextOf(out, r);
    }
    s += "  @" + std::to_string(r.file) + ":" + std::to_string(r.line) + ":" + std::to_string(r.column);
    s += "  parent=" + std::to_string(r.parent);
    if (r.bodyStart > 0) s += "  body=" + std::to_string(r.bodyStart) + ".." + std::to_string(r.bodyEnd);
    s += "  flags=&h" + Hex3(r.flags);
    if (r.flags & kScanCounted) s += "  refs=" + std::to_string(r.reads) + "r" + std::to_string(r.writes) + "w";
    if (r.refFile >= 0) s += "  ref=" + std::to_string(r.refFile) + ":" + std::to_string(r.refLine);
    s += "\n";
  }
  s += "diags: " + std::to_string(out.diags.size()) + "\n";
  return s;
}

void AddUnsavedModuleSources(const ScanOutput& out, const std::string& dir, std::vector<std::string>& names,
                             bool admitTests) {
  const std::string folder = ComparablePath(dir);
  for (size_t i = 0; i < out.overlayPaths.size() && i < out.overlayTexts.size(); ++i) {
    const std::string& path = out.overlayPaths[i];
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos || ComparablePath(path.substr(0, cut)) != folder) continue;
    const std::string name = path.substr(cut + 1);
    const std::string lower = AsciiLower(name);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return AsciiLower(n) == lower; }))
      AddModuleSource(names, name, admitTests);
  }
}

}  // namespace vexa
