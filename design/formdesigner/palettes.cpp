/*
 * Manages the toolbox (index 0) and properties (index 1) palettes, which are panels docked in the
 * main form or held by windows of their own. AttachSurface builds missing panels and connects them
 * to a design surface; PlacePalettes takes the docked ones out of the client area, and
 * LayoutPalette divides a panel into two parts. Surface changes refresh values at once, while
 * rebuilds and dock toggles wait for a timer on a hidden widget. InspectorKey and TreeKey record
 * what was last built. InitFormPalettes must run first, because it creates that timer widget.
 */
#include "design/formdesigner/palettes.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/i18n/i18n.h"
#include "design/formdesigner/properties.h"
#include "design/formdesigner/properties_model.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formdesigner/pickers.h"
#include "design/formdesigner/toolbox.h"
#include "design/surface/surface.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxSplitter/vxSplitter.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

// Both timers run on the one TimerWidget, and PaletteTimerHandler tells them apart by these ids.
constexpr int32_t kRefreshTimer = 1;
constexpr int32_t kToggleTimer = 2;

// Sizes are in unscaled units and go through PaletteScale where they are used. The float window's
// size is the exception: it is passed to vxForm_Create unscaled, together with the scale.
constexpr int32_t kCaption = 28;
constexpr int32_t kMargin = 4;
constexpr int32_t kSplitter = 5;
constexpr int32_t kSmallestPart = 60;
constexpr int32_t kSmallestPalette = 100;
constexpr int32_t kSmallestEditor = 200;
constexpr int32_t kToolboxWidth = 170;
constexpr int32_t kPropertiesWidth = 290;
constexpr int32_t kFloatHeight = 480;

constexpr char16_t kDockGlyph[] = u"\uF373";
constexpr char16_t kFloatGlyph[] = u"\uF582";

VX_WIDGET* MainClient(const FormPalettes& p) { return p.MainForm ? vxForm_Widget(p.MainForm) : nullptr; }

// Without a timer widget nothing is started, so a refresh or toggle asked for before
// InitFormPalettes does not run by itself.
void StartTimer(FormPalettes& p, int32_t id) {
  if (p.TimerWidget) vxWidget_SetTimer(p.TimerWidget, id, 1);
}

void SetVisible(VX_WIDGET* w, bool visible) {
  if (w && (w->visible != 0) != visible) vxWidget_SetVisible(w, visible);
}

std::u16string PaletteTitle(int32_t index) {
  return index == 0 ? Translate(u"designer.toolbox", u"Toolbox") : Translate(u"designer.properties", u"Properties");
}

// The back colour is replaced by the theme's Surface, the colour PalettePanelHandler paints the
// panel with, so the toolbar blends into the caption strip.
void ApplyPaletteToolbarColors(VX_WIDGET* toolbar) {
  if (!toolbar) return;
  const VXTHEME_COLORS theme = vxTheme_Current();
  VXTOOLBAR_COLORS colors = vxToolbar_ThemeColors(&theme);
  colors.BackColor = theme.Surface;
  vxToolbar_SetColors(toolbar, &colors);
}

// The widgets inside a palette are gone with its panel: nothing may point at them.
void ForgetPaletteWidgets(FormPalettes& p, int32_t index) {
  PaletteState& s = p.Palettes[index];
  s.Panel = s.Title = s.Toolbar = s.Splitter = nullptr;
  if (index == 0) {
    p.ToolboxList = p.ObjectTreeLabel = p.ObjectTree = nullptr;
  } else {
    p.PropertiesPanel = p.EventsLabel = p.EventsPanel = nullptr;
    // The rows are editors inside the two property panels, so they have to be released whenever
    // those panels are forgotten.
    ReleaseInspectorRows(p);
  }
}

// The button's id is the palette index given to it in BuildPalette. The toggle is only requested
// here, because carrying it out destroys the panel that holds the clicked toolbar.
void OnPaletteToolbarClick(VX_WIDGET* toolbar, int32_t, int32_t id) {
  FormPalettes* p = PalettesOfWidget(toolbar);
  if (!p || id < 0 || id > 1) return;
  RequestPaletteToggle(*p, id);
}

