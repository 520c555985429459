#pragma once
// A test program's names: the classes whose operations and fields its tests reach by
// name, registered before the first test runs, as the game host does at start-up.
//   CB_TEST_REGISTERS(cb::RegisterUiClasses(); ClickTarget::StaticClass();)
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace cb::testing {

class RegisterClasses : public ::testing::Environment {
 public:
  explicit RegisterClasses(std::function<void()> registerAll) : registerAll_(std::move(registerAll)) {}
  void SetUp() override { registerAll_(); }

 private:
  std::function<void()> registerAll_;
};

}  // namespace cb::testing

#define CB_TEST_REGISTERS(...)                                            \
  [[maybe_unused]] static ::testing::Environment* const cb_test_classes = \
      ::testing::AddGlobalTestEnvironment(new ::cb::testing::RegisterClasses([] { __VA_ARGS__ }))
