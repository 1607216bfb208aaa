#include "src/commands/subcommands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <iterator>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/cmdwords.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/process_posix.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/events.h"
#include "src/toolchain/target_outputs.h"
#include "src/run/context.h"
#include "src/driver/cmdline.h"
#include "src/driver/driver.h"
#include "src/base/diag_file.h"
#include "src/base/diag_ids.h"
#include "src/driver/link.h"
#include "src/driver/module_emit.h"
#include "src/base/paths.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/modresolve/project.h"
#include "src/driver/option_table.h"
#include "src/driver/scan_mode.h"
#include "src/driver/usage.h"
#include "src/base/text.h"
#include "src/docs/doc_model.h"

namespace vexa {

namespace {

constexpr const char* kSubcommands[] = {"build", "clean", "metadata", "run", "check", "test", "doc"};
// What a command that works on the project says when there is none to be
// found and nothing else was named.
constexpr const char* kNoProject = "project.toml: there is no project.toml or vexa.toml here or in a folder above";

struct Invocation {
  std::string command;
  TextList positional;
  std::string manifest;
  std::string profile;
  std::string options;
  std::string target;
  std::string diagnosticsFile;
  bool json = false;
  std::string jobs;
  bool noCache = false;
  TextList passThrough;
  TextList programArgs;
  int64_t timeoutSeconds = 0;
  std::string filter;
  bool noRun = false;
  bool help = false;
  std::string helpCategory;
};

// One target of the project, as the compiler is to build it.
struct TargetPlan {
  std::string name;
  std::string kind = "exe";
  std::string output;
  TextList sources;
  TextList args;  // everything but the sources
  // Where in `args` the target's own `options` begin: they go after the
  // build configuration's switches (--options), which they may override.
  size_t ownOptionsAt = 0;
  TextList copyTo;  // folders the output is copied to after a build
};

// An exit code made from a count or a child's status stays a valid one.
int32_t ClampExit(int64_t code) { return code < 0 ? 1 : code > 255 ? 255 : static_cast<int32_t>(code); }

// The diagnostics file a command was asked for. A command runs the
// compiler once per target (or module folder), and each run would write
// the file anew with its own records alone; a failure of the command's own
// (a missing source) would leave the last build's file. So every run's
// records and the command's own are gathered here, in the order they
// came, and the command writes the one file at its end with their totals
// and its exit code. A pipe or device named as the file takes one write
// and cannot be read back: its runs write a file of the command's own.
struct DiagFileRecords {
  std::string path;  // "" when none was asked for
  std::string runs;  // the file the compiler runs write: `path`, or one in `scratch`
  std::string scratch;  // the command's own folder for it; "" when none was made
  std::string records;
  int32_t errors = 0, warnings = 0;
};
DiagFileRecords gDiagFile;

// The diagnostic options the command's compiler runs get (-Wno-, -Werror,
// -w error, --color and the like): the command's own reports follow them
// too, so a warning the user silenced is not said by the command instead.
DiagnosticOptions gReportOptions;

// Takes in what a compiler run wrote to the file: its records and counts.
void GatherDiagFile() {
  auto bytes = vx::ReadRegularFile(gDiagFile.runs, INT32_MAX);
  const std::string header = DiagFileHeader();
  if (!bytes || bytes.Value().compare(0, header.size(), header) != 0) return;
  const std::string& text = bytes.Value();
  const size_t end = text.rfind("end\t");
  if (end == std::string::npos || end < header.size()) return;
  gDiagFile.records += text.substr(header.size(), end - header.size());
  int32_t errors = 0, warnings = 0;
  if (std::sscanf(text.c_str() + end, "end\t%d\t%d", &errors, &warnings) == 2) {
    gDiagFile.errors += errors;
    gDiagFile.warnings += warnings;
  }
}

// Writes the command's file, unless the path holds a file that is not one
// (a source named by mistake is never written over).
void WriteDiagFile(int32_t exitCode) {
  const std::string header = DiagFileHeader();
  auto head = vx::ReadFileHead(gDiagFile.path, header.size());
  if (head && head.Value() != header) return;
  (void)vx::WriteAtomic(gDiagFile.path, header + gDiagFile.records +
                                            DiagFileEnd(gDiagFile.errors, gDiagFile.warnings, exitCode));
}

// Reports through a context of its own: the subcommand layer runs before
// any compiler run, and its reports look like the compiler's (and join the
// diagnostics file as theirs do).
struct Reporter {
  CompilerContext c;
  size_t recorded = 0;  // how much of the sink's file records the file has
  int32_t errorsSeen = 0, warningsSeen = 0;
  Reporter() {
    InitCompilerContext(c);
    if (!gDiagFile.path.empty()) EnableDiagnosticsFile(c.diagnostics);
    ApplyDiagnosticOptions(c.diagnostics, gReportOptions);
  }
  ~Reporter() { FreeCompilerContext(c); }
  int32_t Fail(int32_t code, int row, std::string_view a0 = {}, std::string_view a1 = {},
               std::string_view a2 = {}) {
    ReportDiagNoRange(c.diagnostics, row, a0, a1, a2);
    Flush();
    return code;
  }
  // A command's text for a script to read (metadata's description, the
  // module graph): lost on its way to standard output, it is said, and the
  // command fails with 5 whatever else went well.
  int32_t Print(const std::string& text) { return WriteToStdout(text) ? 0 : Fail(5, kVXA0112, "<stdout>"); }
  void Flush() {
    FlushDiagnostics(c.diagnostics);
    if (gDiagFile.path.empty()) return;
    const std::string text = DiagFileBuffer(c.diagnostics);
    gDiagFile.records += text.substr(std::min(recorded, text.size()));
    recorded = text.size();
    gDiagFile.errors += ErrorCount(c.diagnostics) - std::exchange(errorsSeen, ErrorCount(c.diagnostics));
    gDiagFile.warnings += WarningCount(c.diagnostics) - std::exchange(warningsSeen, WarningCount(c.diagnostics));
  }
};

// A count the user gives (-j, --timeout): decimal digits for a whole
// number from 1 on. Anything else is refused, not read as VAL would read
// it: "abc" is no 0, and 1.5 seconds no 1.
bool ReadCount(const std::string& text, int64_t& out) {
  if (text.empty() || text.size() > 9) return false;
  out = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    out = out * 10 + (ch - '0');
  }
  return out >= 1;
}

// The command's own switches that take a value. Each takes it as the next
// argument or after "=" (--profile=release), as the compiler's switches do.
constexpr std::string_view kValueSwitches[] = {"--manifest", "--profile", "--options", "-target",
                                               "--diagnostics-file", "-j", "--message-format",
                                               "--timeout", "--filter"};

bool ParseInvocation(const TextList& args, Invocation& in, Reporter& r) {
  in.command = args.empty() ? "" : args[0];
  std::optional<std::string> attached;  // the value after "=", when one was
  auto value = [&](size_t& i, std::string& out) {
    if (attached && attached->empty()) {
      r.Fail(2, kVXA0101, args[i]);
      return false;
    }
    if (attached) {
      out = *attached;
      return true;
    }
    if (i + 1 >= args.size()) {
      r.Fail(2, kVXA0101, args[i]);
      return false;
    }
    out = args[++i];
    return true;
  };
  bool known = true;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i];
    std::string v;
    attached.reset();
    if (const size_t eq = a.find('='); eq != std::string::npos && a != "--" &&
        std::find(std::begin(kValueSwitches), std::end(kValueSwitches), a.substr(0, eq)) != std::end(kValueSwitches)) {
      attached = a.substr(eq + 1);
      a.resize(eq);
    }
    if (a == "--") {
      in.programArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    } else if (a == "--manifest") {
      if (!value(i, in.manifest)) return false;
    } else if (a == "--profile") {
      if (!value(i, in.profile)) return false;
      in.profile = AsciiLower(in.profile);  // as the project file's [profile.<name>] is read
    } else if (a == "--options") {
      if (!value(i, in.options)) return false;
    } else if (a == "-target") {
      if (!value(i, in.target)) return false;
    } else if (a == "--diagnostics-file") {
      if (!value(i, in.diagnosticsFile)) return false;
    } else if (a == "-j") {
      int64_t jobs = 0;
      if (!value(i, in.jobs)) return false;
      if (!ReadCount(in.jobs, jobs)) return r.Fail(2, kVXA0106, in.jobs, a) == 0;
    } else if (a == "--message-format") {
      if (!value(i, v)) return false;
      // Any letter case, as the compiler reads --color and the like.
      const std::string format = AsciiLower(v);
      if (format != "json" && format != "human") return r.Fail(2, kVXA0106, v, a) == 0;
      in.json = format == "json";
    } else if (a == "--help" || a.compare(0, 7, "--help=") == 0) {
      // As the compiler answers it, and before any project is read: help
      // is wanted most where nothing else works yet.
      in.help = true;
      in.helpCategory = a.size() > 7 ? a.substr(7) : std::string();
    } else if (a == "--no-cache") {
      in.noCache = true;
    } else if (a == "--timeout" && in.command == "test") {
      if (!value(i, v)) return false;
      if (!ReadCount(v, in.timeoutSeconds)) return r.Fail(2, kVXA0106, v, a) == 0;
    } else if (a == "--filter" && in.command == "test") {
      if (!value(i, in.filter)) return false;
    } else if (a == "--no-run" && in.command == "test") {
      in.noRun = true;
    } else if (a.size() > 1 && a[0] == '-' && !IsCompilerOption(a)) {
      // Said once here, not once by each target's compiler run, nor lost
      // behind "no input files" when there is no project.
      r.Fail(2, kVXA0100, args[i]);
      known = false;
    } else if (!a.empty() && a[0] == '-') {
      // A compiler option, with its value when the option table says it
      // takes one.
      in.passThrough.push_back(args[i]);
      int row = FindOptionRow(a);
      if (row > 0 && OptionTable(row).argKind == kArgSeparate && i + 1 < args.size()) in.passThrough.push_back(args[++i]);
    } else {
      in.positional.push_back(a);
    }
  }
  // The configuration's switches are followed by a target's own: a switch
  // at their end that takes a value would take the target's first switch.
  const TextList words = SplitSwitches(in.options);
  for (size_t i = 0; i < words.size(); ++i) {
    const int row = FindOptionRow(words[i]);
    if (row <= 0 || row == kOptEmitDoc || OptionTable(row).argKind != kArgSeparate) continue;
    if (++i == words.size()) return r.Fail(2, kVXA0101, words[i - 1]) == 0;
  }
  return known;
}