// Turns the splitter position into thousandths of the height both parts share, the inverse of the
// calculation in LayoutPalette. At scale 1 a panel 633 high has a span of 633 - (5 + 28) = 600;
// position 388 gives (388 - 28) * 1000 / 600 = 600, which the layout turns back into 360 and so
// into position 388.
void OnPaletteSplitterMoved(VX_WIDGET* splitter, int32_t position, int32_t) {
  FormPalettes* p = PalettesOfWidget(splitter);
  VX_WIDGET* panel = splitter ? splitter->parent : nullptr;
  if (!p || !panel || panel->id < 0 || panel->id > 1) return;
  const int32_t t = PaletteScale(*p, kCaption);
  const int32_t span = panel->height - (splitter->height + t);
  // A panel no taller than its caption and splitter has nothing to divide; returning also avoids a
  // division by zero.
  if (span <= 0) return;
  int32_t ratio = static_cast<int32_t>(static_cast<int64_t>(position - t) * 1000 / span);
  if (ratio < 2) ratio = 1;  // a stored 0 would mean the default
  p->Palettes[panel->id].SplitRatio = ratio;
  LayoutPalette(*p, panel->id);
}

// A dock splitter lies directly on the main form's client, outside both panels, so
// PalettesOfWidget cannot find its owner. The timer widget is a sibling there and carries the
// FormPalettes pointer in its state.
FormPalettes* PalettesOfDockSplitter(VX_WIDGET* splitter) {
  VX_WIDGET* parent = splitter ? splitter->parent : nullptr;
  if (!parent) return nullptr;
  for (VX_WIDGET* c = parent->firstChild; c; c = c->next)
    if (c->handler == PaletteTimerHandler) return static_cast<FormPalettes*>(c->state);
  return nullptr;
}

// The rows show their whole names; a tooltip would only repeat them.
std::u16string NoToolboxTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }

// Stores the dragged width in unscaled units, so it survives a change of scale. With AreaX 0,
// AreaWidth 1000, scale 1 and a right splitter 5 wide at 705, the properties width becomes 1000 -
// 710 = 290. The palettes are not moved here: that is left to the OnLayoutChanged callback.
void OnDockSplitterMoved(VX_WIDGET* splitter, int32_t position, int32_t) {
  FormPalettes* p = PalettesOfDockSplitter(splitter);
  if (!p || !p->MainForm) return;
  VX_HOST* host = vxForm_Host(p->MainForm);
  const double scale = host && host->scale > 0 ? host->scale : 1.0;
  if (splitter == p->LeftSplitter)
    p->ToolboxWidth = static_cast<int32_t>(std::lround((position - p->AreaX) / scale));
  else if (splitter == p->RightSplitter)
    p->PropertiesWidth =
        static_cast<int32_t>(std::lround((p->AreaX + p->AreaWidth - (position + splitter->width)) / scale));
  else
    return;
  if (p->OnLayoutChanged) p->OnLayoutChanged(p->HostData);
}

}  // namespace

int32_t PaletteScale(const FormPalettes& palettes, int32_t units) {
  return palettes.MainForm ? vxForm_Scale(palettes.MainForm, units) : units;
}

// Walks up to the panel, recognised by its handler, so it works for docked and floating palettes
// alike. A widget outside both panels yields nullptr.
FormPalettes* PalettesOfWidget(VX_WIDGET* widget) {
  for (VX_WIDGET* w = widget; w; w = w->parent)
    if (w->handler == PalettePanelHandler) return static_cast<FormPalettes*>(w->state);
  return nullptr;
}

bool CanFloatPalettes() {
  // A Wayland client cannot place its own toplevels, so a floating palette
  // could not come back where the user left it.
  const char* driver = SDL_GetCurrentVideoDriver();
  return !(driver && std::strcmp(driver, "wayland") == 0);
}

