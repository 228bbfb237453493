#pragma once
// One of the fifteen sciences: its level and, while it is researched, the
// server time its research ends. The rest (name, icon, costs, durations,
// values) comes from its record of the table "science", given by whoever
// makes the model. A level outside the record's lists reads 0, so neither a
// server level past the table nor a negative one reads past its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "client/model/Model.h"
#include "client/utils/Value.h"

namespace quorvel::model {

class BuildingModel;

class ScienceModel : public Model {
 public:
  using Clock = std::function<int64_t()>;

  static constexpr Key<int> Id{"id"};
  static constexpr Key<int> Level{"level"};
  static constexpr Key<int64_t> Cd{"cd"};  // server time the research ends, ms
  static constexpr auto Keys = std::tuple{Id, Level, Cd};

  explicit ScienceModel(std::string name) : Model(std::move(name)) {}

  // The group, "_" and the id: science 7 is "science3_7".
  static std::string nameOf(int id);

  // The record of the table "science" (null: none), the server clock and
  // the building model that holds the research mark.
  void setRecord(const utils::Value* record) { mRecord = record ? *record : utils::Value(); }
  void setClock(Clock clock) { mClock = std::move(clock); }
  void setOwner(std::weak_ptr<BuildingModel> owner) { mOwner = std::move(owner); }

  int id() const { return get(Id); }
  int level() const { return get(Level); }
  // The stored end while it lies after now, else 0.
  int64_t cd() const;
  bool isResearching() const { return cd() > 0; }

  std::string scienceName() const;
  int icon() const;
  int maxLevel() const;
  double speedUpCost() const;
  double value() const;
  int64_t cost() const;
  int64_t totalCD() const;
  int64_t nextTotalCD() const;
  // "Icon_skill_", the icon in four digits, "_112x112".
  std::string iconName() const;
  // A research may start now: no research runs (a stale mark is cleared).
  bool isEnabled();
  // Sets or clears the research mark for this science; true when it changed.
  bool updateUpgradingState();

  // The science of an army type (1-3) and attribute (1-3), from the
  // building model; null for any other pair or a science not yet received.
  static std::shared_ptr<ScienceModel> getScienceModel(const BuildingModel& building, int armyType,
                                                       int armyAttr);

  void reset() override;

 private:
  double listAt(const char* column, int64_t index) const;
  int64_t now() const { return mClock ? mClock() : 0; }

  utils::Value mRecord;
  Clock mClock;
  std::weak_ptr<BuildingModel> mOwner;
};

}  // namespace quorvel::model
