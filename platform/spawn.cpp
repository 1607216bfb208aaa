/*
 * Starts a program through two forks, so that it is no child of the caller and leaves nothing to
 * reap. Argument and environment arrays are built before the first fork. The middle process opens
 * a new session, forks again and exits; the grandchild changes folder and calls exec. The parent
 * reaps the middle process, then learns from a pipe whether exec worked.
 */
#include "platform/spawn.h"

#include "platform/interrupt.h"
#include "platform/process_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vx {

bool SpawnDetached(const std::vector<std::string>& arguments, const std::string& workingDir,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
  if (arguments.empty() || arguments[0].empty()) return false;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The environment is made here: after the fork only async-signal-safe
  // calls may run, and setenv allocates.
  const std::vector<std::string> merged =
      environment.empty() ? std::vector<std::string>{} : MergedEnvironment(environment);
  std::vector<char*> envp;
  for (const std::string& e : merged) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // A pipe closed on exec tells the parent whether exec worked: the
  // grandchild writes its errno only when exec failed.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    setsid();
    const pid_t grandchild = fork();
    // _exit skips the exit handlers and stdio buffers copied from the parent. Status 1 reports
    // that the second fork failed.
    if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
    signal(SIGPIPE, SIG_DFL);
    if (FileSizeSignalTaken()) signal(SIGXFSZ, SIG_DFL);
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) {
      int err = errno;
      (void)!write(fds[1], &err, sizeof err);
      _exit(127);
    }
    if (environment.empty()) execvp(argv[0], argv.data());
    else execvpe(argv[0], argv.data(), envp.data());
    int err = errno;
    (void)!write(fds[1], &err, sizeof err);
    _exit(127);
  }
  // The parent's own write end must go first, or the read below would never see the end of the
  // stream.
  close(fds[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = read(fds[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(fds[0]);
  // An empty pipe alone proves nothing: it also reads as ended when the second fork failed.
  const bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return forked && n == 0;
}

}  // namespace vx
