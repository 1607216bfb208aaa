/*
 * Carries a build target between the project's TOML text and the flat strings a dialog can edit,
 * and generates the resource script and manifest texts. ReadProjectTarget parses the text into a
 * ProjectTarget; ApplyTargetChanges later takes that record as read, together with the edited one,
 * and passes the text through one update per key. Comparing the two records is what leaves
 * unchanged keys alone, so the caller has to keep the record it first read.
 */
#include "core/buildrun/target.h"

#include "base/text.h"
#include "core/buildrun/cmdline.h"
#include "core/project/project.h"
#include "core/tomledit/tomledit.h"
#include "base/toml/tomlget.h"

namespace vx::build {
namespace {

// Removes spaces only; tabs and line breaks at the ends stay.
std::u16string Trim(std::u16string_view t) {
  while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return std::u16string(t);
}

// Folds A to Z only, which is enough for the ASCII file name it is compared with.
std::u16string LowerText(std::u16string_view t) {
  std::u16string r(t);
  for (auto& c : r)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return r;
}

// A missing key or a value that is no array gives an empty list, and items that are not strings
// are skipped.
std::vector<std::u16string> StringItems(const TomlNode& table, std::string_view key) {
  std::vector<std::u16string> items;
  const TomlNode* a = table.Find(key);
  if (!a || !a->IsArray()) return items;
  for (const TomlNode& item : a->items)
    if (item.kind == TomlKind::String) items.push_back(U16(item.text));
  return items;
}

// A missing key, a value of another kind and an empty string all read as "".
std::u16string StringValue(const TomlNode& table, std::string_view key) {
  const TomlNode* v = table.Find(key);
  return v && v->kind == TomlKind::String ? U16(v->text) : u"";
}

// Serves both as the text written to the project and as the form in which two lists are compared.
std::u16string TomlArray(const std::vector<std::u16string>& items) {
  std::u16string r = u"[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) r += u", ";
    r += TomlString(items[i]);
  }
  return r + u"]";
}

}  // namespace

// Fails on a TOML syntax error or when there is no target at all. Missing keys inside the target
// are no failure and leave their fields empty.
Result<ProjectTarget> ReadProjectTarget(std::u16string_view projectText) {
  auto parsed = ParseToml(U8(projectText));
  if (!parsed) return Failed(TomlErrorText(parsed.Failure()));
  const TomlNode& root = parsed.Value();
  const TomlNode* targets = root.Find("target");
  if (!targets || !targets->IsTable() || targets->keys.empty())
    return Failed(std::u16string(u"no [target.<name>]: no program to build"));
  ProjectTarget t;
  // keys and values run in parallel, so index 0 of both is the first target in the file.
  t.name = U16(targets->keys[0]);
  const TomlNode& table = targets->values[0];
  if (table.IsTable()) {
    t.output = StringValue(table, "output");
    t.kind = StringValue(table, "kind");
    // Quoting each item keeps one that holds a space whole in the joined text, which
    // ApplyTargetChanges splits into items again.
    for (const auto& o : StringItems(table, "options")) {
      if (!t.options.empty()) t.options += u' ';
      t.options += QuoteArgument(o);
    }
    for (const auto& c : StringItems(table, "copy_to")) {
      if (!t.copyTo.empty()) t.copyTo += u';';
      t.copyTo += c;
    }
    // The whole entry is compared, ignoring case: "Resource.RC" matches, "res/resource.rc" does
    // not.
    if (const TomlNode* win = table.Find("windows"); win && win->IsTable())
      for (const auto& r : StringItems(*win, "resources"))
        if (LowerText(r) == u"resource.rc") t.hasResourceFile = true;
  }
  // [run] is a table at the root beside the targets, so it is read even when the target's value is
  // no table.
  if (const TomlNode* run = root.Find("run"); run && run->IsTable()) t.commandLine = StringValue(*run, "command_line");
  return t;
}

// Equal values return the text untouched. Otherwise a non-empty value is set, and an empty one
// removes the key instead of writing an empty string.
std::u16string UpdateTargetString(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                                  std::u16string_view oldValue, std::u16string_view newValue) {
  if (oldValue == newValue) return std::u16string(text);
  if (!newValue.empty()) return SetTomlValue(text, table, key, TomlString(newValue));
  return RemoveTomlKey(text, table, key);
}

