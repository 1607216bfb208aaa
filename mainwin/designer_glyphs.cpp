#include "mainwin/designer_glyphs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/glyphfont/glyphfont.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/textcase/textcase.h"
#include "core/tomledit/tomledit.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/formgen/source_hash.h"
#include "design/formtree/formtree.h"
#include "design/mainpatch/mainpatch.h"
#include "design/surface/surface.h"
#include "dialogs/glyph_picker.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_common.h"
#include "mainwin/hooks.h"
#include "mainwin/intel_window.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {
namespace {

GlyphFontsDoc& Doc(MainWindow& w) {
  if (!w.GlyphsDoc) w.GlyphsDoc = MakeOwned(new GlyphFontsDoc);
  return *w.GlyphsDoc;
}

std::string Package(MainWindow& w) { return U8(FindPackageFolder(w)); }

// The glyph file's text on disk; "" when it is missing or can't be read.
std::u16string DiskText(const std::string& path) {
  if (!IsRegularFile(path)) return {};
  auto bytes = ReadFileBytes(path);
  return bytes ? U16(bytes.Value()) : std::u16string();
}

// The text of a file as the user sees it: the open tab's, else the disk's
// (an unreadable file counts as empty).
std::u16string TextPreferBuffer(MainWindow& w, const std::string& path) {
  if (EditBuffer* b = FindOpenBuffer(w, U16(path))) return GetBufferText(*b);
  auto bytes = ReadFileBytes(path);
  return bytes ? U16(bytes.Value()) : std::u16string();
}

// The project's .vxform and .vxtheme files, below its folder down to 8
// levels, leaving out the build folder "out" and hidden folders; by name in
// each folder, so that every run numbers new glyphs in the same order.
void ListProjectDesignFiles(const std::string& folder, std::vector<std::string>& out, int32_t depth) {
  if (depth >= 9) return;
  auto entries = ListDirectory(folder);
  if (!entries) return;
  std::sort(entries.Value().begin(), entries.Value().end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  for (const DirEntry& e : entries.Value()) {
    const std::string path = JoinPath(folder, e.name);
    if (e.isDirectory) {
      if (!e.name.empty() && e.name[0] != '.' && !SameNameIgnoringCase(U16(e.name), u"out"))
        ListProjectDesignFiles(path, out, depth + 1);
    } else if (e.isFile && (HasEndingIgnoringCase(U16(e.name), u".vxform") ||
                            HasEndingIgnoringCase(U16(e.name), u".vxtheme"))) {
      out.push_back(path);
    }
  }
}

std::vector<std::string> ProjectDesignFiles(const MainWindow& w) {
  std::vector<std::string> files;
  if (w.ProjectOpen && !w.CurrentProject.path.empty())
    ListProjectDesignFiles(ProjectDir(w.CurrentProject.path), files, 0);
  return files;
}

std::u16string ResolvedFontFile(MainWindow& w, const GlyphFont& font) {
  return U16(ResolveGlyphFontPath(font, U8(ProjectGlyphsFolder(w)), Package(w)));
}

// Every open form surface (and the Test Form's) draws glyphs with the
// project's fonts as they are now.
void RefreshSurfaceGlyphFonts(MainWindow& w) {
  std::vector<DesignSurface*> surfaces;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner) surfaces.push_back(b->FormDesigner);
  if (w.TestFormSurface) surfaces.push_back(w.TestFormSurface);
  for (DesignSurface* s : surfaces) {
    SetSurfaceGlyphFonts(w, s);
    ApplyPreviewTheme(s);
  }
}

// The glyph texts a form uses, canonical, each once (case ignored), in the
// order of first use: glyph properties, item glyphs and page glyphs.
void CollectFormGlyphs(const FormDoc& form, std::vector<std::u16string>& used) {
  auto add = [&](std::u16string_view candidate) {
    const int32_t code = ParseCodePoint(candidate);
    if (code == 0) return;
    const std::u16string text = GlyphSpec_Format(GlyphSpec_Font(candidate), code);
    for (const std::u16string& u : used)
      if (SameNameIgnoringCase(u, text)) return;
    used.push_back(text);
  };
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& p : c.props) {
      const PropertyDef* pd = def ? FindPropertyDef(def, p.key) : nullptr;
      if (pd && pd->Type == PROP_GLYPH) add(p.value);
    }
    for (const FormItem& item : c.items) add(item.glyph);
    for (const std::u16string& g : c.page_glyphs) add(g);
  }
}