// The timer widget keeps the address of `p`, and so do the panels built later, so the record must
// not move while they exist. The splitters stay hidden until PlacePalettes finds a docked palette
// beside them.
void InitFormPalettes(FormPalettes& p, VX_FORM* mainForm, void* hostData) {
  p.MainForm = mainForm;
  p.HostData = hostData;
  VX_WIDGET* client = MainClient(p);
  if (!client) return;
  p.TimerWidget = vxWidget_Create(client, kPaletteTimerId, PaletteTimerHandler, &p);
  SetVisible(p.TimerWidget, false);
  p.LeftSplitter = vxSplitter_Create(client, kPaletteLeftSplitterId, 0);
  p.RightSplitter = vxSplitter_Create(client, kPaletteRightSplitterId, 0);
  for (VX_WIDGET* s : {p.LeftSplitter, p.RightSplitter}) {
    if (!s) continue;
    vxSplitter_SetPosChangedCallback(s, OnDockSplitterMoved);
    SetVisible(s, false);
  }
}

void ReleaseFormPalettes(FormPalettes& p) {
  if (p.FieldMenu) vxPopupMenu_Destroy(p.FieldMenu);
  p.FieldMenu = nullptr;
  ForgetFieldMenuOwner(&p);
  if (p.TimerWidget) {
    vxWidget_KillTimer(p.TimerWidget, kRefreshTimer);
    vxWidget_KillTimer(p.TimerWidget, kToggleTimer);
  }
  for (int32_t i = 0; i < 2; ++i) {
    PaletteState& s = p.Palettes[i];
    VX_FORM* form = s.FloatForm;
    // Cleared before the form is destroyed, so that OnPaletteFormDestroyed, if it is called during
    // the destruction, finds no match.
    s.FloatForm = nullptr;
    s.ToggleRequested = 0;
    ForgetPaletteWidgets(p, i);
    if (form) vxForm_Destroy(form);
  }
  p.Surface = nullptr;
}

// The panel's id is the palette index, and the resize, theme and splitter handlers read it back to
// find their PaletteState. For a floating palette FloatForm must already be set, since it decides
// between the dock and the float glyph.
void BuildPalette(FormPalettes& p, int32_t index, VX_WIDGET* parent) {
  if (!parent || index < 0 || index > 1) return;
  PaletteState& s = p.Palettes[index];
  s.Panel = vxWidget_Create(parent, index, PalettePanelHandler, &p);
  if (!s.Panel) return;
  VX_FORM* holder = vxForm_FromWidget(parent);
  s.Title = vxLabel_Create(s.Panel, 1);
  vxLabel_SetText(s.Title, PaletteTitle(index));
  s.Toolbar = vxToolbar_Create(s.Panel, 4);
  if (s.Toolbar) {
    vxToolbar_SetGlyphFont(s.Toolbar, vxForm_Font(holder, VXFONT_GLYPH));
    ApplyPaletteToolbarColors(s.Toolbar);
    vxToolbar_SetClickCallback(s.Toolbar, OnPaletteToolbarClick);
    const bool floating = s.FloatForm != nullptr;
    // A docked palette gets no button where windows cannot be placed; a floating one always keeps
    // its button, as the way back.
    if (floating || CanFloatPalettes()) {
      const int32_t at = vxToolbar_AddItem(s.Toolbar, 0, floating ? kDockGlyph : kFloatGlyph, u"", index, 0);
      vxToolbar_SetButtonTooltip(s.Toolbar, at,
                                 floating ? Translate(u"designer.dock", u"Dock") : Translate(u"designer.float", u"Float"));
    }
  }
  s.Splitter = vxSplitter_Create(s.Panel, 5, 1);
  if (s.Splitter) vxSplitter_SetPosChangedCallback(s.Splitter, OnPaletteSplitterMoved);
  if (index == 1) {
    p.PropertiesPanel = vxScrollPanel_Create(s.Panel, 3);
    p.EventsLabel = vxLabel_Create(s.Panel, 6);
    vxLabel_SetText(p.EventsLabel, Translate(u"designer.events", u"Events"));
    p.EventsPanel = vxScrollPanel_Create(s.Panel, 7);
    ReleaseInspectorRows(p);
    // The new panel has no rows yet. This value stands for "nothing built", so the next
    // RefreshPalettes sees a different key and builds them.
    p.InspectorKey = u"?";
  } else {
    p.ToolboxList = vxListTree_Create(s.Panel, 2);
    if (p.ToolboxList) {
      vxListTree_SetPaintCallback(p.ToolboxList, vxListTree_PaintRowDefault);
      vxListTree_SetSelChangeCallback(p.ToolboxList, OnToolboxSelChange);
      vxListTree_SetActivateCallback(p.ToolboxList, OnToolboxActivate);
      vxListTree_SetTooltipCallback(p.ToolboxList, NoToolboxTooltip);
      WatchToolboxKeys(p.ToolboxList);
    }
    FillToolbox(p);
    p.ObjectTreeLabel = vxLabel_Create(s.Panel, 6);
    vxLabel_SetText(p.ObjectTreeLabel, Translate(u"designer.objects", u"Object Tree"));
    p.ObjectTree = vxListTree_Create(s.Panel, 3);
    if (p.ObjectTree) {
      vxListTree_SetPaintCallback(p.ObjectTree, vxListTree_PaintRowDefault);
      vxListTree_SetTreeIndent(p.ObjectTree, true);
      vxListTree_SetSelChangeCallback(p.ObjectTree, OnObjectTreeSelChange);
      WatchObjectTreeClicks(p.ObjectTree);
    }
    p.TreeKey = u"?";
  }
  LayoutPalette(p, index);
}

