#pragma once
// The lord's military: copies the server's generals, candidates, army types,
// barracks, army units and fight summaries into the military model (and the
// barracks into the city's model), routes their changes to the open
// general, formation and barracks screens, and sends the requests that
// change them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/controller/military/Boxes.h"
#include "client/controller/military/City.h"
#include "client/controller/military/FormationEdit.h"
#include "client/model/MilitaryLinks.h"
#include "client/utils/TextureHold.h"

namespace xp::data {
class General;
class GeneralList;
class GeneralCandidateList;
class Army;
class Barracks;
class ArmyUnit;
class PlayerFightInfo;
}  // namespace xp::data

namespace quorvel::model {
class GeneralModel;
class ItemModel;
class ItemSystemModel;
class MilitaryModel;
class JunZhuModel;
}  // namespace quorvel::model

namespace quorvel::view::military {
class BingYingView;
class ZhaoXianFuView;
}  // namespace quorvel::view::military

namespace quorvel::controller {

class MilitaryController : public Controller {
 public:
  static constexpr int PreResFlag_BagEquipIcon = 4;
  static constexpr int PreResFlag_GeneralBigIcon = 16;
  static constexpr int PreResFlag_GeneralSmallIcon = 32;
  static constexpr int PreResFlag_GeneralRoundIcon = 64;
  static constexpr int PreResFlag_GeneralEquipIcon = 128;
  static constexpr int PreResFlag_GeneralSkillIcon = 256;
  static constexpr int PreResFlag_Soldiers = 512;
  static constexpr int MinStrenToRebirth = 10;
  static constexpr int RecruitOfficeFreeRefreshTimes = 10;
  // Seconds from the closing of a rebirth to its effect over the stage.
  static constexpr double RebornEffectDelay = 0.5;

  explicit MilitaryController(std::string name = "Military");
  ~MilitaryController() override;

  void reset() override;

  // What this controller reads of the city: the building model's answers
  // unless a test sets its own.
  military::City& city() { return mCity; }
  void setCity(military::City city);
  // The boxes it asks for (the message controller's unless replaced).
  void setBoxes(military::Boxes boxes) { mBoxes = std::move(boxes); }

  // ---- intake ------------------------------------------------------------
  void updateGeneral(const ::xp::data::General& general, const char* type);
  void updateGeneralList(const ::xp::data::GeneralList& list);
  void updateGeneralCandidateList(const ::xp::data::GeneralCandidateList& list);
  void updateArmy(const ::xp::data::Army& army);
  void updateBarracks(const ::xp::data::Barracks& barracks);
  void updateArmyUnit(const ::xp::data::ArmyUnit& unit);
  void updatePlayerFightInfo(const ::xp::data::PlayerFightInfo& info);

  // ---- formation -----------------------------------------------------------
  // Fills every manned real unit to the capacity and sends the formation:
  // 0 when it was sent, else the army type that ran short (or one of the
  // military::AutoAlloc_ values), having sent nothing.
  int autoAllocArmy();
  military::FormationLimits formationLimits() const;

  // The power of a computer army of the table "armyUnits": configured
  // values only, each slot's fraction dropped; the leader by level or sum.
  struct ArmyUnitFightInfo {
    int power = 0;
    int armyNum = 0;
    int figure = 0;
    std::string name;
    int level = 0;
  };
  static ArmyUnitFightInfo getArmyUnitFightInfo(int armyUnit, const model::MilitaryLinks& links);

  // ---- barracks ------------------------------------------------------------
  // The buy box for soldiers of the type in the barracks; OK sends them.
  void recruitArmy(int barracksId, int armyType);
  // Prices the rest of the barracks' recruiting in gold and, confirmed,
  // finishes it; nothing while it does not recruit.
  void speedUpRecruit(int barracksId);
  double recruitSecondsPerSoldier(int barracksId) const;
  int recruitSpeedUpCost(int barracksId) const;

  // ---- strengthening -------------------------------------------------------
  // The bag's attribute items, cycled on the screen; the current one is used
  // on the looked-up general.
  void showWuJiangQiangHuaView();
  void updateWuJiangQiangHuaView();
  void cb_onWuJiangQiangHuaBtnItem();
  void cb_onBtnWuJiangQiangHua();
  int64_t currentQiangHuaItemIid() const { return mState->strenItemIid; }

