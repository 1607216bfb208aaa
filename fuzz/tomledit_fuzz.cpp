// Fuzz target: the comment-keeping TOML editor changes the user's own files
// (settings, project files), so no text may crash or hang it, and a value it
// sets in a valid file must be the value it then reads back (a damaged file
// is only edited, not repaired: an unclosed array may swallow the new line).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool valid = vx::ParseTomlText(text).Ok();
  static const std::u16string_view tables[] = {u"", u"editor", u"build.profiles", u"targets.app"};
  for (std::u16string_view table : tables) {
    const std::u16string set = vx::SetTomlValue(text, table, u"tab_width", u"4");
    if (valid && vx::GetRawTomlValue(set, table, u"tab_width") != u"4") __builtin_trap();
    (void)vx::RemoveTomlKey(set, table, u"tab_width");
    (void)vx::RemoveTomlKey(text, table, u"name");
    (void)vx::EnsureTable(text, table);
    std::vector<std::u16string> elements;
    (void)vx::SplitInlineArray(vx::GetRawTomlValue(text, table, u"name"), elements);
  }
  return 0;
}
