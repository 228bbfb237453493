/*
 * Carries out the battle player's orders on the game's own objects. Armies cross the interface
 * wrapped in a Block, and armyOf unwraps them when they come back. The scene is not stored but
 * looked up again for each order that needs it, since the manager may have changed it. With no
 * battle scene on show, addArmy and shake do nothing, while orders with an end callback call it at
 * once or still pass it to the banner, so the player can move on.
 */
#include "client/scenes/BattleSceneStage.h"

#include "client/objects/Army.h"
#include "client/objects/BattleBanner.h"
#include "client/objects/Effect.h"
#include "client/objects/StartupTextures.h"
#include "client/scenes/BattleScene.h"
#include "client/scenes/SceneManager.h"
#include "client/utils/TweenMaker.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/Image.h"

namespace quorvel::scenes {

namespace {

// The player's view of one army block.
class Block : public battle::ArmyBlock {
 public:
  // army must not be null, as every method of the block uses it unchecked.
  explicit Block(std::shared_ptr<objects::Army> army) : army(std::move(army)) {}
  bool hidden() const override { return !army->visible; }
  bool destroyed() const override { return army->disposed(); }
  int armyType() const override { return army->armyType(); }
  double stageX() const override { return army->x; }
  double stageY() const override { return army->y; }
  void moveTo(int row, int col, double seconds, const nlohmann::json& ramps,
              battle::Done onEnd) override {
    // Army::moveTo takes the callback ahead of the time and the ramps, so the arguments change
    // places here.
    army->moveTo(row, col, std::move(onEnd), seconds, ramps);
  }
  void playAttack(battle::Done onEnd) override { army->playAttack(std::move(onEnd)); }
  void playStand() override { army->playStand(); }
  void playAttackEffect() override { army->playAttackEffect(); }
  void playHitEffect(int attackerType) override { army->playHitEffect(attackerType); }
  void playSkillCastEffect() override { army->playSkillCastEffect(); }
  void popNumber(double hurt, battle::Done onEnd) override {
    army->popNumber(hurt, std::move(onEnd));
  }
  void playDeath(int count, battle::Done onEnd) override {
    // The count is raised to 0 before the cast, because a negative one would wrap: -1 would become
    // 4294967295 in a 32-bit unsigned.
    army->playDeath(static_cast<unsigned>(std::max(count, 0)), std::move(onEnd));
  }
  void setLeaderIcon(int figure) override { army->setLeaderIcon(figure); }