  // ---- deification and rebirth ----------------------------------------------
  void showWuJiangFengShenView();
  void updateWuJiangFengShenView();
  void cb_onBtnWuJiangTalvorin();
  void showWuJiangZhuanShengView();
  void updateWuJiangZhuanShengView();

  // The duplicates of the general that a deification may consume, by their
  // deification level.
  std::map<int, int> eligibleDuplicates(const model::GeneralModel& general) const;

  // ---- general screens -----------------------------------------------------
  void showWuJiangLieBiaoView();
  void updateWuJiangLieBiaoView();
  void showWuJiangView(int index);
  // A change record of a general, or null for the whole screen.
  void updateWuJiangView(const utils::Value* change = nullptr);
  void cb_fireGenera();
  // A slot of the general screen (1 weapon, 2 armour, 3 ornament, 4 skill):
  // puts the selected bag item on, or takes the worn one off.
  void cb_setGenearlItem(int slot);
  void cb_onSkillClick();
  int64_t currentLookupGeneralIid() const { return mState->lookupIid; }

  // ---- recruiting office ----------------------------------------------------
  // The office's screen with also's callbacks after its own; its upgrade
  // button is the building controller's, which opens it through this.
  void showZhaoXianFuView(Opening<view::military::ZhaoXianFuView> also = {});
  void updateZhaoXianFuView();
  void updateZhaoXianFuView2();
  void recruitGeneral(int slot);
  void refreshRecruit(bool paid);
  bool isWaitingRefreshCandidateResult() const { return mState->waitingCandidates; }

  // ---- formation screen -----------------------------------------------------
  void showBuZhenView();
  void updateBuZhenView();

  // ---- barracks screen ------------------------------------------------------
  // Opens the barracks screen of that barracks, with also's callbacks after
  // its own; the building controller opens it through this and adds the
  // upgrade button.
  void showBingYingView(int barracksId, Opening<view::military::BingYingView> also = {});
  void updateBingYingView();
  int currentBingYingId() const { return mState->bingYingId; }
  // The first built barracks of 12, 13, 14; 12 when none is.
  int firstBuiltBarracks() const;

  // ---- icons held for the screens ------------------------------------------
  using IconNames = std::vector<std::string>;
  // Holds in `into` the textures of every general that the flags select
  // (PreResFlag_*; military::generalIconNames), then calls
  // onComplete with their names once they are in. They go back with the
  // hold: its release, the next preload into it, or the holder's restart.
  // Without a screen host nothing is held and onComplete runs at once.
  void preloadGeneralIcons(utils::TextureHold& into,
                           std::function<void(const IconNames&)> onComplete,
                           uint32_t flag = PreResFlag_GeneralBigIcon);
  static void releasePreloadGeneralIcons(utils::TextureHold& icons) { icons.release(); }
  // The same for the recruiting office's candidates, empty slots included.
  void preloadGeneralCandidateIcons(utils::TextureHold& into,
                                    std::function<void(const IconNames&)> onComplete,
                                    uint32_t flag = PreResFlag_GeneralBigIcon);
  static void releasePreloadGeneralCandidateIcons(utils::TextureHold& icons) { icons.release(); }

  // ---- session pieces (for the screens and tests) --------------------------
  std::shared_ptr<model::MilitaryModel> militaryModel() const;
  std::shared_ptr<model::JunZhuModel> lord() const;
  int64_t serverTime() const;
  // The lord's items; null where the session has none.
  std::shared_ptr<model::ItemSystemModel> itemSystem() const;

 protected:
  void initEventWatcher() override;

