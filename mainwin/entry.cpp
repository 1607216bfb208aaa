#include "mainwin/entry.h"

#include <SDL3/SDL.h>

#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "design/formtree/formtree.h"
#include "documents/preload.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/construct.h"
#include "mainwin/instance.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/selftest_runner.h"
#include "mainwin/session.h"
#include "mainwin/startup_config.h"
#include "mainwin/status.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "platform/interrupt.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxCodeEdit/vxSciHost.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {
namespace {

std::string Arg(const std::vector<std::string>& args, size_t index) {
  return index < args.size() ? args[index] : std::string();
}

bool EndsWithTxt(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".txt";
}


}  // namespace

StartEnvVar::~StartEnvVar() {
  if (name_) SetEnv(name_, "", true);
}

void StartEnvVar::Set(const char* name, const std::string& value) {
  SetEnv(name, value);
  name_ = name;
}

ComposeCacheForStart::ComposeCacheForStart() {
  bool isSet = false;
  GetEnvVar("XCOMPOSECACHE", &isSet);
  const std::string cache = AppCacheDir();
  if (isSet || cache.empty()) return;
  const std::string folder = JoinPath(cache, "compose");
  if (!CreateDirAll(folder)) return;
  Set("XCOMPOSECACHE", folder);
}

NoSessionBusForStart::NoSessionBusForStart() {
  bool isSet = false;
  GetEnvVar("DBUS_SESSION_BUS_ADDRESS", &isSet);
  if (isSet) return;
  const std::string runtime = GetEnvVar("XDG_RUNTIME_DIR");
  if (!runtime.empty() && PathExists(JoinPath(runtime, "bus"))) return;
  // The library looks in its own folder first, then on the PATH.
  if (IsRegularFile("/usr/bin/dbus-launch") || !FindOnPath("dbus-launch").empty()) return;
  Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

int RunLicencesMode(std::ostream& out) {
  std::vector<std::string> names = ListDataFiles("licences");
  for (const std::string& name : ListDataFiles("fonts"))
    if (EndsWithTxt(name)) names.push_back(name);
  for (const std::string& name : names) {
    std::string_view text;
    if (!FindDataFile(name, &text)) continue;
    out << "==== " << name << " ====\n";
    // A byte-order mark is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (IsValidUtf8(text)) out << text;
    else out << Utf8FromUtf16(Utf16FromUtf8(text));
    out << "\n";
  }
  out.flush();
  return 0;
}

int RunExportResourcesMode(const std::string& dir, std::ostream& out) {
  if (dir.empty()) {
    out << "vxEdit --export-resources DIR\n";
    out.flush();
    return 2;
  }
  int failed = 0;
  const int written = ExportDataFiles(dir, &failed);
  out << "vxEdit: " << written << " files written below " << dir;
  if (failed > 0) out << ", " << failed << " could not be";
  out << "\n";
  out.flush();
  return failed > 0 ? 1 : 0;
}

int ClampExitCode(int64_t count) {
  if (count < 0) return 1;
  return count > 255 ? 255 : static_cast<int>(count);
}

std::vector<std::u16string> CommandLineFiles(const std::vector<std::string>& args, const std::string& currentDir,
                                             std::vector<std::u16string>* skipped) {
  std::vector<std::u16string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.empty()) break;  // the first empty argument ends the list
    std::string path = a;
    if (!IsAbsolutePath(path) && !currentDir.empty()) path = NormalisePath(JoinPath(currentDir, path));
    if (IsRegularFile(path)) files.push_back(PathFromNative(path));
    else if (skipped) skipped->push_back(PathFromNative(path));
  }
  return files;
}

std::vector<std::u16string> FilesInOpenOrder(const std::vector<std::u16string>& files) {
  std::vector<std::u16string> ordered;
  for (const std::u16string& f : files)
    if (IsProjectFileName(Utf8FromUtf16(f))) ordered.push_back(f);
  for (const std::u16string& f : files)
    if (!IsProjectFileName(Utf8FromUtf16(f))) ordered.push_back(f);
  return ordered;
}

