#pragma once
// An army block: a base tile in its side's colour, up to nine soldier
// figures on a small diamond around its centre, and its leader's head. The
// battle moves it, makes it attack, hit, cast and lose figures, and pops its
// hurts over it; the formation screen shows it in its slots and drags it.
// It only shows: it holds no rule of the fight. With its last figure gone
// it leaves its parent and is disposed.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/objects/Soldier.h"
#include "platform/display/Container.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scope.h"
#include "platform/ui/ImageLoader.h"

namespace pugi {
class xml_document;
}
namespace platform::display {
class ColorFilter;
}

namespace quorvel::objects {

class Army : public platform::display::Sprite {
 public:
  using Callback = std::function<void()>;
  static constexpr unsigned MaxFigures = 9;

  Army() = default;
  ~Army() override;
  // Builds the block anew; the tile, the head and the figures are reused.
  void reset(int leaderIcon, int armyType, unsigned soldierCount, int side);

  // 0 or less takes the head away.
  void setLeaderIcon(int figure);
  int leaderIcon() const { return mLeaderIcon; }
  // To the grid cell over `seconds`; a negative row or column hides the
  // block and ends at once. Each ramp ({property, from, to}) runs with it.
  void moveTo(int row, int col, Callback onMoveEnd = nullptr, double seconds = 1.5,
              const nlohmann::json& tweenParams = nlohmann::json::array());
  void playStand();
  // Every living figure attacks once; the callback marks the end of all.
  void playAttack(Callback onAttackEnd = nullptr);
  // Up to `count` living figures, chosen at random, fade away; the callback
  // comes once, when they have. With none living it comes at once.
  void playDeath(unsigned count = MaxFigures, Callback onDeathEnd = nullptr);
  // A hurt number over the block, on the scene's top layer where there is
  // one. Without a parent, or for a value that shows nothing, the callback
  // comes at once.
  void popNumber(double number, Callback onPopEnd = nullptr);
  void playAttackEffect();
  void playHitEffect(int attackerType);
  void playSkillCastEffect();
  void dispose() override;

  int side() const { return mSide; }
  int armyType() const { return mType; }
  const std::string& soldierName() const { return mName; }
  unsigned soldierCount() const { return mNumber; }
  unsigned leftNumber() const { return mLeftNumber; }
  std::any data;
  // The figure in each slot (null: none, or it died).
  const std::array<std::shared_ptr<Soldier>, MaxFigures>& soldiers() const { return mSoldiers; }
  const std::shared_ptr<platform::ui::ImageLoader>& leaderHead() const { return mLeaderHead; }

  // Where a hurt number goes when the block stands on the battle scene.
  static void setPopNumberLayer(
      std::function<std::shared_ptr<platform::display::Container>(const Army&)> layer);
  // The soldier set of an army type, its attack and its hit effects.
  static std::string soldierNameOf(int armyType);
  // Per soldier name, how far its drawings sit from the diamond's cells:
  // the asset "army".
  static void initOffsets(const pugi::xml_document* doc);

 private:
  void placeFigures();
  void onFigureFaded(Soldier& soldier);

  int mSide = 0;
  int mType = 0;
  std::string mName;
  unsigned mNumber = 0;
  unsigned mLeftNumber = 0;
  int mLeaderIcon = 0;
  bool mReleased = false;
  std::shared_ptr<platform::display::Image> mBaseBlock;
  std::shared_ptr<platform::ui::ImageLoader> mLeaderHead;
  std::shared_ptr<platform::display::ColorFilter> mHeadFilter;
  std::array<std::shared_ptr<Soldier>, MaxFigures> mSoldiers{};
  std::vector<int> mTempArr;
  // The move's tween.
  platform::runtime::Scope mMoving;
};

}  // namespace quorvel::objects
