/*
 * Builds the city and passes word between it and its controllers. createScene reads the placement
 * entries, loads the tile map and centres the view. createBuilding then adds a plate at once and
 * the pictures in a delayed call. Plates, pictures and harvest buttons are stored in maps by
 * building id, which the setters and lookups search, doing nothing when the id is absent. Taps
 * leave as events carrying the id, and delayed work is tied to mScope.
 */
#include "client/scenes/MainMapScene.h"

#include <cmath>
#include <stdexcept>

#include "client/Constants.h"
#include "client/Game.h"
#include "client/events/UIEvent.h"
#include "client/objects/Effect.h"
#include "client/objects/PopNumber.h"
#include "client/scenes/BuildingTitle.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/utils/tmx/TMXTileMap.h"
#include "client/view/components/PixelHitButton.h"
#include "platform/display/AlphaMask.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/display/filters/ColorFilter.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::scenes {

using platform::runtime::trace;

MainMapScene::MainMapScene(int id, SceneManager* manager) : Scene(id, manager) {
  mAudoDispose = false;
}

MainMapScene::~MainMapScene() = default;

int MainMapScene::id() const { return Constants::SceneID_Base; }

platform::display::FrameScheduler* MainMapScene::scheduler() const {
  auto* display = platform::display::DisplayFramework::current();
  return display ? &display->scheduler() : nullptr;
}

void MainMapScene::createScene(Callback done) {
  // The tile map doubles as the mark that the city is built. It is set after the configs were
  // found, so a call that threw can be repeated.
  if (mTileMap) {
    if (done) done();
    return;
  }
  const auto& assets = Game::assets();
  const pugi::xml_document* info = assets ? assets->getXML("buildinginfo") : nullptr;
  if (!info) throw std::runtime_error("Can not find the building info configs!");
  readBuildingInfo(*info);
  mTileMap = std::make_shared<utils::tmx::TMXTileMap>();
  layer(1)->addChild(mTileMap);
  // The map decodes on a later frame; it is drawn for the view port of then.
  mScope += mTileMap->addEventListener(platform::display::EVENT_COMPLETE,
                                       mScope.guard([this](platform::display::Event&) {
                                         if (!disposed()) mTileMap->updateLayers(mViewPort);
                                       }));
  const pugi::xml_document* map = assets->getTMX("mainmap");
  if (map)
    mTileMap->loadFromAssets(*assets, map);
  else
    trace("city: no tile map \"mainmap\"; the city is drawn without it");

  // The size must be set before moveTo, which clamps by it; while it is zero, Scene also ignores
  // touches.
  mSceneWidth = Width;
  mSceneHeight = Height;
  moveTo((Constants::GameWidth - Width) / 2, (Constants::GameHeight - Height) / 2);
  if (auto* game = Game::instance(); game && game->soundManager())
    game->soundManager()->playNormalBackgroundMusic();

  auto* s = scheduler();
  if (!s) {
    if (done) done();
    return;
  }
  mScope += s->delayCall(0.5, mScope.guard([done] {
    if (done) done();
  }));
}

// Entries sharing an id keep their document order, which is the index getBuildingInfo takes: the
// wall's second entry is index 1. Missing attributes read as 0 or empty. Clearing mInfo
// invalidates BuildingInfo pointers handed out earlier.
void MainMapScene::readBuildingInfo(const pugi::xml_document& document) {
  mInfo.clear();
  const auto& assets = Game::assets();
  for (auto position : document.select_nodes("//Position")) {
    for (auto entry : position.node().children()) {
      const int id = entry.attribute("id").as_int();
      BuildingInfo info;
      info.name = entry.attribute("name").as_string();
      info.x = entry.attribute("x").as_double();
      info.y = entry.attribute("y").as_double();
      info.nx = entry.attribute("nx").as_double();
      info.ny = entry.attribute("ny").as_double();
      // A loaded texture's size wins over the width and height attributes, so moveToBuilding
      // centres on the picture as it is drawn.
      if (auto texture = assets ? assets->getTexture(info.name) : nullptr) {
        info.width = texture->width();
        info.height = texture->height();
      } else {
        info.width = entry.attribute("width").as_double();
        info.height = entry.attribute("height").as_double();
      }
      mInfo[id].push_back(std::move(info));
    }
  }
}

const MainMapScene::BuildingInfo* MainMapScene::getBuildingInfo(int id, size_t index) const {
  auto it = mInfo.find(id);
  if (it == mInfo.end() || index >= it->second.size()) return nullptr;
  return &it->second[index];
}

