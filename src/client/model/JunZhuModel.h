#pragma once
// The lord as the server last pushed it in xp.data.User: identity, level, the
// resources, the counts of the day and the words of one-off flags. Only the
// lord controller's copy of a message writes it after login; every setter
// and the copy dispatch "change". An absent key reads as 0, false or no text.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "client/model/Model.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::model {

class JunZhuModel : public Model {
 public:
  // Every field of the lord, one key each. The lord's name is "kingName"
  // and the portrait "figure": the change record has its own "name".
  static constexpr Key<int64_t> Id{"id"};  // exact beyond 2^53: requests use it as it came
  static constexpr Key<std::string> KingName{"kingName"};
  static constexpr Key<int> Figure{"figure"};  // also the kingdom: 1 Wei, 2 Shu, 3 Wu
  static constexpr Key<int> Level{"level"};
  static constexpr Key<int64_t> Exp{"exp"};
  static constexpr Key<int64_t> LevelUpExp{"levelUpExp"};
  static constexpr Key<double> Money{"money"};
  static constexpr Key<double> Food{"food"};
  static constexpr Key<double> Iron{"iron"};
  static constexpr Key<double> Gold{"gold"};
  static constexpr Key<int64_t> AccGold{"accGold"};
  static constexpr Key<int> Rank{"rank"};
  static constexpr Key<int> ActionPoint{"actionPoint"};
  static constexpr Key<int> Reputation{"reputation"};
  static constexpr Key<double> Population{"population"};
  static constexpr Key<bool> FirstEnter{"firstEnter"};
  static constexpr Key<int> RecruitRefreshTimes{"recruitRefreshTimes"};
  static constexpr Key<int> RecruitRefreshTimes2{"recruitRefreshTimes2"};
  static constexpr Key<int> ArmyUnitNum{"armyUnitNum"};
  static constexpr Key<int> BuyActionPointTimes{"buyActionPointTimes"};
  static constexpr Key<int> DailyTask2Times{"dailyTask2Times"};
  static constexpr Key<int64_t> CreateTime{"createTime"};  // ms since the epoch
  static constexpr Key<int> BuyMoneyTimes{"buyMoneyTimes"};
  static constexpr Key<int> BuyFoodTimes{"buyFoodTimes"};
  static constexpr Key<int> BuyIronTimes{"buyIronTimes"};
  static constexpr Key<int> OneOff{"oneOff"};  // UserOneOff flags
  static constexpr Key<int> AlternateNum{"alternateNum"};
  static constexpr Key<int> ContinueLogin{"continueLogin"};
  static constexpr Key<int> LoginGiftGot{"loginGiftGot"};
  static constexpr Key<int> LoginGiftFlag{"loginGiftFlag"};
  static constexpr Key<int> DoubleHurtBossTimes{"doubleHurtBossTimes"};
  static constexpr Key<int64_t> Score{"score"};
  static constexpr Key<int> SpeedBuildTimes{"speedBuildTimes"};
  static constexpr Key<int> SpeedSciTimes{"speedSciTimes"};
  static constexpr Key<int> DailyOneOff{"dailyOneOff"};  // UserDailyOneOff flags
  // The paid production bonus, a fraction, and the time value of each
  // resource's bonus (above 0 while it runs); written by the resources' copy.
  static constexpr Key<double> RmbAddition{"rmbAddition"};
  static constexpr Key<double> MoneyRmbAdditionCD{"moneyRmbAdditionCD"};
  static constexpr Key<double> FoodRmbAdditionCD{"foodRmbAdditionCD"};
  static constexpr Key<double> IronRmbAdditionCD{"ironRmbAdditionCD"};
  // No message writes these; a reset gives both the text of "NullName_Wu".
  static constexpr Key<std::string> UnionName{"unionName"};
  static constexpr Key<std::string> State{"state"};
  static constexpr auto Keys = std::tuple{Id,
                                          KingName,
                                          Figure,
                                          Level,
                                          Exp,
                                          LevelUpExp,
                                          Money,
                                          Food,
                                          Iron,
                                          Gold,
                                          AccGold,
                                          Rank,
                                          ActionPoint,
                                          Reputation,
                                          Population,
                                          FirstEnter,
                                          RecruitRefreshTimes,
                                          RecruitRefreshTimes2,
                                          ArmyUnitNum,
                                          BuyActionPointTimes,
                                          DailyTask2Times,
                                          CreateTime,
                                          BuyMoneyTimes,
                                          BuyFoodTimes,
                                          BuyIronTimes,
                                          OneOff,
                                          AlternateNum,
                                          ContinueLogin,
                                          LoginGiftGot,
                                          LoginGiftFlag,
                                          DoubleHurtBossTimes,
                                          Score,
                                          SpeedBuildTimes,
                                          SpeedSciTimes,
                                          DailyOneOff,
                                          RmbAddition,
                                          MoneyRmbAdditionCD,
                                          FoodRmbAdditionCD,
                                          IronRmbAdditionCD,
                                          UnionName,
                                          State};

