/*
 * Turns .vxres text into a ResourceDoc and back, checks the result, imports files into files/ and
 * rewrites quoted res: references in other text. Reading and writing are a pair: keys the reader
 * does not know are stored as ready-made TOML lines and written back, so a load and a save keep
 * them. Opening a file fills a ResourceFile whose readable flag later decides whether
 * SaveResourceFile may write. Resource names are compared without regard to letter case, so
 * lookup, uniqueness and reference matching agree on which names are equal.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "core/tomledit/tomledit.h"
#include "design/formgen/gentext.h"
#include "design/resources/resources.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

constexpr std::u16string_view kPrefix = u"res:";

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The .vxres spelling of a text: every control character as \uXXXX.
std::u16string QuoteResText(std::u16string_view text) { return QuoteTomlTextAllControls(text); }

std::u16string FileNameOf(std::u16string_view path) {
  const size_t cut = path.find_last_of(u"/\\");
  return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

std::u16string NumberText(int64_t n) { return U16(std::to_string(n)); }

bool SameName(std::u16string_view a, std::u16string_view b) { return LowerText(a) == LowerText(b); }

std::string FilesFolder(const std::string& folder) { return JoinPath(folder, "files"); }

// A key the format does not have, as the line that writes it back.
std::u16string ExtraLine(const std::string& key, const TomlNode& value) {
  return TomlKeyText(U16(key)) + u" = " + U16(WriteTomlValue(value));
}

}  // namespace

// Appends to doc without clearing it, so callers pass a fresh one. A parse failure returns before
// doc is touched; past that point the result is true, and oddities end up in problems instead.
bool ReadResToml(std::u16string_view text, ResourceDoc& doc, std::u16string& failure) {
  TomlNode root;
  if (!ParseVersionedToml(text, 1, root, failure)) return false;
  for (size_t k = 0; k < root.keys.size(); ++k) {
    const std::string& key = root.keys[k];
    if (key == "format" || key == "app_icon" || key == "resource") continue;
    doc.problems.push_back(u"file: unknown key '" + U16(key) + u"'");
    doc.extra.push_back(ExtraLine(key, root.values[k]));
  }
  doc.appIcon = TomlTextAt(root, "app_icon");
  const TomlNode* list = root.Find("resource");
  // A missing resource key counts as a valid, empty list. One non-table item is enough to mark the
  // whole list as unkept, though the table items in it are still read below.
  bool tables = !list || list->IsArray();
  if (list && list->IsArray())
    for (const TomlNode& item : list->items) tables = tables && item.IsTable();
  if (!tables) {
    doc.unkeptList = u"file: resource is not a list of [[resource]] tables";
    doc.problems.push_back(doc.unkeptList);
  }
  if (list && list->IsArray()) {
    for (size_t i = 0; i < list->items.size(); ++i) {
      const TomlNode& t = list->items[i];
      if (!t.IsTable()) continue;
      ResourceEntry e;
      for (size_t k = 0; k < t.keys.size(); ++k) {
        const std::string& key = t.keys[k];
        if (key == "name" || key == "kind" || key == "file" || key == "embed") continue;
        // Numbered from 1 by position in the list, since the entry's name may be missing: the
        // table at i = 0 is reported as resource 1.
        doc.problems.push_back(u"resource " + NumberText(static_cast<int64_t>(i) + 1) + u": unknown key '" +
                               U16(key) + u"'");
        e.extra.push_back(ExtraLine(key, t.values[k]));
      }
      e.name = TomlTextAt(t, "name");
      e.kind = TomlTextAt(t, "kind");
      e.file = TomlTextAt(t, "file");
      const TomlNode* embed = t.Find("embed");
      // Only a boolean false turns embedding off. A missing key or a value of another type, such
      // as embed = "no", gives true; the first half of the test also keeps a null embed from being
      // dereferenced.
      e.embed = !(embed && embed->kind == TomlKind::Boolean) || embed->boolean;
      doc.entries.push_back(std::move(e));
    }
  }
  return true;
}

std::u16string WriteResToml(const ResourceDoc& doc) {
  std::u16string out;
  Line(out, u"format = 1");
  if (!doc.appIcon.empty()) Line(out, u"app_icon = " + QuoteResText(doc.appIcon));
  // Top-level extras have to come before the first [[resource]] header, because TOML assigns a key
  // that follows a table header to that table.
  for (const std::u16string& line : doc.extra) Line(out, line);
  for (const ResourceEntry& e : doc.entries) {
    Line(out, u"");
    Line(out, u"[[resource]]");
    Line(out, u"name = " + QuoteResText(e.name));
    Line(out, u"kind = " + QuoteResText(e.kind));
    Line(out, u"file = " + QuoteResText(e.file));
    if (!e.embed) Line(out, u"embed = false");
    for (const std::u16string& line : e.extra) Line(out, line);
  }
  return out;
}

std::u16string KeepResComments(std::u16string_view previous, std::u16string_view written) {
  static const std::vector<TomlEntryKey> kEntries{{.array = u"resource", .key = u"file"}};
  return KeepTomlComments(previous, written, kEntries);
}

std::u16string NewResourceText() { return WriteResToml(ResourceDoc{}); }

bool IsResourceName(std::u16string_view text) {
  if (text.empty() || !IsAsciiLetter(text[0])) return false;
  for (char16_t c : text)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_') return false;
  return true;
}

int32_t FindResource(const ResourceDoc& doc, std::u16string_view name) {
  for (size_t i = 0; i < doc.entries.size(); ++i)
    if (SameName(doc.entries[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

void CheckResources(const ResourceDoc& doc, const std::string& folder, std::vector<std::u16string>& out) {
  for (const std::u16string& p : doc.problems) out.push_back(p);
  if (!doc.appIcon.empty()) {
    const int32_t at = FindResource(doc, doc.appIcon);
    if (at < 0) out.push_back(u"app_icon '" + doc.appIcon + u"': no such resource");
    else if (doc.entries[static_cast<size_t>(at)].kind != u"image")
      out.push_back(u"app_icon '" + doc.appIcon + u"': not an image");
  }
  for (size_t i = 0; i < doc.entries.size(); ++i) {
    const ResourceEntry& e = doc.entries[i];
    const std::u16string head = u"resource '" + e.name + u"': ";
    // FindResource returns the first match, at the latest the entry itself, so a smaller index
    // means an earlier entry holds the name. With Logo at 0 and logo at 1, only entry 1 is
    // reported.
    if (!IsResourceName(e.name)) out.push_back(head + u"a name is a letter, then letters, digits and _");
    else if (static_cast<size_t>(FindResource(doc, e.name)) < i) out.push_back(head + u"the name is taken");
    if (e.kind != u"image" && e.kind != u"font") out.push_back(head + u"kind is image or font");
    // The order matters: the disk is queried only for a bare file name, so a path in a hand-edited
    // entry does not reach JoinPath. An entry gets at most one of these file problems.
    if (!IsResourceFileName(e.file)) {
      out.push_back(head + u"file is a file name in files/");
    } else if (e.embed && !CanBeEmbedded(e.file)) {
      out.push_back(head + u"a file built in has no double quote or control character in its name");
    } else if (!folder.empty()) {
      const FileFacts facts = QueryFile(JoinPath(FilesFolder(folder), U8(e.file)));
      if (!facts.exists || !facts.isRegular) out.push_back(head + u"files/" + e.file + u" is not there");
      else if (e.embed && facts.size == 0) out.push_back(head + e.file + u" is empty");
    }
  }
}

std::u16string ResourceKindOfFile(std::u16string_view path) {
  // The folder part goes first, so a dot in a folder name is not taken for the start of an
  // extension: a.png/readme gives "".
  const std::u16string name = FileNameOf(path);
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return u"";
  const std::u16string ext = LowerAscii(std::u16string_view(name).substr(dot + 1));
  for (std::u16string_view image : {u"png", u"jpg", u"jpeg", u"bmp", u"ico", u"gif", u"webp", u"tga", u"svg"})
    if (ext == image) return u"image";
  if (ext == u"ttf" || ext == u"otf") return u"font";
  return u"";
}

// Makes a name that passes IsResourceName and is free in doc. Replacement works per UTF-16 unit:
// "my logo" becomes my_logo, and "2x", which starts with a digit, becomes res2x. If logo is taken,
// logo2 is tried, then logo3. An empty base gives res.
std::u16string UniqueResourceName(const ResourceDoc& doc, std::u16string_view base) {
  std::u16string name(base);
  for (char16_t& c : name)
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_') c = u'_';
  if (!IsResourceName(name)) name = u"res" + name;
  if (FindResource(doc, name) < 0) return name;
  for (int64_t n = 2;; ++n) {
    const std::u16string candidate = name + NumberText(n);
    if (FindResource(doc, candidate) < 0) return candidate;
  }
}

void RemoveResourceAt(ResourceDoc& doc, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= doc.entries.size()) return;
  doc.entries.erase(doc.entries.begin() + index);
}

// The entries change only in the last steps, so each -1 return leaves them as they were, though
// files/ may have been created by then.
int32_t ImportResourceFile(ResourceDoc& doc, const std::string& folder, const std::string& source,
                           std::u16string& message, bool* copied) {
  if (copied) *copied = false;
  const std::u16string sourceName = U16(LastName(source));
  const std::u16string kind = ResourceKindOfFile(sourceName);
  if (kind.empty()) {
    message = sourceName + u": not an image or a font";
    return -1;
  }
  if (!IsRegularFile(source)) {
    message = sourceName + u": not found";
    return -1;
  }
  const std::string target = FilesFolder(folder);
  (void)CreateDirAll(target);
  std::u16string name = sourceName;
  const std::string inPlace = JoinPath(target, U8(name));
  // A source that already lies in files/ skips the copy and keeps its name, even with characters
  // that would be replaced in the name of a copy.
  if (!SamePath(ResolvedPath(source), ResolvedPath(inPlace))) {
    // The copy is named so that it can be built in.
    for (char16_t& c : name)
      if (IsEmbedUnsafe(c)) c = u'_';
    const std::u16string wanted = name;
    const size_t dot = wanted.rfind(u'.');
    const std::u16string stem = dot == std::u16string::npos ? wanted : wanted.substr(0, dot);
    const std::u16string ext = dot == std::u16string::npos ? u"" : wanted.substr(dot);
    // Counts up until the name is free: with logo.png and logo2.png present, the copy becomes
    // logo3.png.
    for (int64_t n = 2; QueryFile(JoinPath(target, U8(name)), false).exists; ++n) name = stem + NumberText(n) + ext;
    if (!CopyFile(source, JoinPath(target, U8(name)), CopyExisting::Keep)) {
      message = sourceName + u": can't be copied";
      return -1;
    }
    if (copied) *copied = true;
  }
  // The resource name comes from the name in files/, not from the source's, so a copy stored as
  // logo2.png starts out as logo2.
  const size_t dot = name.rfind(u'.');
  ResourceEntry e;
  e.name = UniqueResourceName(doc, dot == std::u16string::npos ? name : name.substr(0, dot));
  e.kind = kind;
  e.file = name;
  doc.entries.push_back(std::move(e));
  return static_cast<int32_t>(doc.entries.size()) - 1;
}

std::u16string ResourceRef(std::u16string_view name) { return std::u16string(kPrefix) + std::u16string(name); }

std::u16string ResourceNameOfRef(std::u16string_view text) {
  // Only the prefix is lowered; the rest keeps its letter case, so RES:Logo gives Logo. A bare
  // res: gives "", just as a text without the prefix does.
  if (text.size() < kPrefix.size() || LowerAscii(text.substr(0, kPrefix.size())) != kPrefix) return u"";
  return std::u16string(text.substr(kPrefix.size()));
}

bool UsesResource(std::u16string_view text, std::u16string_view name) {
  // The quotes are part of the needle, so a search for logo does not match "res:logo2".
  return LowerText(text).find(LowerText(u"\"" + ResourceRef(name) + u"\"")) != std::u16string::npos;
}

std::u16string RenameResourceRefs(std::u16string_view text, std::u16string_view oldName,
                                  std::u16string_view newName, int32_t& count) {
  return RenameResourceRefs(text, {{std::u16string(oldName), std::u16string(newName)}}, count);
}

std::u16string RenameResourceRefs(std::u16string_view text,
                                  const std::vector<std::pair<std::u16string, std::u16string>>& renames,
                                  int32_t& count) {
  count = 0;
  std::vector<std::pair<std::u16string, std::u16string>> quoted;  // lowered needle, replacement
  for (const auto& [oldName, newName] : renames)
    quoted.emplace_back(LowerText(u"\"" + ResourceRef(oldName) + u"\""), u"\"" + ResourceRef(newName) + u"\"");
  std::u16string out;
  size_t i = 0;
  // One pass over the original text, with the result going to out, so a replacement is not matched
  // again: with red to blue and blue to red, "res:red" becomes "res:blue" and stays so. The window
  // compared is as long as the lowered needle, which relies on LowerText keeping lengths.
  while (i < text.size()) {
    const std::pair<std::u16string, std::u16string>* hit = nullptr;
    if (text[i] == u'"')
      for (const auto& q : quoted)
        if (i + q.first.size() <= text.size() && LowerText(text.substr(i, q.first.size())) == q.first) {
          hit = &q;
          break;
        }
    if (hit) {
      out += hit->second;
      i += hit->first.size();
      ++count;
    } else {
      out += text[i++];
    }
  }
  return out;
}

void OpenResourceFile(const std::string& path, ResourceFile& file) {
  file.path = path;
  file.doc = ResourceDoc{};
  file.readable = true;
  file.failure.clear();
  // Returning here leaves readable true, which is what lets SaveResourceFile create the file.
  if (!QueryFile(path, false).exists) return;
  auto bytes = ReadRegularFile(path, SIZE_MAX);
  if (!bytes) {
    file.readable = false;
    file.failure = bytes.Failure().empty() ? std::u16string(u"can't be read") : U16(bytes.Failure());
    return;
  }
  OpenResourceText(path, U16(bytes.Value()), file);
}

void OpenResourceText(const std::string& path, std::u16string_view text, ResourceFile& file) {
  file.path = path;
  file.doc = ResourceDoc{};
  file.readable = true;
  file.failure.clear();
  std::u16string failure;
  // Parsed into a local document, so a failed read leaves file.doc empty rather than half filled.
  if (ResourceDoc doc; ReadResToml(text, doc, failure)) {
    // What the document could not hold would go with the first save.
    if (!doc.unkeptList.empty()) {
      file.readable = false;
      file.failure = doc.unkeptList;
    }
    // The entries that could be read are still handed to the caller, even when readable has just
    // been set to false.
    file.doc = std::move(doc);
    return;
  }
  file.readable = false;
  file.failure = failure.empty() ? std::u16string(u"can't be read") : failure;
}

bool SaveResourceFile(const ResourceFile& file, std::u16string& message) {
  if (!file.readable) {
    message = u"not saved: the file did not read (" + file.failure +
              u"), and saving would replace every resource it lists";
    return false;
  }
  if (auto written = WriteAtomic(file.path, U8(WriteResToml(file.doc))); !written) {
    message = U16(written.Failure());
    return false;
  }
  return true;
}

}  // namespace vx
