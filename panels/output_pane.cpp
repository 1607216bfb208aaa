/*
 * Builds a pane from a tab strip, four contents and a toolbar with one button, and keeps them in
 * step. CreateOutputPane makes the widgets once; after that SelectOutputTab changes which content
 * is visible, while LayoutOutputPane gives them one shared rectangle under the strip. The list,
 * tab and toolbar callbacks receive just a widget, so they look up the pane record with
 * FindCompositePanel and pass row activations and button clicks on through its function pointers.
 * Texts, colours and fonts have functions of their own that can be run again when the language,
 * the theme or the holding window changes.
 */
#include "panels/output_pane.h"

#include <algorithm>

#include "core/i18n/i18n.h"
#include "panels/composite.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {
namespace {

constexpr int32_t kStripHeight = 26;  // design units
// Left free on both sides of the toolbar: before the pane's right edge and after the tabs.
constexpr int32_t kToolbarPad = 4;

struct TabCaption {
  const char16_t* key;
  const char16_t* english;
};
// Entry i is the caption of tab i, so the order has to follow the kOutputTab constants.
constexpr TabCaption kTabCaptions[] = {
    {u"output.tab_results", u"Results"},
    {u"output.tab_log", u"Log"},
    {u"output.tab_search", u"Search"},
    {u"output.tab_debug", u"Debug"},
};

// The toolbar is created last, so a theme event during the build can find none yet.
void StyleOutputToolbar(OutputPane* pane) {
  if (!pane->Toolbar) return;
  const VXTHEME_COLORS theme = vxWidget_ControlTheme(pane->Toolbar);
  VXTOOLBAR_COLORS colors = vxToolbar_ThemeColors(&theme);
  // The button sits on the tab strip's background.
  colors.BackColor = vxTabBar_ThemeColors(&theme).BackColor;
  vxToolbar_SetColors(pane->Toolbar, &colors);
}

bool OutputPaneProc(VX_WIDGET* node, VX_EVENT* e) {
  auto* pane = static_cast<OutputPane*>(node->state);
  if (!pane) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxWidget_ControlTheme(node);
      vxPaint_SetFillColor(e->painter, theme.Surface);
      const VXRECT r{0, 0, node->width, node->height};
      vxPaint_FillRect(e->painter, &r);
      return true;
    }
    case VX_EV_RESIZED:
      LayoutOutputPane(pane);
      return true;
    case VX_EV_THEME:
      StyleOutputToolbar(pane);
      // This case refreshes the pane's surface and its toolbar. The Log box and the tab strip get
      // their colours from ApplyOutputPaneColors, which has to be called separately.
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      node->state = nullptr;  // the record belongs to the main window
      return false;
    default:
      return false;
  }
}

void OnTabChange(VX_WIDGET* tabs, int32_t, int32_t now) {
  if (auto* pane = FindCompositePanel<OutputPane>(tabs)) SelectOutputTab(pane, now);
}

std::u16string NoTabTooltip(VX_WIDGET*, int32_t) { return {}; }

// Hands over the row's item data and not its index, so the owner gets whatever it stored with the
// row when filling the list.
void RaiseRow(OutputPane* pane, int32_t kind, VX_WIDGET* list, int64_t row) {
  if (pane->OnRowActivated) pane->OnRowActivated(pane->Owner, kind, vxListTree_GetItemData(list, row));
}

void OnResultsActivate(VX_WIDGET* list, int64_t row) {
  if (auto* pane = FindCompositePanel<OutputPane>(list)) RaiseRow(pane, kOutputRowResult, list, row);
}

void OnSearchActivate(VX_WIDGET* list, int64_t row) {
  if (auto* pane = FindCompositePanel<OutputPane>(list)) RaiseRow(pane, kOutputRowSearch, list, row);
}

