#include "mainwin/hooks.h"

#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"
#include "platform/spawn.h"
#include "base/text.h"
#include "vxControls/vxFileDialog/vxFileDialog.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxMessageBox/vxMessageBox.h"

#include <SDL3_ttf/SDL_ttf.h>

namespace vx {
namespace {

struct ButtonRow {
  const char16_t* key;
  const char16_t* english;
  int32_t id;
};

// The buttons of each set, left to right.
std::vector<ButtonRow> ButtonsOfSet(int32_t set) {
  const ButtonRow ok{u"button.ok", u"OK", kIdOk};
  const ButtonRow cancel{u"button.cancel", u"Cancel", kIdCancel};
  const ButtonRow yes{u"button.yes", u"Yes", kIdYes};
  const ButtonRow no{u"button.no", u"No", kIdNo};
  const ButtonRow retry{u"button.retry", u"Retry", kIdRetry};
  const ButtonRow save{u"button.save", u"Save", kIdSave};
  const ButtonRow dontSave{u"button.dont_save", u"Don't Save", kIdDontSave};
  switch (set) {
    case kAskOkCancel: return {ok, cancel};
    case kAskYesNo:
    case kAskYesNoDefaultNo: return {yes, no};
    case kAskYesNoCancel: return {yes, no, cancel};
    case kAskRetryCancel: return {retry, cancel};
    case kAskSaveDontSaveCancel: return {save, dontSave, cancel};
    default: return {ok};
  }
}

// Every source kind the explorer lists, then the other files a vexa program
// is made of (include files of older code, forms), so a file the explorer
// shows is never hidden by the dialog's source filter.
std::u16string SourcePatterns() {
  std::u16string patterns;
  for (std::u16string_view ext : kSourceExtensions) {
    patterns += ext;
    patterns += u';';
  }
  return patterns + u"bi;inc;vxform";
}

// The name of a filter in the interface language. "|" separates names from
// patterns in the filter text (and again in what the chooser is told), so a
// translation holding one would shift every name after it onto a pattern,
// and the chooser refuses a pattern with blanks or letters outside ASCII:
// the dialog would not open at all. The bar is shown as a broken bar.
std::u16string FilterName(std::u16string_view key, std::u16string_view english) {
  std::u16string name = Translate(key, english);
  for (char16_t& c : name)
    if (c == u'|') c = u'\u00A6';
  return name;
}

std::u16string AllFilesFilterName() { return FilterName(u"dialog.filter_all", u"All files"); }

std::u16string DefaultFilter() {
  const std::u16string sources = SourcePatterns();
  return FilterName(u"dialog.filter_sources_projects", u"vexa sources and projects") + u"|" + sources + u";toml|" +
         FilterName(u"dialog.filter_sources", u"vexa sources") + u"|" + sources + u"|TOML|toml|" +
         AllFilesFilterName() + u"|*";
}

// A design file is saved under its own kind: the sources' filter would
// name the wrong thing and offer extensions the file cannot have.
struct DesignFilterRow {
  std::u16string_view extension;  // with its dot
  std::u16string_view key, english;
};
constexpr DesignFilterRow kDesignFilters[] = {
    {u".vxform", u"dialog.filter_forms", u"Forms"},
    {u".vxreport", u"dialog.filter_reports", u"Reports"},
};

const DesignFilterRow* DesignFilterOf(std::u16string_view path) {
  const std::u16string name = LowerText(path);
  for (const DesignFilterRow& row : kDesignFilters)
    if (std::u16string_view(name).ends_with(row.extension)) return &row;
  return nullptr;
}

}  // namespace

VX_WIDGET* CreateMessageBox(VX_WIDGET* parent, const std::u16string& text, int32_t buttons, TTF_Font* iconFont) {
  VX_WIDGET* box = vxMessageBox_Create(parent);
  if (!box) return nullptr;
  if (VX_FORM* form = vxForm_FromWidget(parent)) {
    TTF_Font* icon = iconFont ? iconFont : vxForm_Font(form, VXFONT_GLYPH_LARGE);
    if (iconFont) {
      const int32_t side = TTF_GetFontHeight(iconFont);
      vxMessageBox_SetIconSize(box, side, side);
    }
    vxMessageBox_SetFonts(box, vxForm_Font(form, VXFONT_UI), icon);
    vxMessageBox_SetCloseFont(box, vxForm_Font(form, VXFONT_GLYPH));
  }
  vxMessageBox_SetTitle(box, u"vxEdit");
  vxMessageBox_SetText(box, text);
  vxMessageBox_SetKind(box, buttons == kAskOk ? VX_MSGBOX_INFO : VX_MSGBOX_QUESTION);
  const std::vector<ButtonRow> rows = ButtonsOfSet(buttons);
  for (const ButtonRow& row : rows) vxMessageBox_AddButton(box, Translate(row.key, row.english), row.id);
  vxMessageBox_SetDefaultButton(box, buttons == kAskYesNoDefaultNo ? 1 : 0);
  vxMessageBox_SetCancelResult(box, rows.back().id);
  return box;
}

int32_t DefaultAsk(VX_FORM* form, const std::u16string& text, int32_t buttons) {
  if (!form) return 0;
  MainWindow* window = WindowOfForm(form);
  VX_WIDGET* box = CreateMessageBox(vxForm_Widget(form), text, buttons, window ? window->MessageIconFont : nullptr);
  if (!box) return 0;
  if (window) ++window->ModalDepth;
  const int32_t result = vxMessageBox_ShowModal(box);
  if (window) --window->ModalDepth;
  vxMessageBox_Destroy(box);
  return result;
}

std::u16string FileDialogFilter(int32_t kind) {
  const std::u16string all = AllFilesFilterName();
  switch (kind) {
    case kFileDialogOpenResources:
      return all + u"|*|" + FilterName(u"dialog.filter_resources", u"Images and fonts") +
             u"|png;jpg;jpeg;bmp;ico;gif;webp;tga;svg;ttf;otf";
    case kFileDialogCompiler:
      return u"";  // the compiler is a plain program here: every file is offered
    case kFileDialogFonts:
      return FilterName(u"dialog.filter_fonts", u"Fonts") + u"|ttf;otf|" + all + u"|*";
    default:
      return DefaultFilter();
  }
}

std::u16string FileDialogFilter(int32_t kind, std::u16string_view initialPath) {
  const DesignFilterRow* design = kind == kFileDialogSave ? DesignFilterOf(initialPath) : nullptr;
  if (!design) return FileDialogFilter(kind);
  return FilterName(design->key, design->english) + u"|" + std::u16string(design->extension.substr(1)) + u"|" +
         AllFilesFilterName() + u"|*";
}

std::u16string ShowFileDialog(VX_FORM* form, int32_t kind, const std::u16string& initial) {
  VX_HOST* owner = form ? vxForm_Host(form) : nullptr;
  const std::u16string filter = FileDialogFilter(kind, initial);
  if (kind == kFileDialogSave) return vxFileDialog_Save(owner, filter, initial);
  // A chooser told a folder without its trailing separator shows the
  // folder's parent with the folder picked out; the user wants to be in it.
  std::u16string initialPath = initial;
  if (!initialPath.empty() && initialPath.back() != u'/' && IsDirectory(Utf8FromUtf16(initialPath)))
    initialPath += u'/';
  if (kind == kFileDialogOpenMany || kind == kFileDialogOpenResources) {
    std::vector<std::u16string> paths;
    if (!vxFileDialog_Run(VX_DIALOG_OPEN, owner, filter, initialPath, true, paths)) return u"";
    std::u16string joined;
    for (const std::u16string& p : paths) {
      if (p.empty()) continue;
      if (!joined.empty()) joined += u'\n';
      joined += p;
    }
    return joined;
  }
  return vxFileDialog_Open(owner, filter, initialPath);
}

std::u16string DefaultFileDialog(VX_FORM* form, int32_t kind, const std::u16string& initialPath) {
  MainWindow* window = WindowOfForm(form);
  if (window) ++window->ModalDepth;
  std::u16string result = ShowFileDialog(form, kind, initialPath);
  if (window) --window->ModalDepth;
  // Without a desktop file chooser SDL answers at once with an error, which
  // would otherwise look like a cancel: the user is told what is missing.
  const std::u16string failure =
      result.empty()
          ? vxFileDialog_LastFailureText(Translate(u"message.no_file_chooser", u"no desktop file chooser was found"))
          : std::u16string();
  if (window && !failure.empty()) {
    const std::u16string text = FormatText(Translate(u"message.no_file_dialog",
                                                     u"No file dialog could be shown: {}. Install zenity (or a desktop "
                                                     u"portal, xdg-desktop-portal) to choose files by name."),
                                           {failure});
    Ask(*window, text, kAskOk);
  }
  return result;
}

std::vector<std::pair<std::u16string, std::u16string>> SplitEnvironment(const std::vector<std::u16string>& entries) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (const std::u16string& e : entries) {
    const size_t eq = e.find(u'=');
    if (eq == std::u16string::npos || eq == 0) continue;
    out.emplace_back(e.substr(0, eq), e.substr(eq + 1));
  }
  return out;
}

