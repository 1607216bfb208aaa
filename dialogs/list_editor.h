// Two composite editors of the IDE's dialogs. ListEditor: an editable list of
// entries (a name, and a value in the two-column form) that is edited either
// inline, in text boxes under the list, or externally, in a dialog of the
// owner's that hands its result back with SetListEntry. PathField: a text box
// with a "..." button that asks the owner for a path.
//
// Both keep a guard flag that is up while they write their own controls, so
// only the user's edits (and Add, Remove, Up, Down and browsing) reach the
// owner's change callback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/toml/tomlget.h"

struct VX_WIDGET;
struct VX_FORM;

// The owner's path chooser: (form, kind, current text) -> the chosen path, "" for none.
using DialogBrowseCallback = std::u16string (*)(VX_FORM* form, int32_t kind, const std::u16string& current);

struct ListEditor {
  VX_WIDGET* container = nullptr;  // handles nothing; its state is this record
  VX_WIDGET* list = nullptr;
  VX_WIDGET* nameBox = nullptr;   // inline mode only
  VX_WIDGET* valueBox = nullptr;  // inline mode with two columns only
  VX_WIDGET* addButton = nullptr;
  VX_WIDGET* modifyButton = nullptr;  // external-edit mode only
  VX_WIDGET* removeButton = nullptr;
  VX_WIDGET* upButton = nullptr;
  VX_WIDGET* downButton = nullptr;
  VX_FORM* form = nullptr;
  bool twoColumns = false;
  bool externalEdit = false;
  std::vector<std::u16string> names;
  std::vector<std::u16string> values;  // as long as names; "" in the one-column form
  int32_t selected = -1;
  bool guard = false;
  // Set by the owner after creation; each gets userData and tag.
  void (*onChange)(void* userData, uint32_t tag) = nullptr;
  void (*onEdit)(void* userData, uint32_t tag, int32_t row) = nullptr;  // row -1: a new entry
  bool (*removeCheck)(void* userData, uint32_t tag, int32_t row) = nullptr;  // false keeps it
  void* userData = nullptr;
  uint32_t tag = 0;
};

struct PathField {
  VX_WIDGET* container = nullptr;  // handles nothing; its state is this record
  VX_WIDGET* textBox = nullptr;
  VX_WIDGET* button = nullptr;  // "..."
  VX_FORM* form = nullptr;
  DialogBrowseCallback browse = nullptr;
  int32_t kind = 0;  // handed to the browse callback unchanged
  bool guard = false;
  void (*onChange)(void* userData, int32_t tag) = nullptr;
  void* userData = nullptr;
  int32_t tag = 0;
};

// Empties the record: no widgets, no entries, nothing selected.
void InitListEditorRecord(ListEditor& editor);

// ---- List editor ----------------------------------------------------------------
void CreateListEditor(ListEditor& editor, VX_WIDGET* parent, VX_FORM* form, bool twoColumns,
                      const std::u16string& nameHeader, const std::u16string& valueHeader,
                      bool externalEdit);
void LayoutListEditor(ListEditor& editor, int32_t x, int32_t y, int32_t width, int32_t height);
// Replaces the entries (values ""); entry 0 is selected, or none for an empty list.
void SetListItems(ListEditor& editor, const std::vector<std::u16string>& texts);
void SetListPairs(ListEditor& editor, const std::vector<vx::StringPair>& pairs);
// The entries whose name, trimmed of spaces, is not empty: trimmed name, value as stored.
std::vector<vx::StringPair> ListEditorPairs(const ListEditor& editor);
// Selects the row (-1 when out of range) and brings the boxes and buttons up to date.
void SelectListRow(ListEditor& editor, int32_t row);
// Stores an entry; a row that is not an entry inserts a new one after the
// selected entry (or at the end). The entry is selected and the change callback runs.
void SetListEntry(ListEditor& editor, int32_t row, const std::u16string& name, const std::u16string& value);

// The user's actions, as the buttons, the list and the boxes perform them.
void InsertListEntry(ListEditor& editor);
void RemoveListEntry(ListEditor& editor);
void MoveListEntry(ListEditor& editor, int32_t direction);
void CommitListEntry(ListEditor& editor, const std::u16string& name, const std::u16string& value);
void RefreshListEditor(ListEditor& editor);

// ---- Path field -------------------------------------------------------------------
void CreatePathField(PathField& field, VX_WIDGET* parent, VX_FORM* form, DialogBrowseCallback browse,
                     int32_t kind, const std::u16string& cue);
void LayoutPathField(PathField& field, int32_t x, int32_t y, int32_t width, int32_t height);
// Never runs the change callback.
void SetPathFieldText(PathField& field, const std::u16string& text);
std::u16string GetPathFieldText(const PathField& field);
// What the "..." button does.
void BrowsePathField(PathField& field);
