// Control sizes, container expressions and the order of property
// application: the knowledge the generated Build and the design surface
// share, so that the preview and the generated program lay out alike.
#include <algorithm>
#include <climits>

#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"

namespace vx {

namespace {

// A control type the table doesn't know counts as no container, so FitContainerChildren leaves its
// children at their stored sizes.
ContainerType ContainerKindOfControl(const FormControl& c) {
  const ControlDef* def = LookupControlType(c.type);
  return def ? def->ContainerKind : CONTAINER_NONE;
}

// The integer of a text as a number reader takes it: optional sign, digits;
// anything unreadable gives 0.
int32_t ReadInt(std::u16string_view untrimmed) {
  const std::u16string trimmed = TrimSpaces(untrimmed);
  std::u16string_view text = trimmed;
  bool negative = false;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    negative = text.front() == u'-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;
  // The check after each digit keeps the 64-bit value from overflowing however long the text is:
  // 2147483647 reads as itself, 2147483648 gives 0.
  int64_t v = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
    if (v > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(negative ? -v : v);
}

}  // namespace

// Children are filed under the lower-cased parent name, in document order, with the form's own
// controls under the empty name. The entries are positions in form.controls, so a tree no longer
// fits once controls are added, removed, reordered or renamed.
FormTree::FormTree(const FormDoc& form) : form(form), names(form) {
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    children[LowerAscii(c.parent)].push_back(static_cast<int32_t>(i));
    if (c.tabindex > 0) anyTabIndex = true;
  }
  if (anyTabIndex) tabOrder = ComputeTabOrder(form);
}

// The result refers into the tree's own map, or to one shared empty list, so it must not outlive
// the tree.
const std::vector<int32_t>& FormTree::ChildrenOf(std::u16string_view name) const {
  static const std::vector<int32_t> kNone;
  const auto found = children.find(LowerAscii(name));
  return found == children.end() ? kNone : found->second;
}

// A negative page accepts children on any page.
bool FormTree::HasChildren(std::u16string_view name, int32_t page) const {
  for (int32_t j : ChildrenOf(name))
    if (page < 0 || form.controls[static_cast<size_t>(j)].page == page) return true;
  return false;
}

namespace {

void FitDockedChildren(const FormDoc& form, ControlSizes& sizes, int32_t container, int32_t page,
                       const std::vector<int32_t>& all);

}  // namespace

void ComputeControlSizes(const FormDoc& form, ControlSizes& sizes) { ComputeControlSizes(form, FormTree(form), sizes); }

// Sizes start as the stored ones; fitting then overwrites those of docked controls only.
void ComputeControlSizes(const FormDoc& form, const FormTree& tree, ControlSizes& sizes) {
  const size_t n = form.controls.size();
  sizes.widths.assign(n, 0);
  sizes.heights.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    sizes.widths[i] = form.controls[i].w;
    sizes.heights[i] = form.controls[i].h;
  }
  // The pass for -1 fits the form's own controls first. Each later pass reads its container's size
  // from `sizes`, so a container listed ahead of its contents is already fitted when they are laid
  // out.
  for (int32_t i = -1; i < static_cast<int32_t>(n); ++i) FitContainerChildren(form, tree, sizes, i);
}

void FitContainerChildren(const FormDoc& form, const FormTree& tree, ControlSizes& sizes, int32_t container) {
  if (container < 0) {
    FitDockedChildren(form, sizes, -1, -1, tree.ChildrenOf(u""));
    return;
  }
  const FormControl& c = form.controls[static_cast<size_t>(container)];
  const ContainerType kind = ContainerKindOfControl(c);
  if (kind == CONTAINER_NONE) return;
  const std::vector<int32_t>& inside = tree.ChildrenOf(c.name);
  if (inside.empty()) return;
  if (kind == CONTAINER_PAGES) {
    // Pages are fitted one at a time, so a control docked on page 0 takes no room from those on
    // page 1.
    for (size_t p = 0; p < c.pages.size(); ++p) FitDockedChildren(form, sizes, container, static_cast<int32_t>(p), inside);
  } else {
    FitDockedChildren(form, sizes, container, -1, inside);
  }
}

// Fits one container without a tree, by scanning all controls for its children. `sizes` must
// already hold an entry for each control, and the container's own entry must be up to date, since
// the area is taken from it.
void ComputeDockedSizes(const FormDoc& form, ControlSizes& sizes, int32_t container, int32_t page) {
  const std::u16string parentName =
      container < 0 ? std::u16string() : LowerAscii(form.controls[static_cast<size_t>(container)].name);
  std::vector<int32_t> all;
  for (size_t j = 0; j < form.controls.size(); ++j)
    if (LowerAscii(form.controls[j].parent) == parentName) all.push_back(static_cast<int32_t>(j));
  FitDockedChildren(form, sizes, container, page, all);
}