void RetextPalettes(FormPalettes& p) {
  for (int32_t index = 0; index < 2; ++index) {
    PaletteState& s = p.Palettes[index];
    if (s.Title) vxLabel_SetText(s.Title, PaletteTitle(index));
    // A floating palette's window carries the title in its caption too.
    if (s.FloatForm) vxHost_SetTitle(vxForm_Host(s.FloatForm), PaletteTitle(index));
    if (s.Toolbar && vxToolbar_GetCount(s.Toolbar) > 0)
      vxToolbar_SetButtonTooltip(s.Toolbar, 0,
                                 s.FloatForm ? Translate(u"designer.dock", u"Dock") : Translate(u"designer.float", u"Float"));
  }
  if (p.EventsLabel) vxLabel_SetText(p.EventsLabel, Translate(u"designer.events", u"Events"));
  if (p.ObjectTreeLabel) vxLabel_SetText(p.ObjectTreeLabel, Translate(u"designer.objects", u"Object Tree"));
  // Row 0 of each list is the one text of its own; the rest are names.
  if (p.ToolboxList && vxListTree_GetCount(p.ToolboxList) > 0)
    vxListTree_SetItemText(p.ToolboxList, 0, Translate(u"designer.pointer", u"Pointer"));
  if (p.ObjectTree && vxListTree_GetCount(p.ObjectTree) > 0)
    vxListTree_SetItemText(p.ObjectTree, 0, Translate(u"designer.form", u"Form"));
  // The inspector's rows are rebuilt on the next pass, as after a new
  // selection; text typed into a row is taken before the rows go. Without
  // a surface nothing is built for this window (the language is applied at
  // start-up before the palettes' timer widget exists): the key alone
  // makes the next attach rebuild.
  p.InspectorKey = u"?";
  for (int32_t index = 0; index < 2; ++index)
    if (p.Palettes[index].Panel) LayoutPalette(p, index);
  if (!p.Surface) return;
  for (int32_t i = 0; i < static_cast<int32_t>(p.Rows.size()); ++i) CommitRow(p, i);
  RequestPaletteRefresh(p);
}

