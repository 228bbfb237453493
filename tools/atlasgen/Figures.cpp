// Icons, portraits and animation frames: simple shapes, each its own, in the
// quality colours, so a list of many reads as many different things.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "Painters.h"

namespace atlasgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// White, green, blue, purple, orange, gold.
constexpr uint32_t kQuality[] = {0xd8d8d8, 0x4fd05a, 0x3f8fff, 0xb45cff, 0xff9a2a, 0xffd23f};

// The second remainder brings a negative index back into the table: -1 gives entry 5.
Rgba quality(int i) { return hex(kQuality[((i % 6) + 6) % 6]); }

Paint vertical(Rgba top, Rgba bottom, double y0, double h) {
  // The clamp holds the end colours above y0 and below y0 + h, so a shape may reach past the
  // gradient.
  return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / h, 0.0, 1.0)); };
}

// A shape with a dark outline and a lit top.
void solid(Canvas& c, const Sdf& s, Rgba k) {
  // A negative inset grows the shape by two pixels, whatever its size. It is drawn first, so only
  // that rim shows once the shape itself is painted over it.
  c.fill(sdf::inset(s, -2), shade(k, 0.3));
  // The gradient runs over the whole canvas, not the shape, so the parts of one symbol are lit
  // alike and a small symbol shows only a part of the range.
  c.fill(s, vertical(shade(k, 1.3), shade(k, 0.8), 0, c.h));
}

