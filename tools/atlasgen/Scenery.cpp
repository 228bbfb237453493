// Backgrounds at the stage's size, plain fills and the maps' terrain.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace atlasgen {

namespace {

// A ridge line: the height of the hills at x, from a few waves.
double ridge(double x, double w, uint32_t seed, double amp) {
  const double s = (seed % 97) / 97.0 * 6;
  return amp * (0.55 * std::sin(x / w * 5.3 + s) + 0.3 * std::sin(x / w * 11.7 + 2 * s) +
                0.15 * std::sin(x / w * 23.1 + 3 * s));
}

Rgba grass(int x, int y, uint32_t seed) {
  const double n = noise(x / 2, y / 2, seed);
  return mix(hex(0x4f7a32), hex(0x5f8c3a), n);
}

}  // namespace

// backdrop dawn|night|dusk [TEXT] [SMALL]: a landscape filling the picture,
// opaque: the sky, two ridges of hills, the plain; the words centred on it.
void backdrop(Canvas& c, const Job& j) {
  const std::string kind = j.word(0, "dawn");
  // Deep tones throughout: labels stand on these backgrounds without a panel.
  Rgba top = hex(0x16243e), horizon = hex(0x7a4a30), far = hex(0x34405a), near = hex(0x1c281e),
       ground = hex(0x232e1a);
  if (kind == "night")
    top = hex(0x070a18), horizon = hex(0x2a3050), far = hex(0x1c2238), near = hex(0x0e1410),
    ground = hex(0x141a12);
  if (kind == "dusk")
    top = hex(0x1a1030), horizon = hex(0xa04a2a), far = hex(0x3a2440), near = hex(0x1a1218),
    ground = hex(0x201818);
  const double W = c.w, H = c.h;
  const uint32_t seed = hashOf(j.name);
  c.cover([&](double x, double y) {
    const double farLine = H * 0.55 - ridge(x, W, seed, H * 0.12);
    const double nearLine = H * 0.7 - ridge(x, W, seed / 7, H * 0.08);
    if (y > H * 0.82) return mix(ground, shade(ground, 0.7), (y - H * 0.82) / (H * 0.18));
    if (y > nearLine) return near;
    if (y > farLine) return mix(far, near, 0.25 * (y - farLine) / (H * 0.2));
    return mix(top, horizon, std::pow(std::clamp(y / (H * 0.6), 0.0, 1.0), 1.6));
  });
  if (kind == "night")
    for (int i = 0; i < 120; ++i) {
      const double x = noise(i, 1, seed) * W, y = noise(i, 2, seed) * H * 0.45;
      c.fill(sdf::circle(x, y, 0.6 + noise(i, 3, seed)),
             withAlpha(hex(0xffffff), 0.4 + 0.5 * noise(i, 4, seed)));
    }
  else
    c.fill(sdf::circle(W * 0.72, H * 0.36, H * 0.07),
           withAlpha(hex(0xfff0c0), kind == "dusk" ? 0.5 : 0.6));
  if (!j.word(1).empty())
    c.text(j.word(1), static_cast<int>(H * 0.1), hex(0xffe6a0), W / 2, H * 0.42);
  if (!j.word(2).empty())
    c.text(j.word(2), static_cast<int>(H * 0.04), hex(0xf0e0c0), W / 2, H * 0.56);
}

// plain RRGGBB: one colour, opaque.
void plain(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0x202020);
  c.cover([k](double, double) { return k; });
}

