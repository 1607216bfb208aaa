#include "mainwin/designer_code.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "design/formgen/source_hash.h"
#include "design/formtree/formtree.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_glyphs.h"
#include "mainwin/designer_reports.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_surface.h"
#include "mainwin/intel_window.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

bool HasGenerator(std::u16string_view path) { return IsDesignFileName(U8(path)); }

// The last failure of the pass before a build. Later steps (a save that
// succeeds shows its own message) must not hide why the build did not start.
std::u16string* gPassFailure = nullptr;

void Report(MainWindow& w, const std::u16string& text) {
  if (gPassFailure) *gPassFailure = text;
  SetStickyStatusMessage(w, text);
  UpdateMainWindow(w);
}

// The generator's messages start with the path it was given; the status bar
// names the file only.
std::u16string FirstProblem(const std::string& path, const DesignOutput& out) {
  const std::u16string name = FileNameOf(U16(path));
  if (out.messages.empty()) return name + u": " + Translate(u"message.cannot_read", u"can't be read");
  std::u16string m = out.messages.front();
  const std::u16string prefix = U16(path) + u": ";
  if (m.compare(0, prefix.size(), prefix) == 0) m.erase(0, prefix.size());
  return name + u": " + m;
}

// A design file of the project that no tab holds, as it is on disk.
bool WriteGeneratedHalfOfFile(MainWindow& w, const std::u16string& designPath) {
  auto text = ReadFileBytes(U8(designPath));
  if (!text) {
    Report(w, FileNameOf(designPath) + u": " + Translate(u"message.cannot_read", u"can't be read"));
    return false;
  }
  return WriteGeneratedHalf(w, designPath, U16(text.Value()));
}

std::u16string ProjectDesignFile(const MainWindow& w, const char* folder, const char* file) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return u"";
  return U16(JoinPath(JoinPath(ProjectDir(w.CurrentProject.path), folder), file));
}

// A project's theme that builds its fonts into the program names them in
// fonts/ beside it: they are copied there before its module is written, as
// the Theme Center's save does, or the build would stop at the module's
// #embed lines. False, with the first font that can't be had in the status
// bar, when one is missing; a theme that does not read or check is left to
// the generator's report.
bool ProvideThemeFonts(MainWindow& w, const std::u16string& path, const std::u16string& text) {
  const Optional<std::u16string> extension = FileExtension(path);
  if (!extension.HasValue() || LowerAscii(extension.Value()) != u"vxtheme" || !w.ProjectOpen || w.CurrentProject.path.empty() ||
      !IsBelowFolder(U8(path), ProjectDir(w.CurrentProject.path)))
    return true;
  ThemeDoc doc;
  std::u16string failure;
  std::vector<std::u16string> problems;
  if (!ReadThemeToml(RemoveCarriageReturns(text), doc, failure)) return true;
  CheckTheme(doc, problems);
  if (!problems.empty() || !doc.embed) return true;
  CopyThemeFonts(doc, ParentDir(U8(path)), U8(FindPackageFolder(w)), problems);
  if (problems.empty()) return true;
  Report(w, FileNameOf(path) + u": " + problems.front());
  return false;
}

}  // namespace

bool WriteGeneratedHalf(MainWindow& w, const std::u16string& designPath, const std::u16string& text, bool* refused) {
  if (refused) *refused = false;
  const std::string path = U8(designPath);
  const DesignOutput out = GenerateFromDesignText(path, text);
  if (!out.ok) {
    Report(w, FirstProblem(path, out));
    return false;
  }
  const std::string generated = GeneratedFilePath(path);
  if (IsGeneratedFileCurrent(generated, out.text)) return true;
  auto written = WriteGeneratedFile(generated, out.text);
  if (written) {
    // Scans that read the old half (the program's main file imports the
    // form's module) would keep its declarations at lines it no longer has.
    RescanIncludingBuffers(w, U16(generated));
    return true;
  }
  if (refused) *refused = true;
  Report(w, CannotCreateMessage(FileNameOf(U16(generated)), written.Failure()));
  return false;
}

