// The city's buildings: each a shape of its own in the style of the period
// (stone base, walls, tiled roofs), drawn without a shadow or halo, so that
// its hit mask, made from the drawn pixels, is exactly what a player sees.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace atlasgen {

namespace {

Paint vertical(Rgba top, Rgba bottom, double y0, double h) {
  return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / h, 0.0, 1.0)); };
}

// A roof with upturned eaves from x0 to x1, its ridge at top, its eaves at bottom.
void roof(Canvas& c, double x0, double x1, double top, double bottom, Rgba tile) {
  const double w = x1 - x0, lift = (bottom - top) * 0.25;
  c.fill(sdf::polygon({{x0, bottom - lift},
                       {x0 + w * 0.12, bottom},
                       {x1 - w * 0.12, bottom},
                       {x1, bottom - lift},
                       {x1 - w * 0.2, top},
                       {x0 + w * 0.2, top}}),
         vertical(shade(tile, 1.25), shade(tile, 0.7), top, bottom - top));
  c.fill(sdf::box(x0 + w * 0.18, top - 3, w * 0.64, 6, 3), shade(tile, 0.5));  // ridge
}

void walls(Canvas& c, double x0, double x1, double top, double bottom, Rgba wall) {
  c.fill(sdf::box(x0, top, x1 - x0, bottom - top),
         vertical(wall, shade(wall, 0.8), top, bottom - top));
  for (double x = x0 + 6; x < x1 - 4; x += (x1 - x0) / 5)  // pillars
    c.fill(sdf::box(x, top, 4, bottom - top), hex(0x7a2a1a));
}

void door(Canvas& c, double cx, double bottom, double w, double h) {
  c.fill(sdf::box(cx - w / 2, bottom - h, w, h, 2), hex(0x3a2214));
}

}  // namespace

// building hall|house|barracks|tower|store|mine|wall [ROOF]: a building filling the picture
// (a wall: a stretch of battlemented stone with a gatehouse in its middle).
void building(Canvas& c, const Job& j) {
  const std::string kind = j.word(0, "house");
  const Rgba tile = j.colour(1, 0x6a3a2a), wall = hex(0xe8dcc0), stone = hex(0x8a8478);
  const double W = c.w, H = c.h;
  c.fill(sdf::box(W * 0.04, H * 0.86, W * 0.92, H * 0.12, 3),
         vertical(shade(stone, 1.2), stone, H * 0.86, H * 0.12));
  if (kind == "hall") {
    walls(c, W * 0.16, W * 0.84, H * 0.52, H * 0.86, wall);
    door(c, W / 2, H * 0.86, W * 0.14, H * 0.2);
    roof(c, W * 0.06, W * 0.94, H * 0.36, H * 0.56, tile);
    walls(c, W * 0.3, W * 0.7, H * 0.24, H * 0.38, wall);
    roof(c, W * 0.2, W * 0.8, H * 0.06, H * 0.27, tile);
  } else if (kind == "wall") {
    const Rgba rock = hex(0x9a948a);
    c.fill(sdf::box(0, H * 0.4, W, H * 0.5),
           vertical(shade(rock, 1.15), shade(rock, 0.8), H * 0.4, H * 0.5));
    for (double x = W * 0.01; x < W - 8; x += 20)  // battlements
      c.fill(sdf::box(x, H * 0.3, 11, H * 0.12), shade(rock, 1.05));
    walls(c, W * 0.42, W * 0.58, H * 0.3, H * 0.9, wall);
    door(c, W / 2, H * 0.9, W * 0.06, H * 0.32);
    roof(c, W * 0.38, W * 0.62, H * 0.04, H * 0.34, tile);
  } else if (kind == "tower") {
    walls(c, W * 0.3, W * 0.7, H * 0.3, H * 0.86, wall);
    c.fill(sdf::box(W * 0.44, H * 0.4, W * 0.12, H * 0.1, 2), hex(0x3a2214));
    roof(c, W * 0.16, W * 0.84, H * 0.06, H * 0.32, tile);
  } else if (kind == "barracks") {
    walls(c, W * 0.08, W * 0.92, H * 0.5, H * 0.86, wall);
    for (double x : {W * 0.3, W * 0.5, W * 0.7}) door(c, x, H * 0.86, W * 0.1, H * 0.18);
    roof(c, W * 0.02, W * 0.98, H * 0.3, H * 0.54, tile);
    c.fill(sdf::segment(W * 0.86, H * 0.34, W * 0.86, H * 0.02, 3), hex(0x5a3a1a));
    c.fill(sdf::polygon({{W * 0.86, H * 0.02}, {W * 0.98, H * 0.07}, {W * 0.86, H * 0.13}}),
           hex(0xd03a2a));
  } else if (kind == "store") {
    walls(c, W * 0.1, W * 0.9, H * 0.42, H * 0.86, hex(0xc8a878));
    c.fill(sdf::box(W * 0.36, H * 0.56, W * 0.28, H * 0.3, 2), hex(0x5a3a1a));
    c.fill(sdf::segment(W * 0.36, H * 0.56, W * 0.64, H * 0.86, 3), hex(0x3a2214));
    c.fill(sdf::segment(W * 0.64, H * 0.56, W * 0.36, H * 0.86, 3), hex(0x3a2214));
    roof(c, W * 0.04, W * 0.96, H * 0.2, H * 0.46, tile);
  } else if (kind == "mine") {
    c.fill(
        sdf::polygon(
            {{W * 0.04, H * 0.88}, {W * 0.36, H * 0.1}, {W * 0.6, H * 0.3}, {W * 0.96, H * 0.88}}),
        vertical(hex(0x9a9488), hex(0x6a645a), H * 0.1, H * 0.78));
    c.fill(sdf::box(W * 0.38, H * 0.54, W * 0.24, H * 0.34, W * 0.1), hex(0x1a1410));
    c.fill(sdf::box(W * 0.36, H * 0.5, W * 0.28, H * 0.06, 2), hex(0x7a5a3a));
  } else {  // house
    walls(c, W * 0.18, W * 0.82, H * 0.5, H * 0.86, wall);
    door(c, W / 2, H * 0.86, W * 0.16, H * 0.24);
    roof(c, W * 0.06, W * 0.94, H * 0.18, H * 0.54, tile);
  }
}

}  // namespace atlasgen
