/*
 * Builds two composite controls for dialogs: a list with its buttons, edited in boxes below it or
 * through the caller's onEdit, and a path box with a browse button. The record holds the truth:
 * names and values run in parallel, selected is an index into them or -1, and the list widget is
 * refilled from them. Widget callbacks find the record through the container's state, change it,
 * bring the widgets in line and then report through onChange. While guard is set the change and
 * selection handlers do nothing, so the code can fill its own widgets without taking that for user
 * input.
 */
#include "dialogs/list_editor.h"

#include <algorithm>
#include <utility>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace {

// Sizes in design units.
constexpr int32_t kGap = 6, kButtonW = 84, kButtonH = 28, kBoxH = 28;

// The editor a part belongs to: the state of the part's container.
ListEditor* EditorOf(VX_WIDGET* part) {
  // The handler is compared before the cast because state is an untyped pointer. The test does not
  // tell a list editor from a path field, as both containers use IgnoreEvent, so a callback that
  // calls this may be attached to a list editor's parts only.
  VX_WIDGET* container = vxWidget_Parent(part);
  return container && container->handler == IgnoreEvent ? static_cast<ListEditor*>(container->state) : nullptr;
}

PathField* FieldOf(VX_WIDGET* part) {
  VX_WIDGET* container = vxWidget_Parent(part);
  return container && container->handler == IgnoreEvent ? static_cast<PathField*>(container->state) : nullptr;
}

int32_t Count(const ListEditor& e) { return static_cast<int32_t>(e.names.size()); }
bool Valid(const ListEditor& e) { return e.selected >= 0 && e.selected < Count(e); }

void Changed(ListEditor& e) {
  if (e.onChange) e.onChange(e.userData, e.tag);
}

// Without the guard, a change reported while the name box is filled would commit the new entry's
// name together with the value box's text, which still belongs to the entry shown before.
void ShowListSelection(ListEditor& e) {
  e.guard = true;
  const bool valid = Valid(e);
  const size_t i = valid ? static_cast<size_t>(e.selected) : 0;
  if (e.nameBox) vxTextBox_SetText(e.nameBox, valid ? e.names[i] : std::u16string());
  if (e.valueBox) vxTextBox_SetText(e.valueBox, valid ? e.values[i] : std::u16string());
  e.guard = false;
}

// With three entries and the first selected, Up is off and Down is on (0 < 2); with no selection
// all four are off. The Modify button exists only with external editing, hence its null test.
void UpdateListButtons(ListEditor& e) {
  const bool valid = Valid(e);
  vxWidget_SetEnabled(e.removeButton, valid);
  if (e.modifyButton) vxWidget_SetEnabled(e.modifyButton, valid);
  vxWidget_SetEnabled(e.upButton, valid && e.selected > 0);
  vxWidget_SetEnabled(e.downButton, valid && e.selected < Count(e) - 1);
}

void OnListSelect(VX_WIDGET* list, int64_t row) {
  ListEditor* e = EditorOf(list);
  if (!e || e->guard) return;
  e->selected = row >= 0 && row < Count(*e) ? static_cast<int32_t>(row) : -1;
  ShowListSelection(*e);
  UpdateListButtons(*e);
}

// The row is selected first, so that the editor's selection already matches the index onEdit
// receives.
void OnListActivate(VX_WIDGET* list, int64_t row) {
  ListEditor* e = EditorOf(list);
  if (!e || row < 0) return;
  SelectListRow(*e, static_cast<int32_t>(row));
  if (row < Count(*e) && e->onEdit) e->onEdit(e->userData, e->tag, static_cast<int32_t>(row));
}

// Serves both boxes: a change in either one commits the two texts together, and a box that was not
// created counts as empty.
void OnListEditChange(VX_WIDGET* box) {
  ListEditor* e = EditorOf(box);
  if (!e || e->guard) return;
  CommitListEntry(*e, e->nameBox ? vxTextBox_GetText(e->nameBox) : std::u16string(),
                  e->valueBox ? vxTextBox_GetText(e->valueBox) : std::u16string());
}

