// What the IDE asks of the operating system: platform name, folders, the
// PATH, executables, the run-in-terminal script and the debug adapter.
// Paths are native UTF-8. Nothing here keeps state.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"

namespace vx {

// True here: paths compare with case, new files default to LF, the compiler is "vexa".
bool IsPosixPlatform();
// "linux".
std::string PlatformName();
// "Ctrl": the word shown for the Primary modifier.
std::u16string PrimaryModifierName();
// The running program's folder; the working folder, or ".", when unknown.
std::string ProgramDir();
// The first of the program folder, its parent and the parent's "Resources"
// that holds a "fonts" folder; none when no candidate does.
Optional<std::string> ResourceDirs();
// $XDG_CONFIG_HOME/vxEdit, else ~/.config/vxEdit. Not created here. Fails
// when neither an absolute XDG_CONFIG_HOME nor a home folder is known.
Result<std::string> AppConfigDir();
// $XDG_CACHE_HOME/vxEdit, else ~/.cache/vxEdit, as AppConfigDir finds its
// folder; "" when neither is known. Not created here.
std::string AppCacheDir();
// AppConfigDir, or "config" in the resource folder (the program folder when
// there is none) when it fails.
std::string ConfigDirOrFallback();
// Three comment lines telling where `fileName` is saved on each platform, each ending in LF.
std::u16string SavedInComment(std::u16string_view fileName);
// A system font file that covers Chinese text, or "".
std::string CjkFallbackFont();
// The first "<entry>/<name>" on $PATH (split at ":", empty entries skipped) that is a file, or "".
std::string FindOnPath(const std::string& name);
// True only for a Windows PE image whose subsystem is the GUI; any other file
// (an ELF program included) is not.
bool IsGuiExecutable(const std::string& path);
// Writes a fresh POSIX sh script "<pid>-<ms>-<n>-vxEdit-run.sh" into
// `scriptDir` that enters `workDir`,
// exports the NAME=VALUE entries of `env`, prints `note` when it is not
// empty, runs the program with its arguments and waits for Enter. Every
// value is single-quoted for sh, so no text of a project can run as a
// command. Older scripts of this kind in the folder are removed. The result
// is the command that runs it in a terminal: $TERMINAL (else
// x-terminal-emulator or xterm on the PATH), "-e", the script; empty when no
// terminal program is known.
std::vector<std::string> WriteRunScript(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& workDir, const std::string& scriptDir,
                                        const std::u16string& note, const std::vector<std::string>& env);
// The terminal program that runs a command given after "-e": $TERMINAL, else
// x-terminal-emulator or xterm on the PATH; "" when none is known.
std::string TerminalProgram();
// The configured adapter when it is a file, else lldb-dap on the PATH, else
// the newest lldb-dap-NN on the PATH, else the newest
// /usr/lib/llvm-*/bin/lldb-dap; "" when none exists.
std::string FindLldbDap(const std::string& configured);
// Lets a running instance bring its window to the front; nothing is needed here.
bool AllowAnyForegroundWindow();

// sh quoting of one word: 'text' with every ' written as '\''.
std::string ShellQuote(const std::string& text);

}  // namespace vx
