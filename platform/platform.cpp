/*
 * Answers the IDE's questions about its surroundings from environment variables and file system
 * probes, made afresh on each call. Folder lookups fall back step by step, from an XDG variable to
 * the home folder and, for the configuration, on to the program's own folders. Searches for
 * programs share one reading of PATH, in which the earlier entry wins. WriteRunScript joins the
 * pieces: it clears old scripts, writes a new one with each value quoted, and pairs it with the
 * terminal that TerminalProgram picks.
 */
#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/os.h"
#include "platform/path.h"

namespace vx {

namespace {

// Stops at one character so that the root "/" stays itself.
std::string TrimTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Each byte goes through unsigned char, since a plain char of 0x80 or more could be negative and
// its sign bits would spill over the higher bytes. The caller must have checked that `at + 3` is
// inside the buffer.
uint32_t ReadLe32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint32_t ReadLe16(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

// Names come out unquoted in the script, so a name such as "A;B" must be turned away here; quoting
// covers only the values.
bool IsShellName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The version number in a name such as "lldb-dap-17"; -1 when there is none.
long VersionSuffix(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size()) return -1;
  long v = 0;
  for (char c : name.substr(prefix.size())) {
    // The bound is tested before the digit is added, so the value ends at 1000009 at most and
    // cannot overflow even a 32-bit long. One stray character, as in "17-rc", rejects the whole
    // name.
    if (c < '0' || c > '9' || v > 100000) return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::vector<std::string> PathEntries() {
  std::vector<std::string> out;
  const std::string path = GetEnvVar("PATH");
  size_t i = 0;
  // An empty PATH, or one ending in ":", gets a last pass that finds an empty entry and adds
  // nothing; `j + 1` then ends the loop.
  while (i <= path.size()) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    if (j > i) out.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

// Each script is "<pid>-<ms>-<n>-vxEdit-run.sh".
constexpr std::string_view kRunScriptSuffix = "vxEdit-run.sh";

}  // namespace

bool IsPosixPlatform() { return true; }
std::string PlatformName() { return "linux"; }
std::u16string PrimaryModifierName() { return u"Ctrl"; }

std::string ProgramDir() {
  const std::string exe = ExecutablePath();
  if (!exe.empty()) return ParentDir(exe);
  const std::string cwd = CurrentDirectory();
  return cwd.empty() ? "." : cwd;
}

Optional<std::string> ResourceDirs() {
  const std::string p = ProgramDir();
  // When the program folder is just ".", the parent is empty: it is skipped as a candidate, and
  // the third becomes a plain "Resources" under the working folder.
  const std::string parent = ParentDir(p);
  const std::string candidates[] = {p, parent, JoinPath(parent, "Resources")};
  for (const auto& c : candidates)
    if (!c.empty() && IsDirectory(JoinPath(c, "fonts"))) return c;
  return {};
}

Result<std::string> AppConfigDir() {
  // XDG asks that a relative value be ignored.
  std::string base = GetEnvVar("XDG_CONFIG_HOME");
  // An unset variable reads as empty, which is not absolute either, so both cases go on to the
  // home folder.
  if (!IsAbsolutePath(base)) {
    const std::string home = HomeDir();
    if (home.empty()) return Failed{std::u16string(u"no home folder: neither XDG_CONFIG_HOME nor HOME is set")};
    base = JoinPath(TrimTrailingSeparators(home), ".config");
  }
  return JoinPath(TrimTrailingSeparators(base), "vxEdit");
}

std::string AppCacheDir() {
  std::string base = GetEnvVar("XDG_CACHE_HOME");
  if (!IsAbsolutePath(base)) {
    const std::string home = HomeDir();
    if (home.empty()) return {};
    base = JoinPath(TrimTrailingSeparators(home), ".cache");
  }
  return JoinPath(TrimTrailingSeparators(base), "vxEdit");
}

std::string ConfigDirOrFallback() {
  auto dir = AppConfigDir();
  if (dir) return dir.Value();
  // Reached only without a usable home, so the settings then sit beside the fonts or the program.
  return JoinPath(ResourceDirs().ValueOr(ProgramDir()), "config");
}

std::u16string SavedInComment(std::u16string_view fileName) {
  const std::u16string n(fileName);
  return u"# Saved in:  Windows  %APPDATA%\\vxEdit\\" + n + u"\n" +
         u"#            Linux    $XDG_CONFIG_HOME/vxEdit/" + n + u"  (default ~/.config/vxEdit/" + n + u")\n" +
         u"#            macOS    ~/Library/Application Support/vxEdit/" + n + u"\n";
}

std::string CjkFallbackFont() {
  static constexpr const char* kCandidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
      "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
      "/usr/share/fonts/truetype/arphic/uming.ttc",
  };
  // The order is the preference: the first file present wins.
  for (const char* c : kCandidates)
    if (IsRegularFile(c)) return c;
  return {};
}

std::string FindOnPath(const std::string& name) {
  // An empty name would join to the bare entry. An absolute name is not searched for: JoinPath
  // gives it back unchanged for every entry.
  if (name.empty()) return {};
  for (const auto& entry : PathEntries()) {
    const std::string p = JoinPath(entry, name);
    if (IsRegularFile(p)) return p;
  }
  return {};
}

bool IsGuiExecutable(const std::string& path) {
  // All the headers looked at below must lie in this first part; an image whose PE header starts
  // further in counts as not GUI.
  auto head = ReadFileHead(path, 1024);
  if (!head) return false;
  const std::string& b = head.Value();
  if (b.size() < 64 || b[0] != 'M' || b[1] != 'Z') return false;
  // The header offset is untrusted: compare in 64 bits so a huge value
  // cannot wrap around and send the reads past the buffer.
  const uint64_t h = ReadLe32(b, 0x3C);
  // The subsystem field is two bytes at 92 past the PE header: 4 of signature, 20 of file header,
  // 68 into the optional header. A header at 128 therefore needs 222 bytes.
  if (h + 94 > b.size()) return false;
  if (std::memcmp(b.data() + h, "PE\0\0", 4) != 0) return false;
  // 2 is the GUI subsystem; console programs carry 3.
  return ReadLe16(b, static_cast<size_t>(h) + 92) == 2;
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the quote closes, an escaped ' follows and a
    // new quote opens: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::vector<std::string> WriteRunScript(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& workDir, const std::string& scriptDir,
                                        const std::u16string& note, const std::vector<std::string>& env) {
  (void)CreateDirAll(scriptDir);
  // A terminal may still be running an older script; sh reads scripts as it
  // goes, so each run gets a new file, and removing the old name leaves a
  // running shell's open file intact.
  if (auto list = ListDirectory(scriptDir)) {
    for (const auto& e : list.Value()) {
      const std::string_view n = e.name;
      // Only the suffix is compared, so scripts left by earlier processes go as well, while other
      // files in the folder stay.
      if (e.isFile && n.size() >= kRunScriptSuffix.size() &&
          n.substr(n.size() - kRunScriptSuffix.size()) == kRunScriptSuffix)
        (void)RemoveFile(JoinPath(scriptDir, e.name));
    }
  }
  // Tells apart two runs that this process starts within the same millisecond.
  static std::atomic<uint32_t> counter{0};
  const std::string script =
      JoinPath(scriptDir, std::to_string(ProcessId()) + "-" + std::to_string(UnixTimeMs()) + "-" +
                              std::to_string(counter.fetch_add(1)) + "-" + std::string(kRunScriptSuffix));

  std::string text = "#!/bin/sh\n";
  // "--" keeps a folder whose name starts with "-" from being read as an option, and the exit
  // keeps the program from running in the wrong folder.
  if (!workDir.empty()) text += "cd -- " + ShellQuote(workDir) + " || exit 1\n";
  for (const auto& entry : env) {
    const size_t eq = entry.find('=');
    // Only the first "=" splits, so "A=b=c" exports A as "b=c". Entries with no "=" or no name are
    // passed over.
    if (eq == std::string::npos || eq == 0) continue;
    const std::string name = entry.substr(0, eq);
    // sh can only export names of letters, digits and "_".
    if (!IsShellName(name)) continue;
    text += "export " + name + "=" + ShellQuote(entry.substr(eq + 1)) + "\n";
  }
  // The note is an argument of printf, not its format, so a "%" in it prints as it is.
  if (!note.empty()) text += "printf '%s\\n\\n' " + ShellQuote(U8(note)) + "\n";
  std::string command = ShellQuote(program);
  for (const auto& a : args) command += " " + ShellQuote(a);
  text += command + "\n";
  text += "echo\n";
  text += "printf '%s' 'Press Enter to close this window...'\n";
  // Holds the terminal window open, so the program's output can be read after it ends.
  text += "read _ignored\n";
  // The terminal is given the script itself as the command, so the file needs its execute bit;
  // 0700 keeps it to the user.
  if (WriteAtomic(script, text)) (void)SetFileMode(script, 0700);

  const std::string terminal = TerminalProgram();
  if (terminal.empty()) return {};
  return {terminal, "-e", script};
}

std::string TerminalProgram() {
  std::string terminal = GetEnvVar("TERMINAL");
  if (terminal.empty()) terminal = FindOnPath("x-terminal-emulator");
  if (terminal.empty()) terminal = FindOnPath("xterm");
  return terminal;
}

std::string FindLldbDap(const std::string& configured) {
  // A configured path that is no longer a file does not fail; the search goes on as if none were
  // set.
  if (!configured.empty() && IsRegularFile(configured)) return configured;
  if (std::string p = FindOnPath("lldb-dap"); !p.empty()) return p;
  std::string best;
  long bestVersion = -1;
  for (const auto& entry : PathEntries()) {
    auto list = ListDirectory(entry);
    if (!list) continue;
    for (const auto& e : list.Value()) {
      const long v = VersionSuffix(e.name, "lldb-dap-");
      // Versions compare as numbers, so 17 beats 9. The strict ">" keeps the earlier PATH entry on
      // a tie, and the starting -1 shuts out names without a version.
      if (v > bestVersion && e.isFile) {
        bestVersion = v;
        best = JoinPath(entry, e.name);
      }
    }
  }
  if (!best.empty()) return best;
  if (auto list = ListDirectory("/usr/lib")) {
    for (const auto& e : list.Value()) {
      const long v = VersionSuffix(e.name, "llvm-");
      const std::string p = "/usr/lib/" + e.name + "/bin/lldb-dap";
      // The version is compared first, so the disk is asked only about folders that would beat the
      // best so far.
      if (v > bestVersion && IsRegularFile(p)) {
        bestVersion = v;
        best = p;
      }
    }
  }
  return best;
}

bool AllowAnyForegroundWindow() { return true; }

}  // namespace vx
