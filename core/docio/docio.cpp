#include "core/docio/docio.h"

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "core/textstream/textstream.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {

namespace {

bool StartsWith(std::string_view b, std::string_view p) { return b.substr(0, p.size()) == p; }

}  // namespace

bool IsUtf8(std::string_view bytes) {
  if (bytes.empty()) return false;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) return true;
  return IsValidUtf8(bytes);
}

std::u16string ReplaceLoneSurrogates(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    const char16_t c = out[i];
    if (c >= 0xD800 && c < 0xDC00) {
      if (i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] < 0xE000) ++i;
      else out[i] = 0xFFFD;
    } else if (c >= 0xDC00 && c < 0xE000) {
      out[i] = 0xFFFD;
    }
  }
  return out;
}

Result<DocumentText> DecodeDocument(std::string_view bytes) {
  DocumentText d;
  if (bytes.size() >= 3 && StartsWith(bytes, "\xEF\xBB\xBF")) {
    d.encoding = kEncodingUtf8Bom;
    d.text = DecodeWith(bytes, StreamEncoding::Utf8);
    d.bytesReplaced = !IsValidUtf8(bytes.substr(3));
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    d.encoding = kEncodingUtf16Bom;
    d.text = DecodeWith(bytes, StreamEncoding::Utf16BE);
    d.oddByteDropped = bytes.size() % 2 != 0;
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    d.encoding = kEncodingUtf16Bom;
    d.text = DecodeWith(bytes, StreamEncoding::Utf16LE);
    d.oddByteDropped = bytes.size() % 2 != 0;
  } else if (IsUtf8(bytes)) {
    d.encoding = kEncodingUtf8;
    d.text = DecodeWith(bytes, StreamEncoding::Utf8);
  } else {
    d.encoding = kEncodingAnsi;
    d.text = DecodeWith(bytes, StreamEncoding::Windows1252);
  }
  if (d.encoding == kEncodingUtf16Bom) {
    std::u16string whole = ReplaceLoneSurrogates(d.text);
    d.bytesReplaced = whole != d.text;
    d.text = std::move(whole);
  }
  // Only an empty input can give an empty text here (or a lone mark); if the
  // decoder ever produced nothing from real content, loading it would let a
  // save wipe the file, so that is a failure.
  const size_t markBytes = d.encoding == kEncodingUtf8Bom ? 3 : d.encoding == kEncodingUtf16Bom ? 2 : 0;
  if (d.text.empty() && bytes.size() > markBytes + (d.encoding == kEncodingUtf16Bom ? 1 : 0))
    return Failed{u"cannot be decoded as " + EncodingName(d.encoding)};
  return d;
}

namespace {

Result<DocumentText> DecodeRead(std::string_view bytes, const std::string& path, FsError* error) {
  auto doc = DecodeDocument(bytes);
  if (!doc) {
    FsError e{FsErrorKind::InvalidData, "ReadDocument", path};
    if (error) *error = e;
    return Failed{U16(FsFailureText(e)) + u" (" + doc.Failure() + u")"};
  }
  return doc;
}

}  // namespace

Result<DocumentText> ReadDocument(const std::string& path, FsError* error) {
  auto bytes = ReadRegularFile(path, SIZE_MAX, error);
  if (!bytes) return Failed{U16(bytes.Failure())};
  return DecodeRead(bytes.Value(), path, error);
}