bool DefaultSpawn(const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
                  const std::vector<std::u16string>& environment) {
  if (arguments.empty()) return false;
  std::vector<std::string> args;
  for (const std::u16string& a : arguments) args.push_back(Utf8FromUtf16(a));
  std::vector<std::pair<std::string, std::string>> env;
  for (const auto& [name, value] : SplitEnvironment(environment))
    env.emplace_back(Utf8FromUtf16(name), Utf8FromUtf16(value));
  return SpawnDetached(args, Utf8FromUtf16(workingDir), env);
}

std::u16string NewFileTemplate(int32_t kind) {
  switch (kind) {
    case 1: return u"' A console program.\n\nprint \"Hello from vexa\"\n";
    case 2:
      return u"' A module: what it makes public, its importers see.\n#module \"mymodule\"\n\npublic sub Hello( )\n"
             u"    print \"Hello from mymodule\"\nend sub\n";
    case 3: return u"' A header: what #include brings in.\n#pragma once\n\ndeclare sub Hello( )\n";
    // A library's main file is compiled as the target itself, where a
    // #module line is refused: a module lives in a folder of its name and
    // is imported, not built as a target.
    case 4:
      return u"' A library: what it makes public, the programs that link it can call.\n\npublic sub Hello( )\n"
             u"    print \"Hello from the library\"\nend sub\n";
    default: return u"";
  }
}

void FillDefaultHooks(MainWindow& window) {
  if (!window.AskHook) window.AskHook = DefaultAsk;
  if (!window.FileDialogHook) window.FileDialogHook = DefaultFileDialog;
  if (!window.SpawnHook) window.SpawnHook = DefaultSpawn;
}

int32_t Ask(MainWindow& window, const std::u16string& text, int32_t buttons) {
  return window.AskHook ? window.AskHook(window.MainForm, text, buttons) : 0;
}

std::u16string AskFileDialog(MainWindow& window, int32_t kind, const std::u16string& initialPath) {
  return window.FileDialogHook ? window.FileDialogHook(window.MainForm, kind, initialPath) : u"";
}

bool Spawn(MainWindow& window, const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
           const std::vector<std::u16string>& environment) {
  return window.SpawnHook ? window.SpawnHook(arguments, workingDir, environment) : false;
}

bool HasDefaultSpawnHook(const MainWindow& window) {
  using Start = decltype(&DefaultSpawn);
  const Start* start = window.SpawnHook.target<Start>();
  return start && *start == &DefaultSpawn;
}

}  // namespace vx
