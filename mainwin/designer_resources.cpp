#include "mainwin/designer_resources.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/source_hash.h"
#include "design/formtree/formtree.h"
#include "design/mainpatch/mainpatch.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/resources/resources.h"
#include "design/surface/surface.h"
#include "dialogs/app_icon.h"
#include "dialogs/resource_center.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_reports.h"
#include "mainwin/main_window.h"
#include "platform/folder_trail.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace {

constexpr char kFolder[] = "appResources";
constexpr char kFile[] = "appResources.vxres";
constexpr char16_t kIconScript[] = u"appResources/app.rc";

using ResourceRenames = std::vector<std::pair<std::u16string, std::u16string>>;

std::string FilesFolder(const std::string& resourcesFolder) { return JoinPath(resourcesFolder, "files"); }

// The text of a file as the IDE shows it: the open buffer's, else the disk's
// in its own encoding, as a tab would read it (unreadable: empty). `from`
// tells which buffer it came from.
std::u16string CurrentText(MainWindow& w, const std::string& path, EditBuffer** from = nullptr) {
  EditBuffer* b = FindOpenBuffer(w, U16(path));
  if (from) *from = b;
  if (b) return GetBufferText(*b);
  auto doc = ReadDocument(path);
  return doc ? std::move(doc.Value().text) : std::u16string();
}

// The resources file read as a document; false when it is missing or does not read.
bool ReadProjectResources(const std::string& path, ResourceDoc& doc) {
  if (path.empty() || !IsRegularFile(path)) return false;
  auto bytes = ReadFileBytes(path);
  std::u16string failure;
  return ReadResToml(bytes ? U16(bytes.Value()) : std::u16string(), doc, failure);
}

// Whether the resources file already holds the document to save, as no tab
// with unsaved edits stands for it: it is then left as it is, keeping what
// the writer would drop (the user's comments, CR LF line ends).
bool FileHoldsResources(MainWindow& w, const std::string& path, const std::u16string& text) {
  if (EditBuffer* b = FindOpenBuffer(w, U16(path)); b && IsBufferModified(*b)) return false;
  if (!IsRegularFile(path)) return false;  // a pipe there is not waited on
  auto bytes = ReadFileBytes(path);
  if (!bytes) return false;
  ResourceDoc there;
  std::u16string failure;
  return ReadResToml(U16(bytes.Value()), there, failure) && WriteResToml(there) == text;
}

// An edit of a text the user may have open: the buffer's text is replaced in
// one undo step and left unsaved; a closed file is rewritten. Whether a
// closed file was written.
bool PutText(EditBuffer* buffer, const std::string& path, const std::u16string& text) {
  if (buffer) {
    ReplaceBufferText(*buffer, text);
    return false;
  }
  // A closed file is written back in the encoding it was read in: a report
  // an older editor saved in Windows-1252 keeps its accents, and is not
  // turned into UTF-8 behind the user's back. A file with bytes its text
  // does not hold is left alone rather than written without them; a name
  // the file's code page lacks makes it UTF-8, which loses nothing.
  auto doc = ReadDocument(path);
  if (!doc || doc.Value().bytesReplaced || doc.Value().oddByteDropped) return false;
  EncodedText out = EncodeDocumentText(text, doc.Value().encoding);
  if (out.lossy) out = EncodeDocumentText(text, kEncodingUtf8);
  return static_cast<bool>(WriteDocumentBytes(path, out.bytes));
}

int32_t CountRefs(std::u16string_view text, std::u16string_view name) {
  const std::u16string lowered = LowerText(text);
  const std::u16string needle = LowerText(u"\"" + ResourceRef(name) + u"\"");
  int32_t n = 0;
  for (size_t at = lowered.find(needle); at != std::u16string::npos; at = lowered.find(needle, at + needle.size()))
    ++n;
  return n;
}

