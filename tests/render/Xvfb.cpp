#include "render/Xvfb.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace goat_test {

namespace {

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

}  // namespace

bool Xvfb::Start(std::string& why) {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    why = "Xvfb is not installed (apt-get install xvfb)";
    return false;
  }
  // Parallel test processes each want their own server: start from a number
  // picked by process id and move on when a display is taken.
  const int first = 200 + static_cast<int>(getpid() % 500);
  for (int display = first; display < first + 40; ++display) {
    const std::string name = ":" + std::to_string(display);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock"))
      continue;
    const pid_t pid = fork();
    if (pid < 0) break;
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // the server goes with the test, even if it crashes
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
      execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    bool exited = false;
    for (int waited = 0; waited < 500 && !exited; ++waited) {  // up to 10 s
      if (std::filesystem::exists(socket)) {
        pid_ = pid;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        return true;
      }
      int status = 0;
      exited = waitpid(pid, &status, WNOHANG) == pid;
      usleep(20000);
    }
    if (!exited) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  why = "Xvfb would not start on any display tried";
  return false;
}

void Xvfb::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace goat_test
