#include "documents/documents.h"
#include "documents/preload.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/surface/surface.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"

namespace vx {

namespace {

void FreeReportDesigner(EditBuffer& buffer) {
  if (ReportSurface* surface = buffer.ReportDesigner) {
    ReportSurface_Destroy(surface);
    delete surface;
  }
  buffer.ReportDesigner = nullptr;
}

bool EndsWithLower(std::u16string_view path, std::u16string_view suffix) {
  if (path.size() < suffix.size()) return false;
  return LowerText(std::u16string(path.substr(path.size() - suffix.size()))) == suffix;
}

size_t NameStart(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? 0 : cut + 1;
}

TextFormat FormatOf(const EditBuffer& b) {
  TextFormat f;
  f.encoding = b.Encoding;
  f.lineEnding = b.LineEnding;
  f.lossAccepted = b.LossyAccepted != 0;
  f.oddByteDropped = b.OddByteDropped != 0;
  f.bytesReplaced = b.BytesReplaced != 0;
  return f;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find(u'\n', start);
    if (nl == std::u16string_view::npos) break;
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Lines compare without a carriage return before their line feed, so a
// text handed over with other line ends than the view's is not taken for a
// change of every line.
bool SameLine(std::u16string_view a, std::u16string_view b) {
  if (!a.empty() && a.back() == u'\r') a.remove_suffix(1);
  if (!b.empty() && b.back() == u'\r') b.remove_suffix(1);
  return a == b;
}

int64_t Utf8Length(std::u16string_view s) { return static_cast<int64_t>(Utf8FromUtf16(s).size()); }

}  // namespace

DiskStamp StatFile(std::u16string_view path) {
  DiskStamp s;
  if (path.empty()) return s;
  const FileFacts f = QueryFile(U8(path));
  if (!f.exists) return s;
  s.Exists = 1;
  s.Size = static_cast<int64_t>(f.size);
  s.ModifiedTime = static_cast<int64_t>(f.writeTicks);
  return s;
}

Optional<std::u16string> FileExtension(std::u16string_view path) {
  const std::u16string_view name = path.substr(NameStart(path));
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos || dot == 0) return {};
  return std::u16string(name.substr(dot + 1));
}

std::u16string FileNameOf(std::u16string_view path) { return std::u16string(path.substr(NameStart(path))); }

std::u16string FileStem(std::u16string_view path) {
  std::u16string name = FileNameOf(path);
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  return name;
}

bool IsSourceFileName(std::u16string_view path) { return path.empty() || HasSourceExtension(path); }

bool IsGeneratedSourceFile(std::u16string_view path) { return EndsWithLower(path, u".design.vexa"); }
bool IsFormFile(std::u16string_view path) { return EndsWithLower(path, u".vxform"); }
bool IsReportFile(std::u16string_view path) { return EndsWithLower(path, u".vxreport"); }

std::u16string GetBufferName(const EditBuffer& buffer) {
  return buffer.Path.empty() ? buffer.UntitledName : FileNameOf(buffer.Path);
}

bool IsUntitled(const EditBuffer& buffer) { return buffer.Path.empty(); }
bool IsBufferModified(EditBuffer& buffer) { return buffer.DiffersFromDisk != 0 || CodeView_IsModified(&buffer.View); }
std::u16string GetBufferText(EditBuffer& buffer) { return CodeView_GetText(&buffer.View); }

std::string_view BufferTextInPlace(EditBuffer& buffer) {
  if (!CodeView_IsValid(&buffer.View)) return {};
  VX_WIDGET* editor = CodeView_GetEditor(&buffer.View);
  constexpr uint32_t kGetCharacterPointer = 2520;
  const auto* text = reinterpret_cast<const char*>(vxCodeEdit_Send(editor, kGetCharacterPointer));
  const int64_t length = CodeView_GetLength(&buffer.View);
  return text && length > 0 ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

namespace {

// The sum of the text as the editor holds it, in its two parts around the
// editing gap: asking for the text in one piece would first make room past
// its end, a copy of the whole text into a larger buffer (some 5 MB for a
// 100,000-line file, and as much resident after).
uint64_t SumOfTextInPlace(EditBuffer& buffer, uint64_t start) {
  if (!CodeView_IsValid(&buffer.View)) return start;
  VX_WIDGET* editor = CodeView_GetEditor(&buffer.View);
  constexpr uint32_t kGetRangePointer = 2643, kGetGapPosition = 2644;
  const int64_t length = CodeView_GetLength(&buffer.View);
  const int64_t gap = std::clamp<int64_t>(vxCodeEdit_Send(editor, kGetGapPosition), 0, length);
  uint64_t sum = start;
  for (const auto& [from, count] : {std::pair{int64_t{0}, gap}, std::pair{gap, length - gap}}) {
    if (count <= 0) continue;
    // A range on one side of the gap is read where it lies, nothing moved.
    const auto* text = reinterpret_cast<const char*>(
        vxCodeEdit_Send(editor, kGetRangePointer, static_cast<uint64_t>(from), count));
    if (text) sum = Fnv1a64(std::string_view(text, static_cast<size_t>(count)), sum);
  }
  return sum;
}

}  // namespace

void SettleDiskSum(EditBuffer& buffer) {
  if (!buffer.DiskSumLater) return;
  buffer.DiskSumLater = 0;
  // The text is the file's bytes after its mark until the first change:
  // one that moves it from the save point or gives it an undo step.
  if (!CodeView_IsModified(&buffer.View) && !CodeView_CanUndo(&buffer.View)) {
    const uint64_t start = buffer.Encoding == kEncodingUtf8Bom ? Fnv1a64("\xEF\xBB\xBF") : kFnv1a64Start;
    buffer.DiskSum = SumOfTextInPlace(buffer, start);
    return;
  }
  // Changed before the sum was taken (keys typed while the window first
  // showed): the file, as long as it is the one loaded, has those bytes.
  buffer.DiskSum = 0;
  if (IsUntitled(buffer) || StatFile(buffer.Path) != buffer.SummedStamp) return;
  if (auto bytes = ReadFileBytes(U8(buffer.Path))) buffer.DiskSum = Fnv1a64(bytes.Value());
}

void UpdateHighlighting(EditBuffer& buffer) {
  // Only vexa sources are coloured; every other file (project.toml and the
  // settings among them) is plain text.
  CodeView_SetLexerName(&buffer.View, "vexa");
  CodeView_SetHighlighting(&buffer.View, IsSourceFileName(buffer.Path));
}

Result<void> LoadBuffer(EditBuffer& buffer, std::u16string_view path, PreloadedDocument* preloaded) {
  SciVxLoader document = nullptr;
  if (preloaded && preloaded->Path == path) std::swap(document, preloaded->Document);
  // What was read ahead is the file's text only while the file keeps the
  // stamp taken before that read: one changed or gone since is read now (or
  // fails), as it would be without the preload.
  if (document && StatFile(path) != preloaded->Disk) {
    CodeView_DropDocument(document);
    document = nullptr;
  }
  DiskStamp disk;
  uint64_t sum = 0;
  bool sumLater = false;
  if (document && CodeView_AttachDocument(&buffer.View, document)) {
    buffer.Encoding = preloaded->Encoding;
    buffer.LossyAccepted = 0;
    buffer.OddByteDropped = preloaded->OddByteDropped ? 1 : 0;
    buffer.BytesReplaced = preloaded->BytesReplaced ? 1 : 0;
    buffer.LineEnding = preloaded->LineEnding.ValueOr(buffer.LineEnding);
    disk = preloaded->Disk;
    sum = preloaded->Sum;
    sumLater = preloaded->SumLater;
  } else {
    FsError error;
    auto doc = ReadDocumentUtf8(U8(path), &error);
    if (!doc) return Failed{std::u16string(U16(FsErrorText(error.kind)))};
    DocumentUtf8& d = doc.Value();
    buffer.Encoding = d.encoding;
    buffer.LossyAccepted = 0;
    buffer.OddByteDropped = d.oddByteDropped ? 1 : 0;
    buffer.BytesReplaced = d.bytesReplaced ? 1 : 0;
    buffer.LineEnding = LineEndingOrDefault(d.text, buffer.LineEnding);
    CodeView_SetReadOnly(&buffer.View, false);
    CodeView_LoadTextUtf8(&buffer.View, d.text);
    disk = StatFile(path);
    sum = d.sum;
  }
  CodeView_SetEOLMode(&buffer.View, static_cast<int32_t>(buffer.LineEnding), false);
  // A file the user may not write opens read-only: its edits could not be saved.
  buffer.Unwritable = MayWriteExistingFile(U8(path)) ? 0 : 1;
  CodeView_SetReadOnly(&buffer.View, IsGeneratedSourceFile(path) || buffer.Unwritable);
  buffer.Path = std::u16string(path);
  UpdateHighlighting(buffer);
  buffer.DiskLoaded = buffer.DiskSeen = buffer.SummedStamp = disk;
  buffer.DiskSum = sum;
  buffer.DiskSumLater = sumLater ? 1 : 0;
  buffer.DiffersFromDisk = 0;
  return {};
}

Result<void> ReloadBuffer(EditBuffer& buffer, std::u16string* whyNoDesigner) {
  // A line of the file: loading the text unfolds every block above it.
  const int64_t firstLine = CodeView_GetTopDocLine(&buffer.View);
  const int64_t caret = CodeView_GetCaretPos(&buffer.View);
  // Loading the text drops every marker; the user's bookmarks and
  // breakpoints stay on their line numbers, as far as the new text reaches.
  std::vector<int32_t> bookmarks = CodeView_GetBookmarkLines(&buffer.View);
  std::vector<int32_t> breakpoints = CodeView_GetBreakpointLines(&buffer.View);
  const std::u16string path = buffer.Path;
  auto r = LoadBuffer(buffer, path);
  if (!r) return r;
  CodeView_GotoPos(&buffer.View, std::min(caret, CodeView_GetLength(&buffer.View)));
  CodeView_SetTopDocLine(&buffer.View, firstLine);
  const int64_t lines = CodeView_GetLineCount(&buffer.View);
  for (std::vector<int32_t>* kept : {&bookmarks, &breakpoints})
    kept->erase(std::remove_if(kept->begin(), kept->end(), [&](int32_t line) { return line >= lines; }), kept->end());
  CodeView_SetBookmarkLines(&buffer.View, bookmarks);
  CodeView_SetBreakpointLines(&buffer.View, breakpoints);
  // A designer that can't read the new text goes; the buffer shows as text.
  if (buffer.FormDesigner && !LoadFormText(buffer.FormDesigner, GetBufferText(buffer), whyNoDesigner)) {
    DestroySurfaceWidgets(buffer.FormDesigner);
    delete buffer.FormDesigner;
    buffer.FormDesigner = nullptr;
  }
  if (buffer.ReportDesigner && !ReportSurface_LoadText(buffer.ReportDesigner, GetBufferText(buffer), whyNoDesigner))
    FreeReportDesigner(buffer);
  return {};
}

bool WouldBeLossy(EditBuffer& buffer) {
  return EncodeForSave(FormatOf(buffer), GetBufferText(buffer)).needsConfirmation;
}

namespace {

// WriteBuffer, giving the Fnv1a64 sum of the bytes written in `sum`.
Result<void> WriteBufferSummed(EditBuffer& buffer, std::u16string_view path, bool acceptLossy, uint64_t& sum) {
  if (acceptLossy) buffer.LossyAccepted = 1;
  const EncodedText e = EncodeForSave(FormatOf(buffer), GetBufferText(buffer));
  if (e.needsConfirmation) return Failed{std::u16string(u"lossy")};
  FsError error;
  if (!WriteDocumentBytes(U8(path), e.bytes, &error)) return Failed{std::u16string(U16(FsErrorText(error.kind)))};
  buffer.OddByteDropped = buffer.BytesReplaced = 0;  // the file is now what the text says
  sum = Fnv1a64(e.bytes);
  return {};
}

}  // namespace

Result<void> WriteBuffer(EditBuffer& buffer, std::u16string_view path, bool acceptLossy) {
  uint64_t sum = 0;
  return WriteBufferSummed(buffer, path, acceptLossy, sum);
}

Result<void> WriteBufferAs(EditBuffer& buffer, std::u16string_view path, bool acceptLossy) {
  // A view made read-only only because its file could not be written
  // becomes writable with a file the user may write; one of generated
  // source stays read-only under any name.
  const bool lockedByFile = buffer.Unwritable && !IsGeneratedSourceFile(buffer.Path);
  uint64_t sum = 0;
  auto r = WriteBufferSummed(buffer, path, acceptLossy, sum);
  if (!r) return r;
  buffer.Path = std::u16string(path);
  if (buffer.Unwritable && MayWriteExistingFile(U8(path))) {
    buffer.Unwritable = 0;
    if (lockedByFile) CodeView_SetReadOnly(&buffer.View, false);
  }
  FollowBufferPath(buffer);
  UpdateHighlighting(buffer);
  CodeView_SetSavePoint(&buffer.View);
  buffer.DiskLoaded = buffer.DiskSeen = buffer.SummedStamp = StatFile(buffer.Path);
  buffer.DiskSum = sum;
  buffer.DiskSumLater = 0;
  buffer.DiffersFromDisk = 0;
  return {};
}

bool HasChangedOnDisk(EditBuffer& buffer) {
  if (IsUntitled(buffer)) return false;
  const DiskStamp now = StatFile(buffer.Path);
  return now != buffer.DiskLoaded && now != buffer.DiskSeen;
}

bool RewrittenUnseen(EditBuffer& buffer) {
  if (IsUntitled(buffer) || !buffer.SummedStamp.Exists) return false;
  const DiskStamp now = StatFile(buffer.Path);
  if (now != buffer.DiskLoaded || now != buffer.SummedStamp) return false;
  SettleDiskSum(buffer);
  auto bytes = ReadFileBytes(U8(buffer.Path));
  if (!bytes) return false;
  const uint64_t sum = Fnv1a64(bytes.Value());
  if (sum == buffer.DiskSum) return false;
  buffer.DiskSum = sum;
  return true;
}

bool OpenFormDesigner(EditBuffer& buffer, VX_WIDGET* parent, int32_t id, std::u16string* why) {
  InitDesignSurfaceModule();
  auto* surface = new DesignSurface;
  InitDesignSurface(*surface);
  if (!CreateSurfaceWidgets(surface, parent, id)) {
    delete surface;
    return false;
  }
  SetSurfaceModuleName(surface, FileStem(buffer.Path));
  if (!LoadFormText(surface, GetBufferText(buffer), why)) {
    DestroySurfaceWidgets(surface);
    delete surface;
    return false;
  }
  buffer.FormDesigner = surface;
  return true;
}

void FollowBufferPath(EditBuffer& buffer) {
  if (buffer.FormDesigner) SetSurfaceModuleName(buffer.FormDesigner, FileStem(buffer.Path));
}
bool OpenReportDesigner(EditBuffer& buffer, VX_WIDGET* parent, int32_t id, std::u16string* why) {
  auto* surface = new ReportSurface;
  if (!ReportSurface_Create(surface, parent, id)) {
    delete surface;
    return false;
  }
  if (!ReportSurface_LoadText(surface, GetBufferText(buffer), why)) {
    ReportSurface_Destroy(surface);
    delete surface;
    return false;
  }
  buffer.ReportDesigner = surface;
  return true;
}


void ReplaceBufferText(EditBuffer& buffer, std::u16string_view text) {
  CodeView* v = &buffer.View;
  if (!CodeView_IsValid(v)) return;
  // A sum still due is of the text as loaded, which this is about to change.
  SettleDiskSum(buffer);
  const std::u16string current = CodeView_GetText(v);
  const auto cur = SplitLines(current);
  const auto next = SplitLines(text);
  const size_t n = cur.size(), m = next.size();
  size_t head = 0;
  while (head < n && head < m && SameLine(cur[head], next[head])) ++head;
  if (head == n && head == m) return;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && SameLine(cur[n - 1 - tail], next[m - 1 - tail])) ++tail;

  // Byte offsets of line starts in the view's text (lines split at "\n").
  std::vector<int64_t> start(n + 1, 0);
  for (size_t i = 0; i < n; ++i) start[i + 1] = start[i] + Utf8Length(cur[i]) + 1;
  const int64_t length = start[n] - 1;
  const std::u16string eol = CodeView_GetEOLText(v);
  std::u16string joined;
  for (size_t i = head; i < m - tail; ++i) {
    if (i > head) joined += eol;
    joined += next[i];
  }
  const size_t curEnd = n - tail;  // one past the last differing current line
  int64_t from, to;
  if (curEnd > head) {
    from = start[head];
    to = start[curEnd] - 1;  // end of the run's last line, before its "\n"
    if (curEnd < n && !cur[curEnd - 1].empty() && cur[curEnd - 1].back() == u'\r') --to;  // keep its CR LF whole
    if (m - tail == head) {
      // Lines only dropped: take one line break away with them.
      if (curEnd < n) {
        to = start[curEnd];
      } else {
        from = start[head] - 1;
        if (!cur[head - 1].empty() && cur[head - 1].back() == u'\r') --from;
      }
    }
  } else if (head < n) {
    // Lines only added before current line `head`.
    from = to = start[head];
    joined += eol;
  } else {
    // Lines only added after the last one.
    from = to = length;
    joined.insert(0, eol);
  }
  const int64_t caret = CodeView_GetCaretPos(v);
  CodeView_ReplaceRange(v, from, to, joined);
  const int64_t grown = Utf8Length(joined) - (to - from);
  CodeView_GotoPos(v, caret <= from ? caret : std::max(from, caret + grown));
}

bool ReplaceBufferLines(EditBuffer& buffer, const std::vector<FormLineEdit>& edits) {
  CodeView* v = &buffer.View;
  if (!CodeView_IsValid(v)) return false;
  // Every edit is checked before any is made. Each text is whole lines, so
  // the line after the last one told exists.
  const int64_t lineCount = CodeView_GetLineCount(v);
  for (const FormLineEdit& e : edits) {
    const std::vector<std::u16string_view> lines = SplitLines(e.before);
    const int64_t count = static_cast<int64_t>(lines.size()) - 1;
    if (e.firstLine < 0 || e.firstLine + count >= lineCount) return false;
    for (int64_t j = 0; j < count; ++j)
      if (!SameLine(CodeView_GetLineText(v, e.firstLine + j), lines[static_cast<size_t>(j)])) return false;
  }
  const std::u16string eol = CodeView_GetEOLText(v);
  int64_t caret = CodeView_GetCaretPos(v);
  CodeView_BeginUndoStep(v);
  // The last edit first, so that the earlier ones keep their positions.
  for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
    const int64_t count = static_cast<int64_t>(SplitLines(e->before).size()) - 1;
    const std::vector<std::u16string_view> after = SplitLines(e->after);
    std::u16string joined;
    for (size_t j = 0; j + 1 < after.size(); ++j) {
      joined += after[j];
      joined += eol;
    }
    const int64_t from = CodeView_GetLineStartPosition(v, e->firstLine);
    const int64_t to = CodeView_GetLineStartPosition(v, e->firstLine + count);
    CodeView_ReplaceRange(v, from, to, joined);
    const int64_t grown = Utf8Length(joined) - (to - from);
    if (caret > from) caret = std::max(from, caret + grown);
  }
  CodeView_EndUndoStep(v);
  CodeView_GotoPos(v, caret);
  return true;
}