// terrain city|battle [green|lawn]: a square of map ground. Roads meet the
// middle of every edge, so the squares join in any order; the square's place in
// its atlas picks what stands between the roads: a pond, a stretch of wall,
// trees, fields. A city "lawn" is open grass, where the buildings stand. A
// battle square is open ground, trodden earth or ("green") a meadow.
void terrain(Canvas& c, const Job& j) {
  const bool battle = j.word(0) == "battle";
  const bool green = j.word(1) == "green";
  const bool lawn = j.word(1) == "lawn";
  const uint32_t seed = hashOf(j.name);
  const double W = c.w, H = c.h, road = W * 0.14;
  c.cover([&](double x, double y) {
    const double n = noise(int(x) / 3, int(y) / 3, seed);
    if (battle && green) return mix(hex(0x4a6a32), hex(0x5a7a3a), n);
    if (battle) return mix(hex(0x6a5a3a), hex(0x7a6a44), n);
    return grass(int(x), int(y), seed);
  });
  if (battle) {
    for (int i = 0; i < 6; ++i) {
      const double x = 20 + noise(i, 7, seed) * (W - 40), y = 20 + noise(i, 8, seed) * (H - 40);
      c.fill(sdf::ellipse(x, y, 10 + 8 * noise(i, 9, seed), 7 + 5 * noise(i, 10, seed)),
             i % 2 ? hex(0x5a7a32) : hex(0x8a8070));
    }
    return;
  }
  if (lawn) return;
  const Rgba dirt = hex(0xb89a68), dirtEdge = hex(0x8a7048);
  const Sdf roads = sdf::unite(sdf::box(W / 2 - road / 2, -2, road, H + 4),
                               sdf::box(-2, H / 2 - road / 2, W + 4, road));
  c.fill(sdf::inset(roads, -2), dirtEdge);
  c.fill(roads, [&](double x, double y) {
    return mix(dirt, shade(dirt, 0.9), noise(int(x), int(y), seed));
  });
  // The quarter away from the roads where this square's feature stands.
  const double q = W / 2 - road / 2, qx = (j.index % 2) ? W / 2 + road / 2 : 0,
               qy = (j.index / 2 % 2) ? H / 2 + road / 2 : 0;
  const double mx = qx + q / 2, my = qy + q / 2;
  switch (j.index % 4) {
    case 0:  // a pond
      c.fill(sdf::ellipse(mx, my, q * 0.4, q * 0.3), hex(0xc8b890));
      c.fill(sdf::ellipse(mx, my, q * 0.36, q * 0.26), [&](double, double y) {
        return mix(hex(0x3a78b0), hex(0x245a8c), (y - my + q * 0.26) / (q * 0.52));
      });
      c.fill(sdf::segment(mx - q * 0.15, my - q * 0.08, mx + q * 0.05, my - q * 0.08, 2),
             withAlpha(hex(0xffffff), 0.5));
      break;
    case 1: {  // a stretch of wall with battlements and a corner tower
      const double t = q * 0.12;
      c.fill(sdf::box(qx + q * 0.1, qy + q * 0.45, q * 0.8, t, 2), hex(0x8a8a86));
      for (int i = 0; i < 6; ++i)
        c.fill(sdf::box(qx + q * 0.1 + i * q * 0.14, qy + q * 0.45 - t * 0.5, t * 0.6, t * 0.6),
               hex(0x9a9a96));
      c.fill(sdf::box(qx + q * 0.72, qy + q * 0.3, q * 0.2, q * 0.42, 3), hex(0x7a7a76));
      c.fill(sdf::polygon({{qx + q * 0.7, qy + q * 0.3},
                           {qx + q * 0.82, qy + q * 0.16},
                           {qx + q * 0.94, qy + q * 0.3}}),
             hex(0x8a3a2a));
      break;
    }
    case 2:  // trees
      for (int i = 0; i < 5; ++i) {
        const double x = qx + q * (0.2 + 0.6 * noise(i, 1, seed)),
                     y = qy + q * (0.2 + 0.6 * noise(i, 2, seed));
        c.fill(sdf::circle(x + 3, y + 4, q * 0.1), withAlpha(hex(0x000000), 0.3));
        c.fill(sdf::circle(x, y, q * 0.1), hex(0x2f5a22));
        c.fill(sdf::circle(x - 2, y - 2, q * 0.05), hex(0x4a7a32));
      }
      break;
    default:  // fields in rows
      for (int i = 0; i < 4; ++i)
        c.fill(sdf::box(qx + q * 0.12, qy + q * (0.12 + i * 0.2), q * 0.76, q * 0.14, 2),
               i % 2 ? hex(0xb0a040) : hex(0x8aa040));
  }
}

// tile grass|meadow|road: a small square of ground that repeats without seams.
void tile(Canvas& c, const Job& j) {
  const std::string kind = j.word(0, "grass");
  const uint32_t seed = 7;
  c.cover([&](double x, double y) {
    const int ix = int(x) % c.w, iy = int(y) % c.h;
    if (kind == "road") return mix(hex(0xb89a68), hex(0xa08858), noise(ix, iy, seed));
    if (kind == "meadow") return mix(hex(0x6a9a42), hex(0x7aaa4a), noise(ix / 2, iy / 2, seed));
    return grass(ix, iy, seed);
  });
  if (kind == "meadow")
    for (int i = 0; i < 3; ++i)
      c.fill(sdf::circle(4 + noise(i, 1, seed) * (c.w - 8), 4 + noise(i, 2, seed) * (c.h - 8), 1.5),
             hex(0xf0e070));
}

// diamond RRGGBB: the outline of a diamond cell of the battle grid, lightly filled.
void diamond(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0x66ff66);
  const Sdf d = sdf::polygon(
      {{c.w / 2.0, 1}, {c.w - 1.0, c.h / 2.0}, {c.w / 2.0, c.h - 1.0}, {1, c.h / 2.0}});
  c.fill(d, withAlpha(k, 0.18));
  c.fill(sdf::ring(d, 1.5), withAlpha(k, 0.85));
}

}  // namespace atlasgen
