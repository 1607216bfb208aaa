#include "platform/process_runner.h"

#include <algorithm>
#include <optional>

#include "base/text.h"
#include "platform/os.h"

namespace vx {
namespace {

// After the child has ended, output still buffered is read; a grandchild
// that keeps the pipe open must not hold the build, so reading stops once
// the pipe has been quiet this long, or this long after the end at most.
constexpr int kQuietAfterExitMs = 150;
constexpr int kDrainAfterExitMs = 1000;
// Output without line feeds is handed over in pieces of this size, so that a
// program printing one endless line is shown and holds no unbounded buffer.
constexpr size_t kLongestLine = 64 * 1024;
// With HandsOverUnendedText, text that has waited this long for its line
// end (a prompt, a progress report) is handed over without it.
constexpr int64_t kUnendedAfterMs = 100;

// The length of the text up to its last whole character: a read may end
// inside one.
size_t WholeCharacters(const std::string& text) {
  size_t start = text.size();
  while (start > 0 && text.size() - start < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  if (start == 0) return text.size();
  const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return text.size() - (start - 1) < length ? start - 1 : text.size();
}

// Hands over the first `count` bytes of `pending`, which do not end a line.
void SendUnended(ProcessRunner* r, std::string& pending, size_t count) {
  if (count == 0) return;
  r->Lines.Send(Utf16FromUtf8(pending.substr(0, count)));
  pending.erase(0, count);
}

void ProcessReaderThread(ProcessRunner* r) {
  std::string pending;
  char buffer[4096];
  ChildExit exit;
  bool ended = false;
  int64_t endedAt = 0, lastData = 0, pendingSince = 0;
  for (;;) {
    const long n = ReadWithTimeout(r->Child.outputFd, buffer, sizeof buffer, 50);
    const int64_t now = MonotonicMs();
    if (n == 0 || n == -1) break;
    if (n > 0) {
      lastData = now;
      if (pending.empty()) pendingSince = now;
      pending.append(buffer, static_cast<size_t>(n));
      size_t lf;
      while ((lf = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        pending.erase(0, lf + 1);
        r->Lines.Send(Utf16FromUtf8(line) + u'\n');
        pendingSince = now;
      }
      while (pending.size() >= kLongestLine) {
        // The piece ends before a continuation byte: no character is split.
        size_t cut = kLongestLine;
        while (cut > 0 && (static_cast<unsigned char>(pending[cut]) & 0xC0) == 0x80) --cut;
        if (cut == 0) cut = kLongestLine;
        SendUnended(r, pending, cut);
        pendingSince = now;
      }
    }
    if (r->HandsOverUnendedText && !pending.empty() && now - pendingSince >= kUnendedAfterMs) {
      // A CR may be the first half of a CR LF still to come.
      const size_t whole = WholeCharacters(pending);
      SendUnended(r, pending, pending.back() == '\r' ? std::min(whole, pending.size() - 1) : whole);
      pendingSince = now;
    }
    if (!ended && WaitChild(r->Child, 0, exit)) {
      ended = true;
      endedAt = lastData = now;
    }
    if (ended && (now - lastData >= kQuietAfterExitMs || now - endedAt >= kDrainAfterExitMs)) break;
  }
  SendUnended(r, pending, pending.size());
  if (!ended && !WaitChild(r->Child, -1, exit)) exit = ChildExit{};
  CloseDescriptor(r->Child.outputFd);
  int32_t code = exit.code;
  if (exit.signalled) {
    r->Lines.Send(U16("ended by signal " + std::to_string(exit.signal) + ": " + SignalText(exit.signal)) + u'\n');
    code = 128 + exit.signal;
  }
  r->ExitCodes.Send(code);
}

// `take` gets each piece; a line's ends in LF. True when none is left.
template <class Take>
bool TakePieces(ProcessRunner& r, size_t maxChars, Take take) {
  for (size_t taken = 0; taken < maxChars;) {
    auto piece = r.Lines.TryReceive();
    if (!piece) return true;
    taken += piece->size() + 1;
    take(std::move(*piece));
  }
  return false;
}

// The reader sends the exit code after the last piece: once the code is
// here, the pieces left are all there are, and the end is told after them.
template <class Take>
bool PollPieces(ProcessRunner& runner, size_t maxChars, Take take) {
  if (!runner.Running) return runner.Ended;
  if (!runner.ExitCodeTaken) {
    if (auto code = runner.ExitCodes.TryReceive()) {
      runner.ExitCode = *code;
      runner.ExitCodeTaken = true;
    }
  }
  if (!TakePieces(runner, maxChars, take) || !runner.ExitCodeTaken) return false;
  if (runner.Reader.joinable()) runner.Reader.join();
  ReleaseChild(runner.Child);
  runner.Running = false;
  runner.Ended = true;
  return true;
}

}  // namespace

Result<void> StartProcess(ProcessRunner& runner, const std::u16string& program,
                          const std::vector<std::u16string>& arguments, const std::u16string& workingFolder,
                          const std::vector<std::pair<std::u16string, std::u16string>>& environment) {
  if (runner.Running) return Failed(std::u16string(u"already running"));
  ChildOptions o;
  o.program = U8(program);
  for (const auto& a : arguments) o.arguments.push_back(U8(a));
  o.workingDir = U8(workingFolder);
  for (const auto& [name, value] : environment) o.environment.emplace_back(U8(name), U8(value));
  auto started = StartChild(o);
  if (!started) return Failed(U16(started.Failure()));
  runner.Child = started.Value();
  runner.Ended = false;
  runner.ExitCode = -1;
  runner.ExitCodeTaken = false;
  runner.Lines.Clear();
  runner.ExitCodes.Clear();
  try {
    runner.Reader = std::thread(ProcessReaderThread, &runner);
  } catch (...) {
    KillChild(runner.Child, true);
    ChildExit ignored;
    WaitChild(runner.Child, -1, ignored);
    CloseDescriptor(runner.Child.outputFd);
    ReleaseChild(runner.Child);
    return Failed(std::u16string(u"could not start the output reader"));
  }
  runner.Running = true;
  return {};
}

bool PollProcess(ProcessRunner& runner, std::vector<std::u16string>& lines, size_t maxChars) {
  return PollPieces(runner, maxChars, [&](std::u16string piece) {
    if (!piece.empty() && piece.back() == u'\n') piece.pop_back();
    lines.push_back(std::move(piece));
  });
}

bool PollProcessText(ProcessRunner& runner, std::u16string& text, size_t maxChars) {
  return PollPieces(runner, maxChars, [&](const std::u16string& piece) { text += piece; });
}

void StopProcess(ProcessRunner& runner) {
  if (!runner.Running) return;
  std::optional<int32_t> code;
  // A child whose exit code has come is gone already. One the reader has
  // reaped but whose code has not been taken yet is signalled through its
  // hold: what it left in its group is ended, nothing that took its ids.
  if (runner.ExitCodeTaken) code = runner.ExitCode;
  else KillChild(runner.Child, true);
  // A child that printed more than the channel holds has its reader waiting
  // in Send: the lines are emptied while the exit code is awaited.
  for (const int64_t until = MonotonicMs() + 5000; !code && MonotonicMs() < until;) {
    runner.Lines.Clear();
    code = runner.ExitCodes.Receive(20);
  }
  if (code) {
    runner.ExitCode = *code;
    if (runner.Reader.joinable()) runner.Reader.join();
  } else if (runner.Reader.joinable()) {
    runner.Reader.detach();  // never reached in practice: the reader stops soon after the kill
  }
  ReleaseChild(runner.Child);
  runner.Running = false;
  runner.Ended = true;
}

void StopProcessText(ProcessRunner& runner, std::u16string& text) {
  if (!runner.Running) return;
  if (!runner.ExitCodeTaken) KillChild(runner.Child, true);
  // The reader reads the pipe to its end after the kill and then sends the
  // code; it waits while the lines are full, so they are taken meanwhile.
  for (const int64_t until = MonotonicMs() + 5000; MonotonicMs() < until; SleepMs(5))
    if (PollProcessText(runner, text)) return;
  StopProcess(runner);
}

ProcessRunner::~ProcessRunner() {
  StopProcess(*this);
  if (Reader.joinable()) Reader.join();
}

bool IsProcessRunning(const ProcessRunner& runner) { return runner.Running; }

}  // namespace vx
