// Handing an address to the system: the one place the toolkit and the IDE
// do it, so tests can see what would open and a link from a file is
// checked the same way wherever it is clicked.
#include <SDL3/SDL.h>

#include <cctype>
#include <string>

#include "vxControls/vxHost/vxHost.h"

namespace {

bool OpenWithSdl(const char* url) { return SDL_OpenURL(url); }
VXHOST_URL_OPENER g_opener = OpenWithSdl;

}  // namespace

bool vxHost_IsOpenableUrl(std::u16string_view url) {
  std::string scheme;
  for (char16_t c : url) {
    if (c == u':') break;
    if (c > 0x7F) return false;
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (scheme.size() == url.size()) return false;  // no scheme at all
  if (scheme == "mailto") return url.size() > 7;
  if (scheme == "http" || scheme == "https") {
    const std::u16string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.substr(0, 2) == u"//";
  }
  return false;
}

bool vxHost_OpenUrl(const char* utf8Url) { return utf8Url && *utf8Url && g_opener(utf8Url); }

void vxHost_SetUrlOpener(VXHOST_URL_OPENER opener) { g_opener = opener ? opener : OpenWithSdl; }
