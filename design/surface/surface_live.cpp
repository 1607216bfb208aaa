// The live preview: every control of the form as a real toolkit control,
// made through its catalogue entry's create hook as the generated code
// makes it, with its properties, fonts, colours, pages and sample items;
// components as labels in the tray; and the re-layout that moves and sizes
// the live widgets without making them again.
#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formfile.h"
#include "design/formgen/fragments.h"
#include "design/formfile/tables.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxDataGrid/vxDataGrid.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxIconPanel/vxIconPanel.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxMenuBar/vxMenuBar.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxControls/vxToolbar/vxToolbar.h"

using namespace surface_detail;

namespace surface_detail {
// In a file of its own: the status bar's header clashes with the select bar's.
void FillStatusPanels(const vx::FormControl& c, VX_WIDGET* w);
}  // namespace surface_detail

namespace {

// The client-rect callback that RegisterContainer hands to the layout for group boxes; the other
// container kinds pass null there.
void GroupClientRect(VX_WIDGET* box, VXRECT* rect) { vxGroupBox_GetClientRect(box, rect); }

// A family glyph: a family of at least one character, ":" and 2 to 6 hex digits.
bool IsFamilyGlyph(std::u16string_view glyph) { return ParseCodePoint(glyph) != 0; }

// The first family glyph found decides, searched in the order properties, items, page glyphs, so a
// control mixing families gets the font of the first one. Only properties the catalogue types as
// PROP_GLYPH count. An empty result means no family is named, and FontForRole then works with the
// empty family.
std::u16string GlyphFamilyOf(const vx::FormControl& c, const ControlDef* def) {
  for (const KeyValue& p : c.props) {
    const PropertyDef* pd = FindPropertyDef(def, p.key);
    if (pd && pd->Type == PROP_GLYPH && IsFamilyGlyph(p.value)) return GlyphSpec_Font(p.value);
  }
  for (const vx::FormItem& item : c.items)
    if (IsFamilyGlyph(item.glyph)) return GlyphSpec_Font(item.glyph);
  for (const std::u16string& g : c.page_glyphs)
    if (IsFamilyGlyph(g)) return GlyphSpec_Font(g);
  return {};
}

// The font of a font role for a live control: the preview's glyph fonts for
// the glyph roles (the control's own family first), else the form's fonts.
TTF_Font* FontForRole(DesignSurface* s, VX_FORM* form, int32_t role, std::u16string_view family) {
  // 4 and 5 are the codes FontRoleCode gives GLYPH and GLYPH_LARGE. The family's preview font is
  // tried first, then the surface's own glyph font of that size; when both are null the form is
  // asked like for any other role.
  if (role == 4 || role == 5) {
    if (TTF_Font* f = PreviewGlyphFont(s, family, role == 5)) return f;
    if (TTF_Font* f = role == 5 ? s->GlyphFontLarge : s->GlyphFont) return f;
  }
  // Null without a form; the callers then leave the widget's font as it is.
  return form ? vxForm_Font(form, role) : nullptr;
}

void ApplyProperties(DesignSurface* s, VX_FORM* form, vx::FormControl& c, const ControlDef* def, VX_WIDGET* w,
                     std::u16string_view family) {
  for (int32_t at : vx::PropertyApplyOrder(c, def)) {
    const KeyValue& p = c.props[static_cast<size_t>(at)];
    // Left for the block after the loop, which also runs when the control lists no GlyphFont at
    // all.
    if (p.key == u"GlyphFont") continue;
    const PropertyDef* pd = FindPropertyDef(def, p.key);
    if (!pd) continue;
    // Font properties carry a role name, not a value for SetAdapter: the name becomes a code, the
    // code a font, and the font goes through FontAdapter.
    if (pd->Type == PROP_FONT) {
      if (!pd->FontAdapter) continue;
      TTF_Font* font = FontForRole(s, form, FontRoleCode(p.value), family);
      if (font) pd->FontAdapter(w, font);
      continue;
    }
    if (!pd->ApplyOnSurface || !pd->SetAdapter) continue;
    pd->SetAdapter(w, pd->Type == PROP_GLYPH ? GlyphSpec_Text(p.value) : p.value);
  }
  const PropertyDef* glyphFont = FindPropertyDef(def, u"GlyphFont");
  if (!glyphFont || !glyphFont->FontAdapter) return;
  // A size below 1 means no explicit size. The role's font then serves, as it does when no font of
  // the wanted size can be had; `sized` is true only when the sized font was really found.
  const int32_t size = vx::GlyphFontSize(c);
  TTF_Font* font = size >= 1 ? PreviewGlyphFontSized(s, family, size) : nullptr;
  const bool sized = font != nullptr;
  if (!font) font = FontForRole(s, form, vx::GlyphFontRole(c) == u"GLYPH_LARGE" ? 5 : 4, family);
  if (!font) return;
  glyphFont->FontAdapter(w, font);
  if (!sized) return;
  // With an explicit size the icon box follows the font: a height of 24 gives IconSize "24,24" and
  // IconWidth "24". A value the control lists itself was set in the loop above and is kept.
  const std::u16string h = vx::Utf16FromUtf8(std::to_string(vxFont_Height(font)));
  const PropertyDef* iconSize = FindPropertyDef(def, u"IconSize");
  if (iconSize && iconSize->SetAdapter && ValueList_IndexOf(c.props, u"IconSize") < 0)
    iconSize->SetAdapter(w, h + u"," + h);
  const PropertyDef* iconWidth = FindPropertyDef(def, u"IconWidth");
  if (iconWidth && iconWidth->SetAdapter && ValueList_IndexOf(c.props, u"IconWidth") < 0) iconWidth->SetAdapter(w, h);
}

// The natural size of the controls that measure themselves; false for the others.
bool NaturalSize(const ControlDef* def, VX_WIDGET* w, int32_t* nw, int32_t* nh) {
  *nw = *nh = 0;
  if (!def->NaturalSize) return false;
  def->NaturalSize(w, nw, nh);
  // A measure of 0 in either direction counts as none, so that AutoSize cannot collapse a control.
  return *nw > 0 && *nh > 0;
}

// The first whole design length, from the rounded one up, whose pixels cover `pixels`.
int32_t DesignLengthCovering(DesignSurface* s, int32_t pixels) {
  // Rounding may land below the wanted pixels: at scale 2, 101 pixels are 50.5 units, rounded to
  // the even 50, which covers only 100; the loop goes on to 51.
  int32_t d = ToDesign(s, pixels);
  while (SurfaceScale(s, d) < pixels) ++d;
  return d;
}

// dw and dh are the container's size in design units, not pixels. Needs the widget's pages to
// exist already, and runs again for the same widget on every re-layout.
void RegisterContainer(DesignSurface* s, const vx::FormControl& c, VX_WIDGET* w, int32_t dw, int32_t dh) {
  switch (ContainerKindOf(c)) {
    case CONTAINER_GROUPBOX: vxLayout_AddContainer(s->Layout, w, dw, dh, GroupClientRect); break;
    case CONTAINER_PAGES: {
      // Each page is a container of its own, lower than the control by the tab strip: a control
      // 300 high with tabs of 24 gives pages of 276.
      const int32_t pages = vxTabControl_GetPageCount(w);
      for (int32_t p = 0; p < pages; ++p)
        vxLayout_AddContainer(s->Layout, vxTabControl_GetPage(w, p), dw, dh - vx::TabHeightOf(c), nullptr);
      break;
    }
    // Children of a scroll panel live in its content widget, so that one is registered and not the
    // panel.
    case CONTAINER_SCROLLPANEL: vxLayout_AddContainer(s->Layout, vxScrollPanel_GetContent(w), dw, dh, nullptr); break;
    case CONTAINER_SELF: vxLayout_AddContainer(s->Layout, w, dw, dh, nullptr); break;
    default: break;
  }
}

// Parents before their children, otherwise form order: a file may list a
// child before its container, and the child's widget needs the container's.
std::vector<int32_t> BuildOrder(const vx::FormDoc& form, const FormNameIndex& names) {
  const int32_t n = static_cast<int32_t>(form.controls.size());
  std::vector<int32_t> order;
  std::vector<uint8_t> state(static_cast<size_t>(n), 0);  // 1 on the way, 2 placed
  order.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    std::vector<int32_t> chain;
    // The walk up ends at the form, at a control already placed, or at one already on this chain;
    // the last case is what makes a looping parent chain end.
    for (int32_t at = i; at >= 0 && state[static_cast<size_t>(at)] == 0; at = FormNameIndex_ParentOf(names, form, at)) {
      state[static_cast<size_t>(at)] = 1;
      chain.push_back(at);
    }
    // The chain was gathered child first, so it is placed backwards. With control 0 inside control
    // 2, the chain 0, 2 is placed as 2, 0, and control 1 follows: 2, 0, 1. Each index is placed
    // exactly once, so the result has as many entries as the form has controls.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      state[static_cast<size_t>(*it)] = 2;
      order.push_back(*it);
    }
  }
  return order;
}