void Notice(MainWindow& w, const std::u16string& text) {
  w.StatusMessage = text;
  UpdateMainWindow(w);
}

std::u16string UnreadGlyphsMessage(const std::u16string& path, const std::u16string& failure) {
  return FormatText(Translate(u"designer.glyph_unreadable", u"{0}: {1}; nothing is saved over it"),
                    {FileNameOf(path), failure});
}

}  // namespace

std::u16string ProjectGlyphsPath(const MainWindow& w) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return u"";
  return U16(JoinPath(JoinPath(ProjectDir(w.CurrentProject.path), "appGlyphs"), "appGlyphs.vxglyphs"));
}

std::u16string ProjectGlyphsFolder(const MainWindow& w) {
  const std::u16string path = ProjectGlyphsPath(w);
  return path.empty() ? u"" : U16(ParentDir(U8(path)));
}

ValueList ProjectGlyphFontFiles(MainWindow& w) {
  GlyphFontsDoc doc;
  LoadGlyphsDoc(U8(ProjectGlyphsPath(w)), doc);
  ValueList map;
  for (const GlyphFont& font : doc.fonts) {
    const std::u16string file = ResolvedFontFile(w, font);
    if (!file.empty()) ValueList_Set(map, font.key, file, 0);
  }
  return map;
}

void SetSurfaceGlyphFonts(MainWindow& w, DesignSurface* s) {
  if (!s) return;
  s->GlyphFonts.clear();
  for (const KeyValue& f : ProjectGlyphFontFiles(w)) s->GlyphFonts.push_back({f.key, f.value, 0});
}

std::u16string GlyphFontDisplayName(const GlyphFont& font) {
  if (SameNameIgnoringCase(font.bundled, u"FluentSystemIcons-Regular.ttf")) return u"Fluent UI System Icons";
  if (SameNameIgnoringCase(font.bundled, u"materialicons-regular.ttf")) return u"Material Icons";
  if (font.file.empty()) return font.key;
  return font.key + u" (" + U16(LastName(NativeSeparators(U8(font.file)))) + u")";
}

void AddGlyphFontRow(GlyphPicker& picker, const std::u16string& name, const std::u16string& key,
                     const std::u16string& file) {
  if (!file.empty()) picker.Fonts.push_back({name, key, file});
}

namespace {

int32_t OnAddFont(void* data, GlyphPicker& picker) {
  return AddGlyphFontFromFile(*static_cast<MainWindow*>(data), picker);
}

bool OnRemoveFont(void* data, GlyphPicker& picker, int32_t row) {
  return RemoveGlyphFont(*static_cast<MainWindow*>(data), picker, row);
}

}  // namespace