namespace {

// One report line as it is printed: each report is one line, so a line
// break or another control character taken from a file (a handler's name,
// a control's text) is shown as an escape instead of starting a line of
// its own or moving the terminal's cursor.
std::string PrintableLine(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (char ch : line) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

}  // namespace

int RunDesignFilesMode(const std::string& option, const std::string& dir, std::ostream& out) {
  if (dir.empty()) {
    out << "vxEdit " << option << " DIR\n";
    out.flush();
    return kDesignFilesUsageExitCode;
  }
  const DesignFilesRun run = RegenerateDesignFiles(dir, option == "--generate-forms");
  for (const std::u16string& line : run.lines) out << PrintableLine(Utf8FromUtf16(line)) << "\n";
  out.flush();
  return DesignFilesExitCode(run.problems);
}

int DesignFilesExitCode(int64_t problems) {
  if (problems <= 0) return 0;
  return problems >= kDesignFilesUsageExitCode ? kDesignFilesUsageExitCode - 1 : static_cast<int>(problems);
}

VXAPP_OPTIONS SelfTestAppOptions() { return MakeAppOptions(std::string()); }

int RunSelfTestMode(std::span<const SelfTestEntry> suite, std::ostream& out) {
  const SelfTestCounters counters = RunSelfTestSuite(suite, out);
  vxApp_Quit();
  return PrintSelfTestSummary(counters, out);
}

void OpenStartFiles(MainWindow& window, const std::vector<std::u16string>& files,
                    const std::vector<std::u16string>& skipped) {
  // What the configuration readers found stays in the status bar: opening
  // a file must not wipe it before the user has seen it, nor may it wipe
  // what opening a file reported, such as why a project did not open.
  const std::u16string configNote = window.StatusMessage;
  for (const std::u16string& f : FilesInOpenOrder(files)) OpenFile(window, f);
  std::u16string note = configNote;
  auto add = [&note](const std::u16string& more) { note += (note.empty() ? u"" : u"; ") + more; };
  if (!window.StatusMessage.empty() && window.StatusMessage != configNote) add(window.StatusMessage);
  // A named file that is not there is said so, never passed over in silence.
  if (!skipped.empty()) add(SkippedFilesMessage(skipped));
  if (!note.empty()) SetStatusMessage(window, note);
}

int IdeMain(int argc, char** argv, std::span<const SelfTestEntry> selfTests, SelfTestClaimProc claim) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  // 1. The built-in files are known by name before anything is looked up.
  RegisterAssets();
  RegisterBuiltInDataFiles();
  // A save past a file-size limit fails and is said, instead of ending the
  // IDE with the unsaved edits of every tab.
  FailWritesPastFileSizeLimit();
  const std::string first = Arg(args, 1);
  // 2.-4. Modes that open no window.
  if (first == "--export-resources") return RunExportResourcesMode(Arg(args, 2), std::cout);
  if (first == "--generate-forms" || first == "--check-forms") return RunDesignFilesMode(first, Arg(args, 2), std::cout);
  if (first == "--licences") return RunLicencesMode(std::cout);
  const bool selfTest = first == "--selftest";
  // 5. The files of the command line.
  std::vector<std::u16string> skipped;
  const std::vector<std::u16string> files = CommandLineFiles(args, CurrentDirectory(), &skipped);
  // 6. Hand them to a running IDE, unless this is the suite.
  static InstanceLock lock;
  const std::string configDir = ConfigDirOrFallback();
  // The paths that name no file go too: the running IDE says which they are.
  std::vector<std::u16string> named = files;
  named.insert(named.end(), skipped.begin(), skipped.end());
  if (!selfTest && HandOffToRunningInstance(lock, configDir, named)) return 0;
  // A second run of the suite would empty the folders the first one works in.
  if (std::string refusal; selfTest && claim && !claim(refusal)) {
    std::cout << "vxEdit: --selftest: " << refusal << "\n";
    std::cout.flush();
    return kSelfTestRefusedExitCode;
  }
  // The variables for the toolkit's start are set before the worker starts:
  // the environment is not changed while another thread may read it.
  std::optional<ComposeCacheForStart> composeCache;
  std::optional<NoSessionBusForStart> noSessionBus;
  if (!selfTest) {
    composeCache.emplace();
    noSessionBus.emplace();
  }
  // settings.toml is read here, for the toolkit's options; keybindings.toml
  // and the named files are read on a worker while the window is built, and
  // opening the files below takes what was read (the project files are read
  // by opening their project). The record outlives the worker and the
  // window's use of it.
  StartupConfig config;
  DocumentPreload preload;
  std::function<void()> readKeys;
  std::vector<std::u16string> documents;
  if (!selfTest) {
    readKeys = StartStartupConfig(config, configDir);
    // A configuration file named is read when it is opened, once the start
    // has completed it: read here, it would show what the file said before.
    for (const std::u16string& f : files)
      if (!IsProjectFileName(Utf8FromUtf16(f)) && !IsStartupConfigFileName(f)) documents.push_back(f);
  }
  // Ctrl+C or a termination request ends the suite as it ends any program
  // run from a shell. SDL would turn it into a quit event, which the tests'
  // own event loops pass over: the run went on for minutes.
  if (selfTest) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // 7. The toolkit, while the process has no other thread: the X library
  // reads its compose table (half a megabyte) a character at a time, and
  // with a second thread in the process every character takes the stream's
  // lock, which made the toolkit's start a third slower.
  const bool started = vxApp_Init(selfTest ? SelfTestAppOptions() : MakeAppOptions(config.Settings));
  noSessionBus.reset();
  composeCache.reset();
  if (started && !selfTest) StartPreload(preload, documents, std::move(readKeys));
  if (!started) {
    std::cout << "vxEdit: SDL could not start: " << SDL_GetError() << "\n";
    std::cout.flush();
    return 1;
  }
  // 8. The suite drives windows of its own.
  if (selfTest) return RunSelfTestMode(selfTests, std::cout);
  // 9. The main window, owned here for the life of the process.
  static MainWindow window;
  InitMainWindowRecord(window);
  window.Config.Startup = &config;
  const bool created = CreateMainWindow(window, 0.0f);
  if (!created) {
    window.Config.Startup = nullptr;
    std::cout << "vxEdit: the main window could not be created: " << SDL_GetError() << " "
              << Utf8FromUtf16(vxCodeEdit_LastError()) << "\n";
    std::cout.flush();
    return 1;
  }
  window.Session.InstanceLockRef = &lock;
  window.Docs.Preload = &preload;
  // The sums of the files read ahead are taken once their text is on the
  // screen, instead of the first frame waiting for them.
  vxForm_Host(window.MainForm)->onFirstFrame = [](VX_HOST*) {
    for (EditBuffer* b : window.Docs.Buffers)
      if (b) SettleDiskSum(*b);
  };
  // 10. The last session; it reopens its project and files only when no file was named.
  // The window is shown as soon as it has its size, when the window manager
  // places it: the system frames and maps it while the files open, instead
  // of the start waiting for that once they are open. A place the session
  // gave is left to the show below, which keeps it where the frame is.
  RestoreWindowSession(window, files.empty(), [](bool positioned) {
    if (!positioned) vxHost_BeginShow(vxForm_Host(window.MainForm));
  });
  // 11. Project files first, so the later files open inside the project.
  OpenStartFiles(window, files, skipped);
  window.Docs.Preload = nullptr;
  FinishPreload(preload);
  // The configuration files are completed while the window shows and runs;
  // the worker has ended, so their thread takes over what it kept.
  StartStartupConfigWrites(config);
  // 12. Show, then take files from later launches.
  ShowMainWindow(window);
  StartInboxPolling(window, &lock);
  CheckCompilerOnce(window);
  // 13. The event loop; the record's end joins the writes.
  const int code = vxApp_Run(window.MainForm);
  window.Config.Startup = nullptr;
  return code;
}

}  // namespace vx