void FillGrid(const vx::FormControl& c, VX_WIDGET* w) {
  vxDataGrid_BeginUpdate(w);
  // A width below 1 stands for "not given" and becomes 100.
  for (const vx::FormItem& item : c.items)
    vxDataGrid_AddColumnEx(w, item.text, WordOrDefault(kGridColumnKinds, item.kind).value, item.width < 1 ? 100 : item.width);
  // Sample rows are written only into a grid that stores its own cells; a virtual one gets its
  // columns alone.
  if (!vxDataGrid_IsVirtual(w)) {
    vxDataGrid_SetRowCount(w, 3);
    for (int32_t r = 0; r < 3; ++r)
      for (size_t col = 0; col < c.items.size(); ++col) {
        // The column kind's value type picks the setter. Down the three rows a Float column shows
        // 25, 50, 75, a Bool column true, false, true, a Date column the first three days of
        // January 2026, and others the column title with 1 to 3 behind it.
        const std::u16string_view type = WordOrDefault(kGridColumnKinds, c.items[col].kind).valueType;
        const int64_t k = static_cast<int64_t>(col);
        if (type == u"Float") vxDataGrid_SetCellFloat(w, r, k, 25.0 * (r + 1));
        else if (type == u"Bool") vxDataGrid_SetCellBool(w, r, k, r != 1);
        else if (type == u"Date") vxDataGrid_SetCellDate(w, r, k, vxDate_Make(2026, 1, r + 1));
        else vxDataGrid_SetCellText(w, r, k, c.items[col].text + u" " + vx::Utf16FromUtf8(std::to_string(r + 1)));
      }
  }
  vxDataGrid_EndUpdate(w);
}