// Docking and floating both tear the palette down and build it again under its new parent; no
// widget is carried over. A call for a palette that already has a panel in the wanted state does
// nothing, while one without a panel is built in either case, which is how AttachSurface uses it.
void SetPaletteFloating(FormPalettes& p, int32_t index, bool floating) {
  if (index < 0 || index > 1) return;
  PaletteState& s = p.Palettes[index];
  if (s.Panel && floating == (s.FloatForm != nullptr)) return;
  // Text typed into a property row is taken before the rows go.
  if (index == 1 && s.Panel)
    for (int32_t i = 0; i < static_cast<int32_t>(p.Rows.size()); ++i) CommitRow(p, i);
  if (VX_FORM* form = s.FloatForm) {
    // Must come before FloatForm is cleared, because the window is reached through it. The stored
    // position and size are used when the palette floats again.
    SavePaletteGeometry(p);
    s.FloatForm = nullptr;
    ForgetPaletteWidgets(p, index);
    vxForm_Destroy(form);
  } else if (s.Panel) {
    VX_WIDGET* panel = s.Panel;
    // The pointers are dropped and the inspector rows released before the widget tree goes, so
    // nothing refers to destroyed widgets meanwhile.
    ForgetPaletteWidgets(p, index);
    vxWidget_Destroy(panel);
  }
  // Where windows cannot be placed (Wayland) the palette stays docked.
  s.Floating = floating && CanFloatPalettes() ? 1 : 0;
  if (s.Floating) {
    VX_HOST* mainHost = p.MainForm ? vxForm_Host(p.MainForm) : nullptr;
    VX_FORM* form = vxForm_Create(PaletteTitle(index), index == 0 ? kToolboxWidth : kPropertiesWidth, kFloatHeight,
                                  p.MainForm, mainHost ? mainHost->scale : 1.0f);
    if (!form) {
      // Tried again at the next attach; the editor area takes the room meanwhile.
      if (p.OnLayoutChanged) p.OnLayoutChanged(p.HostData);
      return;
    }
    s.FloatForm = form;
    if (p.OnPaletteFormCreated) p.OnPaletteFormCreated(p.HostData, form);
    VX_HOST* host = vxForm_Host(form);
    // A width of 0 means no placement was stored; the window then keeps the size it was created
    // with.
    if (host && host->window && s.FloatW > 0) {
      SDL_SetWindowSize(host->window, s.FloatW, s.FloatH);
      SDL_SetWindowPosition(host->window, s.FloatX, s.FloatY);
    }
    BuildPalette(p, index, vxForm_Widget(form));
    vxForm_Show(form);
    // Fits the panel to the window's client area explicitly, so the first layout does not depend
    // on a resize of the window arriving.
    OnPaletteFormResize(p, form);
  } else {
    BuildPalette(p, index, MainClient(p));
  }
  // The rebuilt palette is empty, so both keys are invalidated before RefreshPalettes compares
  // them. Without a surface they stay invalid until one is attached.
  p.InspectorKey = u"?";
  p.TreeKey = u"?";
  if (p.Surface) RefreshPalettes(p);
  if (p.OnLayoutChanged) p.OnLayoutChanged(p.HostData);
}

// From top to bottom: caption, upper part, splitter, second caption, lower part. For the toolbox
// at scale 1 and height 633, 600 units are shared: the default ratio of 600 gives an upper part of
// 360, the splitter sits at 388 and the lower part gets 633 - 393 - 28 = 212.
void LayoutPalette(FormPalettes& p, int32_t index) {
  if (index < 0 || index > 1) return;
  PaletteState& s = p.Palettes[index];
  if (!s.Panel) return;
  const int32_t W = s.Panel->width, H = s.Panel->height;
  const int32_t T = PaletteScale(p, kCaption), M = PaletteScale(p, kMargin), S = PaletteScale(p, kSplitter),
                P = PaletteScale(p, kSmallestPart);
  int32_t tw = 0, th = 0;
  if (s.Toolbar) vxToolbar_GetIdealSize(s.Toolbar, &tw, &th);
  th = std::min(th, T);
  if (s.Title) vxWidget_SetBounds(s.Title, M, 0, std::max(0, W - (tw + 2 * M)), T);
  if (s.Toolbar) vxWidget_SetBounds(s.Toolbar, W - (M + tw), (T - th) / 2, tw, th);
  const int32_t avail = std::max(0, H - S - T);
  const int32_t ratio = s.SplitRatio > 0 ? s.SplitRatio : (index == 0 ? 600 : 500);
  int32_t top = static_cast<int32_t>(static_cast<int64_t>(ratio) * avail / 1000);
  // The upper part must leave room for the second caption and a smallest lower part. When the
  // panel is too low for that, the upper part keeps its minimum and the lower one shrinks, down to
  // 0.
  const int32_t maxTop = std::max(P, avail - (P + T));
  top = std::min(std::max(top, P), maxTop);
  if (s.Splitter) {
    vxSplitter_SetRange(s.Splitter, T + P, T + maxTop);
    vxWidget_SetBounds(s.Splitter, 0, T + top, W, S);
  }
  const int32_t bottom = std::max(0, std::max(0, H - (S + top + T)) - T);
  VX_WIDGET* upper = index == 0 ? p.ToolboxList : p.PropertiesPanel;
  VX_WIDGET* label = index == 0 ? p.ObjectTreeLabel : p.EventsLabel;
  VX_WIDGET* lower = index == 0 ? p.ObjectTree : p.EventsPanel;
  if (upper) vxWidget_SetBounds(upper, 0, T, W, top);
  if (label) vxWidget_SetBounds(label, M, S + top + T, std::max(0, W - 2 * M), T);
  if (lower) vxWidget_SetBounds(lower, 0, S + top + 2 * T, W, bottom);
  if (index == 1) {
    if (p.PropertiesPanel) LayoutInspectorRows(p, p.PropertiesPanel, 0);
    if (p.EventsPanel) LayoutInspectorRows(p, p.EventsPanel, 1);
  }
}

