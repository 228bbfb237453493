#pragma once
// A screen as the views will be written, on the lifetime and binding
// primitives alone: its scope owns every listener, timer, delayed call and
// late callback it makes, and its binding table names its controls, so
// closing it is clearing the two; it has no removal code of its own.
#include <functional>
#include <memory>
#include <vector>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scope.h"

namespace view_test {

inline constexpr const char* EVENT_TRIGGERED = "triggered";

class BagView : public platform::display::Sprite {
 public:
  static constexpr const char* Name = "BagView";

  // Layout:  Btn_Close, Btn_Use, Panel_Main { Lab_Count, Panel_Slot { Img_Icon } }
  std::shared_ptr<platform::display::Quad> mBtn_Close;
  std::shared_ptr<platform::display::Quad> mBtn_Use;
  std::shared_ptr<platform::display::Sprite> mPanel_Main;
  std::shared_ptr<platform::display::Quad> mLab_Count;
  std::shared_ptr<platform::display::Sprite> mPanel_Slot;
  std::shared_ptr<platform::display::Quad> mImg_Icon;

  static const quorvel::view::ViewBindingsOf<BagView>& bindings() {
    static const quorvel::view::ViewBindingsOf<BagView> table{
        {"Btn_Close", &BagView::mBtn_Close},   {"Btn_Use", &BagView::mBtn_Use},
        {"Panel_Main", &BagView::mPanel_Main}, {"Lab_Count", &BagView::mLab_Count},
        {"Panel_Slot", &BagView::mPanel_Slot}, {"Img_Icon", &BagView::mImg_Icon},
    };
    return table;
  }

  // Shows the tree, binds it and wires it up; the problems of the binding.
  std::vector<quorvel::view::BindingProblem> open(std::shared_ptr<platform::display::Sprite> tree) {
    mControl = std::move(tree);
    addChild(mControl);
    auto problems = bindings().bind(*this, *mControl, Name);
    if (mBtn_Close)
      mScope += mBtn_Close->addEventListener(EVENT_TRIGGERED, [this](auto&) { close(); });
    if (mBtn_Use) mScope += mBtn_Use->addEventListener(EVENT_TRIGGERED, [this](auto&) { ++uses; });
    mScope += platform::runtime::Runtime::current().timers().setInterval(1000, [this] { ++ticks; });
    mScope += platform::display::DisplayFramework::current()->scheduler().delayCall(
        0.5, [this] { ++delayed; });
    // A callback handed to something that outlives the view (an asset load).
    if (requestAsset) requestAsset(mScope.guard([this] { ++assetsArrived; }));
    return problems;
  }

  void close() {
    mScope.clear();
    bindings().clear(*this);
    if (mControl) removeChild(mControl);
    mControl.reset();
    ++closes;
  }

  const std::shared_ptr<platform::display::Sprite>& control() const { return mControl; }

  std::function<void(std::function<void()>)> requestAsset;
  int uses = 0, ticks = 0, delayed = 0, assetsArrived = 0, closes = 0;

 private:
  std::shared_ptr<platform::display::Sprite> mControl;
  platform::runtime::Scope mScope;
};

}  // namespace view_test