VX_WIDGET* BufferViewWidget(EditBuffer& buffer) {
  if (VX_WIDGET* d = DesignerWidget(buffer)) return d;
  return CodeView_GetEditor(&buffer.View);
}

VX_WIDGET* DesignerWidget(EditBuffer& buffer) {
  if (buffer.ReportDesigner) return buffer.ReportDesigner->outer;
  return buffer.FormDesigner ? buffer.FormDesigner->SurfaceWidget : nullptr;
}
VX_WIDGET* DesignerFocusWidget(EditBuffer& buffer) {
  if (buffer.ReportDesigner) return buffer.ReportDesigner->canvas;
  return buffer.FormDesigner ? buffer.FormDesigner->CanvasWidget : nullptr;
}

bool BufferOwnsWidget(EditBuffer& buffer, VX_WIDGET* widget) {
  if (!widget) return false;
  return widget == CodeView_GetEditor(&buffer.View) || widget == DesignerFocusWidget(buffer);
}

void FreeBufferViews(EditBuffer& buffer) {
  if (DesignSurface* surface = buffer.FormDesigner) {
    DestroySurfaceWidgets(surface);
    delete surface;
  }
  buffer.FormDesigner = nullptr;
  FreeReportDesigner(buffer);
  CodeView_Destroy(&buffer.View);
}

}  // namespace vx