// The symbol of that name in the box (cx, cy, size s).
void symbol(Canvas& c, const std::string& name, double cx, double cy, double s, Rgba k) {
  // All the offsets below are in tenths of the box, with y growing downwards. With s = 100 the
  // sword's blade runs from 30 pixels left of and below the centre to 35 right of and above it. A
  // name that matches no branch ends as the coin.
  const double u = s / 10;
  if (name == "sword") {
    solid(c, sdf::segment(cx - 3 * u, cy + 3 * u, cx + 3.5 * u, cy - 3.5 * u, 1.3 * u), k);
    // The guard crosses the blade at a right angle, two units left of and below the centre, and is
    // drawn second to lie over it.
    solid(c, sdf::segment(cx - 3.5 * u, cy + 0.5 * u, cx - 0.5 * u, cy + 3.5 * u, 1.1 * u),
          shade(k, 0.8));
  } else if (name == "spear") {
    solid(c, sdf::segment(cx - 3.5 * u, cy + 3.5 * u, cx + 2 * u, cy - 2 * u, 0.8 * u),
          shade(k, 0.8));
    solid(c,
          sdf::polygon(
              {{cx + 1 * u, cy - 3 * u}, {cx + 4 * u, cy - 4 * u}, {cx + 3 * u, cy - 1 * u}}),
          k);
  } else if (name == "blade") {
    solid(c,
          sdf::polygon({{cx - 3 * u, cy + 3 * u},
                        {cx + 3 * u, cy - 4 * u},
                        {cx + 3.5 * u, cy - 2 * u},
                        {cx - 1.5 * u, cy + 3.8 * u}}),
          k);
  } else if (name == "bow") {
    // The box cuts away the right half of the ring, leaving an arc that bulges left. The string is
    // then drawn along the line of the cut, x = cx + 2u, and joins the arc's two ends.
    solid(c,
          sdf::cut(sdf::ring(sdf::circle(cx + 2 * u, cy, 4 * u), 1.2 * u),
                   sdf::box(cx + 2 * u, cy - 5 * u, 5 * u, 10 * u)),
          k);
    c.fill(sdf::segment(cx + 2 * u, cy - 4 * u, cx + 2 * u, cy + 4 * u, 0.4 * u), hex(0xeeeeee));
  } else if (name == "shield") {
    solid(c,
          sdf::polygon({{cx - 3.5 * u, cy - 3.5 * u},
                        {cx + 3.5 * u, cy - 3.5 * u},
                        {cx + 3 * u, cy + 1 * u},
                        {cx, cy + 4 * u},
                        {cx - 3 * u, cy + 1 * u}}),
          k);
  } else if (name == "helmet") {
    // A crested helmet: the dome, its brim and cheek guards, a red plume on top.
    c.fill(sdf::ellipse(cx, cy - 4 * u, 0.9 * u, 1.2 * u), hex(0xe83a3a));
    // Dome and cheek guards are united before they are drawn, so one outline runs around them all.
    // The dome rises to 3.1 units above the centre and hides the foot of the plume, which ends at
    // 2.8.
    solid(c,
          sdf::unite(sdf::cut(sdf::circle(cx, cy + 0.5 * u, 3.6 * u),
                              sdf::box(cx - 4 * u, cy + 0.5 * u, 8 * u, 5 * u)),
                     sdf::unite(sdf::box(cx - 3.6 * u, cy + 0.2 * u, 1.6 * u, 3.6 * u, 0.4 * u),
                                sdf::box(cx + 2 * u, cy + 0.2 * u, 1.6 * u, 3.6 * u, 0.4 * u))),
          k);
    solid(c, sdf::box(cx - 4.2 * u, cy - 0.2 * u, 8.4 * u, 1.2 * u, 0.4 * u), shade(k, 0.8));
  } else if (name == "potion") {
    // Drawn as one united shape, so that no dark line separates the neck from the flask.
    solid(c,
          sdf::unite(sdf::circle(cx, cy + 1 * u, 3 * u),
                     sdf::box(cx - 1 * u, cy - 4 * u, 2 * u, 3 * u, 0.5 * u)),
          k);
  } else if (name == "gem") {
    solid(c,
          sdf::polygon({{cx, cy - 4 * u},
                        {cx + 3.5 * u, cy - 1 * u},
                        {cx, cy + 4 * u},
                        {cx - 3.5 * u, cy - 1 * u}}),
          k);
  } else if (name == "star") {
    solid(c, sdf::star(cx, cy, 4.2 * u, 1.8 * u, 5), k);
  } else if (name == "hexagon") {
    // A regular shape has its first point up; a turn of 30 degrees, half the step between corners,
    // lays a flat side on top instead.
    solid(c, sdf::regular(cx, cy, 3.8 * u, 6, kPi / 6), k);
  } else if (name == "moon") {
    // The second circle is smaller and set to the upper right, so what remains is a crescent
    // thickest at the lower left.
    solid(c, sdf::cut(sdf::circle(cx, cy, 3.8 * u), sdf::circle(cx + 2 * u, cy - 1.2 * u, 3.2 * u)),
          k);
  } else if (name == "plus") {
    solid(c,
          sdf::unite(sdf::box(cx - 1.2 * u, cy - 3.8 * u, 2.4 * u, 7.6 * u, 0.6 * u),
                     sdf::box(cx - 3.8 * u, cy - 1.2 * u, 7.6 * u, 2.4 * u, 0.6 * u)),
          k);
  } else if (name == "scroll") {
    solid(c, sdf::box(cx - 3 * u, cy - 2.5 * u, 6 * u, 5 * u, 0.5 * u), k);
    solid(c, sdf::box(cx - 3.8 * u, cy - 3.2 * u, 7.6 * u, 1.4 * u, 0.7 * u), shade(k, 0.8));
    solid(c, sdf::box(cx - 3.8 * u, cy + 1.8 * u, 7.6 * u, 1.4 * u, 0.7 * u), shade(k, 0.8));
  } else if (name == "flag") {
    solid(c, sdf::segment(cx - 3 * u, cy - 4 * u, cx - 3 * u, cy + 4 * u, 0.8 * u), hex(0x8a6a3a));
    solid(
        c,
        sdf::polygon(
            {{cx - 2.6 * u, cy - 4 * u}, {cx + 4 * u, cy - 2.5 * u}, {cx - 2.6 * u, cy + 0.5 * u}}),
        k);
  } else if (name == "check") {
    c.fill(sdf::circle(cx, cy, 4.2 * u), shade(k, 0.55));
    // The two strokes share an end point, and their round ends make the corner of the tick without
    // a gap.
    c.fill(sdf::segment(cx - 2 * u, cy, cx - 0.5 * u, cy + 1.8 * u, 1.1 * u), hex(0xffffff));
    c.fill(sdf::segment(cx - 0.5 * u, cy + 1.8 * u, cx + 2.4 * u, cy - 1.8 * u, 1.1 * u),
           hex(0xffffff));
  } else if (name == "exclaim") {
    c.fill(sdf::circle(cx, cy, 4.2 * u), shade(k, 0.7));
    c.fill(sdf::segment(cx, cy - 2.4 * u, cx, cy + 0.6 * u, 1.2 * u), hex(0xffffff));
    c.fill(sdf::circle(cx, cy + 2.3 * u, 0.7 * u), hex(0xffffff));
  } else if (name == "socket") {
    // The ring covers radii from 2.8 to 3.8 units, just clear of the half-transparent disc inside
    // it, through which the background still shows.
    c.fill(sdf::ring(sdf::circle(cx, cy, 3.8 * u), 1 * u), k);
    c.fill(sdf::circle(cx, cy, 2.6 * u), withAlpha(hex(0x000000), 0.5));
  } else if (name.rfind("glyph:", 0) == 0) {
    c.fill(sdf::circle(cx, cy, 4.3 * u), shade(k, 0.35));
    c.fill(sdf::circle(cx, cy, 3.9 * u), vertical(shade(k, 1.2), shade(k, 0.8), cy - 4 * u, 8 * u));
    // The first six characters are the prefix; the rest is written as it stands. Without a font
    // the two discs are still drawn.
    c.text(name.substr(6), static_cast<int>(5 * u), hex(0xffffff), cx, cy);
  } else if (name == "lock") {
    // The box removes the lower half of the ring from its centre line down, leaving the shackle's
    // arch. The body starts at that same line and is drawn next, so it covers the cut ends.
    solid(c,
          sdf::cut(sdf::ring(sdf::circle(cx, cy - 1.2 * u, 2.4 * u), 0.9 * u),
                   sdf::box(cx - 4 * u, cy - 1.2 * u, 8 * u, 6 * u)),
          shade(k, 0.85));
    solid(c, sdf::box(cx - 3.2 * u, cy - 1.2 * u, 6.4 * u, 5 * u, 0.6 * u), k);
    c.fill(sdf::circle(cx, cy + 0.8 * u, 0.7 * u), shade(k, 0.35));
    c.fill(sdf::box(cx - 0.3 * u, cy + 0.8 * u, 0.6 * u, 1.8 * u), shade(k, 0.35));
  } else if (name == "ingot") {
    solid(c,
          sdf::polygon({{cx - 4.2 * u, cy + 2.6 * u},
                        {cx + 4.2 * u, cy + 2.6 * u},
                        {cx + 2.8 * u, cy - 1.6 * u},
                        {cx - 2.8 * u, cy - 1.6 * u}}),
          k);
    // A lighter face on the upper part of the bar, filled without an outline so that it reads as a
    // reflection.
    c.fill(sdf::polygon({{cx - 2.4 * u, cy - 1 * u},
                         {cx + 2.4 * u, cy - 1 * u},
                         {cx + 1.8 * u, cy + 0.2 * u},
                         {cx - 1.8 * u, cy + 0.2 * u}}),
           shade(k, 1.4));
  } else if (name == "ore") {
    solid(c,
          sdf::unite(sdf::unite(sdf::circle(cx - 1.9 * u, cy + 1.4 * u, 2.3 * u),
                                sdf::circle(cx + 2 * u, cy + 1.6 * u, 2 * u)),
                     sdf::circle(cx + 0.2 * u, cy - 1.6 * u, 2.4 * u)),
          k);
    // Offsets from the centre in units, each chosen to fall on one of the three lumps; a negative
    // second value is above the centre.
    const std::pair<double, double> sparks[] = {{-1.6, 0.8}, {1.2, -1.8}, {2.3, 1.9}};
    for (const auto& [dx, dy] : sparks)
      c.fill(sdf::circle(cx + dx * u, cy + dy * u, 0.55 * u), shade(k, 1.6));
  } else if (name == "grain") {
    solid(c, sdf::segment(cx, cy + 4.2 * u, cx, cy - 1 * u, 0.5 * u), shade(k, 0.7));
    for (int i = 0; i < 3; ++i) {
      // Three rows at 2.6 and 0.7 units above the centre and 1.2 below it, a grain on each side of
      // the stalk. The single grain at the tip is added after the loop.
      const double y = cy - 2.6 * u + i * 1.9 * u;
      solid(c, sdf::ellipse(cx - 1.3 * u, y, 1.1 * u, 0.75 * u), k);
      solid(c, sdf::ellipse(cx + 1.3 * u, y, 1.1 * u, 0.75 * u), k);
    }
    solid(c, sdf::ellipse(cx, cy - 3.9 * u, 0.75 * u, 1.1 * u), k);
  } else if (name == "gift") {
    solid(c, sdf::box(cx - 3.4 * u, cy - 0.8 * u, 6.8 * u, 4.6 * u, 0.3 * u), k);
    // The lid overlaps the top of the box by a tenth of a unit and is drawn after it, which hides
    // the joint.
    solid(c, sdf::box(cx - 4 * u, cy - 2.6 * u, 8 * u, 1.9 * u, 0.3 * u), shade(k, 1.15));
    const Rgba ribbon = hex(0xe83a3a);
    // The band runs from the lid's top edge, 2.6 units above the centre, to the box's bottom edge,
    // 3.8 below it. It has no outline, so it does not stick out past either.
    c.fill(sdf::box(cx - 0.6 * u, cy - 2.6 * u, 1.2 * u, 6.4 * u), ribbon);
    c.fill(sdf::ring(sdf::circle(cx - 1.3 * u, cy - 3.5 * u, 1 * u), 0.5 * u), ribbon);
    c.fill(sdf::ring(sdf::circle(cx + 1.3 * u, cy - 3.5 * u, 1 * u), 0.5 * u), ribbon);
  } else if (name == "pill") {
    solid(c, sdf::segment(cx - 2.4 * u, cy + 2.4 * u, cx + 2.4 * u, cy - 2.4 * u, 3.2 * u), k);
    // The pale half is 2.4 units wide on a body of 3.2, leaving a rim of the pill's own colour 0.4
    // units wide around it.
    c.fill(sdf::segment(cx - 2.4 * u, cy + 2.4 * u, cx - 0.2 * u, cy + 0.2 * u, 2.4 * u),
           hex(0xf0ece0));
  } else if (name == "ticket") {
    // The two circles are centred on the short sides, so each bites a half-round notch out of its
    // edge.
    solid(c,
          sdf::cut(sdf::box(cx - 4.2 * u, cy - 2.6 * u, 8.4 * u, 5.2 * u, 0.5 * u),
                   sdf::unite(sdf::circle(cx - 4.2 * u, cy, 1 * u),
                              sdf::circle(cx + 4.2 * u, cy, 1 * u))),
          k);
    // Four dashes in a column, 1.2 units apart, stand for the tear line and stay within the
    // ticket's height.
    for (int i = 0; i < 4; ++i)
      c.fill(sdf::box(cx + 1.4 * u - 0.2 * u, cy - 2.2 * u + i * 1.2 * u, 0.4 * u, 0.7 * u),
             shade(k, 0.45));
  } else if (name == "flame") {
    // A fire: a tall outer flame and a lighter core.
    solid(c,
          sdf::unite(sdf::circle(cx, cy + 1.4 * u, 2.8 * u),
                     sdf::polygon({{cx - 2.7 * u, cy + 0.6 * u},
                                   {cx - 0.6 * u, cy - 4.4 * u},
                                   {cx + 0.4 * u, cy - 1.8 * u},
                                   {cx + 1.6 * u, cy - 3.4 * u},
                                   {cx + 2.7 * u, cy + 0.6 * u}})),
          k);
    // The core sits low in the outer flame and has no outline, so it blends in as the hotter part.
    c.fill(sdf::unite(sdf::circle(cx, cy + 2 * u, 1.4 * u),
                      sdf::polygon({{cx - 1.3 * u, cy + 1.6 * u},
                                    {cx, cy - 1.2 * u},
                                    {cx + 1.3 * u, cy + 1.6 * u}})),
           shade(k, 1.6));
  } else if (name == "rock") {
    // Boulders falling: a large stone below, two smaller ones above with their trails.
    for (double dx : {-2.2, 1.6})
      c.fill(sdf::segment(cx + dx * u, cy - 4.4 * u, cx + dx * u, cy - 2.6 * u, 0.35 * u),
             shade(k, 1.5));
    // The two small stones are drawn over the lower ends of their trails. Different numbers of
    // corners and odd turns keep the three from looking like copies.
    solid(c, sdf::regular(cx - 2.2 * u, cy - 1.8 * u, 1.3 * u, 5, 0.4), shade(k, 0.9));
    solid(c, sdf::regular(cx + 1.6 * u, cy - 2 * u, 1.1 * u, 6, 0.2), shade(k, 0.9));
    solid(c, sdf::regular(cx, cy + 1.9 * u, 2.6 * u, 7, 0.3), k);
  } else if (name == "arrows") {
    // A volley: three arrows flying the same way.
    for (int i = -1; i <= 1; ++i) {
      // The middle arrow has no offset; the others are 2.2 units to the left and right of it, the
      // right one 0.6 higher and the left one 0.6 lower.
      const double ox = i * 2.2 * u;
      const double oy = -i * 0.6 * u;
      c.fill(sdf::segment(cx - 3.4 * u + ox, cy + 3.4 * u + oy, cx + 1.8 * u + ox,
                          cy - 1.8 * u + oy, 0.45 * u),
             shade(k, 0.85));
      solid(c,
            sdf::polygon({{cx + 3 * u + ox, cy - 3 * u + oy},
                          {cx + 0.9 * u + ox, cy - 2.2 * u + oy},
                          {cx + 2.2 * u + ox, cy - 0.9 * u + oy}}),
            k);
    }
  } else {  // "coin"
    solid(c, sdf::circle(cx, cy, 3.8 * u), k);
    c.fill(sdf::box(cx - 1 * u, cy - 1 * u, 2 * u, 2 * u), shade(k, 0.5));
  }
}