void OnListButton(VX_WIDGET* button, int32_t) {
  ListEditor* e = EditorOf(button);
  if (!e) return;
  if (button == e->addButton) {
    // With external editing nothing is inserted here. The index -1 tells onEdit that a new entry
    // is wanted, and SetListEntry accepts the same -1 to insert it.
    if (e->externalEdit) {
      if (e->onEdit) e->onEdit(e->userData, e->tag, -1);
    } else {
      InsertListEntry(*e);
    }
    return;
  }
  if (button == e->modifyButton) {
    if (e->selected >= -1 && e->selected < Count(*e) && e->onEdit) e->onEdit(e->userData, e->tag, e->selected);
    return;
  }
  if (button == e->removeButton) RemoveListEntry(*e);
  else if (button == e->upButton) MoveListEntry(*e, -1);
  else if (button == e->downButton) MoveListEntry(*e, 1);
  // Remove on the last entry, Up at the top and Down at the bottom disable
  // the button that was pressed; the keyboard focus it had would go nowhere
  // (Space did nothing more and Tab started again at the dialog's first
  // field), so it moves to the list, where the entry is still selected.
  VX_HOST* host = button->host;
  // Focus that a callback has meanwhile put on another widget is left alone; it moves only when
  // nothing has it or the disabled button still does.
  if (host && !vxWidget_IsEnabled(button) && (!vxHost_Focus(host) || vxHost_Focus(host) == button))
    vxHost_SetFocus(host, e->list);
}

VX_WIDGET* MakeButton(VX_WIDGET* parent, const char16_t* key, const char16_t* english) {
  return CreateDialogButton(parent, 1, key, english, OnListButton);
}

void OnPathTextChange(VX_WIDGET* box) {
  PathField* f = FieldOf(box);
  if (!f || f->guard) return;
  if (f->onChange) f->onChange(f->userData, f->tag);
}

void OnPathBrowseClick(VX_WIDGET* button, int32_t) {
  if (PathField* f = FieldOf(button)) BrowsePathField(*f);
}

}  // namespace

void InitListEditorRecord(ListEditor& editor) { editor = ListEditor{}; }

// The container keeps the address of the record, so the record must not move while the widgets
// exist. Start from a freshly initialised record: the controls a mode does not create must be
// null, since later code tests the pointers to see which mode's parts are there.
void CreateListEditor(ListEditor& e, VX_WIDGET* parent, VX_FORM* form, bool twoColumns,
                      const std::u16string& nameHeader, const std::u16string& valueHeader, bool externalEdit) {
  e.form = form;
  e.twoColumns = twoColumns;
  e.externalEdit = externalEdit;
  e.container = vxWidget_Create(parent, 1, IgnoreEvent, &e);
  e.list = vxListTree_Create(e.container, 2);
  vxListTree_SetPaintCallback(e.list, vxListTree_PaintRowDefault);
  vxListTree_ShowTwisty(e.list, false);
  vxListTree_SetBorderWidth(e.list, 1);
  if (twoColumns) {
    vxListTree_ShowHeader(e.list, true);
    vxListTree_AddColumn(e.list, nameHeader.empty() ? vx::Translate(u"dialog.name", u"Name") : nameHeader,
                         vxForm_Scale(form, 160), 0, 0);
    vxListTree_AddColumn(e.list, valueHeader.empty() ? vx::Translate(u"dialog.value", u"Value") : valueHeader,
                         vxForm_Scale(form, 200), 0, 0);
    vxListTree_SetFillColumn(e.list, 1);
  } else {
    vxListTree_ShowHeader(e.list, false);
    vxListTree_AddColumn(e.list, nameHeader, vxForm_Scale(form, 300), 0, 0);
    vxListTree_SetFillColumn(e.list, 0);
  }
  vxListTree_SetSelChangeCallback(e.list, OnListSelect);
  if (externalEdit) {
    vxListTree_SetActivateCallback(e.list, OnListActivate);
    e.addButton = MakeButton(e.container, u"dialog.add", u"Add");
    e.modifyButton = MakeButton(e.container, u"keys.modify", u"Modify");
  } else {
    e.nameBox = CreateDialogTextBox(e.container, 3);
    vxTextBox_SetMargins(e.nameBox, vxControl_Scale(e.nameBox, 4), vxControl_Scale(e.nameBox, 4));
    vxTextBox_SetChangeCallback(e.nameBox, OnListEditChange);
    if (twoColumns) {
      vxTextBox_SetCueBannerText(e.nameBox, vx::Translate(u"dialog.name", u"Name"));
      e.valueBox = CreateDialogTextBox(e.container, 4);
      vxTextBox_SetMargins(e.valueBox, vxControl_Scale(e.valueBox, 4), vxControl_Scale(e.valueBox, 4));
      vxTextBox_SetCueBannerText(e.valueBox, vx::Translate(u"dialog.value", u"Value"));
      vxTextBox_SetChangeCallback(e.valueBox, OnListEditChange);
    }
    e.addButton = MakeButton(e.container, u"dialog.add", u"Add");
  }
  e.removeButton = MakeButton(e.container, u"dialog.remove", u"Remove");
  e.upButton = MakeButton(e.container, u"dialog.up", u"Up");
  e.downButton = MakeButton(e.container, u"dialog.down", u"Down");
  // Entries already in the record are shown at once; for an empty one this sets the buttons' first
  // state.
  RefreshListEditor(e);
}

