/*
 * Checks how a reminder becomes a notify-send command: first the argument list alone, then a real
 * run against a small script that stands in for the tool. The fixture points PATH at its own
 * directory, so a test decides whether the tool exists, whether it can be executed and which exit
 * code it gives. The script writes down its arguments, which the test reads back after the call.
 */
#include "platform/notifications/notify_send_display.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace cb {
namespace {

namespace fs = std::filesystem;

LocalNotification Reminder(std::string message) {
  LocalNotification n;
  n.title = "Curbside";
  n.message = std::move(message);
  n.sound = true;
  n.largeIcon = "app_icon";
  return n;
}

TEST(NotifySendArguments, TextsComeAfterTheEndOfOptions) {
  struct Case {
    LocalNotification n;
    std::string icon;
    std::vector<std::string> args;
  };
  // Without the "--" before it, a message starting with a dash would be read as an option.
  LocalNotification quiet = Reminder("-q looks like a flag");
  quiet.sound = false;
  LocalNotification untitled = Reminder(" no title");
  // With no title the message becomes the only text, and the app name option is left out too.
  untitled.title.clear();
  const Case cases[] = {
      {Reminder(" Park it!"),
       "/icons/app_icon.png",
       {"--app-name=Curbside", "--icon=/icons/app_icon.png", "--hint=string:sound-name:message-new-instant", "--",
        "Curbside", " Park it!"}},
      {quiet,
       "",
       {"--app-name=Curbside", "--hint=boolean:suppress-sound:true", "--", "Curbside", "-q looks like a flag"}},
      {untitled, "", {"--hint=string:sound-name:message-new-instant", "--", " no title"}},
  };
  for (const Case& c : cases) EXPECT_EQ(NotifySendDisplay::Arguments(c.n, c.icon), c.args) << c.n.message;
}

// A stand-in notify-send on PATH that writes down the arguments it was given.
class NotifySendDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::SetEcho(false);
    dir_ = fs::temp_directory_path() / ("notify-send-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "icons");
    if (const char* p = std::getenv("PATH")) oldPath_ = p;
    // Replaces PATH rather than adding to it, so a notify-send installed on the machine is never
    // found.
    setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
    log::SetEcho(true);
  }
  void InstallTool(int exitCode) {
    const fs::path tool = dir_ / "bin" / "notify-send";
    // Each argument is written in its own brackets, which shows where one ends and the next
    // begins. The unnamed stream closes at the end of the statement, so the script is complete
    // before it is run.
    std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '"
                        << (dir_ / "args").string() << "'\nexit " << exitCode << "\n";
    chmod(tool.c_str(), 0755);
  }
  std::string Recorded() {
    std::ifstream in(dir_ / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string oldPath_;
};

TEST_F(NotifySendDisplayTest, TextsReachTheToolAsTheyAreAndNoShellRunsThem) {
  InstallTool(0);
  std::ofstream(dir_ / "icons" / "app_icon.png") << "png";
  const std::string trap = (dir_ / "ran").string();
  // Tries a closing quote, both forms of command substitution and a line break. All of it must
  // arrive as one argument, inside a single pair of brackets.
  const std::string message = " '; touch " + trap + "; ' $(touch " + trap + ") `touch " + trap + "` \"x\"\nline 2";
  ASSERT_TRUE(NotifySendDisplay((dir_ / "icons").string())(Reminder(message)));
  EXPECT_EQ(Recorded(), "[--app-name=Curbside]\n[--icon=" + (dir_ / "icons" / "app_icon.png").string() +
                            "]\n[--hint=string:sound-name:message-new-instant]\n[--]\n[Curbside]\n[" + message + "]\n");
  EXPECT_FALSE(fs::exists(trap));
}

TEST_F(NotifySendDisplayTest, MissingIconOrToolAndAFailingToolAreReported) {
  EXPECT_FALSE(NotifySendDisplay()(Reminder(" nobody home"))) << "no notify-send on PATH";
  std::ofstream(dir_ / "bin" / "notify-send") << "#!/bin/sh\nexit 0\n";  // not executable: not a tool
  EXPECT_EQ(NotifySendDisplay::FindOnPath("notify-send"), "");

  InstallTool(0);
  ASSERT_TRUE(NotifySendDisplay((dir_ / "icons").string())(Reminder(" no icon file")));
  // The icons directory exists but holds no app_icon.png, so the option is dropped and the
  // reminder is still shown.
  EXPECT_EQ(Recorded().find("--icon"), std::string::npos);

  // The same script, now exiting with 1: the tool's exit code decides the result.
  InstallTool(1);
  EXPECT_FALSE(NotifySendDisplay()(Reminder(" refused")));
}

}  // namespace
}  // namespace cb