// icon picks from this list with index % 10, so the number there must change with the length of
// the list.
constexpr const char* kShapes[] = {"sword",   "shield", "potion", "gem",    "star",
                                   "hexagon", "moon",   "plus",   "scroll", "bow"};

}  // namespace

// icon square|round [SHAPE COLOUR [AMOUNT]]: a symbol on a dark tile framed in its
// quality colour; without a shape, the region's place picks shape and quality.
void icon(Canvas& c, const Job& j) {
  // Any other first word, or none, gives the square tile.
  const bool round = j.word(0) == "round";
  const std::string shape = j.word(1, kShapes[j.index % 10]);
  // Adding index / 10 shifts the quality by one more step on each pass through the ten shapes.
  // Index 0 is a sword in quality 0 and index 30 a sword in quality 33 % 6 = 3, where index % 6
  // alone would give 0 again. The first 60 indices thus give 60 different pairs.
  const Rgba k = j.words.size() > 2 ? j.colour(2, 0xffffff) : quality(j.index + j.index / 10);
  const double s = std::min(c.w, c.h);
  const double ox = (c.w - s) / 2, oy = (c.h - s) / 2;
  // A region more than about twice as wide as it is high, such as 200 by 60, would leave a square
  // tile lost in its middle. The shape, colour and amount words are not used here.
  if (c.h < c.w / 2) {  // a name ribbon
    // The plate gets a job with two colour words of its own, since this job's words mean something
    // else.
    plate(c, Job{j.name, j.index, {"3a2a4a", "c0a060"}});
    c.fill(sdf::star(c.w / 2.0, c.h / 2.0, c.h * 0.3, c.h * 0.13, 5), quality(j.index));
    return;
  }
  const Sdf tileShape = round ? sdf::circle(c.w / 2.0, c.h / 2.0, s / 2 - 1)
                              : sdf::box(ox + 1, oy + 1, s - 2, s - 2, s / 10);
  c.fill(tileShape, k);
  // The dark face covers all but a rim of the quality colour: s / 20 + 1 is 6 pixels on a tile of
  // 100.
  c.fill(sdf::inset(tileShape, s / 20 + 1), vertical(hex(0x2a2420), hex(0x120e0b), oy, s));
  if (j.word(3).empty()) {
    symbol(c, shape, c.w / 2.0, c.h / 2.0, s * 0.78, k);
    return;
  }
  // An amount under a smaller symbol, on a dark band.
  symbol(c, shape, c.w / 2.0, oy + s * 0.4, s * 0.56, k);
  c.fill(sdf::box(ox + s * 0.14, oy + s * 0.64, s * 0.72, s * 0.24, s * 0.06),
         withAlpha(hex(0x000000), 0.6));
  // The band runs from 0.64 to 0.88 of the tile, so 0.76 is its middle.
  c.text(j.word(3), static_cast<int>(s * 0.2), hex(0xffffff), c.w / 2.0, oy + s * 0.76);
}

