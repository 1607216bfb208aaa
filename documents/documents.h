// File-level operations on one open buffer: telling file kinds apart by
// name, loading a file into a buffer with its encoding and line ends,
// writing it back atomically with the guard against silently replaced
// characters, and telling whether the file changed on disk since. The
// module keeps no state of its own; everything it changes lives in the
// buffer. Reading, decoding and encoding are core/docio's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

// The designers that can show a buffer; their records belong to them.
struct DesignSurface;
struct ReportSurface;
struct FormLineEdit;

namespace vx {

// What the file system says of a path; all zero when it cannot be examined.
struct DiskStamp {
  uint8_t Exists = 0;
  int64_t Size = 0;
  int64_t ModifiedTime = 0;  // only ever compared for equality
  bool operator==(const DiskStamp&) const = default;
};

// The encoding a document is written in: 0 ANSI, 1 UTF-8, 2 UTF-8 with
// byte-order mark, 3 UTF-16 with byte-order mark (core/docio's codes).
using TextEncoding = int64_t;

// One open file or untitled text. The window owns its buffers; a buffer owns
// its code view and its designer.
struct EditBuffer {
  std::u16string Path;          // full path; empty while untitled
  std::u16string UntitledName;  // shown while Path is empty
  TextEncoding Encoding = 1;
  int64_t LineEnding = 2;  // 0 CRLF, 1 CR, 2 LF: the editing component's numbering
  uint8_t LossyAccepted = 0;  // the user accepted replaced characters on writing
  // The file as last loaded ended in half a UTF-16 unit, which the text
  // does not hold: writing it over that file loses the byte.
  uint8_t OddByteDropped = 0;
  // Bytes of that file were no characters and are U+FFFD in the text:
  // writing it puts that character in their place.
  uint8_t BytesReplaced = 0;
  CodeView View;
  DiskStamp DiskLoaded;  // as last loaded, written under its path or moved
  DiskStamp DiskSeen;    // equal to DiskLoaded except while the file is missing
  // The Fnv1a64 sum of the file's bytes when last loaded, written or seen,
  // and the stamp the file had then: two writes within the file system's
  // time step (a second on some) can leave one stamp on other bytes.
  uint64_t DiskSum = 0;
  DiskStamp SummedStamp;
  // DiskSum is still to be taken from the text as loaded (a file read ahead
  // at start): SettleDiskSum takes it, and every reader of DiskSum asks it
  // first.
  uint8_t DiskSumLater = 0;
  // The user kept the text over a newer file on disk (1), or the file went
  // missing so the buffer holds the only copy (2): the buffer counts as
  // modified even at its undo save point, until it is saved or loaded.
  uint8_t DiffersFromDisk = 0;
  // The user may not write the file (when it was loaded): the view is
  // read-only and the tab and status bar say so.
  uint8_t Unwritable = 0;
  DesignSurface* FormDesigner = nullptr;
  ReportSurface* ReportDesigner = nullptr;
  // The closing lines Enter inserted below new blocks, each while the user
  // may still type its twin: the marks that follow the closer's line and
  // the opening line of its block, and the closer as it was inserted.
  struct InsertedCloser {
    int32_t CloserMark = -1;
    int32_t OpenerMark = -1;
    std::u16string Text;
  };
  std::vector<InsertedCloser> InsertedClosers;
  // Inserted closers whose Enter an undo took back, each with the mark of
  // the line Enter was pressed on, while a redo may bring the closer back
  // two lines below it; that makes it an inserted closer again.
  struct TakenBackCloser {
    int32_t OpenerMark = -1;
    std::u16string Text;
  };
  std::vector<TakenBackCloser> TakenBackClosers;
  // Marks (-1 for none) on the line last typed on, whose closing or middle
  // word is finished when the caret leaves it or the buffer is saved, and on
  // the new line auto-indent filled, emptied then while it is still blank.
  int32_t TypedLineMark = -1;
  int32_t IndentedLineMark = -1;
  // The form's controls whose keys moved in the project's language tables
  // since the form was last saved, as (old name, new name), oldest first:
  // the tables are written at once, so a form closed without saving takes
  // them back, or its translations would stay under names it never kept.
  std::vector<std::pair<std::u16string, std::u16string>> TableRenames;
};

DiskStamp StatFile(std::u16string_view path);
// Vexa source names (.vexa .ve .bas .vh, letter case ignored) and the empty path.
bool IsSourceFileName(std::u16string_view path);
bool IsGeneratedSourceFile(std::u16string_view path);  // ends in ".design.vexa"
bool IsFormFile(std::u16string_view path);
bool IsReportFile(std::u16string_view path);
// The text after the last full stop of the file name, unless that full stop
// starts the name; none without one.
Optional<std::u16string> FileExtension(std::u16string_view path);
// The part of a path after its last separator (either slash).
std::u16string FileNameOf(std::u16string_view path);
// The file name without its folder and its last extension.
std::u16string FileStem(std::u16string_view path);
// Tells the buffer's form designer the file it now belongs to: the form is
// checked under that file's stem.
void FollowBufferPath(EditBuffer& buffer);

std::u16string GetBufferName(const EditBuffer& buffer);
bool IsUntitled(const EditBuffer& buffer);
// The view has changes since its save point, or the text was kept over a
// newer file on disk.
bool IsBufferModified(EditBuffer& buffer);
std::u16string GetBufferText(EditBuffer& buffer);
// The buffer's UTF-8 text as its editor holds it, read in place: valid
// until the next change of the text.
std::string_view BufferTextInPlace(EditBuffer& buffer);
// Takes the sum a load left for later (EditBuffer::DiskSumLater): from the
// text while it is the file's as loaded, else from the file while its stamp
// is the one loaded. Cheap once taken.
void SettleDiskSum(EditBuffer& buffer);

struct PreloadedDocument;

// Fills the buffer from the file; on failure the buffer is untouched and the
// failure is the file system's error text ("no such file or directory").
// With a preloaded document of the file (documents/preload.h) the buffer
// takes that instead of reading, while the file is as it was when read; the
// record's document is consumed (taken or dropped) whenever it names the path.
Result<void> LoadBuffer(EditBuffer& buffer, std::u16string_view path, PreloadedDocument* preloaded = nullptr);
// LoadBuffer from the buffer's own path, keeping the caret and the first line shown.
// A designer that can't show the new text goes; `whyNoDesigner`, when given,
// then receives the reason in the reader's words.
Result<void> ReloadBuffer(EditBuffer& buffer, std::u16string* whyNoDesigner = nullptr);
// Writing now would replace characters the encoding cannot hold, unaccepted.
bool WouldBeLossy(EditBuffer& buffer);
// Writes the text to `path`; the buffer keeps its path, stamps and modified
// state. Fails with "lossy" (nothing written) when characters would be
// replaced without acceptance, or with the file system's error text.
Result<void> WriteBuffer(EditBuffer& buffer, std::u16string_view path, bool acceptLossy);
// WriteBuffer, then the buffer belongs to `path` and is no longer modified.
Result<void> WriteBufferAs(EditBuffer& buffer, std::u16string_view path, bool acceptLossy);
// The file differs from both stamps the buffer holds; false while untitled.
bool HasChangedOnDisk(EditBuffer& buffer);
// The file keeps the stamp it had when last loaded or written, yet holds
// other bytes: another program wrote it within the file system's time step
// (a second on some) and kept its size. Reads the file, so it is asked
// before a save, not on every check; the new bytes count as seen after.
bool RewrittenUnseen(EditBuffer& buffer);
void UpdateHighlighting(EditBuffer& buffer);

// A design surface for the form (or the report's canvas for the report) the
// buffer's text holds, made under the parent; false (the buffer stays text)
// when it can't be made or the text does not read as one.
// `why`, when given, receives the reason the text is no form (no report) it
// can show.
bool OpenFormDesigner(EditBuffer& buffer, VX_WIDGET* parent, int32_t id, std::u16string* why = nullptr);
bool OpenReportDesigner(EditBuffer& buffer, VX_WIDGET* parent, int32_t id, std::u16string* why = nullptr);

// The view's text becomes `text`, changing only the run of lines that
// differs, as one undo step; nothing at all when the texts are equal.
void ReplaceBufferText(EditBuffer& buffer, std::u16string_view text);
// Each edit's lines, which must read its `before` (line ends aside), become
// its `after`, all in one undo step; false, nothing changed, when some
// line does not read as told. The caret keeps its place in the text.
bool ReplaceBufferLines(EditBuffer& buffer, const std::vector<FormLineEdit>& edits);

VX_WIDGET* BufferViewWidget(EditBuffer& buffer);
VX_WIDGET* DesignerWidget(EditBuffer& buffer);
VX_WIDGET* DesignerFocusWidget(EditBuffer& buffer);
bool BufferOwnsWidget(EditBuffer& buffer, VX_WIDGET* widget);
// Destroys the designers and the code view, in that order.
void FreeBufferViews(EditBuffer& buffer);

}  // namespace vx
