#include "platform/late_load/late_library.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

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

// Asked whether it can be had, a library that is not there says so, with the loader's line naming
// it, and the program goes on (the sound library: the game plays silently without it).
TEST(LateLibraryTest, ALibraryThatIsNotThereIsReportedToTheOneAskingAndNothingEnds) {
  cb::LateLibrary missing("libcurbside-not-installed.so.0");
  std::string why;
  EXPECT_FALSE(missing.Available(why));
  EXPECT_NE(why.find("libcurbside-not-installed.so.0"), std::string::npos) << why;
  why.clear();
  EXPECT_FALSE(missing.Available(why)) << "asked again";
  EXPECT_FALSE(why.empty());
  cb::LateLibrary present("libm.so.6");
  EXPECT_TRUE(present.Available(why));
  EXPECT_NE(present.Function("cos"), nullptr);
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
