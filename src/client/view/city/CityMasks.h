#pragma once
// The twelve hit masks of the world map and the prefecture screen, decoded
// once per opening of the world map and shared by both screens: a missing or
// broken mask is traced and left out, and its button takes touches on its
// whole rectangle.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::display {
class AlphaMask;
}

namespace quorvel::view::city {

class CityMasks {
 public:
  static const std::array<const char*, 12> AlphaImgNames;
  // Where the raw files lie in the pack, by mask name.
  static std::string pathOf(const std::string& name);

  // Each mask from the raw bytes the first function gives, else from the
  // pixels of the picture the second gives (the store decodes pictures as
  // it loads them); neither: none.
  void decode(
      const std::function<const std::string*(const std::string& name)>& bytes,
      const std::function<std::shared_ptr<platform::display::AlphaMask>(const std::string& name)>&
          picture = nullptr);
  std::shared_ptr<platform::display::AlphaMask> get(const std::string& name) const;
  size_t size() const { return mMasks.size(); }

 private:
  std::map<std::string, std::shared_ptr<platform::display::AlphaMask>> mMasks;
};

}  // namespace quorvel::view::city
