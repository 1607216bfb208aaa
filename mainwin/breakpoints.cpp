#include "mainwin/breakpoints.h"

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "debugger/session.h"
#include "documents/documents.h"
#include "mainwin/main_window.h"
#include "panels/debug_panel.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {

namespace {

void RecordBuffer(MainWindow& w, EditBuffer& b) {
  DebugRecord::BuiltText& record = w.Debug.BuiltLines[&b];
  record.Text = std::string(BufferTextInPlace(b));
  // Typed while the build ran, the text is not yet the program's.
  for (const BuildRecord::SourceAtStart& kept : w.Build.SourcesAtStart)
    if (kept.Buffer == &b && kept.Path == b.Path) record.Text = kept.Text;
  record.Lines = LinesOfText(record.Text);
  record.MatchLength = -1;
  record.Match.clear();
}

// The buffer's lines matched to the program's; empty when there is no
// record to match against (the lines are then the program's own). The
// pairing is kept until the text changes: a stop asks it for every frame.
const std::vector<int32_t>& MatchOfRecord(MainWindow& w, EditBuffer* buffer) {
  static const std::vector<int32_t> none;
  const auto it = w.Debug.BuiltLines.find(buffer);
  if (!buffer || it == w.Debug.BuiltLines.end()) return none;
  DebugRecord::BuiltText& record = it->second;
  constexpr uint32_t kGetDocPointer = 2357;
  const int64_t length = CodeView_GetLength(&buffer->View);
  const int64_t document = vxCodeEdit_Send(CodeView_GetEditor(&buffer->View), kGetDocPointer);
  if (record.MatchLength != length || record.MatchEdits != w.Debug.EditCount || record.MatchDocument != document) {
    record.Match = MatchBuiltLines(record.Lines, LinesOfText(BufferTextInPlace(*buffer)));
    record.MatchLength = length;
    record.MatchEdits = w.Debug.EditCount;
    record.MatchDocument = document;
  }
  return record.Match;
}

// The pairing of the session's program: none once it has ended.
const std::vector<int32_t>& MatchOfBuffer(MainWindow& w, EditBuffer* buffer) {
  static const std::vector<int32_t> none;
  return w.Debug.DebugActive ? MatchOfRecord(w, buffer) : none;
}

using LinePairs = std::vector<std::pair<size_t, size_t>>;  // (built, now), in order

// The lines of built[from, from + b) and now[from, from + n) kept alike, in
// order, found as the fewest lines removed and added that turn one into
// the other (Myers' greedy walk, which needs no table of b by n); none when
// that takes more than `most` lines.
LinePairs KeptByFewestEdits(const std::vector<std::string_view>& built, const std::vector<std::string_view>& now,
                            size_t from, size_t b, size_t n, int32_t most) {
  const int64_t B = static_cast<int64_t>(b), N = static_cast<int64_t>(n);
  const int64_t limit = std::min<int64_t>(B + N, most), off = limit + 1;
  std::vector<int64_t> v(static_cast<size_t>(2 * limit + 3), 0);  // v[off + k]: furthest x on diagonal k
  auto at = [&](std::vector<int64_t>& row, int64_t k) -> int64_t& { return row[static_cast<size_t>(off + k)]; };
  std::vector<std::vector<int64_t>> rounds;  // v as each round found it
  for (int64_t d = 0; d <= limit; ++d) {
    rounds.push_back(v);
    for (int64_t k = -d; k <= d; k += 2) {
      int64_t x = k == -d || (k != d && at(v, k - 1) < at(v, k + 1)) ? at(v, k + 1) : at(v, k - 1) + 1;
      int64_t y = x - k;
      while (x < B && y < N && built[from + static_cast<size_t>(x)] == now[from + static_cast<size_t>(y)]) ++x, ++y;
      at(v, k) = x;
      if (x < B || y < N) continue;
      // Back from the end along the walk that got here.
      LinePairs kept;
      for (int64_t e = d; e >= 0; --e) {
        std::vector<int64_t>& before = rounds[static_cast<size_t>(e)];
        const int64_t diagonal = x - y;
        const int64_t prev =
            diagonal == -e || (diagonal != e && at(before, diagonal - 1) < at(before, diagonal + 1)) ? diagonal + 1
                                                                                                    : diagonal - 1;
        const int64_t prevX = e > 0 ? at(before, prev) : 0, prevY = e > 0 ? prevX - prev : 0;
        while (x > prevX && y > prevY) {
          --x, --y;
          kept.emplace_back(from + static_cast<size_t>(x), from + static_cast<size_t>(y));
        }
        x = prevX;
        y = prevY;
      }
      std::reverse(kept.begin(), kept.end());
      return kept;
    }
  }
  return {};
}

}  // namespace