// Interactive preview only: the drop-downs of a menu bar, three levels deep.
void FillMenuPopups(const vx::FormControl& c, VX_WIDGET* bar) {
  // menus[k] is the popup that takes items of level k + 1, null while none is open. For levels 0,
  // 1, 2, 1 the second item goes into menus[0] and opens menus[1], the third goes there, and the
  // fourth returns to menus[0].
  VX_MENU* menus[3] = {nullptr, nullptr, nullptr};
  int32_t entry = -1;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const vx::FormItem& item = c.items[i];
    const int32_t id = static_cast<int32_t>(i) + 1;
    // Levels beyond 3 are folded into the third popup, next to the level 3 items.
    const int32_t level = std::clamp(item.level, 0, 3);
    // Compares the levels as written, not clamped; the `level < 3` test below keeps a level 3 item
    // from opening a fourth popup.
    const bool opensNext = i + 1 < c.items.size() && c.items[i + 1].level > item.level;
    if (level == 0) {
      entry = vxMenuBar_AddItem(bar, item.text, id);
      // Without this reset, items below a heading that opens nothing would end up in the previous
      // heading's popups.
      menus[0] = menus[1] = menus[2] = nullptr;
      if (opensNext) {
        menus[0] = vxPopupMenu_Create(bar->host, id);
        vxMenuBar_SetDropDown(bar, entry, menus[0]);
      }
      continue;
    }
    VX_MENU* menu = level <= 3 ? menus[level - 1] : nullptr;
    if (!menu) continue;  // deeper than the items before it allow
    // Handled before the submenu step, so a separator never opens one.
    if (item.text == u"-") {
      vxPopupMenu_AddSeparator(menu);
      continue;
    }
    vxPopupMenu_AddItem(menu, id, item.text, item.key, false, false);
    if (opensNext && level < 3) {
      VX_MENU* sub = vxPopupMenu_Create(bar->host, id);
      vxPopupMenu_SetItemSubMenu(menu, id, sub);
      menus[level] = sub;
    }
  }
}

}  // namespace