bool PickGlyph(MainWindow& w, std::u16string_view current, std::u16string& out) {
  out.clear();
  GlyphPicker picker;
  const std::u16string path = ProjectGlyphsPath(w);
  GlyphFontsDoc& doc = Doc(w);
  // Codes of an earlier project must not travel into this one's file.
  doc = GlyphFontsDoc{};
  std::u16string unread;
  LoadGlyphsDoc(U8(path), doc, &unread);
  w.GlyphsModified = false;
  for (const GlyphFont& font : doc.fonts)
    AddGlyphFontRow(picker, GlyphFontDisplayName(font), font.key, ResolvedFontFile(w, font));
  int32_t selected = 0;
  const std::u16string currentKey = GlyphSpec_Font(current);
  if (ParseCodePoint(current) != 0)
    for (size_t i = 0; i < picker.Fonts.size(); ++i)
      if (SameNameIgnoringCase(picker.Fonts[i].Tag, currentKey)) selected = static_cast<int32_t>(i);
  picker.InitialFont = selected;
  // A glyph-font file that did not read offers the stock fonts to pick
  // from, but nothing that would write them over the file.
  if (!unread.empty()) Notice(w, UnreadGlyphsMessage(path, unread));
  if (!path.empty() && unread.empty()) {
    picker.UserData = &w;
    picker.OnAddFont = OnAddFont;
    picker.OnRemoveFont = OnRemoveFont;
  }
  bool accepted = false;
  std::u16string chosen;
  if (w.GlyphPickHook) {
    w.GlyphPickHook(w, picker, selected, chosen);
    accepted = true;
  } else {
    if (picker.Fonts.empty()) return false;
    OpenGlyphPicker(picker, w.MainForm, GlyphSpec_Text(current));
    if (!picker.Form) return false;
    w.GlyphPickerDialog = &picker;
    ++w.ModalDepth;
    accepted = RunGlyphPicker(picker);
    --w.ModalDepth;
    w.GlyphPickerDialog = nullptr;
    chosen = picker.SelectedText;
    selected = picker.SelectedFont;
    DestroyGlyphPicker(picker);
  }
  if (accepted && !chosen.empty() && selected >= 0 && selected < static_cast<int32_t>(picker.Fonts.size())) {
    const std::u16string character = chosen;
    uint32_t code = character[0];
    if (character.size() >= 2 && code >= 0xD800 && code < 0xDC00)
      code = 0x10000 + ((code - 0xD800) << 10) + (character[1] - 0xDC00);
    out = GlyphSpec_Format(picker.Fonts[static_cast<size_t>(selected)].Tag, static_cast<int32_t>(code));
  }
  if (!path.empty() && unread.empty() && (w.GlyphsModified || (!out.empty() && !IsRegularFile(U8(path)))))
    SaveProjectGlyphs(w);
  return accepted;
}

int32_t AddGlyphFontFromFile(MainWindow& w, GlyphPicker& picker) {
  const std::u16string file = AskFileDialog(w, kFileDialogFonts, u"");
  if (file.empty()) return -1;
  GlyphFontsDoc& doc = Doc(w);
  std::u16string message;
  const int32_t i = AddGlyphFontFile(doc.fonts, U8(ProjectGlyphsFolder(w)), U8(file), message);
  if (i < 0) {
    Notice(w, message);
    return -1;
  }
  const GlyphFont& font = doc.fonts[static_cast<size_t>(i)];
  AddGlyphFontRow(picker, GlyphFontDisplayName(font), font.key, ResolvedFontFile(w, font));
  w.GlyphsModified = true;
  return static_cast<int32_t>(picker.Fonts.size()) - 1;
}

bool RemoveGlyphFont(MainWindow& w, GlyphPicker& picker, int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(picker.Fonts.size())) return false;
  const std::u16string key = picker.Fonts[static_cast<size_t>(row)].Tag;
  const std::u16string used = GlyphFontUsedIn(w, key);
  if (!used.empty()) {
    const std::u16string question =
        FormatText(Translate(u"designer.glyph_font_used",
                             u"{0} is used in {1}. Remove it anyway? Those glyphs will show nothing."),
                   {key, used});
    if (Ask(w, question, kAskYesNo) != kIdYes) return false;
  }
  GlyphFontsDoc& doc = Doc(w);
  const int32_t i = FindGlyphFont(doc.fonts, key);
  if (i >= 0) {
    const GlyphFont& font = doc.fonts[static_cast<size_t>(i)];
    // Only a copy inside the glyph folder is the project's to delete; a
    // file entry that climbs out of it or names another place is left be.
    if (!font.file.empty() && IsConfinedRelativePath(font.file))
      (void)RemoveFile(JoinPath(U8(ProjectGlyphsFolder(w)), U8(font.file)));
    doc.fonts.erase(doc.fonts.begin() + i);
  }
  picker.Fonts.erase(picker.Fonts.begin() + row);
  w.GlyphsModified = true;
  return true;
}

