#include "documents/preload.h"

#include <algorithm>

#include "base/text.h"
#include "core/docio/docio.h"
#include "platform/fs.h"

namespace vx {

namespace {

// A well-formed UTF-8 file, the usual case and the one of large files, goes
// into its document as it is read, a piece at a time: holding the whole
// file first would cost the start a second copy of it in fresh memory, whose
// page faults alone took a third of this thread's time for a 100,000-line
// file. False for any other file, and when it cannot be read.
bool ReadUtf8InPieces(PreloadedDocument& f, const std::string& path) {
  PieceReader reader;
  if (!reader.Open(path)) return false;
  SciVxLoader document = CodeView_BeginDocument(f.Disk.Size);
  if (!document) return false;
  Utf8Pieces text;
  for (;;) {
    auto piece = reader.Next();
    if (!piece) break;
    if (piece.Value().empty()) {
      if (!text.Finish()) break;
      f.Encoding = text.Encoding();
      f.LineEnding = text.LineEnding();
      f.Document = document;
      f.SumLater = true;
      return true;
    }
    std::string_view checked;
    if (!text.Add(piece.Value(), &checked) || !CodeView_AddToDocument(document, checked)) break;
  }
  CodeView_DropDocument(document);
  return false;
}

void ReadAll(std::vector<PreloadedDocument>* files, const std::function<void()>& first) noexcept {
  if (first) {
    try {
      first();
    } catch (...) {
    }
  }
  for (PreloadedDocument& f : *files) {
    // Nothing may leave the thread: a file whose reading throws (memory
    // running out) is left to be read when it is opened, which reports it.
    try {
      f.Disk = StatFile(f.Path);
      const std::string path = Utf8FromUtf16(f.Path);
      if (ReadUtf8InPieces(f, path)) continue;
      // Other encodings are decoded from the whole file.
      auto doc = ReadDocumentUtf8(path);
      if (!doc) continue;
      f.Encoding = doc.Value().encoding;
      f.OddByteDropped = doc.Value().oddByteDropped;
      f.BytesReplaced = doc.Value().bytesReplaced;
      f.Sum = doc.Value().sum;
      f.LineEnding = DetectLineEnding(std::string_view(doc.Value().text));
      f.Document = CodeView_PrepareDocument(std::move(doc.Value().text));
    } catch (...) {
    }
  }
}

void Join(DocumentPreload& preload) {
  if (preload.Worker.joinable()) preload.Worker.join();
}

}  // namespace

DocumentPreload::~DocumentPreload() { FinishPreload(*this); }

void StartPreload(DocumentPreload& preload, const std::vector<std::u16string>& paths, std::function<void()> first) {
  FinishPreload(preload);
  for (const std::u16string& p : paths) {
    // A file named twice opens once; reading it twice would only delay that.
    auto same = [&](const PreloadedDocument& f) { return f.Path == p; };
    if (std::any_of(preload.Files.begin(), preload.Files.end(), same)) continue;
    preload.Files.emplace_back();
    preload.Files.back().Path = p;
  }
  if (preload.Files.empty() && !first) return;
  try {
    preload.Worker = std::thread(ReadAll, &preload.Files, first);
  } catch (...) {
    // No thread: every file is read when it is opened, as without a preload,
    // and the other job runs here.
    preload.Files.clear();
    ReadAll(&preload.Files, first);
  }
}

PreloadedDocument TakePreloaded(DocumentPreload* preload, std::u16string_view path) {
  if (!preload) return {};
  Join(*preload);
  for (PreloadedDocument& f : preload->Files) {
    if (f.Path != path || !f.Document) continue;
    PreloadedDocument taken = f;
    f.Document = nullptr;
    return taken;
  }
  return {};
}

void FinishPreload(DocumentPreload& preload) {
  Join(preload);
  for (PreloadedDocument& f : preload.Files) CodeView_DropDocument(f.Document);
  preload.Files.clear();
}

}  // namespace vx
