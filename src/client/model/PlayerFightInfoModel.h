/*
 * Gives typed read access to values kept in the base model's store under string keys. The class
 * has no data members of its own, so whatever fills the store has to use these key names.
 */
#pragma once
// Another lord's fight summary ("playerFightInfo_" and the user id) and the
// server time at which it arrived.
#include <cstdint>
#include <string>
#include <vector>

#include "client/model/Model.h"

namespace quorvel::model {

class PlayerFightInfoModel : public Model {
 public:
  static constexpr Key<int64_t> Userid{"userid"};
  static constexpr Key<int> Level{"level"};
  static constexpr Key<std::string> UserName{"userName"};
  static constexpr Key<int> Leader{"leader"};
  static constexpr Key<int> LeaderLevel{"leaderLevel"};
  static constexpr Key<int64_t> LeaderStren{"leaderStren"};
  // A plain name, not a typed Key: armyNum() fetches the raw value and converts its elements
  // itself.
  static constexpr const char* ArmyNum = "armyNum";  // a list of counts
  static constexpr Key<int64_t> Power{"power"};
  static constexpr Key<int64_t> DataTime{"dataTime"};

  explicit PlayerFightInfoModel(std::string name = {});

  int64_t userid() const { return get(Userid); }
  int level() const { return get(Level); }
  std::string userName() const { return get(UserName); }
  int leader() const { return get(Leader); }
  int leaderLevel() const { return get(LeaderLevel); }
  int64_t leaderStren() const { return get(LeaderStren); }
  // Builds a new vector at each call, so keep the result when looping over it.
  std::vector<int> armyNum() const;
  int64_t power() const { return get(Power); }
  int64_t dataTime() const { return get(DataTime); }
};

}  // namespace quorvel::model
