// The SDL family (the window and renderer, pictures, fonts, the mixer) and ALSA,
// opened on the first call that needs them rather than by the loader at start:
// a run that never draws or plays a sound, such as the headless driver before a
// screenshot, never maps them, and they are most of what such a process would
// otherwise hold in memory. Linked into the binary only; tests and benchmarks
// link the libraries themselves.
//
// Each function the engine and the app call is defined here with its declared
// signature and forwards to the library's own. When the library cannot be
// opened, the call logs that once and answers as the function does when it
// fails (null, -1, or nothing done), and SDL_GetError says why. A call this
// table lacks fails to link the binary: add its line.

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/platform/Debug.h"

namespace {

class Library {
 public:
  explicit constexpr Library(const char* soname) : soname_(soname) {}

  // The library's function `name`, opening the library first; null when it cannot be had.
  void* Find(const char* name) {
    std::call_once(opened_, [this] { Open(); });
    void* handle = handle_.load();
    return handle ? dlsym(handle, name) : nullptr;
  }
  bool open() const { return handle_.load() != nullptr; }

 private:
  void Open();

  const char* soname_;
  std::once_flag opened_;
  std::atomic<void*> handle_{nullptr};
};

Library sdlLibrary("libSDL2-2.0.so.0");
Library imageLibrary("libSDL2_image-2.0.so.0");
Library fontLibrary("libSDL2_ttf-2.0.so.0");
Library mixerLibrary("libSDL2_mixer-2.0.so.0");
Library alsaLibrary("libasound.so.2");

// Why the last library could not be opened, for SDL_GetError while SDL itself is not there.
std::mutex loadErrorMutex;
std::string loadError;

void Library::Open() {
  void* handle = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (handle) {
    handle_.store(handle);
    return;
  }
  const char* why = dlerror();
  const std::string line = std::string("cannot load ") + soname_ + " (" + (why ? why : "unknown error") + ")";
  {
    std::lock_guard lock(loadErrorMutex);
    loadError = line;
  }
  engine::Debug::LogError("sdl: " + line);
  if (this != &sdlLibrary && sdlLibrary.open()) SDL_SetError("%s", line.c_str());
}

}  // namespace

