/*
 * Writes new forms and new console or GUI projects to disk and then opens them in the window. A
 * form's path is first chosen and checked without touching the disk, then its files are written
 * into a folder named after it, and the explorer is refreshed before the form opens. The project
 * commands write the project file and main program first, then open the project, and last the file
 * to show. A failed write ends in a status-bar message, and files written before it stay on disk.
 */
#include "mainwin/designer_files.h"

#include <string>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "design/codebehind/codebehind.h"
#include "design/formcheck/formcheck.h"
#include "design/formcheck/formnames.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "design/formtree/formtree.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_resources.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

std::u16string Join(std::u16string_view a, std::u16string_view b) { return U16(JoinPath(U8(a), U8(b))); }

bool WriteText(const std::u16string& path, std::u16string_view text) {
  return WriteAtomic(U8(path), U8(text)).Ok();
}

// The name is spliced into source text as a module name (`dim as frmMain.Form mainForm`), so it
// must be an identifier and no reserved word. "form" is refused in any letter case: "frmMain"
// passes, "Form" and "my-form" do not.
bool IsFormName(std::u16string_view name) {
  return IsIdentifier(name) && !ReservedWords(name) && !SameNameIgnoringCase(name, u"form");
}

// A part of a form: its design, any generated half, or a code file with a
// design beside it.
bool IsFormPart(std::u16string_view path) {
  if (HasEndingIgnoringCase(path, u".vxform") || HasEndingIgnoringCase(path, u".design.vexa")) return true;
  if (!HasEndingIgnoringCase(path, u".vexa")) return false;
  // Five is the length of ".vexa": "a/frmX.vexa" is looked up as "a/frmX.vxform". A plain code
  // module with no such design beside it is not part of a form.
  return IsRegularFile(U8(std::u16string(path.substr(0, path.size() - 5)) + u".vxform"));
}

// The project file's name: the folder's name with every character that
// can't stand in an identifier made "_".
std::u16string ProjectNameOf(const std::string& folder) {
  // "my app-2" becomes "my_app_2". Letters outside ASCII turn into "_" too, and a leading digit is
  // kept.
  std::u16string name = U16(LastName(folder));
  for (char16_t& c : name)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')) c = u'_';
  return name;
}

// The three files of form `name` in its folder `dir`.
std::u16string CreateFormFilesIn(const std::u16string& dir, std::u16string_view name) {
  (void)CreateDirAll(U8(dir));  // a failure shows as the failed write below
  FormDoc doc;
  InitFormDoc(doc);
  doc.caption = std::u16string(name);
  doc.width = 480;
  doc.height = 320;
  // This one string is both written as the design file and handed to GenerateFormDesign, so the
  // generated half is made from exactly the text on disk.
  const std::u16string design = WriteFormToml(doc);
  const std::u16string file = std::u16string(name) + u".vxform";
  const std::u16string formPath = Join(dir, file);
  if (!WriteText(formPath, design)) return u"";
  const std::u16string userHalf = Join(dir, std::u16string(name) + u".vexa");
  // A user half already there is kept, as it may hold the user's code; only the design and the
  // generated half are written regardless.
  if (!IsRegularFile(U8(userHalf)) && !WriteText(userHalf, NewUserHalf(doc, name))) return u"";
  const std::u16string generated = GenerateFormDesign(doc, name, file, design);
  if (!WriteGeneratedFile(U8(Join(dir, std::u16string(name) + u".design.vexa")), generated)) return u"";
  return formPath;
}

}  // namespace

// Adds the form's own folder: "/p" and "frmMain" give "/p/frmMain/frmMain.vxform". The result is
// "" when one of the three files could not be written.
std::u16string CreateFormFiles(std::u16string_view folder, std::u16string_view name) {
  return CreateFormFilesIn(Join(folder, name), name);
}

// Only works out the path and creates nothing. The result is "" both when the dialog is cancelled,
// which is silent, and when the name is refused or taken, which is reported. A given path skips
// the dialog but not the checks.
std::u16string NewDesignFilePath(MainWindow& w, std::u16string_view given, std::u16string_view proposal,
                                 std::u16string_view extension) {
  std::u16string path(given);
  if (path.empty()) {
    std::u16string asked = std::u16string(proposal) + std::u16string(extension);
    // A project's designs live in it, whatever file happens to be in front;
    // without one the new design goes beside the file in front.
    std::string folder;
    if (w.ProjectOpen && !w.CurrentProject.path.empty()) folder = ProjectDir(w.CurrentProject.path);
    else if (EditBuffer* b = GetActiveBuffer(w); b && !b->Path.empty()) folder = ParentDir(U8(b->Path));
    if (!folder.empty()) asked = U16(JoinPath(folder, U8(asked)));
    path = AskFileDialog(w, kFileDialogSave, asked);
    if (path.empty()) return u"";
  }
  // Only the stem of the chosen name counts: "/p/frmA.txt" with extension ".vxform" leads to
  // "/p/frmA/frmA.vxform", while "/p/frmA/frmA.vxform" stays as it is.
  const std::u16string stem = FileStem(path);
  if (!IsFormName(stem)) {
    ShowDesignerMessage(w, FormatText(Translate(u"message.bad_form_name", u"{}: a form's name has to be an identifier"), {stem}));
    return u"";
  }
  std::u16string folder = U16(ParentDir(U8(path)));
  // A path chosen inside the design's own folder (letter case aside) must
  // not nest a second one.
  if (!SameNameIgnoringCase(U16(LastName(U8(folder))), stem)) folder = Join(folder, stem);
  const std::u16string target = Join(folder, stem + std::u16string(extension));
  // Only the design file itself blocks the name. A code file of that name in the folder does not,
  // and CreateFormFilesIn leaves it alone.
  if (PathExists(U8(target))) {
    ShowDesignerMessage(w, FormatText(Translate(u"message.form_exists", u"{} already exists"), {stem}));
    return u"";
  }
  return target;
}

