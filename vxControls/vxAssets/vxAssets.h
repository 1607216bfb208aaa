// The files the executable carries: fonts, pictures, keyword lists, language
// tables, themes and licence texts, compiled in at build time. The table is
// in registration order; the IDE's built-in data-file registry and the
// toolkit's resource registry both point at these bytes without copying.
#pragma once

#include <cstdint>
#include <ostream>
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

// The whole table and its length.
const VX_ASSET* vxAssets_Table(int32_t* count);
// The asset with this built-in path (exact, case-sensitive), or null.
const VX_ASSET* vxAssets_Find(std::string_view path);
// Registers the fonts and the picture with the host's resource registry, and
// the interface fonts also under the program folder's file names. Call once
// before any font or image is opened.
void RegisterAssets();

// "--licences": every asset below "licences/", then every ".txt" below
// "fonts/" (case-insensitive suffix), each after a "==== path ====" line.
int RunLicencesMode(std::ostream& out);
// "--export-resources DIR": writes every asset below DIR under its path and
// prints the summary line; 2 without DIR, 1 when some could not be written.
int RunExportResourcesMode(std::string_view dir, std::ostream& out);
// The export itself: number written, failures counted in *failed.
int32_t ExportAssets(std::string_view dir, int32_t* failed);
