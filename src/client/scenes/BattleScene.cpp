/*
 * Builds the battlefield and places blocks, effects and numbers on it. createScene picks a map,
 * takes a hold on the textures for it and calls build once they are loaded; build lays the tile
 * map, sets the scene's size and view port, and reports done. The fight's own textures come in
 * ahead of time through a static slot that the constructor empties. Later additions go on two
 * layers made on first use: mBottom for blocks and effects, mTop for numbers.
 */
#include "client/scenes/BattleScene.h"

#include "client/Constants.h"
#include "client/Game.h"
#include "client/battle/BattleInfo.h"
#include "client/objects/Army.h"
#include "client/objects/Effect.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/Random.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "platform/runtime/Trace.h"

namespace quorvel::scenes {
namespace {
// One slot for the whole program: a second prepareNextFight before a scene is made replaces the
// first list.
std::vector<std::string>& nextFightTextures() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void BattleScene::prepareNextFight(std::vector<std::string> textures) {
  nextFightTextures() = std::move(textures);
}

// The exchange leaves the slot empty, so a scene made with no new call to prepareNextFight does
// not inherit the last fight's textures.
BattleScene::BattleScene(int id, SceneManager* manager)
    : Scene(id, manager), mFightTextures(std::exchange(nextFightTextures(), {})) {
  // The battle is watched, not panned.
  touchable = false;
}

// A scene let go without its disposal still gives its textures back (its
// hold does, as it goes).
BattleScene::~BattleScene() = default;

int BattleScene::id() const { return Constants::SceneID_Battle; }

const std::vector<std::string>& BattleScene::tileMapNames() {
  static const std::vector<std::string> names = {"battle", "battle2"};
  return names;
}

const std::vector<std::string>& BattleScene::fixedTextures() {
  static const std::vector<std::string> names = {"battle", "generalAttack01", "generalAttack02",
                                                 "generalAttack03"};
  return names;
}

// The rows follow the order of tileMapNames(), so a new map needs an entry in both. An index past
// the table, such as 2, falls back to row 0.
const std::vector<std::string>& BattleScene::mapTextures(size_t mapIndex) {
  static const std::vector<std::string> maps[] = {{"battle_bg1", "battle_bg1_2"},
                                                  {"battle_bg2", "battle_bg1_2"}};
  return maps[mapIndex < std::size(maps) ? mapIndex : 0];
}

// mFightTextures is read once, when the hold is taken, so setFightTextures must come before this
// call to have an effect. A scene that already has its map only reports done.
void BattleScene::createScene(Callback done) {
  if (mTileMap) {
    if (done) done();
    return;
  }
  // The map is drawn first: its ground is among the textures to load.
  mMapIndex = utils::Random::uniform(static_cast<uint32_t>(tileMapNames().size()));
  auto* game = Game::instance();
  utils::AssetsManager* textures = game ? game->assetsManager() : nullptr;
  // With no game or no assets manager there is nothing to wait for, so the scene is built at once.
  if (!textures) {
    build(done);
    return;
  }
  // Disposed while its textures load, the scene is never built: its hold
  // gives them back as soon as they arrive.
  mPreload = textures->holdTextures(preloadList());
  // The callback carries a bare this, hence the guard from the scene's own scope. disposed() is
  // tested too, since a disposed scene may still be held by someone.
  mPreload.whenLoaded(mScope.guard([this, done] {
    if (!disposed()) build(done);
  }));
}

// Depends on mMapIndex, so before createScene it names the ground of map 0. Repeated names are
// kept: with 3 fight textures the list has 4 + 2 + 3 = 9 entries.
std::vector<std::string> BattleScene::preloadList() const {
  std::vector<std::string> names = fixedTextures();
  const auto& ground = mapTextures(mMapIndex);
  names.insert(names.end(), ground.begin(), ground.end());
  names.insert(names.end(), mFightTextures.begin(), mFightTextures.end());
  return names;
}

void BattleScene::makeLayers() {
  // The two layers are made together, so mBottom alone tells whether both exist.
  if (mBottom) return;
  // Over the map and the scene's own layers: the blocks and effects, then
  // the numbers above them all.
  mBottom = std::make_shared<platform::display::Sprite>();
  mTop = std::make_shared<platform::display::Sprite>();
  addChild(mBottom);
  addChild(mTop);
}

platform::display::Point BattleScene::cellPosition(int row, int col) {
  // A cell without a grid position counts as 0,0 and so lands on the bare offset.
  const auto cell = battle::BattleInfo::gridPosition(row, col).value_or(platform::display::Point{});
  return {cell.x + battle::BattleInfo::offsetX(), cell.y + battle::BattleInfo::offsetY()};
}

void BattleScene::addArmy(const std::shared_ptr<objects::Army>& army, int row, int col) {
  if (!army) return;
  makeLayers();
  const auto at = cellPosition(row, col);
  army->x = at.x;
  army->y = at.y;
  mBottom->addChild(army);
  army->visible = true;
  army->playStand();
}

void BattleScene::addEffect(const std::shared_ptr<objects::Effect>& effect, int row, int col,
                            Callback onComplete) {
  // onComplete is called even with no effect to play, so a caller waiting for the end is not left
  // hanging.
  if (!effect) {
    if (onComplete) onComplete();
    return;
  }
  makeLayers();
  const auto at = cellPosition(row, col);
  effect->x = at.x;
  effect->y = at.y;
  mBottom->addChild(effect);
  effect->play(std::move(onComplete));
}

void BattleScene::addPopNum(const std::shared_ptr<platform::display::DisplayObject>& number) {
  if (!number) return;
  makeLayers();
  mTop->addChild(number);
}

// Each entry of BattleSceneShake becomes one step on y, in table order; x is not touched.
void BattleScene::shake() {
  utils::TweenMaker::Steps steps;
  for (const auto& step : Constants::BattleSceneShake)
    steps.push_back({0, step.interval, {{"y", step.y}}});
  utils::TweenMaker::makeTween(std::static_pointer_cast<platform::display::Tweenable>(
                                   std::static_pointer_cast<Scene>(shared_from_this())),
                               steps);
}

void BattleScene::build(const Callback& done) {
  makeLayers();
  const auto& names = tileMapNames();
  mTileMapName = names[mMapIndex < names.size() ? mMapIndex : 0];
  mTileMap = std::make_shared<utils::tmx::TMXTileMap>();
  layer(1)->addChild(mTileMap);
  // The map decodes on a later frame; it is drawn for the view port of then.
  mScope += mTileMap->addEventListener(platform::display::EVENT_COMPLETE,
                                       mScope.guard([this](platform::display::Event&) {
                                         if (!disposed()) mTileMap->updateLayers(mViewPort);
                                       }));
  const auto& assets = Game::assets();
  const pugi::xml_document* map = assets ? assets->getTMX(mTileMapName) : nullptr;
  // Loading starts only after the listener above is in place, so its complete event cannot be
  // missed. With no map the scene is still built and the fight can go on.
  if (map)
    mTileMap->loadFromAssets(*assets, map);
  else
    platform::runtime::trace("battle: no tile map \"" + mTileMapName +
                             "\"; the battlefield is drawn without it");
  mSceneWidth = mTileMap->realWidth();
  mSceneHeight = mTileMap->realHeight();
  // The battle starts at the map's top left corner, whatever its size.
  x = y = 0;
  mViewPort = {0, 0, static_cast<double>(Constants::GameWidth),
               static_cast<double>(Constants::GameHeight)};
  // This call serves the map as it is now; the listener draws again from mViewPort once the map is
  // decoded, which is why the port is stored first.
  updateViewPort(mViewPort);
  if (auto* game = Game::instance(); game && game->soundManager())
    game->soundManager()->playFightBackgroundMusic();
  // Comes last, so the caller finds layers, map and size ready.
  if (done) done();
}

void BattleScene::updateViewPort(const platform::display::Rect& viewPort) {
  if (mTileMap) mTileMap->updateLayers(viewPort);
}

void BattleScene::dispose() {
  if (disposed()) return;
  // Gives the textures back, or drops the claim on those still loading; the test above keeps this
  // to one pass.
  mPreload.release();
  Scene::dispose();
}

}  // namespace quorvel::scenes