// Whether a source has an #import of std/testing among its lines.
bool ImportsStdTesting(const std::string& text) {
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = AsciiLower(text.substr(from, end - from));
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 7, "#import") == 0 &&
        line.find("\"std/testing\"", first + 7) != std::string::npos)
      return true;
    from = end + 1;
  }
  return false;
}

bool HasSourceName(const std::string& word) {
  std::string lower = AsciiLower(word);
  auto ends = [&](const char* s) {
    std::string_view x(s);
    return lower.size() >= x.size() && lower.compare(lower.size() - x.size(), x.size(), x) == 0;
  };
  return ends(".vexa") || ends(".bas");
}

bool IsSourceRoot(const std::string& word) { return HasSourceName(word) || vx::IsRegularFile(word); }

// Whether the bytes begin as a program's or a shared library's do (ELF,
// PE, Mach-O), or a static library's.
bool BeginsAsProgram(const std::string& head) {
  static constexpr std::string_view kProgramMagic[] = {
      {"\x7f" "ELF", 4}, {"MZ", 2}, {"\xfe\xed\xfa\xce", 4}, {"\xfe\xed\xfa\xcf", 4},
      {"\xce\xfa\xed\xfe", 4}, {"\xcf\xfa\xed\xfe", 4}, {"\xca\xfe\xba\xbe", 4}, {"!<arch>\n", 8}};
  for (std::string_view magic : kProgramMagic)
    if (head.compare(0, magic.size(), magic) == 0) return true;
  return false;
}

// Why a file given as a root is no source, "" when it may be one. The
// compiler takes every input but an object file for a source, so a program
// (`vexa run main` beside main.vexa) would be met as a page of invalid
// text and then refused as the build's own output. Source text holds no
// NUL byte; a program's or library's first bytes do.
std::string NotASource(const std::string& path) {
  const std::string lower = AsciiLower(path);
  const bool objectInput = lower.size() >= 2 && lower.compare(lower.size() - 2, 2, ".o") == 0;
  if (HasSourceName(path) || objectInput || !vx::IsRegularFile(path)) return "";
  auto head = vx::ReadFileHead(path, 4096);
  if (!head || head.Value().find('\0') == std::string::npos) return "";  // the compiler says why it cannot read it
  if (BeginsAsProgram(head.Value())) return "it is a built program or library, not a source file";
  return "it holds binary data, not source text";
}

struct Project {
  bool present = false;
  ProjectManifest manifest;
  // Per target, its entries' positions in the manifest's lists, in file
  // order; made once after reading, so that a project of many targets is
  // not searched whole for each key of each target.
  std::unordered_map<std::string, std::vector<size_t>> entriesOf;
  std::unordered_set<std::string> targets;  // the manifest's target names
};

void IndexProject(Project& p) {
  const ProjectManifest& m = p.manifest;
  for (size_t i = 0; i < m.targetEntryTargets.size(); ++i) p.entriesOf[m.targetEntryTargets[i]].push_back(i);
  p.targets.insert(m.targetNames.begin(), m.targetNames.end());
}

// The values recorded for one key of a target (or of its OS sub-table for
// this host, recorded as key@linux).
TextList TargetValues(const Project& p, const std::string& target, const std::string& key) {
  TextList out;
  const auto entries = p.entriesOf.find(target);
  if (entries == p.entriesOf.end()) return out;
  const ProjectManifest& m = p.manifest;
  for (size_t i : entries->second)
    if (m.targetEntryKeys[i] == key || m.targetEntryKeys[i] == key + "@linux") out.push_back(m.targetEntryValues[i]);
  return out;
}

std::string TargetValue(const Project& p, const std::string& target, const std::string& key) {
  TextList v = TargetValues(p, target, key);
  return v.empty() ? std::string() : v.back();
}

// Array values are recorded as one text; take it apart into its elements.
TextList ArrayItems(const TextList& values) {
  TextList out;
  for (const std::string& v : values) {
    size_t from = 0;
    while (from <= v.size()) {
      size_t nl = v.find('\n', from);
      if (nl == std::string::npos) nl = v.size();
      if (nl > from) out.push_back(v.substr(from, nl - from));
      from = nl + 1;
    }
  }
  return out;
}

std::string NameList(const TextList& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// The arguments one item of an `options` array stands for. vxEdit writes
// one argument per item ('-d', 'NAME=a b'); a file written by hand may
// hold a switch with its value in one item ('-d FAST', '-w all'). So an
// item that begins with "-" (after blanks) is split at its blanks, double
// quotes grouping, and any other item is one argument, the value of the
// switch before it, blanks and all: a define's value or a folder with a
// blank in it is not cut in two. A switch given its value after "="
// ('-i=my incs', as Project Options keeps -i="my incs") is one argument
// too, taken as the switch and its value.
TextList OptionItemArgs(const std::string& item) {
  const size_t first = item.find_first_not_of(" \t");
  if (first == std::string::npos || item[first] != '-') return {item};
  const size_t eq = item.find('=', first);
  if (eq != std::string::npos) {
    const std::string name = item.substr(first, eq - first);
    const int row = name.find_first_of(" \t") == std::string::npos ? FindOptionRow(name) : 0;
    if (row > 0 && OptionTable(row).argKind == kArgSeparate) return {name, item.substr(eq + 1)};
  }
  return SplitSwitches(item);
}

// The switches a project file gives, with each relative folder that a
// switch takes (its value is a dir) taken from the project's folder, as
// `sources` and `libpaths` are: the command builds the same program from
// whichever folder it runs in, a sub-folder of the project included.
TextList ProjectOptionArgs(const std::string& projectDir, const TextList& items) {
  TextList words;
  for (const std::string& item : items) {
    TextList some = OptionItemArgs(item);
    words.insert(words.end(), some.begin(), some.end());
  }
  // A switch and its folder may be one item ('-i inc') or two ('-i', 'inc').
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const int row = FindOptionRow(words[i]);
    if (row == 0 || row == kOptEmitDoc) continue;
    const OptionSpec& spec = OptionTable(row);
    if (spec.argKind != kArgSeparate) continue;
    std::string& value = words[++i];
    if (std::string_view(spec.placeholder) == "dir" && !value.empty() && value[0] != '-' && !vx::IsAbsolutePath(value))
      value = JoinPath(projectDir, value);
  }
  return words;
}

// Whether every switch an `options` array gives is one the compiler knows;
// one it does not is said of the project file, as the compiler would say
// "unknown option" of a command line the user never typed.
bool KnownProjectSwitches(const ProjectManifest& m, const std::string& table, const TextList& words, Reporter& r) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() < 2 || w[0] != '-') continue;
    if (!IsCompilerOption(w)) {
      r.Fail(1, kVXA0144, JoinPath(m.dir, ProjectFileName(m.dir)) + ": 'options' in [" + table + "] holds '" + w +
                              "', which is no option of the compiler");
      return false;
    }
    const int row = FindOptionRow(w);
    if (row <= 0 || OptionTable(row).argKind != kArgSeparate) continue;
    // Its value is the next word. The last word would take the next
    // argument of the compile instead ("-o" and then the old program to
    // compile as a source).
    if (++i == words.size()) {
      r.Fail(1, kVXA0144, JoinPath(m.dir, ProjectFileName(m.dir)) + ": 'options' in [" + table + "] ends with '" + w +
                              "', which needs a value after it");
      return false;
    }
  }
  return true;
}

// The profile's switches, the inherited profile's first.
bool ProfileArgs(const ProjectManifest& m, const std::string& profile, TextList& out, Reporter& r) {
  std::vector<std::string> chain;
  std::string p = profile;
  while (!p.empty()) {
    for (const std::string& seen : chain)
      if (seen == p) {
        std::string path;
        for (const std::string& s : chain) path += s + " -> ";
        r.Fail(1, kVXA0164, profile, path + p);
        return false;
      }
    chain.push_back(p);
    std::string parent;
    for (size_t i = 0; i < m.profileEntryProfiles.size(); ++i)
      if (m.profileEntryProfiles[i] == p && m.profileEntryKeys[i] == "inherits")
        parent = AsciiLower(m.profileEntryValues[i]);  // as [profile.<name>] is read
    // A parent that is not there would leave its settings out unseen.
    if (!parent.empty() && std::find(m.profileNames.begin(), m.profileNames.end(), parent) == m.profileNames.end()) {
      r.Fail(1, kVXA0163, parent, NameList(m.profileNames));
      return false;
    }
    p = parent;
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (size_t i = 0; i < m.profileEntryProfiles.size(); ++i) {
      if (m.profileEntryProfiles[i] != *it) continue;
      const std::string& key = m.profileEntryKeys[i];
      const std::string& value = m.profileEntryValues[i];
      if (key == "errors" && !value.empty()) out.push_back("-" + value);
      else if (key == "opt") out.push_back(value == "s" ? "-Os" : "-O" + value);
      else if (key == "debug" && value == "true") out.push_back("-g");
      else if (key == "options") {
        TextList words = ProjectOptionArgs(m.dir, ArrayItems({value}));
        if (!KnownProjectSwitches(m, "profile." + *it, words, r)) return false;
        out.insert(out.end(), words.begin(), words.end());
      }
    }
  }
  return true;
}

