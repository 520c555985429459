// The SDL2 functions the game calls, each opening libSDL2 on the first call of any
// (late_library.h says why). A new SDL call is a link error until it has a line here.
#include <SDL.h>

#include "platform/late_load/late_call.h"

// Defines Sdl2(), the accessor that the forwarders below name as their library. The LateLibrary
// inside is a function-local static whose constructor only keeps the soname pointer, so neither
// program start nor the first Sdl2() call opens anything by itself; the dlopen happens in
// Function(). The forwarders share this one object and so one handle. The accessor sits in an
// unnamed namespace, which keeps it private to this source file. The string has to be the name the
// dynamic loader knows, version suffix included, because it goes to dlopen unchanged.
CB_LATE_LIBRARY(Sdl2, "libSDL2-2.0.so.0")

extern "C" {
// Each line defines the real C symbol, hence extern "C": the definition must match the declaration
// in SDL.h, and the same spelling goes to dlsym. On the first SDL_Delay(5), say, the static
// pointer is set through Sdl2().Function("SDL_Delay"), then called with 5; later calls skip the
// lookup. Failure to open or find ends the program, even when the call is SDL_GetError. The
// compiler checks parameter types but not the order of the last list: x, y, w and h of
// SDL_CreateWindow are all int, so swapping two there would still compile. A function without
// parameters pairs (void) with ().
CB_LATE_CALL(Sdl2, SDL_Surface *, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags),
             (src, pixel_format, flags))
CB_LATE_CALL(Sdl2, SDL_Surface *, SDL_CreateRGBSurfaceWithFormatFrom,
             (void *pixels, int width, int height, int depth, int pitch, Uint32 format),
             (pixels, width, height, depth, pitch, format))
CB_LATE_CALL(Sdl2, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags))
CB_LATE_CALL(Sdl2, void, SDL_Delay, (Uint32 ms), (ms))
CB_LATE_CALL(Sdl2, void, SDL_DestroyWindow, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
CB_LATE_CALL(Sdl2, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
CB_LATE_CALL(Sdl2, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int *w, int *h), (window, w, h))
CB_LATE_CALL(Sdl2, void, SDL_GL_ResetAttributes, (void), ())
CB_LATE_CALL(Sdl2, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
CB_LATE_CALL(Sdl2, int, SDL_GL_SetSwapInterval, (int interval), (interval))
CB_LATE_CALL(Sdl2, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
CB_LATE_CALL(Sdl2, SDL_Joystick *, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller),
             (gamecontroller))
CB_LATE_CALL(Sdl2, SDL_GameController *, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
CB_LATE_CALL(Sdl2, char *, SDL_GetBasePath, (void), ())
CB_LATE_CALL(Sdl2, const char *, SDL_GetCurrentAudioDriver, (void), ())
CB_LATE_CALL(Sdl2, const char *, SDL_GetCurrentVideoDriver, (void), ())
CB_LATE_CALL(Sdl2, SDL_DisplayOrientation, SDL_GetDisplayOrientation, (int displayIndex), (displayIndex))
CB_LATE_CALL(Sdl2, const char *, SDL_GetError, (void), ())
CB_LATE_CALL(Sdl2, int, SDL_GetNumVideoDisplays, (void), ())
CB_LATE_CALL(Sdl2, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
CB_LATE_CALL(Sdl2, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
CB_LATE_CALL(Sdl2, int, SDL_InitSubSystem, (Uint32 flags), (flags))
CB_LATE_CALL(Sdl2, SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
CB_LATE_CALL(Sdl2, int, SDL_JoystickAttachVirtual, (SDL_JoystickType type, int naxes, int nbuttons, int nhats),
             (type, naxes, nbuttons, nhats))
CB_LATE_CALL(Sdl2, void, SDL_JoystickClose, (SDL_Joystick * joystick), (joystick))
CB_LATE_CALL(Sdl2, int, SDL_JoystickDetachVirtual, (int device_index), (device_index))
CB_LATE_CALL(Sdl2, SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))
CB_LATE_CALL(Sdl2, SDL_Joystick *, SDL_JoystickOpen, (int device_index), (device_index))
CB_LATE_CALL(Sdl2, int, SDL_JoystickSetVirtualAxis, (SDL_Joystick * joystick, int axis, Sint16 value),
             (joystick, axis, value))
CB_LATE_CALL(Sdl2, int, SDL_JoystickSetVirtualButton, (SDL_Joystick * joystick, int button, Uint8 value),
             (joystick, button, value))
CB_LATE_CALL(Sdl2, void, SDL_JoystickUpdate, (void), ())
CB_LATE_CALL(Sdl2, int, SDL_NumSensors, (void), ())
CB_LATE_CALL(Sdl2, int, SDL_PollEvent, (SDL_Event * event), (event))
CB_LATE_CALL(Sdl2, int, SDL_PushEvent, (SDL_Event * event), (event))
CB_LATE_CALL(Sdl2, void, SDL_Quit, (void), ())
CB_LATE_CALL(Sdl2, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
CB_LATE_CALL(Sdl2, SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
CB_LATE_CALL(Sdl2, void, SDL_SensorClose, (SDL_Sensor * sensor), (sensor))
CB_LATE_CALL(Sdl2, int, SDL_SensorGetData, (SDL_Sensor * sensor, float *data, int num_values),
             (sensor, data, num_values))
CB_LATE_CALL(Sdl2, SDL_SensorType, SDL_SensorGetDeviceType, (int device_index), (device_index))
CB_LATE_CALL(Sdl2, SDL_Sensor *, SDL_SensorOpen, (int device_index), (device_index))
CB_LATE_CALL(Sdl2, int, SDL_SetClipboardText, (const char *text), (text))
CB_LATE_CALL(Sdl2, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
CB_LATE_CALL(Sdl2, SDL_bool, SDL_SetHintWithPriority, (const char *name, const char *value, SDL_HintPriority priority),
             (name, value, priority))
CB_LATE_CALL(Sdl2, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
CB_LATE_CALL(Sdl2, void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface *icon), (window, icon))
CB_LATE_CALL(Sdl2, Uint32, SDL_WasInit, (Uint32 flags), (flags))
CB_LATE_CALL(Sdl2, void, SDL_free, (void *mem), (mem))
CB_LATE_CALL(Sdl2, char *, SDL_getenv, (const char *name), (name))
}  // extern "C"
