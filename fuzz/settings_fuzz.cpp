// Fuzz target: settings.toml and the key-binding file are the user's own
// text, edited by hand, so no text may crash or hang their readers. Settings
// the reader takes must write a text that reads back to the same settings
// text, and bindings must write a file that reads again without a warning.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "core/keybind/keybind.h"
#include "core/settings/settings.h"
#include "base/toml/tomlget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  if (auto doc = vx::ParseTomlText(text)) {
    const vx::Settings settings = vx::SettingsFromToml(doc.Value());
    const std::u16string written = vx::SettingsToText(settings);
    auto again = vx::ParseTomlText(written);
    if (!again) __builtin_trap();
    if (vx::SettingsToText(vx::SettingsFromToml(again.Value())) != written) __builtin_trap();
  }
  static vx::KeyBindings* bindings = [] {
    auto* b = new vx::KeyBindings;
    vx::InitKeyBindings(*b);
    return b;
  }();
  if (vx::ReadKeyBindingsText(*bindings, text)) {
    const std::u16string written = vx::WriteKeyBindingsText(*bindings);
    auto warnings = vx::ReadKeyBindingsText(*bindings, written);
    if (!warnings || !warnings.Value().empty()) __builtin_trap();
    if (vx::WriteKeyBindingsText(*bindings) != written) __builtin_trap();
  }
  return 0;
}