bool PlanTarget(const Project& p, const std::string& name, const Invocation& in, TargetPlan& t, Reporter& r) {
  const ProjectManifest& m = p.manifest;
  t.name = name;
  std::string kind = TargetValue(p, name, "kind");
  if (!kind.empty()) t.kind = kind;
  for (const std::string& s : ArrayItems(TargetValues(p, name, "sources"))) {
    std::string path = JoinProjectPath(m.dir, s);
    if (vx::IsDirectory(path)) return r.Fail(1, kVXA0161, name, s) == 0;
    if (!vx::IsRegularFile(path)) return r.Fail(1, kVXA0162, name, s) == 0;
    t.sources.push_back(path);
  }
  // `main` names the target's main source file (the form the IDE writes): it
  // is built first, with the sources, and its unit owns the program's main.
  // A value that is neither a file nor a file name is the older form, the
  // name of the module that owns main.
  std::string mainModule = TargetValue(p, name, "main");
  const std::string mainPath = JoinProjectPath(m.dir, mainModule);
  if (!mainModule.empty() && IsSourceRoot(mainPath) && NotASource(mainPath).empty()) {
    const std::string& path = mainPath;
    if (vx::IsDirectory(path)) return r.Fail(1, kVXA0161, name, mainModule) == 0;
    if (!vx::IsRegularFile(path)) return r.Fail(1, kVXA0162, name, mainModule) == 0;
    auto same = [&](const std::string& s) { return SamePath(s, path); };
    t.sources.erase(std::remove_if(t.sources.begin(), t.sources.end(), same), t.sources.end());
    t.sources.insert(t.sources.begin(), path);
    mainModule = FileStem(path);
  }
  if (t.sources.empty()) {
    // A target without sources builds the file named after it, else main.vexa.
    for (const std::string& guess : {name + ".vexa", std::string("main.vexa"), std::string("src/main.vexa")}) {
      if (vx::IsRegularFile(JoinPath(m.dir, guess))) {
        t.sources.push_back(JoinPath(m.dir, guess));
        break;
      }
    }
    if (t.sources.empty()) return r.Fail(1, kVXA0162, name, name + ".vexa") == 0;
  }
  // The older form names a source by its stem: one that names none of them
  // would leave the program without a main, which only the linker would
  // say ("undefined symbol: main").
  auto ownsMain = [&](const std::string& s) { return AsciiLower(FileStem(s)) == AsciiLower(mainModule); };
  if (!mainModule.empty() && std::none_of(t.sources.begin(), t.sources.end(), ownsMain))
    return r.Fail(1, kVXA0162, name, mainModule) == 0;
  if (t.kind == "dll") t.args.push_back("-dll");
  else if (t.kind == "lib") t.args.push_back("-lib");
  else if (t.kind == "app") t.args.push_back("-app");
  std::string subsystem = TargetValue(p, name, "subsystem");
  if (!subsystem.empty()) t.args.insert(t.args.end(), {"-s", subsystem});
  if (!mainModule.empty()) t.args.insert(t.args.end(), {"-m", mainModule});
  for (const std::string& l : ArrayItems(TargetValues(p, name, "libs"))) t.args.insert(t.args.end(), {"-l", l});
  for (const std::string& p : ArrayItems(TargetValues(p, name, "libpaths")))
    t.args.insert(t.args.end(), {"-p", JoinProjectPath(m.dir, p)});
  for (const std::string& d : TargetValues(p, name, "define")) t.args.insert(t.args.end(), {"-d", d});
  for (const std::string& d : m.defines) t.args.insert(t.args.end(), {"-d", d});
  if (!ProfileArgs(m, in.profile == "none" ? std::string() : in.profile, t.args, r)) return false;
  const TextList words = ProjectOptionArgs(m.dir, ArrayItems(TargetValues(p, name, "options")));
  if (!KnownProjectSwitches(m, "target." + name, words, r)) return false;
  t.ownOptionsAt = t.args.size();
  t.args.insert(t.args.end(), words.begin(), words.end());
  for (const std::string& d : ArrayItems(TargetValues(p, name, "copy_to"))) t.copyTo.push_back(JoinProjectPath(m.dir, d));
  std::string output = TargetValue(p, name, "output");
  if (!output.empty()) {
    t.output = JoinProjectPath(m.dir, output);
    // `output` is the program's file: a folder named there would become a
    // file of the folder's name ('bin/' a program called bin), or be
    // refused as a file the build did not write.
    if (output.back() == '/' || output.back() == '\\' || vx::IsDirectory(t.output)) {
      std::string folder = output;
      while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
      return r.Fail(1, kVXA0197, output,
                    "'output' names a folder; it is the program's file, such as '" + folder + "/" + name + "'") == 0;
    }
  } else {
    CompilerOptions o;
    o.sources.inputs = {JoinPath(JoinPath(m.dir, "out"), name)};
    o.output.outputKind = t.kind == "dll" || t.kind == "app" ? 1 : t.kind == "lib" ? 2 : 0;
    bool ok = true;
    if (!in.target.empty()) o.codegen.target = ParseTargetName(in.target, ok);
    t.output = o.sources.inputs[0] + OutputSuffix_(o);
    if (o.output.outputKind == 2 || (o.output.outputKind == 1 && !TargetIsWindows(o.codegen.target)))
      t.output = JoinPath(JoinPath(m.dir, "out"), "lib" + name + OutputSuffix_(o));
  }
  return true;
}

// The arguments every compiler run of the command gets after its own:
// the build configuration's switches (--options), then `own`, a target's
// options, which the project file places after the configuration's, then
// the compiler switches given to the command itself, which have the last
// word.
TextList CommonArgs(const Invocation& in, const TextList& own = {}) {
  TextList args;
  if (!in.target.empty()) args.insert(args.end(), {"-target", in.target});
  if (in.noCache) args.push_back("--no-module-cache");
  if (!in.diagnosticsFile.empty())
    args.insert(args.end(), {"--diagnostics-file", gDiagFile.runs.empty() ? in.diagnosticsFile : gDiagFile.runs});
  TextList words = SplitSwitches(in.options);
  args.insert(args.end(), words.begin(), words.end());
  args.insert(args.end(), own.begin(), own.end());
  args.insert(args.end(), in.passThrough.begin(), in.passThrough.end());
  return args;
}

// The diagnostic options of the arguments every compiler run gets; what is
// wrong with them is for those runs to say.
DiagnosticOptions CommandDiagnosticOptions(const Invocation& in) {
  CompilerContext scratch;
  InitCompilerContext(scratch);
  (void)ParseCommandLine(CommonArgs(in), scratch.options, scratch.diagnostics);
  DiagnosticOptions d = scratch.options.diag;
  FreeCompilerContext(scratch);
  return d;
}

// The project in force: --manifest, else the current folder's project file.
bool LoadProject(const Invocation& in, Project& p, Reporter& r) {
  std::string dir = in.manifest;
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  if (dir.empty()) {
    // The project of the current folder, found as the compiler finds the
    // package of a file: in the folder or the nearest one above it, so that
    // a command given in a sub-folder works on its project. The folder the
    // user is in is theirs to name; one above it must be trusted as the
    // compiler trusts it.
    std::string absolute = AbsolutePath("..");
    dir = HasProjectFile(".") ? "." : FindProjectFolder("..", absolute);
    if (dir.empty()) return true;
  } else if (vx::IsRegularFile(dir)) {
    // The project file itself names its project as well as its folder
    // does; another file would leave the folder's own to be read instead.
    const std::string own = ProjectFileName(ParentDir(dir)), named = PathFileName(dir);
    if (own != named) {
      r.Fail(1, kVXA0144,
             dir + (named == "vexa.toml" && !own.empty()
                        ? ": the folder's " + own + " is its project file"
                        : ": the project is named by its folder, or by the project.toml or vexa.toml in it"));
      return false;
    }
    dir = ParentDir(dir);
  }
  if (!HasProjectFile(dir)) {
    r.Fail(1, kVXA0144, JoinPath(dir, "project.toml") + ": there is no project.toml or vexa.toml");
    return false;
  }
  p.present = true;
  if (!ReadProjectManifest(r.c, dir, p.manifest)) {
    r.Flush();
    return false;
  }
  IndexProject(p);
  if (!in.profile.empty() && in.profile != "none") {
    bool known = false;
    for (const std::string& n : p.manifest.profileNames) known = known || n == in.profile;
    if (!known) {
      r.Fail(1, kVXA0163, in.profile, NameList(p.manifest.profileNames));
      return false;
    }
  }
  return true;
}

// Whether one of a folder's source files begins with #module, after the
// blank lines and comments a file may start with (the IDE's new module
// does).
bool IsModuleFolder(const std::string& folder) {
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(folder, entries)) return false;
  for (const vx::FolderEntry& e : entries) {
    std::string text;
    if (!e.isRegular || !HasSourceName(e.name) || !ReadWholeFile(JoinPath(folder, e.name), text)) continue;
    if (StartsWithModuleDirective(text)) return true;
  }
  return false;
}

// Calls `visit` with each folder beneath a project's folder, in the order
// of their names, parents first. Hidden folders, the build's out folder
// and a folder with a project file of its own (another package) are left
// out, with everything beneath them.
template <typename Visit>
void ForEachFolderBeneath(const std::string& folder, const std::string& top, const Visit& visit) {
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(folder, entries)) return;
  std::sort(entries.begin(), entries.end(),
            [](const vx::FolderEntry& a, const vx::FolderEntry& b) { return a.name < b.name; });
  for (const vx::FolderEntry& e : entries) {
    if (!e.isDirectory || e.name.empty() || e.name[0] == '.') continue;
    if (folder == top && e.name == "out") continue;
    const std::string sub = JoinPath(folder, e.name);
    if (HasProjectFile(sub)) continue;
    visit(sub);
    ForEachFolderBeneath(sub, top, visit);
  }
}

