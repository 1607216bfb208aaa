// The bridge between the IDE and the scanner entry points: one worker
// thread takes scan requests, calls the scanner and turns each result block
// into a symbol record (or an error text); the UI thread queues requests
// and collects finished ones without ever waiting for a scan.
//
// Requests of one file that are still waiting are superseded by a newer
// one, and finished scans queue without a bound, so neither side blocks.
// Stopping lets the worker finish the scan it is in and waits for it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/parserbridge/scan_abi.h"
#include "core/symboldb/symboldb.h"

namespace vx {

struct ScannerEntryPoints {
  VexaParserVersionProc version = nullptr;
  VexaParserScanProc scan = nullptr;
  VexaParserScanTextProc scanText = nullptr;
  VexaParserFreeProc free = nullptr;
};

struct ScanRequestOptions {
  std::vector<std::u16string> includes;
  std::u16string pkgDir;
  bool moduleScan = false;
  bool hasForm = false;  // a form file lies beside the scanned source
  std::vector<std::u16string> overlayNames;
  std::vector<std::u16string> overlayTexts;
};

struct ScanOutcome {
  std::u16string fileName;
  int32_t token = 0;
  bool ok = false;
  std::u16string error;
  FileSymbols result;
};

struct ScanRequest {
  std::u16string fileName;
  // The text to scan, in UTF-8 as the editor holds it: a large file's text
  // in UTF-16 would be twice its size, held for as long as its scan runs.
  std::string text;
  bool isText = false;
  ScanRequestOptions options;
  int32_t token = 0;
  FileSymbols result;
  std::u16string error;
  bool ok = false;
};

struct ParserBridge {
  ScannerEntryPoints entry;  // what Load binds: set by the program before starting
  bool loaded = false;
  std::u16string error;
  bool started = false;
  int32_t pending = 0;  // queued or running, not yet collected (UI thread only)
  std::thread worker;
  // Shared with the worker, under `lock`.
  std::mutex lock;
  std::condition_variable wake;
  std::deque<std::unique_ptr<ScanRequest>> requests;
  std::deque<std::unique_ptr<ScanRequest>> results;
  bool stopping = false;
};

void ParserBridge_SetEntryPoints(ParserBridge& bridge, const ScannerEntryPoints& entry);
bool ParserBridge_Load(ParserBridge& bridge, const std::string& folder);
bool ParserBridge_Start(ParserBridge& bridge, const std::string& folder);
std::u16string ParserBridge_Error(const ParserBridge& bridge);
int32_t ParserBridge_ScannerVersion(const ParserBridge& bridge);
// The text (UTF-8) is taken over, not copied.
void ParserBridge_Request(ParserBridge& bridge, const std::u16string& fileName, std::string text, bool isText,
                          const ScanRequestOptions& options, int32_t token);
int32_t ParserBridge_CollectResults(ParserBridge& bridge, std::vector<ScanOutcome>& out);
int32_t ParserBridge_PendingCount(const ParserBridge& bridge);
void ParserBridge_Stop(ParserBridge& bridge);

// One scan through the bound entry points, on the calling thread.
struct ScanReply {
  FileSymbols symbols;
  std::u16string error;
  bool ok = false;
};
// The text is UTF-8, read only when isText is set.
ScanReply ScanToSymbols(const ParserBridge& bridge, const std::u16string& fileName, const std::string& text,
                        bool isText, const ScanRequestOptions& options);
// The pool string at an offset; "" outside the pool.
std::u16string ScanResult_String(const ScanResult& block, int32_t offset);

}  // namespace vx
