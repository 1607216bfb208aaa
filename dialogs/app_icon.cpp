/*
 * Turns a picture into a Windows .ico file and edits the list of Windows resource files in a
 * project's TOML text. WriteAppIcon loads the picture, has MakeIconImage encode one image per
 * entry of kAppIconSizes, and writes the file only when all of them succeeded, so a failed image
 * leaves the target untouched. The helpers report failure as a bool, which WriteAppIcon turns into
 * a translated message; an empty string means success. SetWindowsResource works on text alone and
 * leaves saving to its caller.
 */
#include "dialogs/app_icon.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxHost/vxResource.h"

namespace {

using vx::Translate;

// Images below this size are stored as DIB, the others as PNG.
constexpr int32_t kPngSize = 256;
// The sizes of the ICO header, of one directory entry and of the DIB header. The image offsets in
// WriteAppIcon are computed from the first two, so they must match the bytes actually written.
constexpr uint32_t kHeaderBytes = 6, kEntryBytes = 16, kDibHeaderBytes = 40;

std::u16string NameOf(const std::u16string& path) { return vx::U16(vx::LastName(vx::U8(path))); }

std::u16string Message(const char16_t* key, const char16_t* english, const std::u16string& name) {
  return vx::FormatText(Translate(key, english), {name});
}

// Low byte first, whatever the byte order of the machine: 0x01020304 is written as 04 03 02 01.
void AppendLong(std::vector<uint8_t>& bytes, uint32_t value) {
  AppendWord(bytes, value & 0xFFFF);
  AppendWord(bytes, value >> 16);
}

// The 32-bit DIB of an icon image: header (height doubled for the mask),
// pixels bottom row first as blue, green, red, alpha, then an all-zero mask.
void AppendDib(std::vector<uint8_t>& out, SDL_Surface* image, int32_t size) {
  const uint32_t s = static_cast<uint32_t>(size);
  // Each row of the one-bit mask is padded to whole 32-bit words: 16 pixels take 1 word, 48 take
  // (48 + 31) / 32 = 2.
  const uint32_t maskWords = (s + 31) / 32;
  AppendLong(out, kDibHeaderBytes);
  AppendLong(out, s);
  AppendLong(out, 2 * s);
  AppendWord(out, 1);
  AppendWord(out, 32);
  AppendLong(out, 0);
  // Covers pixels and mask together: for 16 pixels, 4 * 16 * (16 + 1) = 1088 bytes.
  AppendLong(out, 4 * s * (s + maskWords));
  for (int i = 0; i < 4; ++i) AppendLong(out, 0);
  SDL_LockSurface(image);
  for (int32_t row = size - 1; row >= 0; --row) {
    // Rows are reached through the pitch, as a surface may pad them beyond 4 bytes per pixel.
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) +
                                                         static_cast<size_t>(row) * static_cast<size_t>(image->pitch));
    for (int32_t x = 0; x < size; ++x) {
      const uint32_t argb = line[x];
      out.push_back(static_cast<uint8_t>(argb));
      out.push_back(static_cast<uint8_t>(argb >> 8));
      out.push_back(static_cast<uint8_t>(argb >> 16));
      out.push_back(static_cast<uint8_t>(argb >> 24));
    }
  }
  SDL_UnlockSurface(image);
  out.insert(out.end(), static_cast<size_t>(4 * maskWords * s), 0);
}

bool AppendPng(std::vector<uint8_t>& out, SDL_Surface* image) {
  // The stream owns the memory it writes to, so the bytes must be copied out before SDL_CloseIO
  // frees them. The false passed to IMG_SavePNG_IO keeps the stream open, since its buffer and
  // size are still read afterwards.
  SDL_IOStream* io = SDL_IOFromDynamicMem();
  if (!io) return false;
  bool ok = IMG_SavePNG_IO(image, io, false);
  if (ok) {
    const auto* data = static_cast<const uint8_t*>(
        SDL_GetPointerProperty(SDL_GetIOProperties(io), SDL_PROP_IOSTREAM_DYNAMIC_MEMORY_POINTER, nullptr));
    const Sint64 size = SDL_GetIOSize(io);
    ok = data && size > 0;
    if (ok) out.insert(out.end(), data, data + size);
  }
  SDL_CloseIO(io);
  return ok;
}