// On entry `x` and `width` describe the whole area, on return what is left for the editor. If both
// palettes are docked and room is short, the properties give way first, then the toolbox, neither
// below its minimum. Width 600 at scale 1 with default widths is 70 short, so the properties
// shrink from 290 to 220 and the editor gets 200. At width 400 both end at 100 and the editor gets
// 190.
void PlacePalettes(FormPalettes& p, int32_t* x, int32_t y, int32_t* width, int32_t height) {
  const bool left = p.Palettes[0].Panel && !p.Palettes[0].FloatForm;
  const bool right = p.Palettes[1].Panel && !p.Palettes[1].FloatForm;
  // Kept before `x` and `width` are changed, because OnDockSplitterMoved measures from the edges
  // of the whole area.
  p.AreaX = *x;
  p.AreaWidth = *width;
  const int32_t S = PaletteScale(p, kSplitter), Min = PaletteScale(p, kSmallestPalette),
                Ed = PaletteScale(p, kSmallestEditor);
  // The shortage so far: positive when the editor's minimum and the palettes do not fit. Only the
  // local widths are cut, so the stored ones apply again once there is room.
  int32_t over = Ed - *width;
  int32_t L = 0, R = 0;
  if (left) {
    L = std::max(Min, PaletteScale(p, p.ToolboxWidth > 0 ? p.ToolboxWidth : kToolboxWidth));
    over += S + L;
  }
  if (right) {
    R = std::max(Min, PaletteScale(p, p.PropertiesWidth > 0 ? p.PropertiesWidth : kPropertiesWidth));
    over += S + R;
    if (over > 0 && R > Min) {
      const int32_t give = std::min(R - Min, over);
      R -= give;
      over -= give;
    }
  }
  if (left && over > 0 && L > Min) L -= std::min(L - Min, over);
  SetVisible(p.LeftSplitter, left);
  SetVisible(p.RightSplitter, right);
  if (left) {
    vxWidget_SetBounds(p.Palettes[0].Panel, *x, y, L, height);
    if (p.LeftSplitter) {
      // The upper limit leaves room for the editor's minimum and, if docked, the properties with
      // their splitter.
      vxSplitter_SetRange(p.LeftSplitter, *x + Min, *x + *width - S - Ed - (right ? S + R : 0));
      vxWidget_SetBounds(p.LeftSplitter, *x + L, y, S, height);
    }
    *x += L + S;
    *width -= L + S;
  }
  if (right) {
    vxWidget_SetBounds(p.Palettes[1].Panel, *x + *width - R, y, R, height);
    if (p.RightSplitter) {
      vxSplitter_SetRange(p.RightSplitter, *x + Ed, *x + *width - (Min + S));
      vxWidget_SetBounds(p.RightSplitter, *x + *width - (R + S), y, S, height);
    }
    *width -= R + S;
  }
  if (*width < 0) *width = 0;
}

// The flag tells the timer handler which palette to toggle, so requests for both can be served by
// one timer event.
void RequestPaletteToggle(FormPalettes& p, int32_t index) {
  if (index < 0 || index > 1) return;
  p.Palettes[index].ToggleRequested = 1;
  StartTimer(p, kToggleTimer);
}

