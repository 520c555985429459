// The SDL2_ttf functions the game calls, each opening libSDL2_ttf (and with it libSDL2) on the
// first call of any (late_library.h says why). A new one is a link error until it has a line here.
#include <SDL_ttf.h>

#include "platform/late_load/late_call.h"

CB_LATE_LIBRARY(Ttf, "libSDL2_ttf-2.0.so.0")

extern "C" {
CB_LATE_CALL(Ttf, void, TTF_CloseFont, (TTF_Font * font), (font))
CB_LATE_CALL(Ttf, int, TTF_FontAscent, (const TTF_Font *font), (font))
CB_LATE_CALL(Ttf, int, TTF_FontDescent, (const TTF_Font *font), (font))
CB_LATE_CALL(Ttf, int, TTF_FontLineSkip, (const TTF_Font *font), (font))
CB_LATE_CALL(Ttf, int, TTF_GetFontKerningSizeGlyphs32, (TTF_Font * font, Uint32 previous_ch, Uint32 ch),
             (font, previous_ch, ch))
CB_LATE_CALL(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch))
CB_LATE_CALL(Ttf, int, TTF_GlyphMetrics32,
             (TTF_Font * font, Uint32 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance),
             (font, ch, minx, maxx, miny, maxy, advance))
CB_LATE_CALL(Ttf, int, TTF_Init, (void), ())
CB_LATE_CALL(Ttf, TTF_Font *, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize), (src, freesrc, ptsize))
CB_LATE_CALL(Ttf, void, TTF_Quit, (void), ())
CB_LATE_CALL(Ttf, SDL_Surface *, TTF_RenderGlyph32_Blended, (TTF_Font * font, Uint32 ch, SDL_Color fg), (font, ch, fg))
CB_LATE_CALL(Ttf, void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting))
CB_LATE_CALL(Ttf, void, TTF_SetFontStyle, (TTF_Font * font, int style), (font, style))
}  // extern "C"
