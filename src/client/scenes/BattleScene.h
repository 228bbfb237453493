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
#include "client/utils/TextureHold.h"
#include "platform/runtime/Scope.h"

namespace quorvel::objects {
class Army;
class Effect;
}  // namespace quorvel::objects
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

  // The tile maps a battle is fought on, one of them at random: by map index.
  static const std::vector<std::string>& tileMapNames();
  // The textures every battle holds while it lives: its own pictures and
  // effects, then the attack effects of the three army types.
  static const std::vector<std::string>& fixedTextures();
  // The ground the map of that index is drawn with.
  static const std::vector<std::string>& mapTextures(size_t mapIndex);

  // The fight's own textures (its heads, skill names and effects), loaded
  // with the battlefield's and given back with them. The next battle scene
  // made takes what was set here before it (the fight about to be shown).
  void setFightTextures(std::vector<std::string> names) { mFightTextures = std::move(names); }
  static void prepareNextFight(std::vector<std::string> textures);

  // An army block on the cell, drawn over what is there, shown, standing.
  void addArmy(const std::shared_ptr<objects::Army>& army, int row, int col);
  // An effect played on the cell over the blocks; onComplete at its end.
  void addEffect(const std::shared_ptr<objects::Effect>& effect, int row, int col,
                 Callback onComplete = nullptr);
  // Hurt numbers go above every block and effect; the caller places them.
  void addPopNum(const std::shared_ptr<platform::display::DisplayObject>& number);
  // A short vertical shake, 0.16 s, back at 0.
  void shake();
  // Where a cell's block or effect stands: its grid point and the offset.
  static platform::display::Point cellPosition(int row, int col);
  const std::shared_ptr<platform::display::Sprite>& bottomLayer() const { return mBottom; }
  const std::shared_ptr<platform::display::Sprite>& topLayer() const { return mTop; }

  // What the scene loads and holds while it lives: the fixed textures, the
  // drawn map's ground, then the fight's own.
  std::vector<std::string> preloadList() const override;
  // Empty until built.
  const std::string& tileMapName() const { return mTileMapName; }
  const std::shared_ptr<utils::tmx::TMXTileMap>& tileMap() const { return mTileMap; }

 private:
  void build(const Callback& done);

  void makeLayers();

  // Drawn when the scene is built, before anything loads.
  size_t mMapIndex = 0;
  std::string mTileMapName;
  std::vector<std::string> mFightTextures;
  std::shared_ptr<platform::display::Sprite> mBottom, mTop;
  std::shared_ptr<utils::tmx::TMXTileMap> mTileMap;
  utils::TextureHold mPreload;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::scenes