// A single click on a Search row activates it: the press must land on a row
// and the release too. The list reports no press or release on empty space,
// so the armed press is tied to its press serial: any later press disarms it.
bool OnSearchMessage(VXLISTTREE_MESSAGEINFO* m) {
  auto* pane = FindCompositePanel<OutputPane>(m->hList);
  if (!pane) return false;
  if (m->Msg == VX_EV_LBUTTONDOWN) {
    pane->SearchPressed = m->Row >= 0;
    pane->SearchPressSerial = vxHost_PressSerial();
    return false;
  }
  if (m->Msg == VX_EV_LBUTTONUP) {
    // A press with serial 7 arms the pane, and a release while the serial is still 7 activates. If
    // another press has raised it to 8 meanwhile, the release does nothing. The row activated is
    // the one under the release, which may differ from the pressed one.
    const bool armed = pane->SearchPressed && pane->SearchPressSerial == vxHost_PressSerial();
    // Disarmed before the row is raised, so one press gives one activation at most.
    pane->SearchPressed = false;
    if (armed && m->Row >= 0 && pane->OnRowActivated) {
      RaiseRow(pane, kOutputRowSearch, m->hList, m->Row);
      return true;
    }
  }
  return false;
}

// The toolbar has a single button, so the item arguments are not looked at.
void OnToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t) {
  auto* pane = FindCompositePanel<OutputPane>(toolbar);
  if (pane && pane->OnToolbarClick) pane->OnToolbarClick(pane->Owner);
}

VX_WIDGET* MakeList(VX_WIDGET* parent, int32_t id, LT_ActivateCallbackSub activate) {
  VX_WIDGET* list = vxListTree_Create(parent, id);
  vxListTree_SetPaintCallback(list, vxListTree_PaintRowDefault);
  vxListTree_SetActivateCallback(list, activate);
  return list;
}

}  // namespace

// The node keeps the address of `pane` as its state, so the record must stay in place as long as
// the node lives. The two owner callbacks are read when an event arrives and may be set before or
// after this call.
void CreateOutputPane(OutputPane* pane, VX_WIDGET* parent, int32_t id, MainWindow* owner) {
  if (!pane || !parent) return;
  pane->Owner = owner;
  pane->CurrentTab = 0;
  pane->Node = vxWidget_Create(parent, -id, OutputPaneProc, pane);
  if (!pane->Node) return;
  VX_FORM* form = vxForm_FromWidget(pane->Node);

  pane->Tabs = vxTabBar_Create(pane->Node, 1);
  // Captions stay empty here; SetOutputPaneTexts fills them in below.
  for (int i = 0; i < 4; ++i) {
    const int32_t t = vxTabBar_AddTab(pane->Tabs, u"", static_cast<uint64_t>(i));
    vxTabBar_SetTabClosable(pane->Tabs, t, false);
  }
  vxTabBar_SetTooltipCallback(pane->Tabs, NoTabTooltip);
  vxTabBar_SetSelChangeCallback(pane->Tabs, OnTabChange);

  pane->ResultsList = MakeList(pane->Node, 10, OnResultsActivate);

  pane->LogBox = vxTextBox_Create(pane->Node, 11, true);
  vxTextBox_SetMargins(pane->LogBox, vxControl_Scale(pane->LogBox, 4), vxControl_Scale(pane->LogBox, 4));
  vxTextBox_SetReadOnly(pane->LogBox, true);
  vxTextBox_SetBorderWidth(pane->LogBox, 0);
  if (form) vxTextBox_SetFont(pane->LogBox, vxForm_Font(form, VXFONT_MONO));
  // The Debug panel does not exist yet, so this call reaches the Log box and the tab strip alone.
  ApplyOutputPaneColors(pane);

  pane->SearchList = MakeList(pane->Node, 12, OnSearchActivate);
  vxListTree_SetMessageCallback(pane->SearchList, OnSearchMessage);

  CreateDebugPanel(&pane->Debug, pane->Node, 13, owner);

  pane->Toolbar = vxToolbar_Create(pane->Node, 14);
  if (form) vxToolbar_SetGlyphFont(pane->Toolbar, vxForm_Font(form, VXFONT_GLYPH));
  StyleOutputToolbar(pane);
  const char16_t glyph[2] = {kGlyphFloat, 0};
  vxToolbar_AddItem(pane->Toolbar, TBR_KIND_COMMAND, glyph, u"", 14, 0);
  vxToolbar_SetClickCallback(pane->Toolbar, OnToolbarClick);

  // Needs the tabs, the toolbar button and the Debug panel, as it sets the texts of all three;
  // hence its place after their creation.
  SetOutputPaneTexts(pane);
  SelectOutputTab(pane, 0);
  vxWidget_SetVisible(pane->Node, false);
}