DebugPanel* ShownDebugPanel(MainWindow& w) {
  return w.OutputPane && w.OutputPane->Debug.Node ? &w.OutputPane->Debug : nullptr;
}

void RefreshBreakpointList(MainWindow& w) {
  DebugPanel* panel = ShownDebugPanel(w);
  if (!panel) return;
  std::vector<BreakpointRow> rows;
  for (EditBuffer* b : w.Docs.Buffers) {
    if (!b || b->Path.empty()) continue;
    std::vector<int32_t> lines = CodeView_GetBreakpointLines(&b->View);
    std::sort(lines.begin(), lines.end());
    for (int32_t line : lines) {
      std::u16string text = CodeView_GetLineText(&b->View, line);
      const size_t first = text.find_first_not_of(u" \t\r\n");
      const size_t last = text.find_last_not_of(u" \t\r\n");
      text = first == std::u16string::npos ? u"" : text.substr(first, last - first + 1);
      rows.push_back({b->Path, line + 1, text});
    }
  }
  SetBreakpointList(panel, rows);
}

void ToggleBreakpoint(MainWindow& w, EditBuffer* buffer, int64_t line) {
  if (!buffer) return;
  // Only a vexa source has lines a program runs: a breakpoint in a text or
  // settings file could never be reached. One already there (from an older
  // session) can still be taken away.
  if (!IsSourceFileName(buffer->Path) && !CodeView_HasBreakpoint(&buffer->View, line)) {
    // The callers (a command, a margin click) repaint the status bar.
    w.StatusMessage = FormatText(Translate(u"debug.not_source", u"{}: breakpoints go only in vexa source files"),
                                 {FileNameOf(buffer->Path)});
    return;
  }
  FollowMovedLines(w);
  CodeView_ToggleBreakpoint(&buffer->View, line);
  RefreshBreakpointList(w);
  // A line typed since the program was built has no code in it to stop at.
  const int32_t programLine = ProgramLineOf(w, buffer, static_cast<int32_t>(line));
  if (w.Debug.DebugActive && !buffer->Path.empty() && programLine >= 0) {
    const int32_t file = DapSourceIndex(U8(buffer->Path));
    if (CodeView_HasBreakpoint(&buffer->View, line)) DapAddBreakpoint(file, programLine + 1);
    else DapRemoveBreakpoint(file, programLine + 1);
  }
}

void FollowBreakpointMarkers(MainWindow& w, EditBuffer* buffer) {
  if (!w.Debug.DebugActive || !buffer || buffer->Path.empty()) return;
  DapReplaceFileBreakpoints(DapSourceIndex(U8(buffer->Path)), BreakpointLinesAsBuilt(w, buffer));
}

std::vector<int32_t> BreakpointLinesAsBuilt(MainWindow& w, EditBuffer* buffer) {
  const std::vector<int32_t> markers = CodeView_GetBreakpointLines(&buffer->View);
  static const std::vector<int32_t> none;
  const std::vector<int32_t>& match = markers.empty() ? none : MatchOfRecord(w, buffer);
  std::vector<int32_t> lines;
  for (int32_t line : markers) {
    if (!match.empty()) line = line < static_cast<int32_t>(match.size()) ? match[static_cast<size_t>(line)] : -1;
    if (line >= 0) lines.push_back(line + 1);
  }
  return lines;
}

void NoteLinesMoved(MainWindow& w, EditBuffer* buffer) {
  if (!w.Debug.DebugActive || !buffer) return;
  std::vector<EditBuffer*>& moved = w.Debug.LinesMoved;
  if (std::find(moved.begin(), moved.end(), buffer) == moved.end()) moved.push_back(buffer);
}

void FollowMovedLines(MainWindow& w) {
  if (w.Debug.LinesMoved.empty()) return;
  const std::vector<EditBuffer*> moved = std::move(w.Debug.LinesMoved);
  w.Debug.LinesMoved.clear();
  for (EditBuffer* b : moved) FollowBreakpointMarkers(w, b);
  // The stack's lines are where its statements now stand.
  if (DebugPanel* panel = ShownDebugPanel(w); panel && w.Debug.DebugStopped) RefreshCallStackLines(panel);
}

void RecordBuiltLines(MainWindow& w) {
  w.Debug.BuiltLines.clear();
  w.Debug.LinesMoved.clear();
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && !b->Path.empty() && IsSourceFileName(b->Path)) RecordBuffer(w, *b);
}

void NoteOpenedSource(MainWindow& w, EditBuffer& b) {
  if (!w.Debug.DebugActive || b.Path.empty()) return;
  const bool code = IsSourceFileName(b.Path);
  if (code ? w.Debug.BuiltLines.count(&b) > 0 : !IsFormFile(b.Path)) return;
  // Saved no later than the program was built, the file is what the
  // program was built from. One written since may not be, nor be part of
  // the program at all: its lines are taken as they are, as before.
  const FileFacts source = QueryFile(U8(b.Path)), program = QueryFile(TheDebugSession().ProgramPath);
  if (!program.exists || !source.exists || source.writeTicks > program.writeTicks) return;
  if (code) RecordBuffer(w, b);
  NoteBuiltSource(w, b);
}

