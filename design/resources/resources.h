// A project's named resources: the appResources/appResources.vxres document
// that lists the images and fonts forms, themes and code open as "res:" +
// name, their files in files/ beside it, the checks before code is
// generated, importing a file as a new resource, the edits the Resource
// Center makes (with the files it copied and the renames it did), the text
// operations on "res:" references, and the generated appResources module.
//
// The reader fails only on text that is not TOML and on a `format` other
// than 1; unknown keys become problems kept in the document, reported first
// by the checks. UI thread only (or the command-line form run).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

struct ResourceEntry {
  std::u16string name;  // other files say "res:" + name
  std::u16string kind;  // "image" or "font"; anything else is left to the checks
  std::u16string file;  // bare file name inside files/
  bool embed = true;    // built into the program, else shipped beside it
  // Keys of the entry's table that the format does not have, each as one
  // line of TOML ("key = value", tables inline): a hand-edited file keeps
  // them through a save; the checks report them.
  std::vector<std::u16string> extra{};
};

struct ResourceDoc {
  std::vector<ResourceEntry> entries;     // in file order
  std::u16string appIcon;                 // name of the image that is the Windows icon; "" for none
  std::vector<std::u16string> problems;   // unknown keys met while reading
  std::vector<std::u16string> extra{};    // unknown top-level keys, as ResourceEntry::extra
  // A `resource` that is not a list of [[resource]] tables (a hand-written
  // [resource] table, a string): the problem, also among `problems`. None of
  // it is in `entries`, so a document written back would lose it.
  std::u16string unkeptList{};
};

bool ReadResToml(std::u16string_view text, ResourceDoc& doc, std::u16string& failure);
std::u16string WriteResToml(const ResourceDoc& doc);
// `written`, made afresh by WriteResToml, with the comments of `previous`
// (the file as the user left it): a resource's comments go with it, known
// by its file, which a rename keeps; a resource removed takes them along.
std::u16string KeepResComments(std::u16string_view previous, std::u16string_view written);
// "format = 1" and a line feed.
std::u16string NewResourceText();
// Appends one text per problem (the reader's first); `folder` is the .vxres
// file's folder, or empty to leave the files out of the checks.
void CheckResources(const ResourceDoc& doc, const std::string& folder, std::vector<std::u16string>& out);

// "image", "font" or "" by the file's extension.
std::u16string ResourceKindOfFile(std::u16string_view path);
// An ASCII letter, then ASCII letters, digits and _.
bool IsResourceName(std::u16string_view text);
// A bare file name (no folder part, not "." or ".."): the only `file` of an
// entry that stands for a file in files/; a hand-edited .vxres could
// otherwise lead anywhere.
bool IsResourceFileName(std::u16string_view file);
int32_t FindResource(const ResourceDoc& doc, std::u16string_view name);
std::u16string UniqueResourceName(const ResourceDoc& doc, std::u16string_view base);
void RemoveResourceAt(ResourceDoc& doc, int32_t index);
// Copies a file into files/ below `folder` (a free name: logo.png, logo2.png,
// ...) and appends its entry; a file that lies there already is taken as it
// is. The new index, or -1 with the message set; `copied` tells whether the
// project made a copy (only a copy may be deleted again with its entry).
int32_t ImportResourceFile(ResourceDoc& doc, const std::string& folder, const std::string& source,
                           std::u16string& message, bool* copied = nullptr);

std::u16string ResourceRef(std::u16string_view name);
// The part after a leading "res:" (any letter case), or "".
std::u16string ResourceNameOfRef(std::u16string_view text);
// Whether the text holds "\"res:" + name + "\"" (letter case ignored).
bool UsesResource(std::u16string_view text, std::u16string_view name);
std::u16string RenameResourceRefs(std::u16string_view text, std::u16string_view oldName,
                                  std::u16string_view newName, int32_t& count);
// Several renames (old name, new name) at once: each reference is replaced
// by the first pair that names it and never looked at again, so names that
// trade places (red to blue, blue to red) stay apart.
std::u16string RenameResourceRefs(std::u16string_view text,
                                  const std::vector<std::pair<std::u16string, std::u16string>>& renames,
                                  int32_t& count);

// ---- The file on disk -------------------------------------------------------------

// A .vxres file as opened for editing. A file that exists but does not read
// (not TOML, another format, unreadable) opens with an empty document, and
// saving that document would replace every resource the file lists: such a
// file is never saved over.
struct ResourceFile {
  std::string path;
  ResourceDoc doc;
  bool readable = true;
  std::u16string failure;  // why it did not read
};
// A missing file opens as an empty, savable document.
void OpenResourceFile(const std::string& path, ResourceFile& file);
// The same for the text the file holds in an editor tab, unsaved edits and
// all: that text, not the disk's, is what a later save replaces.
void OpenResourceText(const std::string& path, std::u16string_view text, ResourceFile& file);
// Writes the document atomically; false with the message set, without
// writing, when the file did not read when it was opened.
bool SaveResourceFile(const ResourceFile& file, std::u16string& message);

// ---- Edits of the Resource Center -------------------------------------------------

// What a Resource Center session did besides changing the document: renames
// of resources that existed when it opened (keyed by their name then), the
// files of removed resources that existed then (the caller deletes them
// after saving), the files it copied into files/ itself, the files it took
// as they lay in files/ (the user's own, never deleted), and the names the
// resources it added have now (a file taken in place may also be an older
// resource's, so the file does not tell the new one).
struct ResourceEdits {
  std::vector<std::pair<std::u16string, std::u16string>> renames;
  std::vector<std::u16string> removedFiles;
  std::vector<std::u16string> addedFiles;
  std::vector<std::u16string> takenFiles;
  std::vector<std::u16string> addedNames;
};

// Imports one file; a copy the project made is remembered in `addedFiles`,
// a file taken where it lay, that no other entry names, in `takenFiles`.
int32_t AddResourceFile(ResourceDoc& doc, ResourceEdits& edits, const std::string& folder,
                        const std::string& source, std::u16string& message);
// The name the project's design files still use for a resource: the old
// name of a rename in this session, else the name itself.
std::u16string NameInDesignFiles(const ResourceEdits& edits, std::u16string_view name);
// Removes the entry. A file this session copied is deleted at once; one it
// took where it lay stays; any other file is only listed in `removedFiles`;
// a file another entry still names is neither deleted nor listed.
void RemoveResource(ResourceDoc& doc, ResourceEdits& edits, const std::string& folder, int32_t index);
// The problem of a name for the entry at `index` ("" for none), in the
// interface's language.
std::u16string ResourceNameProblem(const ResourceDoc& doc, int32_t index, std::u16string_view name);
// Renames the entry to the trimmed name: "" when done (or nothing to do),
// else the problem and nothing changed. The icon follows; the rename of a
// resource that existed when the session opened is recorded.
std::u16string CommitResourceName(ResourceDoc& doc, ResourceEdits& edits, int32_t index, std::u16string_view name);
// The renames to apply to the design files after saving: a resource renamed
// and then removed keeps the name the files have, like any removed one,
// unless its old name now belongs to another entry (its references would
// silently lead to that one).
std::vector<std::pair<std::u16string, std::u16string>> RenamesToApply(const ResourceDoc& doc,
                                                                      const ResourceEdits& edits);
// The files of removed resources to delete after saving: those no entry of
// the saved document still names.
std::vector<std::u16string> FilesToDelete(const ResourceDoc& doc, const ResourceEdits& edits);

// ---- The generated module ---------------------------------------------------------

std::u16string GenerateAppResources(const ResourceDoc& doc, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view sourceText);

}  // namespace vx