// The renames applied to a form shown in a designer, on a copy handed to its
// surface; the references renamed, or -1 when the surface refused the copy.
int32_t RenameInSurface(MainWindow& w, DesignSurface* surface, const ResourceRenames& renames) {
  FormDoc copy;
  InitFormDoc(copy);
  CopyFormDoc(copy, surface->Form);
  int32_t count = 0;
  // Each value is renamed once, by the first pair naming it: names that
  // trade places must not be renamed back.
  auto rename = [&](std::u16string& value) {
    for (const auto& [oldName, newName] : renames)
      if (SameNameIgnoringCase(value, ResourceRef(oldName))) {
        value = ResourceRef(newName);
        ++count;
        return;
      }
  };
  rename(copy.icon);
  for (FormControl& c : copy.controls)
    for (KeyValue& p : c.props) rename(p.value);
  if (count > 0) {
    const std::u16string problem = ApplyFormDoc(surface, copy, true, u"");
    if (!problem.empty()) {
      ShowDesignerMessage(w, problem);
      count = -1;
    }
  }
  FreeFormDoc(copy);
  return count < 0 ? 0 : count;
}

// The project's reports: their image items name resources by reference
// as forms do.
std::vector<std::string> ProjectReports(const MainWindow& w) {
  std::vector<std::u16string> found;
  CollectReportFiles(U16(ProjectDir(w.CurrentProject.path)), found, 0);
  std::vector<std::string> reports;
  for (const std::u16string& r : found) reports.push_back(U8(r));
  return reports;
}

// Every reference to a renamed resource in the project's design files and
// reports, in the designers that show them or in their text. The count of
// references.
int32_t RenameReferences(MainWindow& w, const ResourceDoc& doc, const ResourceEdits& edits) {
  const ResourceRenames renames = RenamesToApply(doc, edits);
  if (renames.empty() || !w.ProjectOpen) return 0;
  std::vector<std::string> files;
  ListDesignFiles(ProjectDir(w.CurrentProject.path), files, 0);
  int32_t total = 0;
  // The project's theme open in the Theme Center (which opened this picker
  // for a font) is saved from the dialog's document: the file alone renamed,
  // its Save would write the old names back.
  ThemeCenter* theme = w.ThemeEditor && !w.ThemeEditor->editorMode ? w.ThemeEditor : nullptr;
  const int32_t inTheme = theme ? RenameThemeFontRefs(*theme, renames) : 0;
  for (const std::string& file : files) {
    EditBuffer* b = nullptr;
    const std::u16string text = CurrentText(w, file, &b);
    if (b && b->FormDesigner) {
      total += RenameInSurface(w, b->FormDesigner, renames);
      continue;
    }
    int32_t n = 0;
    const std::u16string renamed = RenameResourceRefs(text, renames, n);
    // The references of the dialog's theme and of its file are the same ones.
    if (theme && SamePath(file, U8(theme->destPath))) n = std::max(n, inTheme);
    total += n;
    if (renamed == text) continue;
    // The program is built from the generated module, not from this file.
    if (PutText(b, file, renamed)) (void)RegenerateClosedDesignFile(w, U16(file), renamed);
  }
  // A report is renamed in its text, which keeps all else of it as it is; a
  // canvas showing it takes the text again, or its next edit would write
  // the old names back.
  for (const std::string& file : ProjectReports(w)) {
    EditBuffer* b = nullptr;
    const std::u16string text = CurrentText(w, file, &b);
    int32_t n = 0;
    const std::u16string renamed = RenameResourceRefs(text, renames, n);
    if (renamed == text) continue;
    total += n;
    PutText(b, file, renamed);
    if (b && b->ReportDesigner) ReportSurface_LoadText(b->ReportDesigner, GetBufferText(*b));
  }
  return total;
}

// The Resource Center's callbacks. Its questions and the file dialog come
// up over the dialog, which is in front while they run.
VX_FORM* CenterForm(MainWindow& w) {
  return w.ResourceCenterDialog && w.ResourceCenterDialog->form ? w.ResourceCenterDialog->form : w.MainForm;
}

