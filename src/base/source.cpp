#include "src/base/source.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstring>
#include <utility>

#include "platform/fs.h"
#include "platform/host.h"
#include "src/base/interner.h"
#include "src/base/paths.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// Columns count tabs to the next multiple of 8.
constexpr int kSourceTabWidth = 8;
// Bytes between the column marks of a long line.
constexpr int64_t kColumnMarkStep = 256;
// A file at least this long is mapped rather than read where the table may
// map files: below it reading costs less than setting up a mapping.
constexpr size_t kMapFilesFrom = size_t{1} << 20;

}  // namespace

void InitSourceTable(SourceTable& t) {
  t.files.clear();
  t.nextBase = 1;
  t.interner = nullptr;
  t.pathIndex.clear();
  t.builtinNameId = 0;
  t.builtinRanges.clear();
  t.overlayKeys.clear();
  t.overlayTexts.clear();
  t.mapsLargeFiles = false;
}

void SetSourceTableInterner(SourceTable& t, StringInterner* in) { t.interner = in; }

void FreeSourceTable(SourceTable& t) {
  t.files.clear();
  t.files.shrink_to_fit();
  t.overlayKeys.clear();
  t.overlayTexts.clear();
  t.pathIndex.clear();
  t.pathIndex.shrink_to_fit();
  t.builtinRanges.clear();
  t.builtinRanges.shrink_to_fit();
}

int32_t SourceFileCount(const SourceTable& t) { return static_cast<int32_t>(t.files.size()); }

SourceTableMark MarkSourceTable(const SourceTable& t) {
  return {SourceFileCount(t), t.nextBase, t.builtinRanges.size()};
}

void RollBackSourceTable(SourceTable& t, const SourceTableMark& m) {
  while (SourceFileCount(t) > m.files) {
    const SourceFile& f = *t.files.back();
    if (!f.synthetic && static_cast<size_t>(f.path) < t.pathIndex.size() &&
        t.pathIndex[static_cast<size_t>(f.path)] == SourceFileCount(t))
      t.pathIndex[static_cast<size_t>(f.path)] = 0;
    t.files.pop_back();
  }
  t.nextBase = m.nextBase;
  t.builtinRanges.resize(std::min(t.builtinRanges.size(), m.builtinRanges));
}

const SourceFile* SourceFileAt(const SourceTable& t, int32_t file) {
  if (file < 1 || file > SourceFileCount(t)) return nullptr;
  return t.files[static_cast<size_t>(file - 1)].get();
}

static SourceFile* FileAt(SourceTable& t, int32_t file) { return const_cast<SourceFile*>(SourceFileAt(t, file)); }

const std::string& SourceLoadedStamp(const SourceFile& f) {
  if (f.stampFromText) {
    f.loadedStamp = ContentStamp(f.text.view());
    f.stampFromText = false;
  }
  return f.loadedStamp;
}

uint32_t SourceFileHash(const SourceFile& f) {
  if (!f.hashKnown) {
    f.hash = f.text.empty() ? 0 : Fnv1a32(f.text.data(), static_cast<int64_t>(f.text.size()));
    f.hashKnown = true;
  }
  return f.hash;
}

int64_t SourceBytesTotal(const SourceTable& t) {
  int64_t n = 0;
  for (const auto& f : t.files) n += static_cast<int64_t>(f->text.size());
  return n;
}

std::string NormalizeSourcePath(std::string_view path) { return AbsolutePath(path); }

namespace {

// Adds a file whose bytes the table may take over: texts that need no
// decoding (UTF-8 without a mark, or kept verbatim) are moved, not copied.
// A file read from disk is `stamped`: it keeps the stamp of its bytes.
int32_t AddOwnedSourceFile(SourceTable& t, std::string_view path, std::string_view name, SourceText&& bytes,
                           bool synthetic, bool stamped = false);

}  // namespace

