/*
 * Keeps each text in the process before trying the SDL clipboard, so LastText returns it even when
 * SetText reports false.
 */
#include "platform/input/clipboard.h"

#include <SDL.h>

namespace cb {

namespace {
std::string& Kept() {
  static std::string text;
  return text;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
  Kept() = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

const std::string& Clipboard::LastText() { return Kept(); }

}  // namespace cb
