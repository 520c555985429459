#include "platform/late_load/late_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr const char* kSdl2 = "libSDL2-2.0.so.0";

// This program links no SDL library of its own: libSDL2 is opened by the first SDL call and
// not before.
TEST(LateLibraryTest, TheLibraryOpensAtItsFirstCallAndAnswersFromThen) {
  ASSERT_FALSE(cb::LateLibrary::IsLoaded(kSdl2)) << "opened before any SDL call";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  EXPECT_TRUE(cb::LateLibrary::IsLoaded(kSdl2));
  EXPECT_EQ(SDL_getenv("CURBSIDE_LATE_LIBRARY_UNSET"), nullptr);  // a second function, same library
}

// A library or a function that is not there ends the program with one line naming it.
TEST(LateLibraryDeathTest, WhatCannotBeFoundIsNamedAndEndsTheProgram) {
  cb::LateLibrary missing("libcurbside-not-installed.so.0");
  EXPECT_EXIT(missing.Function("Anything"), testing::ExitedWithCode(1),
              "^curbside: cannot load libcurbside-not-installed\\.so\\.0 \\(.*\\)\n$");
  cb::LateLibrary sdl(kSdl2);
  EXPECT_EXIT(sdl.Function("SDL_NoSuchCall"), testing::ExitedWithCode(1),
              "^curbside: cannot find SDL_NoSuchCall \\(.*\\)\n$");
}

}  // namespace