int32_t AddSourceFile(SourceTable& t, std::string_view path, std::string_view name, std::string_view bytes,
                      bool synthetic) {
  return AddOwnedSourceFile(t, path, name, std::string(bytes), synthetic);
}

namespace {

// Skips the whole eight-byte words from `from` on that hold no tab, NUL or
// non-ASCII byte; the caller's byte loop then finds the exact one.
size_t PlainAsciiRunEnd(const char* p, size_t from, size_t end) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  constexpr uint64_t kTabs = kOnes * '\t';
  while (from + 8 <= end) {
    uint64_t w;
    std::memcpy(&w, p + from, 8);
    const uint64_t zero = (w - kOnes) & ~w & kHighs;
    const uint64_t tab = ((w ^ kTabs) - kOnes) & ~(w ^ kTabs) & kHighs;
    if ((w & kHighs) | zero | tab) break;
    from += 8;
  }
  return from;
}

// True when no byte of p[from, end) is a tab, a NUL or non-ASCII. Sixteen
// bytes are tested at a time, all of the text without a branch per block:
// nearly every text is plain and is read to its end anyway.
bool PlainAsciiText(const char* p, size_t from, size_t end) {
  typedef unsigned char Bytes16 __attribute__((vector_size(16)));
  Bytes16 seen = {};
  for (; from + 16 <= end; from += 16) {
    Bytes16 v;
    std::memcpy(&v, p + from, 16);
    seen |= (v == '\t') | (v == 0) | (v >= 0x80);
  }
  uint64_t halves[2];
  std::memcpy(halves, &seen, 16);
  if (halves[0] | halves[1]) return false;
  for (; from < end; ++from) {
    const auto c = static_cast<uint8_t>(p[from]);
    if (c == '\t' || c == 0 || c >= 0x80) return false;
  }
  return true;
}

