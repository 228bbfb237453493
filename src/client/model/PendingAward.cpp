/*
 * Reads the award message out of a lottery's store and turns it into one cached award model. The
 * clearing test weighs an incoming update against what the store still holds, so it has to run
 * before that update is stored.
 */
#include "client/model/PendingAward.h"

#include "xp/data.pb.h"

namespace quorvel::model {

namespace {
const ::xp::data::Award* storedAward(const utils::Value& v) {
  if (!v.isMessage()) return nullptr;
  return dynamic_cast<const ::xp::data::Award*>(v.asMessage().get());
}
}  // namespace

std::shared_ptr<AwardModel> PendingAward::of(const Model& lottery) const {
  const auto* award = storedAward(lottery.getValue(AwardKey));
  if (!award || award->iid() == 0) return nullptr;
  if (!mModel || mModel->iid() != award->iid())
    mModel = AwardModel::createAwardModel(award, mModel);
  return mModel;
}

bool PendingAward::clearedBy(const Model& lottery, const utils::Value::Record& update) const {
  auto it = update.find(AwardKey);
  if (it == update.end()) return false;
  const auto* next = storedAward(it->second);
  // Another nonzero iid replaces the award; that is not a clearing.
  if (next && next->iid() != 0) return false;
  auto now = of(lottery);
  return now && now->iid() > 0;
}

bool isEquipTid(int tid) { return tid >= 2001 && tid <= 3000; }
bool isGemTid(int tid) { return tid >= 3001 && tid <= 4000; }

}  // namespace quorvel::model