// The targets a command works on: those named, else all of the project.
bool SelectTargets(const Invocation& in, const Project& p, TextList& names, TextList& roots, Reporter& r) {
  for (const std::string& word : in.positional) {
    // The project file's target names are read lower-cased ([target.App]
    // is the target app), so the name given is matched the same way.
    const std::string target = AsciiLower(word);
    // A target named twice (app App) is built once.
    if (p.present && p.targets.count(target)) {
      if (std::find(names.begin(), names.end(), target) == names.end()) names.push_back(target);
    }
    // A folder that is no module would only be met by the compiler as a
    // build it cannot make (or a module without files); the tests of a
    // plain folder are its test files.
    else if (vx::IsDirectory(word) && in.command != "test" && !IsModuleFolder(word))
      return r.Fail(1, kVXA1210, word) == 0;
    // The test command says VXA1211 of any file that is not a source.
    else if (const std::string why = in.command == "test" ? std::string() : NotASource(word); !why.empty())
      return r.Fail(1, kVXA0197, word, why) == 0;
    else if (IsSourceRoot(word) || vx::IsDirectory(word)) roots.push_back(word);
    else if (p.present) return r.Fail(1, kVXA0160, word, NameList(p.manifest.targetNames)) == 0;
    else roots.push_back(word);
  }
  if (names.empty() && roots.empty() && p.present) names = p.manifest.targetNames;
  // The tests of a folder need no target: its *_test.vexa files are the
  // program, and the test command says when there are none.
  // Run outside any project with nothing named, "no input files" would not
  // say that the project file is what was looked for.
  if (!names.empty() || !roots.empty() || in.command == "test") return true;
  if (!p.present) return r.Fail(2, kVXA0144, kNoProject) == 0;
  // A package of modules alone (one that others depend on) has no target:
  // there is nothing to build, but its out/ folder can be cleaned and its
  // modules documented.
  if (in.command == "clean" || in.command == "doc") return true;
  return r.Fail(1, kVXA0144, JoinPath(p.manifest.dir, ProjectFileName(p.manifest.dir)) +
                                 ": it has no [target.<name>] table, so there is nothing to build; add one, or name "
                                 "the sources to build") == 0;
}

bool PlanTargets(const Invocation& in, const Project& p, const TextList& names, std::vector<TargetPlan>& plans,
                 Reporter& r) {
  // Each output path, as SamePath compares them, with the plan that has it.
  std::unordered_map<std::string, size_t> outputs;
  for (const std::string& n : names) {
    TargetPlan t;
    if (!PlanTarget(p, n, in, t, r)) return false;
    const auto [at, fresh] = outputs.emplace(AbsolutePath(t.output), plans.size());
    if (!fresh) return r.Fail(1, kVXA0165, plans[at->second].name, t.name, t.output) == 0;
    plans.push_back(std::move(t));
  }
  return true;
}

// One compiler run in this process, with the command's event sink.
int32_t Compile(const Invocation& in, const TextList& args, BuildEventSink& sink) {
  if (!in.jobs.empty()) vx::SetEnv("VEXA_JOBS", in.jobs);
  const int32_t code = CompilerMain(args, 0, nullptr, &sink);
  if (!gDiagFile.path.empty()) GatherDiagFile();
  return code;
}

// Stops a build before it replaces a file that is not its own output
// (TargetOutputs): VXA0197 naming the file, exit code 1.
int32_t RefuseForeignFile(const TargetOutputs& outputs, const std::string& path) {
  const std::string why = OutputRefusal(outputs, path);
  if (why.empty()) return 0;
  Reporter r;
  return r.Fail(1, kVXA0197, path, why);
}

// Whether `copy` is a plain file with the bytes and permissions of `from`:
// a copy made by an earlier build of the same output is left as it is, so
// a build with nothing changed changes nothing in the folders either.
bool HoldsTheSameFile(const std::string& copy, const std::string& from) {
  const vx::FileFacts have = vx::QueryFile(copy, false), want = vx::QueryFile(from);
  if (!have.isRegular || have.isSymlink || have.size != want.size || have.mode != want.mode) return false;
  return SameFileBytes(copy, from);
}

// After a build, the output and the runtime files placed beside it go to
// each folder the target's copy_to names (made when missing), each copy
// announced; a copy that fails fails the build, and one that would replace
// a file of someone else's is not made.
int32_t CopyToFolders(const TargetPlan& t, const std::set<std::string>& runtimeFiles, TargetOutputs& outputs,
                      BuildEventSink& sink) {
  for (const std::string& folder : t.copyTo) {
    if (SamePath(folder, ParentDir(t.output))) continue;
    (void)vx::CreateDirAll(folder);
    TextList files = {t.output};
    files.insert(files.end(), runtimeFiles.begin(), runtimeFiles.end());
    for (const std::string& from : files) {
      const std::string to = JoinPath(folder, PathFileName(from));
      if (int32_t refused = RefuseForeignFile(outputs, to)) return refused;
      std::string why;
      const bool copied = HoldsTheSameFile(to, from) || vx::CopyFileTo(from, to, &why);
      NoteOutputWritten(outputs, to);
      if (!copied) {
        Reporter r;
        return r.Fail(5, kVXA0171, from, to);
      }
      if (from == t.output) EventCopy(&sink, from, to);
    }
  }
  return 0;
}

// The output a root build writes: -o when given, else the compiler's name.
std::string RootOutput(const Invocation& in, const TextList& roots) {
  TextList all = CommonArgs(in);
  std::string out;
  for (size_t i = 0; i + 1 < all.size(); ++i)
    if (all[i] == "-o" || all[i] == "-x") out = all[i + 1];
  if (!out.empty()) return out;
  CompilerOptions o;
  o.sources.inputs = roots;
  for (const std::string& a : all) {
    if (a == "-dll" || a == "-dylib") o.output.outputKind = 1;
    if (a == "-lib") o.output.outputKind = 2;
  }
  bool ok = true;
  if (!in.target.empty()) o.codegen.target = ParseTargetName(in.target, ok);
  return DefaultOutputName(o);
}

// The folders a build makes for its output, outermost first: a build that
// fails (or is interrupted) removes those it left empty, so no empty bin/
// stays behind.
struct MadeFolders {
  std::vector<std::string> made;
  // Makes the output's folder; a folder that cannot be made (a read-only
  // project, a file in its place) is said so (exit code 5), not left for
  // the compile to fail on a temporary.
  int32_t MakeFor(const std::string& output) {
    for (std::string f = ParentDir(output); !f.empty() && !vx::IsDirectory(f); f = ParentDir(f)) {
      made.insert(made.begin(), f);
      if (ParentDir(f) == f) break;
    }
    vx::FsError error;
    // Made and watched in one step: an interrupt between the two would
    // leave the folders behind.
    const bool madeAll = vx::AsOneInterruptStep([&] {
      if (!vx::CreateDirAll(ParentDir(output), &error)) return false;
      for (const std::string& f : made) vx::RemoveEmptyFolderOnInterrupt(f);
      return true;
    });
    if (!madeAll) {
      RemoveLeftEmpty();
      const bool fileInPlace = vx::PathExists(ParentDir(output));
      const std::string why =
          fileInPlace ? std::string("a file stands in its place") : std::string(vx::FsErrorText(error.kind));
      Reporter r;
      return r.Fail(5, kVXA0197, ParentDir(output), "the output folder cannot be made: " + why);
    }
    return 0;
  }
  void RemoveLeftEmpty() const {
    for (auto f = made.rbegin(); f != made.rend(); ++f) {
      auto listed = vx::ListDirectory(*f);
      if (!listed || !listed.Value().empty()) break;
      (void)vx::RemoveTree(*f);
    }
  }
};

// Builds the targets and roots; `writes` is off for a check, which names no
// output and makes no folder.
int32_t BuildTargets(const Invocation& in, const std::string& projectDir, const std::vector<TargetPlan>& plans,
                     const TextList& roots, const TextList& extra, BuildEventSink& sink, bool writes = true) {
  int32_t result = 0;
  // A run that writes nothing gives the same reports and graph for the same
  // arguments: targets that differ only in their names and outputs are
  // checked once.
  std::set<TextList> checked;
  for (const TargetPlan& t : plans) {
    TextList args = t.sources;
    const auto own = t.args.begin() + static_cast<std::ptrdiff_t>(t.ownOptionsAt);
    args.insert(args.end(), t.args.begin(), own);
    const TextList ownOptions(own, t.args.end());
    TextList compiled = args;
    compiled.insert(compiled.end(), ownOptions.begin(), ownOptions.end());
    if (!writes && !checked.insert(compiled).second) continue;
    TargetOutputs outputs;
    vx::FileLock lock;  // held from reading the record to writing it again
    if (writes) {
      LockTargetBuild(projectDir, t.name, lock);
      outputs = LoadTargetOutputs(projectDir, t.name);
      if (int32_t refused = RefuseForeignFile(outputs, t.output)) {
        vx::UnlockFile(lock);
        if (result == 0) result = refused;
        continue;
      }
    }
    MadeFolders folders;
    if (writes) {
      if (const int32_t failed = folders.MakeFor(t.output)) {
        vx::UnlockFile(lock);
        if (result == 0) result = failed;
        continue;
      }
      args.insert(args.end(), {"-o", t.output});
    }
    TextList common = CommonArgs(in, ownOptions);
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), extra.begin(), extra.end());
    // What this compile places beside its output, whether an earlier
    // target's compile announced the same file or not: each program needs
    // its own beside it and beside its copies.
    sink.runtimeLibsPlaced.clear();
    int32_t code = Compile(in, args, sink);
    if (writes) NoteOutputWritten(outputs, t.output);
    if (code != 0) folders.RemoveLeftEmpty();
    if (code == 0 && writes) {
      // The runtime files are the build's too: noted, clean takes them
      // with the program.
      for (const std::string& f : sink.runtimeLibsPlaced) NoteOutputWritten(outputs, f);
      if (!t.copyTo.empty()) code = CopyToFolders(t, sink.runtimeLibsPlaced, outputs, sink);
    }
    if (writes) (void)SaveTargetOutputs(outputs);
    vx::UnlockFile(lock);
    if (result == 0) result = code;
  }
  if (!roots.empty()) {
    TextList args = roots;
    TextList common = CommonArgs(in);
    args.insert(args.end(), common.begin(), common.end());
    args.insert(args.end(), extra.begin(), extra.end());
    // The compiler checks a module folder alone as the unit it compiles
    // with -c; a check writes nothing, so that is all a check of one
    // module needs.
    if (!writes && roots.size() == 1 && vx::IsDirectory(roots[0])) args.push_back("-c");
    // The folder an -o names is made as a target's is (a build of one
    // module folder writes an object where the compiler puts it).
    MadeFolders folders;
    const bool linked = writes && !(roots.size() == 1 && vx::IsDirectory(roots[0]));
    int32_t code = linked ? folders.MakeFor(RootOutput(in, roots)) : 0;
    if (code == 0) code = Compile(in, args, sink);
    if (code != 0) folders.RemoveLeftEmpty();
    if (result == 0) result = code;
  }
  return result;
}

