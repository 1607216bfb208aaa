// The half of a form the user writes (F.vexa) kept in step with the design:
// opening it (made from the template when missing), the handler subs the
// designer's events need, renames that follow the designer's, events whose
// sub the user deleted, the generated half, and switching between a form and
// its code. Every change to a code half is one undoable edit of its tab,
// opened in the background when it was not open; saving is the user's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct MainWindow;
struct EditBuffer;
struct FormDoc;

// F/F.vxform -> F/F.vexa.
std::u16string CodeHalfPath(std::u16string_view formPath);
// F/F.vexa or F/F.design.vexa -> F/F.vxform; "" for any other name.
std::u16string FormPathOfCode(std::u16string_view codePath);

// The form a form buffer shows: the designer's document when a designer shows
// it, else what its text reads as. False when it does not read.
bool ReadBufferForm(EditBuffer& buffer, FormDoc& doc);
// Hands a changed form to the buffer's designer, which refuses a change that
// brings a new form-check problem: "" or that problem.
std::u16string ApplyBufferForm(MainWindow& window, EditBuffer& buffer, const FormDoc& changed, bool rebuild);

// The open buffer of the path, else a new one loaded from it, added to the
// tabs but not shown; none (and no message) when the file cannot be loaded.
EditBuffer* OpenBufferInBackground(MainWindow& window, std::u16string_view path);
// The buffer of the form's code half, written from the template first when it
// is neither open nor on disk; none on failure (reported).
EditBuffer* OpenCodeHalf(MainWindow& window, EditBuffer& formBuffer);
EditBuffer* FindCodeHalfBuffer(MainWindow& window, std::u16string_view formPath);
// A form's code half, or a code file's form, is open or on disk.
bool HasFormCompanion(MainWindow& window, EditBuffer* buffer);
// Toggle Form / Code: from a form to its code half, from a code file to its form.
void ToggleFormCode(MainWindow& window);

// The designer removed a handler: its sub goes when it holds no code. True
// when the sub exists and holds code (it stays).
bool RemoveEmptyHandlerSub(MainWindow& window, EditBuffer& formBuffer, std::u16string_view handler);
// The designer took a change back or did it again, and the form it shows
// now binds other handlers than `before` (the form then): a handler bound
// again gets back the sub that unbinding it removed, and one no longer bound
// loses its sub when empty, as unbinding it does; a name given up for
// another at the same place (or one name for one other) renames the sub.
// Without a code half nothing changes.
void FollowHandlersInCode(MainWindow& window, EditBuffer& formBuffer, const FormDoc& before, const FormDoc& after);
// The designer renamed a handler: true when its sub was renamed (never onto
// another existing sub).
bool RenameHandlerSub(MainWindow& window, EditBuffer& formBuffer, std::u16string_view oldName,
                      std::u16string_view newName);
// The designer renamed a control: its references in the code half follow.
void RenameControlInCode(MainWindow& window, EditBuffer& formBuffer, std::u16string_view oldName,
                         std::u16string_view newName);
// Whether the code half (open or on disk) gives the form a member of this
// name: a control may not take it, nor an event's handler (`handlerParams`
// its parameter list) unless it is a handler sub of the same parameters.
bool CodeHalfDeclaresMember(MainWindow& window, const EditBuffer& formBuffer, std::u16string_view name,
                            const std::u16string* handlerParams);
// Unbinds the events whose sub the code half no longer has; the names go to
// the pending notice.
void SyncFormWithCodeHalf(MainWindow& window, EditBuffer& formBuffer);
// Binds the event (empty: the control's default event, "Load" for the form,
// named by an empty control name) to a handler when it has none, writes the
// handler's empty sub into the code half when missing and, with `show`,
// shows the sub with the caret in its body.
void EditEventHandler(MainWindow& window, EditBuffer& formBuffer, std::u16string_view control,
                      std::u16string_view event, bool show);

}  // namespace vx