namespace {
// The wall stands for itself by its second picture.
size_t mainEntry(int id) { return id == Constants::BuildingWall ? 1 : 0; }
}  // namespace

// The plate is made before the pictures, so its name and countdown can be set as soon as this
// returns, even while the pictures wait. After releaseBuildings the known plate is used again and
// the pictures are made anew.
bool MainMapScene::createBuilding(int id, std::function<void()> onPlaced, bool /*creatingEffect*/) {
  // A wall with a single entry takes its plate position from that one instead of the second.
  const BuildingInfo* plateAt = getBuildingInfo(id, mainEntry(id));
  if (!plateAt) plateAt = getBuildingInfo(id);
  if (!plateAt) {
    trace("city: building " + std::to_string(id) + " has no place in \"buildinginfo\"");
    return false;
  }
  if (auto it = mTitles.find(id); it != mTitles.end()) {
    layer(3)->addChild(it->second);
  } else {
    auto title = std::make_shared<BuildingTitle>();
    title->x = plateAt->nx;
    title->y = plateAt->ny;
    layer(3)->addChild(title);
    mTitles[id] = title;
  }
  // An entry here, even an empty list, means pictures exist or are on their way. Those present are
  // attached again; those still waiting are attached by their own delayed call.
  if (auto it = mPictures.find(id); it != mPictures.end()) {
    for (auto& picture : it->second) attach(id, picture);
    return false;
  }
  mPictures[id];  // stored before any mask is decoded: never a second set
  const size_t entries = id == Constants::BuildingWall ? 3 : 1;
  for (size_t e = 0; e < entries && getBuildingInfo(id, e); ++e) makePicture(id, e, onPlaced);
  return true;
}

// Decoding a mask is put off to a delayed call to keep it out of createBuilding. The lambda
// carries id and entry and looks the placement up when it runs; without a scheduler it runs at
// once.
void MainMapScene::makePicture(int id, size_t entry, std::function<void()> onPlaced) {
  auto decodeLater = [this, id, entry, onPlaced] {
    const BuildingInfo* info = getBuildingInfo(id, entry);
    const auto& assets = Game::assets();
    auto texture = assets ? assets->getTexture(info->name) : nullptr;
    if (!texture) {
      trace("city: no picture \"" + info->name + "\"; building " + std::to_string(id) +
            " has no button for it");
      // Nothing was added to the list, so getBuildingButton can still give null, and onPlaced does
      // not run for this picture although createBuilding returns true.
      return;
    }
    std::shared_ptr<platform::display::AlphaMask> mask;
    if (const std::string* bytes = assets->getByteArray(info->name + "_alpha"))
      mask = platform::display::AlphaMask::decode(bytes->data(), bytes->size());
    if (!mask) {
      // The picture's own pixels then: dark parts miss as a mask's would.
      mask = platform::display::AlphaMask::fromTexture(*texture);
    }
    auto button = std::make_shared<view::components::PixelHitButton>(mask);
    auto normal = utils::pool::ObjectPool::createImage(texture);
    // The pressed skin has its own image of the texture, because a filter on a shared image would
    // brighten the normal skin too.
    auto pressed = std::make_shared<platform::display::Sprite>();
    auto lit = utils::pool::ObjectPool::createImage(texture);
    auto bright = std::make_shared<platform::display::ColorFilter>();
    bright->setBrightness(0.1);
    lit->filter = bright;
    pressed->addChild(lit);
    button->setStateToSkinFunction([normal, pressed](platform::ui::ButtonState state,
                                                     bool) -> platform::display::DisplayObjectPtr {
      if (state == platform::ui::ButtonState::Down) return pressed;
      return normal;
    });
    button->setSize(texture->width(), texture->height());
    button->x = info->x;
    button->y = info->y;
    button->alpha = 0;
    auto& list = mPictures[id];
    list.push_back({button, pressed, {}});
    // attach needs the element inside the list, not a local copy, because it stores the tap
    // subscription there.
    attach(id, list.back());
    auto fade = utils::pool::ObjectPool::createTween(button, 1.0);
    fade->fadeTo(1);
    fade->onComplete = mScope.guard([onPlaced] {
      if (onPlaced) onPlaced();
    });
    if (auto* s = scheduler())
      mScope += s->add(fade);
    else {
      button->alpha = 1;
      if (onPlaced) onPlaced();
    }
  };
  if (auto* s = scheduler())
    mScope += s->delayCall(0, mScope.guard(decodeLater));
  else
    decodeLater();
}

