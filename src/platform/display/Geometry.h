/*
 * Value types for placing things on the stage: matrices map points from one coordinate system to
 * another, and rectangles serve as bounds in either.
 */
#pragma once
// Points, rectangles and 2D affine matrices in stage units.
#include <algorithm>
#include <cmath>

namespace platform::display {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool contains(double px, double py) const {
    // Half-open: {0, 0, 10, 10} holds x = 0 but not x = 10, so rectangles side by side never both
    // claim a point on their shared edge.
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

// | a c tx |
// | b d ty |
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point transform(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  // this applied after m: (this * m)(p) = this(m(p))
  Matrix operator*(const Matrix& m) const {
    // Scaling by 2 times a move by 5 gives tx = 2 * 5 + 0 = 10: the move is scaled too.
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Matrix inverted() const {
    double det = a * d - b * c;
    // A matrix that flattens everything has no inverse; the zero matrix avoids the division and
    // sends every point to the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  Rect transformRect(const Rect& r) const {
    // All four corners are needed, since a turn or mirror changes which is outermost: a quarter
    // turn (a = 0, b = 1, c = -1, d = 0) takes {0, 0, 4, 2} to {-2, 0, 2, 4}.
    Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                  transform(r.right(), r.bottom())};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace platform::display
