/*
 * Applies the edits of a Resource Center session to a ResourceDoc and records in ResourceEdits
 * what has to follow on disk and in the design files. Removing an entry deletes a file at once
 * only if the session copied it; renames and older files are just noted, and RenamesToApply and
 * FilesToDelete turn the notes into work lists. Both are computed against the document passed in,
 * so an entry added later can cancel a deletion.
 */
#include <string>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/resources/resources.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

bool SameName(std::u16string_view a, std::u16string_view b) { return LowerText(a) == LowerText(b); }

// File names are compared exactly, letter case included, unlike resource names.
bool NamedByAnEntry(const ResourceDoc& doc, std::u16string_view file) {
  for (const ResourceEntry& e : doc.entries)
    if (e.file == file) return true;
  return false;
}

}  // namespace

bool IsResourceFileName(std::u16string_view file) {
  return !file.empty() && file.find_first_of(u"/\\") == std::u16string_view::npos && file != u"." && file != u"..";
}

int32_t AddResourceFile(ResourceDoc& doc, ResourceEdits& edits, const std::string& folder,
                        const std::string& source, std::u16string& message) {
  bool copied = false;
  const int32_t at = ImportResourceFile(doc, folder, source, message, &copied);
  if (at < 0) return at;
  const ResourceEntry& entry = doc.entries[static_cast<size_t>(at)];
  // A file taken in place is the user's own only while no resource names
  // it: one an older resource has goes when the last resource naming it
  // goes, as that resource's file would (and a copy stays this session's).
  bool namedByAnother = false;
  for (size_t i = 0; i < doc.entries.size(); ++i)
    namedByAnother = namedByAnother || (static_cast<int32_t>(i) != at && doc.entries[i].file == entry.file);
  if (copied) edits.addedFiles.push_back(entry.file);
  else if (!namedByAnother) edits.takenFiles.push_back(entry.file);
  edits.addedNames.push_back(entry.name);
  return at;
}

// After logo is renamed to brand, asking for brand gives logo, the name the design files still
// hold.
std::u16string NameInDesignFiles(const ResourceEdits& edits, std::u16string_view name) {
  for (const auto& [oldName, newName] : edits.renames)
    if (SameName(newName, name)) return oldName;
  return std::u16string(name);
}

void RemoveResource(ResourceDoc& doc, ResourceEdits& edits, const std::string& folder, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= doc.entries.size()) return;
  // A copy, because RemoveResourceAt erases the element while its name and file are still needed
  // afterwards.
  const ResourceEntry entry = doc.entries[static_cast<size_t>(index)];
  if (SameName(doc.appIcon, entry.name)) doc.appIcon.clear();
  RemoveResourceAt(doc, index);
  // Its name is free again, for an older resource to be renamed to.
  std::erase_if(edits.addedNames, [&](const std::u16string& n) { return SameName(n, entry.name); });
  // Has to come after the removal, or the entry would count as still naming its own file.
  if (!IsResourceFileName(entry.file) || NamedByAnEntry(doc, entry.file)) return;
  for (size_t i = edits.takenFiles.size(); i-- > 0;) {
    if (edits.takenFiles[i] != entry.file) continue;
    edits.takenFiles.erase(edits.takenFiles.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  for (size_t i = edits.addedFiles.size(); i-- > 0;) {
    if (edits.addedFiles[i] != entry.file) continue;
    (void)RemoveFile(JoinPath(JoinPath(folder, "files"), U8(entry.file)));
    edits.addedFiles.erase(edits.addedFiles.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  // Neither taken nor copied in this session: the file stays on disk, and FilesToDelete decides
  // later whether it may go.
  edits.removedFiles.push_back(entry.file);
}

std::u16string ResourceNameProblem(const ResourceDoc& doc, int32_t index, std::u16string_view name) {
  if (IsResourceName(name)) {
    // The entry's own index is skipped, so a change of letter case alone, Logo to logo, is
    // allowed.
    for (size_t i = 0; i < doc.entries.size(); ++i)
      if (static_cast<int32_t>(i) != index && SameName(doc.entries[i].name, name))
        return FormatText(Translate(u"designer.res_name_taken", u"{} is taken"), {name});
    return u"";
  }
  if (!name.empty() && ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z')))
    return Translate(u"designer.res_name_chars", u"Letters, digits and underscores only");
  return Translate(u"designer.res_name_start", u"Start with a letter");
}

std::u16string CommitResourceName(ResourceDoc& doc, ResourceEdits& edits, int32_t index, std::u16string_view name) {
  if (index < 0 || static_cast<size_t>(index) >= doc.entries.size()) return u"";
  ResourceEntry& entry = doc.entries[static_cast<size_t>(index)];
  const std::u16string trimmed = TrimSpaces(name);
  if (trimmed == entry.name) return u"";
  const std::u16string problem = ResourceNameProblem(doc, index, trimmed);
  if (!problem.empty()) return problem;
  const std::u16string oldName = entry.name;
  entry.name = trimmed;
  if (SameName(doc.appIcon, oldName)) doc.appIcon = trimmed;
  // A resource added in this session has no references yet.
  for (std::u16string& n : edits.addedNames)
    if (SameName(n, oldName)) {
      n = trimmed;
      return u"";
    }
  // Updates an existing rename instead of adding a second: logo to brand, then brand to mark,
  // leaves the single pair (logo, mark), since the design files still say logo.
  for (auto& pair : edits.renames)
    if (SameName(pair.second, oldName)) {
      pair.second = trimmed;
      return u"";
    }
  edits.renames.emplace_back(oldName, trimmed);
  return u"";
}

std::vector<std::pair<std::u16string, std::u16string>> RenamesToApply(const ResourceDoc& doc,
                                                                      const ResourceEdits& edits) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  // A pair is dropped only when neither its new nor its old name is in the document.
  for (const auto& pair : edits.renames)
    if (FindResource(doc, pair.second) >= 0 || FindResource(doc, pair.first) >= 0) out.push_back(pair);
  return out;
}

std::vector<std::u16string> FilesToDelete(const ResourceDoc& doc, const ResourceEdits& edits) {
  std::vector<std::u16string> out;
  for (const std::u16string& f : edits.removedFiles) {
    // Checked again here because a file listed at its removal may have been added back in place
    // since.
    if (!IsResourceFileName(f) || NamedByAnEntry(doc, f)) continue;
    bool listed = false;
    for (const std::u16string& o : out) listed = listed || o == f;
    if (!listed) out.push_back(f);
  }
  return out;
}

}  // namespace vx
