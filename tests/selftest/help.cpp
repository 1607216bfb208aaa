// The Help self-test: the Help menu's place and rows, the addresses the
// Wiki, Website and Keyword Help commands open (on the start panel, on a
// statement, a library member, a selection and a word without a page), and
// the About dialog: picture, name and version, link rows, layout, closing.
// No address reaches the system: the test's opener only records it.
#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/keywordhelp/keywordhelp.h"
#include "dialogs/about_dialog.h"
#include "documents/documents.h"
#include "mainwin/commands.h"
#include "mainwin/help.h"
#include "mainwin/layout.h"
#include "platform/version.h"
#include "tests/selftest/menu_rows.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxPicture/vxPicture.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace vx::selftest {
namespace {

// Drives a real test window with menu clicks, command numbers and F1 presses, then reads the
// outcome from gLastUrl, which RecordUrl fills once TestHelp has installed it as the opener. Each
// address check clears gLastUrl first, so a command that opens nothing shows as an empty string
// and not as the address before it. The About checks run as a callback while RunCommand is still
// showing the dialog. They take their counters and scale from gAbout, so that must be filled
// before the command runs.
constexpr char16_t kSourceAddress[] = u"https://github.com/vexa-lang/vxedit";

std::u16string gLastUrl;

// Keeps just the latest address. A null one is stored as empty text, which fails the address
// checks in the same way as no call.
bool RecordUrl(const char* url) {
  gLastUrl = Utf16FromUtf8(url ? url : "");
  return true;
}

// What the About checks need inside the dialog's own loop, where the wait's
// callback gets only the window.
struct AboutCheckState {
  // Borrowed from TestHelp's argument. CheckAboutDialog dereferences it untested, so it must be
  // set before the wait can fire.
  SelfTestCounters* counters = nullptr;
  float scale = 1.0f;
};
AboutCheckState gAbout;

// Both parts are needed: CheckAboutDialog uses the box and its form at once.
bool AboutShown(MainWindow& w) { return w.AboutBox && w.AboutBox->Form; }

std::u16string HostName(std::u16string_view url) {
  const size_t scheme = url.find(u"://");
  std::u16string_view rest = scheme == std::u16string_view::npos ? url : url.substr(scheme + 3);
  return std::u16string(rest.substr(0, rest.find(u'/')));
}

// The click on OK has to come last: it ends the dialog whose widgets all the checks before it
// read.
void CheckAboutDialog(MainWindow& w) {
  auto check = [&](bool ok, std::string_view text) {
    return SelfTestCheck(*gAbout.counters, gAbout.scale, ok, text);
  };
  AboutDialog& d = *w.AboutBox;
  VX_HOST* host = vxForm_Host(d.Form);
  if (host) vxHost_Render(host, false);
  VX_WIDGET* client = vxForm_Widget(d.Form);
  // Kept in 64 bits so that a position plus a size can't overflow. With no client widget both stay
  // 0, and inside then fails for every widget, because it asks for a positive width.
  const int64_t W = client ? client->width : 0, H = client ? client->height : 0;
  auto inside = [&](VX_WIDGET* x) {
    return x && x->x >= 0 && x->y >= 0 && int64_t(x->x) + x->width <= W && x->width > 0 && x->height > 0 &&
           int64_t(x->y) + x->height <= H;
  };
  check(d.Picture && vxPicture_HasImage(d.Picture) && inside(d.Picture), "about: the bird is shown");
  // The label may hold words around the number, so the check searches it instead of comparing the
  // whole text.
  const std::u16string version = d.VersionLabel ? vxLabel_GetText(d.VersionLabel) : u"";
  check(d.NameLabel && vxLabel_GetText(d.NameLabel) == u"vxEdit" &&
            version.find(AppVersionText()) != std::u16string::npos,
        "about: vxEdit and its version (" + Utf8FromUtf16(version) + ")");
  const std::u16string site(kWebsiteAddress);
  // The link shows the bare host while its target is the full address.
  check(d.WebsiteLabel && vxLabel_GetLinkCount(d.WebsiteLabel) == 1 && vxLabel_GetLinkUrl(d.WebsiteLabel, 0) == site &&
            vxLabel_GetLinkText(d.WebsiteLabel, 0) == HostName(site) && d.SourceLabel &&
            vxLabel_GetLinkCount(d.SourceLabel) == 1 && vxLabel_GetLinkUrl(d.SourceLabel, 0) == kSourceAddress,
        "about: the web site and GitHub are links");
  // Gathers every layout fault, so that one check can name them all; empty means it passed.
  std::string problems;
  // Listed from top to bottom, because the loop compares each row with the one before it.
  VX_WIDGET* rows[] = {d.NameLabel, d.VersionLabel, d.TaglineLabel, d.NoticeLabel, d.WebsiteLabel, d.SourceLabel};
  // Text must start at or beyond this edge. Without a picture it is 0, and the picture check above
  // has already failed.
  const int64_t pictureRight = d.Picture ? int64_t(d.Picture->x) + d.Picture->width : 0;
  for (int32_t i = 0; i < 6; ++i) {
    VX_WIDGET* row = rows[i];
    if (!inside(row)) problems += " line " + N(i) + " outside";
    if (!row || row->x < pictureRight) problems += " line " + N(i) + " over the bird";
    // A row at y 40 with height 20 needs the next one at y 60 or lower. Row 0 has nothing above
    // it.
    if (i >= 1 && (!row || !rows[i - 1] || row->y < rows[i - 1]->y + rows[i - 1]->height))
      problems += " line " + N(i) + " overlaps";
  }
  if (!inside(d.OkButton) || !d.SourceLabel || d.OkButton->y < d.SourceLabel->y + d.SourceLabel->height)
    problems += " OK";
  check(problems.empty(), "about: laid out inside, no overlaps" + problems);
  VXRECT link{0, 0, 0, 0};
  const bool have = d.WebsiteLabel && vxLabel_GetLinkRect(d.WebsiteLabel, 0, &link);
  if (!have) link = VXRECT{0, 0, 0, 0};
  const int32_t rowWidth = d.WebsiteLabel ? d.WebsiteLabel->width : 0;
  // A left edge above 0 shows that plain words come before the link in the same label.
  check(have && link.left > 0 && link.right <= rowWidth,
        "about: the address is a link after its words (" + N(link.left) + ".." + N(link.right) + " of " + N(rowWidth) +
            ")");
  // Closed the way a user closes it.
  if (d.OkButton && host) {
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(d.OkButton, &r);
    SimClick(host, float((r.left + r.right) / 2), float((r.top + r.bottom) / 2), 1, 1);
  }
}

}  // namespace