Result<DocumentUtf8> ReadDocumentUtf8(const std::string& path, FsError* error) {
  auto bytes = ReadRegularFile(path, SIZE_MAX, error);
  if (!bytes) return Failed{U16(bytes.Failure())};
  std::string& b = bytes.Value();
  const uint64_t sum = Fnv1a64(b);
  // Well-formed UTF-8 comes back from decoding and encoding again byte for
  // byte, so it is taken as it is, saving a large file two conversions and
  // a copy twice its size. A marked file with bad sequences, which decoding
  // mends, and the other encodings go through the decoder.
  DocumentUtf8 d;
  d.sum = sum;
  const size_t mark = StartsWith(b, "\xEF\xBB\xBF") ? 3 : 0;
  if ((mark || !b.empty()) && IsValidUtf8(std::string_view(b).substr(mark))) {
    d.encoding = mark ? kEncodingUtf8Bom : kEncodingUtf8;
    b.erase(0, mark);
    d.text = std::move(b);
    return d;
  }
  auto doc = DecodeRead(b, path, error);
  if (!doc) return Failed{doc.Failure()};
  d.encoding = doc.Value().encoding;
  d.text = Utf8FromUtf16(doc.Value().text);
  d.oddByteDropped = doc.Value().oddByteDropped;
  d.bytesReplaced = doc.Value().bytesReplaced;
  return d;
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Where the whole characters of `bytes` end: before a last character that is
// cut short, else at its end. Bytes that are no start of a character are
// left where they are, for the check to refuse.
size_t WholeCharactersEnd(std::string_view bytes) {
  size_t at = bytes.size(), following = 0;
  while (at > 0 && following < 3 && (static_cast<unsigned char>(bytes[at - 1]) & 0xC0) == 0x80) {
    --at;
    ++following;
  }
  if (at == 0) return bytes.size();
  const unsigned char lead = static_cast<unsigned char>(bytes[at - 1]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > following + 1 ? at - 1 : bytes.size();
}

}  // namespace

bool Utf8Pieces::Add(std::string_view piece, std::string_view* text) {
  *text = {};
  if (bad_) return false;
  std::string_view bytes = piece;
  if (!held_.empty()) {
    joined_.assign(held_);
    joined_.append(piece);
    held_.clear();
    bytes = joined_;
  }
  if (!started_) {
    // The first bytes may be the start of a mark cut off by the piece's end.
    if (bytes.size() < kUtf8Mark.size() && kUtf8Mark.starts_with(bytes)) {
      held_.assign(bytes);
      return true;
    }
    started_ = true;
    marked_ = bytes.starts_with(kUtf8Mark);
    if (marked_) bytes.remove_prefix(kUtf8Mark.size());
  }
  const size_t end = WholeCharactersEnd(bytes);
  held_.assign(bytes.substr(end));
  bytes = bytes.substr(0, end);
  if (!IsValidUtf8(bytes)) {
    bad_ = true;
    return false;
  }
  NoteLineEnds(bytes);
  any_ = any_ || !bytes.empty();
  *text = bytes;
  return true;
}

bool Utf8Pieces::Finish() {
  // Held bytes at the end are a character cut short, or a mark's start
  // alone: neither is well-formed. A file of nothing is ANSI.
  if (bad_ || !held_.empty() || !started_) return false;
  return marked_ || any_;
}

void Utf8Pieces::NoteLineEnds(std::string_view text) {
  if (text.empty() || crlf_) return;
  crlf_ = (endsWithCr_ && text.front() == '\n') || text.find("\r\n") != text.npos;
  lf_ = lf_ || text.find('\n') != text.npos;
  cr_ = cr_ || text.find('\r') != text.npos;
  endsWithCr_ = text.back() == '\r';
}

Optional<int64_t> Utf8Pieces::LineEnding() const {
  if (crlf_) return kEolCrLf;
  if (lf_) return kEolLf;
  if (cr_) return kEolCr;
  return {};
}

std::u16string EncodingName(int64_t code) {
  switch (code) {
    case kEncodingUtf8: return u"UTF-8";
    case kEncodingUtf8Bom: return u"UTF-8 (BOM)";
    case kEncodingUtf16Bom: return u"UTF-16 (BOM)";
    default: return u"ANSI";
  }
}

namespace {

template <typename Char>
Optional<int64_t> LineEndingIn(std::basic_string_view<Char> text) {
  const Char crlf[] = {Char('\r'), Char('\n')};
  if (text.find(std::basic_string_view<Char>(crlf, 2)) != text.npos) return kEolCrLf;
  if (text.find(Char('\n')) != text.npos) return kEolLf;
  if (text.find(Char('\r')) != text.npos) return kEolCr;
  return {};
}

}  // namespace

Optional<int64_t> DetectLineEnding(std::u16string_view text) { return LineEndingIn(text); }
Optional<int64_t> DetectLineEnding(std::string_view text) { return LineEndingIn(text); }

int64_t LineEndingOrDefault(std::u16string_view text, int64_t fallback) {
  return DetectLineEnding(text).ValueOr(fallback);
}

int64_t LineEndingOrDefault(std::string_view text, int64_t fallback) {
  return DetectLineEnding(text).ValueOr(fallback);
}

EncodedText EncodeDocumentText(std::u16string_view text, int64_t encoding) {
  EncodedText e;
  switch (encoding) {
    case kEncodingAnsi: e.bytes = EncodeWindows1252(text, &e.lossy); break;
    case kEncodingUtf8Bom: e.bytes = "\xEF\xBB\xBF" + Utf8FromUtf16(text); break;
    case kEncodingUtf16Bom:
      e.bytes.reserve(2 + text.size() * 2);
      e.bytes = "\xFF\xFE";
      for (char16_t c : text) {
        e.bytes += static_cast<char>(c & 0xFF);
        e.bytes += static_cast<char>(c >> 8);
      }
      break;
    default: e.bytes = Utf8FromUtf16(text); break;
  }
  return e;
}

EncodedText EncodeForSave(const TextFormat& format, std::u16string_view text) {
  EncodedText e = EncodeDocumentText(text, format.encoding);
  e.lossy = e.lossy || format.oddByteDropped || format.bytesReplaced;
  e.needsConfirmation = e.lossy && !format.lossAccepted;
  return e;
}

void AcceptLoss(TextFormat& format) { format.lossAccepted = true; }

void SetTextEncoding(TextFormat& format, int64_t encoding) {
  format.encoding = encoding;
  format.lossAccepted = false;
}

int CheckEncodingChange(const TextFormat& format, int64_t encoding, std::u16string_view text) {
  if (encoding == format.encoding) return 0;
  if (encoding != kEncodingAnsi) return 1;
  return EncodeDocumentText(text, kEncodingAnsi).lossy ? 2 : 1;
}

namespace {

std::string SaveBackupFolder() {
  const std::string cache = AppCacheDir();
  return cache.empty() ? std::string() : JoinPath(cache, "backup");
}

}  // namespace

Result<void> WriteDocumentBytes(const std::string& path, std::string_view bytes, FsError* error) {
  // A file the user may not write is not replaced, even where its folder
  // would let the atomic write rename a new one over it: it keeps its
  // contents, owner and links, and the save fails as one into a read-only
  // folder does (SaveFile refuses it).
  const std::string backups = SaveBackupFolder();
  for (int attempt = 1;; ++attempt) {
    FsError e;
    auto r = SaveFile(path, bytes, backups, &e);
    if (r) return {};
    const bool busy = e.kind == FsErrorKind::AccessDenied || e.kind == FsErrorKind::InUse;
    if (!busy || attempt >= 10 || !MayWriteExistingFile(path)) {
      if (error) *error = e;
      return Failed{U16(r.Failure())};
    }
    SleepMs(25);
  }
}

Optional<std::string> InterruptedSaveBytes(const std::string& path) {
  const std::string backup = SaveBackupPath(path, SaveBackupFolder());
  if (backup.empty() || !IsRegularFile(backup)) return {};
  // Only a backup this user wrote, in a folder nobody else may write, is
  // offered as the file's text: the cache folder may be shared, and a file
  // planted there would otherwise be put into the user's document.
  auto kept = ReadPrivateFile(ParentDir(backup), LastName(backup));
  auto now = ReadFileBytes(path);
  if (!kept || !now) return {};
  // The backup is named by the file's identity, which the file system hands
  // on to a new file once the one it was kept for is deleted: such a file
  // is another, and the backup is no longer anyone's.
  if (kept.Value() == now.Value() || BackupIsForAnotherFile(path, backup, kept.Value(), now.Value())) {
    RemoveSaveBackup(backup);
    return {};
  }
  return std::move(kept.Value());
}

bool IsTextFile(const std::string& path) {
  static constexpr std::u16string_view kTextExtensions[] = {u"vexa", u"ve",     u"bas",  u"vh", u"inc",
                                                            u"vxform", u"toml", u"txt", u"md"};
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos) {
    const std::u16string ext = LowerText(U16(path.substr(dot + 1)));
    for (auto known : kTextExtensions)
      if (ext == known) return true;
  }
  auto head = ReadFileHead(path, 8192);
  if (!head) return false;
  const std::string& b = head.Value();
  if (b.size() >= 2 && (StartsWith(b, "\xFF\xFE") || StartsWith(b, "\xFE\xFF"))) return true;
  return b.find('\0') == std::string::npos;
}

void AddSearchMatch(std::vector<SearchMatch>& list, const SearchMatch& match) {
  if (list.capacity() == 0) list.reserve(8);
  list.push_back(match);
}

}  // namespace vx
