#pragma once
// The battle script player's stage on the game's own objects: the battle
// scene the scene manager shows, the army blocks, effects and banners.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/BattleStage.h"
#include "platform/display/Container.h"

namespace quorvel::scenes {

class SceneManager;
class BattleScene;

class BattleSceneStage : public battle::BattleStage {
 public:
  // The scenes come from `scenes`; skill names go on `topLayer` (the game's
  // top display layer), either may be absent.
  BattleSceneStage(std::function<SceneManager*()> scenes,
                   std::function<std::shared_ptr<platform::display::Container>()> topLayer);

  bool current() const override;
  battle::ArmyBlockPtr createArmy(int leader, int soldier, int num, int side) override;
  void addArmy(const battle::ArmyBlockPtr& block, int row, int col) override;
  void removeArmy(const battle::ArmyBlockPtr& block) override;
  void restack(const std::vector<battle::ArmyBlockPtr>& bottomToTop) override;
  void shake() override;
  void addEffect(const std::string& effect, int row, int col, battle::Done onEnd) override;
  void addMark(const std::string& texture, double lift, int row, int col,
               battle::Done onEnd) override;
  void playFightStart(battle::Done onEnd) override;
  void playDuelStart(battle::Done onEnd) override;
  void playSkillName(int skillName, int side, battle::Done onEnd) override;

 private:
  std::shared_ptr<BattleScene> scene() const;

  std::function<SceneManager*()> mScenes;
  std::function<std::shared_ptr<platform::display::Container>()> mTopLayer;
};

}  // namespace quorvel::scenes
