/*
 * Wraps one ListTree child as a flat check list and keeps an item array beside its rows. Calls
 * from the application go through the node to its CheckedListState and on to the child, while
 * events of the child come back through the static hooks, which look up the state from the list's
 * parent and forward to the callbacks stored there. Items, ItemCount and the list's rows must
 * change together, because the same index is used for all three. The state is made in Create and
 * freed by the handler on VX_EV_DESTROY.
 */
#include "vxControls/vxCheckedList/vxCheckedList.h"

#include <algorithm>

#include "vxControls/vxCheckListPopup/vxCheckedText.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace {

bool g_init = false;

CheckedListState* State(VX_WIDGET* node) { return vxWidget_StateOf<CheckedListState>(node, vxCheckedList_Handler); }
// The list's hooks find the control through the list's parent.
CheckedListState* FromList(VX_WIDGET* list) { return State(list ? list->parent : nullptr); }

// Runs before a row changes its check. Returning false refuses the change. The application gets
// the new state as a bool by reference and may flip it, so the result is written back to newState
// as 1 or 0. With no callback set the list's own value stands.
bool OnItemCheck(VX_WIDGET* list, int64_t row, int32_t, int32_t& newState) {
  CheckedListState* s = FromList(list);
  if (!s || !s->ItemCheck) return true;
  bool checked = newState == 1;
  if (!s->ItemCheck(s->Node, int32_t(row), checked)) return false;
  newState = checked ? 1 : 0;
  return true;
}

void OnChecked(VX_WIDGET* list, int64_t, int32_t) {
  CheckedListState* s = FromList(list);
  if (s && s->CheckedChanged) s->CheckedChanged(s->Node);
}

void OnSelChange(VX_WIDGET* list, int64_t row) {
  CheckedListState* s = FromList(list);
  if (s && s->SelChange) s->SelChange(s->Node, int32_t(row));
}

void OnActivate(VX_WIDGET* list, int64_t row) {
  CheckedListState* s = FromList(list);
  if (s && s->Activate) s->Activate(s->Node, int32_t(row));
}

}  // namespace

VX_WIDGET* vxCheckedList_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxCheckedList_InitModule();
  // The braces matter: Node, List, ItemCount and the four callbacks have no initialisers in the
  // struct, and the hooks rely on unset callbacks being null.
  auto* s = new CheckedListState{};
  s->ValueSeparator = u";";
  VX_WIDGET* node = vxWidget_Create(parent, id, vxCheckedList_Handler, s);
  // Until a node exists nothing else owns the state, so a failed creation has to free it here.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->Node = node;
  s->List = vxListTree_Create(node, id);
  // Indent and twisty are what make the child look like a tree. Without them and with two-state
  // checks it is a flat list whose rows are either 0 or 1.
  vxListTree_SetTreeIndent(s->List, false);
  vxListTree_ShowTwisty(s->List, false);
  vxListTree_SetCheckBoxes(s->List, true);
  vxListTree_SetCheckMode(s->List, LT_CHECKMODE_TWOSTATE);
  vxListTree_SetPaintCallback(s->List, vxListTree_PaintRowDefault);
  vxListTree_SetItemCheckCallback(s->List, OnItemCheck);
  vxListTree_SetItemCheckedCallback(s->List, OnChecked);
  vxListTree_SetSelChangeCallback(s->List, OnSelChange);
  return node;
}

int32_t vxCheckedList_InsertItem(VX_WIDGET* node, int32_t index, std::u16string_view text, std::u16string_view value,
                                 int32_t itemData, void* data) {
  CheckedListState* s = State(node);
  if (!s) return -1;
  // An index out of range is moved to the nearest end. With 3 items, -1 inserts at 0 and 10
  // appends at 3. The clamped position is what the caller gets back.
  const int32_t at = std::clamp(index, 0, s->ItemCount);
  // The list row goes in first: if that fails, the item array has not been touched and the two
  // still match.
  if (vxListTree_InsertString(s->List, at, text, 0, 0) < 0) return -1;
  s->Items.insert(s->Items.begin() + at, CheckedListItem{std::u16string(text), std::u16string(value), itemData, data});
  ++s->ItemCount;
  return at;
}

int32_t vxCheckedList_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view value, int32_t itemData,
                              void* data) {
  CheckedListState* s = State(node);
  return s ? vxCheckedList_InsertItem(node, s->ItemCount, text, value, itemData, data) : -1;
}

void vxCheckedList_Clear(VX_WIDGET* node) {
  if (CheckedListState* s = State(node)) {
    vxListTree_Clear(s->List);
    s->Items.clear();
    s->ItemCount = 0;
  }
}

void vxCheckedList_SetValueSeparator(VX_WIDGET* node, std::u16string_view separator) {
  if (CheckedListState* s = State(node)) {
    // An empty separator is ignored and the previous one stays, since the checked text could not
    // be split into entries again without one.
    if (!separator.empty()) s->ValueSeparator = separator;
  }
}
std::u16string vxCheckedList_GetValueSeparator(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  return s ? s->ValueSeparator : std::u16string(u";");
}