bool ResCenterAsk(void* data, const std::u16string& question) {
  MainWindow& w = *static_cast<MainWindow*>(data);
  return w.AskHook && w.AskHook(CenterForm(w), question, kAskYesNo) == kIdYes;
}

std::u16string ResCenterPickFile(void* data) {
  MainWindow& w = *static_cast<MainWindow*>(data);
  return w.FileDialogHook ? w.FileDialogHook(CenterForm(w), kFileDialogOpenResources, u"") : u"";
}

std::u16string ResCenterWhereUsed(void* data, const std::u16string& name) {
  return ResourceWhereUsed(*static_cast<MainWindow*>(data), name);
}

}  // namespace

std::u16string ProjectResourcesPath(const MainWindow& w) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return u"";
  return U16(JoinPath(JoinPath(ProjectDir(w.CurrentProject.path), kFolder), kFile));
}

bool CreateProjectResources(std::u16string_view projectFolder) {
  const std::string folder = JoinPath(U8(projectFolder), kFolder);
  const std::string file = JoinPath(folder, kFile);
  if (IsRegularFile(file)) return true;
  (void)CreateDirAll(folder);  // a failure shows as the failed write below
  const std::u16string text = NewResourceText();
  ResourceDoc doc;
  std::u16string failure;
  if (!ReadResToml(text, doc, failure) || !WriteAtomic(file, U8(text))) return false;
  const std::u16string code = GenerateAppResources(doc, u"appResources", U16(kFile), text);
  return static_cast<bool>(WriteGeneratedFile(JoinPath(folder, "appResources.design.vexa"), code));
}

bool RegenerateResourcesCode(MainWindow& w, const std::u16string& path, const std::u16string& text) {
  return WriteGeneratedHalf(w, path, text);
}

void RegisterProjectResources(MainWindow& w) {
  for (const std::u16string& name : w.ProjectResources) vxHost_RemoveResource(U8(name));
  w.ProjectResources.clear();
  const std::string path = U8(ProjectResourcesPath(w));
  ResourceDoc doc;
  if (!ReadProjectResources(path, doc)) return;
  const std::string files = FilesFolder(ParentDir(path));
  for (const ResourceEntry& e : doc.entries) {
    if (!IsResourceFileName(e.file)) continue;
    const std::u16string ref = ResourceRef(e.name);
    vxHost_AddResourceFile(U8(ref), U16(JoinPath(files, U8(e.file))));
    w.ProjectResources.push_back(ref);
  }
}

void RefreshProjectResources(MainWindow& w) {
  RegisterProjectResources(w);
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner) BuildLiveControls(b->FormDesigner);
}

void CopyBuildResources(MainWindow& w, const std::u16string& programPath) {
  const std::string path = U8(ProjectResourcesPath(w));
  ResourceDoc doc;
  if (programPath.empty() || !ReadProjectResources(path, doc)) return;
  const std::string files = FilesFolder(ParentDir(path));
  const std::string target = JoinPath(ParentDir(U8(programPath)), "resources");
  for (const ResourceEntry& e : doc.entries) {
    // A name with a folder in it would copy from and to anywhere.
    if (e.embed || !IsResourceFileName(e.file)) continue;
    const std::string source = JoinPath(files, U8(e.file));
    if (!IsRegularFile(source)) continue;
    (void)CreateDirAll(target);
    (void)CopyFile(source, JoinPath(target, U8(e.file)), CopyExisting::Replace);
  }
}

