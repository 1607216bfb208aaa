// Item code (menus, bars, lists, columns) and theme recipes of one control,
// written into the form's Build. Every item gets a command id by the one
// rule of CommandId, which the item-event thunk and the key map share.
#include "design/formfile/formfile.h"
#include "design/formfile/formdoc.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "design/formfile/tables.h"

namespace vx {

namespace {

struct ItemContext {
  const FormDoc& form;
  const FormControl& c;
  int32_t index;
  std::u16string handle;

  std::u16string Text(size_t j) const {
    return TranslatedText(form, c.name + u"." + Num(ItemIdOrIndex(c, static_cast<int32_t>(j))), c.items[j].text);
  }
  int32_t Id(size_t j) const { return CommandId(form, index, static_cast<int32_t>(j)); }
  std::u16string KeyLabel(size_t j) const {
    if (c.items[j].key.empty()) return {};
    return u", KeyLabel_( " + QuoteText(c.items[j].key) + u" )";
  }
  bool Deeper(size_t j) const { return j + 1 < c.items.size() && c.items[j + 1].level > c.items[j].level; }
};

std::u16string MenuEntry(int32_t level) { return u"menus_( " + Num(level) + u" )"; }

// The generated code holds three menu levels (menus_( 0 to 2 )). The form
// checker refuses deeper items; any that reach the generator anyway are
// left out rather than written as an index past the array.
constexpr int32_t kMenuDepth = 3;

const std::u16string kNewMenu = u" = vxPopupMenu_Create( vxForm_Host( Handle ) )";

void MenuBarCode(const ItemContext& x, std::u16string& out) {
  Line(out, u"    scope");
  Line(out, u"        dim as VX_MENU ptr menus_( 0 to 2 )");
  for (size_t j = 0; j < x.c.items.size(); ++j) {
    const FormItem& item = x.c.items[j];
    const int32_t level = item.level;
    if (level < 0 || level > kMenuDepth) continue;
    if (level == 0 && x.Deeper(j)) {
      Line(out, u"        menus_( 0 )" + kNewMenu);
      Line(out, u"        vxMenuBar_SetDropDown( " + x.handle + u", vxMenuBar_AddItem( " + x.handle + u", " +
                    x.Text(j) + u", " + Num(x.Id(j)) + u" ), menus_( 0 ) )");
    } else if (level == 0) {
      Line(out, u"        vxMenuBar_AddItem( " + x.handle + u", " + x.Text(j) + u", " + Num(x.Id(j)) + u" )");
    } else if (item.text == u"-") {
      Line(out, u"        vxPopupMenu_AddSeparator( " + MenuEntry(level - 1) + u" )");
    } else {
      Line(out, u"        vxPopupMenu_AddItem( " + MenuEntry(level - 1) + u", " + Num(x.Id(j)) + u", " + x.Text(j) +
                    x.KeyLabel(j) + u" )");
      if (x.Deeper(j) && level < kMenuDepth) {
        Line(out, u"        " + MenuEntry(level) + kNewMenu);
        Line(out, u"        vxPopupMenu_SetItemSubMenu( " + MenuEntry(level - 1) + u", " + Num(x.Id(j)) + u", " +
                      MenuEntry(level) + u" )");
      }
    }
  }
  Line(out, u"    end scope");
}

void PopupMenuCode(const ItemContext& x, std::u16string& out) {
  Line(out, u"    scope");
  Line(out, u"        dim as VX_MENU ptr menus_( 0 to 2 )");
  Line(out, u"        menus_( 0 ) = vxContextMenu_GetMenu( " + x.handle + u" )");
  for (size_t j = 0; j < x.c.items.size(); ++j) {
    const FormItem& item = x.c.items[j];
    const int32_t level = item.level;
    if (level < 0 || level >= kMenuDepth) continue;
    if (item.text == u"-") {
      Line(out, u"        vxPopupMenu_AddSeparator( " + MenuEntry(level) + u" )");
      continue;
    }
    Line(out, u"        vxPopupMenu_AddItem( " + MenuEntry(level) + u", " + Num(x.Id(j)) + u", " + x.Text(j) +
                  x.KeyLabel(j) + u" )");
    if (x.Deeper(j) && (level == 0 || level == 1)) {
      Line(out, u"        " + MenuEntry(level + 1) + kNewMenu);
      Line(out, u"        vxPopupMenu_SetItemSubMenu( " + MenuEntry(level) + u", " + Num(x.Id(j)) + u", " +
                    MenuEntry(level + 1) + u" )");
    }
  }
  Line(out, u"    end scope");
}

std::u16string Glyph(const FormItem& item) { return ValueExpression(item.glyph, PROP_GLYPH, u""); }

std::u16string ToolbarKindConstant(std::u16string_view kind) {
  return std::u16string(WordOrDefault(kToolbarItemKinds, kind).constant);
}

std::u16string IconPanelKindConstant(std::u16string_view kind) {
  return std::u16string(WordOrDefault(kIconPanelItemKinds, kind).constant);
}

void GridColumnCode(const ItemContext& x, size_t j, std::u16string& out) {
  const FormItem& col = x.c.items[j];
  const std::u16string& h = x.handle;
  Line(out, u"    vxDataGrid_AddColumnEx( " + h + u", " + x.Text(j) + u", " + GridColumnConstant(col.kind) + u", " +
                Num(col.width >= 1 ? col.width : 100) + u" )");
  const bool editable = !col.read_only && !EndsWithCall(col.field);
  const bool block = !col.align.empty() || col.min_width > 0 || col.fill > 0 || col.hidden || !col.summary.empty() ||
                     !col.mask.empty();
  if (!block) {
    if (!editable) Line(out, u"    vxDataGrid_SetColumnReadOnly( " + h + u", " + Num(j) + u", true )");
    return;
  }
  Line(out, u"    scope");
  Line(out, u"        dim as VXDATAGRID_COLUMN c_");
  Line(out, u"        vxDataGrid_GetColumnInfo( " + h + u", " + Num(j) + u", c_ )");
  if (!col.align.empty()) Line(out, u"        c_.align = " + GridAlignConstant(col.align));
  if (col.min_width > 0) Line(out, u"        c_.minWidth = " + Num(col.min_width));
  if (col.fill > 0) Line(out, u"        c_.fillWeight = " + Num(col.fill));
  if (!editable) Line(out, u"        c_.readOnly = true");
  if (col.hidden) Line(out, u"        c_.visible = false");
  if (!col.summary.empty()) Line(out, u"        c_.summary = " + SummaryConstant(col.summary));
  if (!col.mask.empty()) {
    Line(out, u"        c_.maskKind = " + MaskKindConstant(col.mask_kind));
    Line(out, u"        c_.mask = " + QuoteText(col.mask));
  }
  Line(out, u"        vxDataGrid_SetColumnInfo( " + h + u", " + Num(j) + u", c_ )");
  Line(out, u"    end scope");
}

}  // namespace

void GenerateItemsCode(const FormDoc& form, int32_t index, std::u16string& out) {
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  if (c.items.empty()) return;
  const ItemContext x{form, c, index, c.name + u".Handle"};
  const std::u16string& h = x.handle;
  switch (ItemsKindOf(c.type)) {
    case ITEMS_MENUBAR:
      MenuBarCode(x, out);
      return;
    case ITEMS_POPUPMENU:
      PopupMenuCode(x, out);
      return;
    case ITEMS_TOOLBAR:
      for (size_t j = 0; j < c.items.size(); ++j)
        Line(out, u"    vxToolbar_AddItem( " + h + u", " + ToolbarKindConstant(c.items[j].kind) + u", " +
                      Glyph(c.items[j]) + u", " + x.Text(j) + u", " + Num(x.Id(j)) + u" )");
      return;
    case ITEMS_STATUSBAR:
      for (size_t j = 0; j < c.items.size(); ++j) {
        Line(out, u"    vxStatusBar_AddPanel( " + h + u", " + x.Text(j) + u" )");
        if (c.items[j].width != 0)
          Line(out, u"    vxStatusBar_SetPanelWidth( " + h + u", " + Num(j) + u", " + Num(c.items[j].width) + u" )");
        if (c.items[j].stretch) Line(out, u"    vxStatusBar_SetPanelExpand( " + h + u", " + Num(j) + u", true )");
      }
      return;
    case ITEMS_ICONPANEL:
      for (size_t j = 0; j < c.items.size(); ++j)
        Line(out, u"    vxIconPanel_AddItem( " + h + u", " + IconPanelKindConstant(c.items[j].kind) + u", " +
                      Glyph(c.items[j]) + u", " + Num(x.Id(j)) + u" )");
      return;
    case ITEMS_TABBAR:
      for (size_t j = 0; j < c.items.size(); ++j) {
        Line(out, u"    vxTabBar_AddTab( " + h + u", " + x.Text(j) + u" )");
        if (!c.items[j].glyph.empty())
          Line(out, u"    vxTabBar_SetGlyph( " + h + u", " + Num(j) + u", " + Glyph(c.items[j]) + u" )");
      }
      return;
    case ITEMS_LIST: {
      const std::u16string add = ListAddItemApi(c.type);
      for (size_t j = 0; j < c.items.size(); ++j) Line(out, u"    " + add + u"( " + h + u", " + x.Text(j) + u" )");
      return;
    }
    case ITEMS_ROWS: {
      const std::u16string add = c.type == u"ReportViewer" ? u"vxReportViewer_AddField" : u"vxListTree_AddColumn";
      for (size_t j = 0; j < c.items.size(); ++j)
        Line(out, u"    " + add + u"( " + h + u", " + x.Text(j) + u", " +
                      Num(c.items[j].width > 0 ? c.items[j].width : 100) + u" )");
      return;
    }
    case ITEMS_GRID:
      for (size_t j = 0; j < c.items.size(); ++j) GridColumnCode(x, j, out);
      return;
    default:
      return;
  }
}

void GenerateThemeRecipeCode(const FormControl& control, const ControlDef* def, std::u16string& out) {
  if (control.style.empty() && control.colors.empty()) return;
  std::vector<VXCOLOR_SRC> recipe;
  DeriveStateColors(control.colors, def, recipe);
  const std::u16string style = QuoteText(control.style);
  const std::u16string h = control.name + u".Handle";
  if (recipe.empty()) {
    Line(out, u"    vxTheme_SetRecipeNamed( " + h + u", " + style + u", 0, 0 )");
    return;
  }
  const int64_t n = static_cast<int64_t>(recipe.size());
  Line(out, u"    scope");
  Line(out, u"        dim as VXCOLOR_SRC r( 0 to " + Num(n - 1) + u" )");
  for (size_t i = 0; i < recipe.size(); ++i) {
    const int32_t slot = recipe[i].Target;
    Line(out, u"        r( " + Num(static_cast<int64_t>(i)) + u" ) = " + ColorSourceExpression(recipe[i], Num(slot)) +
                  u"    ' " + def->ColorSlots[static_cast<size_t>(slot)].Property);
  }
  Line(out, u"        vxTheme_SetRecipeNamed( " + h + u", " + style + u", @r( 0 ), " + Num(n) + u" )");
  Line(out, u"    end scope");
}

}  // namespace vx