namespace {

// `all` holds the container's children on every page, in document order.
void FitDockedChildren(const FormDoc& form, ControlSizes& sizes, int32_t container, int32_t page,
                       const std::vector<int32_t>& all) {
  std::vector<size_t> children;
  for (int32_t j : all) {
    if (page >= 0 && form.controls[static_cast<size_t>(j)].page != page) continue;
    children.push_back(static_cast<size_t>(j));
  }
  if (children.empty()) return;
  // Only docked children change size: without one there is nothing to fit.
  bool docked = false;
  for (size_t j : children) docked = docked || form.controls[j].dock != 0;
  if (!docked) return;

  int32_t w = form.width, h = form.height;
  VXRECT area{0, 0, w, h};
  if (container >= 0) {
    const FormControl& box = form.controls[static_cast<size_t>(container)];
    const ContainerType kind = ContainerKindOfControl(box);
    w = sizes.widths[static_cast<size_t>(container)];
    h = sizes.heights[static_cast<size_t>(container)];
    // The tab strip takes its height off the page: a control 300 high with the default strip of 30
    // leaves 270.
    if (kind == CONTAINER_PAGES) h -= TabHeightOf(box);
    // A group box keeps room for its frame and caption: at 200 by 100 the area runs from 8,24 to
    // 192,92, which is 184 by 68.
    area = kind == CONTAINER_GROUPBOX ? VXRECT{8, 24, w - 8, h - 8} : VXRECT{0, 0, w, h};
  }
  std::vector<LayoutItem> items;
  // Undocked children are passed too, so that rects[k] belongs to children[k]; their results are
  // skipped below.
  for (size_t j : children) {
    const FormControl& c = form.controls[j];
    items.push_back(LayoutItem{c.x, c.y, c.w, c.h, c.anchor, c.dock, false, nullptr, nullptr});
  }
  const std::vector<VXRECT> rects =
      vxLayout_Compute(items.data(), static_cast<int32_t>(items.size()), w, h, w, h, area, 1.0f);
  for (size_t k = 0; k < children.size() && k < rects.size(); ++k) {
    if (form.controls[children[k]].dock == 0) continue;
    // Docked neighbours can use up the area; a rectangle from 50 to 40 then gives width 0 instead
    // of -10.
    sizes.widths[children[k]] = std::max(0, rects[k].right - rects[k].left);
    sizes.heights[children[k]] = std::max(0, rects[k].bottom - rects[k].top);
  }
}

}  // namespace

// Builds a whole tree for one answer; with several questions about the same form, keep a FormTree
// and ask that.
bool HasChildControls(const FormDoc& form, std::u16string_view name, int32_t page) {
  return FormTree(form).HasChildren(name, page);
}

// The page matters for paged containers only: page 2 of Tabs gives "vxTabControl_GetPage(
// Tabs.Handle, 2 )".
std::u16string ContainerHandleExpression(std::u16string_view name, ContainerType containerKind, int32_t page) {
  const std::u16string n(name);
  if (containerKind == CONTAINER_PAGES) return u"vxTabControl_GetPage( " + n + u".Handle, " + Num(page) + u" )";
  if (containerKind == CONTAINER_SCROLLPANEL) return u"vxScrollPanel_GetPanel( " + n + u".Handle )";
  return n + u".Handle";
}

// The default of 30 applies only when the property is absent; one that is present but unreadable
// gives 0.
int32_t TabHeightOf(const FormControl& control) {
  if (ValueList_IndexOf(control.props, u"TabHeight") < 0) return 30;
  return ReadInt(ValueList_Get(control.props, u"TabHeight", u""));
}

// Returns positions in control.props, each exactly once. With Text, Foo, Visible stored and a
// definition listing Text then Visible, the order is 2, 0, 1.
std::vector<int32_t> PropertyApplyOrder(const FormControl& control, const ControlDef* def) {
  std::vector<int32_t> order;
  std::vector<bool> marked(control.props.size(), false);
  auto place = [&](std::u16string_view name) {
    const int32_t at = ValueList_IndexOf(control.props, name);
    // Skips names that aren't set, and those already placed, as when the definition lists Enabled
    // again.
    if (at < 0 || marked[static_cast<size_t>(at)]) return;
    order.push_back(at);
    marked[static_cast<size_t>(at)] = true;
  };
  place(u"Enabled");
  place(u"Visible");
  if (def)
    for (const PropertyDef& p : def->Properties) place(p.Name);
  // Properties the definition doesn't list, or all the remaining ones when there is no definition,
  // follow in stored order.
  for (size_t i = 0; i < control.props.size(); ++i)
    if (!marked[i]) order.push_back(static_cast<int32_t>(i));
  return order;
}

// ItemClickEvent picks a toolbar item's event by this code, so a changed mapping also moves the
// item's handler to another thunk.
int32_t ToolbarButtonKindCode(std::u16string_view kind) { return WordOrDefault(kToolbarItemKinds, kind).value; }

int32_t IconPanelItemKindCode(std::u16string_view kind) { return WordOrDefault(kIconPanelItemKinds, kind).value; }

}  // namespace vx