// One S x S image of the source, centred on a transparent square; false
// when a surface could not be made.
bool MakeIconImage(SDL_Surface* source, int32_t size, std::vector<uint8_t>& out) {
  SDL_Surface* square = SDL_CreateSurface(size, size, SDL_PIXELFORMAT_ARGB8888);
  if (!square) return false;
  SDL_FillSurfaceRect(square, nullptr, 0);
  int32_t fw = 0, fh = 0;
  FitIconImage(source->w, source->h, size, &fw, &fh);
  // Halving with linear filtering before the last scale keeps large
  // pictures from aliasing into a few sampled pixels.
  SDL_Surface* current = source;
  bool ok = true;
  // Stops before either side would fall below the wanted size: 1000 x 600 for 256 x 154 is halved
  // to 500 x 300 and no further, as 250 is less than 256.
  while (current->w / 2 >= fw && current->h / 2 >= fh) {
    SDL_Surface* half = SDL_ScaleSurface(current, current->w / 2, current->h / 2, SDL_SCALEMODE_LINEAR);
    // The source belongs to the caller, who needs it for the next size; only the surfaces made
    // here are destroyed.
    if (current != source) SDL_DestroySurface(current);
    current = half;
    if (!current) {
      ok = false;
      break;
    }
  }
  if (ok) {
    // Without blending, the blit copies the alpha values as they are. Blending onto the
    // transparent square would darken the colours of half-transparent pixels.
    SDL_SetSurfaceBlendMode(current, SDL_BLENDMODE_NONE);
    const SDL_Rect where{(size - fw) / 2, (size - fh) / 2, fw, fh};
    SDL_BlitSurfaceScaled(current, nullptr, square, &where, SDL_SCALEMODE_LINEAR);
    if (size < kPngSize) AppendDib(out, square, size);
    else ok = AppendPng(out, square);
  }
  if (current && current != source) SDL_DestroySurface(current);
  SDL_DestroySurface(square);
  return ok;
}

// TOML allows both kinds of quotes, so 'app.rc' has to compare equal to "app.rc".
std::u16string DoubleQuoted(std::u16string_view item) {
  if (item.size() >= 2 && item.front() == u'\'' && item.back() == u'\'')
    return u"\"" + std::u16string(item.substr(1, item.size() - 2)) + u"\"";
  return std::u16string(item);
}

}  // namespace

