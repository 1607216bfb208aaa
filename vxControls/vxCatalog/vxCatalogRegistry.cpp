// The registry's index: every binding of every control's table and of the
// property rows, sorted by name once on first use.
#include <algorithm>
#include <span>
#include <vector>

#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogData.h"

std::vector<std::span<const ApiBinding>> CatalogApiTables();

namespace {

const std::vector<const ApiBinding*>& Index() {
  static const std::vector<const ApiBinding*> index = [] {
    std::vector<const ApiBinding*> all;
    for (std::span<const ApiBinding> table : CatalogApiTables())
      for (const ApiBinding& b : table) all.push_back(&b);
    // A property's functions are registered by its row; two rows naming
    // one function name one binding.
    for (int32_t k = 0; k < kPropertyRowCount; ++k)
      for (const ApiBinding* b : {kPropertyRows[k].set, kPropertyRows[k].get})
        if (b) all.push_back(b);
    std::stable_sort(all.begin(), all.end(),
                     [](const ApiBinding* a, const ApiBinding* b) { return a->name < b->name; });
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }();
  return index;
}

}  // namespace

void InvokeThemeColors(const ApiBinding* api, const VXTHEME_COLORS* theme, void* out) {
  if (!api) return;
  ApiValue args[kApiMaxArgs];
  const bool fillsFirst = api->arity == 2;
  args[fillsFirst ? 1 : 0].p = const_cast<VXTHEME_COLORS*>(theme);
  if (fillsFirst) args[0].p = out;
  ApiValue result;
  result.p = out;  // where a record returned by value goes
  api->invoke(args, &result);
}

const ApiBinding* FindApiBinding(std::string_view name) {
  const auto& index = Index();
  auto it = std::lower_bound(index.begin(), index.end(), name,
                             [](const ApiBinding* b, std::string_view n) { return b->name < n; });
  return it != index.end() && (*it)->name == name ? *it : nullptr;
}

const ApiBinding* FindApiBinding(std::u16string_view name) {
  std::string narrow;
  for (char16_t c : name) {
    if (c > 0x7F) return nullptr;  // every toolkit name is ASCII
    narrow += static_cast<char>(c);
  }
  return FindApiBinding(std::string_view(narrow));
}

int32_t ApiBindingCount() { return static_cast<int32_t>(Index().size()); }

const ApiBinding* ApiBindingAt(int32_t index) {
  if (index < 0 || index >= ApiBindingCount()) return nullptr;
  return Index()[static_cast<size_t>(index)];
}
