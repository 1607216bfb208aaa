// The Help menu: keyword help for the word at the caret, the language's web
// site and wiki, and handing an address to the system's opener.
#pragma once

#include <string>

#include "mainwin/main_window.h"

namespace vx {

inline constexpr std::u16string_view kWebsiteAddress = u"https://vexa-lang.org";

// The wiki address for the selection (its first line) or the word at the
// caret of the active document; `noPage` is set when the word has no page of
// its own and the address is the keyword index. Without a document, the
// wiki itself.
std::u16string KeywordHelpTarget(MainWindow& window, bool* noPage);
// Hands an address to the system; on failure the status line says so.
bool OpenUrl(MainWindow& window, const std::u16string& url);
// The procedure that opens an address (SDL_OpenURL by default); tests replace
// it to see what would open. Null restores the default.
using URL_OPENER = bool (*)(const char* utf8Url);
void SetUrlOpener(URL_OPENER opener);
// HelpKeyword, HelpWebsite and HelpWiki.
void RunHelpCommand(MainWindow& window, int32_t id);

}  // namespace vx