// Names are matched exactly, case included. An empty or unknown name gives 0, which FontForRole
// passes on to the form like the other non-glyph roles.
int32_t FontRoleCode(std::u16string_view text) {
  if (text == u"UI_SMALL") return 1;
  if (text == u"UI_BOLD") return 2;
  if (text == u"UI_LARGE") return 3;
  if (text == u"GLYPH") return 4;
  if (text == u"GLYPH_LARGE") return 5;
  if (text == u"MONO") return 6;
  return 0;
}

// Goes through the whole subtree, since a control may be built of inner widgets with tab stops of
// their own. Widgets added later are not covered, so call it once the control is filled.
void ClearTabStops(VX_WIDGET* widget) {
  if (!widget) return;
  widget->tabStop = 0;
  for (VX_WIDGET* c = widget->firstChild; c; c = c->next) ClearTabStops(c);
}

// A null surface counts as not interactive. Where items get ids, the id is the item's position
// plus 1, whatever other items are left out.
void FillLiveItems(DesignSurface* s, const vx::FormControl& c, VX_WIDGET* w) {
  if (!w) return;
  const auto& items = c.items;
  switch (vx::ItemsKindOf(c.type)) {
    case vx::ITEMS_MENUBAR:
      if (s && s->Interactive) {
        FillMenuPopups(c, w);
        break;
      }
      // Only the headings show, but they keep their place in the full list: levels 0, 1, 0 give
      // the ids 1 and 3.
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].level == 0) vxMenuBar_AddItem(w, items[i].text, static_cast<int32_t>(i) + 1);
      break;
    case vx::ITEMS_TOOLBAR:
      for (size_t i = 0; i < items.size(); ++i)
        vxToolbar_AddItem(w, vx::ToolbarButtonKindCode(items[i].kind), GlyphSpec_Text(items[i].glyph), items[i].text,
                          static_cast<int32_t>(i) + 1, 0);
      break;
    case vx::ITEMS_STATUSBAR:
      FillStatusPanels(c, w);
      break;
    case vx::ITEMS_ROWS:
      // Other controls of this items kind get no columns from their items here.
      if (c.type != u"ListTree") break;
      for (const vx::FormItem& item : items)
        vxListTree_AddColumn(w, item.text, item.width < 1 ? 100 : item.width, 0, 0);
      break;
    case vx::ITEMS_LIST: {
      // Each item by its text, through the list's add routine; what else an
      // item may carry (a value, item data) reads as empty or 0.
      const RoutineRow* add = FindRoutine(FindControlDef(c.type), ROUTINE_ADD);
      // The routine's toolkit name is looked up when it has one, else its own name. Without a
      // binding the list stays empty.
      const ApiBinding* api = add ? FindApiBinding(add->toolkit.empty() ? add->name : add->toolkit) : nullptr;
      if (!api) break;
      for (const vx::FormItem& item : items) {
        ApiValue args[kApiMaxArgs];
        args[0].p = w;
        args[1].s = item.text;
        ApiValue result;
        api->invoke(args, &result);
      }
      break;
    }
    case vx::ITEMS_ICONPANEL:
      for (size_t i = 0; i < items.size(); ++i)
        vxIconPanel_AddItem(w, vx::IconPanelItemKindCode(items[i].kind), GlyphSpec_Text(items[i].glyph),
                            static_cast<int32_t>(i) + 1, 0);
      break;
    case vx::ITEMS_TABBAR:
      for (const vx::FormItem& item : items) {
        // The icon is set by the index AddTab returns, so the tab has to exist first.
        const int32_t at = vxTabBar_AddTab(w, item.text, 0);
        if (!item.glyph.empty()) vxTabBar_SetTabIcon(w, at, GlyphSpec_Text(item.glyph));
      }
      break;
    case vx::ITEMS_GRID: FillGrid(c, w); break;
    default: break;
  }
}

