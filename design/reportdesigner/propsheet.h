// The Properties sheet of the report designer: one row per property of the
// object selected on the design surface (an item, a band, or the report),
// each a label and an editor fitted to the property's kind. An edit is
// applied through the surface at once; a refused value goes to the status
// callback and the editor shows the old value again; Escape in a text row
// takes back what was typed there. Expression rows and an item's rules have
// a "..." button that asks the host for a dialog.
//
// The rows remember the selection they were built for, so an edit that is
// committed when the focus leaves its box lands on that element even when
// the selection has moved on. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_WIDGET;
struct ReportSurface;

using SheetStatusSub = void (*)(void* owner, std::u16string_view text);
// kind "expr" (with the property's name) or "rules".
using SheetDialogSub = void (*)(void* owner, std::u16string_view kind, std::u16string_view key,
                                std::u16string_view name);

struct SheetRow {
  std::u16string name;
  int64_t kind = 0;  // 2 check box, 3 drop-down list, 4 read-only, else a text box
  VX_WIDGET* label = nullptr;
  VX_WIDGET* editor = nullptr;
  std::u16string shown;
  VX_WIDGET* dots = nullptr;
};

struct ReportPropertySheet {
  ReportSurface* surface = nullptr;  // borrowed
  VX_WIDGET* parent = nullptr;       // holds the scroll panel
  VX_WIDGET* panel = nullptr;        // the scroll panel, id 4
  VX_WIDGET* rowsWidget = nullptr;   // inside the panel's content; parent of every row widget
  std::vector<SheetRow> rows;
  std::u16string key;  // the selection key the rows were built for
  bool updating = false;
  void* owner = nullptr;
  SheetStatusSub status = nullptr;
  SheetDialogSub dialog = nullptr;
};

// Rebuilds the rows for the surface's current selection and shows the values.
void PropertySheet_Build(ReportPropertySheet* sheet);
void PropertySheet_Layout(ReportPropertySheet* sheet);
void PropertySheet_Refresh(ReportPropertySheet* sheet);
void PropertySheet_Commit(ReportPropertySheet* sheet, int32_t row);
void PropertySheet_HelperClicked(ReportPropertySheet* sheet, VX_WIDGET* button);
// The rows follow the surface: rebuilt when its selection key changed, else
// refreshed. Not from inside an editor's own event (a commit raises the
// surface's callbacks): the host runs it on its next tick.
void PropertySheet_SelectionChanged(ReportPropertySheet* sheet);
void PropertySheet_Destroy(ReportPropertySheet* sheet);
// True when `widget` is a text row's box holding typing of its own: a text
// other than the value the row shows.
bool PropertySheet_HoldsTyping(const ReportPropertySheet* sheet, const VX_WIDGET* widget);
// Applies what is typed in a text row's box and not committed yet, as
// leaving the box would.
void PropertySheet_CommitTyping(ReportPropertySheet* sheet);