void RemoveStaleDocs(const std::string& docDir, const TextList& documented);

int32_t CommandClean(const Invocation& in, const Project& p, const std::vector<TargetPlan>& plans,
                     const TextList& roots, Reporter& r) {
  // What stays that should have gone is said, and the clean fails: a
  // build's old output left behind would pass for a fresh one. The rest is
  // still cleaned.
  int32_t result = 0;
  std::set<std::string> said;  // a target's output inside out/ is said once
  auto removed = [&](const std::string& path, bool tree) {
    vx::FsError error;
    // A folder loses all it can; what stays, a second pass names with why.
    if (tree ? RemoveTree(path) || vx::RemoveTree(path, &error) : bool(vx::RemoveFile(path, &error))) return true;
    const std::string stays = error.path.empty() ? path : error.path;
    if (said.insert(AbsolutePath(stays)).second)
      result = r.Fail(5, kVXA0197, stays, "it cannot be removed: " + std::string(vx::FsErrorText(error.kind)));
    return false;
  };
  // Only what a build writes goes: the targets' outputs with their copies
  // and the runtime files the builds placed beside them, what the test and
  // doc commands wrote into out/ when every target is cleaned, and a
  // root's program. A file that is not the build's own is left where it
  // is, as a build would leave it; out/ is the build's folder, and a file
  // the user keeps there (a configuration the program reads beside
  // itself) stays with the folder around it.
  std::vector<std::string> emptied;  // folders a removed file was in
  // The files a target that is not cleaned still needs (two programs of
  // out/ share one runtime library).
  std::set<std::string> stillNeeded;
  for (const std::string& name : p.present ? p.manifest.targetNames : TextList{})
    if (std::none_of(plans.begin(), plans.end(), [&](const TargetPlan& t) { return t.name == name; }))
      for (const std::string& f : FilesWritten(LoadTargetOutputs(p.manifest.dir, name))) stillNeeded.insert(f);
  for (const TargetPlan& t : plans) {
    vx::FileLock lock;  // a build of the target reads and writes the record too
    LockTargetBuild(p.manifest.dir, t.name, lock);
    TargetOutputs outputs = LoadTargetOutputs(p.manifest.dir, t.name);
    auto remove = [&](const std::string& path) {
      if (!OutputRefusal(outputs, path).empty() || !vx::PathExists(path)) return;
      if (removed(path, false)) emptied.push_back(ParentDir(path));
      NoteOutputWritten(outputs, path);
    };
    remove(t.output);
    for (const std::string& folder : t.copyTo)
      if (!SamePath(folder, ParentDir(t.output))) remove(JoinPath(folder, PathFileName(t.output)));
    for (const std::string& f : FilesWritten(outputs))
      if (!stillNeeded.count(f)) remove(f);
    (void)SaveTargetOutputs(outputs);
    vx::UnlockFile(lock);
  }
  // The folder, never a file of the user's that stands in its place (the
  // build refuses to write over that one, and so does clean), nor what a
  // link in its place leads to.
  const std::string outFolder = p.present ? JoinPath(p.manifest.dir, "out") : std::string();
  if (p.present && in.positional.empty() && vx::QueryFile(outFolder, false).isDirectory) {
    // The test command's programs are its own folder's alone; the doc
    // command's pages are taken file by file, as it takes those of a
    // module gone.
    const std::string tests = JoinPath(outFolder, "test"), docs = JoinPath(outFolder, "doc");
    if (vx::QueryFile(tests, false).isDirectory) (void)removed(tests, true);
    if (vx::QueryFile(docs, false).isDirectory) {
      RemoveStaleDocs(docs, {});
      for (const char* site : {"index.html", "search.js"})
        if (vx::QueryFile(JoinPath(docs, site), false).isRegular) (void)removed(JoinPath(docs, site), false);
      emptied.push_back(JoinPath(docs, ".parts"));
    }
    emptied.push_back(JoinPath(outFolder, ".build"));
    emptied.push_back(outFolder);
  }
  // The build made the folders of its outputs and copies (bin/, dist/); the
  // ones the removed files leave empty go too, up to the project's folder.
  // A folder that holds anything else, or a link, is not the build's alone.
  const std::string top = p.present ? AbsolutePath(p.manifest.dir) : std::string();
  for (std::string folder : emptied)
    for (; !top.empty() && PathIsWithin(AbsolutePath(folder), top) && AbsolutePath(folder) != top;
         folder = ParentDir(folder)) {
      const vx::FileFacts facts = vx::QueryFile(folder, false);
      auto listed = vx::ListDirectory(folder);
      if (!facts.isDirectory || !listed || !listed.Value().empty() || !vx::RemoveTree(folder)) break;
    }
  // A root is never its own output: the compiler refuses to build one that
  // would be (a source without an extension), so there is nothing to clean.
  // Nor is a file that is no program: notes beside notes.vexa are the
  // user's, whatever a build would have made of them.
  if (!roots.empty()) {
    const std::string output = RootOutput(in, roots);
    auto isRoot = [&](const std::string& root) { return SamePath(root, output); };
    auto head = vx::ReadFileHead(output, 8);
    if (std::none_of(roots.begin(), roots.end(), isRoot) && head && BeginsAsProgram(head.Value()))
      (void)removed(output, false);
  }
  return result;
}


// The project's modules: those its targets import that belong to its own
// package (a dependency is a project of its own), found by a graph run.
TextList ProjectModuleDirs(const Invocation& in, const Project& p, const std::vector<TargetPlan>& plans,
                           int32_t* graphCode = nullptr) {
  TextList dirs;
  if (graphCode) *graphCode = 0;
  if (!p.present) return dirs;
  // A package without targets is a package of modules: all of them are
  // its own.
  if (p.manifest.targetNames.empty())
    ForEachFolderBeneath(p.manifest.dir, p.manifest.dir, [&](const std::string& sub) {
      if (IsModuleFolder(sub)) dirs.push_back(sub);
    });
  if (plans.empty()) return dirs;
  BuildEventSink graph;
  const int32_t code = BuildTargets(in, p.manifest.dir, plans, {}, {"--print-graph"}, graph, false);
  if (graphCode) *graphCode = code;
  for (size_t i = 0; i < graph.moduleDirs.size(); ++i)
    if (AsciiLower(graph.modulePackages[i]) == AsciiLower(p.manifest.packageName) &&
        std::find(dirs.begin(), dirs.end(), graph.moduleDirs[i]) == dirs.end())
      dirs.push_back(graph.moduleDirs[i]);
  return dirs;
}

int32_t CommandMetadata(const Invocation& in, const Project& p, Reporter& r) {
  // There are no input files to speak of: what is missing is the project.
  if (!p.present)
    return r.Fail(1, kVXA0144, kNoProject);
  const ProjectManifest& m = p.manifest;
  // The description is of the whole project, whatever is named; a name
  // that is none of its targets is still refused, as a build refuses it,
  // so that a mistyped one is not taken for a target that exists.
  for (const std::string& word : in.positional)
    if (!p.targets.count(AsciiLower(word))) return r.Fail(1, kVXA0160, word, NameList(m.targetNames));
  std::string out = "{\"package\":" + JsonString(m.packageName) + ",\"dir\":" + JsonString(AbsolutePath(m.dir));
  out += ",\"targets\":[";
  std::vector<TargetPlan> plans;
  // A target a build would refuse (its file missing), or one whose imports
  // find no module, is said and fails the command, as it fails a build; the
  // project is still described as far as it could be read.
  int32_t result = 0;
  for (size_t i = 0; i < m.targetNames.size(); ++i) {
    TargetPlan t;
    bool planned = PlanTarget(p, m.targetNames[i], in, t, r);
    if (planned) plans.push_back(t);
    else result = 1;
    const std::string& name = m.targetNames[i];
    std::string kind = TargetValue(p, name, "kind");
    // Its files as the project file names them: the main file (the form New
    // Project writes) and the sources beside it.
    out += std::string(i ? "," : "") + "{\"name\":" + JsonString(name) +
           ",\"kind\":" + JsonString(kind.empty() ? "exe" : kind) +
           ",\"sources\":" + JsonStringArray(ArrayItems(TargetValues(p, name, "sources"))) +
           ",\"main\":" + JsonString(TargetValue(p, name, "main")) +
           ",\"output\":" + JsonString(planned ? t.output : std::string()) + "}";
  }
  out += "],\"profiles\":" + JsonStringArray(m.profileNames) + ",\"dependencies\":[";
  for (size_t i = 0; i < m.depNames.size(); ++i)
    out += std::string(i ? "," : "") + "{\"name\":" + JsonString(m.depNames[i]) + ",\"path\":" + JsonString(m.depPaths[i]) + "}";
  int32_t graphCode = 0;
  const TextList modules = ProjectModuleDirs(in, p, plans, &graphCode);
  out += "],\"defines\":" + JsonStringArray(m.defines) + ",\"modules\":" + JsonStringArray(modules) + "}\n";
  if (const int32_t lost = r.Print(out)) return lost;
  return result != 0 ? result : graphCode;
}

