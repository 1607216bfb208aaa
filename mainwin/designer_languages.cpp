#include "mainwin/designer_languages.h"

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "design/formgen/source_hash.h"
#include "design/formtree/formtree.h"
#include "design/mainpatch/mainpatch.h"
#include "design/surface/surface.h"
#include "dialogs/languages_dialog.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_surface.h"
#include "mainwin/hooks.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

constexpr char kLanguagesFolder[] = "appLanguages";
constexpr char kLanguagesFile[] = "appLanguages.vxlang";
// How deep below the project folder forms are looked for.
constexpr int kFormSearchDepth = 8;

std::string ListFolder(const MainWindow& w) { return ParentDir(U8(LanguagesFilePath(w))); }

// Folders that hold no forms of the project: hidden ones, the build's output
// and the resources' copied files.
bool SkipsFolder(const std::string& name) {
  return name.empty() || name[0] == '.' || SameNameIgnoringCase(U16(name), u"out") ||
         SameNameIgnoringCase(U16(name), u"files");
}

void ListFormFiles(const std::string& folder, int depth, std::vector<std::string>& out) {
  auto entries = ListDirectory(folder);
  if (!entries) return;
  std::vector<DirEntry> sorted = entries.Value();
  std::sort(sorted.begin(), sorted.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  for (const DirEntry& e : sorted) {
    const std::string path = JoinPath(folder, e.name);
    if (e.isLink) continue;  // a link may lead anywhere, the project itself included
    if (e.isDirectory) {
      if (depth < kFormSearchDepth && !SkipsFolder(e.name)) ListFormFiles(path, depth + 1, out);
    } else if (e.isFile && HasEndingIgnoringCase(U16(e.name), u".vxform")) {
      out.push_back(path);
    }
  }
}

// A form document as the user sees it: an open designer's (unsaved changes
// included), else the file's.
bool FormDocOf(MainWindow& w, const std::string& path, FormDoc& form) {
  if (EditBuffer* b = FindOpenBuffer(w, U16(path)); b && b->FormDesigner) {
    form = b->FormDesigner->Form;
    return true;
  }
  std::u16string error;
  return ParseFormToml(ReadTextPreferBuffer(w, U16(path)), form, error);
}

// The message without the path the generator put in front of it.
std::u16string WithoutPath(const std::string& path, std::u16string message) {
  const std::u16string prefix = U16(path) + u": ";
  if (message.compare(0, prefix.size(), prefix) == 0) message.erase(0, prefix.size());
  return message;
}

// The text of a language file that the dialog edits and writes back: the
// open tab's, else the file's. A file on disk that is not UTF-8 (a table
// another editor saved in Latin-1) would read with its accented letters
// replaced, and saving would write the replacements over them: it is
// refused, with `failure` saying why.
bool ReadLanguageFile(MainWindow& w, const std::string& path, std::u16string& text, std::u16string& failure) {
  if (FindOpenBuffer(w, U16(path)) || !IsRegularFile(path)) {
    text = ReadTextPreferBuffer(w, U16(path));
    return true;
  }
  auto bytes = ReadFileBytes(path);
  std::string_view b = bytes ? std::string_view(bytes.Value()) : std::string_view();
  const bool utf16 = b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF");
  if (b.starts_with("\xEF\xBB\xBF")) b.remove_prefix(3);
  if (bytes && !utf16 && !IsValidUtf8(b)) {
    failure = Translate(u"designer.lang_not_utf8", u"not UTF-8 text: save it as UTF-8, then try again");
    return false;
  }
  text = ReadTextPreferBuffer(w, U16(path));
  return true;
}

// Reads every language's table: a table file that is neither there nor open
// gives an empty table; a table without a name takes the language's.
bool ReadCatalogs(MainWindow& w, const LangTable& table, std::vector<LangCatalog>& out) {
  const std::string folder = ListFolder(w);
  for (const LangEntry& e : table.languages) {
    LangCatalog catalog;
    const std::string file = LangCatalogFile(folder, e.code);
    if (!file.empty() && (IsRegularFile(file) || FindOpenBuffer(w, U16(file)))) {
      std::u16string failure, text;
      if (!ReadLanguageFile(w, file, text, failure) || !ReadLangCatalog(text, catalog, failure)) {
        ShowDesignerMessage(w, LangCatalogPath(e.code) + u": " + failure);
        return false;
      }
    }
    if (catalog.name.empty()) catalog.name = e.name;
    out.push_back(std::move(catalog));
  }
  return true;
}

// Whether a table's file (an open tab's text first) already holds what the
// dialog would write. Such a file is left alone: a save would only drop what
// the writer does not keep, a translator's comments, tables of notes, its
// CR LF line ends, from a table the user did not change.
bool TableFileHolds(MainWindow& w, const std::string& file, const std::u16string& text) {
  if (!IsRegularFile(file) && !FindOpenBuffer(w, U16(file))) return false;
  std::u16string now, failure;
  LangCatalog there;
  return ReadLanguageFile(w, file, now, failure) && ReadLangCatalog(now, there, failure) &&
         WriteLangCatalog(there) == text;
}

// The same for the list itself.
bool ListFileHolds(MainWindow& w, const std::string& file, const std::u16string& text) {
  if (!IsRegularFile(file) && !FindOpenBuffer(w, U16(file))) return false;
  std::u16string now, failure;
  LangTable there;
  return ReadLanguageFile(w, file, now, failure) && ReadLangToml(now, there, failure) && there.notes.empty() &&
         WriteLangToml(there) == text;
}

// A project's first list: the lang folder, the default list and its module.
bool CreateLanguagesFile(MainWindow& w, const std::u16string& listPath) {
  const std::string path = U8(listPath), folder = ParentDir(path);
  const std::u16string text = DefaultLangToml();
  LangTable table;
  std::u16string failure;
  const bool made = CreateDirAll(JoinPath(folder, "lang")).Ok() && ReadLangToml(text, table, failure) &&
                    WriteAtomic(path, U8(text)).Ok() &&
                    WriteGeneratedFile(GeneratedFilePath(path),
                                       GenerateAppLanguages(table, U16(kLanguagesFolder), U16(kLanguagesFile), text));
  if (!made) ShowDesignerMessage(w, CannotCreateMessage(U16(kLanguagesFolder)));
  return made;
}

bool AskThroughWindow(void* data, const std::u16string& question) {
  return LanguagesDialogAsk(*static_cast<MainWindow*>(data), question);
}

// main.vexa registers the languages (an open tab gets the lines, unsaved, for
// the user to see); false when it offers no place for the lines or could
// not be written.
bool PatchMainProgram(MainWindow& w) {
  const std::u16string problem = MainPatchProblem(PatchProjectMain(w, PatchMainForLanguages), kLanguagesByHand);
  if (problem.empty()) return true;
  ShowDesignerMessage(w, problem);
  return false;
}

}  // namespace