// head: a portrait, each number its own: colour, headgear, beard and frame.
void head(Canvas& c, const Job& j) {
  // A negative number counts as 0 and draws the empty place.
  const int n = std::max(0, j.number());
  const double s = std::min(c.w, c.h), cx = c.w / 2.0, u = s / 20;
  // Each number moves the hue by 0.137 of a turn, about 49 degrees, so neighbours in a list look
  // clearly different. fmod wraps it: number 7 comes to 1.009 and so to 0.009.
  const double hue = std::fmod(n * 0.137 + 0.05, 1.0);
  auto hsv = [](double h, double sat, double v) {
    // The standard conversion: i is the sixth of the colour wheel, f the place within it, and p, q
    // and t the lowest, falling and rising channels. It expects h in [0, 1), which both calls
    // ensure with fmod.
    const double i = std::floor(h * 6), f = h * 6 - i, p = v * (1 - sat), q = v * (1 - f * sat),
                 t = v * (1 - (1 - f) * sat);
    switch (static_cast<int>(i) % 6) {
      case 0:
        return Rgba{v, t, p, 1};
      case 1:
        return Rgba{q, v, p, 1};
      case 2:
        return Rgba{p, v, t, 1};
      case 3:
        return Rgba{p, q, v, 1};
      case 4:
        return Rgba{t, p, v, 1};
      default:
        return Rgba{v, p, q, 1};
    }
  };
  // The clothes take the hue half a turn away, so they stand out from the background.
  const Rgba bg = hsv(hue, 0.45, 0.45), cloth = hsv(std::fmod(hue + 0.5, 1.0), 0.6, 0.65);
  const Sdf tileShape = sdf::box(1, 1, c.w - 2, c.h - 2, s / 10);
  if (n == 0) {
    // Figure 0 is no general: an empty, sunken place.
    c.fill(tileShape, hex(0x4a4036));
    c.fill(sdf::inset(tileShape, u * 1.2), vertical(hex(0x1a1612), hex(0x2a241e), 0, c.h));
    return;
  }
  c.fill(tileShape, quality(n));
  c.fill(sdf::inset(tileShape, u * 1.2), vertical(shade(bg, 1.2), shade(bg, 0.6), 0, c.h));
  // Four tones from the lightest to the darkest. The same n % 4 picks the headgear below, so each
  // kind of headgear comes with one skin tone.
  const Rgba skin = mix(hex(0xf0c89a), hex(0xb07a50), (n % 4) / 3.0);
  // Shoulders, face, eyes.
  c.fill(sdf::cut(sdf::ellipse(cx, c.h - 1.2 * u, 8 * u, 5.5 * u),
                  sdf::box(0, c.h - 1.2 * u, c.w, c.h)),
         cloth);
  c.fill(sdf::ellipse(cx, 10.5 * u, 4.6 * u, 5.4 * u), skin);
  c.fill(sdf::circle(cx - 1.8 * u, 10 * u, 0.6 * u), hex(0x201810));
  c.fill(sdf::circle(cx + 1.8 * u, 10 * u, 0.6 * u), hex(0x201810));
  // Dividing by 8 and not 4 stops the mix at halfway, so the lightest hair is still well short of
  // the second colour.
  const Rgba hair = mix(hex(0x1a1410), hex(0x6a5a4a), (n % 5) / 8.0);
  // The headgear is painted after the face to cover the top of it. Lengths are counted from the
  // top edge in twentieths of the shorter side, while the shoulders hang from the bottom edge.
  switch (n % 4) {
    case 0:  // helmet with a crest
      c.fill(sdf::cut(sdf::circle(cx, 9 * u, 5.2 * u), sdf::box(0, 8.6 * u, c.w, c.h)),
             hex(0x9aa0a8));
      c.fill(sdf::segment(cx, 3.4 * u, cx, 1.8 * u, 1.2 * u), hex(0xd03a2a));
      break;
    case 1:  // top-knot
      c.fill(sdf::cut(sdf::circle(cx, 9.2 * u, 5 * u), sdf::box(0, 8.4 * u, c.w, c.h)), hair);
      c.fill(sdf::circle(cx, 3.8 * u, 1.6 * u), hair);
      break;
    case 2:  // scholar's cap
      c.fill(sdf::box(cx - 4.8 * u, 4.2 * u, 9.6 * u, 3.8 * u, u), hex(0x2a2a3a));
      c.fill(sdf::segment(cx - 6 * u, 5.5 * u, cx + 6 * u, 5.5 * u, 0.8 * u), hex(0x2a2a3a));
      break;
    default:  // crown
      c.fill(sdf::polygon({{cx - 4.5 * u, 7.5 * u},
                           {cx - 4.5 * u, 3.5 * u},
                           {cx - 2 * u, 5.5 * u},
                           {cx, 2.5 * u},
                           {cx + 2 * u, 5.5 * u},
                           {cx + 4.5 * u, 3.5 * u},
                           {cx + 4.5 * u, 7.5 * u}}),
             hex(0xffcc33));
  }
  // A remainder of 0 leaves the face without a beard. With n % 4 for the headgear, a pair of
  // headgear and beard comes back only after 12 numbers.
  if (n % 3 == 1)
    c.fill(sdf::polygon({{cx - 2 * u, 13.4 * u}, {cx + 2 * u, 13.4 * u}, {cx, 17 * u}}), hair);
  if (n % 3 == 2)
    c.fill(sdf::cut(sdf::ellipse(cx, 13 * u, 4.4 * u, 3.6 * u),
                    sdf::ellipse(cx, 12 * u, 2.6 * u, 1.6 * u)),
           hair);
}