// One forwarding function: its library, what it answers when the library is
// missing, and its declaration.
#define LAZY(library, failure, ret, name, params, args)                                \
  extern "C" ret name params {                                                         \
    static const auto real = reinterpret_cast<decltype(&::name)>(library.Find(#name)); \
    if (!real) return failure;                                                         \
    return real args;                                                                  \
  }
// The same for a function that only ends what an earlier call started: it does
// not open its library to find there is nothing to end.
#define LAZY_IF_OPEN(library, failure, ret, name, params, args)                        \
  extern "C" ret name params {                                                         \
    if (!library.open()) return failure;                                               \
    static const auto real = reinterpret_cast<decltype(&::name)>(library.Find(#name)); \
    return real args;                                                                  \
  }

// clang-format off
LAZY(imageLibrary, 0, int, IMG_Init, (int flags), (flags))
LAZY(imageLibrary, nullptr, SDL_Surface*, IMG_Load_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
LAZY(imageLibrary, -1, int, IMG_SavePNG_RW, (SDL_Surface* surface, SDL_RWops* dst, int freedst), (surface, dst, freedst))
LAZY(mixerLibrary, 0, int, Mix_AllocateChannels, (int numchans), (numchans))
LAZY_IF_OPEN(mixerLibrary, , void, Mix_CloseAudio, (), ())
LAZY(mixerLibrary, 0, int, Mix_ExpireChannel, (int channel, int ticks), (channel, ticks))
LAZY(mixerLibrary, , void, Mix_FreeChunk, (Mix_Chunk* chunk), (chunk))
LAZY(mixerLibrary, 0, int, Mix_HaltChannel, (int channel), (channel))
LAZY(mixerLibrary, nullptr, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
LAZY(mixerLibrary, -1, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize), (frequency, format, channels, chunksize))
LAZY(mixerLibrary, -1, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops))
LAZY(mixerLibrary, 0, int, Mix_Playing, (int channel), (channel))
LAZY(mixerLibrary, 0, int, Mix_Volume, (int channel, int volume), (channel, volume))
LAZY(sdlLibrary, nullptr, SDL_RWops*, SDL_AllocRW, (), ())
LAZY(sdlLibrary, nullptr, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
LAZY(sdlLibrary, nullptr, SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
LAZY(sdlLibrary, nullptr, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
LAZY(sdlLibrary, nullptr, SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface* surface), (surface))
LAZY(sdlLibrary, nullptr, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
LAZY(sdlLibrary, nullptr, SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface), (renderer, surface))
LAZY(sdlLibrary, nullptr, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
LAZY(sdlLibrary, , void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
LAZY(sdlLibrary, , void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
LAZY(sdlLibrary, , void, SDL_DestroyWindow, (SDL_Window* window), (window))
LAZY(sdlLibrary, , void, SDL_FreeRW, (SDL_RWops* area), (area))
LAZY(sdlLibrary, , void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
LAZY(sdlLibrary, -1, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
LAZY(sdlLibrary, -1, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
LAZY(sdlLibrary, -1, int, SDL_GetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode* blendMode), (texture, blendMode))
LAZY(sdlLibrary, -1, int, SDL_GetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode* scaleMode), (texture, scaleMode))
LAZY(sdlLibrary, , void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
LAZY(sdlLibrary, SDL_FALSE, SDL_bool, SDL_HasEvents, (Uint32 minType, Uint32 maxType), (minType, maxType))
LAZY(sdlLibrary, -1, int, SDL_InitSubSystem, (Uint32 flags), (flags))
LAZY(sdlLibrary, 0, int, SDL_PollEvent, (SDL_Event* event), (event))
LAZY(sdlLibrary, -1, int, SDL_QueryTexture, (SDL_Texture* texture, Uint32* format, int* access, int* w, int* h), (texture, format, access, w, h))
LAZY_IF_OPEN(sdlLibrary, , void, SDL_Quit, (), ())
LAZY_IF_OPEN(sdlLibrary, , void, SDL_QuitSubSystem, (Uint32 flags), (flags))
LAZY(sdlLibrary, nullptr, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
LAZY(sdlLibrary, -1, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
LAZY(sdlLibrary, -1, int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect))
LAZY(sdlLibrary, -1, int, SDL_RenderCopyEx, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect, const double angle, const SDL_Point* center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
LAZY(sdlLibrary, -1, int, SDL_RenderCopyExF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
LAZY(sdlLibrary, -1, int, SDL_RenderFillRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
LAZY(sdlLibrary, -1, int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
LAZY(sdlLibrary, , void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
LAZY(sdlLibrary, -1, int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch))
LAZY(sdlLibrary, -1, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
LAZY(sdlLibrary, , void, SDL_SetMainReady, (), ())
LAZY(sdlLibrary, -1, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode))
LAZY(sdlLibrary, -1, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
LAZY(sdlLibrary, -1, int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture))
LAZY(sdlLibrary, -1, int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha))
LAZY(sdlLibrary, -1, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode))
LAZY(sdlLibrary, -1, int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
LAZY(sdlLibrary, -1, int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
LAZY(sdlLibrary, -1, int, SDL_SoftStretchLinear, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, const SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
LAZY(sdlLibrary, 0, int, SDL_WaitEventTimeout, (SDL_Event* event, int timeout), (event, timeout))
LAZY_IF_OPEN(sdlLibrary, 0, Uint32, SDL_WasInit, (Uint32 flags), (flags))
LAZY(fontLibrary, , void, TTF_CloseFont, (TTF_Font* font), (font))
LAZY(fontLibrary, 0, int, TTF_FontHeight, (const TTF_Font* font), (font))
LAZY(fontLibrary, -1, int, TTF_Init, (), ())
LAZY(fontLibrary, nullptr, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize))
LAZY_IF_OPEN(fontLibrary, , void, TTF_Quit, (), ())
LAZY(fontLibrary, nullptr, SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font* font, const char* text, SDL_Color fg), (font, text, fg))
LAZY(fontLibrary, -1, int, TTF_SizeUTF8, (TTF_Font* font, const char* text, int* w, int* h), (font, text, w, h))
LAZY(alsaLibrary, -1, int, snd_lib_error_set_handler, (snd_lib_error_handler_t handler), (handler))
// clang-format on

extern "C" const char* SDL_GetError(void) {
  if (sdlLibrary.open()) {
    static const auto real = reinterpret_cast<decltype(&::SDL_GetError)>(sdlLibrary.Find("SDL_GetError"));
    if (real) return real();
  }
  // The text lives as long as the process; a later failure replaces it.
  static thread_local std::string copy;
  std::lock_guard lock(loadErrorMutex);
  copy = loadError;
  return copy.c_str();
}

extern "C" int SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* fmt, ...) {
  char text[1024];
  va_list list;
  va_start(list, fmt);
  std::vsnprintf(text, sizeof(text), fmt, list);
  va_end(list);
  static const auto real = reinterpret_cast<decltype(&::SDL_SetError)>(sdlLibrary.Find("SDL_SetError"));
  if (real) real("%s", text);
  return -1;
}