int32_t AddOwnedSourceFile(SourceTable& t, std::string_view path, std::string_view name, SourceText&& bytes,
                           bool synthetic, bool stamped) {
  auto f = std::make_unique<SourceFile>();
  f->path = InternName(*t.interner, path);
  f->name = InternName(*t.interner, name);
  f->synthetic = synthetic;
  const auto* b = reinterpret_cast<const uint8_t*>(std::as_const(bytes).data());
  f->encoding = DetectEncoding(b, static_cast<int64_t>(bytes.size()));
  f->invalidUtf8At = f->encoding == kEncBytes ? ValidateUtf8(b, static_cast<int64_t>(bytes.size())) : -1;
  if (f->encoding == kEncUtf8 || f->encoding == kEncBytes) {
    f->text = std::move(bytes);
    f->stampFromText = stamped;
  } else {
    if (stamped) f->loadedStamp = ContentStamp(bytes.view());
    std::string decoded;
    DecodeToUtf8(bytes.view(), decoded, f->encoding);
    f->text = std::move(decoded);
  }
  SourceText& s = f->text;
  f->lineStarts.reserve(s.size() / 32 + 1);
  f->lineStarts.push_back(0);
  const size_t n = s.size();
  // Read through the const view: a text read in place is copied only when
  // a byte of it is rewritten.
  const char* p = std::as_const(s).data();
  auto findCr = [&](size_t from) -> size_t {
    const void* q = from < n ? std::memchr(p + from, '\r', n - from) : nullptr;
    return q ? static_cast<size_t>(static_cast<const char*>(q) - p) : n;
  };
  size_t i = 0;
  size_t nextCr = findCr(0);
  for (;;) {
    while (i < nextCr) {
      const void* lf = std::memchr(p + i, '\n', nextCr - i);
      if (!lf) { i = nextCr; break; }
      size_t at = static_cast<size_t>(static_cast<const char*>(lf) - p);
      f->lineStarts.push_back(static_cast<int32_t>(at + 1));
      i = at + 1;
    }
    if (nextCr >= n) break;
    size_t at = nextCr;
    if (!(at + 1 < n && p[at + 1] == '\n')) {
      // A lone carriage return ends a line like a line feed does. The hash
      // is of the text as decoded and the stamp of the bytes as read, so
      // both are taken before the first rewrite.
      SourceFileHash(*f);
      SourceLoadedStamp(*f);
      char* w = s.data();
      p = w;
      w[at] = '\n';
      f->lineStarts.push_back(static_cast<int32_t>(at + 1));
    }
    i = at + 1;
    nextCr = findCr(at + 1);
  }
  // Most texts hold no tab, NUL or non-ASCII byte at all: every column is
  // then its distance from the line's start, which needs no table per line.
  f->plainText = PlainAsciiText(p, 0, n);
  if (!f->plainText) f->lineWideFrom.reserve(f->lineStarts.size());
  for (size_t k = 0; !f->plainText && k < f->lineStarts.size(); ++k) {
    size_t j = static_cast<size_t>(f->lineStarts[k]);
    const size_t end = k + 1 < f->lineStarts.size() ? static_cast<size_t>(f->lineStarts[k + 1]) : n;
    j = PlainAsciiRunEnd(p, j, end);
    while (j < end) {
      const auto c = static_cast<uint8_t>(p[j]);
      if (c == '\t' || c == 0 || c >= 0x80) break;
      ++j;
    }
    f->lineWideFrom.push_back(static_cast<int32_t>(j));
    if (static_cast<int64_t>(end - j) <= kColumnMarkStep) continue;
    DisplayScan scan{static_cast<int64_t>(j), static_cast<int64_t>(j) - f->lineStarts[k]};
    for (int64_t next = scan.at + kColumnMarkStep; scan.at < static_cast<int64_t>(end);) {
      StepDisplayScan(f->text, static_cast<int64_t>(end), scan, kSourceTabWidth);
      if (scan.at < next || scan.at >= static_cast<int64_t>(end)) continue;
      f->columnMarks.emplace_back(static_cast<int32_t>(scan.at), static_cast<int32_t>(scan.columns));
      next = scan.at + kColumnMarkStep;
    }
  }
  f->base = t.nextBase;
  t.nextBase += static_cast<int32_t>(s.size()) + 1;
  if (name == "<builtin>") t.builtinRanges.emplace_back(f->base, f->base + static_cast<int32_t>(s.size()));
  int32_t pathId = f->path;
  t.files.push_back(std::move(f));
  int32_t id = static_cast<int32_t>(t.files.size());
  if (!synthetic) {
    // Paths are case-sensitive on this host: the index is keyed by the path's own id.
    if (static_cast<int32_t>(t.pathIndex.size()) <= pathId) t.pathIndex.resize(static_cast<size_t>(pathId) + 1, 0);
    if (t.pathIndex[static_cast<size_t>(pathId)] == 0) t.pathIndex[static_cast<size_t>(pathId)] = id;
  }
  return id;
}

}  // namespace

int32_t FindSourceFileByPath(SourceTable& t, std::string_view normalisedPath) {
  int32_t id = InternName(*t.interner, normalisedPath);
  if (id < static_cast<int32_t>(t.pathIndex.size()) && t.pathIndex[static_cast<size_t>(id)] >= 1)
    return t.pathIndex[static_cast<size_t>(id)];
  return 0;
}

int32_t LoadSourceOverlay(SourceTable& t, std::string_view path, std::string_view text) {
  std::string norm = NormalizeSourcePath(path);
  if (int32_t id = FindSourceFileByPath(t, norm)) return id;
  return AddSourceFile(t, norm, path, text, false);
}

int32_t LoadSourceInPlace(SourceTable& t, std::string_view path, std::string_view text) {
  std::string norm = NormalizeSourcePath(path);
  if (int32_t id = FindSourceFileByPath(t, norm)) return id;
  return AddOwnedSourceFile(t, norm, path, SourceText::InPlace(text), false);
}

