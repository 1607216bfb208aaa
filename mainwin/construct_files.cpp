/*
 * Loads the window icon and the highlighter's word lists from data files. A file that can't be
 * found or read is passed over without a message, so the window still comes up.
 */
#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include "core/datafiles/datafiles.h"
#include "mainwin/construct.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {

void SetMainWindowIcon(MainWindow& window) {
  std::string_view bytes;
  if (!FindDataFile("icons/vxedit.png", &bytes)) return;
  SDL_IOStream* io = SDL_IOFromConstMem(bytes.data(), bytes.size());
  if (!io) return;
  // The true hands the stream over: it is closed even when decoding fails, so neither path below
  // closes it.
  SDL_Surface* icon = IMG_Load_IO(io, true);
  if (!icon) return;
  VX_HOST* host = vxForm_Host(window.MainForm);
  if (host && host->window) window.IconSet = SDL_SetWindowIcon(host->window, icon);
  // SDL keeps its own copy of the icon, so the surface is freed whether or not it was set.
  SDL_DestroySurface(icon);
}

std::u16string NormalizeWordList(const std::string& path) {
  Result<std::u16string> text = ReadAllText(path);
  if (!text.Ok()) return u"";
  std::u16string out;
  bool pendingBlank = false;
  for (char16_t c : text.Value()) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      // A blank is owed only once text has been written, and paid only before the next character,
      // so both ends stay bare: " If\r\n\tElse " gives "if else".
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += u' ';
    pendingBlank = false;
    // Only ASCII letters are folded.
    out += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  }
  return out;
}

KeywordLists LoadKeywordLists(const MainWindow& window) {
  KeywordLists lists;
  const std::string vexa = LocateDataFile("keywords/vexa.txt", window.ConfigDir);
  if (!vexa.empty()) lists.Keywords = NormalizeWordList(vexa);
  const std::string extra = LocateDataFile("keywords/extra.txt", window.ConfigDir);
  if (!extra.empty()) lists.Extra = NormalizeWordList(extra);
  return lists;
}

}  // namespace vx
