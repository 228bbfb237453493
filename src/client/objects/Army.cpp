/*
 * Builds an army block from a tile, shuffled soldier figures and a leader's head, then animates it
 * through tweens, figure animations and effects. A reset must come first, since it fills the slots
 * that the other calls walk. Deaths run through the figures: each one that has faded reports back,
 * its slot is emptied and the count of those left drops, and at zero the block removes and
 * disposes itself. The drawing offsets and the layer for hurt numbers are shared by all blocks.
 */
#include "client/objects/Army.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <numeric>

#include "client/Constants.h"
#include "client/battle/BattleInfo.h"
#include "client/objects/Effect.h"
#include "client/objects/PopNumber.h"
#include "client/objects/StartupTextures.h"
#include "client/utils/Random.h"
#include "client/utils/StringFomart.h"
#include "client/utils/TweenMaker.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Tween.h"
#include "platform/display/filters/ColorFilter.h"
#include "platform/runtime/Trace.h"

namespace quorvel::objects {

namespace {

using platform::display::Point;

std::map<std::string, Point>& offsets() {
  static std::map<std::string, Point> table;
  return table;
}

// Empty until setPopNumberLayer is called; hurt numbers then go to the block's parent.
std::function<std::shared_ptr<platform::display::Container>(const Army&)>& popLayer() {
  static std::function<std::shared_ptr<platform::display::Container>(const Army&)> layer;
  return layer;
}

platform::display::FrameScheduler* scheduler() {
  auto* fw = platform::display::DisplayFramework::current();
  return fw ? &fw->scheduler() : nullptr;
}

void playSound(const std::string& name) { Effect::playSound(name); }

struct EffectPlace {
  const char* name;
  double x, y;
};

}  // namespace

Army::~Army() { mMoving.clear(); }

// The numbers cross over: type 1 gives soldiers02 and type 2 gives soldiers01, while any other
// value, 0 included, gives soldiers03. The attack and hit effects follow the same crossing, and
// the name is also the key into the offsets table.
std::string Army::soldierNameOf(int armyType) {
  switch (armyType) {
    case 1:
      return "soldiers02";
    case 2:
      return "soldiers01";
    default:
      return "soldiers03";
  }
}

// Replaces the whole table. Figures read it only when they are placed, so blocks already built
// keep their old positions until their next reset.
void Army::initOffsets(const pugi::xml_document* doc) {
  offsets().clear();
  if (!doc) {
    platform::runtime::trace("army: no asset \"army\"; figures stand on the diamond itself");
    return;
  }
  // A missing offset attribute reads as 0, and a repeated name keeps its last entry.
  for (const auto& node : doc->document_element().children("army"))
    offsets()[node.attribute("name").value()] = {node.attribute("offsetX").as_double(),
                                                 node.attribute("offsetY").as_double()};
}

void Army::setPopNumberLayer(
    std::function<std::shared_ptr<platform::display::Container>(const Army&)> layer) {
  popLayer() = std::move(layer);
}

void Army::reset(int leaderIcon, int armyType, unsigned soldierCount, int side) {
  mReleased = false;
  mType = armyType;
  mSide = side;
  mName = soldierNameOf(armyType);
  // A count above nine is cut, so 12 soldiers give 9 figures and soldierCount() then reports 9.
  mNumber = std::min(soldierCount, MaxFigures);
  mLeftNumber = mNumber;
  auto tile = startupTexture(side == Constants::BattleSideBlue ? Constants::BattleSideBlueGrid
                                                               : Constants::BattleSideRedGrid);
  if (!mBaseBlock) mBaseBlock = std::make_shared<platform::display::Image>();
  mBaseBlock->setTexture(tile);
  // Half the tile's size is taken off so that its middle lies on the block's origin; without a
  // texture it sits at 0, 0.
  mBaseBlock->x = tile ? -tile->width() / 2 : 0;
  mBaseBlock->y = tile ? -tile->height() / 2 : 0;
  addChild(mBaseBlock);
  placeFigures();
  setLeaderIcon(leaderIcon);
}

// Fills the first mNumber cells in random order, one figure to a cell. With four figures the cells
// used are 0 to 3: a shuffle of 2, 0, 3, 1 puts slot 0 on cell 2 and slot 1 on cell 0.
void Army::placeFigures() {
  mTempArr.resize(mNumber);
  std::iota(mTempArr.begin(), mTempArr.end(), 0);
  utils::Random::randShuffle(mTempArr);
  const auto found = offsets().find(mName);
  const Point offset = found == offsets().end() ? Point{0, 0} : found->second;
  for (unsigned i = 0; i < MaxFigures; ++i) {
    auto& soldier = mSoldiers[i];
    if (i >= mNumber) {
      // Kept in its slot for a later, larger reset.
      if (soldier) soldier->removeFromParent();
      continue;
    }
    if (!soldier) soldier = std::make_shared<Soldier>();
    soldier->reset(mName, mSide);
    addChild(soldier);
    const auto& cell = Constants::BattleCellSoldierPos[static_cast<size_t>(mTempArr[i])];
    soldier->x = cell.x + offset.x;
    soldier->y = cell.y + offset.y;
    soldier->playStand();
    // The block owns its figures, so a strong pointer in the figure's callback would keep both
    // alive for good.
    std::weak_ptr<Army> weak = std::static_pointer_cast<Army>(shared_from_this());
    soldier->onDeathFaded = [weak](Soldier& s) {
      if (auto self = weak.lock()) self->onFigureFaded(s);
    };
  }
}

void Army::setLeaderIcon(int figure) {
  mLeaderIcon = figure;
  if (figure <= 0) {
    if (mLeaderHead) mLeaderHead->removeFromParent();
    return;
  }
  if (!mLeaderHead) mLeaderHead = std::make_shared<platform::ui::ImageLoader>();
  mLeaderHead->setSourceName("head_" + utils::StringFomart::intToString(figure, 3));
  mLeaderHead->x = -50;
  mLeaderHead->y = -120;
  // A fresh neutral filter, which the skill cast drives.
  mHeadFilter = std::make_shared<platform::display::ColorFilter>();
  mLeaderHead->filter = mHeadFilter;
  addChild(mLeaderHead);
}

void Army::moveTo(int row, int col, Callback onMoveEnd, double seconds,
                  const nlohmann::json& tweenParams) {
  // Dying figures are passed over here and in playStand, so that a move does not replace their
  // death animation.
  for (const auto& s : mSoldiers)
    if (s && s->parent() == this && !s->dying()) s->playRun();
  // The earlier move is let go first, so that two tweens do not pull the block to different cells.
  // This code does not call the earlier move's callback.
  mMoving.clear();
  auto self = std::static_pointer_cast<Army>(shared_from_this());
  auto arrive = [self, onMoveEnd] {
    self->playStand();
    if (onMoveEnd) onMoveEnd();
  };
  if (row < 0 || col < 0) {
    visible = false;
    return arrive();
  }
  visible = true;
  // A cell that gridPosition does not know counts as 0, 0, which puts the block at the battle
  // offset itself.
  const auto cell = battle::BattleInfo::gridPosition(row, col).value_or(Point{0, 0});
  const double tx = cell.x + battle::BattleInfo::offsetX();
  const double ty = cell.y + battle::BattleInfo::offsetY();
  auto* sched = scheduler();
  auto tween = std::make_shared<platform::display::Tween>(self, std::max(seconds, 0.0));
  tween->moveTo(tx, ty);
  for (const auto& ramp : tweenParams.is_array() ? tweenParams : nlohmann::json::array()) {
    // Ramps that are malformed or name a property the block lacks are skipped; the move itself
    // still runs.
    if (!ramp.is_object() || !ramp.contains("property") || !ramp["property"].is_string()) continue;
    const std::string property = ramp["property"].get<std::string>();
    if (!hasTweenProperty(property)) continue;
    // The start value is set at once, before the tween runs. A ramp from 0.2 to 1 thus shows 0.2
    // immediately; a missing "from" counts as 0 and a missing "to" as 1.
    setTweenProperty(property, ramp.value("from", 0.0));
    tween->animate(property, ramp.value("to", 1.0));
  }
  // Without a display framework no tween can run, so the block jumps to its cell and arrives
  // within this call.
  if (!sched) {
    x = tx, y = ty;
    return arrive();
  }
  tween->onComplete = arrive;
  mMoving += sched->add(tween);
}

void Army::playStand() {
  for (const auto& s : mSoldiers)
    if (s && s->parent() == this && !s->dying()) s->playStand();
}

// The first living figure carries the callback and the others attack without one, so it comes once
// however many figures there are.
void Army::playAttack(Callback onAttackEnd) {
  playSound("audio_attack");
  bool first = true;
  for (const auto& s : mSoldiers) {
    if (!s || s->parent() != this || s->dying()) continue;
    if (first && onAttackEnd)
      s->playAttack(std::move(onAttackEnd));
    else
      s->playAttack();
    first = false;
  }
  // No figure to carry it: the attack is over at once.
  if (first && onAttackEnd) onAttackEnd();
}

// Figures already dying are not chosen again, so overlapping calls pick different ones. The count
// is capped at those living: asking for 9 with 4 living fades 4.
void Army::playDeath(unsigned count, Callback onDeathEnd) {
  std::vector<int> living;
  for (unsigned i = 0; i < MaxFigures; ++i)
    if (mSoldiers[i] && mSoldiers[i]->parent() == this && !mSoldiers[i]->dying())
      living.push_back(static_cast<int>(i));
  if (living.empty() || count == 0) {
    if (onDeathEnd) onDeathEnd();
    return;
  }
  utils::Random::randShuffle(living);
  const size_t dying = std::min<size_t>(count, living.size());
  // The callback comes when the last of them has faded, so that a block
  // gone with its last figure has gone by then.
  auto left = std::make_shared<size_t>(dying);
  // The chosen figures share one counter and one callback. With three dying the counter goes 3, 2,
  // 1, 0, and the last one empties the callback before running it.
  auto done = std::make_shared<Callback>(std::move(onDeathEnd));
  for (size_t k = 0; k < dying; ++k) {
    auto soldier = mSoldiers[static_cast<size_t>(living[k])];
    soldier->playDeath([left, done] {
      if (--*left == 0 && *done) std::exchange(*done, nullptr)();
    });
  }
}

// The count of those left drops here, not when dying begins: of three figures with two told to
// die, leftNumber() stays 3 until the first has faded, then goes to 2 and 1.
void Army::onFigureFaded(Soldier& soldier) {
  for (auto& slot : mSoldiers) {
    if (slot.get() != &soldier) continue;
    // Emptying the slot may drop the last owner, so this copy keeps the figure alive until it has
    // been removed.
    auto keep = slot;
    slot.reset();
    soldier.onDeathFaded = nullptr;
    if (mLeftNumber > 0) --mLeftNumber;
    keep->removeFromParent(true);
    break;
  }
  if (mLeftNumber == 0) {
    // The parent may hold the last reference to the block, which must live until dispose has
    // returned.
    auto keep = shared_from_this();
    removeFromParent();
    dispose();
  }
}

void Army::popNumber(double number, Callback onPopEnd) {
  auto* holder = parent();
  auto pop = PopNumber::createHurtNumber(number);
  if (!holder || !pop) {
    if (onPopEnd) onPopEnd();
    return;
  }
  std::shared_ptr<platform::display::Container> layer = popLayer() ? popLayer()(*this) : nullptr;
  // The position is in the parent's coordinates for either holder, so a separate layer has to
  // share the parent's origin. The number is not a child of the block and so does not leave with
  // it.
  pop->x = x + Constants::PopNumberX;
  pop->y = y + Constants::PopNumberY;
  if (layer)
    layer->addChild(pop);
  else
    holder->addChild(pop);
  pop->popUp(std::move(onPopEnd));
}

// The side picks both the place and the drawing. Type 1 on the blue side plays generalAttack02P1
// at -60, -85; on the other side it plays generalAttack02P2 at -140, -70.
void Army::playAttackEffect() {
  const bool one = mSide == Constants::BattleSideBlue;
  const EffectPlace place =
      mType == 1   ? EffectPlace{"generalAttack02", one ? -60.0 : -140.0, one ? -85.0 : -70.0}
      : mType == 2 ? EffectPlace{"generalAttack01", one ? -60.0 : -110.0, one ? -110.0 : -75.0}
                   : EffectPlace{"generalAttack03", one ? -30.0 : -170.0, one ? -125.0 : -65.0};
  auto effect = Effect::create(std::string(place.name) + (one ? "P1" : "P2"), 2);
  effect->x = place.x;
  effect->y = place.y;
  addChild(effect);
  effect->play();
}

// The attacker's type decides the effect, not this block's own type or side.
void Army::playHitEffect(int attackerType) {
  const EffectPlace place = attackerType == 1   ? EffectPlace{"generalAttacked02", -80, -75}
                            : attackerType == 2 ? EffectPlace{"generalAttacked01", -68, -102}
                                                : EffectPlace{"generalAttacked03", -72, -80};
  auto effect = Effect::create(place.name, 1);
  effect->x = place.x;
  effect->y = place.y;
  addChild(effect);
  effect->play();
}

void Army::playSkillCastEffect() {
  // Without a head on the block there is neither sound nor animation.
  if (!mLeaderHead || mLeaderHead->parent() != this) return;
  playSound("audio_magic");
  utils::TweenMaker::makeTweensByName({mHeadFilter, mLeaderHead}, "CastSkillHead");
}

// A second call does nothing until reset clears the mark. The parts are let go as well, so a later
// reset builds new ones.
void Army::dispose() {
  if (mReleased) return;
  mReleased = true;
  mMoving.clear();
  for (auto& s : mSoldiers) {
    if (!s) continue;
    // Cleared before the removal, so that a figure cannot report back while the slots are being
    // emptied.
    s->onDeathFaded = nullptr;
    s->removeFromParent(true);
    s.reset();
  }
  if (mLeaderHead) mLeaderHead->removeFromParent(true);
  mLeaderHead.reset();
  mHeadFilter.reset();
  if (mBaseBlock) mBaseBlock->removeFromParent(true);
  mBaseBlock.reset();
  Sprite::dispose();
}

}  // namespace quorvel::objects
