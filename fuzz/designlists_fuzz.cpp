// Fuzz target: theme files, language lists, language tables and resource
// lists come from disk and from hand edits, so no text may crash or hang
// their readers, checks or generators, and whatever a reader accepts must
// write a text that reads again and then writes the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "design/languages/languages.h"
#include "design/resources/resources.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"

namespace {

template <class Doc, class ReadFn, class WriteFn>
void RoundTrip(const std::u16string& text, ReadFn read, WriteFn write) {
  Doc first;
  std::u16string failure;
  if (!read(text, first, failure)) return;
  const std::u16string written = write(first);
  Doc second;
  if (!read(written, second, failure)) __builtin_trap();
  if (write(second) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  RoundTrip<vx::ThemeDoc>(text, vx::ReadThemeToml, vx::WriteThemeToml);
  RoundTrip<vx::LangTable>(text, vx::ReadLangToml, vx::WriteLangToml);
  RoundTrip<vx::LangCatalog>(text, vx::ReadLangCatalog, vx::WriteLangCatalog);
  RoundTrip<vx::ResourceDoc>(text, vx::ReadResToml, vx::WriteResToml);

  std::vector<std::u16string> messages;
  std::u16string failure;
  vx::ThemeDoc theme;
  if (vx::ReadThemeToml(text, theme, failure)) {
    vx::CheckTheme(theme, messages);
    (void)vx::GenerateAppTheme(theme, u"appTheme", u"appTheme.vxtheme", text);
  }
  vx::LangTable list;
  if (vx::ReadLangToml(text, list, failure)) {
    vx::CheckLangTable(list, "", messages);
    (void)vx::GenerateAppLanguages(list, u"appLanguages", u"appLanguages.vxlang", text);
  }
  vx::LangCatalog catalog;
  if (vx::ReadLangCatalog(text, catalog, failure)) {
    for (const vx::CatalogEntry& e : catalog.entries)
      if (vx::FindCatalogEntry(catalog, e.key) < 0) __builtin_trap();
    (void)vx::RenameCatalogKeys(catalog, u"frmMain.", u"frmOther.");
  }
  vx::ResourceDoc resources;
  if (vx::ReadResToml(text, resources, failure)) {
    vx::CheckResources(resources, "", messages);
    (void)vx::GenerateAppResources(resources, u"appResources", u"appResources.vxres", text);
  }
  return 0;
}