// Tears the preview down and makes it anew from s->Form. Every widget pointer taken from
// LiveWidgets before the call is dead afterwards. It may also write to the form: AutoSize controls
// get their measured size.
void BuildLiveControls(DesignSurface* s) {
  if (!s || !s->SurfaceWidget) return;
  // Stays raised until all widgets exist and is lowered before LayoutViewport; a return added in
  // between would leave it set.
  s->Building = true;
  // The layout goes before the widgets it refers to.
  if (s->Layout) vxLayout_Free(s->Layout);
  s->Layout = nullptr;
  if (s->FormWidget) vxWidget_Destroy(s->FormWidget);
  if (s->TrayWidget) vxWidget_Destroy(s->TrayWidget);
  // TrayInputWidget is a child of the tray, so it gets no destroy call of its own, only its
  // pointer cleared.
  s->FormWidget = s->TrayWidget = s->TrayInputWidget = nullptr;
  s->LiveWidgets.clear();
  s->Layout = vxLayout_Create();

  s->FormWidget = vxWidget_Create(s->SurfaceWidget, kFormWidgetId, FormWidgetHandler, s);
  vxWidget_SendToBack(s->FormWidget);
  s->TrayWidget = vxWidget_Create(s->SurfaceWidget, kTrayId, TrayPaintHandler, s);
  vxWidget_SetVisible(s->TrayWidget, false);

  ApplyPreviewTheme(s);
  VX_FORM* form = vxForm_FromWidget(s->SurfaceWidget);
  vx::ControlSizes sizes;
  vx::ComputeControlSizes(s->Form, sizes);
  vxLayout_AddContainer(s->Layout, s->FormWidget, s->Form.width, s->Form.height, nullptr);

  // Read after ApplyPreviewTheme, so that the labels below take the preview's colours.
  const VXTHEME_COLORS theme = vxTheme_Current();
  const int32_t n = static_cast<int32_t>(s->Form.controls.size());
  // One slot per control, at the control's index in the form. A slot stays null when its control
  // gets no widget, so indexes never shift.
  s->LiveWidgets.assign(static_cast<size_t>(n), nullptr);
  const FormNameIndex names(s->Form);
  const std::vector<int32_t> order = BuildOrder(s->Form, names);
  for (int32_t i : order) {
    vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    const ControlDef* def = DefOf(c);
    if (!def) continue;
    if (IsComponent(c)) {
      // The widget id is the form index plus 1, for tray labels and live controls alike.
      VX_WIDGET* label = vx::CreateComponentLabel(s->TrayWidget, i + 1);
      s->LiveWidgets[static_cast<size_t>(i)] = label;
      vxLabel_SetText(label, c.name);
      vxLabel_SetEllipsis(label, true);
      vxLabel_SetTransparent(label, false);
      vxLabel_SetBackColor(label, theme.Selected);
      vxLabel_SetTextColor(label, theme.SelectedText);
      if (s->Interactive) vxWidget_SetVisible(label, false);
      else ClearTabStops(label);
      continue;
    }
    VX_WIDGET* parent = s->FormWidget;
    if (!c.parent.empty()) {
      // A control whose named parent cannot be found is skipped, not put on the form instead.
      const int32_t p = FormNameIndex_ParentOf(names, s->Form, i);
      parent = p >= 0 ? ClientWidget(s, p, c.page) : nullptr;
    }
    if (!parent) continue;
    // This one property is needed at creation, so it goes to the create hook: the control's own
    // value if listed, else the catalogue's default.
    std::u16string fixed = def->FixedPropertyDefault;
    if (!def->FixedProperty.empty()) fixed = ValueList_Get(c.props, def->FixedProperty, fixed);
    VX_WIDGET* w = def->Create ? def->Create(parent, i + 1, fixed) : nullptr;
    s->LiveWidgets[static_cast<size_t>(i)] = w;
    if (!w) continue;
    // A placeholder label stands in for a custom control, showing its name and type, such as
    // "Gauge1 : ?" when no type is given.
    if (c.type == u"Custom") {
      vxLabel_SetText(w, c.name + u" : " + (c.custom_type.empty() ? std::u16string(u"?") : c.custom_type));
      vxLabel_SetTransparent(w, false);
      vxLabel_SetBackColor(w, theme.Selected);
      vxLabel_SetTextColor(w, theme.SelectedText);
    }
    vxLayout_Add(s->Layout, w, c.x, c.y, c.w, c.h, c.anchor, c.dock);
    // Pages have to be there before the controls inside them are made and before RegisterContainer
    // counts them.
    if (def->ContainerKind == CONTAINER_PAGES)
      for (size_t p = 0; p < c.pages.size(); ++p) {
        const int32_t at = vxTabControl_AddPage(w, c.pages[p]);
        const std::u16string glyph = PageGlyphAt(c, static_cast<int32_t>(p));
        if (!glyph.empty()) vxTabControl_SetPageIcon(w, at, GlyphSpec_Text(glyph));
      }
    FillLiveItems(s, c, w);
    const std::u16string family = GlyphFamilyOf(c, def);
    ApplyProperties(s, form, c, def, w, family);
    // Measured only now, since items, texts and fonts set above change the natural size.
    if (ValueList_Get(c.props, u"AutoSize", u"") == u"true") {
      int32_t nw = 0, nh = 0;
      if (NaturalSize(def, w, &nw, &nh)) {
        const int32_t dw = DesignLengthCovering(s, nw), dh = DesignLengthCovering(s, nh);
        if (dw != c.w || dh != c.h) {
          // Written into the form itself, so the document holds the size the preview shows; the
          // layout entry added earlier is then brought in line.
          c.w = dw;
          c.h = dh;
          vxLayout_SetBounds(s->Layout, w, c.x, c.y, c.w, c.h);
          // A docked control keeps its computed size, as the dock decides its extent; otherwise
          // the measured size must replace the earlier one, which RegisterContainer uses below.
          if (c.dock == 0) {
            sizes.widths[static_cast<size_t>(i)] = dw;
            sizes.heights[static_cast<size_t>(i)] = dh;
          }
        }
      }
    }
    if (!c.style.empty() || !c.colors.empty()) {
      std::vector<VXCOLOR_SRC> recipe;
      vx::DeriveStateColors(c.colors, def, recipe);
      vxTheme_SetRecipeNamed(w, vx::Utf8FromUtf16(c.style), recipe.data(), static_cast<int32_t>(recipe.size()));
    }
    RegisterContainer(s, c, w, sizes.widths[static_cast<size_t>(i)], sizes.heights[static_cast<size_t>(i)]);
    if (def->ContainerKind == CONTAINER_PAGES) {
      // Restores the page last shown, kept under the lower-case name so that it outlives the
      // rebuild. At most 8 characters are accepted, which keeps std::stoi within range; a page the
      // control no longer has is ignored and the first one stays.
      const std::u16string kept = ValueList_Get(s->PageMemory, vx::LowerAscii(c.name), u"0");
      const int32_t page = vx::IsIntegerText(kept) && kept.size() < 9 ? std::stoi(vx::Utf8FromUtf16(kept)) : 0;
      if (page > 0 && page < vxTabControl_GetPageCount(w)) vxTabControl_SetCurSel(w, page);
    }
    // Comes after pages and items so that their inner widgets are covered; controls nested in this
    // one get their own call in a later turn.
    if (!s->Interactive) ClearTabStops(w);
  }

  // A container made before a sibling listed ahead of it would lie above
  // it; bringing every widget to the front in form order restores the
  // file's stacking order.
  bool reordered = false;
  // Any entry that differs from its own position means the build left form order, as 2, 0, 1 does.
  for (int32_t k = 0; k < n && !reordered; ++k) reordered = order[static_cast<size_t>(k)] != k;
  if (reordered)
    for (int32_t i = 0; i < n; ++i)
      if (VX_WIDGET* w = LiveAt(s, i)) vxWidget_BringToFront(w);

  // A second pass, because a badge may name a target listed after it. A badge without a live
  // target, or naming itself, keeps its ordinary place in the layout.
  for (int32_t i = 0; i < n; ++i) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    if (c.type != u"Badge" || c.attach_to.empty()) continue;
    VX_WIDGET* badge = LiveAt(s, i);
    VX_WIDGET* target = LiveAt(s, names.Find(c.attach_to));
    if (!badge || !target || target == badge) continue;
    int32_t dx = 0, dy = 0;
    // An offset that cannot be read counts as 0, 0, even if one half was parsed.
    if (!vx::ParseIntPair(c.attach_offset, &dx, &dy)) dx = dy = 0;
    // An attached badge is placed by its target, so the layout must let go of it;
    // RelayoutLiveControls passes over attached badges for the same reason.
    vxLayout_Remove(s->Layout, badge);
    vxBadge_Attach(badge, target, vx::BadgeCornerOf(c.attach_corner), dx, dy, vx::IsCircleOverlap(c.attach_overlap));
  }

  s->TrayInputWidget = vxWidget_Create(s->TrayWidget, kTrayInputId, TrayInputHandler, s);
  s->Building = false;
  LayoutViewport(s);
  RepaintTray(s);
  RunChange(s);
}

