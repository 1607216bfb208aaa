// The system's open, save and folder dialogs through SDL, owned by a toolkit
// window, with a compact filter text ("TOML|toml|Pictures|*.png;*.jpg|All|*").
// Results reach the toolkit only on the UI thread: through a completion
// procedure (asynchronous form) or as the result of a call that keeps the
// program's windows painting while the dialog is open (blocking form).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_HOST;
struct VX_FILEDIALOG;

enum : int32_t { VX_DIALOG_OPEN = 0, VX_DIALOG_SAVE = 1, VX_DIALOG_FOLDER = 2 };

inline constexpr int kFileDialogMaxFilters = 16;

// One filter as SDL takes it: a display name and bare extensions joined by ";".
struct VX_FILEFILTER {
  std::string name;
  std::string pattern;
};

using VX_FILEDIALOG_PROC = void (*)(VX_HOST* owner, const std::vector<std::u16string>& paths, int32_t filterIndex,
                                    bool failed, uint64_t user);

// A text such as a document's title made into a name to suggest for a file
// in the folder the dialog opens on: characters that would name another
// folder, or that file systems refuse (/ \ : * ? " < > | and controls),
// become "_"; spaces and dots at either end go; at most 240 bytes of UTF-8
// are kept, leaving room for an extension. Empty when nothing is left.
std::u16string vxFileDialog_PlainFileName(std::u16string_view text);

// The filters of a filter text (at most 16).
std::vector<VX_FILEFILTER> vxFileDialog_ParseFilters(std::u16string_view filterText);
// Starts a dialog and returns at once; the procedure runs on the UI thread.
VX_FILEDIALOG* vxFileDialog_Start(int32_t kind, VX_HOST* owner, std::u16string_view filterText,
                                  std::u16string_view defaultLocation, bool allowSeveral, VX_FILEDIALOG_PROC proc,
                                  uint64_t user, bool blocking);
// Runs a dialog to its end; true when it answered without failure and at least one path was chosen.
bool vxFileDialog_Run(int32_t kind, VX_HOST* owner, std::u16string_view filterText,
                      std::u16string_view defaultLocation, bool allowSeveral, std::vector<std::u16string>& paths);
// The chosen file, or empty when cancelled or failed.
std::u16string vxFileDialog_Open(VX_HOST* owner, std::u16string_view filterText, std::u16string_view defaultLocation);
std::u16string vxFileDialog_Save(VX_HOST* owner, std::u16string_view filterText, std::u16string_view defaultLocation);
// Why the last blocking dialog could not be shown (SDL's text, such as "File
// dialog driver unsupported ..."); empty when it was shown, even if cancelled.
std::u16string vxFileDialog_LastFailure();
// The same in a user's words: SDL's text for a machine with neither zenity
// nor a desktop portal names its own hint, and becomes `noChooser` instead.
std::u16string vxFileDialog_LastFailureText(std::u16string_view noChooser = u"no desktop file chooser was found");