bool OnPaletteFormClose(FormPalettes& p, VX_FORM* form) {
  // The window is never closed for good: the palette docks, from the event
  // loop, and the dock destroys the window. Letting the close go on would
  // free the window while FloatForm and the pending toggle still name it.
  for (int32_t i = 0; i < 2; ++i)
    if (form && p.Palettes[i].FloatForm == form) RequestPaletteToggle(p, i);
  return false;
}

// For a window destroyed from elsewhere: only the pointers are dropped. `Floating` stays as it
// was, so the next AttachSurface with a surface creates the window again.
void OnPaletteFormDestroyed(FormPalettes& p, VX_FORM* form) {
  for (int32_t i = 0; i < 2; ++i) {
    if (!form || p.Palettes[i].FloatForm != form) continue;
    p.Palettes[i].FloatForm = nullptr;
    ForgetPaletteWidgets(p, i);
  }
}

void OnPaletteFormResize(FormPalettes& p, VX_FORM* form) {
  for (int32_t i = 0; i < 2; ++i) {
    PaletteState& s = p.Palettes[i];
    if (!form || s.FloatForm != form || !s.Panel) continue;
    VX_WIDGET* client = vxForm_Widget(form);
    vxWidget_SetBounds(s.Panel, 0, 0, client->width, client->height);
  }
}

// A docked palette has no window to ask and keeps the placement stored earlier.
void SavePaletteGeometry(FormPalettes& p) {
  for (PaletteState& s : p.Palettes) {
    VX_HOST* host = s.FloatForm ? vxForm_Host(s.FloatForm) : nullptr;
    if (!host || !host->window) continue;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(host->window, &x, &y);
    SDL_GetWindowSize(host->window, &w, &h);
    s.FloatX = x;
    s.FloatY = y;
    s.FloatW = w;
    s.FloatH = h;
  }
}

// Only stores the values; panels that already exist are not moved. AttachSurface applies them when
// it builds a missing palette, so this belongs before the first attach.
void RestorePalettePlacement(FormPalettes& p, const PalettePlacement& toolbox, const PalettePlacement& properties) {
  const PalettePlacement* from[2] = {&toolbox, &properties};
  for (int32_t i = 0; i < 2; ++i) {
    PaletteState& s = p.Palettes[i];
    s.Floating = from[i]->Floating ? 1 : 0;
    s.FloatX = from[i]->X;
    s.FloatY = from[i]->Y;
    s.FloatW = from[i]->W;
    s.FloatH = from[i]->H;
  }
}

// Answers for the window that exists, not for the `Floating` wish, which stays 1 when the window
// could not be created.
bool IsPaletteFloating(const FormPalettes& p, int32_t index) {
  return index >= 0 && index <= 1 && p.Palettes[index].FloatForm != nullptr;
}

void ShowPalettes(FormPalettes& p, bool show) {
  p.Shown = show ? 1 : 0;
  for (PaletteState& s : p.Palettes) {
    if (s.FloatForm) {
      if (VX_HOST* host = vxForm_Host(s.FloatForm)) {
        if (show) vxHost_Show(host);
        else vxHost_Hide(host);
      }
    } else {
      SetVisible(s.Panel, show);
    }
  }
  // A splitter is shown only beside a docked palette; a floating one leaves nothing to resize in
  // the main form.
  SetVisible(p.LeftSplitter, show && p.Palettes[0].Panel && !p.Palettes[0].FloatForm);
  SetVisible(p.RightSplitter, show && p.Palettes[1].Panel && !p.Palettes[1].FloatForm);
}

void AttachSurface(FormPalettes& p, DesignSurface* surface) {
  DesignSurface* previous = p.Surface;
  p.Surface = surface;
  if (surface) {
    surface->ChangeData = &p;
    surface->ChangeCallback = SurfaceChangeCallback;
  }
  if (surface != previous) {
    p.InspectorKey = u"?";
    p.TreeKey = u"?";
    // Taken over from the new surface, so the next OnSurfaceChanged does not see a changed
    // selection and commit typed text to controls of the previous form.
    p.ShownSelection = surface ? surface->Selection : std::vector<std::u16string>();
  }
  if (!surface) return;
  for (int32_t i = 0; i < 2; ++i) {
    if (p.Palettes[i].Panel) continue;
    if (p.Palettes[i].Floating && CanFloatPalettes()) SetPaletteFloating(p, i, true);
    else BuildPalette(p, i, MainClient(p));
  }
  if (surface != previous) RefreshPalettes(p);
}

