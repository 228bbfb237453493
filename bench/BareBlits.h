#pragma once
// The pictures of the bare baselines as the best plain SDL program keeps
// them: in the output's own pixel format, so that a copy moves rows and
// converts nothing, and opaque ones without blending.
#include <SDL.h>

#include <cstdint>

namespace bare {

// A picture of one colour (0xAARRGGBB), w x h, in the format; opaque ones
// are drawn without blending.
inline SDL_Texture* solidTexture(SDL_Renderer* r, Uint32 format, int w, int h, uint32_t argb) {
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (!surf) return nullptr;
  SDL_FillRect(surf, nullptr,
               SDL_MapRGBA(surf->format, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff,
                           (argb >> 24) & 0xff));
  SDL_Texture* tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
  if (tex) {
    SDL_UpdateTexture(tex, nullptr, surf->pixels, surf->pitch);
    SDL_SetTextureBlendMode(tex, (argb >> 24) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(surf);
  return tex;
}

// The headless renderer's output is a 32-bit RGBA surface.
inline SDL_Texture* opaqueTexture(SDL_Renderer* r, int w, int h, uint32_t argb) {
  return solidTexture(r, SDL_PIXELFORMAT_RGBA32, w, h, argb | 0xff000000u);
}

}  // namespace bare
