#include "mainwin/designer_common.h"

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/mainpatch/mainpatch.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {

bool HasEndingIgnoringCase(std::u16string_view text, std::u16string_view ending) {
  if (text.size() < ending.size()) return false;
  return SameNameIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) { return LowerText(a) == LowerText(b); }

int32_t FindFormControl(const FormDoc& form, std::u16string_view name) {
  for (size_t i = 0; i < form.controls.size(); ++i)
    if (SameNameIgnoringCase(form.controls[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

void ShowDesignerMessage(MainWindow& w, const std::u16string& text) {
  w.StatusMessage = text;
  UpdateMainWindow(w);
}

std::u16string CannotCreateMessage(std::u16string_view name) {
  return std::u16string(name) + u": " + Translate(u"message.cannot_create", u"can't be created");
}

std::u16string CannotCreateMessage(std::u16string_view name, std::string_view reason) {
  return reason.empty() ? CannotCreateMessage(name) : CannotCreateMessage(name) + u" (" + U16(reason) + u")";
}

std::u16string ProjectNotEditedMessage(const std::string& path) {
  return FormatText(Translate(u"message.project_not_edited", u"the changes would leave {} unreadable: nothing written"),
                    {U16(LastName(path))});
}

std::u16string ProjectBytesProblem(const std::string& path, std::string_view bytes) {
  auto doc = ParseToml(bytes);
  return doc ? std::u16string() : U16(LastName(path)) + u": " + TomlErrorText(doc.Failure());
}

int32_t PatchProjectMain(MainWindow& w, MainPatch (*patch)(std::u16string_view)) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return 0;
  const std::string main = JoinPath(ProjectDir(w.CurrentProject.path), "main.vexa");
  EditBuffer* tab = FindOpenBuffer(w, U16(main));
  std::u16string text;
  // A closed file is read and written back in its own encoding, as its tab
  // would save it: the patch adds plain lines and changes no other character.
  int64_t encoding = kEncodingUtf8;
  bool whole = true;
  if (tab) {
    text = GetBufferText(*tab);
  } else if (auto doc = ReadDocument(main)) {
    text = std::move(doc.Value().text);
    encoding = doc.Value().encoding;
    // Bytes the text does not hold (read as U+FFFD, or half a UTF-16
    // character at the end) would be lost by writing it back unasked:
    // such a file gets the lines by the user's hand.
    whole = !doc.Value().bytesReplaced && !doc.Value().oddByteDropped;
  }
  if (text.empty()) return 0;
  const MainPatch result = PatchMainKeepingLineEnds(text, patch);
  if (result.code == 1) {
    if (tab) CodeView_ReplaceAllText(&tab->View, result.text);
    else if (!whole) return -1;
    else if (!WriteDocumentBytes(main, EncodeDocumentText(result.text, encoding).bytes)) return kMainNotWritten;
  }
  return result.code;
}

std::u16string MainPatchProblem(int32_t code, const MainPatchMessage& byHand) {
  if (code == kMainNotWritten) return CannotCreateMessage(u"main.vexa");
  if (code < 0) return Translate(byHand.key, byHand.english);
  return u"";
}

}  // namespace vx