// The exit code WaitChild gives for a child's end; `signal` (when asked
// for) is the signal that ended it, 0 when it ended by itself.
int32_t ExitCodeOf(const vx::ChildExit& e, int* signal = nullptr) {
  if (signal) *signal = e.signalled ? e.signal : 0;
  return e.signalled ? 128 + e.signal : e.code;
}

// Why a program cannot be started, as a shell says it, with the code a
// shell gives: 127 when there is nothing to run (no file, or no loader for
// it), 126 when the file is there but cannot be run. `spawnFailure` is the
// system's text for the failed start.
int32_t CannotStart(const std::string& program, const std::string& spawnFailure, std::string& why) {
  if (!vx::PathExists(program)) {
    why = "there is no such file";
    return 127;
  }
  if (!vx::IsExecutableFile(program)) {
    why = vx::IsRegularFile(program) ? "it is not executable (permission denied)" : "it is not a file";
    return 126;
  }
  // The file is there and may be run: a "no such file" is of the loader
  // (the program interpreter) the file names.
  if (spawnFailure == std::strerror(ENOENT)) {
    why = "the loader it needs is missing (" + spawnFailure + ")";
    return 127;
  }
  why = spawnFailure.empty() ? "the system refused it" : spawnFailure;
  return 126;
}

// Runs the program in the foreground and waits for it. With a time limit
// and a record file (the test runner's notes), the limit holds for each
// test, not for the whole run: the clock starts again whenever the runner
// notes a test's start or end, so the limit also bounds the code before
// the first test, between two tests and after the last. A program that
// outlives it is killed, with everything it started, and `timedOut` set.
// A program that cannot be started is reported as the command's other
// failures are, and ends with a shell's code for it.
int32_t RunProgram(const std::string& program, const TextList& args, int64_t timeoutSeconds, bool& timedOut,
                   const std::string& record = {}, int* signal = nullptr) {
  TextList argv = {program.find('/') == std::string::npos ? "./" + program : program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::fflush(stdout);
  vx::ChildProcess child;
  timedOut = false;
  // A program stopped for its time must not leave running what it started
  // (a command it runs, in the background or not): those stay reachable.
  if (timeoutSeconds > 0) vx::AdoptOrphans();
  const vx::InterruptsGoToChild interrupts;
  std::string failure;
  if (!vx::StartChild(argv, vx::ChildOutput::Inherit, child, &failure, interrupts.ChildDefaults())) {
    std::string why;
    const int32_t code = CannotStart(argv[0], failure, why);
    Reporter r;
    return r.Fail(code, kVXA0181, program, why);
  }
  const int64_t limitMs = timeoutSeconds * 1000;
  uint64_t noted = 0;  // the record's size when last looked at
  int64_t since = vx::MonotonicMs();
  for (vx::ChildExit exit;;) {
    if (vx::WaitChild(child, timeoutSeconds <= 0 ? -1 : 50, exit)) return ExitCodeOf(exit, signal);
    const uint64_t size = record.empty() ? 0 : vx::QueryFile(record).size;
    const int64_t now = vx::MonotonicMs();
    if (size != noted) {
      noted = size;
      since = now;
    } else if (now - since >= limitMs) {
      timedOut = true;
      vx::KillChildTree(child, exit);
      return ExitCodeOf(exit, signal);
    }
  }
}

// The switches the test program is built with from the targets whose
// sources it holds: their defines, libraries, profile and options, each
// once, so that the tests see the code the targets' builds compile. What
// makes an output a library, an app or a windowed program, and where it
// goes, is left out: the tests are one console program of their own.
TextList TestBuildArgs(const std::vector<TargetPlan>& plans) {
  static const std::set<std::string> kOutputOnly = {
      "-o", "-x", "-c", "-dll", "-dylib", "-lib", "-s", "-app", "-appbundle", "-appid", "-applabel", "-appassets",
      "-appversion", "-appicon", "-apppermission", "-appkey"};
  std::vector<TextList> units;
  bool hasMain = false;
  for (const TargetPlan& t : plans)
    for (size_t i = 0; i < t.args.size(); ++i) {
      TextList unit = {t.args[i]};
      const int row = FindOptionRow(t.args[i]);
      if (row > 0 && OptionTable(row).argKind == kArgSeparate && i + 1 < t.args.size()) unit.push_back(t.args[++i]);
      if (kOutputOnly.count(unit[0])) continue;
      // One unit owns main: the first target that names it decides.
      if (unit[0] == "-m" && std::exchange(hasMain, true)) continue;
      if (std::find(units.begin(), units.end(), unit) == units.end()) units.push_back(unit);
    }
  TextList out;
  for (const TextList& u : units) out.insert(out.end(), u.begin(), u.end());
  return out;
}

// What the test program's runner (std/testing) noted in its record file:
// each test's start and end, and "end" when the program ended through END
// or its last statement. A program that dies or is stopped leaves the notes
// up to that point, which is all that is known of its run.
struct TestRecord {
  int32_t passed = 0;
  int32_t failed = 0;
  bool anyStarted = false;
  bool running = false;  // the last test started has not ended
  bool ended = false;    // the runner printed its own summary
  std::string title, where;  // the last test started, and its file:line
};

TestRecord ReadTestRecord(const std::string& path) {
  TestRecord r;
  auto bytes = vx::ReadFileBytes(path);
  if (!bytes) return r;
  const std::string& text = bytes.Value();
  size_t from = 0;
  while (from < text.size()) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(from, nl - from);
    from = nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, 6, "start\t") == 0) {
      // start, line, file, name: the name is last, so it may hold a tab.
      const size_t a = line.find('\t', 6), b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b == std::string::npos) continue;
      r.anyStarted = r.running = true;
      r.where = line.substr(a + 1, b - a - 1) + ":" + line.substr(6, a - 6);
      r.title = line.substr(b + 1);
    } else if (line == "pass" || line == "fail") {
      (line == "pass" ? r.passed : r.failed) += 1;
      r.running = false;
    } else if (line == "end") {
      r.ended = true;
    }
  }
  return r;
}

// How the test program ended, for a run that did not reach its summary.
std::string HowItEnded(int32_t code) {
  // WaitChild gives 128 + the signal's number for a program a signal ended;
  // a runtime error ends it with the error's number (reported on stderr).
  if (code > 128) return "signal " + std::to_string(code - 128) + ", " + vx::SignalText(code - 128);
  return "exit code " + std::to_string(code);
}

// The outcome of the test program's run, said where the program itself
// could not, and the command's exit code: 0 when every test that ran
// passed, 1 otherwise. The program's own END code is its own business, not
// the tests' result.
int32_t ReportTestRun(const std::string& program, const std::string& searched, const std::string& filter,
                      const TestRecord& rec, int32_t code, bool timedOut, int64_t timeoutSeconds, Reporter& r) {
  const std::string after = std::to_string(timeoutSeconds) + " s";
  // The interrupt key the user pressed is no crash of the program's.
  const bool interrupted = !timedOut && vx::EndedByInterruptKey(code);
  const std::string crashed = interrupted ? "was interrupted" : "crashed";
  if (rec.ended && !rec.running) {
    // The summary is printed; what ends the program after it (finalisers,
    // destructors) can still hang or crash. An exit code below 129 may be
    // the program's own END code and is taken as that.
    if (timedOut)
      WriteToStdout("the test program was still running after " + after + ", after its summary, and was stopped\n");
    else if (code > 128)
      WriteToStdout("the test program " + crashed + " (" + HowItEnded(code) + ") after its summary\n");
    // A filter that selects no test is nearly always mistyped: a run that
    // tested nothing is no pass.
    else if (!filter.empty() && !rec.anyStarted && rec.failed == 0) return r.Fail(1, kVXA1212, filter);
    else return rec.failed > 0 ? 1 : 0;
    return 1;
  }
  if (!rec.anyStarted) {
    if (timedOut) {
      WriteToStdout("the test program was still running after " + after + ", before its first test, and was stopped\n");
      return 1;
    }
    // No test registered: there were none, or the program ended before its
    // first one.
    if (code == 0) return r.Fail(1, kVXA1203, searched);
    return r.Fail(1, kVXA1206, program, std::to_string(code));
  }
  TestRecord sum = rec;
  if (rec.running) {
    ++sum.failed;
    WriteToStdout(timedOut ? "  timed out: the test program was still running after " + after + " and was stopped\n"
                           : (interrupted ? "  interrupted: " : "  crashed: ") + HowItEnded(code) + "\n");
    WriteToStdout("FAIL " + rec.title + " (" + rec.where + ")\n");
    WriteToStdout("the test program stopped in this test: the tests after it did not run\n");
  } else {
    WriteToStdout("the test program " +
                  (timedOut ? "was still running after " + after + " and was stopped"
                            : crashed + " (" + HowItEnded(code) + ")") +
                  " after the test '" + rec.title + "': the tests after it did not run\n");
  }
  WriteToStdout("test result: " + std::to_string(sum.passed) + " passed, " + std::to_string(sum.failed) + " failed\n");
  return 1;
}