// A tab outside 0..3 is ignored and the current one stays.
void SelectOutputTab(OutputPane* pane, int32_t tab) {
  if (!pane || !pane->Node || tab < 0 || tab > 3) return;
  pane->CurrentTab = tab;
  // The contents lie on top of each other in the same rectangle, so each switch sets the
  // visibility of all of them and leaves one showing.
  vxWidget_SetVisible(pane->ResultsList, tab == kOutputTabResults);
  vxWidget_SetVisible(pane->LogBox, tab == kOutputTabLog);
  vxWidget_SetVisible(pane->SearchList, tab == kOutputTabSearch);
  if (pane->Debug.Node) vxWidget_SetVisible(pane->Debug.Node, tab == kOutputTabDebug);
  // This also runs from the strip's own change callback; the comparison avoids setting a selection
  // the strip already has.
  if (vxTabBar_GetCurSel(pane->Tabs) != tab) vxTabBar_SetCurSel(pane->Tabs, tab);
  if (tab == kOutputTabDebug) RefreshDebugToolbar(&pane->Debug);
}

void SetLogText(OutputPane* pane, const std::u16string& text, size_t dropped) {
  if (!pane || !pane->LogBox) return;
  // A reference to LogShown, not a copy: it must not be used after LogShown is assigned at the
  // end.
  const std::u16string& old = pane->LogShown;
  // How much of the old text should remain at the start of the new one. With "abcdef" shown, 2
  // dropped and "cdefgh" given, kept is 4: "cdef" matches, "ab" is removed and "gh" appended.
  const size_t kept = old.size() >= dropped ? old.size() - dropped : 0;
  // The box reads a CR as a line end, and a CR LF pair as one: a pair split
  // at the cut or between two texts is not what the two halves make.
  const bool splitsPair = (dropped > 0 && dropped <= old.size() && old[dropped - 1] == u'\r') ||
                          (!old.empty() && old.back() == u'\r' && text.size() > kept && text[kept] == u'\n');
  // The two size tests come first because they keep std::equal inside both strings. An empty old
  // text with nothing dropped also counts as growing, so the whole text is appended.
  const bool grows = dropped <= old.size() && text.size() >= kept && !splitsPair &&
                     std::equal(old.begin() + static_cast<std::ptrdiff_t>(dropped), old.end(), text.begin());
  // If the box declines to remove the leading text, the whole text is set instead, so the box and
  // LogShown agree either way.
  if (!grows || (dropped > 0 && !vxTextBox_RemoveLeadingText(pane->LogBox, std::u16string_view(old).substr(0, dropped)))) {
    vxTextBox_SetText(pane->LogBox, text);
  } else if (text.size() > kept) {
    vxTextBox_AppendText(pane->LogBox, std::u16string_view(text).substr(kept));
  }
  pane->LogShown = text;
}

std::u16string GetLogText(OutputPane* pane) {
  return pane && pane->LogBox ? vxTextBox_GetText(pane->LogBox) : std::u16string();
}

void SetOutputPaneTexts(OutputPane* pane) {
  if (!pane || !pane->Tabs) return;
  for (int i = 0; i < 4; ++i) vxTabBar_SetTabText(pane->Tabs, i, Translate(kTabCaptions[i].key, kTabCaptions[i].english));
  // The tooltip names what a click will do, not the present state, so Floating must be up to date
  // before this runs.
  if (pane->Toolbar)
    vxToolbar_SetButtonTooltip(pane->Toolbar, 0,
                               pane->Floating ? Translate(u"designer.dock", u"Dock") : Translate(u"designer.float", u"Float"));
  if (pane->Debug.Node) SetDebugPanelTexts(&pane->Debug);
}