 private:
  // The formation follows a change of the army units.
  void onArmyUnitsChanged();
  // While a list of units is applied, where a change of any is noted instead
  // of redrawing at each; null otherwise. The guard ends it even when a unit
  // throws.
  bool* mUnitBatch = nullptr;
  struct UnitBatch {
    bool*& slot;
    UnitBatch(bool*& s, bool& changed) : slot(s) { slot = &changed; }
    ~UnitBatch() { slot = nullptr; }
    UnitBatch(const UnitBatch&) = delete;
    UnitBatch& operator=(const UnitBatch&) = delete;
  };
  // While a list of generals is applied, what of them changed is noted here
  // and their screens are redrawn once after it; null otherwise.
  struct GeneralBatch {
    bool changed = false;
    bool removed = false;
    bool newHero = false;  // played once for the list's new generals
  };
  GeneralBatch* mGeneralBatch = nullptr;
  struct BatchSlot {
    GeneralBatch*& slot;
    BatchSlot(GeneralBatch*& s, GeneralBatch& batch) : slot(s) { slot = &batch; }
    ~BatchSlot() { slot = nullptr; }
    BatchSlot(const BatchSlot&) = delete;
    BatchSlot& operator=(const BatchSlot&) = delete;
  };
  void redrawGeneralScreens(const utils::Value* change);
  void afterGeneralRemoved();
  void onModelChange(platform::display::Event& event);
  void onModelRemove(platform::display::Event& event);
  void onItemChange(platform::display::Event& event);
  void updateWuJiangQiangHuaItems();
  std::shared_ptr<model::ItemModel> currentQiangHuaItem() const;
  void playStrengtheningOn(const model::GeneralModel& changed, const utils::Value& change);
  void equipSelected(const model::GeneralModel& general, int slot);
  void takeOff(const model::GeneralModel& general, int slot);
  void sendMoveToGeneral(int64_t itemIid, int64_t generalIid, int slot);
  void installLinks();
  void playNewHeroEffect();
  // The skill book's description in an OK-only box.
  void showSkillDesc(int skill);
  // After a rebirth's screen has closed: the reborn general's effect over
  // the stage, a moment later.
  void playRebornEffect();
  military::FormationEdit formationEdit();
  military::FormationMode formationMode() const;
  void drawFormationCell(int pos);
  void drawFormationCounters();
  void onFormationFill();
  void onFormationWithdraw();
  void onFormationChoose(const std::shared_ptr<model::GeneralModel>& general);
  void onFormationDrop(int source, int target);
  void onFormationMode(int mode);
  void onFormationClose();
  void saveFormation();
  std::string armyTypeName(int armyType) const;
  // The office's and the barracks' screens as the city opens them (with
  // their upgrade button), or as this opens them without a city.
  void openZhaoXianFu();
  void openBingYing(int barracksId);
  void openBuZhenScreen();
  void openWuJiangZhuanShengScreen();
  void openZhaoXianFuScreen(const Opening<view::military::ZhaoXianFuView>& also);
  void holdThen(utils::TextureHold& into, IconNames names,
                std::function<void(const IconNames&)> onComplete);
  // A candidate list is written: the office redraws, after a refresh with
  // the new heads taken first and the old ones given back after.
  void onCandidatesWritten();
  // The "recruit" record of the lord's reputation level: the paid refresh's
  // prices and the help's chances; null when the level has none.
  const Value* recruitRecord() const;

  struct State {
    int64_t lookupIid = 0;
    int bingYingId = 0;
    bool waitingCandidates = false;
    // The general whose deification was sent: its pushed change plays the effect.
    int64_t deifying = 0;
    // The strengthening screen's cycle of attribute items and its current one.
    std::vector<int64_t> strenItems;
    int strenIndex = -1;
    int64_t strenItemIid = 0;
    // The general whose strengthening was sent, and the row its effect plays on.
    int64_t strengthening = 0;
    int strengtheningRow = 0;
    // Textures held while their screens show: the general list's (for its
    // detail screens too), the formation's, the office's candidates (and a
    // refresh's new ones until they are drawn), the reborn general's head.
    utils::TextureHold listIcons, formationIcons, candidateIcons, nextCandidateIcons, rebirthIcons;
  };
  PerSession<State> mState{this};

  military::City mCity;
  military::Boxes mBoxes;
  std::shared_ptr<model::MilitaryLinks> mLinks;

  CostlyRequest::Answer candidatesAnswer();
  static CostlyRequest::Answer generalAnswer(
      std::function<bool(const ::xp::data::General&)> answers);
  static CostlyRequest::Answer barracksAnswer(
      int barracksId, std::function<bool(const ::xp::data::Barracks&)> answers);
  CostlyRequest mRefresh{this, "refresh the candidates"};
  CostlyRequest mRecruitGeneral{this, "recruit a general"};
  CostlyRequest mDeify{this, "deify a general"};
  CostlyRequest mRebirth{this, "rebirth a general"};
  CostlyRequest mUseStrenItem{this, "strengthen a general"};
  CostlyRequest mRecruitArmy{this, "recruit soldiers"};
  CostlyRequest mSpeedUpRecruit{this, "speed up recruiting"};
};

}  // namespace quorvel::controller
