// The Help menu: keyword help for the word at the caret, the language's web
// site and wiki, handing an address to the system's opener, and the About
// dialog.
#pragma once

#include <string>

#include "core/keywordhelp/keywordhelp.h"
#include "mainwin/main_window.h"

namespace vx {

inline constexpr std::u16string_view kWebsiteAddress = u"https://vexa-lang.org";

// The selection's first line, or the word at the caret, of the focused
// pane's editor; empty on the start page and in a designer.
HelpWord HelpWordAtCaret(const MainWindow& window);
// The wiki address for HelpWordAtCaret: its page, or the keyword index (then
// the status message says there is no page). Without a word, the wiki itself.
// The keyword table is read at the first call (the configuration folder's
// keywords/wikihelp.txt before the built-in one) and kept.
std::u16string KeywordHelpAddress(MainWindow& window);
// Hands an address to the system (remembered as the last one opened; only
// remembered while RecordUrlsOnly is set); on failure the status line says so.
bool OpenUrl(MainWindow& window, const std::u16string& url);
// The procedure that opens an address (SDL_OpenURL by default); tests replace
// it to see what would open. Null restores the default.
using URL_OPENER = bool (*)(const char* utf8Url);
void SetUrlOpener(URL_OPENER opener);
// HelpKeyword, HelpWebsite and HelpWiki.
void RunHelpCommand(MainWindow& window, int32_t id);

// A new About dialog over the main window, kept in window.AboutBox (an open
// one is closed first); RunAboutDialog runs it.
void OpenAboutDialog(MainWindow& window);
// Closes and frees the window's About dialog; none: nothing.
void CloseAboutDialog(MainWindow& window);

}  // namespace vx
