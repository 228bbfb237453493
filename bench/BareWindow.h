#pragma once
// The bare floor of a window: the twenty lines of a plain SDL program with
// the client's window flags and the renderer the client picks, presenting
// one full-screen picture a frame, kept in the window's pixel format and
// copied without blending (its best plain way), input polled as the
// client's loop does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BareBlits.h"

namespace bare {

inline void fullScreenLoop(benchmark::State& state, int width, int height) {
  // The window's surface as the client keeps it on X: shared memory.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!r) return state.SkipWithError("no window");
  SDL_Texture* tex = solidTexture(r, SDL_GetWindowPixelFormat(window), width, height, 0xff285078u);
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderCopy(r, tex, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}

}  // namespace bare
