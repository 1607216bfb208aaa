// Lowering statistics: skip sites, the per-kind counts of constructs that
// were left out, the driver's summary line and the unlowered-construct
// report, and the diagnostics the driver makes from them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "platform/os.h"

namespace vexa {

// Collects counts of what the lowering left out and turns them into text and diagnostics. During
// lowering, the note functions add to the LoweringStats that the Lowerer points to; a statement
// noted as unlowered is also recorded as a skip. Afterwards the summary line, the report and the
// diagnostics read the same LoweringStats without changing it. Counts by kind or code sit in
// vectors indexed by the code itself and grown on demand, while skip sites and intrinsics use
// parallel vectors whose entries must stay in step.
void CountByCode(std::vector<int32_t>& list, int32_t code) {
  if (code < 0) return;
  // The gap is filled with zeros, so code 5 on an empty list makes six entries; the report leaves
  // zero entries out.
  if (static_cast<size_t>(code) >= list.size()) list.resize(static_cast<size_t>(code) + 1, 0);
  ++list[static_cast<size_t>(code)];
}

// The compiler source path from its "src" component on.
static std::string FromSrcComponent(const char* path) {
  std::string p(path);
  for (size_t i = 0; i + 3 <= p.size(); ++i) {
    // A match must start and end at a separator or at an end of the path, so
    // "/w/mysrc/src/mir/a.cpp" gives "src/mir/a.cpp". The first match wins, and a path without one
    // is kept whole.
    const bool atStart = i == 0 || p[i - 1] == '/' || p[i - 1] == '\\';
    if (atStart && p.compare(i, 3, "src") == 0 && (i + 3 == p.size() || p[i + 3] == '/' || p[i + 3] == '\\'))
      return p.substr(i);
  }
  return p;
}

// Records one skip raised at a place in the compiler's own source. The file name is interned, so a
// site is found again by comparing two integers, and a repeated site raises its count instead of
// adding a row.
void NoteSkipSite(Lowerer& l, const char* file, int32_t line) {
  LoweringStats& s = *l.stats;
  // Counts every skip, not distinct sites: three skips at one site add 3 here but fill one row
  // below.
  ++s.skipSites;
  const int32_t name = Intern(l, FromSrcComponent(file));
  bool found = false;
  for (size_t i = 0; i < s.skipFiles.size(); ++i) {
    if (s.skipFiles[i] == name && s.skipLines[i] == line) {
      ++s.skipCounts[i];
      found = true;
      break;
    }
  }
  if (!found) {
    s.skipFiles.push_back(name);
    s.skipLines.push_back(line);
    s.skipCounts.push_back(1);
  }
  CountByCode(s.insideByKind, l.stmtKind);
  // A node set by the code that skipped is more exact than the whole statement, so it is preferred
  // for the position.
  const int32_t node = l.skipNode > 0 ? l.skipNode : l.stmtNode;
  ReportBuiltinMisuseIn(l, l.stmtNode);
  // Offsets and kinds are pushed together, since the diagnostics read both by one index. Offset 0
  // stands for a skip without a node.
  if (s.firstSkipOffsets.size() < kStatsFirstSkips) {
    s.firstSkipOffsets.push_back(node > 0 ? static_cast<int32_t>(NodeOffsetAt(*l.tree, node)) : 0);
    s.firstSkipKinds.push_back(l.stmtKind);
  }
  // Cleared once used, or the next skip would be placed at this node.
  l.skipNode = 0;
  if (!vx::GetEnvVar("VEXA_TRACE_SKIP").empty()) {
    std::string text = "SKIP " + std::string(file) + ":" + std::to_string(line) + " in " +
                       (l.fn ? RawNameText(l, l.fn->name) : std::string("?"));
    if (node > 0 && l.sources) {
      SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node)));
      text += " at " + LocationFileName(*l.sources, loc) + ":" + std::to_string(loc.line);
    }
    text += "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
}

// Counts the statement under its own kind, and an intrinsic under its operator too, then records
// the skip, so callers need not call NoteSkipSite for it.
void NoteUnloweredStatement(Lowerer& l, int32_t stmt) {
  const uint16_t kind = KindOf(l, stmt);
  CountByCode(l.stats->unloweredByKind, kind);
  if (kind == N_INTRINSIC) {
    const int32_t op = DeclOfNode(*l.tree, stmt).op;
    LoweringStats& s = *l.stats;
    bool found = false;
    for (size_t i = 0; i < s.unloweredIntrinsics.size(); ++i) {
      if (s.unloweredIntrinsics[i] == op) {
        ++s.unloweredIntrinsicCounts[i];
        found = true;
      }
    }
    if (!found) {
      s.unloweredIntrinsics.push_back(op);
      s.unloweredIntrinsicCounts.push_back(1);
    }
  }
  // Statements noted here share this one fixed site, so its row in the report gives their total.
  NoteSkipSite(l, "src/mir/lowerctl", 226);
}

std::string LoweringSummaryLine(const LoweringStats& s) {
  std::string t = "lowered: " + std::to_string(s.functions) + " functions, " + std::to_string(s.blocks) + " blocks, " +
                  std::to_string(s.instructions) + " insts, " + std::to_string(s.skipSites) +
                  " statements not lowered, " + std::to_string(s.scopeImbalances) + " scope imbalance";
  // The usual line stays short: these two parts appear just when their count is not zero.
  if (s.labelDepthMismatches) t += ", " + std::to_string(s.labelDepthMismatches) + " LABEL DEPTH MISMATCH";
  if (s.repairedBlocks) t += ", " + std::to_string(s.repairedBlocks) + " blocks repaired";
  return t;
}