bool NewForm(MainWindow& w, std::u16string_view given) {
  const std::u16string target = NewDesignFilePath(w, given, u"frmNew", u".vxform");
  if (target.empty()) return false;
  const std::u16string stem = FileStem(target);
  // The target already lies in the form's own folder, so its parent is passed on directly;
  // CreateFormFiles would add the name a second time.
  const std::u16string made = CreateFormFilesIn(U16(ParentDir(U8(target))), stem);
  if (made.empty()) {
    ShowDesignerMessage(w, CannotCreateMessage(stem));
    return false;
  }
  // The form's folder and files are in the explorer before the form opens,
  // so that its row is the one chosen.
  RefreshExplorerPanel(w);
  return OpenFile(w, made);
}

// The form the user is working on: that of the active tab, else that of the most recent source
// file, or "" when neither leads to a design on disk.
std::u16string CurrentFormFile(MainWindow& w) {
  EditBuffer* active = GetActiveBuffer(w);
  std::u16string path = active ? active->Path : u"";
  if (!IsFormPart(path)) {
    path.clear();
    // The search stops at the first source file in the list, whether or not it belongs to a form;
    // older tabs are not tried after it.
    for (EditBuffer* b : w.Docs.RecentOrder)
      if (b && !b->Path.empty() && IsSourceFileName(b->Path)) {
        path = b->Path;
        break;
      }
    if (!IsFormPart(path)) return u"";
  }
  // The longer ending is tested first because ".design.vexa" also ends in ".vexa":
  // "frmA.design.vexa" has to give "frmA.vxform", not "frmA.design.vxform".
  if (HasEndingIgnoringCase(path, u".design.vexa")) path = path.substr(0, path.size() - 12) + u".vxform";
  else if (HasEndingIgnoringCase(path, u".vexa")) path = path.substr(0, path.size() - 5) + u".vxform";
  return IsRegularFile(U8(path)) ? path : u"";
}

// The project goes into the parent of the form's folder: for "/work/shop/frmMain/frmMain.vxform"
// it is made in "/work/shop" under the name "shop", with frmMain as its first form.
bool MakeProjectForForm(MainWindow& w, std::u16string_view formFile) {
  const std::string formFolder = ParentDir(U8(formFile));
  const std::u16string module = FileStem(formFile);
  // A form becomes a project only from a folder of its own.
  if (!SameNameIgnoringCase(U16(LastName(formFolder)), module)) {
    ShowDesignerMessage(w, CannotCreateMessage(module));
    return false;
  }
  const std::string folder = ParentDir(formFolder);
  const std::string existing = FindProjectFile(folder);
  // A project already there is only opened, together with the form; its files, main.vexa included,
  // are not rewritten.
  if (!existing.empty()) return OpenProjectFile(w, existing) && OpenFile(w, formFile);
  const std::string main = JoinPath(folder, "main.vexa");
  // Without a project a main.vexa may still be the user's own program, so it is refused here
  // before anything is written.
  if (PathExists(main)) {
    ShowDesignerMessage(w, FormatText(Translate(u"message.form_exists", u"{} already exists"), {U16(main)}));
    return false;
  }
  const std::u16string name = ProjectNameOf(folder);
  const std::string projectFile = JoinPath(folder, "project.toml");
  // Each step runs only when those before it succeeded, so one message after the last covers them
  // all.
  bool ok = WriteText(U16(projectFile), NewGuiProjectToml(name));
  if (ok) ok = WriteText(U16(main), MainProgramText(name, module));
  if (ok) ok = CreateProjectTheme(U16(folder));
  if (ok) ok = CreateProjectResources(U16(folder));
  if (!ok) {
    ShowDesignerMessage(w, CannotCreateMessage(name));
    return false;
  }
  return OpenProjectFile(w, projectFile) && OpenFile(w, formFile);
}