namespace {

void ListDesignFilesBelow(const std::string& folder, std::vector<std::string>& out, int32_t depth, FolderTrail& trail) {
  if (depth >= 9 || !EnterFolder(trail, folder)) return;
  auto entries = ListDirectory(folder);
  if (entries)
    for (const DirEntry& e : entries.Value()) {
      const std::string lowered = U8(LowerText(U16(e.name)));
      if (e.isFile) {
        if (lowered.ends_with(".vxform") || lowered.ends_with(".vxtheme")) out.push_back(JoinPath(folder, e.name));
      } else if (e.isDirectory && !e.name.starts_with(".") && lowered != "out" && lowered != "files") {
        ListDesignFilesBelow(JoinPath(folder, e.name), out, depth + 1, trail);
      }
    }
  LeaveFolder(trail);
}

}  // namespace

void ListDesignFiles(const std::string& folder, std::vector<std::string>& out, int32_t depth) {
  FolderTrail trail;
  ListDesignFilesBelow(folder, out, depth, trail);
}

std::u16string ResourceWhereUsed(MainWindow& w, std::u16string_view name) {
  if (!w.ProjectOpen) return u"";
  const std::u16string ref = ResourceRef(name);
  std::vector<std::string> files;
  ListDesignFiles(ProjectDir(w.CurrentProject.path), files, 0);
  std::vector<std::u16string> places;
  for (const std::string& file : files) {
    EditBuffer* b = nullptr;
    const std::u16string text = CurrentText(w, file, &b);
    if (!UsesResource(text, name)) continue;
    const std::u16string f = FileNameOf(U16(file));
    int32_t count = 0;
    FormDoc form;
    InitFormDoc(form);
    std::u16string error;
    if (HasEndingIgnoringCase(U16(file), u".vxform") && ParseFormToml(text, form, error)) {
      // The value the picker is open for is about to be replaced: no use.
      DesignSurface* asking = w.AskingDesigner;
      const bool edited = b && asking && b->FormDesigner == asking;
      if (SameNameIgnoringCase(form.icon, ref)) {
        count = 1;
        if (!(edited && asking->Selection.empty() && w.PickedProperty == u"@Icon")) places.push_back(f + u": Icon");
      }
      for (const FormControl& c : form.controls)
        for (const KeyValue& p : c.props) {
          if (!SameNameIgnoringCase(p.value, ref)) continue;
          ++count;
          if (!(edited && p.key == w.PickedProperty && IsSelected(asking, c.name)))
            places.push_back(f + u": " + c.name + u"." + p.key);
        }
    }
    FreeFormDoc(form);
    if (count < CountRefs(text, name)) places.push_back(f);
  }
  for (const std::string& file : ProjectReports(w)) {
    const std::u16string text = CurrentText(w, file);
    if (!UsesResource(text, name)) continue;
    const std::u16string f = FileNameOf(U16(file));
    int32_t count = 0;
    std::u16string errors;
    if (VX_REPORTDEF* def = vxReportDef_LoadText(text, &errors)) {
      for (const VXREPORTDEF_ITEM& item : def->items)
        if (SameNameIgnoringCase(item.text, ref)) {
          ++count;
          places.push_back(f + u": " + item.id);
        }
      vxReportDef_Destroy(def);
    }
    if (count < CountRefs(text, name)) places.push_back(f);
  }
  std::u16string out;
  for (const std::u16string& p : places) out += (out.empty() ? u"" : u", ") + p;
  return out;
}

