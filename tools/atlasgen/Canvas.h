#pragma once
// A region of a picture to draw on with shapes given as signed distances
// (negative inside, in pixels), so every edge is smoothed by its coverage.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace atlasgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB, or 0xAARRGGBB when the top byte is set.
Rgba hex(uint32_t rgb);
// Darker below 1, towards white above 1.
Rgba shade(Rgba c, double f);
Rgba mix(Rgba a, Rgba b, double t);
Rgba withAlpha(Rgba c, double a);

using Sdf = std::function<double(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

namespace sdf {
Sdf box(double x, double y, double w, double h, double radius = 0);
Sdf circle(double cx, double cy, double r);
Sdf ellipse(double cx, double cy, double rx, double ry);
// A stroke from a to b of the given width, with round ends.
Sdf segment(double ax, double ay, double bx, double by, double width);
Sdf polygon(std::vector<std::pair<double, double>> points);
// A star of n points between the two radii, its first point up.
Sdf star(double cx, double cy, double outer, double inner, int n, double turn = 0);
Sdf regular(double cx, double cy, double r, int n, double turn = 0);
Sdf ring(Sdf shape, double width);  // the outline of the shape, that wide
Sdf unite(Sdf a, Sdf b);
Sdf cut(Sdf a, Sdf b);  // a without b
Sdf inset(Sdf a, double by);
}  // namespace sdf

// A deterministic value in [0, 1) for a pixel and a seed.
double noise(int x, int y, uint32_t seed);
uint32_t hashOf(const std::string& s);

class Canvas {
 public:
  Canvas(SDL_Surface* surface, int x, int y, int w, int h)
      : mS(surface), mX(x), mY(y), w(w), h(h) {}
  // The region's pixel (inside it only), straight alpha.
  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  void blend(int x, int y, Rgba c, double coverage);
  // Paints the shape, each pixel by its coverage.
  void fill(const Sdf& shape, const Paint& paint);
  void fill(const Sdf& shape, Rgba c) {
    fill(shape, [c](double, double) { return c; });
  }
  // Every pixel, replaced (opaque backgrounds).
  void cover(const Paint& paint);
  // Text centred on (cx, cy); nothing without a font.
  void text(const std::string& utf8, int size, Rgba c, double cx, double cy);

  static void setFont(TTF_Font* (*fontOfSize)(int));

 private:
  SDL_Surface* mS;
  int mX, mY;

 public:
  const int w, h;
};

}  // namespace atlasgen