  std::shared_ptr<objects::Army> army;
};

// Gives null for a null block and for a block of another kind alike, so callers have to allow for
// null; BattleScene::addArmy ignores it.
std::shared_ptr<objects::Army> armyOf(const battle::ArmyBlockPtr& block) {
  auto* b = dynamic_cast<Block*>(block.get());
  return b ? b->army : nullptr;
}

}  // namespace

BattleSceneStage::BattleSceneStage(
    std::function<SceneManager*()> scenes,
    std::function<std::shared_ptr<platform::display::Container>()> topLayer)
    : mScenes(std::move(scenes)), mTopLayer(std::move(topLayer)) {
  // A hurt number goes over every block, on the scene's top layer.
  objects::Army::setPopNumberLayer(
      [](const objects::Army& army) -> std::shared_ptr<platform::display::Container> {
        // The army sits on a layer and the layer in the scene, so the search climbs the parents
        // until it meets a BattleScene. The function uses nothing of this stage and may outlive
        // it. An army outside a battle scene gets null.
        for (auto* p = army.parent(); p; p = p->parent())
          if (auto* battle = dynamic_cast<BattleScene*>(p)) return battle->topLayer();
        return nullptr;
      });
}

std::shared_ptr<BattleScene> BattleSceneStage::scene() const {
  SceneManager* manager = mScenes ? mScenes() : nullptr;
  // A current scene of another kind fails the cast and gives null, which is how current() tells
  // that no battle is on show.
  return manager ? std::dynamic_pointer_cast<BattleScene>(manager->currentScene()) : nullptr;
}

bool BattleSceneStage::current() const { return scene() != nullptr; }

battle::ArmyBlockPtr BattleSceneStage::createArmy(int leader, int soldier, int num, int side) {
  // A negative num is raised to 0 before the cast, for the same reason as in playDeath.
  return std::make_shared<Block>(utils::pool::ObjectPool::createArmy(
      leader, soldier, static_cast<unsigned>(std::max(num, 0)), side));
}

void BattleSceneStage::addArmy(const battle::ArmyBlockPtr& block, int row, int col) {
  if (auto s = scene()) s->addArmy(armyOf(block), row, col);
}

void BattleSceneStage::removeArmy(const battle::ArmyBlockPtr& block) {
  if (auto army = armyOf(block)) army->removeFromParent(true);
}

// Adding a child again moves it to the top, so the list A, B, C ends with C in front. Children of
// the same parent that are not listed, such as effects, end up beneath the listed blocks.
void BattleSceneStage::restack(const std::vector<battle::ArmyBlockPtr>& bottomToTop) {
  for (const auto& block : bottomToTop) {
    auto army = armyOf(block);
    // A block already taken off is skipped; otherwise restacking would need a parent it no longer
    // has.
    if (!army || !army->parent()) continue;
    auto* parent = army->parent();
    parent->addChild(army);  // to the top, in this order
  }
}

void BattleSceneStage::shake() {
  if (auto s = scene()) s->shake();
}

void BattleSceneStage::addEffect(const std::string& effect, int row, int col, battle::Done onEnd) {
  auto s = scene();
  // onEnd is called at once, because no effect will be there to report its end.
  if (!s) {
    if (onEnd) onEnd();
    return;
  }
  s->addEffect(objects::Effect::create(effect), row, col, std::move(onEnd));
}

void BattleSceneStage::addMark(const std::string& texture, double lift, int row, int col,
                               battle::Done onEnd) {
  auto s = scene();
  auto image = std::make_shared<platform::display::Image>(objects::startupTexture(texture));
  if (!s) {
    if (onEnd) onEnd();
    return;
  }
  // Its foot on the cell, risen `lift` of its heights, carried by the rise
  // of the hurt numbers.
  image->pivotX = image->width() / 2;
  // lift counts in picture heights. At height 40, a lift of 1 puts the pivot at 40, so the bottom
  // edge is on the cell's point; 1.5 puts it at 60 and leaves the picture 20 above.
  image->pivotY = image->height() * lift;
  const auto at = BattleScene::cellPosition(row, col);
  // The rise is played on the holder, so the image's pivot stays apart from what the tween
  // changes.
  auto holder = std::make_shared<platform::display::Sprite>();
  holder->x = at.x;
  holder->y = at.y;
  holder->addChild(image);
  s->bottomLayer()->addChild(holder);
  utils::TweenMaker::makeTweensByNameOrEnd(
      {holder}, "PopNumber",
      [holder, onEnd](uint32_t) {
        // The mark goes before onEnd runs, so the next step does not find it still on the layer.
        // The captured holder keeps it alive until then.
        holder->removeFromParent(true);
        if (onEnd) onEnd();
      },
      "battle mark");
}

void BattleSceneStage::playFightStart(battle::Done onEnd) {
  auto s = scene();
  auto banner = std::make_shared<objects::AniBattleStart>();
  if (s) s->addChild(banner);
  // Played even without a scene: the banner is then not seen, but it still receives onEnd.
  banner->play(std::move(onEnd));
}

void BattleSceneStage::playDuelStart(battle::Done onEnd) {
  auto s = scene();
  auto banner = std::make_shared<objects::AniPkStart>();
  if (s) s->addChild(banner);
  banner->play(std::move(onEnd));
}

void BattleSceneStage::playSkillName(int skillName, int side, battle::Done onEnd) {
  auto banner = std::make_shared<objects::SkillName>(skillName);
  // Side 1 goes to the left place and any other value to the right one.
  banner->x = side == 1 ? 326 : 946;
  banner->y = 214;
  // The banner goes on the game's top layer, not in the scene, so it does not depend on a battle
  // scene being current.
  if (auto top = mTopLayer ? mTopLayer() : nullptr) top->addChild(banner);
  banner->play(std::move(onEnd));
}

}  // namespace quorvel::scenes
