#pragma once
// The city: made once and kept for the run (never disposed when a battle
// replaces it), 2122 by 1194 points, its tile map "mainmap" on the bottom
// layer drawn for the part in view. A later build finds the map and
// completes at once.
#include <memory>

#include "client/scenes/Scene.h"
#include "platform/runtime/Scope.h"

namespace quorvel::utils::tmx {
class TMXTileMap;
}

namespace quorvel::scenes {

class MainMapScene : public Scene {
 public:
  static constexpr double Width = 2122, Height = 1194;

  MainMapScene(int id, SceneManager* manager);
  ~MainMapScene() override;

  int id() const override;
  // Builds the map, centres the city on the screen, starts the normal music
  // and completes 0.5 s later; once built, completes at once.
  void createScene(Callback done) override;
  void updateViewPort(const platform::display::Rect& viewPort) override;

  // Null until the first build.
  const std::shared_ptr<utils::tmx::TMXTileMap>& tileMap() const { return mTileMap; }

 private:
  std::shared_ptr<utils::tmx::TMXTileMap> mTileMap;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::scenes