void LayoutListEditor(ListEditor& e, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!e.container) return;
  VX_FORM* f = e.form;
  const int32_t gap = vxForm_Scale(f, kGap), bh = vxForm_Scale(f, kButtonH);
  // One width serves all the buttons. At scale 1 with 84-wide buttons, an editor 400 by 200 gets a
  // list 310 wide (400 - 6 - 84) and, with boxes below it, 166 high (200 - 6 - 28).
  const int32_t bw = DialogButtonWidth(vxForm_Scale(f, kButtonW),
                                       {e.addButton, e.modifyButton, e.removeButton, e.upButton, e.downButton});
  const int32_t boxH = vxForm_Scale(f, kBoxH);
  vxWidget_SetBounds(e.container, x, y, w, h);
  const int32_t listW = std::max(0, w - gap - bw);
  const int32_t listH = e.externalEdit ? std::max(0, h) : std::max(0, h - gap - boxH);
  vxWidget_SetBounds(e.list, 0, 0, listW, listH);
  VX_WIDGET* stack[5] = {e.addButton, e.modifyButton, e.removeButton, e.upButton, e.downButton};
  int32_t by = 0;
  for (VX_WIDGET* b : stack) {
    // Skipping an absent button leaves no hole, because the position advances only past the ones
    // placed.
    if (!b) continue;
    vxWidget_SetBounds(b, listW + gap, by, bw, bh);
    by += bh + gap;
  }
  if (!e.externalEdit && e.nameBox) {
    const int32_t top = listH + gap;
    if (e.valueBox) {
      // The value box takes the remainder, so an odd width loses no pixel: a list 311 wide gives
      // 152 for the name and 153 for the value.
      const int32_t nw = (listW - gap) / 2;
      vxWidget_SetBounds(e.nameBox, 0, top, nw, boxH);
      vxWidget_SetBounds(e.valueBox, gap + nw, top, listW - gap - nw, boxH);
    } else {
      vxWidget_SetBounds(e.nameBox, 0, top, listW, boxH);
    }
  }
}

// Call this after names, values or selected were changed directly. The guard keeps selection
// callbacks from the clearing and refilling from overwriting selected; since that also mutes
// OnListSelect, the boxes and buttons are updated by hand at the end. ShowListSelection clears the
// guard itself, so it has to come after the guarded part.
void RefreshListEditor(ListEditor& e) {
  if (!e.list) return;
  e.guard = true;
  vxListTree_BeginUpdate(e.list);
  vxListTree_Clear(e.list);
  for (size_t i = 0; i < e.names.size(); ++i) {
    const int64_t row = vxListTree_AddString(e.list, e.names[i], i, 0);
    if (e.twoColumns) vxListTree_SetCellText(e.list, row, 1, e.values[i]);
  }
  vxListTree_EndUpdate(e.list);
  if (Valid(e)) vxListTree_SetCurSel(e.list, e.selected);
  e.guard = false;
  ShowListSelection(e);
  UpdateListButtons(e);
}

