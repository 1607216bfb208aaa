// Fuzz target: the debug adapter's byte stream and the compiler's build
// events. Both come from another program, so no input may crash the IDE,
// hang it or make it read out of bounds. The input is split in two: bytes
// before the first 0xFF go to the frame reader in pieces, the rest is read as
// a build transcript and as a diagnostics file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/text.h"
#include "core/buildrun/events.h"
#include "debugger/dap.h"
#include "debugger/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\xFF');
  const std::string stream = input.substr(0, split);
  const std::string build = split == std::string::npos ? "" : input.substr(split + 1);

  // Frames fed in pieces of varying size, as reads would deliver them.
  std::string pending;
  size_t at = 0, piece = 1;
  while (at < stream.size()) {
    pending.append(stream, at, piece);
    at += piece;
    piece = piece % 7 + 1;
    vx::DapCutFrames(pending, [](std::string_view body) {
      vx::JsonDocument doc;
      if (!vx::ParseJsonDocument(doc, body)) return;
      const int32_t b = vx::JsonMember(doc, 0, "body");
      (void)vx::JsonMemberText(doc, 0, "type");
      (void)vx::JsonText(doc, vx::JsonItem(doc, b, 3));
      (void)vx::RoundJsonNumber(vx::JsonMemberNumber(doc, 0, "request_seq"));
      (void)vx::JsonQuote(body);
    });
  }

  const std::u16string transcript = vx::Utf16FromUtf8(build);
  vx::BuildProgress progress;
  size_t start = 0;
  while (start <= transcript.size()) {
    size_t end = transcript.find(u'\n', start);
    if (end == std::u16string::npos) end = transcript.size();
    vx::ReadBuildEvent(progress, std::u16string_view(transcript).substr(start, end - start));
    start = end + 1;
  }
  (void)vx::BuildOutputPath(transcript);
  const vx::DiagnosticsRead read = vx::ReadDiagnosticsFile(build);
  if (const auto* file = std::get_if<vx::DiagnosticsFile>(&read))
    for (const auto& d : file->diagnostics) (void)vx::DiagnosticText(d);
  return 0;
}