// The state is stored even without a toolbar, while the glyph and the tooltip need the button.
void SetOutputPaneFloating(OutputPane* pane, bool floating) {
  if (!pane) return;
  pane->Floating = floating;
  if (!pane->Toolbar) return;
  const char16_t glyph[2] = {floating ? kGlyphDock : kGlyphFloat, 0};
  vxToolbar_SetButtonGlyph(pane->Toolbar, 0, glyph);
  SetOutputPaneTexts(pane);
  vxWidget_Invalidate(pane->Toolbar);
}

void ApplyOutputPaneColors(OutputPane* pane) {
  if (!pane || !pane->LogBox) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  VXTEXTBOX_COLORS box = vxTextBox_ThemeColors(&theme);
  // Both backgrounds take the window colour, so the margin around the text does not stand out from
  // it.
  box.BackColor = theme.Window;
  box.OuterBackColor = theme.Window;
  vxTextBox_SetColors(pane->LogBox, &box);
  if (pane->Tabs) {
    VXTABBAR_COLORS strip = vxTabBar_ThemeColors(&theme);
    strip.AccentColor = strip.TabBackColorSelected;  // no accent line under the selected tab
    vxTabBar_SetColors(pane->Tabs, &strip);
  }
  if (pane->Debug.Node) ApplyDebugToolbarColors(&pane->Debug);
}

// The layout comes last because the toolbar's ideal size can change with its glyph font.
void ApplyOutputPaneFonts(OutputPane* pane) {
  if (!pane || !pane->Node) return;
  if (VX_FORM* form = vxForm_FromWidget(pane->Node)) {
    if (pane->LogBox) vxTextBox_SetFont(pane->LogBox, vxForm_Font(form, VXFONT_MONO));
    if (pane->Toolbar) vxToolbar_SetGlyphFont(pane->Toolbar, vxForm_Font(form, VXFONT_GLYPH));
  }
  ApplyDebugPanelFonts(&pane->Debug);
  LayoutOutputPane(pane);
}

void FocusOutputTab(OutputPane* pane) {
  if (!pane || !pane->Node || !pane->Node->host) return;
  VX_WIDGET* target = nullptr;
  switch (pane->CurrentTab) {
    // The focus goes to the widget that holds the rows, not to the list around it.
    case kOutputTabResults: target = vxListTree_GetRowsWidget(pane->ResultsList); break;
    case kOutputTabLog: target = pane->LogBox; break;
    case kOutputTabSearch: target = vxListTree_GetRowsWidget(pane->SearchList); break;
    default:
      // The list of the debugger's current left tab (Locals, Globals or Watch).
      if (pane->Debug.Node) target = vxListTree_GetRowsWidget(pane->Debug.Lists[pane->Debug.LeftTab]);
      break;
  }
  if (target) vxHost_SetFocus(pane->Node->host, target);
}

void LayoutOutputPane(OutputPane* pane) {
  if (!pane || !pane->Node) return;
  VX_HOST* host = pane->Node->host;
  const int32_t h = vxHost_Scale(host, kStripHeight);
  const int32_t p = vxHost_Scale(host, kToolbarPad);
  const int32_t w = pane->Node->width, ht = pane->Node->height;
  int32_t reserved = 0;
  if (pane->Toolbar) {
    int32_t tw = 0, th = 0;
    vxToolbar_GetIdealSize(pane->Toolbar, &tw, &th);
    // Held to the strip's height, which also keeps the centring offset below from going negative.
    th = std::min(th, h);
    vxWidget_SetBounds(pane->Toolbar, w - tw - p, (h - th) / 2, tw, th);
    // In a pane 400 wide with a toolbar of 24 and a pad of 4, the button starts at 372, 32 are
    // reserved and the tabs get 368, leaving a gap of 4 on each side.
    reserved = tw + 2 * p;
  }
  // A pane narrower than its toolbar leaves its tabs no room, not less.
  vxWidget_SetBounds(pane->Tabs, 0, 0, std::max(0, w - reserved), h);
  const int32_t ch = std::max(0, ht - h);
  // Hidden contents are placed too, so switching tabs needs no new layout.
  for (VX_WIDGET* content : {pane->ResultsList, pane->LogBox, pane->SearchList, pane->Debug.Node})
    if (content) vxWidget_SetBounds(content, 0, h, w, ch);
}

}  // namespace vx