int32_t LoadSourceFile(SourceTable& t, std::string_view path, std::string& failure) {
  failure.clear();
  std::string norm = NormalizeSourcePath(path);
  if (int32_t id = FindSourceFileByPath(t, norm)) return id;
  for (size_t k = 0; k < t.overlayKeys.size(); ++k)
    if (t.overlayKeys[k] == norm) return LoadSourceOverlay(t, norm, t.overlayTexts[k]);
  // Every text of a run shares one 32-bit offset space; a file that would
  // not fit is refused rather than wrapping the offsets of everything after
  // it. Only regular files are read, and no more than that: a device such as
  // /dev/zero or a pipe named in an #include would otherwise be read forever.
  const size_t room = static_cast<size_t>(std::max<int64_t>(static_cast<int64_t>(INT32_MAX) - t.nextBase - 1, 0));
  vx::FsError err;
  if (t.mapsLargeFiles) {
    auto mapped = vx::MapRegularFile(norm, room, kMapFilesFrom, &err);
    if (!mapped) {
      failure = std::string(vx::FsErrorText(err.kind));
      return 0;
    }
    if (!mapped.Value().empty())
      return AddOwnedSourceFile(t, norm, path, SourceText(std::move(mapped.Value())), false, true);
  }
  auto whole = vx::ReadRegularFile(norm, room, &err);
  if (!whole) {
    failure = std::string(vx::FsErrorText(err.kind));
    return 0;
  }
  return AddOwnedSourceFile(t, norm, path, std::move(whole.Value()), false, true);
}

void AddSourceOverlay(SourceTable& t, std::string_view path, std::string_view text) {
  t.overlayKeys.push_back(NormalizeSourcePath(path));
  t.overlayTexts.emplace_back(text);
}

int32_t AddSourceText(SourceTable& t, std::string_view name, std::string_view text) {
  return AddSourceFile(t, name, name, text, true);
}

void SetOriginMap(SourceTable& t, int32_t file, int32_t origin, const std::vector<int32_t>& offsets) {
  SourceFile* f = FileAt(t, file);
  if (!f) return;
  f->originFile = origin;
  f->originOffsets = offsets;
}

void AddLineMapping(SourceTable& t, int32_t file, int32_t fromLine, int32_t toLine, int32_t fileNameId, bool hasName) {
  SourceFile* f = FileAt(t, file);
  if (!f) return;
  if (!hasName) {
    fileNameId = f->name;
    for (const LineMapping& m : f->lineMappings)
      if (m.fromLine < fromLine) fileNameId = m.fileNameId;
  }
  for (size_t k = f->lineMappings.size(); k-- > 0;) {
    LineMapping& m = f->lineMappings[k];
    if (m.fromLine == fromLine) {
      m.toLine = toLine;
      m.fileNameId = fileNameId;
      return;
    }
    if (m.fromLine < fromLine) break;
  }
  f->lineMappings.push_back(LineMapping{fromLine, toLine, fileNameId});
}

int32_t GlobalOffset(const SourceTable& t, int32_t file, int32_t local) {
  const SourceFile* f = SourceFileAt(t, file);
  if (!f) return 0;
  return f->base + std::clamp(local, 0, f->length());
}

int32_t OriginGlobalOffset(const SourceTable& t, int32_t file, int32_t local) {
  const SourceFile* f = SourceFileAt(t, file);
  if (!f) return 0;
  if (f->originFile && local >= 0 && local < static_cast<int32_t>(f->originOffsets.size())) {
    local = f->originOffsets[static_cast<size_t>(local)];
    f = SourceFileAt(t, f->originFile);
    if (!f) return 0;
  }
  return f->base + std::clamp(local, 0, f->length());
}

