// The controls' skins. Each keeps its corners, borders and bevels inside the
// outer 12 (or 24) pixels that the nine-slice grids of the theme keep whole,
// and its middle plain, so stretching never smears them.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace atlasgen {

namespace {

Paint vertical(Rgba top, Rgba bottom, double y0, double h) {
  return [=](double, double y) { return mix(top, bottom, std::clamp((y - y0) / h, 0.0, 1.0)); };
}

double cornerOf(const Canvas& c, double wanted) { return std::min({wanted, c.w / 4.0, c.h / 4.0}); }

}  // namespace

// button RRGGBB up|down|disabled: rounded, bevelled, a dark rim.
void button(Canvas& c, const Job& j) {
  const std::string state = j.word(1, "up");
  Rgba base = j.colour(0, 0x7c4a1e);
  if (state == "disabled") {
    const double g = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
    base = mix(base, {g, g, g, 1}, 0.85);
  }
  const double r = cornerOf(c, 9);
  const bool down = state == "down";
  c.fill(sdf::box(0, 0, c.w, c.h, r), shade(base, 0.35));  // rim
  const Rgba top = down ? shade(base, 0.7) : shade(base, 1.22);
  const Rgba bottom = down ? shade(base, 0.92) : shade(base, 0.82);
  c.fill(sdf::box(2, 2, c.w - 4, c.h - 4, r - 1.5), vertical(top, bottom, 2, c.h - 4));
  // The bevel: a light edge on the lit side, a dark one on the other.
  const double lit = down ? c.h - 5.5 : 3.5;
  c.fill(sdf::segment(r, lit, c.w - r, lit, 1.5), withAlpha(shade(base, 1.5), 0.7));
  const double dark = down ? 3.5 : c.h - 4.5;
  c.fill(sdf::segment(r, dark, c.w - r, dark, 1.5), withAlpha(shade(base, 0.5), 0.6));
}

// panel FILL BORDER [band]: a framed panel; "band" adds a title band along the top.
void panel(Canvas& c, const Job& j) {
  const Rgba fill = j.colour(0, 0x241d17), border = j.colour(1, 0xa07a3c);
  const double edge = std::min(c.w, c.h) >= 96 ? 24 : 12;
  const double r = cornerOf(c, edge / 2);
  c.fill(sdf::box(0, 0, c.w, c.h, r), shade(border, 0.4));
  c.fill(sdf::box(1.5, 1.5, c.w - 3, c.h - 3, r - 1),
         vertical(shade(border, 1.15), border, 0, c.h));
  c.fill(sdf::box(4, 4, c.w - 8, c.h - 8, std::max(1.0, r - 3)), shade(border, 0.45));
  c.fill(sdf::box(5, 5, c.w - 10, c.h - 10, std::max(1.0, r - 4)), fill);
  if (j.word(2) == "band") {
    const double bandH = edge - 7;
    c.fill(sdf::box(5, 5, c.w - 10, bandH, std::max(1.0, r - 4)),
           vertical(shade(border, 0.75), shade(border, 0.5), 5, bandH));
    c.fill(sdf::segment(6, 5 + bandH, c.w - 6, 5 + bandH, 1.5), shade(border, 1.2));
  }
}

// frame BORDER: the frame of a panel with nothing inside.
void frame(Canvas& c, const Job& j) {
  const Rgba border = j.colour(0, 0xa07a3c);
  const double r = cornerOf(c, 10);
  c.fill(sdf::ring(sdf::box(0, 0, c.w, c.h, r), 6), vertical(shade(border, 1.2), border, 0, c.h));
  c.fill(sdf::ring(sdf::box(0, 0, c.w, c.h, r), 1.5), shade(border, 0.4));
  c.fill(sdf::ring(sdf::box(6, 6, c.w - 12, c.h - 12, std::max(1.0, r - 6)), 1.5),
         shade(border, 0.4));
}

// inset FILL: a text field sunk into its panel.
void inset(Canvas& c, const Job& j) {
  const Rgba fill = j.colour(0, 0x14110e);
  const double r = cornerOf(c, 6);
  c.fill(sdf::box(0, 0, c.w, c.h, r), hex(0x6b5a44));        // lit lower rim
  c.fill(sdf::box(0, 0, c.w, c.h - 1.5, r), hex(0x0a0806));  // shadowed upper rim
  c.fill(sdf::box(1.5, 1.5, c.w - 3, c.h - 3.5, r - 1), fill);
  c.fill(sdf::segment(r, 3, c.w - r, 3, 2), withAlpha(hex(0x000000), 0.5));  // inner shadow
}

// check on|off: a box, ticked when on.
void check(Canvas& c, const Job& j) {
  const double s = std::min(c.w, c.h) * 0.75, x = (c.w - s) / 2, y = (c.h - s) / 2;
  c.fill(sdf::box(x, y, s, s, s / 6), hex(0xc9b48a));
  c.fill(sdf::box(x + 2, y + 2, s - 4, s - 4, s / 6 - 1), hex(0x1a1510));
  if (j.word(0) == "on") {
    const Rgba tick = hex(0x5fe06a);
    c.fill(sdf::segment(x + s * 0.22, y + s * 0.52, x + s * 0.42, y + s * 0.72, s * 0.14), tick);
    c.fill(sdf::segment(x + s * 0.42, y + s * 0.72, x + s * 0.8, y + s * 0.26, s * 0.14), tick);
  }
}

