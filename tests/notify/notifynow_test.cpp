/*
 * Wakes a Notifynow against an in-memory store and a recording notification centre, then checks
 * which reminders it schedules. The fixture installs both as the current ones, so whatever the
 * component should read, such as the stop flag or the stored index, has to be in the store before
 * Create builds the object. The sending is done by the time Create returns, and the tests then
 * read the centre's recorded lists and the component's fields.
 */
#include "notify/notifynow.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/notifications/null_notification_center.h"
#include "platform/store/store.h"

namespace curbside {

namespace {

using std::chrono::hours;

const std::vector<std::string> kThree = {"Park it!", "Coins wait.", "Drive on."};

class NotifynowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::log::SetEcho(false);
    cb::random::Seed(7);
    cb::store::SetCurrent(cb::Store::OpenInMemory());
    auto center = std::make_unique<cb::NullNotificationCenter>();
    // The raw pointer has to be taken before the move hands the centre over. It owns nothing and
    // is for use up to TearDown, which takes the centre out of service.
    center_ = center.get();
    cb::notifications::SetCurrent(std::move(center));
  }
  void TearDown() override {
    cb::notifications::SetCurrent(nullptr);
    cb::store::SetCurrent(nullptr);
    cb::log::SetEcho(true);
  }
  // Creates the object the way a scene does: the texts are set before it wakes.
  Notifynow* Create(std::vector<std::string> texts) {
    engine_.BeginBuild();
    auto* n = engine_.CreateObject("Notifications")->AddComponent<Notifynow>();
    n->Allnotificaiontexts = std::move(texts);
    engine_.EndBuild();
    return n;
  }
  const std::vector<cb::LocalNotification>& sent() const { return center_->sent; }

  cb::Engine engine_;
  cb::NullNotificationCenter* center_ = nullptr;
};

TEST_F(NotifynowTest, OnlyAStopFlagOfExactlyOneLeavesEarlierRemindersAlone) {
  struct Case {
    int stop;
    bool replaced;
  };
  // The flag is compared with 1 rather than taken as true or false, which is what 2 and -1 show:
  // both still replace the old reminders.
  for (const Case c : {Case{1, false}, Case{0, true}, Case{2, true}, Case{-1, true}}) {
    center_->CancelAll();
    // Zeroed after the clean-up CancelAll, so that the count below covers just the calls made
    // while Create runs.
    center_->cancelAllCalls = 0;
    center_->sent.clear();
    center_->Send(cb::LocalNotification{});  // left from an earlier run
    cb::store::Current().SetInt("Stopnotification", c.stop);
    Notifynow* n = Create(kThree);
    EXPECT_EQ(Notifynow::Instance.get(), n) << "stop " << c.stop;
    EXPECT_EQ(center_->cancelAllCalls, c.replaced ? 1 : 0) << "stop " << c.stop;
    // One pending means the earlier reminder stayed and nothing was added. Three means it was
    // dropped and the new ones sent; a missed cancel would give four.
    EXPECT_EQ(center_->pending.size(), c.replaced ? 3u : 1u) << "stop " << c.stop;
  }
}

TEST_F(NotifynowTest, ThreeTextsGiveThreeRemindersEachWithItsOwnIdentifier) {
  Notifynow* n = Create(kThree);
  EXPECT_EQ(center_->cancelAllCalls, 1);
  ASSERT_EQ(sent().size(), 3u);
  std::set<int> ids;
  const hours delays[] = {hours(1), hours(24), hours(48)};
  for (std::size_t i = 0; i < 3; ++i) {
    const cb::LocalNotification& r = sent()[i];
    ids.insert(r.identifier);
    EXPECT_GE(r.identifier, 0);
    EXPECT_LT(r.identifier, INT_MAX);
    EXPECT_EQ(r.delay, delays[i]);
    EXPECT_EQ(r.title, "Curbside");
    EXPECT_EQ(r.message, " " + kThree[i]);
    EXPECT_EQ(r.ticker, "Ticker");
    EXPECT_TRUE(r.sound && r.vibration && r.light);
    EXPECT_EQ(r.smallIcon, cb::SmallIcon::Message);
    EXPECT_EQ(r.smallIconColor, (cb::Color{0.f, 0.5f, 0.f, 1.f}));
    EXPECT_EQ(r.largeIcon, "app_icon");
  }
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(n->Notificationindexvalue, 2);
  EXPECT_EQ(n->Timervalueinhrs, 48);
  EXPECT_EQ(n->content, kThree[2]);
}

// One pass runs per text and the index goes up by one between passes, so the last index is stored
// + texts - 1. Stored 2 with 3 texts passes through 2, 3 and 4; just index 2 has a text, and it
// goes out after 48 hours. At INT_MAX the index stays put instead of overflowing.
TEST_F(NotifynowTest, PassesTakeSuccessiveEntriesFromTheStoredIndex) {
  struct Case {
    int stored;
    int texts;
    std::vector<std::pair<int, int>> sent;  // (delay in hours, index of the text), in pass order
    int lastIndex;
  };
  const Case cases[] = {
      {0, 0, {}, 0},  // nothing to send, but the old ones are gone all the same
      {0, 1, {{1, 0}}, 0},
      {2, 3, {{48, 2}}, 4},     // indexes 3 and 4 are past the texts
      {9, 12, {{360, 9}}, 20},  // the last delay; indexes 10 and up send nothing
      {10, 12, {}, 21},
      {-1, 3, {{1, 0}, {24, 1}}, 1},  // a negative index sends nothing in its pass
      {INT_MAX, 2, {}, INT_MAX},      // no wrap-around into valid indexes
  };
  for (const Case& c : cases) {
    center_->sent.clear();
    center_->cancelAllCalls = 0;
    cb::store::Current().SetInt("Notificationtimerindex", c.stored);
    std::vector<std::string> texts;
    // The text carries its own index, so that the index can be read back from the message below,
    // past the added space.
    for (int i = 0; i < c.texts; ++i) texts.push_back("text " + std::to_string(i));
    Notifynow* n = Create(texts);
    EXPECT_EQ(center_->cancelAllCalls, 1);
    std::vector<std::pair<int, int>> got;
    for (const cb::LocalNotification& r : sent())
      got.emplace_back(static_cast<int>(std::chrono::duration_cast<hours>(r.delay).count()),
                       std::stoi(r.message.substr(std::string(" text ").size())));
    EXPECT_EQ(got, c.sent) << "stored " << c.stored << ", " << c.texts << " texts";
    EXPECT_EQ(n->Notificationindexvalue, c.lastIndex) << "stored " << c.stored;
  }
}

TEST_F(NotifynowTest, TheLongestDelayIsFifteenDays) {
  // With ten texts, index 9 is the last one that has a text; the nine passes after it send
  // nothing.
  cb::store::Current().SetInt("Notificationtimerindex", 9);
  Create(std::vector<std::string>(10, "Come back!"));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].delay.count(), 15 * 24 * 60 * 60);
}

TEST_F(NotifynowTest, EveryMessageGainsOneLeadingSpace) {
  const std::vector<std::string> texts = {"", " spaced", "Park it!"};
  Create(texts);
  ASSERT_EQ(sent().size(), 3u);
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(sent()[i].message, " " + texts[i]);
}

}  // namespace

}  // namespace curbside
