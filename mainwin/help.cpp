/*
 * Turns the word at the caret into a wiki address and passes addresses to the host's opener. A
 * Help command runs from RunHelpCommand through KeywordHelpAddress, which combines HelpWordAtCaret
 * with the window's keyword table, and ends in OpenUrl. The window owns the lasting state: the
 * table, the last address and the About dialog.
 */
#include "mainwin/help.h"

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialogs/about_dialog.h"
#include "documents/documents.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {
namespace {

// Read once per window, on first use; later changes of the file are not
// seen. A missing file leaves every word on the keyword index.
const KeywordHelpTable& HelpTable(MainWindow& w) {
  if (!w.WikiHelp) w.WikiHelp = MakeOwned(new KeywordHelpTable);
  if (!w.WikiHelpLoaded) {
    w.WikiHelpLoaded = true;
    const std::string path = LocateDataFile("keywords/wikihelp.txt", w.ConfigDir);
    if (!path.empty())
      if (auto text = ReadAllText(path)) LoadKeywordHelp(*w.WikiHelp, text.Value());
  }
  return *w.WikiHelp;
}

// A selection wins over the caret. Otherwise the length of the line prefix, in UTF-16 units,
// serves as the column at which the word is sought.
HelpWord WordOfView(CodeView* view) {
  if (CodeView_GetSelectionLength(view) > 0) return CleanHelpSelection(CodeView_GetSelectedText(view));
  const int64_t line = CodeView_LineFromPosition(view, CodeView_GetCaretPos(view));
  const std::u16string prefix = CodeView_GetLinePrefix(view);
  return ExtractHelpWord(CodeView_GetLineText(view, line), static_cast<int32_t>(prefix.size()));
}

}  // namespace

void SetUrlOpener(URL_OPENER opener) { vxHost_SetUrlOpener(opener); }

HelpWord HelpWordAtCaret(const MainWindow& window) {
  if (IsStartPageShowing(window)) return {};
  EditBuffer* buffer = GetActiveBuffer(window);
  if (!buffer || DesignerWidget(*buffer)) return {};
  return WordOfView(&buffer->View);
}

std::u16string KeywordHelpAddress(MainWindow& window) {
  const KeywordHelpTable& table = HelpTable(window);
  const HelpWord word = HelpWordAtCaret(window);
  const std::u16string page = HelpPageFor(table, word);
  // Only a real word without a page is reported. The empty page still goes to HelpUrl below, which
  // picks the address to use instead.
  if (!word.word.empty() && page.empty())
    SetStatusMessage(window, FormatText(Translate(u"message.help_no_page", u"No wiki page for {}: the Keyword Index instead"),
                                        {word.word}));
  return HelpUrl(page, word.word);
}

bool OpenUrl(MainWindow& window, const std::u16string& url) {
  // Recorded before any early return, so the address is known even when nothing is opened or the
  // opener fails. An empty address counts as success.
  window.LastOpenedUrl = url;
  if (window.RecordUrlsOnly || url.empty()) return true;
  if (vxHost_OpenUrl(Utf8FromUtf16(url).c_str())) return true;
  SetStatusMessage(window, FormatText(Translate(u"message.open_url_failed", u"Could not open {}"), {url}));
  return false;
}

void RunHelpCommand(MainWindow& window, int32_t id) {
  switch (id) {
    case kCmdHelpKeyword: OpenUrl(window, KeywordHelpAddress(window)); break;
    case kCmdHelpWebsite: OpenUrl(window, std::u16string(kWebsiteAddress)); break;
    case kCmdHelpWiki: OpenUrl(window, std::u16string(kWikiBase)); break;
    default: break;
  }
}

void OpenAboutDialog(MainWindow& window) {
  CloseAboutDialog(window);
  auto* dialog = new AboutDialog;
  window.AboutBox = dialog;
  ShowAboutDialog(*dialog, window.MainForm);
}

void CloseAboutDialog(MainWindow& window) {
  if (AboutDialog* dialog = window.AboutBox) {
    // The window forgets the dialog before it is destroyed, so code that looks at AboutBox
    // meanwhile finds null and a repeated close does nothing.
    window.AboutBox = nullptr;
    DestroyAboutDialog(*dialog);
    delete dialog;
  }
}

}  // namespace vx