std::u16string GlyphFontUsedIn(MainWindow& w, std::u16string_view key) {
  std::u16string result;
  const std::u16string needle = LowerAscii(u"\"" + std::u16string(key) + u":");
  for (const std::string& file : ProjectDesignFiles(w)) {
    if (LowerAscii(TextPreferBuffer(w, file)).find(needle) == std::u16string::npos) continue;
    if (!result.empty()) result += u", ";
    result += U16(LastName(file));
  }
  return result;
}

void SaveProjectGlyphs(MainWindow& w) {
  const std::u16string path = ProjectGlyphsPath(w);
  if (path.empty()) return;
  (void)CreateDirAll(ParentDir(U8(path)));
  // A file the user edited by hand keeps its comments by the fonts and codes.
  const std::u16string text = KeepTomlComments(DiskText(U8(path)), WriteGlyphsToml(Doc(w)));
  if (!WriteAtomic(U8(path), U8(text)).Ok()) Notice(w, CannotCreateMessage(FileNameOf(path)));
  RefreshSurfaceGlyphFonts(w);
}

void BuildProjectGlyphs(MainWindow& w) {
  const std::u16string path = ProjectGlyphsPath(w);
  if (path.empty()) return;
  // 1. The glyphs the forms use.
  std::vector<std::u16string> used;
  for (const std::string& file : ProjectDesignFiles(w)) {
    if (!HasEndingIgnoringCase(U16(file), u".vxform")) continue;
    FormDoc form;
    std::u16string error;
    if (!ParseFormToml(TextPreferBuffer(w, file), form, error)) continue;
    CollectFormGlyphs(form, used);
  }
  if (used.empty()) return;
  // 2. Their codes in the glyph-font file; one that did not read is left as
  // it is, and so are the font and the module made from it.
  GlyphFontsDoc doc;
  std::u16string unread;
  LoadGlyphsDoc(U8(path), doc, &unread);
  if (!unread.empty()) {
    Notice(w, UnreadGlyphsMessage(path, unread));
    return;
  }
  const bool added = NumberGlyphs(doc, used);
  const std::string folder = ParentDir(U8(path));
  // The file keeps the user's comments; unchanged, it stays as it is and
  // the module is made from it as it stands.
  std::u16string text = DiskText(U8(path));
  (void)CreateDirAll(folder);
  if (added || !IsRegularFile(U8(path))) {
    text = KeepTomlComments(text, WriteGlyphsToml(doc));
    (void)WriteAtomic(U8(path), U8(text));
  }
  // 3. What the built font holds: the used glyphs, then the toolkit's own.
  std::vector<SubsetGlyph> requests;
  std::vector<std::string> licences;
  PlanGlyphFont(doc, used, folder, Package(w), requests, licences);
  // 4. The font, rewritten only when its bytes change.
  const std::string fontPath = JoinPath(folder, "glyphs.ttf");
  std::string bytes;
  std::u16string message;
  const std::string family = LastName(ProjectDir(w.CurrentProject.path)) + " Glyphs";
  if (SubsetTrueTypeFont(requests, U16(family), bytes, message)) {
    auto old = ReadFileBytes(fontPath);
    if (!old || old.Value() != bytes) (void)WriteAtomic(fontPath, bytes);
  }
  if (!message.empty()) Notice(w, u"glyphs.ttf: " + message);
  // 5. The generated module, also when the font could not be built.
  const std::u16string code = GenerateAppGlyphs(text);
  const std::string modulePath = JoinPath(folder, "appGlyphs.design.vexa");
  if (!IsGeneratedFileCurrent(modulePath, code)) (void)WriteGeneratedFile(modulePath, code);
  // 6. The licences of the icon fonts taken from, never overwritten.
  if (!licences.empty()) {
    const std::string licenceFolder = JoinPath(folder, "licenses");
    (void)CreateDirAll(licenceFolder);
    for (const std::string& l : licences)
      (void)CopyFile(l, JoinPath(licenceFolder, LastName(l)), CopyExisting::Keep);
  }
  // 7. main.vexa calls the module before the toolkit starts.
  const std::u16string mainProblem = MainPatchProblem(PatchProjectMain(w, PatchMainForGlyphs), kGlyphsByHand);
  if (!mainProblem.empty()) Notice(w, mainProblem);
}

}  // namespace vx