// A folder's *_test.vexa files that register with std/testing, added once
// each; one that does not import it has nothing to run, and is named once
// in `noted` (a command that builds several test programs looks for them
// in each).
void AddFolderTestFiles(const std::string& folder, TextList& sources, std::set<std::string>& seen,
                        std::set<std::string>& noted) {
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(folder, entries)) return;
  for (const vx::FolderEntry& e : entries) {
    if (!e.isRegular || !IsTestFileName(e.name)) continue;
    const std::string path = JoinPath(folder, e.name);
    std::string text;
    if (!ReadWholeFile(path, text) || !ImportsStdTesting(text)) {
      if (noted.insert(path).second) {
        Reporter note;
        note.Fail(0, kVXA1204, path);
      }
      continue;
    }
    if (seen.insert(path).second) sources.push_back(path);
  }
}

// Whether a folder holds tests: a test file, or a source with a test
// block (a line that begins with the word test and a string).
bool HasTestBlockLine(const std::string& text) {
  for (size_t from = 0; from < text.size();) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const size_t word = text.find_first_not_of(" \t", from);
    if (word != std::string::npos && word + 5 < end && AsciiLower(text.substr(word, 4)) == "test") {
      const size_t quote = text.find_first_not_of(" \t", word + 4);
      if (quote != std::string::npos && quote > word + 4 && quote < end && text[quote] == '"') return true;
    }
    from = end + 1;
  }
  return false;
}

bool HoldsTests(const std::string& folder) {
  std::vector<vx::FolderEntry> entries;
  if (!vx::ListFolder(folder, entries)) return false;
  for (const vx::FolderEntry& e : entries) {
    if (!e.isRegular || !HasSourceName(e.name)) continue;
    if (IsTestFileName(e.name)) return true;
    std::string text;
    if (ReadWholeFile(JoinPath(folder, e.name), text) && HasTestBlockLine(text)) return true;
  }
  return false;
}

// Whether a source of the test program may register a test: a test file,
// one with a test block, or one that includes a header (which may hold
// blocks) or cannot be read (the build says why).
bool MayRegisterTests(const std::string& path) {
  if (IsTestFileName(PathFileName(path))) return true;
  std::string text;
  if (!ReadWholeFile(path, text)) return true;
  return HasTestBlockLine(text) || AsciiLower(text).find("#include") != std::string::npos;
}

// The import path of a module folder within the project, as the generated
// root in out/test reaches it: up to the project's folder, down to the
// module's.
std::string ImportFromTestRoot(const std::string& dir, const std::string& top) {
  return "../../" + PathRelativeTo(AbsolutePath(dir), AbsolutePath(top));
}

// The tests in the folders beneath a project's folder, as naming each
// would find them: a module folder's through an import of it, any other
// folder's test files. A module without tests is not imported: one that no
// target uses (for another system, or not finished) would only fail the
// test build. A package beneath it has tests of its own.
void AddTestsBeneath(const std::string& top, TextList& sources, TextList& modules, std::set<std::string>& seen,
                     std::set<std::string>& noted) {
  ForEachFolderBeneath(top, top, [&](const std::string& sub) {
    if (!IsModuleFolder(sub)) AddFolderTestFiles(sub, sources, seen, noted);
    else if (HoldsTests(sub)) modules.push_back(ImportFromTestRoot(sub, top));
  });
}

// Said before the build: a program for another system would only fail to
// start once it is built.
int32_t RefuseForeignTests(const Invocation& in, Reporter& r) {
  bool known = true;
  const Target target = in.target.empty() ? DefaultTarget() : ParseTargetName(in.target, known);
  return !in.noRun && known && target != DefaultTarget() ? r.Fail(1, kVXA1205, TargetName(target)) : 0;
}

// What the test programs of one command share.
struct TestRuns {
  bool hadTests = false;         // a program had a source that may hold a test
  bool ranATest = false;         // a program ran a test (one the filter chose)
  std::set<std::string> noted;  // the test files said to have no import of std/testing
};

// One test program, built at `program` from the plans (and the roots) and
// run. `heading` is said before it when it has tests to run; `alone` is
// set for the command's only program, which says itself when no source can
// hold a test. A program among several sets `hadTests` and leaves that to
// the command.
int32_t TestProgram(const Invocation& in, const Project& p, const std::vector<TargetPlan>& plans,
                    const TextList& roots, const std::string& program, const std::string& heading, bool alone,
                    TestRuns& runs, BuildEventSink& sink, Reporter& r) {
  const std::string base = p.present ? p.manifest.dir : std::string(".");
  // The test program: the roots (or the targets' sources) and every
  // *_test.vexa file of the project, its sub-folders' included, built with
  // their test blocks. A folder named instead asks for its own tests alone:
  // a module's through an import of it (its test files are compiled with
  // it), any other folder's test files; so does a test file named. A file
  // that is no source at all would only be met by the compiler as a page of
  // syntax errors.
  TextList sources, modules;
  std::set<std::string> seen;
  bool folderNamed = false, testFileNamed = false;
  std::string searched = base;  // where the tests were looked for
  const auto moduleWithin = [&](const std::string& folder) {
    const std::string dir = AbsolutePath(folder), top = AbsolutePath(base);
    return IsModuleFolder(folder) && PathIsWithin(dir, top) && dir != top;
  };
  for (const std::string& root : roots) {
    std::string text;
    const std::string folder = ParentDir(root).empty() ? std::string(".") : ParentDir(root);
    if (vx::IsDirectory(root)) {
      if (!std::exchange(folderNamed, true)) searched = root;
      if (moduleWithin(root))
        modules.push_back(ImportFromTestRoot(root, base));
      else
        AddFolderTestFiles(root, sources, seen, runs.noted);
    } else if (vx::IsRegularFile(root) && HasSourceName(root) && ReadWholeFile(root, text) &&
               StartsWithModuleDirective(text) && moduleWithin(folder)) {
      // A file of a module is compiled with its module, never alone: naming
      // it (the test file being written) tests the module, as naming its
      // folder does.
      if (!std::exchange(folderNamed, true)) searched = folder;
      const std::string import = ImportFromTestRoot(folder, base);
      if (std::find(modules.begin(), modules.end(), import) == modules.end()) modules.push_back(import);
    } else if (vx::IsRegularFile(root) && !HasSourceName(root)) {
      return r.Fail(1, kVXA1211, root);
    } else {
      testFileNamed = testFileNamed || IsTestFileName(root);
      if (seen.insert(root).second) sources.push_back(root);
    }
  }
  for (const TargetPlan& t : plans)
    for (const std::string& s : t.sources)
      if (seen.insert(s).second) sources.push_back(s);
  if (!folderNamed && !testFileNamed) {
    AddFolderTestFiles(base, sources, seen, runs.noted);
    // Without a project the current folder is no more than that: its
    // sub-folders may be anything, a home folder's included.
    if (p.present) AddTestsBeneath(base, sources, modules, seen, runs.noted);
  }
  // Said before the build as well when no source can hold a test: the
  // targets' programs are not built and run only to find that out.
  if (modules.empty() && std::none_of(sources.begin(), sources.end(), MayRegisterTests))
    return alone ? r.Fail(1, kVXA1203, searched) : 0;
  runs.hadTests = true;
  WriteToStdout(heading);
  if (const int32_t refused = RefuseForeignTests(in, r)) return refused;
  (void)vx::CreateDirAll(ParentDir(program));
  if (!modules.empty()) {
    // Its imports are written relative to out/test, where every program of
    // the command lies.
    std::string text = "' Written by vexa test: the modules named to it, with their tests.\n";
    for (const std::string& m : modules) text += "#import \"" + m + "\"\n";
    const std::string imports = JoinPath(ParentDir(program), "test_imports.vexa");
    if (!vx::WriteAtomic(imports, text)) return r.Fail(1, kVXA0001, imports, "it cannot be written");
    sources.push_back(imports);
  }
  TextList a = sources;
  // Without a project the package would be rooted at the first input's
  // folder, which the generated root's imports must not leave. The root is
  // written as the inputs are (relative), as the compiler compares them.
  if (!modules.empty() && !p.present) a.insert(a.end(), {"--package-root", base});
  TextList like = TestBuildArgs(plans);
  a.insert(a.end(), like.begin(), like.end());
  a.insert(a.end(), {"--test", "-o", program});
  TextList common = CommonArgs(in);
  a.insert(a.end(), common.begin(), common.end());
  int32_t code = Compile(in, a, sink);
  if (code != 0 || in.noRun) return code;
  // The runner notes each test in this file, which a crash or a timeout
  // cannot take back; notes of an earlier run would be taken for this one's.
  // Its path is absolute: a test may change the current folder.
  const std::string record = AbsolutePath(program + ".record");
  (void)vx::RemoveFile(record);
  vx::SetEnv("VEXA_TEST_RECORD", record);
  if (!in.filter.empty()) vx::SetEnv("VEXA_TEST_FILTER", in.filter);
  bool timedOut = false;
  const int32_t result = RunProgram(program, in.programArgs, in.timeoutSeconds, timedOut, record);
  const TestRecord rec = ReadTestRecord(record);
  runs.ranATest = runs.ranATest || rec.anyStarted;
  // A filter that names a test of another target's program chose a test
  // all the same: among several programs the command judges it, once.
  const int32_t outcome = ReportTestRun(program, searched, alone ? in.filter : std::string(), rec, result, timedOut,
                                        in.timeoutSeconds, r);
  // An interrupt key that stopped the tests is said by the exit code, as
  // the shell would have said it of the program.
  return !timedOut && vx::EndedByInterruptKey(result) ? result : outcome;
}

