// The files the toolkit carries: its fonts, its pictures and the licence
// texts of what it embeds, compiled in at build time. The table is in
// registration order; the host's resource registry (and any program's own
// registry of built-in files) point at these bytes without copying.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string_view>

// How an asset is also known to the host's resource registry.
enum : int32_t { VX_ASSET_DATA_ONLY = 0, VX_ASSET_FONT = 1, VX_ASSET_PICTURE = 2 };

struct VX_ASSET {
  const char* path;           // built-in path, "/"-separated, such as "fonts/Inter-Regular.ttf"
  const unsigned char* data;  // the bytes; a zero byte follows them (not counted)
  int64_t size;
  const char* hostName;       // "mem:" name in the host's registry, or ""
  int32_t hostKind;           // VX_ASSET_*
};
// A plain table the generated asset source fills as constant data.
static_assert(std::is_standard_layout_v<VX_ASSET> && std::is_trivially_copyable_v<VX_ASSET>);
static_assert(sizeof(void*) != 8 || (sizeof(VX_ASSET) == 40 && offsetof(VX_ASSET, data) == 8 &&
                                     offsetof(VX_ASSET, size) == 16 && offsetof(VX_ASSET, hostName) == 24 &&
                                     offsetof(VX_ASSET, hostKind) == 32));

// The whole table and its length.
const VX_ASSET* vxAssets_Table(int32_t* count);
// The asset with this built-in path (exact, case-sensitive), or null.
const VX_ASSET* vxAssets_Find(std::string_view path);
// Registers the fonts and the picture with the host's resource registry, and
// the interface fonts also under the program folder's file names. Call once
// before any font or image is opened.
void RegisterAssets();