void SurfaceChangeCallback(void* data) {
  if (data) OnSurfaceChanged(*static_cast<FormPalettes*>(data));
}

void OnSurfaceChanged(FormPalettes& p) {
  if (!p.Surface) return;
  // A floating palette keeps its own keyboard focus when the canvas is
  // clicked, so a row typed into can still hold the text typed for the
  // controls it showed: it goes to them before the rows show the new
  // selection.
  if (p.Surface->Selection != p.ShownSelection) CommitTypedRowFor(p, p.ShownSelection);
  // Rebuilding destroys and creates rows, so it waits for the timer instead of running inside the
  // surface's notification. RefreshInspector below still updates the existing rows at once.
  if (InspectorKeyOf(p.Surface->Form, p.Surface->Selection) != p.InspectorKey ||
      TreeKeyOf(p.Surface->Form) != p.TreeKey)
    StartTimer(p, kRefreshTimer);
  RefreshInspector(p);
}

void RequestPaletteRefresh(FormPalettes& p) { StartTimer(p, kRefreshTimer); }

// Each half is rebuilt only when its key differs, which keeps rows and tree in place during
// ordinary edits. A key is left alone while its panel is missing, so the rebuild is not lost.
void RefreshPalettes(FormPalettes& p) {
  if (!p.Surface) return;
  if (p.PropertiesPanel) {
    std::u16string key = InspectorKeyOf(p.Surface->Form, p.Surface->Selection);
    if (key != p.InspectorKey) {
      p.InspectorKey = std::move(key);
      RebuildInspector(p);
    }
  }
  if (p.ObjectTree) {
    std::u16string key = TreeKeyOf(p.Surface->Form);
    if (key != p.TreeKey) {
      p.TreeKey = std::move(key);
      FillObjectTree(p);
    }
  }
  RefreshInspector(p);
}

bool PaletteTimerHandler(VX_WIDGET* node, VX_EVENT* event) {
  if (event->kind != VX_EV_TIMER) return false;
  auto* p = static_cast<FormPalettes*>(node->state);
  // Killing the timer first makes it fire once per request, and a request made during the work
  // below can start it anew.
  vxWidget_KillTimer(node, event->timerId);
  if (!p) return true;
  if (event->timerId == kRefreshTimer) {
    RefreshPalettes(*p);
  } else if (event->timerId == kToggleTimer) {
    for (int32_t i = 0; i < 2; ++i) {
      if (!p->Palettes[i].ToggleRequested) continue;
      // Cleared before the toggle runs, so a new request arriving during it is kept for the next
      // timer event.
      p->Palettes[i].ToggleRequested = 0;
      SetPaletteFloating(*p, i, p->Palettes[i].FloatForm == nullptr);
    }
  }
  return true;
}

bool PalettePanelHandler(VX_WIDGET* node, VX_EVENT* event) {
  auto* p = static_cast<FormPalettes*>(node->state);
  switch (event->kind) {
    case VX_EV_PAINT: {
      const VXTHEME_COLORS theme = vxTheme_Current();
      vxPaint_SetFillColor(event->painter, theme.Surface);
      const VXRECT all{0, 0, node->width, node->height};
      vxPaint_FillRect(event->painter, &all);
      return true;
    }
    case VX_EV_RESIZED:
      if (p) LayoutPalette(*p, node->id);
      return true;
    case VX_EV_THEME:
      if (p && node->id >= 0 && node->id <= 1) {
        ApplyPaletteToolbarColors(p->Palettes[node->id].Toolbar);
        if (node->id == 1) {
          // Makes the inspector rows be built again under the new theme, through the timer rather
          // than during the theme event.
          p->InspectorKey = u"?";
          StartTimer(*p, kRefreshTimer);
        }
      }
      return false;
    default: return false;
  }
}

}  // namespace vx
