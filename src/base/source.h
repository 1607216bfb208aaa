// The source table: every text of a run (files from disk, overlays of unsaved
// editor text, texts the compiler makes itself) with a 1-based file id, placed
// in one 32-bit global offset space that starts at 1 (0 is "no location").
// A file covers the offsets base .. base + length, the last being its
// end-of-text position. Tokens, nodes and diagnostics carry global offsets;
// this module turns them back into file, line and column.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fs.h"

namespace vexa {

struct StringInterner;

// A start and an end global offset; start 0 means no location.
struct SourceRange {
  int32_t start = 0;
  int32_t end = 0;
};

struct LineMapping {
  int32_t fromLine;    // physical line from which the mapping holds
  int32_t toLine;      // the line number fromLine is presumed to have
  int32_t fileNameId;  // interned presumed file name
};

// A file's text as the table holds it: its own bytes, or a large file's
// mapping when the run is a process of its own (the bytes are then never
// copied; rewriting a byte at load changes only the run's view), or a text
// its caller holds for the whole run, read in place until a byte of it is
// to be rewritten, which copies it first. Reads like a std::string; a NUL
// byte follows the last byte either way.
class SourceText {
 public:
  SourceText() = default;
  SourceText(std::string text) : owned_(std::move(text)) {}
  explicit SourceText(vx::MappedFile mapped) : mapped_(std::move(mapped)) {}
  // `text` must stay as it is, with a NUL byte after it, while this or a
  // text moved from it is read.
  static SourceText InPlace(std::string_view text) {
    SourceText s;
    s.inPlace_ = text;
    return s;
  }
  SourceText(SourceText&&) noexcept = default;
  SourceText& operator=(SourceText&&) noexcept = default;
  // A copy owns its bytes.
  SourceText(const SourceText& other) : owned_(other.view()) {}
  SourceText& operator=(const SourceText& other) {
    if (this != &other) *this = SourceText(std::string(other.view()));
    return *this;
  }

  const char* data() const {
    if (!inPlace_.empty()) return inPlace_.data();
    return mapped_.empty() ? owned_.data() : mapped_.data();
  }
  char* data() {
    if (!inPlace_.empty()) {
      owned_ = std::string(inPlace_);
      inPlace_ = {};
    }
    return mapped_.empty() ? owned_.data() : mapped_.data();
  }
  size_t size() const {
    if (!inPlace_.empty()) return inPlace_.size();
    return mapped_.empty() ? owned_.size() : mapped_.size();
  }
  bool empty() const { return size() == 0; }
  const char& operator[](size_t i) const { return data()[i]; }
  const char& back() const { return data()[size() - 1]; }
  std::string_view view() const { return std::string_view(data(), size()); }
  operator std::string_view() const { return view(); }
  std::string substr(size_t pos, size_t n = std::string::npos) const { return std::string(view().substr(pos, n)); }
  friend bool operator==(const SourceText& a, std::string_view b) { return a.view() == b; }

 private:
  std::string owned_;
  vx::MappedFile mapped_;
  std::string_view inPlace_;
};

struct SourceFile {
  int32_t path = 0;  // interned normalised path (the name for made-up texts)
  int32_t name = 0;  // interned name as the caller gave it; shown in messages
  SourceText text;  // decoded to UTF-8, lone CR turned into LF
  std::vector<int32_t> lineStarts;  // element k: where line k + 1 begins; [0] is 0
  // Element k: where line k + 1 has its first tab, NUL or non-ASCII byte (the
  // line's end when none). A column before it is its distance from the
  // line's start, so even a very long line resolves every offset at once.
  // Left empty when plainText says that no line has such a byte.
  std::vector<int32_t> lineWideFrom;
  // Past that byte, a long line keeps where a scan of it for columns stands
  // every few hundred bytes (local offset, columns before it), in offset
  // order, so a column is counted from the nearest place before it.
  std::vector<std::pair<int32_t, int32_t>> columnMarks;
  int64_t encoding = 0;             // SourceEncoding of the bytes as loaded
  int32_t base = 0;
  // FNV-1a of the decoded text before CR rewriting, 0 when empty; read it
  // through SourceFileHash. Few runs ask for it, so a text is hashed on the
  // first request, except one whose lone CRs get rewritten at load.
  mutable uint32_t hash = 0;
  mutable bool hashKnown = false;
  bool synthetic = false;
  // For a file read from disk: its size, a TAB and Fnv1aHex of its bytes as
  // read, the form a cache entry records of a source (SourceStamp). The file
  // may be saved again while the run goes on; an entry must record the text
  // that was compiled, not the one on disk when the entry is written. Read
  // it through SourceLoadedStamp: only runs that store cache entries ask,
  // so while `text` still holds the bytes as read (stampFromText), the
  // stamp is taken from it on the first request, as the hash is.
  mutable std::string loadedStamp;
  mutable bool stampFromText = false;
  bool plainText = false;  // no tab, NUL or non-ASCII byte anywhere in text
  int32_t invalidUtf8At = -1;  // first bad byte when the encoding is "bytes"
  std::vector<LineMapping> lineMappings;
  int32_t originFile = 0;
  std::vector<int32_t> originOffsets;