void TestHelp(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  gLastUrl.clear();
  SetUrlOpener(RecordUrl);
  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "help: main window created", MakeTestConfigDir(true), true, 150)) {
    SetUrlOpener(nullptr);
    return;
  }
  MainWindow& w = tw.record;
  VX_HOST* host = tw.host;
  VX_WIDGET* bar = w.Menus.MenuBar;
  const std::u16string wiki(kWikiBase), site(kWebsiteAddress);
  auto last = [&] { return Utf8FromUtf16(gLastUrl); };

  // Phase 2: the Help menu.
  const int32_t menus = bar ? vxMenuBar_GetCount(bar) : -1;
  check(menus == 8 && vxMenuBar_GetItemText(bar, 7) == u"Help", "help: Help is the last of " + N(menus) + " menus");
  {
    VXRECT r{0, 0, 0, 0};
    // The item's rectangle is relative to the bar, so the bar's own position is added for the
    // click.
    if (bar && vxMenuBar_GetItemRect(bar, 7, &r))
      SimClick(host, float(bar->x + (r.left + r.right) / 2), float(bar->y + (r.top + r.bottom) / 2), 1, 1);
    PumpEventsFor(host, 60);
  }
  VX_MENU* help = bar ? vxMenuBar_GetItemMenu(bar, 7) : nullptr;
  {
    const int32_t keyword = help ? vxPopupMenu_FindItem(help, 125, nullptr) : -1;
    // Row numbers count separators: Keyword Help is 0, Website 2 and About 5. With six rows, that
    // leaves 1, 3 and 4 for the first separator, Wiki and the second separator.
    const bool rowsOk = help && vxPopupMenu_IsOpen(help) && vxPopupMenu_GetCount(help) == 6 && keyword == 0 &&
                        !help->items.empty() && help->items[0].shortcut == u"F1" && CommandMenuRow(126) == 2 &&
                        CommandMenuRow(128) == 5;
    check(rowsOk, "help: the menu holds Keyword Help (F1), a separator, Website, Wiki, a separator, About");
    bool all = help != nullptr;
    for (int32_t id : {125, 126, 127, 128}) all = all && vxPopupMenu_IsItemEnabled(help, id);
    check(all, "help: every row works on the start panel");
  }

  // Phase 3: the addresses.
  gLastUrl.clear();
  // This one goes through the menu and the next two by command number, so both routes to an
  // address are tried.
  ClickCommandPath(w, help, 127);
  check(gLastUrl == wiki, "help: the Wiki row opens the wiki (" + last() + ")");
  gLastUrl.clear();
  RunCommand(w, 126);
  check(gLastUrl == site, "help: Website opens " + Utf8FromUtf16(HostName(site)) + " (" + last() + ")");
  gLastUrl.clear();
  RunCommand(w, 125);
  check(gLastUrl == wiki, "help: F1 on the start panel: the wiki's home (" + last() + ")");

  // Phase 4: keyword help in a document.
  RunCommand(w, 1);
  PumpEventsFor(host, 30);
  PressKey(host, 13, 0, 40);
  auto caret = [&](int64_t line, int32_t column, int32_t length) {
    if (CodeView* v = GetActiveEditor(w)) CodeView_GotoLine(v, line, column, length);
  };
  if (CodeView* v = GetActiveEditor(w)) CodeView_LoadText(v, u"print x\nm.Put( k, v )\nselect   case n\nzzqq\n");
  caret(0, 2, 0);
  gLastUrl.clear();
  PressKey(host, SDLK_F1, 0, 58);
  check(gLastUrl == wiki + u"/Print", "help: F1 inside print: its page (" + last() + ")");
  caret(1, 4, 0);
  gLastUrl.clear();
  RunCommand(w, 125);
  check(gLastUrl.starts_with(wiki + u"/Modern-"), "help: on m.Put: a library page (" + last() + ")");
  // Selects the 13 characters of "select   case"; its three spaces must become a single hyphen in
  // the address.
  caret(2, 0, 13);
  gLastUrl.clear();
  RunCommand(w, 125);
  check(gLastUrl == wiki + u"/procedures-Select-Case", "help: a selection: its words (" + last() + ")");
  caret(3, 1, 0);
  gLastUrl.clear();
  RunCommand(w, 125);
  check(gLastUrl == wiki + u"/Keyword-Index#z", "help: no page: the index at its letter (" + last() + ")");

  // Phase 5: the About dialog runs modally; the checks run inside its loop
  // and close it with its OK button. The wait is bounded: a dialog that never
  // opens or never closes is a failed check, not a hung run.
  gAbout = {&c, scale};
  // Posted before the command, which doesn't return until the dialog has closed.
  const uint64_t wait = PostWhenOpen(w, "about: the dialog opened", AboutShown, CheckAboutDialog);
  RunCommand(w, 128);
  CheckWaitActed(c, scale, wait);
  check(!w.AboutBox, "about: closed");
  // Drops the pointer to the caller's counters, so it can't outlive this test.
  gAbout = {};

  // No buffer may count as modified when the window closes.
  for (EditBuffer* buf : w.Docs.Buffers)
    if (buf) CodeView_SetSavePoint(&buf->View);
  EndTestWindow(tw);
  SetUrlOpener(nullptr);
}

}  // namespace vx::selftest
