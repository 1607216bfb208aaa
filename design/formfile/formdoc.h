// The form document: the in-memory form of one .vxform design file. The
// reader fills it, the writer turns it back into text, the code generator
// turns it into the generated half of a form, and the checker, the design
// surface and the designer window check and edit it.
//
// Every text is owned by its record; the empty text means "not set".
// Records own their lists and are copied only deeply: no record points into
// another. Fields keep the order of the file format's description so that
// the records read side by side with it. A fresh record (value-initialised
// or given to the Init functions) has the defaults noted beside the fields.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

// An event-handler sub that nothing in the form names any more but whose
// sub in the user half still holds code; the generated half keeps declaring
// it so that the user's code still compiles.
struct OrphanHandler {
  std::u16string handler;
  std::u16string params;  // as written in the sub's head
  bool operator==(const OrphanHandler&) const = default;
};

// A menu entry, toolbar button, status panel, column or list item.
struct FormItem {
  std::u16string text;
  std::u16string key;      // shortcut of a menu entry
  std::u16string glyph;
  std::u16string handler;
  std::u16string kind;     // button kind, column kind ...
  int32_t level = 0;       // menu depth
  int32_t width = 0;
  // A number carried with the item and copied with it; no file stores it and
  // nothing here reads it.
  int32_t number = -1;
  uint8_t stretch = 0;     // a status panel takes the free width
  int32_t id = -1;         // translation id; -1: the item's position
  std::u16string field;    // record field of a column
  std::u16string align;
  int32_t min_width = 0;
  int32_t fill = 0;
  uint8_t read_only = 0;
  uint8_t hidden = 0;
  std::u16string summary;
  std::u16string mask_kind;
  std::u16string mask;
  std::u16string url;      // the items editor's URL column; not stored
  bool operator==(const FormItem&) const = default;
};

struct FormControl {
  std::u16string name;
  std::u16string type;     // a catalogue DisplayName, or "Custom"
  std::u16string parent;   // container's name; "" for the form itself
  int32_t page = -1;       // page of a paged container; -1 none
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t anchor = 3;      // bits: 1 left, 2 top, 4 right, 8 bottom
  int32_t dock = 0;        // 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 fill
  ValueList props;         // an absent property has its catalogue default
  ValueList events;        // event name -> handler sub (kind 0)
  std::vector<std::u16string> pages;
  std::vector<std::u16string> page_glyphs;  // may be shorter than pages
  std::vector<int32_t> page_ids;            // may be shorter; -1: the position
  std::vector<FormItem> items;
  std::u16string custom_type;
  std::u16string custom_module;
  std::u16string style;    // colour style name
  ValueList colors;        // colour property -> colour text (kind 0)
  std::u16string context_menu;
  uint8_t locked = 0;
  int32_t tabindex = 0;    // 0: not set
  std::u16string report;
  std::u16string bind;
  std::u16string bind2;
  uint8_t required = 0;
  std::u16string minimum;
  std::u16string maximum;
  int32_t max_length = 0;
  std::u16string format;
  std::u16string items_field;
  std::u16string items_source;
  std::u16string item_type;
  std::u16string display_field;
  std::u16string value_field;
  std::u16string check_field;
  std::u16string follows;
  uint8_t items_live = 0;
  std::u16string attach_to;
  std::u16string attach_corner;
  std::u16string attach_offset;
  std::u16string attach_overlap;
  bool operator==(const FormControl&) const = default;
};

struct FormDoc {
  std::u16string caption;
  uint8_t translate = 0;
  // Not stored in the file: the generator sets it before it writes; it
  // prefixes the form's translation keys.
  std::u16string module_name;
  int32_t width = 400;
  int32_t height = 300;
  std::u16string start_position;  // "CenterScreen", "CenterOwner" or ""
  std::u16string window_state;    // "Maximized", "Minimized" or ""
  std::u16string resizable;       // "", "true" or "false"
  int32_t min_width = 0;
  int32_t min_height = 0;
  int32_t max_width = 0;
  int32_t max_height = 0;
  uint8_t always_on_top = 0;
  std::u16string icon;
  std::u16string context_menu;
  std::u16string data_type;
  std::u16string data_module;
  ValueList events;               // form event -> handler sub (kind 0)
  std::vector<FormControl> controls;  // document order
  std::vector<OrphanHandler> orphans;
  // What the reader rejected, one message each; not stored in the file.
  std::vector<std::u16string> problems;
  bool operator==(const FormDoc&) const = default;
};

// ---- Records -------------------------------------------------------------------

// Page -1, anchor 3, dock 0, everything else empty or 0.
void InitFormControl(FormControl& control);
// Releases every text and list; the record is empty until initialised anew.
void FreeFormControl(FormControl& control);
// `destination` (an initialised, empty control) becomes a deep copy.
void CopyFormControl(FormControl& destination, const FormControl& source);

// Empty texts, numbers and flags 0, id -1 and the carried number -1.
void InitFormItem(FormItem& item);
void FreeFormItem(FormItem& item);
void CopyFormItem(FormItem& destination, const FormItem& source);

// Removes entry `index` when it exists; the later entries move down in order.
void RemoveKeyValueAt(ValueList& list, int32_t index);

// The defaults of a fresh document (400 by 300, every list empty).
void InitFormDoc(FormDoc& doc);
// Releases every text and list of the document, controls included.
void FreeFormDoc(FormDoc& doc);
// `destination` (a fresh document) becomes a deep copy, module_name and
// problems included.
void CopyFormDoc(FormDoc& destination, const FormDoc& source);

}  // namespace vx