  int32_t length() const { return static_cast<int32_t>(text.size()); }
};

struct SourceLocation {
  int32_t file = 0;
  int32_t line = 0;          // presumed line, after #line mappings
  int32_t physicalLine = 0;  // 1-based line in the file itself
  int32_t column = 0;        // 1-based display column
  int32_t offset = 0;        // local byte offset
  int32_t lineFileNameId = 0;
};

struct SourceTable {
  std::vector<std::unique_ptr<SourceFile>> files;  // id n is element n - 1
  int32_t nextBase = 1;
  StringInterner* interner = nullptr;  // not owned
  std::vector<int32_t> pathIndex;      // file id by interned path id
  int32_t builtinNameId = 0;
  // The first and last global offsets of each file named "<builtin>", in
  // the order of adding, which is rising: the declaration passes ask of
  // nearly every name whether it is the prelude's, and a range read
  // answers without searching the files for the offset.
  std::vector<std::pair<int32_t, int32_t>> builtinRanges;
  // Files of a megabyte and more are mapped, not read, when set: only for a
  // compile in a process of its own, as a file shrinking under its mapping
  // would fault whoever reads it (an IDE must not). Off unless the owner
  // sets it; a compile context sets it for a run of its own process.
  bool mapsLargeFiles = false;
  std::vector<std::string> overlayKeys;  // normalised absolute paths
  std::vector<std::string> overlayTexts;
};

void InitSourceTable(SourceTable& t);
void SetSourceTableInterner(SourceTable& t, StringInterner* in);
void FreeSourceTable(SourceTable& t);
int32_t SourceFileCount(const SourceTable& t);
// What the table holds at a moment, to give back the files added since.
struct SourceTableMark {
  int32_t files = 0;
  int32_t nextBase = 1;
  size_t builtinRanges = 0;
};
SourceTableMark MarkSourceTable(const SourceTable& t);
// Drops the files added since `m` with their path lookups and ranges, so
// that loading them again gives them the same ids and offsets.
void RollBackSourceTable(SourceTable& t, const SourceTableMark& m);
// The record, or null for 0 and ids above the count.
const SourceFile* SourceFileAt(const SourceTable& t, int32_t file);
int64_t SourceBytesTotal(const SourceTable& t);
uint32_t SourceFileHash(const SourceFile& f);
// The file's loadedStamp; "" for a text not read from disk.
const std::string& SourceLoadedStamp(const SourceFile& f);

// The path normal form used for identity: absolute and lexically normalised.
std::string NormalizeSourcePath(std::string_view path);

// Always adds a new file.
int32_t AddSourceFile(SourceTable& t, std::string_view path, std::string_view name, std::string_view bytes,
                      bool synthetic);
// Loads a file once per run, consulting the overlays first; 0 with the
// system's reason in `failure` when it cannot be read.
int32_t LoadSourceFile(SourceTable& t, std::string_view path, std::string& failure);
// Registers in-memory text that stands for the file at `path`.
void AddSourceOverlay(SourceTable& t, std::string_view path, std::string_view text);
int32_t LoadSourceOverlay(SourceTable& t, std::string_view path, std::string_view text);
// As LoadSourceOverlay, reading `text` in place (see SourceText::InPlace)
// rather than copying it: for a large text the run's caller holds anyway.
int32_t LoadSourceInPlace(SourceTable& t, std::string_view path, std::string_view text);
// A made-up text under `name` ("<builtin>", "<paste>", ...), not in the path index.
int32_t AddSourceText(SourceTable& t, std::string_view name, std::string_view text);
int32_t FindSourceFileByPath(SourceTable& t, std::string_view normalisedPath);
void SetOriginMap(SourceTable& t, int32_t file, int32_t origin, const std::vector<int32_t>& offsets);
void AddLineMapping(SourceTable& t, int32_t file, int32_t fromLine, int32_t toLine, int32_t fileNameId, bool hasName);

inline SourceRange SpanAt(int32_t offset) { return SourceRange{offset, offset}; }
int32_t GlobalOffset(const SourceTable& t, int32_t file, int32_t local);
int32_t OriginGlobalOffset(const SourceTable& t, int32_t file, int32_t local);
// Local offset of a global one; (0, 0) for offset 0 or an offset in no file.
int32_t LocalOffset(const SourceTable& t, int32_t global, int32_t& file);
// File id and 1-based physical line; (0, 0) for no file.
int32_t LineAtOffset(const SourceTable& t, int32_t global, int32_t& line);
SourceLocation ResolveLocation(const SourceTable& t, int32_t global);
// A name as its declaration at `declOffset` spells it (names are interned
// lower-cased); `lowerName` itself when the source there spells another name.
std::string DeclaredSpelling(const SourceTable& t, const std::string& lowerName, int32_t declOffset);
// The same without the column (0), for callers that show only a file or a
// line: a column costs a walk along its line.
SourceLocation ResolveLine(const SourceTable& t, int32_t global);
std::string LocationFileName(const SourceTable& t, const SourceLocation& loc);
bool IsBuiltinOffset(SourceTable& t, int32_t global);

std::string SourceFileName(const SourceTable& t, int32_t file);  // "<none>" for no file
std::string SourceFilePath(const SourceTable& t, int32_t file);  // "" for no file
int32_t SourceLineCount(const SourceTable& t, int32_t file);
int32_t LineStartOffset(const SourceTable& t, int32_t file, int32_t line);
int32_t SourceLineLength(const SourceTable& t, int32_t file, int32_t line);
std::string SourceLineText(const SourceTable& t, int32_t file, int32_t line);

}  // namespace vexa
