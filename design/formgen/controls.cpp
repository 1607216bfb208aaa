// Control creation code: every line of Build that brings one control to
// life, in a fixed order (creation, layout, pages, items, properties, glyph
// font, colours, events, container registration). The form checker lets
// only forms through whose controls stand after their parents, so a
// control's parent exists when its lines run.
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"

namespace vx {

namespace {

// Bits 1, 2, 4 and 8 are left, top, right and bottom; higher bits are ignored. 5 gives
// "VX_ANCHOR_LEFT or VX_ANCHOR_RIGHT", 16 gives VX_ANCHOR_NONE.
std::u16string AnchorExpression(int32_t anchor) {
  static const std::u16string_view kNames[] = {u"VX_ANCHOR_LEFT", u"VX_ANCHOR_TOP", u"VX_ANCHOR_RIGHT",
                                               u"VX_ANCHOR_BOTTOM"};
  if ((anchor & 15) == 0) return u"VX_ANCHOR_NONE";
  std::u16string out;
  for (int bit = 0; bit < 4; ++bit) {
    if (!(anchor & (1 << bit))) continue;
    if (!out.empty()) out += u" or ";
    out += kNames[bit];
  }
  return out;
}

std::u16string DockExpression(int32_t dock) {
  switch (dock) {
    case 1: return u"VX_DOCK_TOP";
    case 2: return u"VX_DOCK_BOTTOM";
    case 3: return u"VX_DOCK_LEFT";
    case 4: return u"VX_DOCK_RIGHT";
    case 5: return u"VX_DOCK_FILL";
    default: return u"VX_DOCK_NONE";
  }
}

// A control with no parent, or with a parent name the tree does not know, goes directly on the
// form. Otherwise the parent's container kind, and for tabs the page, decide which handle the
// child is created in.
std::u16string ParentExpression(const FormDoc& form, const FormTree& tree, const FormControl& c) {
  if (c.parent.empty()) return u"vxForm_Widget( Handle )";
  const int32_t at = tree.names.Find(c.parent);
  if (at < 0) return u"vxForm_Widget( Handle )";
  const FormControl& parent = form.controls[static_cast<size_t>(at)];
  const ControlDef* def = LookupControlType(parent.type);
  return ContainerHandleExpression(parent.name, def ? def->ContainerKind : CONTAINER_NONE, c.page);
}

void PropertyLines(const FormDoc& form, const FormControl& c, const ControlDef* def, std::u16string& out) {
  // The lines follow PropertyApplyOrder, not the order in the file; its entries are positions in
  // c.props.
  for (int32_t at : PropertyApplyOrder(c, def)) {
    const KeyValue& kv = c.props[static_cast<size_t>(at)];
    const std::u16string& p = kv.key;
    const std::u16string lhs = u"    " + c.name + u"." + p;
    // Handled before the catalogue lookup because these two are not among its properties; the
    // value is written as it stands.
    if (p == u"Enabled" || p == u"Visible") {
      Line(out, lhs + u" = " + kv.value);
      continue;
    }
    // GlyphFontLines writes the glyph font later, and the fixed property has already gone into the
    // Create call.
    if (p == u"GlyphFont" || (def && p == def->FixedProperty)) continue;
    const PropertyDef* pd = def ? FindPropertyDef(def, p) : nullptr;
    const PropType type = pd ? pd->Type : PROP_NONE;
    // A list property becomes a call with one argument per field of the schema in EnumMap, each
    // converted by its own type. The schema, not the value, sets the number of arguments.
    if (type == PROP_LIST) {
      std::u16string args;
      const int32_t fields = CountListItems(pd->EnumMap);
      for (int32_t f = 0; f < fields; ++f) {
        if (f > 0) args += u", ";
        args += ValueExpression(ListItemAt(kv.value, f), PropTypeOf(ListSchemaType(pd->EnumMap, f)), u"");
      }
      // Text goes through translation, except a CodeEdit's Lexer and Keywords: they steer the
      // editor and must stay the same in every language.
      Line(out, lhs + ParenArgs(args));
    } else if (type == PROP_TEXT && !(c.type == u"CodeEdit" && (p == u"Lexer" || p == u"Keywords"))) {
      Line(out, lhs + u" = " + TranslatedText(form, c.name + u"." + p, kv.value));
    } else {
      Line(out, lhs + u" = " + ValueExpression(kv.value, type, pd ? pd->EnumMap : std::u16string()));
    }
  }
}

// Without a size of its own the control uses one of the form's fonts, chosen by role. With one,
// the generated code opens the glyph face at that size and, unless the form sets IconSize or
// IconWidth itself, makes the icons as large as the font is high. The generated scope lets each
// control declare its own gf_.
void GlyphFontLines(const FormControl& c, const ControlDef* def, std::u16string& out) {
  if (!FindPropertyDef(def, u"GlyphFont")) return;
  const int32_t size = GlyphFontSize(c);
  if (size < 1) {
    Line(out, u"    " + c.name + u".GlyphFont = vxForm_Font( Handle, VXFONT_" + GlyphFontRole(c) + u" )");
    return;
  }
  Line(out, u"    scope");
  Line(out, u"        dim as TTF_Font ptr gf_ = vxHost.vxHost_OpenFont( vxForm_Host( Handle ), vxApp_GlyphFace( ), " +
                Num(size) + u" )");
  Line(out, u"        " + c.name + u".GlyphFont = gf_");
  if (FindPropertyDef(def, u"IconSize") && ValueList_IndexOf(c.props, u"IconSize") < 0)
    Line(out, u"        " + c.name + u".IconSize( TTF_GetFontHeight( gf_ ), TTF_GetFontHeight( gf_ ) )");
  if (FindPropertyDef(def, u"IconWidth") && ValueList_IndexOf(c.props, u"IconWidth") < 0)
    Line(out, u"        " + c.name + u".IconWidth = TTF_GetFontHeight( gf_ )");
  Line(out, u"    end scope");
}

}  // namespace

// Needs the tree and sizes computed for this same form, since tabOrder, widths and heights are
// read at the control's index. Creation must come first, because the later lines use the control's
// handle. Control ids are index + 1, so the first control gets 1.
void GenerateControlCode(const FormDoc& form, const FormTree& tree, int32_t index, const ControlSizes& sizes,
                         std::u16string& out) {
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  const ControlDef* def = LookupControlType(c.type);
  const std::u16string h = c.name + u".Handle";

  // 1. Creation, with the creation-fixed property's value when the type has one.
  std::u16string create = u"    " + c.name + u".Create( " + ParentExpression(form, tree, c) + u", " + Num(index + 1);
  // The value is passed even when the form does not set the property; the catalogue's default then
  // takes its place.
  if (def && !def->FixedProperty.empty()) {
    const std::u16string value = ValueList_Get(c.props, def->FixedProperty, def->FixedPropertyDefault);
    create += u", " + ValueExpression(value, def->FixedPropertyType, def->FixedPropertyValues);
  }
  Line(out, create + u" )");

  // 2. Layout placement; an attached badge is placed by its attachment.
  const bool shown = def ? def->ShownOnForm != 0 : true;
  if (shown && !(c.type == u"Badge" && !c.attach_to.empty())) {
    std::u16string add = u"    vxLayout_Add( Layout, " + h + u", " + Num(c.x) + u", " + Num(c.y) + u", " + Num(c.w) +
                         u", " + Num(c.h);
    // Anchor 3, left and top, is left out as the usual case. Dock is the argument after it, so a
    // docked control always writes its anchor too: anchor 3 with dock 1 adds "VX_ANCHOR_LEFT or
    // VX_ANCHOR_TOP, VX_DOCK_TOP".
    if (c.anchor != 3 || c.dock != 0) add += u", " + AnchorExpression(c.anchor);
    if (c.dock != 0) add += u", " + DockExpression(c.dock);
    Line(out, add + u" )");
    if (def && !def->AttachLayoutApi.empty()) Line(out, u"    " + def->AttachLayoutApi + u"( " + h + u", Layout )");
    // Once the form uses tab indexes at all, every control placed here gets its number from
    // tabOrder, not just those that set one.
    if (tree.anyTabIndex)
      Line(out, u"    vxHost.vxWidget_SetTabIndex( " + h + u", " + Num(tree.tabOrder[static_cast<size_t>(index)]) + u" )");
  }

  // 3. Tab pages.
  const ContainerType kind = def ? def->ContainerKind : CONTAINER_NONE;
  if (kind == CONTAINER_PAGES) {
    // The caption's translation key uses the page's id where it has one, while the glyph call
    // needs the page's position.
    for (size_t p = 0; p < c.pages.size(); ++p) {
      const int32_t page = static_cast<int32_t>(p);
      Line(out, u"    vxTabControl_AddPage( " + h + u", " +
                    TranslatedText(form, c.name + u".Page" + Num(PageIdOrIndex(c, page)), c.pages[p]) + u" )");
      const std::u16string glyph = PageGlyphAt(c, page);
      if (!glyph.empty())
        Line(out, u"    vxTabControl_SetPageGlyph( " + h + u", " + Num(page) + u", " +
                      ValueExpression(glyph, PROP_GLYPH, u"") + u" )");
    }
  }

  // 4 to 7. Items, properties, glyph font and colours.
  GenerateItemsCode(form, index, out);
  // Properties follow pages and items, so one that refers to an entry finds it there.
  PropertyLines(form, c, def, out);
  GlyphFontLines(c, def, out);
  GenerateThemeRecipeCode(c, def, out);

  // 8. Events: a thunk exactly where the thunk generator writes one.
  if (def) {
    // The test must be the thunk generator's own, or the line would name a thunk that does not
    // exist. Without a thunk, the event's DefaultCall is connected if it has one.
    for (const EventDef& e : def->Events) {
      if (ControlEventHasThunk(form, c, e))
        Line(out, u"    " + e.SetterApi + u"( " + h + u", @" + ControlThunkName(c.name, e.Name) + u" )");
      else if (!e.DefaultCall.empty())
        Line(out, u"    " + e.SetterApi + u"( " + h + u", @" + e.DefaultCall + u" )");
    }
  }

  // 9. The container's client area, when something sits in it.
  const size_t at = static_cast<size_t>(index);
  const std::u16string w = Num(sizes.widths[at]);
  // Only containers with children are registered. A group box also passes a routine that works out
  // its client rectangle.
  if (kind == CONTAINER_GROUPBOX && tree.HasChildren(c.name, -1)) {
    Line(out, u"    vxLayout_AddContainer( Layout, " + h + u", " + w + u", " + Num(sizes.heights[at]) +
                  u", @vxGroupBox_ClientRectProc )");
  } else if (kind == CONTAINER_PAGES) {
    // Each page with children is a container of its own, as wide as the tab control but lower by
    // the tab strip: a height of 300 with tabs of 30 gives 270.
    for (size_t p = 0; p < c.pages.size(); ++p) {
      if (!tree.HasChildren(c.name, static_cast<int32_t>(p))) continue;
      Line(out, u"    vxLayout_AddContainer( Layout, " + ContainerHandleExpression(c.name, CONTAINER_PAGES, static_cast<int32_t>(p)) +
                    u", " + w + u", " + Num(sizes.heights[at] - TabHeightOf(c)) + u" )");
    }
  } else if ((kind == CONTAINER_SELF || kind == CONTAINER_SCROLLPANEL) && tree.HasChildren(c.name, -1)) {
    Line(out, u"    vxLayout_AddContainer( Layout, " + ContainerHandleExpression(c.name, kind, -1) + u", " + w + u", " +
                  Num(sizes.heights[at]) + u" )");
  }
}

}  // namespace vx