bool ApplyAppIcon(MainWindow& w, const ResourceDoc& doc, const std::u16string& resourcesPath) {
  const std::string folder = ParentDir(U8(resourcesPath));
  const std::string icon = JoinPath(folder, "app.ico"), script = JoinPath(folder, "app.rc");
  const int32_t at = doc.appIcon.empty() ? -1 : FindResource(doc, doc.appIcon);
  const bool set = at >= 0;
  if (!set) {
    if (PathExists(icon)) (void)RemoveFile(icon);
    if (PathExists(script)) (void)RemoveFile(script);
  } else {
    const ResourceEntry& e = doc.entries[static_cast<size_t>(at)];
    std::u16string error;
    if (!IsResourceFileName(e.file)) error = e.file + u": not a file name in files/";
    else error = WriteAppIcon(U16(JoinPath(FilesFolder(folder), U8(e.file))), U16(icon));
    if (error.empty() && !WriteAtomic(script, U8(AppIconRcText()))) error = CannotCreateMessage(u"app.rc");
    if (!error.empty()) {
      ShowDesignerMessage(w, Translate(u"designer.res_app_icon", u"Application icon (Windows)") + u": " + error);
      return false;
    }
  }
  const Project& project = w.CurrentProject;
  if (project.path.empty() || project.targets.empty()) return true;
  std::u16string target = project.targets.front().name;
  if (!w.ProjectTarget.empty() && TargetIndex(project, w.ProjectTarget) >= 0) target = w.ProjectTarget;
  EditBuffer* b = FindOpenBuffer(w, U16(project.path));
  std::string bytes;  // the file's own, when no tab holds it
  if (!b) {
    if (auto read = ReadFileBytes(project.path)) bytes = std::move(read).Value();
  }
  const std::u16string text = b ? GetBufferText(*b) : U16(bytes);
  bool changed = false;
  const std::u16string edited = SetWindowsResource(text, target, kIconScript, set, changed);
  if (!changed) return true;
  // A file not open in a tab is edited from its bytes, which must come back
  // as they were wherever the edit leaves them.
  if (const std::u16string problem = b ? std::u16string() : ProjectBytesProblem(project.path, bytes);
      !problem.empty()) {
    ShowDesignerMessage(w, problem);
    return false;
  }
  // A target table whose name is quoted ("my app", "my.app") cannot be
  // followed line by line: its windows table would come out as a header no
  // build reads, or as the table of a new target that parses.
  const auto before = ParseProject(text, project.path), after = ParseProject(edited, project.path);
  if (!after || (before && after.Value().targets != before.Value().targets)) {
    ShowDesignerMessage(w, ProjectNotEditedMessage(project.path));
    return false;
  }
  if (b) {
    ReplaceBufferText(*b, edited);
    // A failed save has said why on the status line, which "Resources
    // saved" must not cover.
    if (!SaveBuffer(w, b, false)) return false;
  } else if (!WriteAtomic(project.path, U8(edited))) {
    ShowDesignerMessage(w, CannotCreateMessage(FileNameOf(U16(project.path))));
    return false;
  }
  return true;
}

void SaveResources(MainWindow& w, ResourceCenter& rc) {
  const std::string path = JoinPath(rc.folder, kFile);
  std::u16string text = WriteResToml(rc.doc);
  // Nothing below may run on a file that was not written: renamed references
  // would point at names the file does not have, and removed files would be
  // gone while the file still lists them.
  bool written = true;
  const std::u16string before = RemoveCarriageReturns(CurrentText(w, path));
  if (FileHoldsResources(w, path, text)) {
    // A pick that changed nothing: the rest still runs for the program,
    // its module made from the file as it stands.
    text = before;
  } else {
    text = KeepResComments(before, text);
    if (EditBuffer* b = FindOpenBuffer(w, U16(path))) {
      ReplaceBufferText(*b, text);
      written = SaveBuffer(w, b, false);
    } else {
      written = static_cast<bool>(WriteAtomic(path, U8(text)));
    }
  }
  if (!written) {
    ShowDesignerMessage(w, CannotCreateMessage(U16(kFile)));
    return;
  }
  // A problem stays on the status line: the icon or the module was not
  // made, and "Resources saved" over it would hide that. The checks' problem
  // comes last, so it is the one shown when there are both.
  const bool iconMade = ApplyAppIcon(w, rc.doc, U16(path));
  const bool generated = RegenerateResourcesCode(w, U16(path), text);
  for (const std::u16string& file : FilesToDelete(rc.doc, rc.edits))
    if (IsResourceFileName(file)) (void)RemoveFile(JoinPath(FilesFolder(rc.folder), U8(file)));
  RegisterProjectResources(w);
  const int32_t renamed = RenameReferences(w, rc.doc, rc.edits);
  const std::u16string mainProblem = MainPatchProblem(PatchProjectMain(w, PatchMainForResources), kResourcesByHand);
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner) BuildLiveControls(b->FormDesigner);
  if (!iconMade || !generated) return;
  if (!mainProblem.empty())
    ShowDesignerMessage(w, mainProblem);
  else if (renamed > 0)
    ShowDesignerMessage(w, FormatText(Translate(u"designer.res_renamed", u"Resources saved; {} references renamed"),
                                      {U16(std::to_string(renamed))}));
  else
    ShowDesignerMessage(w, Translate(u"designer.res_saved", u"Resources saved"));
}