std::u16string LanguagesFilePath(const MainWindow& w) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return u"";
  return U16(JoinPath(JoinPath(ProjectDir(w.CurrentProject.path), kLanguagesFolder), kLanguagesFile));
}

std::u16string ReadTextPreferBuffer(MainWindow& w, const std::u16string& path) {
  if (EditBuffer* b = FindOpenBuffer(w, path)) return RemoveCarriageReturns(GetBufferText(*b));
  auto text = ReadAllText(U8(path));
  return text ? RemoveCarriageReturns(text.Value()) : std::u16string();
}

bool WriteTextThroughBuffer(MainWindow& w, const std::u16string& path, const std::u16string& text) {
  if (EditBuffer* b = FindOpenBuffer(w, path)) {
    if (RemoveCarriageReturns(GetBufferText(*b)) == text) return true;
    ReplaceBufferText(*b, text);
    return SaveBuffer(w, b, false);
  }
  const std::string file = U8(path);
  if (IsRegularFile(file) && ReadTextPreferBuffer(w, path) == text) return true;
  if (CreateDirAll(ParentDir(file)).Ok() && WriteAtomic(file, U8(text)).Ok()) return true;
  ShowDesignerMessage(w, CannotCreateMessage(FileNameOf(path)));
  return false;
}

bool GenerateLanguagesCode(MainWindow& w, const std::u16string& listPath, const std::u16string& text) {
  const std::string path = U8(listPath);
  const DesignOutput out = GenerateFromLanguagesText(path, text);
  if (!out.ok) {
    const std::u16string problem = out.messages.empty()
                                       ? Translate(u"message.cannot_read", u"can't be read")
                                       : WithoutPath(path, out.messages.front());
    ShowDesignerMessage(w, FileNameOf(listPath) + u": " + problem);
    return false;
  }
  const std::string generated = GeneratedFilePath(path);
  if (IsGeneratedFileCurrent(generated, out.text)) return true;
  auto written = WriteGeneratedFile(generated, out.text);
  if (written) return true;
  ShowDesignerMessage(w, CannotCreateMessage(FileNameOf(U16(generated)), written.Failure()));
  return false;
}

bool RegenerateLanguagesCode(MainWindow& w) {
  const std::u16string path = LanguagesFilePath(w);
  if (path.empty() || !IsRegularFile(U8(path))) return true;
  return GenerateLanguagesCode(w, path, ReadTextPreferBuffer(w, path));
}

