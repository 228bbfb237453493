#pragma once
// The world-boss event. Until the events are built it reads as not running.
#include <string>

#include "client/model/Model.h"

namespace quorvel::model {

class BossModel : public Model {
 public:
  static constexpr Key<int64_t> LeftTime{"leftTime"};

  explicit BossModel(std::string name = "Boss");

  // True while the event has time left.
  bool isAcitve() const { return get(LeftTime) > 0; }
};

}  // namespace quorvel::model
