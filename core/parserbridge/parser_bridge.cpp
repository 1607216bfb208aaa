/*
 * Runs source scans on one worker thread and turns the scanner's result blocks into symbol
 * records. A request goes from the waiting queue to the worker, which scans it without holding the
 * lock, and then into the finished queue until the caller collects it. The lock guards both queues
 * and the stop switch; the other fields belong to the calling side. Entry points must be set
 * before the bridge is loaded or started, and a request made while it is not started is dropped.
 */
#include "core/parserbridge/parser_bridge.h"

#include <unordered_map>

#include "base/text.h"

namespace vx {

namespace {

// Include entries past this count are left out without an error: of ten, the last two never reach
// the scanner.
constexpr int32_t kMaxIncludes = 8;

// Reads `entry` and `loaded` without the lock. That holds because both are written before the
// thread is created, so the entry points must not be replaced while it runs.
void WorkerRun(ParserBridge* bridge) {
  for (;;) {
    std::unique_ptr<ScanRequest> request;
    {
      std::unique_lock<std::mutex> hold(bridge->lock);
      bridge->wake.wait(hold, [&] { return bridge->stopping || !bridge->requests.empty(); });
      // Tested before the queue is touched, so a stop abandons the requests still waiting instead
      // of scanning them first.
      if (bridge->stopping) return;
      request = std::move(bridge->requests.front());
      bridge->requests.pop_front();
    }
    // The request has left the queue and belongs to this thread alone, so the scan needs no lock
    // and the other side can queue and collect meanwhile.
    ScanReply reply = ScanToSymbols(*bridge, request->fileName, request->text, request->isText, request->options);
    request->ok = reply.ok;
    if (reply.ok) request->result = std::move(reply.symbols);
    else request->error = std::move(reply.error);
    std::lock_guard<std::mutex> hold(bridge->lock);
    bridge->results.push_back(std::move(request));
  }
}

}  // namespace

void ParserBridge_SetEntryPoints(ParserBridge& bridge, const ScannerEntryPoints& entry) { bridge.entry = entry; }

// Succeeds only with all four entry points and exactly the version this code was built for,
// because the result block is read by its fixed layout. A failure leaves `loaded` false, so a
// later call checks again; after a success the checks are not repeated.
bool ParserBridge_Load(ParserBridge& bridge, const std::string& folder) {
  (void)folder;  // the scanner is linked into the program
  if (bridge.loaded) return true;
  const ScannerEntryPoints& e = bridge.entry;
  if (!e.version || !e.scan || !e.scanText || !e.free) {
    bridge.error = u"vexaParser is not loaded";
    return false;
  }
  const int32_t version = e.version();
  if (version != kScanResultVersion) {
    bridge.error = u"the scanner linked in is version " + U16(std::to_string(version)) + u", this editor reads " +
                   U16(std::to_string(kScanResultVersion));
    return false;
  }
  bridge.loaded = true;
  return true;
}

bool ParserBridge_Start(ParserBridge& bridge, const std::string& folder) {
  if (bridge.started) return true;
  if (!ParserBridge_Load(bridge, folder)) return false;
  // Cleared before the thread exists; a worker that found it set would end at once.
  bridge.stopping = false;
  try {
    bridge.worker = std::thread(WorkerRun, &bridge);
  } catch (const std::exception&) {
    bridge.error = u"vexaParser: the scanning thread could not be started";
    return false;
  }
  bridge.started = true;
  return true;
}

std::u16string ParserBridge_Error(const ParserBridge& bridge) { return bridge.error; }

int32_t ParserBridge_ScannerVersion(const ParserBridge& bridge) {
  return bridge.loaded && bridge.entry.version ? bridge.entry.version() : 0;
}

// A scan the worker has already taken is not replaced, so one file can yield two outcomes; the
// token handed back with each tells the caller which request it answers.
void ParserBridge_Request(ParserBridge& bridge, const std::u16string& fileName, std::string text, bool isText,
                          const ScanRequestOptions& options, int32_t token) {
  if (!bridge.started) return;
  auto request = std::make_unique<ScanRequest>();
  request->fileName = fileName;
  request->text = std::move(text);
  request->isText = isText;
  request->options = options;
  request->token = token;
  std::lock_guard<std::mutex> hold(bridge.lock);
  // A waiting scan of the same file would only be overwritten by this one.
  for (auto& waiting : bridge.requests)
    if (waiting->fileName == fileName) {
      // The new request takes over the old one's place in the queue and its count. With A and B
      // waiting, another request for A leaves two pending, and the wake-up given for the first A
      // still serves.
      waiting = std::move(request);
      return;
    }
  bridge.requests.push_back(std::move(request));
  ++bridge.pending;
  bridge.wake.notify_one();
}

// Appends to `out` without clearing it, in the order the scans finished, and returns how many were
// added.
int32_t ParserBridge_CollectResults(ParserBridge& bridge, std::vector<ScanOutcome>& out) {
  std::deque<std::unique_ptr<ScanRequest>> done;
  {
    std::lock_guard<std::mutex> hold(bridge.lock);
    // Taking the whole queue in one swap keeps the lock short; the outcomes are then built from
    // requests the worker can no longer reach.
    done.swap(bridge.results);
  }
  int32_t count = 0;
  for (auto& r : done) {
    ScanOutcome o;
    o.fileName = std::move(r->fileName);
    o.token = r->token;
    o.ok = r->ok;
    o.error = std::move(r->error);
    o.result = std::move(r->result);
    out.push_back(std::move(o));
    // Counted down here and not when the scan ends, so zero means that nothing is waiting, running
    // or left to collect.
    --bridge.pending;
    ++count;
  }
  return count;
}

int32_t ParserBridge_PendingCount(const ParserBridge& bridge) { return bridge.pending; }

// Waits for the worker, then drops waiting requests and uncollected results alike. `loaded` stays
// set, so the bridge can be started again without another version check.
void ParserBridge_Stop(ParserBridge& bridge) {
  if (!bridge.started) return;
  {
    std::lock_guard<std::mutex> hold(bridge.lock);
    // Set under the lock, so the change cannot fall between the worker's test of the condition and
    // its sleep, where the notify would be lost.
    bridge.stopping = true;
  }
  bridge.wake.notify_all();
  // The worker ends after the scan it is in; nothing it uses is freed before.
  if (bridge.worker.joinable()) bridge.worker.join();
  std::lock_guard<std::mutex> hold(bridge.lock);
  bridge.requests.clear();
  bridge.results.clear();
  bridge.pending = 0;
  bridge.started = false;
  bridge.stopping = false;
}

namespace {

// The text at the offset in the block's pool, up to its zero unit or the pool's end.
std::u16string_view ScanResult_View(const ScanResult& block, int32_t offset) {
  // An offset outside the pool reads as empty text. The loop below also stops at the pool's end:
  // with a length of 10 and no zero, offset 8 gives two units.
  if (offset < 0 || offset >= block.poolLength || !block.pool) return {};
  const char16_t* start = block.pool + offset;
  size_t n = 0;
  while (offset + static_cast<int32_t>(n) < block.poolLength && start[n] != 0) ++n;
  return {start, n};
}

}  // namespace

std::u16string ScanResult_String(const ScanResult& block, int32_t offset) {
  return std::u16string(ScanResult_View(block, offset));
}

// Fills the scanner's options record, runs one scan and copies the block into the reply. A block
// received is given back through the scanner's own `free`, on failure too.
ScanReply ScanToSymbols(const ParserBridge& bridge, const std::u16string& fileName, const std::string& text,
                        bool isText, const ScanRequestOptions& options) {
  ScanReply reply;
  if (!bridge.loaded) {
    reply.error = u"vexaParser is not loaded";
    return reply;
  }
  std::vector<std::u16string> includes;
  for (size_t i = 0; i < options.includes.size() && i < static_cast<size_t>(kMaxIncludes); ++i)
    includes.push_back(options.includes[i]);
  // Gathered only once `includes` is complete: a growing vector moves its strings, and the
  // pointers to short ones would then be stale.
  std::vector<const char16_t*> includePtrs;
  for (const std::u16string& s : includes) includePtrs.push_back(s.c_str());
  // Zeroed first, so the defines and an unused overlay reach the scanner as counts of 0 and null
  // pointers.
  ScanOptions o{};
  o.version = kScanResultVersion;
  o.flags = options.moduleScan ? 1 : 0;
  o.includeCount = static_cast<int32_t>(includePtrs.size());
  o.includes = includePtrs.empty() ? nullptr : includePtrs.data();
  o.pkgDir = options.pkgDir.empty() ? nullptr : options.pkgDir.c_str();
  const char16_t* overlayName = nullptr;
  std::string overlayText;
  const char* overlayTextPtr = nullptr;
  // Only the first overlay is handed over. Its three locals stand outside this block because the
  // options record points at them until the scan returns.
  if (!options.overlayNames.empty() && !options.overlayTexts.empty()) {
    overlayName = options.overlayNames[0].c_str();
    overlayText = U8(options.overlayTexts[0]);
    overlayTextPtr = overlayText.c_str();
    o.overlayCount = 1;
    o.overlayNames = &overlayName;
    o.overlayTexts = &overlayTextPtr;
  }
  ScanResult* block = nullptr;
  int32_t code;
  if (isText) {
    code = bridge.entry.scanText(text.c_str(), fileName.c_str(), &o, &block);
  } else {
    code = bridge.entry.scan(fileName.c_str(), &o, &block);
  }
  // A code of 0 without a block is a failure as well, reported as error 0.
  if (code != 0 || !block) {
    if (block) bridge.entry.free(block);
    reply.error = u"vexaParser: error " + U16(std::to_string(code));
    return reply;
  }
  reply.symbols.name = fileName;
  // Each file's path once in the record's texts, for the symbols declared in it.
  std::vector<SymbolText> files;
  for (int32_t i = 0; i < block->fileCount && block->files; ++i)
    files.push_back(FileSymbols_AddText(reply.symbols, ScanResult_View(*block, block->files[i])));
  // Sized once: growing by doubling would keep up to twice the entries of a
  // large file for as long as its record lives, and copy them all on the way.
  if (block->symbols && block->symbolCount > 0) {
    reply.symbols.symbols.reserve(static_cast<size_t>(block->symbolCount));
    // The names' pool too, for the same reason.
    size_t units = 0;
    for (int32_t i = 0; i < block->symbolCount; ++i) units += ScanResult_View(*block, block->symbols[i].name).size();
    reply.symbols.names.reserve(units);
  }
  // Each type text once too: most symbols of a file share a few types. The
  // keys are views of the block's pool, looked up only before it is freed.
  std::unordered_map<std::u16string_view, SymbolText> types;
  for (int32_t i = 0; i < block->symbolCount && block->symbols; ++i) {
    const ScanResultSymbol& r = block->symbols[i];
    SymbolEntry e;
    e.kind = r.kind;
    // Goes through the unsigned type so that a set top bit is not spread over the upper half:
    // -2147483648 becomes 2147483648.
    e.flags = static_cast<int64_t>(static_cast<uint32_t>(r.flags));
    e.name = FileSymbols_AddName(reply.symbols, ScanResult_View(*block, r.name));
    if (r.type >= 0) {
      const std::u16string_view type = ScanResult_View(*block, r.type);
      // Only the first symbol of a type adds its text; later ones find the key and share the
      // stored reference. A negative offset skips this and leaves `e.type` at its default.
      auto [at, added] = types.try_emplace(type);
      if (added) at->second = FileSymbols_AddText(reply.symbols, type);
      e.type = at->second;
    }
    e.parent = r.parent;
    // `files` follows the block's file order, so the scanner's index fits it directly; an index
    // out of range leaves the field at its default.
    if (r.file >= 0 && r.file < static_cast<int32_t>(files.size())) e.file = files[static_cast<size_t>(r.file)];
    e.line = r.line;
    e.column = r.column;
    e.bodyStart = r.bodyStart;
    e.bodyEnd = r.bodyEnd;
    reply.symbols.symbols.push_back(e);
  }
  bridge.entry.free(block);
  reply.ok = true;
  return reply;
}

}  // namespace vx