// portrait RRGGBB GLYPH: a kingdom's card: a banner in its colour, a rider's
// silhouette and the kingdom's character.
void portrait(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0x2a4a8a);
  const Sdf card = sdf::box(0, 0, c.w, c.h, 12);
  c.fill(card, hex(0xe0b050));
  c.fill(sdf::inset(card, 4), vertical(shade(k, 1.3), shade(k, 0.45), 0, c.h));
  // The unit comes from the width alone, so the rider keeps its proportions in a card of any
  // height; the medallion is placed from the bottom edge.
  const double cx = c.w / 2.0, u = c.w / 20.0;
  // Slightly transparent, so overlapping parts would show darker where they meet. The head ends
  // 7.4 units down and the body starts at 8, which keeps the two apart.
  const Rgba dark = withAlpha(hex(0x0c0a08), 0.85);
  c.fill(sdf::circle(cx, 5 * u, 2.4 * u), dark);
  c.fill(
      sdf::polygon(
          {{cx - 5 * u, 15 * u}, {cx - 3 * u, 8 * u}, {cx + 3 * u, 8 * u}, {cx + 5 * u, 15 * u}}),
      dark);
  c.fill(sdf::segment(cx + 4 * u, 2 * u, cx + 6 * u, 16 * u, 0.8 * u), dark);
  c.fill(sdf::polygon({{cx + 4 * u, 2 * u}, {cx + 9 * u, 3.2 * u}, {cx + 4.4 * u, 5.4 * u}}),
         shade(k, 1.6));
  // Two discs, the second half a unit smaller, leave a gold rim around the character.
  c.fill(sdf::circle(cx, c.h - 4.5 * u, 3.6 * u), hex(0xe0b050));
  c.fill(sdf::circle(cx, c.h - 4.5 * u, 3.1 * u), shade(k, 0.7));
  c.text(j.word(1), static_cast<int>(4 * u), hex(0xffffff), cx, c.h - 4.5 * u);
}

