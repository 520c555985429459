// The SDL2_mixer functions the game calls, each opening libSDL2_mixer (and with it libSDL2) on
// the first call of any (late_library.h says why). A new one is a link error until it has a line
// here.
#include <SDL_mixer.h>

#include "platform/late_load/late_call.h"
#include "platform/late_load/late_sdl.h"

CB_LATE_LIBRARY(Mixer, "libSDL2_mixer-2.0.so.0")

bool cb::late_sdl::MixerAvailable(std::string &why) { return Mixer().Available(why); }

extern "C" {
CB_LATE_CALL(Mixer, int, Mix_AllocateChannels, (int numchans), (numchans))
CB_LATE_CALL(Mixer, void, Mix_CloseAudio, (void), ())
CB_LATE_CALL(Mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk))
CB_LATE_CALL(Mixer, int, Mix_HaltChannel, (int channel), (channel))
CB_LATE_CALL(Mixer, int, Mix_OpenAudioDevice,
             (int frequency, Uint16 format, int channels, int chunksize, const char *device, int allowed_changes),
             (frequency, format, channels, chunksize, device, allowed_changes))
CB_LATE_CALL(Mixer, void, Mix_Pause, (int channel), (channel))
CB_LATE_CALL(Mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk *chunk, int loops), (channel, chunk, loops))
CB_LATE_CALL(Mixer, int, Mix_Playing, (int channel), (channel))
CB_LATE_CALL(Mixer, Mix_Chunk *, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len))
CB_LATE_CALL(Mixer, int, Mix_RegisterEffect, (int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void *arg),
             (chan, f, d, arg))
CB_LATE_CALL(Mixer, void, Mix_Resume, (int channel), (channel))
CB_LATE_CALL(Mixer, int, Mix_Volume, (int channel, int volume), (channel, volume))
}  // extern "C"