namespace {

// Prints node kinds by name, where CodeLines prints the bare index.
void KindLines(std::string& out, const char* label, const std::vector<int32_t>& counts) {
  for (size_t k = 0; k < counts.size(); ++k)
    if (counts[k]) out += std::string(label) + NodeKindName(static_cast<uint32_t>(k)) + " " + std::to_string(counts[k]) + "\n";
}

void CodeLines(std::string& out, const char* label, const std::vector<int32_t>& counts) {
  for (size_t k = 0; k < counts.size(); ++k)
    if (counts[k]) out += std::string(label) + std::to_string(k) + " " + std::to_string(counts[k]) + "\n";
}

void CountLine(std::string& out, const char* label, int32_t count) {
  if (count) out += std::string(label) + std::to_string(count) + "\n";
}

}  // namespace

// Builds the report as one item per line under the title. Zero counts are omitted, so statistics
// with nothing to tell give the title alone.
std::string UnloweredReportText(const StringInterner& interner, const LoweringStats& s, const std::string& title) {
  std::string out = title + "\n";
  KindLines(out, "  unlowered ", s.unloweredByKind);
  KindLines(out, "  inside ", s.insideByKind);
  for (size_t i = 0; i < s.unloweredIntrinsics.size(); ++i)
    out += "  unlowered intrinsic " + std::string(TokenKindName(static_cast<uint64_t>(s.unloweredIntrinsics[i]))) + " " +
           std::to_string(s.unloweredIntrinsicCounts[i]) + "\n";
  CountLine(out, "  amb call-unbound ", s.callUnbound);
  CountLine(out, "  amb call-nocode ", s.callNoCode);
  // The breakdown by target and value is printed just under a nonzero total.
  if (s.assignsNotLowered) {
    out += "  amb assign " + std::to_string(s.assignsNotLowered) + "\n";
    CountLine(out, "  amb-assign-untyped ", s.assignUntyped);
    CodeLines(out, "  amb-assign-kind ", s.assignByTargetKind);
    KindLines(out, "  amb-assign-val ", s.assignByValueKind);
  }
  if (s.resultNoSlot) {
    out += "  amb result-noslot " + std::to_string(s.resultNoSlot) + "\n";
    CodeLines(out, "  result-noslot-kind ", s.resultNoSlotByKind);
  }
  CountLine(out, "  var byref ", s.byrefVarsNotLowered);
  CountLine(out, "  amb other ", s.otherAmbiguous);
  for (size_t i = 0; i < s.skipFiles.size(); ++i)
    out += "  skip-site " + InternedText(interner, s.skipFiles[i]) + ":" + std::to_string(s.skipLines[i]) + " " +
           std::to_string(s.skipCounts[i]) + "\n";
  KindLines(out, "  amb-unbound-shape ", s.unboundByKind);
  KindLines(out, "  amb-other-shape ", s.otherByKind);
  CodeLines(out, "  amb-other-class ", s.otherByClass);
  CountLine(out, "  amb member-base-typed ", s.memberBaseTyped);
  CountLine(out, "  amb member-base-untyped ", s.memberBaseUntyped);
  for (int32_t name : s.memberNames) out += "  amb-member-name " + InternedText(interner, name) + "\n";
  for (int32_t name : s.unboundNames) out += "  amb-unbound-name " + InternedText(interner, name) + "\n";
  return out;
}

void ReportUnlowered(const StringInterner& interner, const LoweringStats& stats, const std::string& title) {
  const std::string text = UnloweredReportText(interner, stats, title);
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Reports scope trouble or skipped statements, not both: scope trouble returns first.
void ReportLoweringDiagnostics(DiagnosticSink& sink, const LoweringStats& s, bool allowUnlowered) {
  if (s.scopeImbalances || s.labelDepthMismatches) {
    ReportDiagNoRange(sink, kVXA0993,
                      "scopes opened and closed out of step -- " + std::to_string(s.scopeImbalances) +
                          " imbalance(s), " + std::to_string(s.labelDepthMismatches) + " label mismatch(es)");
    return;
  }
  if (s.skipSites == 0) return;
  const int64_t row = allowUnlowered ? kVXA0995 : kVXA0994;
  const std::string count = std::to_string(s.skipSites);
  bool any = false;
  for (size_t i = 0; i < s.firstSkipOffsets.size(); ++i) {
    // Without a known offset there is no place to point at, so the entry is left to the fallback
    // below.
    if (s.firstSkipOffsets[i] <= 0) continue;
    // Each located diagnostic carries the total: with 7 skips and 3 stored offsets above zero,
    // three diagnostics each say 7.
    ReportDiag(sink, row, SpanAt(s.firstSkipOffsets[i]), count,
               NodeKindName(static_cast<uint32_t>(s.firstSkipKinds[i])));
    any = true;
  }
  // Keeps skips from passing silently when none of them had a usable position.
  if (!any) ReportDiagNoRange(sink, row, count, "statement");
}

}  // namespace vexa
