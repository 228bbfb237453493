#pragma once
// The award a lottery holds: the last xp.data.Award its state message
// carried, under the key "award", pending while its iid is not 0. Only the
// server clears it, with an award of iid 0. The award model handed out is
// kept and refilled only when the stored award's iid changes.
#include <memory>

#include "client/model/AwardModel.h"
#include "client/model/Model.h"

namespace quorvel::model {

class PendingAward {
 public:
  static constexpr const char* AwardKey = "award";

  // Null when no award is pending in the model's store.
  std::shared_ptr<AwardModel> of(const Model& lottery) const;
  // Whether the update's award clears one that is pending now: the claim
  // that the greeting effect marks.
  bool clearedBy(const Model& lottery, const utils::Value::Record& update) const;
  void forget() { mModel.reset(); }

 private:
  mutable std::shared_ptr<AwardModel> mModel;
};

// The item kinds of an award by template id range.
bool isEquipTid(int tid);
bool isGemTid(int tid);

}  // namespace quorvel::model