// marker [left|right]: the frames of a kingdom marker, a gold arrow pointing
// down (or to the side named) that pulses with the frame number.
void marker(Canvas& c, const Job& j) {
  const int n = std::max(0, j.number());
  // Over frames 0 to 3 the sine gives 0, 1, 0 and -1, so the pulse goes 0.6, 1.0, 0.6, 0.2 and
  // then repeats. It drives both the glow's alpha and the arrow's brightness.
  const double pulse = 0.6 + 0.4 * std::sin(n * kPi / 2), cx = c.w / 2.0, cy = c.h / 2.0;
  c.fill(sdf::ellipse(cx, c.h * 0.5, c.w * 0.45, c.h * 0.4),
         withAlpha(hex(0xffd23f), 0.25 * pulse));
  const std::string side = j.word(0);
  // The sideways arrows are 1.8 r wide and 4 r high, for narrow, tall regions: in one of 20 by 60,
  // r is 8 and the arrow about 14 by 32. The downward arrow is measured from the height alone.
  const double r = std::min(c.w, c.h) * 0.4;
  const Sdf arrow =
      side == "left"
          ? sdf::polygon({{cx + r * 0.8, cy - r * 2}, {cx + r * 0.8, cy + r * 2}, {cx - r, cy}})
      : side == "right"
          ? sdf::polygon({{cx - r * 0.8, cy - r * 2}, {cx - r * 0.8, cy + r * 2}, {cx + r, cy}})
          : sdf::polygon(
                {{cx - c.h * 0.4, c.h * 0.15}, {cx + c.h * 0.4, c.h * 0.15}, {cx, c.h * 0.85}});
  c.fill(sdf::inset(arrow, -2), shade(hex(0xffd23f), 0.4));
  // Between 0.88, slightly darkened, and 1.2, a fifth of the way to white.
  c.fill(arrow, shade(hex(0xffd23f), 0.8 + 0.4 * pulse));
}

// logo TEXT [SMALL]: the game's name on a lacquered seal.
void logo(Canvas& c, const Job& j) {
  const Sdf seal = sdf::box(4, 4, c.w - 8, c.h - 8, std::min(c.w, c.h) / 8.0);
  // The seal stands four pixels in from the region's edge, which leaves room for this dark border
  // of three.
  c.fill(sdf::inset(seal, -3), withAlpha(hex(0x000000), 0.45));
  c.fill(seal, hex(0xe0b050));
  c.fill(sdf::inset(seal, 5), vertical(hex(0xa8321e), hex(0x5a160c), 0, c.h));
  c.fill(sdf::ring(sdf::inset(seal, 10), 2), withAlpha(hex(0xe0b050), 0.8));
  c.text(j.word(0), static_cast<int>(c.h * 0.42), hex(0xffe6a0), c.w / 2.0, c.h * 0.44);
  // The main text keeps its place above the middle whether or not a second line follows.
  if (!j.word(1).empty())
    c.text(j.word(1), static_cast<int>(c.h * 0.12), hex(0xffe6a0), c.w / 2.0, c.h * 0.78);
}

