// Named resources (memory blocks or files) that every font and image open
// asks first, the program-wide list of opened fonts (so a font handle can be
// traced back to its source, which PDF embedding needs), and fonts opened
// per host at the host's resolution. A project resource's name ("res:" and
// its name) is found in any ASCII letter case; every other name exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;
struct TTF_Font;
struct VX_HOST;

// Registers (or re-registers) a memory block; the bytes are not copied and must stay valid.
void vxHost_AddResourceData(std::string_view name, const void* data, int64_t size);
void vxHost_AddFontData(std::string_view name, const void* data, int64_t size);
void vxHost_AddResourceFile(std::string_view name, std::u16string_view path);
void vxHost_RemoveResource(std::string_view name);
// Registered with data, or with a path naming an existing file.
bool vxHost_HasResource(std::string_view name);
// The bytes of a registered resource or of the file the name (or its path)
// names. When `owned` comes back true the caller frees `data` with SDL_free.
bool vxHost_ResourceBytes(std::string_view name, const void** data, int64_t* size, bool* owned);
// A surface loaded through SDL3_image from a registered resource or a file
// path; null on failure, with the reason in `failure` when one is given
// ("<file>: not a regular file", "<file>: W x H pixels, more than an image
// may have" ...). Only a regular file is read, and no image above 8192 x
// 8192 pixels is decoded.
SDL_Surface* vxHost_LoadImage(std::u16string_view name, std::string* failure = nullptr);
// The same, for a picture drawn fitted into a box of boxWidth x boxHeight
// pixels: one larger than the box comes scaled down to fit it (proportions
// kept), and `reduced` (may be null) says so. A PNG is decoded at that size
// row by row, never whole.
SDL_Surface* vxHost_LoadImageWithin(std::u16string_view name, float boxWidth, float boxHeight, bool* reduced,
                                    std::string* failure = nullptr);
// An SDL3_ttf font from a registered resource or a file path; null on failure.
TTF_Font* vxHost_CreateFont(std::string_view name, float pointSize, int32_t faceIndex);
// A font for the host at its resolution, re-sized when the host's scale changes
// and closed when the host is freed.
TTF_Font* vxHost_OpenFont(VX_HOST* host, std::u16string_view name, float pointSize);
// True when the font came from vxHost_CreateFont, with its name and face.
bool vxHost_FontSource(TTF_Font* font, std::string* name, int32_t* faceIndex);
void vxHost_CloseFont(TTF_Font* font);
// The program's own folder, ending with a separator; empty when SDL cannot tell.
std::u16string vxHost_FontDir();
// Installs the font open/close hooks of the host windows; idempotent.
void vxResource_InitModule();
