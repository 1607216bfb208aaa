#include "documents/preload.h"

#include <algorithm>

#include "base/text.h"
#include "core/docio/docio.h"

namespace vx {

namespace {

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
      auto doc = ReadDocumentUtf8(Utf8FromUtf16(f.Path));
      if (!doc) continue;
      f.Encoding = doc.Value().encoding;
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
