/*
 * Holds one language's translations as a list sorted by key, and reads, writes and edits it.
 * ReadLangCatalog flattens the nested tables into dotted keys, sorts them in and then attaches the
 * source texts recorded under _source; WriteLangCatalog turns the list back into sections. Lookups
 * are binary searches, so everything that adds an entry must put it where LowerBound or an equal
 * rule says. KeyStateOf compares the recorded source with the form's present text to tell whether
 * a translation is out of date.
 */
#include <string>

#include "base/text.h"
#include "base/toml/tomlget.h"
#include "design/formgen/gentext.h"
#include "design/languages/languages.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {
namespace {

struct Recorded {
  std::u16string path;
  std::u16string text;
};

// Dotted keys written by hand and quoted keys holding full stops give the
// same path, so a hand-written file may hold one path twice; the first
// stays, as the writer can give each key only one line.
void Flatten(const TomlNode& table, const std::u16string& prefix, std::vector<Recorded>& out,
             std::vector<std::u16string>& notes) {
  for (size_t i = 0; i < table.keys.size(); ++i) {
    const std::u16string path = prefix + u"." + U16(table.keys[i]);
    const TomlNode& value = table.values[i];
    if (value.IsTable()) {
      Flatten(value, path, out, notes);
    } else if (value.kind == TomlKind::String) {
      bool seen = false;
      // `out` is shared by all the tables of one read, so a path is also found when its first copy
      // came from another table.
      for (const Recorded& r : out) seen = seen || r.path == path;
      if (seen) notes.push_back(u"'" + path + u"' is there twice");
      else out.push_back({path, U16(value.text)});
    } else {
      notes.push_back(u"'" + path + u"' is not text");
    }
  }
}

// The first entry whose key is not less than `key`.
size_t LowerBound(const LangCatalog& catalog, std::u16string_view key) {
  // Needs the entries sorted and gives size() when every key is less. With A.a, B.a and C.a,
  // looking for B.b tries B.a, then C.a, and ends at 2, which is also the place to insert it.
  size_t lo = 0, hi = catalog.entries.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (catalog.entries[mid].key < key) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The counterpart of FormOfKey: "Main.ok.text" splits into "Main" and "ok.text". A key without a
// full stop is given back whole by both.
std::u16string RestOfKey(std::u16string_view key) {
  const size_t dot = key.find(u'.');
  return std::u16string(dot == std::u16string_view::npos ? key : key.substr(dot + 1));
}

void WriteSections(std::u16string& out, const LangCatalog& catalog, bool sources) {
  bool first = true;
  std::u16string form;
  for (const CatalogEntry& e : catalog.entries) {
    if (sources && e.source.empty()) continue;
    const std::u16string f = FormOfKey(e.key);
    // Keys that begin with the same "Main." lie together in the sorted list, so each form gets one
    // heading; TOML doesn't allow a table to be defined twice. `first` covers a form name that is
    // empty, which would look the same as the starting value of `form`.
    if (first || f != form) {
      Line(out, u"");
      Line(out, (sources ? u"[_source." : u"[") + TomlKeyText(f) + u"]");
      form = f;
      first = false;
    }
    Line(out, TomlKeyText(RestOfKey(e.key)) + u" = " + QuoteTomlText(sources ? e.source : e.text));
  }
}

}  // namespace

std::u16string LangCatalogPath(std::u16string_view code) { return u"lang/" + std::u16string(code) + u".toml"; }

std::string LangCatalogFile(const std::string& listFolder, std::u16string_view code) {
  // The code becomes part of a file name, and the rule for codes leaves no room for separators or
  // dots in it.
  if (!IsLangCode(code)) return {};
  return JoinPath(JoinPath(listFolder, "lang"), U8(code) + ".toml");
}

bool DeleteLangCatalogFile(const std::string& listFolder, std::u16string_view code) {
  const std::string path = LangCatalogFile(listFolder, code);
  if (path.empty()) return false;
  const FileFacts facts = QueryFile(path, false);
  // A file that is already gone counts as deleted.
  if (!facts.exists) return true;
  // The lang folder itself may be a link to anywhere: only a regular file
  // that really lies below the list's folder is deleted.
  if (!facts.isRegular || !IsBelowFolder(path, listFolder.empty() ? std::string(".") : listFolder)) return false;
  return static_cast<bool>(RemoveFile(path));
}

std::u16string FormOfKey(std::u16string_view key) {
  return std::u16string(key.substr(0, key.find(u'.')));
}

// A form called "name", for example, would need a table [name] beside the key name = "...", which
// TOML rejects.
bool IsTranslatableFormName(std::u16string_view formName) {
  // A table's own keys and reserved sections would hide or clash with the form's section.
  return !formName.starts_with(u'_') && formName != u"format" && formName != u"name";
}

// Adds to the catalog it is given and doesn't empty it, so pass a new one. On a failed parse the
// catalog is left untouched.
bool ReadLangCatalog(std::u16string_view text, LangCatalog& catalog, std::u16string& failure) {
  TomlNode root;
  if (!ParseVersionedToml(text, 1, root, failure)) return false;
  catalog.name = TomlTextAt(root, "name");
  std::vector<Recorded> translations, sources;
  for (size_t i = 0; i < root.keys.size(); ++i) {
    const std::string& key = root.keys[i];
    if (key == "format" || key == "name") continue;
    const TomlNode& value = root.values[i];
    if (!value.IsTable()) {
      catalog.notes.push_back(u"'" + U16(key) + u"' is not a form's table");
    } else if (key == "_source") {
      for (size_t j = 0; j < value.keys.size(); ++j)
        if (value.values[j].IsTable()) Flatten(value.values[j], U16(value.keys[j]), sources, catalog.notes);
    } else if (!key.starts_with('_')) {
      Flatten(value, U16(key), translations, catalog.notes);
    }
  }
  for (Recorded& r : translations) {
    // Stable insertion: a later entry moves in front only of strictly greater keys.
    size_t at = catalog.entries.size();
    while (at > 0 && r.path < catalog.entries[at - 1].key) --at;
    catalog.entries.insert(catalog.entries.begin() + static_cast<std::ptrdiff_t>(at),
                           CatalogEntry{std::move(r.path), std::move(r.text), u""});
  }
  // Runs after all translations are in, because the lookup needs the finished, sorted list. A
  // source whose translation is missing is dropped.
  for (const Recorded& r : sources) {
    const int32_t at = FindCatalogEntry(catalog, r.path);
    if (at >= 0) catalog.entries[static_cast<size_t>(at)].source = r.text;
  }
  return true;
}

// The plain keys have to come before the first section, since in TOML a key belongs to the table
// heading above it.
std::u16string WriteLangCatalog(const LangCatalog& catalog) {
  std::u16string out;
  Line(out, u"format = 1");
  Line(out, u"name = " + QuoteTomlText(catalog.name));
  WriteSections(out, catalog, false);
  WriteSections(out, catalog, true);
  return out;
}

int32_t FindCatalogEntry(const LangCatalog& catalog, std::u16string_view key) {
  const size_t at = LowerBound(catalog, key);
  return at < catalog.entries.size() && catalog.entries[at].key == key ? static_cast<int32_t>(at) : -1;
}

// Empty text means no translation: the entry is removed, and the result is true even if there was
// none. False is given only for a form name the file can't hold.
bool SetTranslation(LangCatalog& catalog, std::u16string_view key, std::u16string_view text,
                    std::u16string_view source) {
  if (!IsTranslatableFormName(FormOfKey(key))) return false;
  const size_t at = LowerBound(catalog, key);
  const bool found = at < catalog.entries.size() && catalog.entries[at].key == key;
  if (text.empty()) {
    if (found) catalog.entries.erase(catalog.entries.begin() + static_cast<std::ptrdiff_t>(at));
  } else if (found) {
    catalog.entries[at].text = std::u16string(text);
    catalog.entries[at].source = std::u16string(source);
  } else {
    catalog.entries.insert(catalog.entries.begin() + static_cast<std::ptrdiff_t>(at),
                           CatalogEntry{std::u16string(key), std::u16string(text), std::u16string(source)});
  }
  return true;
}

KeyState KeyStateOf(const LangCatalog& catalog, std::u16string_view key, std::u16string_view currentText) {
  const int32_t at = FindCatalogEntry(catalog, key);
  if (at < 0) return KEY_MISSING;
  const CatalogEntry& e = catalog.entries[static_cast<size_t>(at)];
  // Without a recorded source there is nothing to compare with, so the translation counts as
  // current.
  if (e.source.empty()) return KEY_CURRENT;
  return e.source == currentText ? KEY_CURRENT : KEY_CHANGED;
}

// Works in two steps, taking all matching entries out before putting any back, because a new key
// usually belongs elsewhere in the order and a renamed entry could otherwise be met again. The
// prefix is compared as plain text: "Main" would also catch "MainMenu.ok", while "Main." doesn't.
int32_t RenameCatalogKeys(LangCatalog& catalog, std::u16string_view oldPrefix, std::u16string_view newPrefix) {
  std::vector<CatalogEntry> moved;
  for (size_t i = 0; i < catalog.entries.size();) {
    CatalogEntry& e = catalog.entries[i];
    if (e.key.starts_with(oldPrefix)) {
      e.key = std::u16string(newPrefix) + e.key.substr(oldPrefix.size());
      moved.push_back(std::move(e));
      // The next entry slides into position i, so i moves on only in the other branch.
      catalog.entries.erase(catalog.entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  int32_t count = 0;
  for (CatalogEntry& e : moved) {
    // An entry already under the new key wins. The moved one is then gone from the catalog and not
    // counted, as is one whose new form name isn't allowed.
    if (FindCatalogEntry(catalog, e.key) >= 0 || !IsTranslatableFormName(FormOfKey(e.key))) continue;
    const size_t at = LowerBound(catalog, e.key);
    catalog.entries.insert(catalog.entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    ++count;
  }
  return count;
}

}  // namespace vx