// Starts from the same text as a console project and turns its commented-out subsystem line into
// an active GUI setting. Text without that exact line comes back unchanged.
std::u16string NewGuiProjectToml(std::u16string_view name) {
  std::u16string text = NewProjectToml(name, name, u"main.vexa");
  const std::u16string from = u"# subsystem = 'console'";
  const std::u16string to = u"subsystem = 'gui'     ";
  // The search goes on behind the inserted text, so each match is replaced once and the loop ends.
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The order of the generated statements matters: the theme fills `options` before vxApp_Init
// receives them, a failed start ends the program with code 1, and the form is built before its
// handle goes to vxApp_Run, whose result becomes the exit code.
std::u16string MainProgramText(std::u16string_view name, std::u16string_view formModule) {
  const std::u16string n(name), m(formModule);
  return u"' " + n + u": starts the program and shows its first form.\n"
         u"#import \"vendor/vxControls/vxApp\"\n"
         u"#import \"./appResources\"\n"
         u"#import \"./appTheme\"\n"
         u"#import \"./" + m + u"\"\n"
         u"using vxApp\n"
         u"\n"
         u"dim as VXAPP_OPTIONS options\n"
         u"appResources.Register( )\n"
         u"appTheme.ApplyOptions( options )\n"
         u"if vxApp_Init( options ) = false then end 1\n"
         u"appTheme.Install( )\n"
         u"dim as " + m + u".Form mainForm\n"
         u"mainForm.Build( )\n"
         u"end vxApp_Run( mainForm.Handle )\n";
}

// An existing theme file counts as success and is left alone, its generated module included.
bool CreateProjectTheme(std::u16string_view projectFolder) {
  const std::u16string dir = Join(projectFolder, u"appTheme");
  const std::u16string file = Join(dir, u"appTheme.vxtheme");
  if (IsRegularFile(U8(file))) return true;
  (void)CreateDirAll(U8(dir));
  const std::u16string text = NewThemeText(u"Default");
  ThemeDoc doc;
  std::u16string failure;
  // The new text is read back first because the generator works from the ThemeDoc; when it does
  // not read, neither file is written.
  bool ok = ReadThemeToml(text, doc, failure) && WriteText(file, text);
  if (ok) ok = WriteText(Join(dir, u"appTheme.design.vexa"), GenerateAppTheme(doc, u"appTheme", u"appTheme.vxtheme", text));
  // Failures above travel through `ok` rather than returning early, so the document is released on
  // each path that declared it.
  FreeThemeDoc(doc);
  return ok;
}

namespace {

// The folder of a new project: asked for when not given ("myapp"
// proposed), refused when it holds a project already or a main.vexa the
// new project would write over, made with its parents. False when there
// is none to use.
bool PrepareProjectFolder(MainWindow& w, std::u16string_view given, std::u16string& folder) {
  folder = std::u16string(given);
  if (folder.empty()) {
    folder = AskFileDialog(w, kFileDialogSave, u"myapp");
    if (folder.empty()) return false;
  }
  // A project file is looked for first and is the one named in the message; main.vexa is checked
  // only when there is none.
  std::string existing = FindProjectFile(U8(folder));
  if (existing.empty() && PathExists(JoinPath(U8(folder), "main.vexa"))) existing = JoinPath(U8(folder), "main.vexa");
  if (!existing.empty()) {
    ShowDesignerMessage(w, FormatText(Translate(u"message.form_exists", u"{} already exists"), {U16(existing)}));
    return false;
  }
  (void)CreateDirAll(U8(folder));
  // True means the folder may be used, not that it was made: a failure to create it shows when the
  // caller writes its first file.
  return true;
}

}  // namespace

bool NewConsoleProject(MainWindow& w, std::u16string_view given) {
  std::u16string folder;
  if (!PrepareProjectFolder(w, given, folder)) return false;
  const std::u16string name = U16(LastName(NormalisePath(U8(folder))));
  const std::u16string projectFile = Join(folder, u"project.toml");
  const std::u16string main = Join(folder, u"main.vexa");
  // The main program is not attempted when the project file could not be written.
  if (!WriteText(projectFile, NewProjectToml(name, name, u"main.vexa")) ||
      !WriteText(main, NewFileTemplate(1))) {
    ShowDesignerMessage(w, CannotCreateMessage(name));
    return false;
  }
  if (!OpenProjectFile(w, U8(projectFile))) return false;
  return OpenFile(w, main);
}

bool NewGuiProject(MainWindow& w, std::u16string_view given) {
  std::u16string folder;
  if (!PrepareProjectFolder(w, given, folder)) return false;
  const std::u16string name = U16(LastName(NormalisePath(U8(folder))));
  const std::u16string projectFile = Join(folder, u"project.toml");
  bool ok = WriteText(projectFile, NewGuiProjectToml(name));
  // The module name here must match the form made below, since the main program imports it and
  // declares its first form from it.
  if (ok) ok = WriteText(Join(folder, u"main.vexa"), MainProgramText(name, u"frmMain"));
  if (ok) ok = CreateProjectTheme(folder);
  if (ok) ok = CreateProjectResources(folder);
  // The form is made even when a step before failed, so the user keeps it.
  const std::u16string form = CreateFormFiles(folder, u"frmMain");
  // A failure in an earlier step is reported here even though the form was made, and then nothing
  // is opened.
  if (!ok || form.empty()) {
    ShowDesignerMessage(w, CannotCreateMessage(name));
    return false;
  }
  if (!OpenProjectFile(w, U8(projectFile))) return false;
  return OpenFile(w, form);
}

}  // namespace vx
