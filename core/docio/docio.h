// Documents on disk: choosing one of the four encodings on reading,
// line-ending detection, encoding on saving with a guard against silently
// losing characters in ANSI, the atomic save, and the text-file test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "platform/fs.h"

namespace vx {

// Encoding codes kept per buffer.
inline constexpr int64_t kEncodingAnsi = 0;
inline constexpr int64_t kEncodingUtf8 = 1;
inline constexpr int64_t kEncodingUtf8Bom = 2;
inline constexpr int64_t kEncodingUtf16Bom = 3;
// Line-ending codes (the editing component's end-of-line modes).
inline constexpr int64_t kEolCrLf = 0;
inline constexpr int64_t kEolCr = 1;
inline constexpr int64_t kEolLf = 2;

// The part of a buffer that reading and saving look at.
struct TextFormat {
  int64_t encoding = kEncodingUtf8;
  int64_t lineEnding = kEolLf;
  bool lossAccepted = false;
  bool oddByteDropped = false;  // as DocumentText's: a save loses that byte too
  bool bytesReplaced = false;   // as DocumentText's: a save writes U+FFFD there
};

struct DocumentText {
  int64_t encoding = kEncodingAnsi;
  std::u16string text;
  // A UTF-16 file of an odd length: its last byte, half a unit, is no
  // character of the text, and writing the text back leaves it out.
  bool oddByteDropped = false;
  // Bytes of the file that are no character of its encoding (a stray byte
  // in a marked UTF-8 file, half a surrogate pair in UTF-16) are U+FFFD in
  // the text: writing the text back puts that character in their place.
  bool bytesReplaced = false;
};

// A document as the editor holds it, UTF-8 whatever the file's encoding.
struct DocumentUtf8 {
  int64_t encoding = kEncodingAnsi;
  std::string text;
  bool oddByteDropped = false;  // as DocumentText's
  bool bytesReplaced = false;   // as DocumentText's
  uint64_t sum = 0;             // Fnv1a64 of the file's bytes as read
};

struct EncodedText {
  std::string bytes;
  bool lossy = false;
  bool needsConfirmation = false;
};

// One match of a text search, in characters.
struct SearchMatch {
  int32_t offset = 0;
  int32_t length = 0;
  int32_t line = 0;
  int32_t column = 0;
};

// ReadDocumentUtf8's well-formed UTF-8 case for bytes that come in pieces
// (a file read through PieceReader): each piece's text, the mark left out,
// is handed on as soon as its characters are whole and checked, so a large
// file is never held whole beside the document it goes into. Bytes that are
// not well-formed UTF-8, and an empty file, are not this case: they take
// ReadDocumentUtf8's decoding, and Add or Finish says false.
class Utf8Pieces {
 public:
  // The text of the bytes so far that can go on (valid until the next call),
  // false once they are not well-formed UTF-8.
  bool Add(std::string_view piece, std::string_view* text);
  // After the last piece: true when the file is the well-formed UTF-8 case,
  // what Encoding and LineEnding then tell as ReadDocumentUtf8 and
  // DetectLineEnding tell of the whole file.
  bool Finish();
  int64_t Encoding() const { return marked_ ? kEncodingUtf8Bom : kEncodingUtf8; }
  Optional<int64_t> LineEnding() const;

 private:
  void NoteLineEnds(std::string_view text);
  std::string held_;    // bytes not handed on yet: a mark's start, or a character's
  std::string joined_;  // what was held, followed by the next piece
  bool started_ = false;  // past the place of the mark
  bool marked_ = false;
  bool bad_ = false;
  bool any_ = false;  // text was handed on
  bool crlf_ = false, lf_ = false, cr_ = false, endsWithCr_ = false;
};

// Reads and decodes a document. Fails when the file cannot be read or its
// bytes cannot be decoded (a failed decode is never an empty document).
Result<DocumentText> ReadDocument(const std::string& path, FsError* error = nullptr);
// The same document and encoding as UTF-8: a well-formed UTF-8 file's own
// bytes (after its mark), other encodings decoded.
Result<DocumentUtf8> ReadDocumentUtf8(const std::string& path, FsError* error = nullptr);
// Byte-order marks first, then strict UTF-8, else ANSI (Windows-1252).
Result<DocumentText> DecodeDocument(std::string_view bytes);
// Non-empty and well-formed UTF-8 (or starting with the UTF-8 mark).
bool IsUtf8(std::string_view bytes);
// Unpaired surrogates become U+FFFD.
std::u16string ReplaceLoneSurrogates(std::u16string_view text);
// "ANSI", "UTF-8", "UTF-8 (BOM)" or "UTF-16 (BOM)"; "ANSI" for unknown codes.
std::u16string EncodingName(int64_t code);

// 0 when the text has a CR LF, else 2 with an LF, else 1 with a CR; none without a break.
Optional<int64_t> DetectLineEnding(std::u16string_view text);
Optional<int64_t> DetectLineEnding(std::string_view text);
int64_t LineEndingOrDefault(std::u16string_view text, int64_t fallback);
int64_t LineEndingOrDefault(std::string_view text, int64_t fallback);

// The bytes of a text in an encoding; `lossy` only for ANSI.
EncodedText EncodeDocumentText(std::u16string_view text, int64_t encoding);
// As EncodeDocumentText; `lossy` also when the file's odd last byte was
// dropped or bytes of it were replaced on reading, and then `needsConfirmation` until the loss is accepted.
EncodedText EncodeForSave(const TextFormat& format, std::u16string_view text);
void AcceptLoss(TextFormat& format);
void SetTextEncoding(TextFormat& format, int64_t encoding);
// 0 same encoding, 1 safe change, 2 the text would lose characters in ANSI.
int CheckEncodingChange(const TextFormat& format, int64_t encoding, std::u16string_view text);
// Saves a document with SaveFile (its in-place writes keep their backup in
// the IDE's cache folder, under "backup"), retried for a while when the file
// is held by another process.
Result<void> WriteDocumentBytes(const std::string& path, std::string_view bytes, FsError* error = nullptr);
// The bytes an in-place save of `path` (WriteDocumentBytes) was replacing
// when it stopped short: its backup, when one is still there and differs
// from the file. A backup equal to the file (the save ended before it could
// remove it) is removed. The backup itself goes with the next save.
Optional<std::string> InterruptedSaveBytes(const std::string& path);

// Known source extensions are text without reading; otherwise the first
// 8192 bytes decide (a UTF-16 mark, or no zero byte).
bool IsTextFile(const std::string& path);
void AddSearchMatch(std::vector<SearchMatch>& list, const SearchMatch& match);

}  // namespace vx