void vxCheckedList_SetCheckOnClick(VX_WIDGET* node, bool on) {
  if (CheckedListState* s = State(node)) vxListTree_SetCheckOnClick(s->List, on);
}
bool vxCheckedList_GetCheckOnClick(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  return s && vxListTree_GetCheckOnClick(s->List);
}
void vxCheckedList_SetExtendedSelect(VX_WIDGET* node, bool on) {
  if (CheckedListState* s = State(node)) vxListTree_SetExtendedSelect(s->List, on);
}
bool vxCheckedList_GetExtendedSelect(VX_WIDGET* node) {
  if (const auto* s = State(node)) return vxListTree_GetExtendedSelect(s->List);
  return false;
}
void vxCheckedList_SetFont(VX_WIDGET* node, TTF_Font* font) {
  if (CheckedListState* s = State(node)) vxListTree_SetFont(s->List, font);
}
TTF_Font* vxCheckedList_GetFont(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  return s ? vxListTree_GetFont(s->List) : nullptr;
}
void vxCheckedList_SetRowHeight(VX_WIDGET* node, int32_t units) {
  if (CheckedListState* s = State(node)) vxListTree_SetRowHeight(s->List, units);
}
int32_t vxCheckedList_GetRowHeight(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  return s ? int32_t(vxListTree_GetRowHeight(s->List)) : 0;
}

std::u16string vxCheckedList_GetCheckedText(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  if (!s) return {};
  // Walks the rows in list order, so the text follows the order of the items and not the order of
  // checking. With "1"/Red and an empty value/Blue both checked, the default separator gives
  // "1;Blue".
  std::vector<std::u16string> entries;
  for (int32_t i = 0; i < s->ItemCount; ++i)
    if (vxListTree_GetItemCheckState(s->List, i) == 1)
      entries.emplace_back(CheckedText_KeyOf(s->Items[size_t(i)].Value, s->Items[size_t(i)].Text));
  return CheckedText_Join(entries, s->ValueSeparator);
}

void vxCheckedList_SetCheckedText(VX_WIDGET* node, std::u16string_view text) {
  if (CheckedListState* s = State(node)) {
    // The text is split once, with the separator in force now. Text built with another separator
    // must be set before the separator is changed.
    const std::vector<std::u16string> entries = CheckedText_Split(text, s->ValueSeparator);
    vxListTree_BeginUpdate(s->List);
    for (int32_t i = 0; i < s->ItemCount; ++i) {
      const CheckedListItem& item = s->Items[size_t(i)];
      const bool on = CheckedText_Contains(entries, CheckedText_KeyOf(item.Value, item.Text));
      // Each row is written, on or off, so rows the text does not name lose their check. Items
      // that share a key are all checked together.
      vxListTree_SetItemCheckState(s->List, i, on ? 1 : 0, false);
    }
    vxListTree_EndUpdate(s->List);
  }
}

VX_WIDGET* vxCheckedList_GetList(VX_WIDGET* node) {
  CheckedListState* s = State(node);
  return s ? s->List : nullptr;
}

void vxCheckedList_SetItemCheckCallback(VX_WIDGET* node, CKL_ItemCheckCallbackFunc cb) {
  if (CheckedListState* s = State(node)) s->ItemCheck = cb;
}
void vxCheckedList_SetCheckedChangedCallback(VX_WIDGET* node, CKL_CheckedChangedCallbackSub cb) {
  if (CheckedListState* s = State(node)) s->CheckedChanged = cb;
}
void vxCheckedList_SetSelChangeCallback(VX_WIDGET* node, CKL_SelChangeCallbackSub cb) {
  if (CheckedListState* s = State(node)) s->SelChange = cb;
}
// The rows take Enter only while there is an Activate handler: without one,
// Enter goes on to the form, which presses its default button.
void vxCheckedList_SetActivateCallback(VX_WIDGET* node, CKL_ActivateCallbackSub cb) {
  CheckedListState* s = State(node);
  if (!s) return;
  s->Activate = cb;
  vxListTree_SetActivateCallback(s->List, cb ? OnActivate : nullptr);
}

bool vxCheckedList_Handler(VX_WIDGET* node, VX_EVENT* e) {
  CheckedListState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_RESIZED:
      // The child always fills the control, so a resize has only to pass the new size on.
      vxWidget_SetBounds(s->List, 0, 0, node->width, node->height);
      return false;
    case VX_EV_FOCUSIN:
      // The control itself takes no keys. Focus is handed to the widget that holds the list's
      // rows, which does the keyboard work.
      vxHost_SetFocus(node->host, vxListTree_GetRowsWidget(s->List));
      return false;
    case VX_EV_DESTROY:
      // The node's pointer is cleared before the delete so that it does not go on pointing at
      // freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxCheckedList_InitModule() {
  // Create calls this each time. The flag lets the first call through and turns the later ones
  // away.
  if (!vxControl_BeginInit(&g_init)) return;
  vxListTree_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
