#pragma once
// The school's sciences: keeps the science models in step with the server,
// starts and speeds up research, marks the one research that runs, plays the
// level-up effect, loads the science icons around the school screen and
// fills that screen.
#include <functional>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/TextureHold.h"
#include "client/utils/Value.h"

namespace xp::data {
class Science;
}
namespace quorvel::view::building {
class XueFuView;
}

namespace quorvel::controller {

class ScienceController : public Controller {
 public:
  explicit ScienceController(std::string name = "Science");

  void onDataScience(const ::xp::data::Science& message);
  void upgradeScience(int id);
  void speedUpScience(int id);
  void prelaodScienceIcons(std::function<void(std::vector<std::string>)> done);
  void releasePrelaodScienceIcons(const std::vector<std::string>& names);
  // The school screen's refresh: every tab, or the row of the change.
  void updateXueFuView(const utils::Value::Record* change = nullptr);
  // At each opening: the screen reads its rows through this controller and
  // takes the building model's collections afresh.
  void prepareXueFuView(view::building::XueFuView& view);

 protected:
  void initEventWatcher() override;

 private:
  int64_t now() const;
  std::string text(const std::string& key) const;
  CostlyRequest::Answer scienceChanged(int id) const;
  CostlyRequest mResearch{this, "research"};
  CostlyRequest mSpeedUp{this, "research speed-up"};
  struct State {
    // The icons of every science, held while the school screen shows.
    utils::TextureHold icons;
  };
  PerSession<State> mState{this};
};

}  // namespace quorvel::controller