std::u16string UpdateTargetList(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                                const std::vector<std::u16string>& oldItems,
                                const std::vector<std::u16string>& newItems) {
  // Comparing the written forms covers both the items and their order: a, b against b, a counts as
  // a change.
  if (TomlArray(oldItems) == TomlArray(newItems)) return std::u16string(text);
  if (!newItems.empty()) return SetTomlValue(text, table, key, TomlArray(newItems));
  return RemoveTomlKey(text, table, key);
}

// The table is found by the name that was read, so a changed name in `edited` has no effect.
// Neither `kind` nor hasResourceFile is written.
std::u16string ApplyTargetChanges(std::u16string_view projectText, const ProjectTarget& read,
                                  const ProjectTarget& edited) {
  const std::u16string table = u"target." + read.name;
  // Each step must work on the text the step before returned; starting again from projectText
  // would lose the earlier edits.
  std::u16string text = UpdateTargetString(projectText, table, u"output", Trim(read.output), Trim(edited.output));
  // Lists are compared after splitting, so extra spaces between options alone do not rewrite the
  // key.
  text = UpdateTargetList(text, table, u"options", SplitCommandLine(read.options), SplitCommandLine(edited.options));
  text = UpdateTargetList(text, table, u"copy_to", SplitSemicolonList(read.copyTo), SplitSemicolonList(edited.copyTo));
  return UpdateTargetString(text, u"run", u"command_line", read.commandLine, edited.commandLine);
}

// Pieces are trimmed and empty ones dropped: "a; ;b;" gives "a" and "b".
std::vector<std::u16string> SplitSemicolonList(std::u16string_view text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string piece = Trim(text.substr(start, end - start));
    if (!piece.empty()) parts.push_back(std::move(piece));
    // When no semicolon is left, end is text.size(), so start becomes one more than the size and
    // the loop stops. Empty text takes one pass and adds nothing.
    start = end + 1;
  }
  return parts;
}

std::u16string ResourceFileText() {
  return u"/* The project's resource file, written by vxEdit (Project Options: Create resource file and manifest). */\r\n"
         u"\r\n"
         u"/* The application manifest */\r\n"
         u"1 24 \"manifest.xml\"\r\n";
}

// Each input character is handled once, so the "&" of an entity just added is not escaped again:
// "a<b" gives "a&lt;b".
std::u16string XmlEscape(std::u16string_view text) {
  std::u16string r;
  for (char16_t c : text) {
    switch (c) {
      case u'&': r += u"&amp;"; break;
      case u'<': r += u"&lt;"; break;
      case u'>': r += u"&gt;"; break;
      case u'"': r += u"&quot;"; break;
      case u'\'': r += u"&apos;"; break;
      default: r += c;
    }
  }
  return r;
}

std::u16string ManifestText(std::u16string_view name) {
  // Escaped once here, since the name goes into both an attribute and an element's text.
  const std::u16string n = XmlEscape(name);
  struct Line {
    int indent;
    std::u16string text;
  };
  const Line lines[] = {
      {0, u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
      {0, u"<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">"},
      {3, u"<assemblyIdentity version=\"1.0.0.0\" processorArchitecture=\"*\" name=\"" + n + u"\" type=\"win32\"/>"},
      {3, u"<description>" + n + u"</description>"},
      {3, u"<compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">"},
      {6, u"<application>"},
      {9, u"<!-- Windows 7 -->"},
      {9, u"<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"},
      {9, u"<!-- Windows 8 -->"},
      {9, u"<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"},
      {9, u"<!-- Windows 8.1 -->"},
      {9, u"<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"},
      {9, u"<!-- Windows 10 and 11 -->"},
      {9, u"<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"},
      {6, u"</application>"},
      {3, u"</compatibility>"},
      {3, u"<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v2\">"},
      {6, u"<security>"},
      {9, u"<requestedPrivileges>"},
      {12, u"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"},
      {9, u"</requestedPrivileges>"},
      {6, u"</security>"},
      {3, u"</trustInfo>"},
      {3, u"<dependency>"},
      {6, u"<dependentAssembly>"},
      {9, u"<assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""},
      {27, u"processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>"},
      {6, u"</dependentAssembly>"},
      {3, u"</dependency>"},
      {0, u"</assembly>"},
  };
  std::u16string r;
  // Indentation is kept as a number and turned into spaces here. The 27 of the continuation line
  // is 9 plus the 18 characters of "<assemblyIdentity ", which lines its attributes up under
  // `type`.
  for (const Line& l : lines) r += std::u16string(static_cast<size_t>(l.indent), u' ') + l.text + u"\r\n";
  return r;
}

}  // namespace vx::build