// Assigning tap replaces the earlier subscription, so a picture attached again still sends one
// event per tap.
void MainMapScene::attach(int id, Picture& picture) {
  layer(2)->addChild(picture.button);
  picture.tap = picture.button->addEventListener(
      platform::ui::EVENT_TRIGGERED,
      mScope.guard([this, id](platform::display::Event&) { onBuildingTriggered(id); }));
}

platform::ui::Button* MainMapScene::getBuildingButton(int id) const {
  auto it = mPictures.find(id);
  if (it == mPictures.end() || it->second.empty()) return nullptr;
  // With three wall pictures this is min(1, 2) = 1, the second; with one, min(1, 0) = 0. The empty
  // list must be turned away first, or size() - 1 would wrap round.
  const size_t at = std::min(mainEntry(id), it->second.size() - 1);
  return it->second[at].button.get();
}

// Aims at the picture's middle: x 400 and width 100 give 450. done is not called when the building
// has no entry, nor when a move is already running.
void MainMapScene::moveToBuilding(int id, std::function<void()> done) {
  const BuildingInfo* info = getBuildingInfo(id, mainEntry(id));
  if (!info) info = getBuildingInfo(id);
  if (!info) return;
  tweenMoveToCenter(info->x + info->width / 2, info->y + info->height / 2, std::move(done));
}

// Null until createBuilding has made the plate, and again after clearCity. The setters below then
// drop their values without keeping them for later.
BuildingTitle* MainMapScene::title(int id) const {
  auto it = mTitles.find(id);
  return it == mTitles.end() ? nullptr : it->second.get();
}

void MainMapScene::setBuildingNameAndLevel(int id, const std::string& name, int level) {
  if (auto* t = title(id)) t->showName(name, level);
}
void MainMapScene::setBuildingUpgradeCD(int id, int64_t leftMs, int64_t totalMs) {
  if (auto* t = title(id)) t->showCD(leftMs, totalMs);
}
void MainMapScene::setBuildingWorking(int id, bool on) {
  if (auto* t = title(id)) t->showWorkingEffect(on);
}

void MainMapScene::onBuildingTriggered(int id) {
  if (mIsDraging) return;
  // While the harvest button is up and enabled, a tap on the building itself counts as a harvest.
  events::UIEvent event(isResButtonVisible(id) && isResButtonEnabled(id)
                            ? events::UIEvent::UI_RES_TRIGGERED
                            : events::UIEvent::UI_BUILDING_TRIGGERED,
                        false, id);
  dispatchEvent(event);
}

void MainMapScene::onResTriggered(int id) {
  events::UIEvent event(events::UIEvent::UI_RES_TRIGGERED, false, id);
  dispatchEvent(event);
}

void MainMapScene::createResButton(int id) {
  // The call repeats itself every second until the scene is on stage at full alpha, so the button
  // does not fade in unseen.
  if (!isShow()) {
    if (auto* s = scheduler())
      mScope += s->delayCall(1, mScope.guard([this, id] { createResButton(id); }));
    return;
  }
  using namespace Constants;
  const char* icon = id >= BuildingHouse1 && id <= BuildingHouse3         ? "Btn_money"
                     : id >= BuildingFarm1 && id <= BuildingFarm3         ? "Btn_food"
                     : id >= BuildingIronMine1 && id <= BuildingIronMine3 ? "Btn_metal"
                                                                          : nullptr;
  if (!icon) return;
  auto& res = mResButtons[id];
  if (!res.holder) {
    // The holder carries the position and the fades, while loopResButton tweens the button inside,
    // so the two do not disturb each other.
    res.holder = std::make_shared<platform::display::Sprite>();
    res.button = std::make_shared<platform::ui::Button>();
    const auto& assets = Game::assets();
    auto size = assets ? assets->getTexture("Btn_metal_Up") : nullptr;
    const std::string base = icon;
    if (assets) {
      auto up = assets->getTexture(base + "_Up");
      auto down = assets->getTexture(base + "_Down");
      if (up) res.button->setSkin("up", utils::pool::ObjectPool::createImage(up));
      if (down) res.button->setSkin("down", utils::pool::ObjectPool::createImage(down));
    }
    res.button->setSize(size ? size->width() : 72, size ? size->height() : 72);
    res.holder->addChild(res.button);
    res.tap = res.button->addEventListener(
        platform::ui::EVENT_TRIGGERED,
        mScope.guard([this, id](platform::display::Event&) { onResTriggered(id); }));
  }
  if (res.holder->parent()) return;
  // The place comes from the building's picture, so without one nothing is shown; the holder is
  // kept for a later call.
  auto* button = getBuildingButton(id);
  if (!button) return;
  // Centred across the building: x 500, width 200 and a button 72 wide give 500 + 128 / 2 = 564.
  res.holder->x = std::round(button->x + (button->width() - res.button->width()) / 2);
  res.holder->y = button->y - 42;
  utils::TweenMaker::addChildByFadeIn(layer(4), res.holder, mScope.guard([this, id] {
    auto it = mResButtons.find(id);
    if (it == mResButtons.end() || !it->second.holder->parent()) return;
    it->second.loop = {};
    loopResButton(id);
  }));
}