// Values get as many empty strings as there are names, because the other functions index both
// vectors with the same number. Loading does not call onChange.
void SetListItems(ListEditor& e, const std::vector<std::u16string>& texts) {
  e.names = texts;
  e.values.assign(texts.size(), std::u16string());
  e.selected = texts.empty() ? -1 : 0;
  RefreshListEditor(e);
}

void SetListPairs(ListEditor& e, const std::vector<vx::StringPair>& pairs) {
  e.names.clear();
  e.values.clear();
  for (const vx::StringPair& p : pairs) {
    e.names.push_back(p.key);
    e.values.push_back(p.text);
  }
  e.selected = pairs.empty() ? -1 : 0;
  RefreshListEditor(e);
}

// Names are trimmed and entries whose name is then empty are dropped, so positions here can differ
// from the rows: names " a ", "  " and "b" give two pairs, "a" and "b". Values stay untrimmed and
// duplicate names are kept.
std::vector<vx::StringPair> ListEditorPairs(const ListEditor& e) {
  std::vector<vx::StringPair> out;
  for (size_t i = 0; i < e.names.size(); ++i) {
    std::u16string name = vx::TrimSpaces(e.names[i]);
    if (!name.empty()) out.push_back(vx::StringPair{std::move(name), e.values[i]});
  }
  return out;
}

void SelectListRow(ListEditor& e, int32_t row) {
  e.selected = row >= 0 && row < Count(e) ? row : -1;
  e.guard = true;
  vxListTree_SetCurSel(e.list, e.selected);
  e.guard = false;
  ShowListSelection(e);
  UpdateListButtons(e);
}

// A row outside the list inserts instead of replacing: after the selected entry, or at the end
// when none is selected. With three entries and the first selected, row -1 becomes row 1.
void SetListEntry(ListEditor& e, int32_t row, const std::u16string& name, const std::u16string& value) {
  if (row < 0 || row >= Count(e)) {
    row = Valid(e) ? e.selected + 1 : Count(e);
    e.names.insert(e.names.begin() + row, std::u16string());
    e.values.insert(e.values.begin() + row, std::u16string());
  }
  e.names[static_cast<size_t>(row)] = name;
  e.values[static_cast<size_t>(row)] = value;
  e.selected = row;
  RefreshListEditor(e);
  Changed(e);
}

void InsertListEntry(ListEditor& e) {
  const int32_t at = Valid(e) ? e.selected + 1 : Count(e);
  e.names.insert(e.names.begin() + at, std::u16string());
  e.values.insert(e.values.begin() + at, std::u16string());
  e.selected = at;
  RefreshListEditor(e);
  // Focus comes after the refresh, when the new entry is selected and the box is empty, so what is
  // typed next goes into that entry. With external editing there is no box and the focus stays
  // put.
  if (e.nameBox && e.nameBox->host) vxHost_SetFocus(e.nameBox->host, e.nameBox);
  Changed(e);
}

void RemoveListEntry(ListEditor& e) {
  // The caller can veto the removal here, before anything has changed; onChange is not called
  // then.
  if (e.removeCheck && Valid(e) && !e.removeCheck(e.userData, e.tag, e.selected)) return;
  if (Valid(e)) {
    e.names.erase(e.names.begin() + e.selected);
    e.values.erase(e.values.begin() + e.selected);
    // The selection stays at the same index and so lands on the following entry. Removing the last
    // of three moves it from 2 to 1, and removing a sole entry gives -1, the value for no
    // selection.
    if (e.selected >= Count(e)) e.selected = Count(e) - 1;
  }
  RefreshListEditor(e);
  Changed(e);
}

