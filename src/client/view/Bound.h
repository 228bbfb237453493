#pragma once
// One declaration per control a screen uses, naming its layout name, its type
// and, where it has one, what it reports:
//
//   Bound<ui::Button> mBtn_TuiChu{this, "Btn_TuiChu", &SheZhiView::onBtnTuiChu};
//   Bound<ui::Check> mChk_Music{this, "Chk_Music", &SheZhiView::onChkMusicChange};
//   Bound<ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
//   Bound<ui::Label> mLabel_Banben{this, "Label_Banben"};
//
// The handler is a callback field of the screen (called when set) or one of
// its member functions. A plain button reports its taps; a check, a radio, a
// slider, a text input or a list reports its changes, except those the screen
// makes itself inside View::silently.
//
// Which controls bind: the named direct children of the tree's root, and the
// named direct children of each bound panel, and so on down. Which buttons
// report taps and get the press effect: the direct children of the root and
// of the panels declared with WireButtons.
//
// A control missing from the layout, or of another type, is one trace line
// naming the screen and the control; the field then answers with a detached
// stand-in of its type, so screen code never tests for null. The stand-in is
// also what a screen reaches while its tree is released.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/display/Container.h"
#include "platform/ui/Check.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/List.h"
#include "platform/ui/Radio.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class View;

struct WireButtonsTag {};
inline constexpr WireButtonsTag WireButtons{};

// What a reported control reports.
enum class Reports { Nothing, Taps, Changes };

// The typeless part of a declaration, as the screen base sees it.
class BoundControl {
 public:
  BoundControl(const BoundControl&) = delete;
  BoundControl& operator=(const BoundControl&) = delete;

  const std::string& layoutName() const { return mLayoutName; }
  const std::type_info& type() const { return mType; }
  // Its children are searched for further controls.
  bool isPanel() const { return mPanel; }
  // Its direct child buttons report taps and get the press effect.
  bool wiresButtons() const { return mWireButtons; }
  Reports reports() const { return mHandler ? mReports : Reports::Nothing; }
  void report() const {
    if (mHandler) mHandler();
  }

  virtual bool accepts(const platform::display::DisplayObject& object) const = 0;
  // The control of the built tree; null while unbound.
  const platform::display::DisplayObjectPtr& object() const { return mObject; }
  void assign(platform::display::DisplayObjectPtr object) { mObject = std::move(object); }

 protected:
  BoundControl(View* view, std::string layoutName, const std::type_info& type, bool panel,
               Reports reports);
  ~BoundControl() = default;
  void setHandler(std::function<void()> handler) { mHandler = std::move(handler); }
  void setWireButtons() { mWireButtons = true; }

 private:
  std::string mLayoutName;
  const std::type_info& mType;
  bool mPanel;
  bool mWireButtons = false;
  Reports mReports;
  std::function<void()> mHandler;
  platform::display::DisplayObjectPtr mObject;
};

namespace detail {
platform::display::FrameScheduler& standInScheduler();

template <typename C>
constexpr Reports reportsOf() {
  if constexpr (std::is_base_of_v<platform::ui::Check, C> ||
                std::is_base_of_v<platform::ui::Radio, C> ||
                std::is_base_of_v<platform::ui::Slider, C> ||
                std::is_base_of_v<platform::ui::TextInput, C> ||
                std::is_base_of_v<platform::ui::List, C> ||
                std::is_base_of_v<platform::ui::GroupedList, C>)
    return Reports::Changes;
  else if constexpr (std::is_base_of_v<platform::ui::Button, C>)
    return Reports::Taps;
  else
    return Reports::Nothing;
}

// A detached control of the type, for a declaration with nothing bound.
template <typename C>
std::shared_ptr<C> makeStandIn() {
  if constexpr (std::is_constructible_v<C>)
    return std::make_shared<C>();
  else
    return std::make_shared<C>(standInScheduler());
}
}  // namespace detail

template <typename C>
class Bound final : public BoundControl {
  static_assert(std::is_base_of_v<platform::display::DisplayObject, C>,
                "a bound field holds a display object");

 public:
  template <typename V>
  Bound(V* view, std::string layoutName)
      : BoundControl(view, std::move(layoutName), typeid(C), isContainer(),
                     detail::reportsOf<C>()) {}

  // Reports through a callback field of the screen, when it is set.
  template <typename V>
  Bound(V* view, std::string layoutName, std::function<void()> V::*callback)
      : Bound(view, std::move(layoutName)) {
    static_assert(detail::reportsOf<C>() != Reports::Nothing, "this control reports nothing");
    // A copy: the handler may set the field again while it runs.
    setHandler([view, callback] {
      if (auto fn = view->*callback) fn();
    });
  }

  // Reports through a member function of the screen.
  template <typename V>
  Bound(V* view, std::string layoutName, void (V::*method)()) : Bound(view, std::move(layoutName)) {
    static_assert(detail::reportsOf<C>() != Reports::Nothing, "this control reports nothing");
    setHandler([view, method] { (view->*method)(); });
  }

  // A panel whose direct child buttons report taps.
  template <typename V>
  Bound(V* view, std::string layoutName, WireButtonsTag) : Bound(view, std::move(layoutName)) {
    static_assert(isContainer(), "only a container has buttons to wire");
    setWireButtons();
  }

  bool accepts(const platform::display::DisplayObject& object) const override {
    // Every display object is one of its own bases: no cast to make (the
    // compiler would warn that the cast of a reference is never null).
    if constexpr (std::is_base_of_v<C, platform::display::DisplayObject>) {
      (void)object;
      return true;
    } else {
      return dynamic_cast<const C*>(&object) != nullptr;
    }
  }

  // Whether the layout's control is bound (false while the tree is released).
  bool bound() const { return object() != nullptr; }
  // The bound control, or the stand-in.
  C& get() const { return *ptr(); }
  C* operator->() const { return ptr().get(); }
  C& operator*() const { return get(); }
  std::shared_ptr<C> ptr() const {
    if (const auto& o = object()) return std::static_pointer_cast<C>(o);
    if (!mStandIn) mStandIn = detail::makeStandIn<C>();
    return mStandIn;
  }

 private:
  static constexpr bool isContainer() { return std::is_base_of_v<platform::display::Container, C>; }
  mutable std::shared_ptr<C> mStandIn;
};

}  // namespace quorvel::view
