#pragma once
// The battlefield: made anew for each fight and disposed when the city
// replaces it. It is never dragged. Its build takes the battle ground
// textures, lays one of the two battle tile maps, chosen at random, on the
// bottom layer, takes the map's size and starts the fight music; its
// disposal gives the textures back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/scenes/Scene.h"
#include "platform/runtime/Scope.h"

namespace quorvel::utils::tmx {
class TMXTileMap;
}

namespace quorvel::scenes {

class BattleScene : public Scene {
 public:
  BattleScene(int id, SceneManager* manager);
  ~BattleScene() override;

  int id() const override;
  void createScene(Callback done) override;
  void updateViewPort(const platform::display::Rect& viewPort) override;
  void dispose() override;

  // The tile maps a battle is fought on, one of them at random.
  static const std::vector<std::string>& tileMapNames();
  // The on-demand textures the battlefield takes while it lives.
  static const std::vector<std::string>& textureNames();

  // Empty until built.
  const std::string& tileMapName() const { return mTileMapName; }
  const std::shared_ptr<utils::tmx::TMXTileMap>& tileMap() const { return mTileMap; }

 private:
  void build(const Callback& done);
  void releaseTextures();

  std::string mTileMapName;
  std::shared_ptr<utils::tmx::TMXTileMap> mTileMap;
  bool mTexturesTaken = false;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::scenes
