#pragma once
// The lord as the server last pushed it in xp.data.User: identity, level, the
// resources, the counts of the day and the words of one-off flags. Only the
// lord controller's copy of a message writes it after login; every setter
// and the copy dispatch "change". An absent key reads as 0, false or no text.
#include <cstdint>
#include <string>
#include <tuple>

#include "client/model/Model.h"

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
                                          DailyOneOff};

  explicit JunZhuModel(std::string name = "JunZhu");

  // Empties the store, then sets the starting values through the setters,
  // one "change" each.
  void reset() override;

  int64_t id() const { return get(Id); }
  void setId(int64_t v) { set(Id, v); }
  std::string kingName() const { return get(KingName); }
  void setKingName(const std::string& v) { set(KingName, v); }
  int level() const { return get(Level); }
  void setLevel(int v) { set(Level, v); }
  double money() const { return get(Money); }
  void setMoney(double v) { set(Money, v); }
  double food() const { return get(Food); }
  void setFood(double v) { set(Food, v); }
  double iron() const { return get(Iron); }
  void setIron(double v) { set(Iron, v); }
  double gold() const { return get(Gold); }
  void setGold(double v) { set(Gold, v); }
  double population() const { return get(Population); }
  void setPopulation(double v) { set(Population, v); }
  bool firstEnter() const { return get(FirstEnter); }
  void setFirstEnter(bool v) { set(FirstEnter, v); }
  int oneOff() const { return get(OneOff); }
  void setOneOff(int v) { set(OneOff, v); }
  int64_t createTime() const { return get(CreateTime); }
  void setCreateTime(int64_t v) { set(CreateTime, v); }

  // The lord has redeemed a gift code (UserOneOff_GetActivationCodeGift).
  bool hasGotActivationCodeGift() const;
};

}  // namespace quorvel::model
