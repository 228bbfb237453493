/*
 * Draws smooth-edged shapes and text into a rectangle of an SDL surface. A shape is a function
 * giving a signed distance, and shapes combine by wrapping one function in another, so no distance
 * is computed until Canvas::fill asks for it at each pixel centre. That distance becomes a
 * coverage, which blend mixes with the pixel already there; text takes the same path, with the
 * glyph's alpha as its coverage. Pixels are read and written as four bytes in R, G, B, A order.
 * The font lookup is shared by all canvases and must be set before text draws anything.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace atlasgen {

namespace {
TTF_Font* (*gFontOfSize)(int) = nullptr;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// A zero top byte means opaque, so a fully transparent colour cannot be written this way and needs
// withAlpha.
Rgba hex(uint32_t v) {
  const double a = (v >> 24) ? ((v >> 24) & 0xff) / 255.0 : 1.0;
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

Rgba shade(Rgba c, double f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  // 1.25 moves each channel a quarter of the way to white; 2 or more gives white itself.
  const double t = std::min(1.0, f - 1);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Rgba withAlpha(Rgba c, double a) { return {c.r, c.g, c.b, a}; }

namespace sdf {

Sdf box(double x, double y, double w, double h, double radius) {
  const double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
  return [=](double px, double py) {
    // Measured from a core shrunk by the radius, which is taken off again at the end, so the
    // corners come out round.
    const double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - radius;
  };
}

Sdf circle(double cx, double cy, double r) {
  return [=](double px, double py) { return std::hypot(px - cx, py - cy) - r; };
}

Sdf ellipse(double cx, double cy, double rx, double ry) {
  // Close enough for smooth edges at these sizes.
  return [=](double px, double py) {
    const double k = std::hypot((px - cx) / rx, (py - cy) / ry);
    return (k - 1) * std::min(rx, ry);
  };
}

Sdf segment(double ax, double ay, double bx, double by, double width) {
  return [=](double px, double py) {
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // Clamping t to the ends is what makes them round; a segment of no length becomes a dot.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy)) - width / 2;
  };
}

Sdf polygon(std::vector<std::pair<double, double>> pts) {
  return [pts](double px, double py) {
    double d = 1e18;
    bool inside = false;
    // Starting j at the last point closes the outline. With no points the loop does not run and
    // the huge distance draws nothing.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      const double ex = xj - xi, ey = yj - yi;
      const double len2 = ex * ex + ey * ey;
      double t = len2 > 0 ? ((px - xi) * ex + (py - yi) * ey) / len2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      d = std::min(d, std::hypot(px - (xi + t * ex), py - (yi + t * ey)));
      // Even-odd test: each edge crossed to the right of the point flips the side. A level edge
      // fails the first condition, so the division never sees a zero.
      if ((yi > py) != (yj > py) && px < xi + (py - yi) * (xj - xi) / (yj - yi)) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf star(double cx, double cy, double outer, double inner, int n, double turn) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 2 * n; ++i) {
    const double r = i % 2 ? inner : outer;
    const double a = -kPi / 2 + turn + i * kPi / n;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return polygon(pts);
}

Sdf regular(double cx, double cy, double r, int n, double turn) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < n; ++i) {
    const double a = -kPi / 2 + turn + i * 2 * kPi / n;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return polygon(pts);
}

Sdf ring(Sdf shape, double width) {
  // The band lies inside the shape's edge: with width 4, distances 0 and -4 both give 0 and -2
  // gives -2. The outer size stays the same.
  return [=](double px, double py) { return std::abs(shape(px, py) + width / 2) - width / 2; };
}

Sdf unite(Sdf a, Sdf b) {
  return [=](double px, double py) { return std::min(a(px, py), b(px, py)); };
}

Sdf cut(Sdf a, Sdf b) {
  return [=](double px, double py) { return std::max(a(px, py), -b(px, py)); };
}

Sdf inset(Sdf a, double by) {
  // A negative amount grows the shape, which is how outlines are made.
  return [=](double px, double py) { return a(px, py) + by; };
}

}  // namespace sdf

double noise(int x, int y, uint32_t seed) {
  uint32_t h =
      seed ^ (static_cast<uint32_t>(x) * 374761393u) ^ (static_cast<uint32_t>(y) * 668265263u);
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / double(0x1000000);
}

uint32_t hashOf(const std::string& s) {
  uint32_t h = 2166136261u;
  // FNV-1a over unsigned bytes, so characters above 127 hash alike whether or not char is signed.
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

Rgba Canvas::get(int x, int y) const {
  const auto* p = static_cast<const uint8_t*>(mS->pixels) + (mY + y) * mS->pitch + (mX + x) * 4;
  return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

void Canvas::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  auto* p = static_cast<uint8_t*>(mS->pixels) + (mY + y) * mS->pitch + (mX + x) * 4;
  auto byte = [](double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  };
  p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
}

void Canvas::blend(int x, int y, Rgba c, double coverage) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  const double a = std::clamp(c.a * coverage, 0.0, 1.0);
  if (a <= 0) return;
  const Rgba d = get(x, y);
  // Source-over with straight alpha: the colours are weighted by alpha and divided by the result's
  // alpha, so paint on an empty pixel keeps its own colour.
  const double outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  auto ch = [&](double s, double t) { return (s * a + t * d.a * (1 - a)) / outA; };
  set(x, y, {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA});
}

void Canvas::fill(const Sdf& shape, const Paint& paint) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // An edge through the pixel's centre gives half coverage; half a pixel inside gives full,
      // half a pixel outside none.
      const double coverage = std::clamp(0.5 - shape(px, py), 0.0, 1.0);
      if (coverage > 0) blend(x, y, paint(px, py), coverage);
    }
}

void Canvas::cover(const Paint& paint) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, withAlpha(paint(x + 0.5, y + 0.5), 1));
}

void Canvas::text(const std::string& utf8, int size, Rgba c, double cx, double cy) {
  TTF_Font* font = gFontOfSize ? gFontOfSize(size) : nullptr;
  if (!font || utf8.empty()) return;
  SDL_Color ink{255, 255, 255, 255};
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, utf8.c_str(), ink);
  if (!t) return;
  // The fixed format puts alpha in the fourth byte, which the loop reads as coverage; the white
  // ink itself is not used.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(t, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(t);
  if (!rgba) return;
  const int ox = static_cast<int>(std::lround(cx - rgba->w / 2.0));
  const int oy = static_cast<int>(std::lround(cy - rgba->h / 2.0));
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
      if (p[3]) blend(ox + x, oy + y, c, p[3] / 255.0);
    }
  SDL_FreeSurface(rgba);
}

void Canvas::setFont(TTF_Font* (*fontOfSize)(int)) { gFontOfSize = fontOfSize; }

}  // namespace atlasgen
