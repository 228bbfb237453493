#pragma once
// The lord as the server last pushed it in xp.data.User: identity, level, the
// resources, the first-entry flag and the word of one-off flags. Only the
// lord controller's copy of a message writes it after login; every setter
// and the copy dispatch "change". An absent key reads as 0, false or no text.
#include <cstdint>
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class JunZhuModel : public Model {
 public:
  explicit JunZhuModel(std::string name = "JunZhu");

  // Empties the store, then sets the starting values through the setters,
  // one "change" each.
  void reset() override;

  // Exact beyond 2^53: requests and sub-model names use it as it came.
  int64_t id() const { return getValue("id").asInt(); }
  void setId(int64_t v) { setValue("id", v); }
  std::string kingName() const { return getValue("kingName").asText(); }
  void setKingName(const std::string& v) { setValue("kingName", v); }
  int level() const { return int32("level"); }
  void setLevel(int v) { setValue("level", v); }
  double money() const { return number("money"); }
  void setMoney(double v) { setValue("money", v); }
  double food() const { return number("food"); }
  void setFood(double v) { setValue("food", v); }
  double iron() const { return number("iron"); }
  void setIron(double v) { setValue("iron", v); }
  double gold() const { return number("gold"); }
  void setGold(double v) { setValue("gold", v); }
  double population() const { return number("population"); }
  void setPopulation(double v) { setValue("population", v); }
  bool firstEnter() const { return getValue("firstEnter").truthy(); }
  void setFirstEnter(bool v) { setValue("firstEnter", v); }
  int oneOff() const { return int32("oneOff"); }
  void setOneOff(int v) { setValue("oneOff", v); }
  // Milliseconds since the epoch.
  int64_t createTime() const { return getValue("createTime").asInt(); }
  void setCreateTime(int64_t v) { setValue("createTime", v); }

  // The lord has redeemed a gift code (UserOneOff_GetActivationCodeGift).
  bool hasGotActivationCodeGift() const;

 private:
  double number(std::string_view key) const { return getValue(key).asNumber(); }
  // A stored number outside 32 bits saturates instead of wrapping.
  int int32(std::string_view key) const;
};

}  // namespace quorvel::model