// The file that holds a global offset, by binary search over the bases.
static int32_t FileOfOffset(const SourceTable& t, int32_t global) {
  if (global <= 0) return 0;
  // Lookups come in runs from one file, so the last answer is tried first.
  // Files cover disjoint ranges: a file holding the offset is the answer
  // the search would give, whichever table asked before.
  thread_local int32_t last = 0;
  const int32_t count = SourceFileCount(t);
  if (last > 0 && last <= count) {
    const SourceFile& f = *t.files[static_cast<size_t>(last - 1)];
    if (global >= f.base && global <= f.base + f.length()) return last;
  }
  int32_t lo = 0, hi = count - 1;
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    const SourceFile& f = *t.files[static_cast<size_t>(mid)];
    if (global < f.base) hi = mid - 1;
    else if (global > f.base + f.length()) lo = mid + 1;
    else return last = mid + 1;
  }
  return 0;
}

static int32_t LineOfLocal(const SourceFile& f, int32_t local) {
  auto it = std::upper_bound(f.lineStarts.begin(), f.lineStarts.end(), local);
  return static_cast<int32_t>(it - f.lineStarts.begin());
}

int32_t LocalOffset(const SourceTable& t, int32_t global, int32_t& file) {
  file = FileOfOffset(t, global);
  if (!file) return 0;
  // FileOfOffset returned a valid id, so the record is read without the
  // range test of SourceFileAt.
  return global - t.files[static_cast<size_t>(file - 1)]->base;
}

int32_t LineAtOffset(const SourceTable& t, int32_t global, int32_t& line) {
  int32_t file = FileOfOffset(t, global);
  line = 0;
  if (!file) return 0;
  const SourceFile& f = *SourceFileAt(t, file);
  line = LineOfLocal(f, global - f.base);
  return file;
}

SourceLocation ResolveLocation(const SourceTable& t, int32_t global) {
  SourceLocation loc = ResolveLine(t, global);
  if (!loc.file) return loc;
  const SourceFile& f = *SourceFileAt(t, loc.file);
  const int32_t local = loc.offset;
  const size_t k = static_cast<size_t>(loc.physicalLine - 1);
  const int32_t lineStart = f.lineStarts[k];
  // A plain text's line has its first wide byte at the line's end.
  const int32_t wideFrom = !f.plainText ? (k < f.lineWideFrom.size() ? f.lineWideFrom[k] : -1)
                           : k + 1 < f.lineStarts.size() ? f.lineStarts[k + 1]
                                                         : f.length();
  if (local <= wideFrom && local >= lineStart) {
    loc.column = local - lineStart + 1;
    return loc;
  }
  auto mark = std::upper_bound(f.columnMarks.begin(), f.columnMarks.end(), local,
                               [](int32_t v, const std::pair<int32_t, int32_t>& m) { return v < m.first; });
  if (mark != f.columnMarks.begin() && (mark - 1)->first >= lineStart)
    loc.column = DisplayColumnFrom(f.text, DisplayScan{(mark - 1)->first, (mark - 1)->second}, local, kSourceTabWidth);
  else
    loc.column = DisplayColumn(f.text, lineStart, local, kSourceTabWidth);
  return loc;
}

SourceLocation ResolveLine(const SourceTable& t, int32_t global) {
  SourceLocation loc;
  int32_t file = FileOfOffset(t, global);
  if (!file) return loc;
  const SourceFile& f = *SourceFileAt(t, file);
  int32_t local = global - f.base;
  int32_t physical = LineOfLocal(f, local);
  loc.file = file;
  loc.physicalLine = physical;
  loc.line = physical;
  if (!f.lineMappings.empty()) {
    auto it = std::upper_bound(f.lineMappings.begin(), f.lineMappings.end(), physical,
                               [](int32_t v, const LineMapping& m) { return v < m.fromLine; });
    if (it != f.lineMappings.begin()) {
      const LineMapping& m = *(it - 1);
      loc.line = physical + m.toLine - m.fromLine;
      loc.lineFileNameId = m.fileNameId;
    }
  }
  loc.offset = local;
  return loc;
}

std::string LocationFileName(const SourceTable& t, const SourceLocation& loc) {
  if (loc.lineFileNameId) return InternedText(*t.interner, loc.lineFileNameId);
  return SourceFileName(t, loc.file);
}

