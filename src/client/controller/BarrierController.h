#pragma once
// The barrier tower's tab of the campaign screen: the server's tower state
// copied into the tower model, the tab filled from it, cell taps (a fight at
// the current barrier, a group award's claim, a try bought), the reset, the
// purchase, the automatic climb and the end award's claim.
//
// One automatic run at a time; its flag and its two-second step end with the
// session, and the step with the campaign screen.
#include <memory>
#include <string>
#include <vector>

#include "client/controller/Controller.h"
#include "client/controller/CostlyRequest.h"
#include "client/utils/TextureHold.h"
#include "platform/runtime/Subscription.h"
#include "xp/data.pb.h"

namespace quorvel::model {
class BarrierModel;
}
namespace quorvel::view::campaign {
class ZhanYiView;
}

namespace quorvel::controller {

class BarrierController : public Controller {
 public:
  static constexpr double AutoStepSeconds = 2;
  static constexpr double PageTurnSeconds = 0.5;

  explicit BarrierController(std::string name = "Barrier");

  // Sets the campaign screen's tower callbacks (when it is built).
  void wireZhanYiView(view::campaign::ZhanYiView& v);
  void onLoadBarrierResource(std::function<void()> done);
  void onReleaseBarrierResource();
  void updateBarrierView(const utils::Value::Record* data);
  void updateBarrierView2();
  void getBarrierAward(int awardIndex);
  void resetBarrier(bool showTip = true);
  void buyBarrierTimes();
  void autoChallenge();
  void getEndAward();
  void cb_onBarrierItemClick(int position);
  bool autoRunning() const { return mState->autoChallenge; }

 protected:
  void initEventWatcher() override;

 private:
  void onDataBarrierAutoResult(const ::xp::data::BarrierAutoResult& m);
  void onModelChange(platform::display::Event& e);
  void doAutoChallenge();
  void stopAutoRun();
  std::shared_ptr<model::BarrierModel> tower() const;
  view::campaign::ZhanYiView* heldView() const;
  void showBox(const std::string& text, std::function<void()> onOk, int style);

  struct State {
    bool autoChallenge = false;
    utils::TextureHold preload;
    platform::runtime::Subscription autoStep, pageTurn;
  };
  PerSession<State> mState{this};
  CostlyRequest mAddTimes{this, "tower try"};
  // Its answer, the automatic fight's result, answers nothing else.
  CostlyRequest mAutoStep{this, "tower automatic fight"};
};

}  // namespace quorvel::controller
