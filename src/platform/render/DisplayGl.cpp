/*
 * Decides from the X server's extension list and one environment variable whether GL could only
 * draw on the CPU. probeDisplayGl gathers both over a short connection of its own and
 * judgeDisplayGl weighs them. Whenever the probe cannot find out, it returns the default result,
 * which claims nothing.
 */
#include "platform/render/DisplayGl.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::render {

DisplayGl judgeDisplayGl(const std::vector<std::string>& offered, const char* alwaysSoftware) {
  // The variable is weighed first, so "1" gives cpuOnly even where DRI3 is offered, while unset,
  // empty, "0" and "false" leave the decision to the extensions.
  if (alwaysSoftware && *alwaysSoftware && std::strcmp(alwaysSoftware, "0") != 0 &&
      std::strcmp(alwaysSoftware, "false") != 0)
    return {true, "LIBGL_ALWAYS_SOFTWARE is set"};
  for (const char* ext : kDirectRendering)
    if (std::find(offered.begin(), offered.end(), ext) != offered.end()) return {};
  return {true, "the display offers no direct rendering (DRI3, DRI2 or NV-GLX)"};
}

DisplayGl probeDisplayGl() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return {};
  // libX11 is the one SDL's X driver has loaded already; its few calls are
  // taken by name, so the client links no X library of its own.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return {};
  using Open = void* (*)(const char*);
  using Close = int (*)(void*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(x11, "XCloseDisplay"));
  auto query = reinterpret_cast<Query>(SDL_LoadFunction(x11, "XQueryExtension"));
  DisplayGl result;
  // A null name makes Xlib use the DISPLAY variable.
  void* display = open && close && query ? open(nullptr) : nullptr;
  if (display) {
    std::vector<std::string> offered;
    for (const char* ext : kDirectRendering) {
      int opcode = 0, event = 0, error = 0;
      if (query(display, ext, &opcode, &event, &error)) offered.emplace_back(ext);
    }
    close(display);
    result = judgeDisplayGl(offered, std::getenv("LIBGL_ALWAYS_SOFTWARE"));
  }
  // Comes after the last call through the loaded pointers, which are not to be used once the
  // library is released.
  SDL_UnloadObject(x11);
  return result;
}

}  // namespace platform::render
