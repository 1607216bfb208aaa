// Small pieces the main window's designer commands share: names compared as
// the designer compares them (ASCII letter case ignored), a form's control
// by name, and the status-bar messages the commands end with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

struct MainWindow;
struct FormDoc;
struct MainPatch;
struct MainPatchMessage;

bool HasEndingIgnoringCase(std::u16string_view text, std::u16string_view ending);
bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b);
// The index of the form's control of that name (letter case ignored), or -1.
int32_t FindFormControl(const FormDoc& form, std::u16string_view name);
// The text becomes the status message and the window shows it.
void ShowDesignerMessage(MainWindow& window, const std::u16string& text);
// "<name>: can't be created".
std::u16string CannotCreateMessage(std::u16string_view name);
// The same followed by the reason in brackets, when there is one.
std::u16string CannotCreateMessage(std::u16string_view name, std::string_view reason);
// "the changes would leave <its name> unreadable: nothing written": an
// edit of the project file at `path`, made line by line on the user's own
// spelling of it, would leave a file that no longer reads as the project.
std::u16string ProjectNotEditedMessage(const std::string& path);
// Why the bytes of the project file at `path` may not be edited as text and
// written back, "" when they may: one that does not read as TOML, or that
// is not UTF-8 (saved in a code page by another editor, which would come
// back with its letters replaced), gets "<its name>: " and the reader's text.
std::u16string ProjectBytesProblem(const std::string& path, std::string_view bytes);

// Makes the project's main.vexa call a designer's generated module with
// `patch` (one of the PatchMainFor family): in its tab when it is open (the
// change left unsaved there), else in the file, which keeps its line ends.
// The patch's code; 0 without a project or a main file, -1 leaves it to
// the caller to tell the user to add the lines by hand, and
// kMainNotWritten when the file needed the lines and could not be written
// (it is left as it was).
int32_t PatchProjectMain(MainWindow& window, MainPatch (*patch)(std::u16string_view));
inline constexpr int32_t kMainNotWritten = -2;

// What the user is told after PatchProjectMain gave `code`: nothing when
// main.vexa has the lines, the patch's by-hand text when it offers no place
// for them, and that main.vexa can't be created when it was not written.
std::u16string MainPatchProblem(int32_t code, const MainPatchMessage& byHand);

}  // namespace vx