// caption RRGGBB TEXT [BACKING]: a title written as a picture, outlined in dark
// brown so that it reads on any background; nothing else is drawn, unless a
// BACKING colour is given: then the text sits on an opaque tablet of that
// colour, rimmed in the text's colour, filling the region (a stamp that hides
// what lies under it).
// A region taller than wide stacks the characters top to bottom.
void caption(Canvas& c, const Job& j) {
  std::vector<std::string> lines;
  const std::string text = j.word(1);
  if (!j.word(2).empty()) {
    // One pixel larger than the region on each side, so that its rounded corners and soft edges
    // fall outside and even the corner pixels are opaque. The inset of 3.5 below then leaves 2.5
    // visible pixels of rim.
    const Sdf tablet = sdf::box(-1, -1, c.w + 2, c.h + 2, 3);
    c.fill(tablet, j.colour(0, 0xffe6a0));
    c.fill(sdf::inset(tablet, 3.5), j.colour(2, 0x202020));
  }
  if (c.h > c.w) {
    for (size_t i = 0; i < text.size();) {
      // Takes one whole UTF-8 character: bytes of the form 10xxxxxx continue the one before. A
      // three-byte character gives n = 3, and cutting it anywhere else would produce invalid text.
      size_t n = 1;
      while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80) ++n;
      lines.push_back(text.substr(i, n));
      i += n;
    }
  } else {
    lines.push_back(text);
  }
  // Empty text in a tall region gives no lines, and the division below needs at least one.
  if (lines.empty()) return;
  const double step = double(c.h) / double(lines.size());
  // A region of 40 by 160 with four characters has a step of 40 and a text size of 28. A wide
  // region has a single line, so the step is its full height.
  const int size = static_cast<int>(std::min(step, double(c.w)) * 0.7);
  for (size_t l = 0; l < lines.size(); ++l) {
    const double cx = c.w / 2.0, cy = step * (double(l) + 0.5);
    // The text is first written in dark at eight small offsets, which together form the outline;
    // the coloured copy must come last to lie on top.
    for (auto [dx, dy] :
         {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}})
      c.text(lines[l], size, hex(0x2a1608), cx + dx, cy + dy);
    c.text(lines[l], size, j.colour(0, 0xffe6a0), cx, cy);
  }
}

// stars RRGGBB: as many five-pointed stars in a row as the name's number.
void stars(Canvas& c, const Job& j) {
  const int n = std::clamp(j.number(), 1, 10);
  // The radius is limited by the height or by each star's share of the width. In 100 by 20 with
  // three stars it is min(10, 16.7) * 0.9 = 9, so the row is 54 wide and its centres are at 32, 50
  // and 68.
  const double r = std::min(c.h / 2.0, c.w / (2.0 * n)) * 0.9;
  for (int i = 0; i < n; ++i) {
    const double cx = r + i * 2 * r + (c.w - 2 * r * n) / 2.0;
    c.fill(sdf::inset(sdf::star(cx, c.h / 2.0, r, r * 0.45, 5), -1), hex(0x2a1608));
    c.fill(sdf::star(cx, c.h / 2.0, r, r * 0.45, 5), j.colour(0, 0xffd23f));
  }
}

// spinner: eight dots around a ring, the lit one moving with the frame number.
void spinner(Canvas& c, const Job& j) {
  const int n = std::max(0, j.number());
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = std::min(c.w, c.h) * 0.34;
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + i * kPi / 4;
    // How many steps ago the dot was lit. Adding 8 handles a negative remainder: frame 0 and dot 1
    // give -1, which becomes 7. The dots behind the lit one shrink and fade, down to an alpha of
    // 0.23 for the oldest.
    const int age = ((n - i) % 8 + 8) % 8;
    c.fill(sdf::circle(cx + r * std::cos(a), cy + r * std::sin(a), c.w * (0.09 - age * 0.006)),
           withAlpha(hex(0xffd23f), 1 - age * 0.11));
  }
}

// gear: the frames of a gear button: a round plate in a gold rim with a cog
// on it, turned a little further in each frame.
void gear(Canvas& c, const Job& j) {
  const int n = std::max(1, j.number());
  const double cx = c.w / 2.0, cy = c.h / 2.0, s = std::min(c.w, c.h) / 2.0;
  const Sdf plate = sdf::circle(cx, cy, s - 2);
  c.fill(plate, hex(0xa07a3c));
  c.fill(sdf::inset(plate, 4), vertical(hex(0x4a3a2a), hex(0x241d17), cy - s, 2 * s));
  // The star's inner radius equals the disc's, so its ten points stand on the disc as teeth. Teeth
  // are 36 degrees apart and each frame turns 6, so six frames make a seamless loop and frame 7
  // looks like frame 1.
  const Sdf cog = sdf::cut(sdf::unite(sdf::circle(cx, cy, s * 0.5),
                                      sdf::star(cx, cy, s * 0.72, s * 0.5, 10, (n - 1) * kPi / 30)),
                           sdf::circle(cx, cy, s * 0.2));
  // The outline also grows inwards, narrowing the hole in the middle by two pixels all round.
  solid(c, cog, hex(0xd8b060));
}