  explicit JunZhuModel(std::string name = "JunZhu");

  // Empties the store, then sets the starting values through the setters,
  // one "change" each.
  void reset() override;

  int64_t id() const { return get(Id); }
  void setId(int64_t v) { set(Id, v); }
  std::string kingName() const { return get(KingName); }
  void setKingName(const std::string& v) { set(KingName, v); }
  int figure() const { return get(Figure); }
  void setFigure(int v) { set(Figure, v); }
  int level() const { return get(Level); }
  void setLevel(int v) { set(Level, v); }
  int64_t exp() const { return get(Exp); }
  void setExp(int64_t v) { set(Exp, v); }
  int64_t levelUpExp() const { return get(LevelUpExp); }
  void setLevelUpExp(int64_t v) { set(LevelUpExp, v); }
  double money() const { return get(Money); }
  void setMoney(double v) { set(Money, v); }
  double food() const { return get(Food); }
  void setFood(double v) { set(Food, v); }
  double iron() const { return get(Iron); }
  void setIron(double v) { set(Iron, v); }
  double gold() const { return get(Gold); }
  void setGold(double v) { set(Gold, v); }
  int actionPoint() const { return get(ActionPoint); }
  void setActionPoint(int v) { set(ActionPoint, v); }
  int reputation() const { return get(Reputation); }
  void setReputation(int v) { set(Reputation, v); }
  double population() const { return get(Population); }
  void setPopulation(double v) { set(Population, v); }
  bool firstEnter() const { return get(FirstEnter); }
  void setFirstEnter(bool v) { set(FirstEnter, v); }
  int buyActionPointTimes() const { return get(BuyActionPointTimes); }
  void setBuyActionPointTimes(int v) { set(BuyActionPointTimes, v); }
  int oneOff() const { return get(OneOff); }
  void setOneOff(int v) { set(OneOff, v); }
  int dailyOneOff() const { return get(DailyOneOff); }
  void setDailyOneOff(int v) { set(DailyOneOff, v); }
  int64_t createTime() const { return get(CreateTime); }
  void setCreateTime(int64_t v) { set(CreateTime, v); }
  int continueLogin() const { return get(ContinueLogin); }
  int loginGiftGot() const { return get(LoginGiftGot); }
  int loginGiftFlag() const { return get(LoginGiftFlag); }
  int speedBuildTimes() const { return get(SpeedBuildTimes); }
  int speedSciTimes() const { return get(SpeedSciTimes); }
  std::string unionName() const { return get(UnionName); }
  std::string state() const { return get(State); }

  // ---- Derived from the keys and the tables "initValue" (its record 0)
  // and "repuLevel" (keyed 1, 2, 3 ... with "value", "name" and "level").

  // "actionPoint" + whole((level - 1) / "actPtIncLevel") x "actPtIncNum";
  // a step of 0 or less adds nothing.
  int maxActionPoint() const;
  int maxBuyActionPointTimes() const;
  // The gold price of the next purchase: the list "actionPointPrice" at the
  // purchases made, held at its last entry; nothing (traced) for an empty list.
  std::optional<int> buyActionPointPrice() const;
  // The action points one purchase gives.
  int actionPointNum() const;
  // Soldiers one army unit holds: level x 100.
  double maxNumInArmyUnit() const { return level() * 100.0; }
  // The key of the last record from 1 up whose "value" the reputation
  // reaches; 0 below record 1.
  int reputationLevel() const;
  // The largest "level" of the consecutive records from 1, found once.
  int getMaxReputationLevel() const;
  // The "value" of record min(highest, reputationLevel + 1); 0 when that is 0 or less.
  int maxReputation() const;
  // The "name" of record reputationLevel; "ERROR" at 0 or less.
  std::string title() const;
  static std::string getRepuTtitle(int lv);
  // The text of "Wei", "Shu" or "Wu" by the figure; "ERROR" otherwise.
  std::string country() const;
  int kingdom() const { return figure(); }
  // Portrait names by the figure; empty for another figure.
  std::string kingIconName() const;
  std::string kingSmallIconName() const;

  // The lord has redeemed a gift code (UserOneOff_GetActivationCodeGift).
  bool hasGotActivationCodeGift() const;
  // The boss event was not joined today.
  bool canJoinBossActivity() const;
  bool isSpeedUpBuildingQueueFree() const;
  bool isSpeedUpScienceFree() const;
  // The time since the lord's creation, by the given clock (ms).
  int64_t createTimeDis(int64_t nowMs) const { return utils::saturating_sub(nowMs, createTime()); }

 private:
  mutable int mMaxReputationLevel = 0;
};

}  // namespace quorvel::model