// The selection travels with the entry, so repeated presses keep moving the same one. Both vectors
// are swapped to keep each value with its name.
void MoveListEntry(ListEditor& e, int32_t direction) {
  const int32_t to = e.selected + direction;
  if (Valid(e) && to >= 0 && to < Count(e)) {
    std::swap(e.names[static_cast<size_t>(e.selected)], e.names[static_cast<size_t>(to)]);
    std::swap(e.values[static_cast<size_t>(e.selected)], e.values[static_cast<size_t>(to)]);
    e.selected = to;
    RefreshListEditor(e);
  }
  Changed(e);
}

void CommitListEntry(ListEditor& e, const std::u16string& name, const std::u16string& value) {
  // Typing with nothing selected starts a new entry: in an empty list, "a" appends entry 0 and
  // selects it, and the following "b" rewrites it as "ab". A value typed without a name creates
  // nothing yet, but is taken along once a name is typed.
  if (!Valid(e)) {
    if (name.empty()) return;
    e.names.push_back(name);
    e.values.push_back(value);
    e.selected = Count(e) - 1;
    RefreshListEditor(e);
  } else {
    const size_t i = static_cast<size_t>(e.selected);
    e.names[i] = name;
    e.values[i] = value;
    // Rewritten in place, so the box being typed in keeps its caret.
    vxListTree_SetItemText(e.list, e.selected, name);
    if (e.twoColumns) vxListTree_SetCellText(e.list, e.selected, 1, value);
  }
  Changed(e);
}

// As with the list editor, the container keeps the record's address, so the record must stay in
// place. The kind is handed to the browse callback unchanged; without a callback the button is
// disabled and the path can still be typed.
void CreatePathField(PathField& f, VX_WIDGET* parent, VX_FORM* form, DialogBrowseCallback browse, int32_t kind,
                     const std::u16string& cue) {
  f.form = form;
  f.browse = browse;
  f.kind = kind;
  f.container = vxWidget_Create(parent, 1, IgnoreEvent, &f);
  f.textBox = CreateDialogTextBox(f.container, 2);
  vxTextBox_SetMargins(f.textBox, vxControl_Scale(f.textBox, 4), vxControl_Scale(f.textBox, 4));
  if (!cue.empty()) vxTextBox_SetCueBannerText(f.textBox, cue);
  vxTextBox_SetChangeCallback(f.textBox, OnPathTextChange);
  f.button = vxButton_Create(f.container, 1);
  vxButton_SetText(f.button, u"...");
  vxButton_SetPadding(f.button, 0, 0, 0, 0);  // the narrow button shows its three dots whole
  vxButton_SetClickCallback(f.button, OnPathBrowseClick);
  vxWidget_SetEnabled(f.button, browse != nullptr);
}

void LayoutPathField(PathField& f, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!f.container) return;
  const int32_t bw = vxForm_Scale(f.form, 36), gap = vxForm_Scale(f.form, 6);
  vxWidget_SetBounds(f.container, x, y, w, h);
  // At scale 1 a field 200 wide gives a box of 158 and a button from 164 to 200. Below 42 the box
  // shrinks to nothing while the button keeps its width.
  const int32_t tw = std::max(0, w - bw - gap);
  vxWidget_SetBounds(f.textBox, 0, 0, tw, h);
  vxWidget_SetBounds(f.button, tw + gap, 0, bw, h);
}

// The guard keeps a text set by the program from being reported through onChange as if the user
// had typed it.
void SetPathFieldText(PathField& f, const std::u16string& text) {
  f.guard = true;
  vxTextBox_SetText(f.textBox, text);
  f.guard = false;
}

std::u16string GetPathFieldText(const PathField& f) { return vxTextBox_GetText(f.textBox); }

void BrowsePathField(PathField& f) {
  if (!f.browse) return;
  const std::u16string answer = f.browse(f.form, f.kind, vxTextBox_GetText(f.textBox));
  // An empty answer leaves the path as it was and reports nothing.
  if (answer.empty()) return;
  SetPathFieldText(f, answer);
  // Reported by hand, since SetPathFieldText has just muted the box's own change callback.
  if (f.onChange) f.onChange(f.userData, f.tag);
}