// The command's test programs. A program has one main, and another
// target's main code would run in it as a module's start-up code, before
// the tests: so each target with a program of its own (not a library) is
// tested in a program of its own, with the library targets' sources and
// the project's tests, as naming it with the libraries would test it.
int32_t CommandTest(const Invocation& in, const Project& p, const std::vector<TargetPlan>& plans,
                    const TextList& roots, BuildEventSink& sink, Reporter& r) {
  const std::string folder = JoinPath(JoinPath(p.present ? p.manifest.dir : std::string("."), "out"), "test");
  std::vector<TargetPlan> programs, libraries;
  for (const TargetPlan& t : plans) (t.kind == "lib" || t.kind == "dll" ? libraries : programs).push_back(t);
  TestRuns runs;
  if (!roots.empty() || programs.size() <= 1)
    return TestProgram(in, p, plans, roots, JoinPath(folder, "tests"), "", true, runs, sink, r);
  if (const int32_t refused = RefuseForeignTests(in, r)) return refused;
  int32_t result = 0;
  for (const TargetPlan& t : programs) {
    std::vector<TargetPlan> own = {t};
    own.insert(own.end(), libraries.begin(), libraries.end());
    const int32_t code =
        TestProgram(in, p, own, {}, JoinPath(folder, t.name), "target " + t.name + "\n", false, runs, sink, r);
    // The key that stopped one program stops the command.
    if (vx::EndedByInterruptKey(code)) return code;
    if (result == 0) result = code;
  }
  if (!runs.hadTests) return r.Fail(1, kVXA1203, p.manifest.dir);
  if (result == 0 && !in.filter.empty() && !in.noRun && !runs.ranATest) return r.Fail(1, kVXA1212, in.filter);
  return result;
}

// The search index files of a documentation folder's ".parts", by name.
TextList DocIndexFiles(const std::string& docDir) {
  TextList names;
  if (auto listing = vx::ListDirectory(JoinPath(docDir, ".parts")))
    for (const vx::DirEntry& e : listing.Value())
      if (e.isFile && e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".idx") == 0) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// The documentation files of the modules that a run over all of the
// project's modules did not document: their modules are gone (or renamed),
// and pages, records and site entries left for them would offer what the
// project no longer has. Only the four files a module's documentation
// consists of are taken, each module found by its search index.
void RemoveStaleDocs(const std::string& docDir, const TextList& documented) {
  const std::string parts = JoinPath(docDir, ".parts");
  for (const std::string& index : DocIndexFiles(docDir)) {
    const std::string chain = index.substr(0, index.size() - 4);
    if (std::find(documented.begin(), documented.end(), chain) != documented.end()) continue;
    for (const std::string& path : {JoinPath(docDir, chain + ".md"), JoinPath(docDir, chain + ".html"),
                                    JoinPath(parts, chain + ".json"), JoinPath(parts, index)})
      if (vx::IsRegularFile(path)) (void)vx::RemoveFile(path);
  }
}

// The page listing the modules and the search script that every page of
// the folder links to, made from the search indexes of all the modules
// documented there (those of earlier runs too, whose pages are still
// there to be found), in the order of their names.
int32_t WriteDocSite(const std::string& docDir, Reporter& r) {
  std::vector<std::string> indexes;
  for (const std::string& name : DocIndexFiles(docDir)) {
    std::string text;
    if (ReadWholeFile(JoinPath(JoinPath(docDir, ".parts"), name), text)) indexes.push_back(std::move(text));
  }
  if (indexes.empty()) return 0;
  const std::pair<std::string, std::string> files[] = {
      {JoinPath(docDir, "index.html"), DocSiteIndexHtml(indexes)},
      {JoinPath(docDir, "search.js"), DocSiteSearchJs(indexes)},
  };
  for (const auto& [path, text] : files)
    if (vx::IsDirectory(path) || !vx::WriteAtomic(path, text)) return r.Fail(5, kVXA1208, path);
  return 0;
}

int32_t RunCommand(const Invocation& in, Reporter& r) {
  Project p;
  bool loaded = LoadProject(in, p, r);
  if (in.command == "metadata") return loaded ? CommandMetadata(in, p, r) : 1;
  if (!loaded) return 1;
  TextList names, roots;
  if (!SelectTargets(in, p, names, roots, r)) return HasErrors(r.c.diagnostics) && !in.positional.empty() ? 1 : 2;
  std::vector<TargetPlan> plans;
  if (!PlanTargets(in, p, names, plans, r)) return 1;

  BuildEventSink sink;
  sink.jsonLines = in.json;
  if (in.command == "clean") return CommandClean(in, p, plans, roots, r);
  if (in.command == "build") {
    const int32_t code = BuildTargets(in, p.manifest.dir, plans, roots, {}, sink);
    // With --print-graph the runs collected the module graph instead.
    const std::string graph = GraphJsonText(sink);
    const int32_t lost = graph.empty() ? 0 : r.Print(graph + "\n");
    return code != 0 ? code : lost;
  }
  if (in.command == "check") return BuildTargets(in, p.manifest.dir, plans, roots, {"--frontend-only"}, sink, false);
  if (in.command == "doc") {
    std::string docDir = JoinPath(p.present ? p.manifest.dir : std::string("."), "out/doc");
    TextList dirs = roots;
    // When the targets' imports fail, the command fails as the build did
    // (which said why), whatever modules were found before the failure.
    int32_t result = 0;
    if (dirs.empty()) {
      dirs = ProjectModuleDirs(in, p, plans, &result);
      // Nothing to write is worth saying: the user asked for documentation.
      if (dirs.empty() && result == 0) return r.Fail(0, kVXA1209, p.present ? p.manifest.dir : std::string("."));
    }
    for (const std::string& d : dirs) {
      TextList a = {d, "--emit-doc", docDir};
      TextList common = CommonArgs(in);
      a.insert(a.end(), common.begin(), common.end());
      int32_t code = Compile(in, a, sink);
      if (result == 0) result = code;
    }
    // Every module of the project was documented just now: what else the
    // folder documents is of modules the project no longer has. A run that
    // failed, or one over the folders named, knows no such thing.
    if (roots.empty() && result == 0) RemoveStaleDocs(docDir, sink.documentedChains);
    const int32_t site = WriteDocSite(docDir, r);
    return result != 0 ? result : site;
  }
  if (in.command == "run") {
    std::vector<TargetPlan> exes;
    for (const TargetPlan& t : plans) {
      if (t.kind == "exe") exes.push_back(t);
      else if (!in.positional.empty()) return r.Fail(1, kVXA0168, t.name, t.kind);
    }
    std::string program;
    if (!plans.empty()) {
      // A project of libraries alone has nothing to run: "name one of:
      // none" would send the user looking for a name that is not there.
      if (exes.empty()) return r.Fail(1, kVXA0168, plans[0].name, plans[0].kind);
      if (exes.size() != 1) {
        TextList n;
        for (const TargetPlan& t : exes) n.push_back(t.name);
        return r.Fail(1, kVXA0170, NameList(n));
      }
      plans = exes;
      program = exes[0].output;
    } else {
      program = RootOutput(in, roots);
    }
    int32_t code = BuildTargets(in, p.manifest.dir, plans, roots, {}, sink);
    if (code != 0) return code;
    if (!sink.lastProgram.empty()) program = sink.lastProgram;
    bool timedOut = false;
    int signal = 0;
    const int32_t ended = RunProgram(program, in.programArgs, 0, timedOut, {}, &signal);
    // A shell says what ended a program it ran by a signal; the shell that
    // ran vexa sees only an exit code, so it is said here. Not for the
    // interrupt key the user pressed, nor a closed pipe (`vexa run | head`),
    // which shells leave unsaid as well.
    if (signal != 0 && !vx::SignalLeftUnsaid(signal))
      return r.Fail(ClampExit(ended), kVXA0182, program, HowItEnded(ended));
    return ClampExit(ended);
  }
  if (in.command == "test") return CommandTest(in, p, plans, roots, sink, r);
  return 2;
}

}  // namespace

TextList SplitSwitches(const std::string& text) { return vx::SplitCommandWords(std::string_view(text)); }

bool IsSubcommand(const std::string& word) {
  for (const char* s : kSubcommands)
    if (word == s) return true;
  return false;
}

int32_t RunSubcommand(const TextList& args) {
  Invocation in;
  {
    Reporter parse;
    if (!ParseInvocation(args, in, parse)) return 2;
  }
  if (in.help) {
    Reporter r;
    return r.Print(PrintUsage(in.helpCategory));
  }
  gDiagFile = DiagFileRecords{in.diagnosticsFile, in.diagnosticsFile, "", "", 0, 0};
  if (!in.diagnosticsFile.empty() && vx::IsSpecialFile(in.diagnosticsFile)) {
    gDiagFile.scratch = MakeWatchedBuildTempDir("diagnostics");
    if (!gDiagFile.scratch.empty()) gDiagFile.runs = JoinPath(gDiagFile.scratch, "diagnostics");
  }
  gReportOptions = CommandDiagnosticOptions(in);
  int32_t code;
  {
    Reporter r;
    const uint64_t lostBefore = StdoutWriteFailures();
    code = RunCommand(in, r);
    // The command's own lines (a heading, build events) lost on their way
    // to standard output; a compiler run that lost its own has failed and
    // said so already.
    if (code == 0 && StdoutWriteFailures() != lostBefore) code = r.Fail(5, kVXA0112, "<stdout>");
  }
  if (!gDiagFile.path.empty()) WriteDiagFile(code);
  if (!gDiagFile.scratch.empty()) (void)RemoveTree(gDiagFile.scratch);
  gDiagFile = DiagFileRecords{};
  gReportOptions = DiagnosticOptions{};
  return code;
}

}  // namespace vexa