void MainMapScene::loopResButton(int id) {
  // Each round of the tween starts the next while the button is shown.
  auto r = mResButtons.find(id);
  // This test ends the loop: once the holder is off the map or its entry is cleared, no further
  // round starts.
  if (r == mResButtons.end() || !r->second.holder->parent()) return;
  utils::TweenMaker::makeTweensByName({r->second.button}, "SourceBtn",
                                      mScope.guard([this, id](uint32_t) { loopResButton(id); }));
}

void MainMapScene::hideResButton(int id, bool /*dispose*/) {
  auto it = mResButtons.find(id);
  if (it == mResButtons.end() || !it->second.holder || !it->second.holder->parent()) return;
  utils::TweenMaker::removeChildByFadeOut(it->second.holder);
}

bool MainMapScene::isResButtonVisible(int id) const {
  auto it = mResButtons.find(id);
  return it != mResButtons.end() && it->second.holder && it->second.holder->parent();
}

// A call before the button exists is dropped, not applied when it is made.
void MainMapScene::setResButtonEnabled(int id, bool enabled) {
  auto it = mResButtons.find(id);
  if (it == mResButtons.end() || !it->second.button) return;
  it->second.button->setEnabled(enabled);
}

bool MainMapScene::isResButtonEnabled(int id) const {
  auto it = mResButtons.find(id);
  return it != mResButtons.end() && it->second.button && it->second.button->isEnabled();
}

// Plates and harvest buttons stay. The map must be cleared as well, since createBuilding makes no
// pictures for an id that still has an entry.
void MainMapScene::releaseBuildings() {
  for (auto& [id, pictures] : mPictures)
    for (auto& p : pictures) {
      p.tap = {};
      if (p.button) p.button->removeFromParent(true);
    }
  mPictures.clear();
}

// The effect goes on the scene itself, not on a layer. When centred, x 300 and a width of 80 place
// it at 260.
void MainMapScene::playEffect(const std::string& name, double scale, double x, double y,
                              bool centred) {
  auto effect = utils::pool::ObjectPool::createEffect(name, scale);
  if (!effect) return;
  effect->x = centred ? x - effect->width() / 2 : x;
  effect->y = centred ? y - effect->height() / 2 : y;
  addChild(effect);
  effect->play();
}

void MainMapScene::popGain(int id, double amount, int resType) {
  auto* button = getBuildingButton(id);
  if (!button) return;
  // The gain's row is centred on the number's origin: its origin goes over the
  // building's middle, 130 points above its top.
  auto number = objects::PopNumber::createResNumber(amount, resType);
  number->x = button->x + button->width() / 2;
  number->y = button->y - 130;
  addChild(number);
  number->popUp();
  const char* effect = resType == Constants::ResType_Money  ? "gatherMoney"
                       : resType == Constants::ResType_Iron ? "gatherMetal"
                                                            : "gatherFood";
  if (auto e = utils::pool::ObjectPool::createEffect(effect)) {
    e->x = button->x + (button->width() - e->width()) / 2;
    e->y = button->y - 90;
    addChild(e);
    e->play();
  }
}

void MainMapScene::updateViewPort(const platform::display::Rect& viewPort) {
  if (mTileMap) mTileMap->updateLayers(viewPort);
}

// The placement entries stay, so buildings can be placed again. Fade-in and loop callbacks of
// harvest buttons find their entry gone and stop.
void MainMapScene::clearCity() {
  releaseBuildings();
  for (auto& [id, res] : mResButtons)
    if (res.holder) res.holder->removeFromParent(true);
  mResButtons.clear();
  for (auto& [id, title] : mTitles)
    if (title) title->removeFromParent(true);
  mTitles.clear();
}

// The tile map is reset before Scene::dispose starts the fade-out, so a later updateViewPort finds
// no map. A repeated call meets empty maps and returns early in Scene.
void MainMapScene::dispose() {
  clearCity();
  if (mTileMap) mTileMap->dispose();
  mTileMap.reset();
  Scene::dispose();
}

}  // namespace quorvel::scenes
