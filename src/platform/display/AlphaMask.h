#pragma once
// The pixels of a picture kept in memory for hit tests: a point hits where
// the picture's alpha is above the threshold. Points outside read as 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::display {

class Texture;

class AlphaMask {
 public:
  AlphaMask(int width, int height, std::vector<uint32_t> argb);
  // The pixels of the texture as an image draws it (a trimmed region inside
  // its untrimmed frame); null when it has none.
  static std::shared_ptr<AlphaMask> fromTexture(const Texture& texture);
  // Decodes a picture by its content; null (traced) when the bytes are none.
  static std::shared_ptr<AlphaMask> decode(const void* data, size_t size);

  int width() const { return mWidth; }
  int height() const { return mHeight; }
  // 0xAARRGGBB at the point, coordinates cut to whole pixels; 0 outside.
  uint32_t pixelAt(double x, double y) const;
  uint8_t alphaAt(double x, double y) const { return static_cast<uint8_t>(pixelAt(x, y) >> 24); }
  bool hit(double x, double y) const { return alphaAt(x, y) > threshold; }

  uint8_t threshold = 0;

 private:
  int mWidth, mHeight;
  std::vector<uint32_t> mPixels;
};

}  // namespace platform::display