void NoteBuiltSource(MainWindow& w, EditBuffer& b) {
  const bool form = IsFormFile(b.Path);
  SettleDiskSum(b);
  w.Debug.DebugBuiltSources.push_back(
      {b.Path, b.DiskLoaded.Size, b.DiskLoaded.ModifiedTime, b.DiskSum, form, form ? GetBufferText(b) : std::u16string()});
}

std::vector<std::string_view> LinesOfText(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<int32_t> MatchBuiltLines(const std::vector<std::string_view>& built,
                                     const std::vector<std::string_view>& now) {
  const size_t B = built.size(), N = now.size();
  std::vector<int32_t> match(N, -1);
  size_t head = 0, tail = 0;
  while (head < B && head < N && built[head] == now[head]) ++head;
  while (tail < B - head && tail < N - head && built[B - 1 - tail] == now[N - 1 - tail]) ++tail;
  for (size_t i = 0; i < head; ++i) match[i] = static_cast<int32_t>(i);
  for (size_t i = 0; i < tail; ++i) match[N - 1 - i] = static_cast<int32_t>(B - 1 - i);
  // Between them, the longest run of lines kept alike, while the table for
  // it stays small; past that (edits far apart in a long source) a run
  // kept by the fewest edits, while they are few; past that the edited
  // stretch counts as new.
  const size_t b = B - head - tail, n = N - head - tail;
  LinePairs kept;
  constexpr int32_t kMostEdits = 200;
  if (b > 0 && n > 0 && (b + 1) * (n + 1) > 1'000'000) {
    kept = KeptByFewestEdits(built, now, head, b, n, kMostEdits);
  } else if (b > 0 && n > 0) {
    std::vector<int32_t> lcs((b + 1) * (n + 1), 0);
    auto at = [&](size_t i, size_t j) -> int32_t& { return lcs[i * (n + 1) + j]; };
    for (size_t i = b; i-- > 0;)
      for (size_t j = n; j-- > 0;)
        at(i, j) = built[head + i] == now[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    for (size_t i = 0, j = 0; i < b && j < n;) {
      if (built[head + i] == now[head + j]) kept.emplace_back(head + i++, head + j++);
      else if (at(i + 1, j) >= at(i, j + 1)) ++i;
      else ++j;
    }
  }
  kept.emplace_back(B - tail, N - tail);  // the end of the stretch
  size_t fromBuilt = head, fromNow = head;
  for (const auto& [kb, kn] : kept) {
    if (kb - fromBuilt == kn - fromNow)
      for (size_t k = 0; k < kn - fromNow; ++k) match[fromNow + k] = static_cast<int32_t>(fromBuilt + k);
    if (kn < N - tail) match[kn] = static_cast<int32_t>(kb);
    fromBuilt = kb + 1;
    fromNow = kn + 1;
  }
  return match;
}

int32_t ProgramLineOf(MainWindow& w, EditBuffer* buffer, int32_t line) {
  const std::vector<int32_t>& match = MatchOfBuffer(w, buffer);
  if (match.empty()) return line;
  return line >= 0 && line < static_cast<int32_t>(match.size()) ? match[static_cast<size_t>(line)] : -1;
}

int32_t EditorLineOf(MainWindow& w, EditBuffer* buffer, int32_t programLine) {
  const std::vector<int32_t>& match = MatchOfBuffer(w, buffer);
  if (match.empty()) return programLine;
  return MatchedLineNow(match, programLine);
}

int32_t MatchedLineNow(const std::vector<int32_t>& match, int32_t builtLine) {
  int32_t before = -1;
  for (size_t i = 0; i < match.size(); ++i) {
    if (match[i] == builtLine) return static_cast<int32_t>(i);
    if (match[i] >= 0 && match[i] < builtLine) before = static_cast<int32_t>(i);
  }
  return std::min(before + 1, static_cast<int32_t>(match.size()) - 1);
}

void DeleteAllBreakpoints(MainWindow& w) {
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) CodeView_ClearBreakpoints(&b->View);
  w.Debug.ClosedBreakpoints.clear();  // all of them: a file opened again brings none back
  if (w.Debug.DebugActive) DapClearBreakpoints();
  RefreshBreakpointList(w);
}

int32_t BreakpointCount(const MainWindow& w) {
  int32_t n = 0;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b) n += static_cast<int32_t>(CodeView_GetBreakpointLines(&b->View).size());
  return n;
}

}  // namespace vx
