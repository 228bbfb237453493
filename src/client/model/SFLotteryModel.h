#pragma once
// The egg-smashing event as the server last pushed it. Until the events are built it
// reads as switched off (enable 0).
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class SFLotteryModel : public Model {
 public:
  static constexpr Key<int> Enable{"enable"};

  explicit SFLotteryModel(std::string name = "SFLottery");

  // 0 while the event is off.
  int enable() const { return get(Enable); }
};

}  // namespace quorvel::model
