#pragma once
// City conquest: copies the cities the server pushes into the city model,
// opens and refreshes the world map, the prefecture screen and the city
// award screen, works out the selected city's defender, checks and sends an
// attack and the award claim, and closes and reopens its screens around
// every fight (the fight flow calls the two hand-overs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/arena/Hooks.h"
#include "client/controller/military/Boxes.h"
#include "platform/runtime/Subscription.h"

namespace xp::data {
class City;
class CityList;
}  // namespace xp::data
namespace quorvel::model {
class AttackCityModel;
class CityModel;
}  // namespace quorvel::model
namespace quorvel::view::city {
class CityMasks;
}

namespace quorvel::controller {

class AttackCityController : public Controller {
 public:
  // How long after the lord's own attack a single city is held back.
  static constexpr int64_t AttackHoldMs = 10000;

  explicit AttackCityController(std::string name = "AttackCity");
  ~AttackCityController() override;

  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }
  // Given hooks stand for the game's for good (a test's); else they come from the context.
  void setHooks(arena::Hooks hooks) {
    mHooks = std::move(hooks);
    mHooksGiven = true;
  }

  void showGongChengLueDiView();
  void showGongChengLueDi2View();
  void showGongChengJiangLiView();
  // The fight flow's hand-overs around every playback.
  void hideViewsForBattleStart();
  void showViewsForBattleEnd();

  void updateGongChengLueDiView();
  void updateGongChengLueDi2View();
  void updateGongChengLueDi2View2();
  void updateGongChengLueDi2View3();
  void updateGongChengJiangLiView();

  void onDataCity(const ::xp::data::City& city);
  void onDataCityList(const ::xp::data::CityList& list);

  // The screens' buttons.
  void cb_onBtnZhou(int prefecture);
  void cb_onBtnQianWang();
  void cb_onBtnChengChi(int cityId);
  void cb_onBtnAttack();
  // The attack checks on that city and, when they pass, the attack.
  void attack(int cityId);
  void cb_onBtnLingQu();

  int lookupPrefecture() const { return mState->lookupPrefecture; }
  int lookupCity() const { return mState->lookupCity; }
  size_t heldCities() const { return mState->held.size(); }

  // From the server time in the device's zone, by the calendar: to the next
  // 23:00 (the world map's award time) and to the next midnight.
  static int64_t awardTimeLeft(int64_t serverTimeMs);
  static int64_t midnightLeft(int64_t serverTimeMs);

  // The computer army of an "armyUnits" record as the defender panel shows
  // it: the leader's record id, level, soldiers, power (slots 1 to 8).
  struct Defender {
    int leader = 0;
    int level = 0;
    int soldiers = 0;
    int power = 0;
    bool found = false;    // the record exists
    bool counted = false;  // some slot names a general and a soldier type
  };
  static Defender computerDefender(int armyUnit, const utils::DataTable* tables);

 protected:
  void initEventWatcher() override;

 private:
  std::shared_ptr<model::AttackCityModel> cities() const;
  int64_t lordId() const;
  int64_t serverTime() const;
  int64_t monotonicNow() const;
  void updateCity(const ::xp::data::City& city);
  void refreshCityScreens();
  void releaseHeld();
  void doAttack(int cityId);
  void openMap();

  struct State {
    int lookupPrefecture = 0;
    int lookupCity = 0;
    int prefectureBackup = 0;
    int cityBackup = 0;
    // The monotonic time of the last attack sent; none once a city was applied after it.
    bool attackPending = false;
    int64_t attackMono = 0;
    int attackedCity = 0;
    int claimedCity = 0;  // the city whose award was claimed last
    std::vector<std::shared_ptr<::xp::data::City>> held;
    platform::runtime::Subscription holdTimer;
    bool loadingMap = false;
    std::shared_ptr<const view::city::CityMasks> masks;
  };
  PerSession<State> mState{this};
  military::Boxes mBoxes;
  arena::Hooks mHooks;
  bool mHooksGiven = false;
  // While a list of cities is applied its changes only mark the screens
  // stale; they are redrawn once after the list.
  bool mApplyingList = false;
  bool mListChanged = false;
  // One attack and one claim in flight: settled by the fight, the city's
  // next state or 10 s.
  CostlyRequest mAttack{this, "city attack"};
  CostlyRequest mClaim{this, "city award"};
};

}  // namespace quorvel::controller