// radio on|off: a ring, with a dot when on.
void radio(Canvas& c, const Job& j) {
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = std::min(c.w, c.h) * 0.38;
  c.fill(sdf::circle(cx, cy, r), hex(0xc9b48a));
  c.fill(sdf::circle(cx, cy, r - 2), hex(0x1a1510));
  if (j.word(0) == "on") c.fill(sdf::circle(cx, cy, r * 0.5), hex(0x5fe06a));
}

// trough FILL: the sunk track of a progress bar or slider.
void trough(Canvas& c, const Job& j) {
  const double r = cornerOf(c, 10);
  c.fill(sdf::box(0, 0, c.w, c.h, r), hex(0x5a4a36));
  c.fill(sdf::box(2, 2, c.w - 4, c.h - 4, r - 2), j.colour(0, 0x120f0c));
  c.fill(sdf::segment(r, 4, c.w - r, 4, 2), withAlpha(hex(0x000000), 0.6));
}

// bar FILL: the filled part of a progress bar, rounded and lit along the top.
void bar(Canvas& c, const Job& j) {
  const Rgba fill = j.colour(0, 0x3fbf4a);
  const double r = cornerOf(c, 10);
  c.fill(sdf::box(2, 2, c.w - 4, c.h - 4, r - 2),
         vertical(shade(fill, 1.3), shade(fill, 0.75), 2, c.h - 4));
  c.fill(sdf::segment(r, 5, c.w - r, 5, 2), withAlpha(shade(fill, 1.7), 0.7));
}

// thumb RRGGBB: a round knob.
void thumb(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0xd8c08a);
  const double cx = c.w / 2.0, cy = c.h / 2.0, r = std::min(c.w, c.h) / 2.0 - 1;
  c.fill(sdf::circle(cx, cy, r), shade(k, 0.4));
  c.fill(sdf::circle(cx, cy, r - 1.5), vertical(shade(k, 1.3), shade(k, 0.8), 0, c.h));
}

// select RRGGBB: a bright frame around a chosen cell, clear inside.
void select(Canvas& c, const Job& j) {
  const Rgba k = j.colour(0, 0xffcc33);
  const double r = cornerOf(c, 8);
  c.fill(sdf::ring(sdf::box(1, 1, c.w - 2, c.h - 2, r), 4), k);
  c.fill(sdf::ring(sdf::box(5, 5, c.w - 10, c.h - 10, std::max(1.0, r - 4)), 2),
         withAlpha(k, 0.35));
}

// tab RRGGBB on|off: a tab with rounded top corners; the chosen one lit and rimmed in gold.
void tab(Canvas& c, const Job& j) {
  const bool on = j.word(1) == "on";
  const Rgba base = j.colour(0, on ? 0x4a5f8c : 0x2c3550);
  const double r = cornerOf(c, 9);
  const Sdf shape = sdf::unite(sdf::box(0, 0, c.w, c.h - r, r), sdf::box(0, r, c.w, c.h - r, 0));
  c.fill(shape, on ? hex(0xe0b050) : shade(base, 0.5));
  c.fill(sdf::inset(shape, 2), vertical(shade(base, 1.2), base, 0, c.h));
}

// plate RRGGBB [BORDER [CAPTION]]: a title plate or name ribbon with notched ends, a caption on it.
void plate(Canvas& c, const Job& j) {
  const Rgba base = j.colour(0, 0x7a2a1e), border = j.colour(1, 0xe0b050);
  const double n = std::min(c.h / 2.0, 16.0);
  const Sdf shape =
      sdf::polygon({{0, 0}, {c.w, 0}, {c.w - n, c.h / 2.0}, {c.w, c.h}, {0, c.h}, {n, c.h / 2.0}});
  const Sdf body = sdf::box(n * 0.6, 3, c.w - n * 1.2, c.h - 6, 4);
  c.fill(shape, shade(base, 0.55));
  c.fill(body, border);
  c.fill(sdf::inset(body, 2.5), vertical(shade(base, 1.25), shade(base, 0.85), 0, c.h));
  if (!j.word(2).empty())  // a caption on it
    c.text(j.word(2), static_cast<int>(c.h * 0.5), border, c.w / 2.0, c.h / 2.0);
}

// strip RRGGBB ALPHA: a see-through strip with soft ends (the marquee).
void strip(Canvas& c, const Job& j) {
  const Rgba base = j.colour(0, 0x101318);
  const double a = std::atof(j.word(1, "0.8").c_str());
  c.fill(sdf::box(0, 0, c.w, c.h, cornerOf(c, 8)), withAlpha(base, a));
  c.fill(sdf::segment(8, 1.5, c.w - 8, 1.5, 1.5), withAlpha(hex(0xe0b050), 0.8));
  c.fill(sdf::segment(8, c.h - 1.5, c.w - 8, c.h - 1.5, 1.5), withAlpha(hex(0xe0b050), 0.8));
}

void blank(Canvas&, const Job&) {}

}  // namespace atlasgen
