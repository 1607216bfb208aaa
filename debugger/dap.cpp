/*
 * Carries messages between the debug session and the adapter process. Senders number and write
 * their frames under Lock, while the reader thread cuts the adapter's output into bodies that
 * DapRouteMessage files as responses or queues as events. Waiting callers find their response in
 * the pending table by number; the signal channel only wakes them sooner. StartDebugAdapter has to
 * succeed before anything can be sent, and StopDebugAdapter ends both the child and the reader.
 */
#include "debugger/dap.h"

#include "platform/os.h"

namespace vx {
namespace {

constexpr size_t kReaderStack = 1 << 20;
// A length beyond this is taken as garbage rather than waited for.
constexpr size_t kMaxFrameBytes = size_t{1} << 30;

void DapReaderThread() {
  DapConnection& c = TheDapConnection();
  std::string pending;
  char buffer[8192];
  for (;;) {
    const long n = ReadWithTimeout(c.Adapter.outputFd, buffer, sizeof buffer, -1);
    // A result of -2 is not an end and leads to another read; zero and the other negative results
    // end the thread.
    if (n <= 0 && n != -2) break;
    if (n < 0) continue;
    pending.append(buffer, static_cast<size_t>(n));
    DapCutFrames(pending, [&c](std::string_view body) {
      if (c.Trace) c.Trace('<', body);
      DapRouteMessage(body);
    });
  }
  // Alive falls before the event is queued, so whoever receives adapterExit already finds sending
  // refused. Going through the router puts it behind the events read earlier.
  c.Alive = false;
  DapRouteMessage(R"({"type":"event","event":"adapterExit"})");
}

}  // namespace

DapConnection& TheDapConnection() {
  // Never destroyed: exit() may come while a session runs (the display gone
  // under the window), and destroying the channels its threads wait on
  // would hang the process there instead of ending it.
  static DapConnection& connection = *new DapConnection;
  return connection;
}

size_t DapContentLength(std::string_view header, bool& found) {
  static constexpr std::string_view key = "content-length:";
  found = false;
  // The name is searched at every position and without regard to case, so other header lines may
  // come first: "Content-Type: x\r\nContent-Length: 42" gives 42.
  for (size_t i = 0; i + key.size() <= header.size(); ++i) {
    size_t k = 0;
    while (k < key.size()) {
      char ch = header[i + k];
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
      if (ch != key[k]) break;
      ++k;
    }
    if (k != key.size()) continue;
    size_t j = i + key.size();
    while (j < header.size() && header[j] == ' ') ++j;
    size_t length = 0;
    while (j < header.size() && header[j] >= '0' && header[j] <= '9') {
      length = length * 10 + static_cast<size_t>(header[j++] - '0');
      // Tested after each digit, so an endless run of digits stops early.
      if (length > kMaxFrameBytes) return 0;  // found stays false: dropped like a header without one
    }
    found = true;
    return length;
  }
  return 0;
}

void DapRouteMessage(std::string_view text) {
  DapConnection& c = TheDapConnection();
  JsonDocument doc;
  if (!ParseJsonDocument(doc, text)) return;
  const std::string type = JsonMemberText(doc, 0, "type");
  if (type == "response") {
    // A missing number reads as 0, which matches no request because numbering starts at 1.
    const int32_t seq = static_cast<int32_t>(RoundJsonNumber(JsonMemberNumber(doc, 0, "request_seq")));
    {
      std::lock_guard lock(c.Lock);
      // The two lists are parallel: a response's number and body share one index, so both change
      // under the same lock.
      c.PendingSeqs.push_back(seq);
      c.PendingBodies.emplace_back(text);
    }
    // Sent after the table is filled, so a woken waiter can find the entry. A signal that finds no
    // room does no harm, as waiters look again by themselves.
    c.ResponseSignals.TrySend(seq);
  } else if (type == "event" || type == "request") {
    // The adapter's requests are answered by the session thread, which
    // takes them in order with the events.
    c.Events.Send(std::string(text));
  }
}

std::string DapFrameRequest(int32_t seq, std::string_view command, std::string_view argumentsJson) {
  std::string body = "{\"seq\":" + std::to_string(seq) + ",\"type\":\"request\",\"command\":" + JsonQuote(command);
  if (!argumentsJson.empty()) body += ",\"arguments\":" + std::string(argumentsJson);
  body += "}";
  // The length counts the bytes of the body alone. Number 1, command "threads" and no arguments
  // give {"seq":1,"type":"request","command":"threads"}, hence 46. The arguments are pasted in
  // unquoted and must already be JSON.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

bool StartDebugAdapter(const std::string& adapterPath) {
  DapConnection& c = TheDapConnection();
  // Stopping joins the old reader before the tables are cleared, so no late message of the old
  // adapter lands in the new session.
  if (c.Started) StopDebugAdapter();
  {
    std::lock_guard lock(c.Lock);
    c.PendingSeqs.clear();
    c.PendingBodies.clear();
    c.LastSeq = 0;
  }
  c.Events.Clear();
  c.ResponseSignals.Clear();
  c.AdapterErrorText.clear();
  ChildOptions o;
  o.program = adapterPath;
  o.pipeInput = true;
  // Error output mixed into standard output would break the framing there.
  o.joinStderr = false;
  auto started = StartChild(o);
  if (!started) {
    c.AdapterErrorText = "cannot run the debug adapter: " + started.Failure();
    return false;
  }
  c.Adapter = started.Value();
  {
    std::lock_guard lock(c.Lock);
    c.InputOpen = true;
  }
  c.Started = true;
  // Set before the reader starts, since the reader clears it at its end; setting it later could
  // mark an adapter that has already gone as alive.
  c.Alive = true;
  if (!StartThreadWithStack(c.ReaderThread, kReaderStack, DapReaderThread)) {
    c.AdapterErrorText = "cannot run the debug adapter: " + adapterPath + " (no reader thread)";
    StopDebugAdapter();
    return false;
  }
  return true;
}

void StopDebugAdapter() {
  DapConnection& c = TheDapConnection();
  {
    std::lock_guard lock(c.Lock);
    // Closing under the lock keeps a sender from writing to a descriptor that is closed or reused.
    // The end of its input also asks the adapter to finish, which it gets 3 seconds to do before
    // it is killed.
    if (c.InputOpen) CloseDescriptor(c.Adapter.inputFd);
    c.InputOpen = false;
  }
  if (c.Started) {
    ChildExit exit;
    if (!WaitChild(c.Adapter, 3000, exit)) {
      KillChild(c.Adapter, true);
      WaitChild(c.Adapter, -1, exit);
    }
  }
  // The reader still uses outputFd, so it is joined before that descriptor is closed.
  if (c.ReaderThread.joinable()) c.ReaderThread.join();
  CloseDescriptor(c.Adapter.outputFd);
  ReleaseChild(c.Adapter);
  c.Started = false;
  c.Alive = false;
}

int32_t DapSendRequest(std::string_view command, std::string_view argumentsJson) {
  DapConnection& c = TheDapConnection();
  if (!c.Alive) return 0;
  // One lock spans numbering and writing, so frames never interleave and numbers go out in rising
  // order. A failed write still uses up its number.
  std::lock_guard lock(c.Lock);
  if (!c.InputOpen) return 0;
  const int32_t seq = ++c.LastSeq;
  const std::string frame = DapFrameRequest(seq, command, argumentsJson);
  if (c.Trace) c.Trace('>', frame);
  return WriteAllBytes(c.Adapter.inputFd, frame) ? seq : 0;
}

bool DapSendResponse(int32_t requestSeq, std::string_view command, bool success, std::string_view bodyJson) {
  DapConnection& c = TheDapConnection();
  if (!c.Alive) return false;
  std::lock_guard lock(c.Lock);
  if (!c.InputOpen) return false;
  // Responses draw their own number from the same counter as requests; requestSeq is the adapter's
  // number being answered.
  std::string body = "{\"seq\":" + std::to_string(++c.LastSeq) + ",\"type\":\"response\",\"request_seq\":" +
                     std::to_string(requestSeq) + ",\"success\":" + (success ? "true" : "false") +
                     ",\"command\":" + JsonQuote(command);
  if (!bodyJson.empty()) body += ",\"body\":" + std::string(bodyJson);
  body += "}";
  const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  if (c.Trace) c.Trace('>', frame);
  return WriteAllBytes(c.Adapter.inputFd, frame);
}

bool DapPeekResponse(int32_t seq, std::string& response) {
  if (seq == 0) return false;
  DapConnection& c = TheDapConnection();
  std::lock_guard lock(c.Lock);
  for (size_t i = 0; i < c.PendingSeqs.size(); ++i)
    if (c.PendingSeqs[i] == seq) {
      // A copy: the entry stays in the table for DapAwaitResponse to take.
      response = c.PendingBodies[i];
      return true;
    }
  return false;
}

bool DapAwaitResponse(int32_t seq, std::string& response, int timeoutMs) {
  if (seq == 0) return false;
  DapConnection& c = TheDapConnection();
  const int64_t start = MonotonicMs();
  for (;;) {
    {
      std::lock_guard lock(c.Lock);
      for (size_t i = 0; i < c.PendingSeqs.size(); ++i) {
        if (c.PendingSeqs[i] != seq) continue;
        response = std::move(c.PendingBodies[i]);
        // The last entry fills the gap, as order does not matter in a lookup by number: taking 4
        // from 4, 5, 6 leaves 6, 5.
        c.PendingSeqs[i] = c.PendingSeqs.back();
        c.PendingBodies[i] = std::move(c.PendingBodies.back());
        c.PendingSeqs.pop_back();
        c.PendingBodies.pop_back();
        return true;
      }
    }
    // Checked after the table, so a response already filed is returned even when the adapter has
    // ended or the timeout is 0.
    if (!c.Alive || MonotonicMs() - start > timeoutMs) return false;
    // The signal may belong to another waiter's response, or that waiter may have taken ours, so
    // its number is ignored and the wait kept short before the next look.
    c.ResponseSignals.Receive(10);
  }
}

bool DapRequest(std::string_view command, std::string_view argumentsJson, JsonDocument& doc, int timeoutMs) {
  std::string text;
  // A request that was not sent has number 0, which ends the wait at once. A refused request also
  // returns false, but the document keeps the response for its error details.
  if (DapAwaitResponse(DapSendRequest(command, argumentsJson), text, timeoutMs) && ParseJsonDocument(doc, text))
    return JsonIsTrue(doc, JsonMember(doc, 0, "success"));
  ParseJsonDocument(doc, "{}");
  return false;
}

bool DapNextEvent(std::string& event, int timeoutMs) {
  auto e = TheDapConnection().Events.Receive(timeoutMs);
  if (!e) return false;
  event = std::move(*e);
  return true;
}

}  // namespace vx