bool IsLanguageTablePath(const MainWindow& w, std::u16string_view path) {
  const std::u16string listPath = LanguagesFilePath(w);
  if (listPath.empty() || !HasEndingIgnoringCase(path, u".toml")) return false;
  return SamePath(ParentDir(U8(path)), JoinPath(ListFolder(w), "lang"));
}

void CopyBuildLanguages(MainWindow& w, const std::u16string& programPath) {
  const std::u16string listPath = LanguagesFilePath(w);
  if (listPath.empty() || programPath.empty() || !IsRegularFile(U8(listPath))) return;
  LangTable table;
  std::u16string failure;
  if (!ReadLangToml(ReadTextPreferBuffer(w, listPath), table, failure)) return;
  const std::string folder = ParentDir(U8(listPath));
  const std::string target = JoinPath(ParentDir(U8(programPath)), "lang");
  for (const LangEntry& e : table.languages) {
    const std::string source = LangCatalogFile(folder, e.code);
    if (source.empty() || !IsRegularFile(source)) continue;
    const std::string copy = JoinPath(target, LastName(source));
    // The program reads a table beside it over its built-in one: a copy an
    // earlier build left there, while the language was not built in, would
    // show its old texts in place of the ones built in now.
    if (e.embed && !IsRegularFile(copy)) continue;
    if (!CreateDirAll(target).Ok()) return;
    (void)CopyFile(source, copy, CopyExisting::Replace);
  }
}

namespace {

// Moves the keys of one control of the form `form` to its new name in every
// table; true when any table changed.
bool MoveControlKeys(MainWindow& w, const std::u16string& form, std::u16string_view oldName,
                     std::u16string_view newName) {
  const std::u16string listPath = LanguagesFilePath(w);
  if (listPath.empty() || !IsRegularFile(U8(listPath))) return false;
  LangTable table;
  std::u16string failure;
  if (!ReadLangToml(ReadTextPreferBuffer(w, listPath), table, failure)) return false;
  const std::u16string oldPrefix = form + u"." + std::u16string(oldName) + u".";
  const std::u16string newPrefix = form + u"." + std::u16string(newName) + u".";
  const std::string folder = ParentDir(U8(listPath));
  bool moved = false;
  for (const LangEntry& e : table.languages) {
    const std::string file = LangCatalogFile(folder, e.code);
    if (file.empty()) continue;
    LangCatalog catalog;
    std::u16string text;
    if (!ReadLanguageFile(w, file, text, failure) || !ReadLangCatalog(text, catalog, failure)) continue;
    if (RenameCatalogKeys(catalog, oldPrefix, newPrefix) > 0) {
      WriteTextThroughBuffer(w, U16(file), KeepTomlComments(text, WriteLangCatalog(catalog)));
      moved = true;
    }
  }
  return moved;
}

}  // namespace

void RenameControlInLanguages(MainWindow& w, ::DesignSurface* surface, std::u16string_view oldName,
                              std::u16string_view newName) {
  if (!surface || !surface->Form.translate) return;
  EditBuffer* b = BufferOfSurface(w, surface);
  if (!b || b->Path.empty()) return;
  if (MoveControlKeys(w, FileStem(b->Path), oldName, newName))
    b->TableRenames.emplace_back(std::u16string(oldName), std::u16string(newName));
}

void TakeBackTableRenamesOf(MainWindow& w, EditBuffer& buffer, const std::u16string& formPath) {
  // Latest first, so a name given twice goes back through the names it had.
  for (auto it = buffer.TableRenames.rbegin(); it != buffer.TableRenames.rend(); ++it)
    (void)MoveControlKeys(w, FileStem(formPath), it->second, it->first);
  buffer.TableRenames.clear();
}

void TakeBackTableRenames(MainWindow& w, EditBuffer& buffer) { TakeBackTableRenamesOf(w, buffer, buffer.Path); }

std::vector<FormText> CollectFormTexts(MainWindow& w, std::vector<std::u16string>* unread) {
  std::vector<FormText> texts;
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return texts;
  std::vector<std::string> paths;
  ListFormFiles(ProjectDir(w.CurrentProject.path), 0, paths);
  for (const std::string& path : paths) {
    FormDoc form;
    const std::u16string stem = FileStem(U16(path));
    if (!FormDocOf(w, path, form)) {
      if (unread) unread->push_back(stem);
      continue;
    }
    if (!form.translate) continue;
    std::vector<std::u16string> problems;
    ValidateForm(form, stem, problems);
    if (!problems.empty()) {
      if (unread) unread->push_back(stem);
      continue;
    }
    for (auto& [key, text] : CollectFormTexts(form, stem)) texts.push_back(FormText{key, text});
  }
  return texts;
}

bool LanguagesDialogAsk(MainWindow& w, const std::u16string& question) { return Ask(w, question, kAskYesNo) == kIdYes; }

