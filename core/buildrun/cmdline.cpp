/*
 * Turns build settings into compiler arguments and back, and finds the compiler to run. Switch
 * text is composed from a profile, extra switches, paths and defines, then handed over as one
 * argument after --options in a build argument list, which can be joined into a single command
 * line. Parsing splits such text into a BuildSwitches and formatting writes it out again in a
 * fixed order. The two directions agree because values are quoted by the same backslash rules that
 * SplitCommandLine reads. The functions share no state; platform-dependent ones take a platform
 * code or ask for the host's.
 */
#include "core/buildrun/cmdline.h"

#include <algorithm>
#include <initializer_list>

#include "base/text.h"
#include "core/project/project.h"
#include "core/settings/settings.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"

namespace vx {
namespace {

// Strips the blank character alone; tabs and line ends stay. The result is a view into the
// caller's text, so it must not outlive that text.
std::u16string_view TrimSpaces(std::u16string_view t) {
  while (!t.empty() && t.front() == u' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return t;
}

bool IsBlank(std::u16string_view t) { return TrimSpaces(t).empty(); }

// Folds ASCII letters only, so the result doesn't depend on the locale and other letters pass
// through unchanged.
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
char16_t Upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

std::u16string LowerText(std::u16string_view t) {
  std::u16string r(t);
  for (auto& c : r) c = Lower(c);
  return r;
}

std::string LowerAscii(std::string_view t) {
  std::string r(t);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

// Takes out every switch of `names` that stands as a word of its own, with
// the blanks before it. Words are found by the rules SplitCommandLine reads
// them with, so a define's value or a folder in double quotes that holds
// " -O2" or an escaped quote keeps all of its text.
void RemoveSwitches(std::u16string& text, std::initializer_list<std::u16string_view> names) {
  std::u16string kept;
  size_t i = 0;
  while (i < text.size()) {
    // The blanks before a word belong to its piece, so dropping a switch also drops its separator
    // and leaves no double gap. Trailing blanks form a last piece with an empty word, which
    // matches no name and is kept.
    size_t start = i;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const size_t word = i;
    bool quoted = false;
    while (i < text.size() && (quoted || (text[i] != u' ' && text[i] != u'\t'))) {
      // A run of backslashes matters only when a double quote follows. An even run leaves the
      // quote as a delimiter, which toggles the quoted state; an odd run escapes it, so it is
      // plain text. Either way the quote is consumed here, or the test below would toggle on it a
      // second time.
      if (text[i] == u'\\') {
        size_t run = 0;
        for (; i < text.size() && text[i] == u'\\'; ++i) ++run;
        if (i < text.size() && text[i] == u'"') {
          if (run % 2 == 0) quoted = !quoted;
          ++i;
        }
        continue;
      }
      if (text[i] == u'"') quoted = !quoted;
      ++i;
    }
    // The raw text is compared, quotes included, so only an exact, unquoted spelling is removed.
    // From ` -d "A=x -O2" -O2` the last word goes, while the quoted one stays whole.
    const std::u16string_view w(text.data() + word, i - word);
    if (std::find(names.begin(), names.end(), w) == names.end()) kept.append(text, start, i - start);
  }
  text = std::move(kept);
}

// Windows alone has the .exe suffix; other platform codes share the bare name.
std::string CompilerName(int platform) { return platform == kPlatformWindows ? "vexa.exe" : "vexa"; }

}  // namespace

// Any code other than Windows or macOS yields the Linux target.
std::u16string PlatformTargetText(int platform) {
  if (platform == kPlatformWindows) return u"windows-x86_64";
  if (platform == kPlatformMacos) return u"macos-arm64";
  return u"linux-x86_64";
}

// Empty when nothing is configured. The path has its home folder expanded but isn't checked for
// existence; CompilerInForce does that.
std::string ConfiguredCompiler(const Settings& settings) {
  return settings.vexa.empty() ? std::string() : ExpandHomeFolder(U8(settings.vexa));
}

// The first hit wins: the configured path, then PATH, then the folders around the IDE. A
// configured path that isn't a regular file is passed over without a message, so the compiler in
// use can differ from the one in the settings. The result is empty when all three fail.
std::string CompilerInForce(const Settings& settings, const std::string& ideFolder) {
  if (const std::string configured = ConfiguredCompiler(settings); !configured.empty() && IsRegularFile(configured))
    return configured;
  const int platform = HostPlatformCode();
  std::string onPath = FindOnPath(CompilerName(platform));
  if (!onPath.empty()) return onPath;
  return FindCompilerNearIde(ideFolder, platform);
}

std::string FindCompilerNearIde(const std::string& folder, int platform) {
  const std::string name = CompilerName(platform);
  std::string dir = folder;
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  // The loop above stops at one character, so a root folder "/" survives it and only an empty
  // input ends here.
  if (dir.empty()) return "";
  // The empty entry stands for the folder itself and takes the branch without the extra JoinPath.
  for (const char* sub : {"", "bin", "toolchain/bin"}) {
    std::string candidate = *sub ? JoinPath(JoinPath(dir, sub), name) : JoinPath(dir, name);
    if (IsRegularFile(candidate)) return candidate;
  }
  // An installed toolchain sits beside the IDE's folder under a name of its
  // own (vexa, vexa-1.2, ...); it is installed with the IDE and as trusted
  // as the IDE's own folder. Any other neighbour is not known to be ours.
  const std::string parent = ParentDir(dir);
  // A folder that is its own parent is a root and has no siblings to search.
  if (parent.empty() || parent == dir) return "";
  // The folder itself is excluded since it was searched above. Siblings come in name order and the
  // first that holds a compiler wins, so "vexa" is tried before "vexa-1.2".
  for (const std::string& sibling : ListSubfolders(parent, LastName(dir), platform)) {
    const std::string folded = platform == kPlatformLinux ? sibling : LowerAscii(sibling);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    if (folded.rfind("vexa", 0) != 0) continue;
    std::string candidate = JoinPath(JoinPath(JoinPath(parent, sibling), "bin"), name);
    if (IsRegularFile(candidate)) return candidate;
  }
  return "";
}

// Gives bare names, not paths. A folder that can't be listed gives an empty result, the same as
// one without subfolders. Names are compared exactly on Linux and without regard to ASCII case
// elsewhere.
std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& excluded, int platform) {
  std::vector<std::string> names;
  auto listed = ListDirectory(folder);
  if (!listed) return names;
  const bool exact = platform == kPlatformLinux;
  for (const DirEntry& e : listed.Value()) {
    if (!e.isDirectory) continue;
    if (exact ? e.name == excluded : LowerAscii(e.name) == LowerAscii(excluded)) continue;
    names.push_back(e.name);
  }
  // Sorting makes the search order independent of the order the file system lists entries in.
  // Names that differ only in case compare equal and keep their listed order.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); });
  return names;
}

// Step 2 replaces the profile's optimisation and check switches with -g -exx; other steps leave
// the profile as it is. The extra switches come last and aren't filtered, so they can still add a
// switch that was removed from the profile. The result ends in a blank, which BuildFileArgs and
// BuildProjectArgs trim.
std::u16string ComposeBuildSwitches(std::u16string_view profileSwitches, int thenStep, std::u16string_view extra) {
  std::u16string s(profileSwitches);
  if (thenStep == 2) {
    // This blank is taken off again after the removal. "-O2 -w all" becomes " -O2 -w all", then "
    // -w all", then "-w all" before -g -exx is added. A profile of "-O2" alone ends up empty,
    // hence the check before the erase.
    s.insert(s.begin(), u' ');
    // Whole switches only: " -O2" inside a quoted define value is the
    // value's. A profile that already asks for -g and checks (the Debug
    // profile does) would give the compiler each switch twice.
    RemoveSwitches(s, {u"-O1", u"-O2", u"-O3", u"-Os", u"-g", u"-e", u"-ex", u"-exx"});
    if (!s.empty() && s.front() == u' ') s.erase(0, 1);
    s += u" -g -exx ";
  }
  s += u' ';
  s += extra;
  s += u' ';
  return s;
}

// Each piece starts with a blank so the result can follow other switches directly. Blank paths and
// libraries and defines without a key are skipped. A define keeps its "=" even when its text is
// empty, giving `-d NAME=`. A subsystem other than console or gui adds nothing.
std::u16string PathsAndDefinesSwitches(const std::vector<std::u16string>& includes,
                                       const std::vector<std::u16string>& libs,
                                       const std::vector<std::u16string>& libpaths,
                                       const std::vector<StringPair>& defines, std::u16string_view subsystem) {
  std::u16string s;
  // Every item is quoted so that SplitCommandLine gives it back unchanged:
  // a path with blanks, a double quote or a trailing backslash, a library
  // name with a blank and a define value with a blank all survive.
  for (const auto& p : includes)
    if (!IsBlank(p)) s += u" -i " + QuoteAlways(p);
  for (const auto& l : libs)
    if (!IsBlank(l)) s += u" -l " + QuoteArgument(l);
  for (const auto& p : libpaths)
    if (!IsBlank(p)) s += u" -p " + QuoteAlways(p);
  for (const auto& d : defines)
    if (!d.key.empty()) s += u" -d " + QuoteArgument(d.key + u"=" + d.text);
  if (subsystem == u"console") s += u" -s console ";
  else if (subsystem == u"gui") s += u" -s gui ";
  return s;
}

void AppendBuildOptions(std::vector<std::u16string>& arguments, std::u16string_view switches,
                        std::u16string_view diagnosticsPath, int platform) {
  // The message format and target are added to every build; the two options below appear only when
  // they have a value.
  arguments.insert(arguments.end(), {u"--message-format", u"json", u"-target", PlatformTargetText(platform)});
  if (!switches.empty()) {
    arguments.emplace_back(u"--options");
    // The whole switch text goes in as one argument, with its inner quoting intact. It must not be
    // split here, since --options takes a single value.
    arguments.emplace_back(switches);
  }
  if (!diagnosticsPath.empty()) {
    arguments.emplace_back(u"--diagnostics-file");
    arguments.emplace_back(diagnosticsPath);
  }
}

std::vector<std::u16string> BuildFileArgs(std::u16string_view file, std::u16string_view switches,
                                          std::u16string_view diagnosticsPath, int platform) {
  std::vector<std::u16string> args{u"build", std::u16string(file)};
  // Trimming first means switches made of blanks alone count as empty, and --options is left out.
  AppendBuildOptions(args, TrimSpaces(switches), diagnosticsPath, platform);
  return args;
}

std::vector<std::u16string> BuildProjectArgs(std::u16string_view targetName, std::u16string_view projectFolder,
                                             std::u16string_view profile, std::u16string_view switches,
                                             std::u16string_view diagnosticsPath, int platform) {
  std::u16string folder(projectFolder);
  // Takes off one trailing separator, so "C:\proj\" is passed as "C:\proj".
  if (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/')) folder.pop_back();
  std::vector<std::u16string> args{u"build", std::u16string(targetName), u"--manifest", folder};
  if (!profile.empty()) {
    args.emplace_back(u"--profile");
    args.emplace_back(profile);
  }
  AppendBuildOptions(args, TrimSpaces(switches), diagnosticsPath, platform);
  return args;
}

std::vector<std::u16string> CleanProjectArgs(std::u16string_view targetName, std::u16string_view projectFolder) {
  return {u"clean", std::u16string(targetName), u"--manifest", std::u16string(projectFolder)};
}

std::vector<std::u16string> CleanFileArgs(std::u16string_view file) { return {u"clean", std::u16string(file)}; }

// Quotes only where needed: for a blank, a tab, a double quote or an empty argument, which would
// otherwise vanish from the command line. Backslashes alone don't call for quotes, as they are
// literal unless a double quote follows.
std::u16string QuoteArgument(std::u16string_view a) {
  if (!a.empty() && a.find_first_of(u" \t\"") == std::u16string_view::npos) return std::u16string(a);
  return QuoteAlways(a);
}

std::u16string QuoteAlways(std::u16string_view a) {
  std::u16string r(1, u'"');
  // Counts the backslashes held back until the next character shows how to write them. Before a
  // double quote they are doubled and one more escapes the quote, so one backslash and a quote
  // become three backslashes and a quote. Before another character they are written as they were.
  size_t n = 0;
  for (char16_t c : a) {
    if (c == u'\\') {
      ++n;
    } else if (c == u'"') {
      r.append(2 * n + 1, u'\\');
      r += c;
      n = 0;
    } else {
      r.append(n, u'\\');
      r += c;
      n = 0;
    }
  }
  // Backslashes at the end stand before the closing quote, so they are doubled to keep it a
  // delimiter: `C:\a b\` becomes `"C:\a b\\"`.
  r.append(2 * n, u'\\');
  r += u'"';
  return r;
}

// Reads the switches from left to right: for optimisation, error checks and subsystem the last one
// wins, while paths, libraries and defines accumulate in order. What isn't recognised is kept in
// otherSwitches, quoted again because splitting took its quotes off.
BuildSwitches ParseBuildSwitches(std::u16string_view switches) {
  BuildSwitches s;
  const std::vector<std::u16string> args = SplitCommandLine(switches);
  auto other = [&](const std::u16string& a) {
    if (!s.otherSwitches.empty()) s.otherSwitches += u' ';
    s.otherSwitches += QuoteArgument(a);
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    // Empty at the end of the list, so the branches that take a value also test hasNext. A switch
    // missing its value falls through to otherSwitches.
    const std::u16string next = hasNext ? args[i + 1] : u"";
    const std::u16string nextLower = LowerText(next);
    if (a.size() == 3 && a[0] == u'-' && a[1] == u'O' && std::u16string_view(u"0123s").find(a[2]) != std::u16string_view::npos) {
      s.optimisation = a.substr(2);
    } else if (a == u"-s" && hasNext && (nextLower == u"console" || nextLower == u"gui")) {
      // Stored in lower case, so "-s GUI" is kept as "gui". The extra step of i consumes the
      // value; without it the value would be read again as a switch of its own.
      s.subsystem = nextLower;
      ++i;
    } else if (a == u"-g") {
      s.debugInfo = true;
    } else if (a == u"-e" || a == u"-ex" || a == u"-exx") {
      // Stored without the dash ("exx"), which FormatBuildSwitches puts back.
      s.errorChecks = a.substr(1);
    } else if (a == u"-fsanitize" && hasNext && next == u"address") {
      s.sanitizeAddress = true;
      ++i;
    } else if (a == u"-mt") {
      s.multithreaded = true;
    } else if (a == u"-w" && hasNext && nextLower == u"all") {
      s.warnAll = true;
      ++i;
    } else if (a == u"-w" && hasNext && nextLower == u"pedantic") {
      s.warnPedantic = true;
      ++i;
    } else if (a == u"-Werror") {
      s.warningsAsErrors = true;
    } else if ((a == u"-i" || a == u"-l" || a == u"-p") && hasNext) {
      (a == u"-i" ? s.includePaths : a == u"-l" ? s.libraries : s.libraryPaths).push_back(next);
      ++i;
    } else if (a == u"-d" && hasNext) {
      // Splits at the first "=", so "A=b=c" gives the key "A" and the text "b=c".
      const size_t eq = next.find(u'=');
      if (eq == std::u16string::npos) s.defines.push_back({next, u""});
      else s.defines.push_back({next.substr(0, eq), next.substr(eq + 1)});
      ++i;
    } else {
      other(a);
    }
  }
  return s;
}

// Writes a fixed order whatever order was parsed, and repeated flags come out once. Pieces start
// with a blank, which the final trim removes when no optimisation level comes first.
std::u16string FormatBuildSwitches(const BuildSwitches& s) {
  std::u16string r;
  if (!s.optimisation.empty()) r += u"-O" + s.optimisation;
  if (s.debugInfo) r += u" -g";
  if (!s.errorChecks.empty()) r += u" -" + s.errorChecks;
  if (s.sanitizeAddress) r += u" -fsanitize address";
  if (s.multithreaded) r += u" -mt";
  if (s.warnAll) r += u" -w all";
  if (s.warnPedantic) r += u" -w pedantic";
  if (s.warningsAsErrors) r += u" -Werror";
  // Already command-line text with its own quoting, so it is added as it stands; quoting it again
  // would fuse it into one argument.
  if (!IsBlank(s.otherSwitches)) r += u" " + std::u16string(TrimSpaces(s.otherSwitches));
  if (!s.subsystem.empty()) r += u" -s " + s.subsystem;
  auto items = [&](const std::vector<std::u16string>& list, std::u16string_view sw) {
    for (const auto& item : list) {
      std::u16string_view t = TrimSpaces(item);
      if (!t.empty()) r += std::u16string(sw) + QuoteArgument(t);
    }
  };
  items(s.includePaths, u" -i ");
  items(s.libraries, u" -l ");
  items(s.libraryPaths, u" -p ");
  for (const auto& d : s.defines) {
    std::u16string_view name = TrimSpaces(d.key);
    if (name.empty()) continue;
    // The pair is one argument: quoted whole, a value with a blank or a
    // double quote reads back as it was typed instead of spilling into
    // other switches.
    r += u" -d " + QuoteArgument(d.text.empty() ? std::u16string(name) : std::u16string(name) + u"=" + d.text);
  }
  return std::u16string(TrimSpaces(r));
}

std::u16string OutputFileName(std::u16string_view stem, int kind, int platform) {
  const std::u16string st(stem);
  // Static libraries get the same lib prefix and .a suffix on all platforms, Windows included.
  if (kind == kOutputStaticLibrary) return u"lib" + st + u".a";
  if (kind == kOutputSharedLibrary) {
    if (platform == kPlatformWindows) return st + u".dll";
    if (platform == kPlatformMacos) return u"lib" + st + u".dylib";
    return u"lib" + st + u".so";
  }
  return platform == kPlatformWindows ? st + u".exe" : st;
}

std::u16string OutputPathFromSwitches(std::u16string_view sourcePath, std::u16string_view switches, int platform) {
  // The blank in front lets the first switch match the searches below, and the upper case makes
  // them ignore ASCII case. When both kinds are found, the static library wins.
  std::u16string up = u" " + std::u16string(switches);
  for (auto& c : up) c = Upper(c);
  int kind = kOutputProgram;
  if (up.find(u" -LIB") != std::u16string::npos) kind = kOutputStaticLibrary;
  else if (up.find(u" -DLL") != std::u16string::npos || up.find(u" -DYLIB") != std::u16string::npos) kind = kOutputSharedLibrary;
  const std::u16string src(sourcePath);
  const size_t slash = src.find_last_of(u"/\\");
  const std::u16string folder = slash == std::u16string::npos ? u"" : src.substr(0, slash);
  std::u16string name = slash == std::u16string::npos ? src : src.substr(slash + 1);
  const size_t dot = name.rfind(u'.');
  // A dot in first place isn't an extension, so a name such as ".start" is kept whole. For
  // "src/main.vexa" with -dll on Linux the name is "main" and the result "src/libmain.so".
  if (dot != std::u16string::npos && dot > 0) name.resize(dot);
  const std::u16string file = OutputFileName(name, kind, platform);
  if (folder.empty()) return file;
  const char16_t sep = platform == kPlatformWindows ? u'\\' : u'/';
  return folder + sep + file;
}

// The program is always in quotes, while arguments get them only where QuoteArgument finds a need.
// An --options value with blanks therefore stays one argument.
std::u16string JoinCommandLine(std::u16string_view program, const std::vector<std::u16string>& arguments) {
  std::u16string r = u"\"" + std::u16string(program) + u"\"";
  for (const auto& a : arguments) r += u" " + QuoteArgument(a);
  return r;
}

}  // namespace vx
