#pragma once
// One tile layer of a map: its gids in row-major order (row 0 left to right
// first; 0 is an empty cell) and the holder of the tile images it shows.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Container.h"

namespace quorvel::utils::tmx {

class TMXLayer : public platform::display::Sprite {
 public:
  explicit TMXLayer(std::vector<int32_t> data);
  const std::vector<int32_t>& getData() const { return mData; }
  const std::shared_ptr<platform::display::Sprite>& getHolder() const { return mHolder; }
  // Makes the holder this layer's child (again, when it is one already).
  void drawLayer();

 private:
  std::vector<int32_t> mData;
  std::shared_ptr<platform::display::Sprite> mHolder;
};

}  // namespace quorvel::utils::tmx