bool IsBuiltinOffset(SourceTable& t, int32_t global) {
  if (!t.builtinNameId) t.builtinNameId = InternName(*t.interner, "<builtin>");
  // Files cover disjoint ranges, so the offset lies in a builtin file
  // exactly when it lies in the last builtin range that starts at or
  // before it. A unit's own prelude is the latest, tried first.
  const auto& ranges = t.builtinRanges;
  if (ranges.empty()) return false;
  if (global >= ranges.back().first) return global <= ranges.back().second;
  auto after = std::upper_bound(ranges.begin(), ranges.end() - 1, global,
                                [](int32_t offset, const std::pair<int32_t, int32_t>& r) { return offset < r.first; });
  return after != ranges.begin() && global <= std::prev(after)->second;
}

std::string SourceFileName(const SourceTable& t, int32_t file) {
  const SourceFile* f = SourceFileAt(t, file);
  return f ? InternedText(*t.interner, f->name) : std::string("<none>");
}

std::string SourceFilePath(const SourceTable& t, int32_t file) {
  const SourceFile* f = SourceFileAt(t, file);
  return f ? InternedText(*t.interner, f->path) : std::string();
}

int32_t SourceLineCount(const SourceTable& t, int32_t file) {
  const SourceFile* f = SourceFileAt(t, file);
  if (!f) return 0;
  int32_t n = static_cast<int32_t>(f->lineStarts.size());
  if (!f->text.empty() && f->text.back() == '\n' && n > 1) --n;
  return n;
}

int32_t LineStartOffset(const SourceTable& t, int32_t file, int32_t line) {
  const SourceFile* f = SourceFileAt(t, file);
  if (!f || line < 1 || line > static_cast<int32_t>(f->lineStarts.size())) return 0;
  return f->lineStarts[static_cast<size_t>(line - 1)];
}

int32_t SourceLineLength(const SourceTable& t, int32_t file, int32_t line) {
  const SourceFile* f = SourceFileAt(t, file);
  if (!f || line < 1 || line > static_cast<int32_t>(f->lineStarts.size())) return 0;
  int32_t start = f->lineStarts[static_cast<size_t>(line - 1)];
  int32_t end = line < static_cast<int32_t>(f->lineStarts.size()) ? f->lineStarts[static_cast<size_t>(line)] : f->length();
  while (end > start && (f->text[static_cast<size_t>(end - 1)] == '\n' || f->text[static_cast<size_t>(end - 1)] == '\r')) --end;
  return end - start;
}

std::string SourceLineText(const SourceTable& t, int32_t file, int32_t line) {
  const SourceFile* f = SourceFileAt(t, file);
  int32_t len = SourceLineLength(t, file, line);
  if (!f || len <= 0) return "";
  return f->text.substr(static_cast<size_t>(f->lineStarts[static_cast<size_t>(line - 1)]), static_cast<size_t>(len));
}

std::string DeclaredSpelling(const SourceTable& t, const std::string& lowerName, int32_t declOffset) {
  const SourceLocation loc = ResolveLocation(t, declOffset);
  const SourceFile* f = SourceFileAt(t, loc.file);
  if (!f || loc.offset < 0 || lowerName.empty()) return lowerName;
  const SourceText& text = f->text;
  const size_t n = lowerName.size();
  auto isWord = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  // The offset is the name's own, or the start of a declaration whose name
  // follows on the same line (`enum Colour`, `sub Show(...)`).
  for (size_t at = static_cast<size_t>(loc.offset); at + n <= text.size() && text[at] != '\n'; ++at) {
    if (at > static_cast<size_t>(loc.offset) && isWord(text[at - 1])) continue;
    if (at + n < text.size() && isWord(text[at + n])) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) {
      char c = text[at + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == lowerName[i];
    }
    if (same) return text.substr(at, n);
  }
  return lowerName;
}

}  // namespace vexa
