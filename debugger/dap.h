// The Debug Adapter Protocol transport: runs the adapter as a child with
// pipes on its standard input and output, frames requests, and on a reader
// thread cuts Content-Length frames from its output, filing responses by
// request sequence number and queueing events. One transport per process;
// requests may come from the session thread and the UI thread at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/channel.h"
#include "debugger/json.h"
#include "platform/process_posix.h"

namespace vx {

struct DapConnection {
  ChildProcess Adapter;
  std::atomic<bool> Started{false};
  bool InputOpen = false;  // under Lock
  std::atomic<bool> Alive{false};
  std::thread ReaderThread;
  std::mutex Lock;  // the pending table, LastSeq and every write to the adapter
  int32_t LastSeq = 0;
  std::vector<int32_t> PendingSeqs;
  std::vector<std::string> PendingBodies;
  Channel<std::string> Events{4096};
  Channel<int32_t> ResponseSignals{64};
  std::string AdapterErrorText;
  // Sees every message as it is sent ('>', the whole frame) or received
  // ('<', the body), on the thread that moves it: for measurements.
  void (*Trace)(char direction, std::string_view message) = nullptr;
};

DapConnection& TheDapConnection();

bool StartDebugAdapter(const std::string& adapterPath);
void StopDebugAdapter();
// The request's sequence number, 0 when nothing was sent.
int32_t DapSendRequest(std::string_view command, std::string_view argumentsJson);
bool DapAwaitResponse(int32_t seq, std::string& response, int timeoutMs);
bool DapPeekResponse(int32_t seq, std::string& response);
// The response's "success"; the document holds the response ("{}" when none came).
bool DapRequest(std::string_view command, std::string_view argumentsJson, JsonDocument& doc, int timeoutMs);
// Events, and the adapter's own requests to the client (type "request"),
// oldest first.
bool DapNextEvent(std::string& event, int timeoutMs);
// Answers one of the adapter's requests.
bool DapSendResponse(int32_t requestSeq, std::string_view command, bool success, std::string_view bodyJson);

// The frame written for one request (header and body), for tests.
std::string DapFrameRequest(int32_t seq, std::string_view command, std::string_view argumentsJson);

// Cuts whole frames from the front of `pending` and passes each body to
// `route`; an incomplete frame stays for the next read. Shared by the reader
// thread and the fuzz target.
template <class Route>
void DapCutFrames(std::string& pending, Route&& route);

// Files one message the way the reader thread does.
void DapRouteMessage(std::string_view text);

// --- implementation of the template ---
size_t DapContentLength(std::string_view header, bool& found);

template <class Route>
void DapCutFrames(std::string& pending, Route&& route) {
  size_t consumed = 0;
  for (;;) {
    const size_t sep = pending.find("\r\n\r\n", consumed);
    if (sep == std::string::npos) break;
    bool found = false;
    const size_t length = DapContentLength(std::string_view(pending).substr(consumed, sep - consumed), found);
    const size_t bodyStart = sep + 4;
    if (!found) {
      consumed = bodyStart;
      continue;
    }
    if (pending.size() - bodyStart < length) break;
    route(std::string_view(pending).substr(bodyStart, length));
    consumed = bodyStart + length;
  }
  pending.erase(0, consumed);
}

}  // namespace vx