// burst RRGGBB [rise]: the frames of an effect: a spark that grows and fades,
// or ("rise") rings and an arrow climbing.
void burst(Canvas& c, const Job& j) {
  const int n = std::max(1, j.number());
  // Frame 1 gives t = 0 and frame 8 gives 1, so the sizes and alphas below are laid out for eight
  // frames.
  const double t = (n - 1) / 7.0, cx = c.w / 2.0, cy = c.h / 2.0, s = std::min(c.w, c.h) / 2.0;
  const Rgba k = j.colour(0, 0xffaa33);
  if (j.word(1) == "rise") {
    // The ring widens as it climbs 0.6 s and fades to a fifth of its alpha.
    c.fill(sdf::ring(sdf::ellipse(cx, cy + s * 0.5 - t * s * 0.6, s * (0.4 + 0.5 * t),
                                  s * (0.15 + 0.2 * t)),
                     3),
           withAlpha(k, 1 - t * 0.8));
    // The arrow climbs 0.9 s, further than the ring, and so pulls away from it. In frame 8 its tip
    // is 0.95 s above the centre, still inside the region.
    const double ay = cy + s * 0.3 - t * s * 0.9;
    c.fill(sdf::polygon({{cx, ay - s * 0.35},
                         {cx + s * 0.3, ay},
                         {cx + s * 0.12, ay},
                         {cx + s * 0.12, ay + s * 0.35},
                         {cx - s * 0.12, ay + s * 0.35},
                         {cx - s * 0.12, ay},
                         {cx - s * 0.3, ay}}),
           withAlpha(shade(k, 1.3), 1 - t * 0.6));
    return;
  }
  const double outer = s * (0.35 + 0.6 * t);
  c.fill(sdf::star(cx, cy, outer, outer * 0.4, 8, n * 0.2), withAlpha(k, 1 - t * 0.85));
  // The white core fades out completely by frame 8, while the star around it keeps an alpha of
  // 0.15.
  c.fill(sdf::circle(cx, cy, outer * 0.3), withAlpha(hex(0xffffee), 1 - t));
}

// soldier RRGGBB WEAPON: a soldier's frame: standing, running or attacking by
// its name, the pose moving with the frame number; "left" in the words faces left.
void soldier(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0xc03a2a);
  const int n = std::max(0, j.number());
  // The pose comes from the picture's name, not from its words; a name with neither part gives the
  // standing pose.
  const bool attack = j.name.find("attack") != std::string::npos;
  const bool run = j.name.find("run") != std::string::npos;
  const double dir = j.word(2) == "left" ? -1 : 1, cx = c.w / 2.0, u = c.h / 16.0;
  // Mirrors a horizontal offset when the soldier faces left. Everything placed sideways must go
  // through it.
  auto X = [&](double x) { return cx + dir * x * u; };
  const double bob = run ? std::abs(std::sin(n * kPi / 2)) * u : 0;
  // A run repeats every four frames: the stride goes 0, 2.5, 0, -2.5, and the body rises by one
  // unit in the odd ones. Only the hips follow that rise; the feet stay at 14.6 units.
  const double stride = run ? std::sin(n * kPi / 2) * 2.5 : (attack ? 1.5 : 0.6);
  const Rgba dark = shade(k, 0.45);
  c.fill(sdf::ellipse(cx, 15 * u, 4 * u, 0.8 * u), withAlpha(hex(0x000000), 0.35));  // shadow
  c.fill(sdf::segment(X(0), 10 * u - bob, X(stride), 14.6 * u, 1.3 * u), dark);      // legs
  c.fill(sdf::segment(X(0), 10 * u - bob, X(-stride), 14.6 * u, 1.3 * u), dark);
  // A box is given by its left edge, but facing left X(-2) is the right one, so the width is taken
  // off.
  c.fill(sdf::box(X(-2) - (dir < 0 ? 4 * u : 0), 5.5 * u - bob, 4 * u, 5 * u, 1.2 * u), k);  // body
  c.fill(sdf::circle(X(0), 3.8 * u - bob, 1.8 * u), hex(0xf0c89a));                          // head
  c.fill(sdf::cut(sdf::circle(X(0), 3.6 * u - bob, 2 * u), sdf::box(0, 3.6 * u - bob, c.w, c.h)),
         dark);
  // An attack repeats every six frames: the reach is 2 in frame 0, about 4.6 in frames 1 and 2, 2
  // again in frame 3, and about -0.6 in 4 and 5 as the weapon is drawn back.
  const double reach = attack ? 2 + 3 * std::sin(n * kPi / 3) : 1.5;
  const std::string weapon = j.word(1, "spear");
  if (weapon == "bow") {
    // The box covers the side behind the bow's centre, which depends on the facing, so the arc
    // left over bulges forwards.
    c.fill(sdf::cut(sdf::ring(sdf::circle(X(reach), 7 * u - bob, 3 * u), 0.7 * u),
                    sdf::box(dir > 0 ? 0 : X(reach), 0, dir > 0 ? X(reach) : c.w, c.h)),
           hex(0x8a5a2a));
  } else if (weapon == "blade") {
    c.fill(sdf::segment(X(1.5), 7 * u - bob, X(1.5 + reach), 3 * u - bob, 1 * u), hex(0xd8dde0));
  } else {
    // Any weapon other than a bow or a blade is drawn as a spear. Its rear end stays in place, so
    // a longer reach stretches the shaft, and the head is drawn at the moving end.
    c.fill(sdf::segment(X(-2), 9 * u - bob, X(3 + reach), 3 * u - bob, 0.6 * u), hex(0x8a5a2a));
    c.fill(sdf::circle(X(3 + reach), 3 * u - bob, 0.9 * u), hex(0xd8dde0));
  }
}

}  // namespace atlasgen
