/*
 * Holds one process-wide table of translated texts and fills it from a TOML file. ApplyLanguage
 * drives the work: it finds the file, loads and parses it, then replaces the current table, using
 * an empty one if any step fails. Translate reads that table on each call, so texts fetched after
 * a change come out in the new language. FormatText works apart from the table and only puts
 * arguments into a pattern.
 */
#include "core/i18n/i18n.h"

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/textcase/textcase.h"
#include "base/toml/tomlget.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {

namespace {

// The static is built on first call, so Translate works before any language has been set and then
// returns the English text it was given.
LanguageTable& Current() {
  static LanguageTable table;
  return table;
}

}  // namespace

std::u16string LookupMessage(const LanguageTable& table, std::u16string_view key, std::u16string_view fallback) {
  auto it = table.texts.find(std::u16string(key));
  return it != table.texts.end() ? it->second : std::u16string(fallback);
}

std::u16string Translate(std::u16string_view key, std::u16string_view english) {
  return LookupMessage(Current(), key, english);
}

void SetLanguage(const LanguageTable& table) { Current() = table; }

std::u16string CurrentLanguage() { return Current().code; }

bool IsLanguageFileName(std::string_view fileName, std::u16string_view code) {
  return LowerText(U16(fileName)) == LowerText(code) + u".toml";
}

std::string FindLanguageFile(std::u16string_view code, const std::string& userFolder,
                             const std::string& programFolder) {
  const std::string file = U8(LowerText(code)) + ".toml";
  // The exact name and the listing are both tried in the user's folder before the program folder,
  // so a user's table wins over the one supplied there, whatever its letter case.
  for (const std::string& folder : {userFolder, programFolder}) {
    if (folder.empty()) continue;
    const std::string lang = JoinPath(folder, "lang");
    const std::string p = JoinPath(lang, file);
    if (PathExists(p)) return p;
    // A table named by hand in other letters ("DE.toml") is the one a folder
    // that ignores case finds; passed over, the shipped table would be worn
    // in its place without a word.
    if (auto entries = ListDirectory(lang))
      for (const auto& e : entries.Value())
        if (e.isFile && IsLanguageFileName(e.name, code)) return JoinPath(lang, e.name);
  }
  return LocateDataFile("lang/" + file, "");
}

Result<LanguageTable> ParseLanguageText(std::u16string_view text, std::u16string_view code) {
  auto doc = ParseTomlText(text);
  if (!doc) return Failed{doc.Failure()};
  LanguageTable t;
  t.code = std::u16string(code);
  const TomlNode& root = doc.Value();
  // Keys and values are parallel arrays, so one index serves both.
  for (size_t i = 0; i < root.keys.size(); ++i) {
    const std::string& key = root.keys[i];
    const TomlNode& v = root.values[i];
    if (key == "format") {
      if (v.kind != TomlKind::Integer || v.integer != 1) t.warnings.push_back(u"format: not 1; read anyway");
    } else if (key == "name") {
      // A name that is not a string is left empty without a warning.
      t.name = v.kind == TomlKind::String ? U16(v.text) : std::u16string();
    } else if (v.IsTable()) {
      for (size_t j = 0; j < v.keys.size(); ++j) {
        // An entry "open" under [menu] is stored as "menu.open". Only one level is read: a table
        // nested deeper is not a string and ends in the warning below.
        const std::u16string full = U16(key) + u"." + U16(v.keys[j]);
        if (v.values[j].kind == TomlKind::String) t.texts[full] = U16(v.values[j].text);
        else t.warnings.push_back(full + u": not a string; ignored");
      }
    } else {
      t.warnings.push_back(U16(key) + u": not a table; ignored");
    }
  }
  return t;
}

Result<LanguageTable> LoadLanguageFile(const std::string& path, std::u16string_view code) {
  FsError e;
  auto text = ReadAllText(path, &e);
  // Named like a file that does not parse: "permission denied; English"
  // alone would not say which table the interface could not wear.
  if (!text) return Failed{U16(path) + u": " + U16(FsErrorText(e.kind))};
  auto table = ParseLanguageText(text.Value(), code);
  if (!table) return Failed{U16(path) + u": " + table.Failure()};
  // The parser sees only text, so the path has to be filled in here.
  table.Value().path = path;
  return table;
}

AppliedLanguage ApplyLanguage(std::u16string_view setting, const std::string& userFolder) {
  AppliedLanguage out;
  LanguageTable table;
  // The comparison is exact: "EN" is not taken as English here but goes through the file search.
  if (setting != u"en") {
    out.path = FindLanguageFile(setting, userFolder);
    if (out.path.empty()) {
      out.notice = FormatText(u"{}: no {}/{}.toml; English", {u"settings.toml", u"lang", setting});
    } else {
      auto loaded = LoadLanguageFile(out.path, setting);
      if (loaded) {
        table = std::move(loaded).Value();
        // The status bar has one line, so only the first warning is shown; the table is still
        // used.
        if (!table.warnings.empty()) {
          const std::string bundled = DataFileName(out.path);
          const std::string name = LastName(bundled.empty() ? out.path : bundled);
          out.notice = U16(name) + u": " + table.warnings.front();
        }
      } else {
        out.notice = loaded.Failure() + u"; English";
      }
    }
  }
  // After a failure the table is still the empty one, so setting it replaces a language that was
  // in force before.
  SetLanguage(table);
  return out;
}

// Numbered fields do not advance the counter for "{}": "{1} {}" with a and b gives "b a". Inserted
// arguments are not scanned again, so braces inside them stay as they are.
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    // Doubled braces are tested before fields, so "{{0}}" gives "{0}" and not the first argument.
    if (c == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'{') {
      out += u'{';
      ++i;
      continue;
    }
    if (c == u'}' && i + 1 < pattern.size() && pattern[i + 1] == u'}') {
      out += u'}';
      ++i;
      continue;
    }
    if (c == u'{') {
      const size_t close = pattern.find(u'}', i);
      if (close != std::u16string_view::npos) {
        const std::u16string_view field = pattern.substr(i + 1, close - i - 1);
        size_t index = 0;
        bool ok = true;
        if (field.empty()) {
          index = next++;
        } else {
          for (char16_t d : field) {
            // The limit stops the number from growing until it overflows: for "12345" the index is
            // 1234 when the 5 arrives, and the field is rejected.
            if (d < u'0' || d > u'9' || index > 1000) ok = false;
            else index = index * 10 + (d - u'0');
          }
        }
        // When this fails, only the brace is copied below and the scan goes on behind it, so "{x}"
        // comes out unchanged.
        if (ok && index < args.size()) {
          out += *(args.begin() + index);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace vx
