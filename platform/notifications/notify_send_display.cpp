#include "platform/notifications/notify_send_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/log.h"

namespace cb {

namespace {

// A notification service that is slow to start may keep notify-send a moment;
// one that never answers must not hold the game's start any longer than this.
constexpr auto kWaitLimit = std::chrono::seconds(3);

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Runs `program` with `args`, no shell in between; true when it exits with 0 in time.
bool Run(const std::string& program, const std::vector<std::string>& args) {
  // Everything the child needs is made before fork: after it, only exec and _exit.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);

  const pid_t pid = fork();
  if (pid < 0) {
    if (devNull >= 0) close(devNull);
    log::Error("notifications: could not start notify-send");
    return false;
  }
  if (pid == 0) {
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (devNull >= 0) close(devNull);

  const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      log::Error("notifications: notify-send did not finish in time");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

NotifySendDisplay::NotifySendDisplay(std::string iconDir) : iconDir_(std::move(iconDir)) {}

std::string NotifySendDisplay::FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path || name.empty() || name.find('/') != std::string::npos) return {};
  const std::string dirs = path;
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty entry means the working directory; a game has no business running tools from there.
    if (end > start) {
      const std::string candidate = dirs.substr(start, end - start) + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::vector<std::string> NotifySendDisplay::Arguments(const LocalNotification& n, const std::string& iconPath) {
  std::vector<std::string> args;
  if (!n.title.empty()) args.push_back("--app-name=" + n.title);
  if (!iconPath.empty()) args.push_back("--icon=" + iconPath);
  // Sound names from the freedesktop sound theme; servers that play sounds honour these hints.
  args.push_back(n.sound ? "--hint=string:sound-name:message-new-instant" : "--hint=boolean:suppress-sound:true");
  // Ends the options, so a text that starts with '-' is still a text.
  args.push_back("--");
  args.push_back(n.title.empty() ? n.message : n.title);
  if (!n.title.empty()) args.push_back(n.message);
  return args;
}

bool NotifySendDisplay::operator()(const LocalNotification& n) const {
  const std::string program = FindOnPath("notify-send");
  if (program.empty()) {
    log::Trace("notifications: notify-send not found on PATH");
    return false;
  }
  std::string icon;
  if (!iconDir_.empty() && !n.largeIcon.empty() && n.largeIcon.find('/') == std::string::npos) {
    const std::string candidate = iconDir_ + "/" + n.largeIcon + ".png";
    if (access(candidate.c_str(), R_OK) == 0) icon = candidate;
  }
  return Run(program, Arguments(n, icon));
}

}  // namespace cb
