#include "progress/host_slot.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace curbside {

namespace {

class Greeter {
 public:
  virtual int Greet() = 0;

 protected:
  ~Greeter() = default;
};

class Host : public cb::Component, public Greeter {
 public:
  explicit Host(int n = 0) : n_(n) {}
  int Greet() override { return n_; }

 private:
  int n_;
};

// The slot follows the controller's life: a lower layer never reaches a host whose object is
// gone or on its way out, and a newer host replaces the one before.
TEST(HostSlotTest, ReachesTheLiveHostOnlyWhileItsObjectLives) {
  cb::Engine engine;
  HostSlot<Greeter> slot;
  EXPECT_EQ(slot.Get(), nullptr);

  auto* first = engine.CreateObject("First")->AddComponent<Host>(1);
  slot.Connect(*first);
  ASSERT_NE(slot.Get(), nullptr);
  EXPECT_EQ(slot.Get()->Greet(), 1);

  auto* second = engine.CreateObject("Second")->AddComponent<Host>(2);
  slot.Connect(*second);
  EXPECT_EQ(slot.Get()->Greet(), 2);

  engine.Destroy(&second->gameObject());
  EXPECT_EQ(slot.Get(), nullptr) << "queued for destruction counts as gone";
  engine.RunFrames(1);
  EXPECT_EQ(slot.Get(), nullptr);
  EXPECT_NE(engine.Find("First"), nullptr) << "the host before is not brought back";
}

}  // namespace

}  // namespace curbside
