#pragma once
// The city's resources: mirrors each resource building's last harvest and
// decides when its harvest button shows and whether it is enabled, sends
// harvests and shows their gain, gives the storage cap, mirrors and sells the
// production boosts and batches, and fills the resource buildings' screens.
#include <cstdint>
#include <string>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/Value.h"

namespace xp::data {
class Res;
class ResAddition;
}  // namespace xp::data
namespace quorvel::model {
class BuildingModel;
class JunZhuModel;
}  // namespace quorvel::model

namespace quorvel::controller {

class ResController : public Controller {
 public:
  explicit ResController(std::string name = "Res");

  void onDataRes(const ::xp::data::Res& message);
  void onDataResAddition(const ::xp::data::ResAddition& message);

  // The cap of each of money, food and iron.
  double resCapacity() const;
  // Sends a harvest of the building (2 to 11).
  void hareset(int id);
  // Buys a production boost, or a batch, of the resource type.
  void addition(int resType);
  void buyResource(int resType);
  // Shows or hides harvest buttons: of the record given, or of every one.
  void updateResButton(const utils::Value::Record* record = nullptr);
  void checkResState();

  void updateMinJuView(const utils::Value::Record* data = nullptr);
  void updateNongTianView(const utils::Value::Record* data = nullptr);
  void updateCaiKuangChangView(const utils::Value::Record* data = nullptr);
  void updateChengQiangView(const utils::Value::Record* data = nullptr);
  void updateMinJuView2(const utils::Value::Record* data = nullptr);
  void updateNongTianView2(const utils::Value::Record* data = nullptr);
  void updateCaiKuangChangView2(const utils::Value::Record* data = nullptr);
  void updateChengQiangView2(const utils::Value::Record* data = nullptr);
  void updateCangKuView();

  // The harvest whose gain is awaited: its resource type (0 none) and building.
  int pendingHarvestType() const { return mState->type; }

 protected:
  void initEventWatcher() override;

 private:
  model::BuildingModel& building() const;
  model::JunZhuModel& lord() const;
  int64_t now() const;
  std::string text(const std::string& key) const;
  void onModelChange(const utils::Value::Record& change);
  void showGain(const utils::Value::Record& change);
  void updateProduction(int kind, const utils::Value::Record* data);
  void scheduleRecheck(int id, double seconds);

  // The harvest whose gain is awaited; it ends with the session, so a gain
  // after a restart is never taken for it.
  struct State {
    int type = 0;
    double stock = 0;
    int building = 0;
  };
  PerSession<State> mState{this};
  CostlyRequest mBuyBoost{this, "resource boost"};
  CostlyRequest mBuyBatch{this, "resource batch"};
};

}  // namespace quorvel::controller