bool OpenResourceCenter(MainWindow& w, std::u16string_view kind, std::u16string_view current,
                        std::u16string& picked, VX_FORM* parent) {
  picked.clear();
  if (!w.ProjectOpen) {
    ShowDesignerMessage(w, Translate(u"designer.res_needs_project",
                                     u"Resources belong to a project: open or make one first"));
    return false;
  }
  if (w.ResourceCenterDialog) return false;
  if (!CreateProjectResources(U16(ProjectDir(w.CurrentProject.path)))) {
    ShowDesignerMessage(w, CannotCreateMessage(U16(kFolder)));
    return false;
  }
  auto rc = std::make_unique<ResourceCenter>();
  rc->userData = &w;
  rc->confirm = ResCenterAsk;
  rc->pickFiles = ResCenterPickFile;
  rc->usedBy = ResCenterWhereUsed;
  // The file open in a tab is edited as the tab shows it: the save below
  // replaces the tab's text, so starting from the disk would drop the edits
  // typed there and not yet saved.
  std::u16string tabText;
  if (EditBuffer* b = FindOpenBuffer(w, ProjectResourcesPath(w))) {
    tabText = RemoveCarriageReturns(GetBufferText(*b));
    rc->openText = &tabText;
  }
  w.ResourceCenterDialog = rc.get();
  BuildResourceCenter(*rc, parent ? parent : w.MainForm, ParentDir(U8(ProjectResourcesPath(w))),
                      std::u16string(kind), std::u16string(current));
  if (!rc->form) {
    w.ResourceCenterDialog = nullptr;
    return false;
  }
  ++w.ModalDepth;
  const bool accepted = RunResourceCenter(*rc);
  --w.ModalDepth;
  w.ResourceCenterDialog = nullptr;
  // A file that did not read opened as an empty list: saving it would drop
  // every resource it lists.
  if (rc->readable && (accepted || ResourceCenterChanged(*rc))) SaveResources(w, *rc);
  bool result = accepted;
  if (accepted) {
    picked = rc->result;
  } else if (!kind.empty() && rc->readable) {
    // The caller's value names a resource that is gone: it is cleared. A
    // renamed one is rewritten by the save.
    std::u16string name = ResourceNameOfRef(current);
    for (const auto& [oldName, newName] : rc->edits.renames)
      if (SameNameIgnoringCase(name, oldName)) {
        name = newName;  // once: names may have traded places
        break;
      }
    result = !name.empty() && FindResource(rc->doc, name) < 0;
  }
  DestroyResourceCenter(*rc);
  return result;
}

bool PickDesignerResource(void* data, DesignSurface* surface, std::u16string_view kind, std::u16string_view current,
                          std::u16string_view property, std::u16string& picked) {
  MainWindow& w = *static_cast<MainWindow*>(data);
  w.AskingDesigner = surface;
  w.PickedProperty = std::u16string(property);
  const bool result = OpenResourceCenter(w, kind, current, picked, nullptr);
  w.AskingDesigner = nullptr;
  w.PickedProperty.clear();
  return result;
}

}  // namespace vx
