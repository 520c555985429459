// curbside-icon DIR SIZE...: writes the game's icon as DIR/curbside-SIZE.png at each size
// (the build's icons for the desktop menu and the web app).
#include <charconv>
#include <cstdio>
#include <string>

#include "app/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: curbside-icon DIR SIZE...\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    int size = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "curbside-icon: SIZE: expected a whole number from 16 to 1024, got '%s'\n", text.c_str());
      return 2;
    }
    std::string error;
    if (!cb::WritePng(curbside::DrawAppIcon(size), dir + "/curbside-" + text + ".png", error)) {
      std::fprintf(stderr, "curbside-icon: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
