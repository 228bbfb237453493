#pragma once
// The lord's military ("Military"): the owned generals, the four recruit
// candidates, the soldiers of the three army types, the army units of the
// formation and other lords' fight summaries, each a group of sub-models
// that the military controller writes from the wire. Beside them it keeps
// the general lists that list controls bind to, the working copies of the
// units that the formation screen edits and the provisional leader marks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/model/ListCollection.h"
#include "client/model/MilitaryLinks.h"
#include "client/model/Model.h"

namespace quorvel::model {

class ArmyModel;
class ArmyUnitModel;
class GeneralModel;
class PlayerFightInfoModel;

class MilitaryModel : public Model {
 public:
  static constexpr const char* SubModelType_General = "generalMain";
  static constexpr const char* SubModelType_GeneralCandidate = "generalCandidate";
  static constexpr const char* SubModelType_Army = "army";
  static constexpr const char* SubModelType_ArmyUnit = "uintArmy";
  static constexpr const char* SubModelType_PlayerFightInfo = "playerFightInfo";
  static constexpr int MaxAlternatesCount = 3;
  static constexpr int PaddedListLength = 5;
  static constexpr int64_t FightInfoMaxAgeMs = 30000;

  // What the fight-summary cache needs of the rest of the client: the
  // server clock and a way to ask for a summary.
  struct FightInfoSource {
    std::function<int64_t()> serverTime;
    std::function<void(int64_t userid)> request;
  };

  explicit MilitaryModel(std::string name = "Military");

  // Drops every sub-model, the lists, the working copies and the marks,
  // and pads the padded list with five placeholders.
  void reset() override;

  void setLinks(std::shared_ptr<const MilitaryLinks> links);
  const std::shared_ptr<const MilitaryLinks>& links() const { return mLinks; }
  void setFightInfoSource(FightInfoSource source) { mFightInfoSource = std::move(source); }

  static std::string getGeneralSubModelName(int64_t iid);
  static std::string getGeneralCandidateSubModelName(int slot);
  static std::string getArmySubModelName(int armyType);
  static std::string getArmyUnitSubModelName(int pos);
  static std::string getPlayerFightInfoSubModelName(int64_t userid);

  // Generals.
  int generalNumber() const;
  std::shared_ptr<GeneralModel> getGeneralModel(int64_t iid) const;
  std::shared_ptr<GeneralModel> getGeneralCandidate(int slot) const;
  bool hasSpecialGeneral(int tid) const;
  bool hasTopCandidate() const;
  const std::shared_ptr<ListCollection>& generalListCollection() const { return mGeneralsView; }
  const std::shared_ptr<ListCollection>& generalListCollectionAtLeast4() const {
    return mPaddedView;
  }
  const std::shared_ptr<ListCollection>& armyUnitGeneralListCollection() const { return mIdleView; }
  // Generals neither in an army unit nor in training.
  int armyUnitGeneralCount() const { return static_cast<int>(mIdle->size()); }
  // The generals in the group's order (by name as text).
  std::vector<std::shared_ptr<GeneralModel>> generals() const;
  std::vector<std::shared_ptr<GeneralModel>> candidates() const;

  // Armies.
  std::shared_ptr<ArmyModel> getArmyModel(int armyType) const;
  int getArmyNum(int armyType) const;
  int64_t totalArmyNum() const;

  // The real units, in group order (-1, -2, -3, 0 ... 8).
  std::vector<std::shared_ptr<ArmyUnitModel>> armyUnits() const;
  std::shared_ptr<ArmyUnitModel> getArmyUnit(int pos) const;
  bool hasAcitveArmyUnit() const;
  bool isGeneralInArmyUnit(int64_t iid) const;
  std::shared_ptr<GeneralModel> armyUnitsLeader() const;
  int64_t totalArmyUnitsPower() const;
  int64_t getArmyUnitArmyNum(int armyType) const;
  int64_t totalArmyUnitArmyNum() const;
  bool isAllArmyUnitsFull(int maxNumInArmyUnit) const;

  // Working copies: the grid's (index = position) and the reinforcements'
  // (index i = position -i - 1).
  const std::vector<std::shared_ptr<ArmyUnitModel>>& resetArmyUnitOperatingListCollection();
  const std::vector<std::shared_ptr<ArmyUnitModel>>& resetAlternatesOperatingListCollection();
  std::vector<std::shared_ptr<ArmyUnitModel>>& armyUnitOperatingListCollection() {
    return mGridCopies;
  }
  std::vector<std::shared_ptr<ArmyUnitModel>>& alternatesOperatingListCollection() {
    return mAlternateCopies;
  }
  int armyUnitOperatingActiveCount() const { return activeCount(mGridCopies); }
  int alternatesOperatingActiveCount() const { return activeCount(mAlternateCopies); }
  int64_t getArmyUnitOperatingArmyNum(int armyType) const {
    return soldiers(mGridCopies, armyType);
  }
  int64_t getAlternatesOperatingArmyNum(int armyType) const {
    return soldiers(mAlternateCopies, armyType);
  }
  int64_t getArmyUnitOperatingTotalArmyNum() const { return soldiers(mGridCopies, 0); }
  int64_t getAlternatesOperatingTotalArmyNum() const { return soldiers(mAlternateCopies, 0); }

  // Provisional leaders while the formation is edited.
  void setTempArmyUnitLeaderPos(int64_t iid, int pos);
  void resetTempArmyUnitLeaders();

  // The cached summary, or null; asks for a fresh one when there is none or
  // it is older than 30 s. One request per user id is in flight at a time:
  // it ends when the summary arrives (fightInfoArrived) or at the reset.
  std::shared_ptr<PlayerFightInfoModel> getPlayerFightInfoModel(int64_t userid);
  void fightInfoArrived(int64_t userid) { mFightInfoAsked.erase(userid); }

 protected:
  void onAddSubModel(const std::shared_ptr<Model>& subModel) override;
  void onRemoveSubModel(const std::shared_ptr<Model>& subModel) override;
  void onSubModelChanges(platform::display::Event& event) override;

 private:
  struct Mark {
    int pos = 0;
    bool inUnit = false;
  };
  static bool isGeneralName(const std::string& name);
  static int activeCount(const std::vector<std::shared_ptr<ArmyUnitModel>>& copies);
  static int64_t soldiers(const std::vector<std::shared_ptr<ArmyUnitModel>>& copies, int armyType);
  std::shared_ptr<GeneralModel> placeholder() const;
  void padList();
  void sortIdle();

  std::shared_ptr<const MilitaryLinks> mLinks = MilitaryLinks::none();
  FightInfoSource mFightInfoSource;
  std::shared_ptr<ListCollection::Items> mGenerals = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection::Items> mPadded = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection::Items> mIdle = std::make_shared<ListCollection::Items>();
  std::shared_ptr<ListCollection> mGeneralsView = std::make_shared<ListCollection>(mGenerals);
  std::shared_ptr<ListCollection> mPaddedView = std::make_shared<ListCollection>(mPadded);
  std::shared_ptr<ListCollection> mIdleView = std::make_shared<ListCollection>(mIdle);
  std::vector<std::shared_ptr<ArmyUnitModel>> mGridCopies;
  std::vector<std::shared_ptr<ArmyUnitModel>> mAlternateCopies;
  std::map<int64_t, Mark> mMarks;
  std::map<int64_t, int64_t> mFightInfoAsked;  // user id: server time asked
};

}  // namespace quorvel::model