bool RegenerateClosedDesignFile(MainWindow& w, const std::u16string& designPath, const std::u16string& text) {
  if (!HasGenerator(designPath) || FindOpenBuffer(w, designPath) || !IsRegularFile(GeneratedFilePath(U8(designPath))))
    return true;
  return ProvideThemeFonts(w, designPath, text) && WriteGeneratedHalf(w, designPath, text);
}

bool WriteDesignHalf(MainWindow& w, EditBuffer& b) {
  if (b.Path.empty() || !IsFormFile(b.Path)) return true;
  return WriteGeneratedHalf(w, b.Path, GetBufferText(b));
}

bool AfterDesignFileSaved(MainWindow& w, EditBuffer& b) {
  // A form's generated half draws its glyphs by their codes in the project's glyph font.
  if (!b.Path.empty() && IsFormFile(b.Path) && !gPassFailure) BuildProjectGlyphs(w);
  bool refused = false;
  if (b.ReportDesigner) WriteReportDesignCode(w, &b, &refused);  // from the definition the designer shows
  else if (!b.Path.empty() && HasGenerator(b.Path) && ProvideThemeFonts(w, b.Path, GetBufferText(b)))
    WriteGeneratedHalf(w, b.Path, GetBufferText(b), &refused);
  // The project's resources saved from their tab: the designers preview
  // the names the file now lists, a resource added or renamed by hand too.
  if (FindOpenBuffer(w, ProjectResourcesPath(w)) == &b) RefreshProjectResources(w);
  // The project's theme saved from its tab: the open forms wear it now, as
  // they do after the Theme Center's save, not only once rebuilt.
  const std::u16string theme = ProjectThemePath(w);
  if (!theme.empty() && !b.Path.empty() && SamePath(U8(b.Path), U8(theme))) RefreshThemeOfSurfaces(w);
  return !refused;
}

bool RegenerateDesignerCode(MainWindow& w) {
  std::u16string failure;
  BuildProjectGlyphs(w);  // the forms' halves below use the codes it gives
  gPassFailure = &failure;
  bool ok = true;
  const bool saveFirst = w.Config.Settings.save_before_build;
  // Saving may change the tab list; the buffers as they were are handled.
  const std::vector<EditBuffer*> buffers = w.Docs.Buffers;
  for (EditBuffer* b : buffers) {
    if (!b || b->Path.empty() || BufferIndex(w, b) < 0) continue;
    if (!HasGenerator(b->Path)) continue;
    if (IsFormFile(b->Path)) SyncFormWithCodeHalf(w, *b);
    if (saveFirst && IsBufferModified(*b) && !SaveBuffer(w, b, false)) {
      ok = false;
      continue;
    }
    // A report's half embeds the report file as it is on disk and loads its
    // layout from those bytes; written from unsaved edits, its parameters
    // and Set members would not match the definition the program loads.
    // Left unsaved, the report is built as it was saved.
    if (IsReportFile(b->Path) && IsBufferModified(*b)) {
      ok = WriteGeneratedHalfOfFile(w, b->Path) && ok;
      continue;
    }
    // After a save this finds the half the save wrote and writes nothing; a
    // design the save could not generate from still stops the build.
    ok = WriteGeneratedHalf(w, b->Path, GetBufferText(*b)) && ok;
  }
  // The project's resources and languages files count even when closed.
  for (const std::u16string& file : {ProjectDesignFile(w, "appResources", "appResources.vxres"),
                                     ProjectDesignFile(w, "appLanguages", "appLanguages.vxlang")})
    if (!file.empty() && IsRegularFile(U8(file)) && !FindOpenBuffer(w, file))
      ok = WriteGeneratedHalfOfFile(w, file) && ok;
  gPassFailure = nullptr;
  if (!ok && !failure.empty()) {
    // The notice of a handler unbound waits for the next save or build.
    SetStickyStatusMessage(w, failure);
    return false;
  }
  if (!w.PendingSaveNote.empty()) {
    w.StatusMessage = w.PendingSaveNote;
    w.PendingSaveNote.clear();
    UpdateMainWindow(w);
  }
  return ok;
}

}  // namespace vx