void AppendWord(std::vector<uint8_t>& bytes, uint32_t value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The longer side becomes size and the other keeps the proportion, rounded: 300 x 200 at 48 gives
// 48 x 32. Inputs below 1 are raised to 1 to avoid dividing by zero, and so are the results, so a
// very thin strip still has a pixel of width or height.
void FitIconImage(int32_t w0, int32_t h0, int32_t size, int32_t* fw, int32_t* fh) {
  w0 = std::max(1, w0);
  h0 = std::max(1, h0);
  if (w0 > h0) {
    *fw = size;
    *fh = (size * h0 + w0 / 2) / w0;
  } else {
    *fh = size;
    *fw = (size * w0 + h0 / 2) / h0;
  }
  *fw = std::max(1, *fw);
  *fh = std::max(1, *fh);
}

// Lists the sizes that the loop in MakeIconImage passes through, the starting size included; the
// two conditions must stay the same. fw and fh must be at least 1, or the loop would not end.
std::vector<std::pair<int32_t, int32_t>> IconHalvingSteps(int32_t w, int32_t h, int32_t fw, int32_t fh) {
  std::vector<std::pair<int32_t, int32_t>> steps{{w, h}};
  while (w / 2 >= fw && h / 2 >= fh) {
    w /= 2;
    h /= 2;
    steps.emplace_back(w, h);
  }
  return steps;
}

std::u16string WriteAppIcon(const std::u16string& source, const std::u16string& target) {
  const std::string src = vx::U8(source), dst = vx::U8(target);
  if (!vx::IsRegularFile(src)) return Message(u"designer.icon_not_there", u"{}: not there", NameOf(source));
  // An icon file is copied byte for byte and keeps the image sizes it has.
  if (vx::LowerAscii(std::string_view(src)).ends_with(".ico")) {
    auto bytes = vx::ReadFileBytes(src);
    if (!bytes || !vx::WriteAtomic(dst, bytes.Value()))
      return Message(u"designer.icon_not_written", u"{}: can't be written", NameOf(target));
    return u"";
  }
  SDL_Surface* loaded = vxHost_LoadImage(source);
  if (!loaded) return Message(u"designer.icon_not_image", u"{}: not an image this can read", NameOf(source));
  SDL_Surface* argb = SDL_ConvertSurface(loaded, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(loaded);
  if (!argb) return Message(u"designer.icon_not_converted", u"{}: can't be converted", NameOf(source));
  std::vector<std::vector<uint8_t>> images;
  std::u16string failure;
  for (int32_t size : kAppIconSizes) {
    std::vector<uint8_t> image;
    if (!MakeIconImage(argb, size, image)) {
      failure = Message(u"designer.icon_size_failed", u"the {} px image can't be made", vx::U16(std::to_string(size)));
      break;
    }
    images.push_back(std::move(image));
  }
  SDL_DestroySurface(argb);
  // Past this point there is one image per entry of kAppIconSizes, in the same order, which the
  // directory loop below needs to pair them by index.
  if (!failure.empty()) return failure;
  std::vector<uint8_t> file;
  AppendWord(file, 0);
  AppendWord(file, 1);
  AppendWord(file, static_cast<uint32_t>(images.size()));
  // The image data starts after the header and all entries: with 3 images at 6 + 3 * 16 = 54. Each
  // entry then moves the offset on by the size of its image.
  uint32_t offset = kHeaderBytes + kEntryBytes * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int32_t size = kAppIconSizes[i];
    // The side has a single byte, so 256 doesn't fit; the ICO format writes it as 0.
    const uint8_t side = size >= 256 ? 0 : static_cast<uint8_t>(size);
    file.insert(file.end(), {side, side, 0, 0});
    AppendWord(file, 1);
    AppendWord(file, 32);
    AppendLong(file, static_cast<uint32_t>(images[i].size()));
    AppendLong(file, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  if (!vx::WriteAtomic(dst, bytes)) return Message(u"designer.icon_not_written", u"{}: can't be written", NameOf(target));
  return u"";
}

std::u16string AppIconRcText() {
  return u"/* The program's icon, written by vxEdit from the Resource Center's Application icon.\n"
         u"   Its name sorts first, so Windows takes it for the exe and SDL for the windows. */\n"
         u"IMAGE_AAA_MAINICON ICON \"app.ico\"\n";
}

std::u16string SetWindowsResource(std::u16string_view text, std::u16string_view targetName, std::u16string_view file,
                                  bool add, bool& changed) {
  // Stays false on each path that returns the text as it came, so the caller can tell whether
  // there is anything to save.
  changed = false;
  const std::u16string table = u"target." + std::u16string(targetName) + u".windows";
  const std::u16string entry = u"\"" + std::u16string(file) + u"\"";
  const std::u16string raw = vx::GetRawTomlValue(text, table, u"resources");
  if (raw.empty()) {
    if (!add) return std::u16string(text);
    changed = true;
    return vx::SetTomlValue(text, table, u"resources", u"[" + entry + u"]");
  }
  std::vector<std::u16string> items;
  // A value that can't be split as an inline array is left alone instead of being overwritten.
  if (!vx::SplitInlineArray(raw, items)) return std::u16string(text);
  int32_t match = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (DoubleQuoted(items[i]) == entry) match = static_cast<int32_t>(i);
  // Both sides being equal means nothing is left to do: the entry to add is already there, or the
  // one to remove is not.
  if (add == (match >= 0)) return std::u16string(text);
  if (add) items.push_back(entry);
  else items.erase(items.begin() + match);
  changed = true;
  // Removing the last entry drops the key instead of leaving an empty list.
  if (items.empty()) return vx::RemoveTomlKey(text, table, u"resources");
  std::u16string list = u"[";
  for (size_t i = 0; i < items.size(); ++i) list += (i ? u", " : u"") + items[i];
  return vx::SetTomlValue(text, table, u"resources", list + u"]");
}
