#include "vxControls/vxCatalog/vxCatalogDescriptions.h"

#include <cstddef>
#include <unordered_map>

namespace {

// VX_DESCRIPTIONS_MODULE is set to each file's module before the file is
// included (vxCatalogDescriptionFiles.inc, written by module.cmake). The
// table is constexpr so that it is constant data: thousands of rows given
// as a dynamic initialiser make one function that takes the compiler many
// minutes to optimise. Each text is a string literal whose length the
// array type gives: measuring thousands of them with strlen at compile
// time passes clang's limit of constant-evaluation steps.
template <std::size_t N>
consteval std::string_view Literal(const char (&text)[N]) {
  return std::string_view(text, N - 1);
}
#define VX_DESCRIBE(key, text) {Literal(VX_DESCRIPTIONS_MODULE), Literal(key), Literal(text)},
constexpr DescriptionRow kDescriptionRows[] = {
#include "vxCatalogDescriptionFiles.inc"
};
#undef VX_DESCRIBE

// By key; the first row of a key wins (the column test refuses a second).
const std::unordered_map<std::string_view, std::string_view>& ByKey() {
  static const std::unordered_map<std::string_view, std::string_view> index = [] {
    std::unordered_map<std::string_view, std::string_view> out;
    for (const DescriptionRow& row : kDescriptionRows) out.emplace(row.key, row.text);
    return out;
  }();
  return index;
}

}  // namespace

std::span<const DescriptionRow> DescriptionRows() { return kDescriptionRows; }

std::string_view DescriptionOf(std::string_view key) {
  const auto& index = ByKey();
  const auto at = index.find(key);
  return at == index.end() ? std::string_view() : at->second;
}

