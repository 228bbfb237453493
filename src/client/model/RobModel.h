#pragma once
// The lord's raids ("Rob"): his own raid state and the lords ("robTarget")
// and camps ("npcRobTarget") that may be raided, with the ordered list of
// those raidable now. The raid controller stores the messages in it.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "client/model/ListCollection.h"
#include "client/model/Model.h"
#include "client/model/RobTargetModel.h"

namespace quorvel::model {

class RobModel : public Model {
 public:
  static constexpr const char* SubModelType_RobTarget = "robTarget";
  static constexpr const char* SubModelType_NpcRobTarget = "npcRobTarget";
  static constexpr int MaxPlayerTimes = 3;  // a lord raided this often is not listed
  static constexpr int MaxLevelDifference = 10;
  // No target cooldown lies in the future.
  static constexpr int64_t NoCooldown = std::numeric_limits<int64_t>::max();

  static constexpr Key<int> Times{"times"};  // -1 until the first own raid info
  static constexpr Key<int64_t> Cd{"cd"};
  static constexpr Key<int64_t> RefreshTime{"refreshTime"};

  explicit RobModel(std::string name = "Rob");
  void reset() override;

  int times() const;
  int64_t cd() const { return get(Cd); }
  int64_t refreshTime() const { return get(RefreshTime); }
  void setTimes(int v) { set(Times, v); }
  bool isActive() const { return times() >= 0; }

  static std::string getRobTargetSubModelName(int64_t id);
  static std::string getNpcRobTargetSubModelName(int64_t id);
  std::shared_ptr<RobTargetModel> getRobTargetModel(int64_t id) const;
  std::shared_ptr<RobTargetModel> getNpcRobTargetModel(int64_t id) const;

  // The targets raidable at `now`: lords off cooldown raided fewer than 3
  // times, camps off cooldown within 10 levels; camps first, then more
  // resources, higher level, lower id. Refills the model's one list.
  const std::shared_ptr<ListCollection>& getRobTargetListCollection(int selfLevel, int64_t now);
  // The earliest target cooldown after `now`, listed or not; NoCooldown
  // when none.
  int64_t getFastTargetCDTime(int64_t now) const;

 private:
  std::shared_ptr<ListCollection::Items> mListItems;
  std::shared_ptr<ListCollection> mList;
};

}  // namespace quorvel::model