bool OpenLanguagesDialog(MainWindow& w, ::DesignSurface* surface) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) {
    ShowDesignerMessage(w, Translate(u"designer.lang_needs_project",
                                     u"Languages belong to a project: open or make one first"));
    return false;
  }
  if (w.LanguagesDialog) return false;
  const std::u16string listPath = LanguagesFilePath(w);
  if (!IsRegularFile(U8(listPath)) && !CreateLanguagesFile(w, listPath)) return false;

  std::u16string currentForm;
  if (surface) {
    if (EditBuffer* b = BufferOfSurface(w, surface); b && !b->Path.empty()) currentForm = FileStem(b->Path);
    if (!surface->Form.translate) {
      FormDoc changed = surface->Form;
      changed.translate = 1;
      const std::u16string problem = ApplyFormDoc(surface, changed, true, u"");
      if (!problem.empty()) {
        ShowDesignerMessage(w, problem);
        return false;
      }
    }
  }

  LangTable table;
  std::u16string failure, listText;
  if (!ReadLanguageFile(w, U8(listPath), listText, failure) || !ReadLangToml(listText, table, failure)) {
    ShowDesignerMessage(w, FileNameOf(listPath) + u": " + failure);
    return false;
  }
  std::vector<LangCatalog> catalogs;
  if (!ReadCatalogs(w, table, catalogs)) return false;
  std::vector<std::u16string> unreadForms;
  const std::vector<FormText> texts = CollectFormTexts(w, &unreadForms);

  auto dialog = std::make_unique<::LanguagesDialog>();
  dialog->unreadForms = std::move(unreadForms);
  dialog->confirmData = &w;
  dialog->confirm = AskThroughWindow;
  w.LanguagesDialog = dialog.get();
  ::OpenLanguagesDialog(*dialog, w.MainForm, table, catalogs, texts, currentForm);
  if (!dialog->form) {
    w.LanguagesDialog = nullptr;
    return false;
  }
  ++w.ModalDepth;
  const bool accepted = RunLanguagesDialog(*dialog);
  --w.ModalDepth;
  w.LanguagesDialog = nullptr;
  if (accepted && LanguagesChanged(*dialog)) SaveLanguages(w, *dialog);
  DestroyLanguagesDialog(*dialog);
  UpdateMainWindow(w);
  return accepted;
}

void SaveLanguages(MainWindow& w, ::LanguagesDialog& dialog) {
  const std::u16string listPath = LanguagesFilePath(w);
  if (listPath.empty()) return;
  const std::string folder = ParentDir(U8(listPath));
  std::vector<std::u16string> written;
  for (size_t i = 0; i < dialog.langs.languages.size() && i < dialog.catalogs.size(); ++i) {
    const LangEntry& e = dialog.langs.languages[i];
    LangCatalog& catalog = dialog.catalogs[i];
    catalog.name = e.name;
    const std::string file = LangCatalogFile(folder, e.code);
    if (file.empty()) {  // the dialog's checks let no such code through
      ShowDesignerMessage(w, CannotCreateMessage(LangCatalogPath(e.code)));
      return;
    }
    const std::u16string text = WriteLangCatalog(catalog);
    // A translator's comments stay by the texts they were written beside.
    if (!TableFileHolds(w, file, text) &&
        !WriteTextThroughBuffer(w, U16(file), KeepTomlComments(ReadTextPreferBuffer(w, U16(file)), text)))
      return;
    written.push_back(LowerText(e.code));
  }
  // The list first: while it is not written the old list still names the
  // languages given up, and their tables must still be there for it.
  std::u16string listText = WriteLangToml(dialog.langs);
  if (ListFileHolds(w, U8(listPath), listText)) {
    listText = ReadTextPreferBuffer(w, listPath);
  } else {
    listText = KeepLangListComments(ReadTextPreferBuffer(w, listPath), listText, RecodedLanguages(dialog));
    if (!WriteTextThroughBuffer(w, listPath, listText)) return;
  }
  for (const std::u16string& code : CodesToDelete(dialog))
    if (std::find(written.begin(), written.end(), LowerText(code)) == written.end())
      (void)DeleteLangCatalogFile(folder, code);
  // The files are written: main still gets its lines when the module could
  // not be made, but the status line keeps saying why.
  const bool generated = GenerateLanguagesCode(w, listPath, listText);
  if (!dialog.langs.languages.empty() && !PatchMainProgram(w)) return;
  if (generated) ShowDesignerMessage(w, Translate(u"designer.lang_saved", u"Languages saved"));
}

void EditLanguagesOfSurface(void* data, ::DesignSurface* surface) {
  if (data) OpenLanguagesDialog(*static_cast<MainWindow*>(data), surface);
}

}  // namespace vx
