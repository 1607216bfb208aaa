// Files named at start, read into editing documents on a thread of their
// own while the toolkit starts and the main window is built: the window's
// first frame then waits for none of their reading, decoding and line
// indexing. The start makes one before the toolkit; opening a file takes its
// document (LoadBuffer attaches it); FinishPreload drops what nobody took.
// The worker touches only the records of its list until it is joined, and
// everything is taken and dropped on the UI thread after that. The start's
// other work off the UI thread rides on the same worker, ahead of the files
// (`first`): one thread, not one per job, keeps the allocator's per-thread
// pools, and the memory they keep, as they are without it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/result.h"
#include "documents/documents.h"

namespace vx {

struct PreloadedDocument {
  std::u16string Path;
  // Taken before the file is read: opening takes the document only while
  // the file still has it, so a change since is read at opening.
  DiskStamp Disk;
  TextEncoding Encoding = 1;
  bool OddByteDropped = false;  // as the file's DocumentUtf8 says
  bool BytesReplaced = false;   // as the file's DocumentUtf8 says
  uint64_t Sum = 0;             // Fnv1a64 of the bytes read, unless SumLater
  // The sum is left to be taken from the document once the window has shown
  // it (SettleDiskSum): a well-formed UTF-8 file's document holds its bytes
  // after the mark, and summing them a byte at a time took longer than all
  // the rest of the reading, which the window's first frame waited for.
  bool SumLater = false;
  Optional<int64_t> LineEnding;  // as the text has it; none without a break
  // Null when the file could not be read or decoded, or the document not
  // made: opening it then reads it again, and fails with its own message.
  SciVxLoader Document = nullptr;
};

struct DocumentPreload {
  std::vector<PreloadedDocument> Files;
  std::thread Worker;
  ~DocumentPreload();
};

// Starts reading the files (full paths) in order on the worker; `first`,
// when given, runs on it before them (here, when no worker can start).
void StartPreload(DocumentPreload& preload, const std::vector<std::u16string>& paths,
                  std::function<void()> first = nullptr);
// The document read for exactly this path, handed over once (its Document
// is then the caller's); Document null when there is none. Waits for the
// worker.
PreloadedDocument TakePreloaded(DocumentPreload* preload, std::u16string_view path);
// Waits for the worker and drops the documents nobody took.
void FinishPreload(DocumentPreload& preload);

}  // namespace vx