// Enters the present bounds again for the widgets already made. LiveWidgets must still match the
// form's controls index for index, so adding, removing or reordering controls calls for
// BuildLiveControls instead.
void RelayoutLiveControls(DesignSurface* s) {
  if (!s || !s->FormWidget || !s->Layout) return;
  vx::ControlSizes sizes;
  vx::ComputeControlSizes(s->Form, sizes);
  vxLayout_AddContainer(s->Layout, s->FormWidget, s->Form.width, s->Form.height, nullptr);
  for (size_t i = 0; i < s->Form.controls.size(); ++i) {
    VX_WIDGET* w = LiveAt(s, static_cast<int32_t>(i));
    const vx::FormControl& c = s->Form.controls[i];
    // Tray labels were never entered in the layout, and a control without a widget has nothing to
    // place.
    if (!w || IsComponent(c)) continue;
    if (c.type == u"Badge" && vxBadge_AttachedTo(w)) continue;
    vxLayout_Add(s->Layout, w, c.x, c.y, c.w, c.h, c.anchor, c.dock);
    RegisterContainer(s, c, w, sizes.widths[i], sizes.heights[i]);
  }
  LayoutViewport(s);
}

// Gives null for any index outside the list, so the -1 of a failed lookup can be passed in
// directly. Null is also a normal result within range, for a control that got no widget.
VX_WIDGET* LiveWidgetSlot(const std::vector<VX_WIDGET*>& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)];
}
