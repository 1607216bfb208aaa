#include "mainwin/help.h"

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/keywordhelp/keywordhelp.h"
#include "documents/documents.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {
namespace {

// Read once, on first use; a missing file leaves every word on the index.
const KeywordHelpTable& HelpTable() {
  static const KeywordHelpTable table = [] {
    KeywordHelpTable t;
    auto text = ReadAllText("bundled:keywords/wikihelp.txt");
    if (text) LoadKeywordHelp(t, text.Value());
    return t;
  }();
  return table;
}

HelpWord WordOfView(CodeView* view) {
  if (CodeView_GetSelectionLength(view) > 0) return CleanHelpSelection(CodeView_GetSelectedText(view));
  const int64_t line = CodeView_LineFromPosition(view, CodeView_GetCaretPos(view));
  const std::u16string prefix = CodeView_GetLinePrefix(view);
  return ExtractHelpWord(CodeView_GetLineText(view, line), static_cast<int32_t>(prefix.size()));
}

HelpWord WordOfWindow(const MainWindow& window) {
  EditBuffer* buffer = GetActiveBuffer(window);
  return buffer ? WordOfView(&buffer->View) : HelpWord{};
}

std::u16string TargetOf(const HelpWord& word, bool* noPage) {
  const std::u16string page = HelpPageFor(HelpTable(), word);
  if (noPage) *noPage = page.empty() && !word.word.empty();
  return HelpUrl(page, word.word);
}

}  // namespace

void SetUrlOpener(URL_OPENER opener) { vxHost_SetUrlOpener(opener); }

std::u16string KeywordHelpTarget(MainWindow& window, bool* noPage) {
  return TargetOf(WordOfWindow(window), noPage);
}

bool OpenUrl(MainWindow& window, const std::u16string& url) {
  if (vxHost_OpenUrl(Utf8FromUtf16(url).c_str())) return true;
  SetStatusMessage(window, FormatText(Translate(u"message.open_url_failed", u"Could not open {}"), {url}));
  return false;
}

void RunHelpCommand(MainWindow& window, int32_t id) {
  switch (id) {
    case kCmdHelpKeyword: {
      const HelpWord word = WordOfWindow(window);
      bool noPage = false;
      const std::u16string url = TargetOf(word, &noPage);
      if (noPage) {
        const auto text = Translate(u"message.help_no_page", u"No wiki page for {}: the Keyword Index instead");
        SetStatusMessage(window, FormatText(text, {word.word}));
      }
      OpenUrl(window, url);
      break;
    }
    case kCmdHelpWebsite: OpenUrl(window, std::u16string(kWebsiteAddress)); break;
    case kCmdHelpWiki: OpenUrl(window, std::u16string(kWikiBase)); break;
    default: break;
  }
}

}  // namespace vx
