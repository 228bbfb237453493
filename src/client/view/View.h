#pragma once
// The base of every screen: a container holding the control tree built from
// the screen's layout, on one of the game's display layers, opened and closed
// with a transition and talking back to its opener only through callbacks.
//
// Opening: a request while one is pending is dropped; an open view calls the
// show callback at once; during a transition the request is made again 0.5 s
// later. Otherwise the tree is built when missing (the build callback 0.05 s
// later), and 0.15 s after the request the view goes on top of its layer,
// with its transition. Closing: a view off its layer only calls back; during
// a transition the request is made again 0.5 s later; otherwise the view
// leaves with its transition (or at once, completing 0.15 s later) and the
// completion calls back, releases the tree unless the view keeps it and
// empties the view's scope.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class Button;
}

namespace quorvel::view {

class ViewHost;
class BoundControl;
struct BindingProblem;

class View : public platform::display::Sprite {
 public:
  using ViewCallback = std::function<void(View&)>;

  static constexpr const char* TRANSITION_NONE = "transitionNone";
  static constexpr const char* TRANSITION_FADE_IN = "transitionFadeIn";
  static constexpr const char* TRANSITION_ZOOM_IN = "transitionZoomIn";
  static constexpr const char* TRANSITION_FADE_OUT = "transitionFadeOut";
  static constexpr const char* TRANSITION_ZOOM_OUT = "transitionZoomOut";
  static constexpr const char* TRANSITION_IN_CUSTOM = "transitionInCustom";
  static constexpr const char* TRANSITION_OUT_CUSTOM = "transitionOutCustom";

  // The name is the view key; the layout name is the key unless given.
  explicit View(std::string viewName, std::string xmlFileName = {});
  ~View() override;

  // Where every view finds its layers, layouts and sounds; null until set.
  static void setHost(ViewHost* host);
  static ViewHost* host();

  // Called when the close button is pressed; unset, the button closes the view.
  std::function<void()> onBtnClose;
  // Called after each closing completes; the screen manager sets it at every opening.
  ViewCallback onClose;
  // Called each time the view has been added to its layer.
  ViewCallback onShow;
  // Custom transitions: the closing one removes the view, then completes.
  std::function<void(View&, std::function<void()>)> transitionOutCustom;
  std::function<void(platform::display::Container&, View&, std::function<void()>)>
      transitionInCustom;

  void open(ViewCallback onShown = nullptr, ViewCallback onBuilt = nullptr);
  virtual void close(ViewCallback onClosed = nullptr);
  // The close of a batch that takes every screen (a kick, a restart): a
  // screen that may refuse a close cannot refuse this one.
  virtual void forceClose(ViewCallback onClosed = nullptr) { close(std::move(onClosed)); }
  bool isOpen() const { return parent() != nullptr; }
  bool inTransition() const { return mInTransiction; }
  bool waitingOpen() const { return mWaitingOpen; }

  // A full-stage background under the controls that takes every touch they
  // do not; never fully transparent.
  void setModal(bool modal, uint32_t rgb = 0, double alpha = 0.01);
  const std::shared_ptr<platform::display::Quad>& modalBackground() const {
    return mModalBackground;
  }

  uint32_t ID() const { return mID; }
  const std::shared_ptr<platform::display::Container>& control() const { return mControl; }
  const std::string& xmlFileName() const { return mXmlFileName; }
  int layer() const { return mLayer; }
  void setLayer(int layer) { mLayer = layer; }
  double rootControlWidth() const;
  const std::shared_ptr<platform::ui::Button>& btnClose() const { return mBtn_Close; }
  // Releases the control tree and gives back the textures the view holds,
  // then disposes the view (it stays on its parent); it opens no more.
  void dispose() override;
  // Whether the screen manager disposes and forgets the view when it leaves the stage.
  bool autoDispose() const { return mAutoDispose; }
  void setAutoDispose(bool value) { mAutoDispose = value; }
  // Which batch closes close this view (ViewBatchClose_Normal | _Task by default).
  uint32_t batchCloseFlags() const { return mBatchCloseFlags; }
  // True for a view that never counts as full-screen for the floating button.
  virtual bool ignoreHideZarnBtnRequest() const { return false; }

  // Places the root control against the target's bounds (the stage without
  // one) by the OR of the alignment flags; applied now, again by reposition
  // and each time the view is added to its layer. Without flags the root
  // control stays where the layout put it.
  void setAlign(uint32_t horizontal, uint32_t vertical, uint32_t side,
                platform::display::DisplayObjectPtr target = nullptr, double horizontalSpace = 0,
                double verticalSpace = 0);
  void center();
  void reposition() { updateAlign(); }

  // The press effect of a wired button: shrinks it to 0.9 in 0.1 s with the
  // button sound while pressed, unless its extra data holds "noeffect".
  static void onBtnTouch(platform::display::TouchEvent& event);
  // Sets touchable on every descendant, depth first, then on the object;
  // nothing for no object.
  static void deepTouchable(platform::display::DisplayObject* object, bool touchable);

  // The problems of binding this screen's declared controls against a tree
  // (its own layout's, for a test), in declaration order; none when every
  // declared control resolves with its type.
  std::vector<BindingProblem> checkBindings(const platform::display::Container& root) const;
  // What the beginner's guide points at: the member of that name ("m" and
  // a layout name, or a name the screen registered), while it shows; null
  // otherwise.
  platform::display::DisplayObjectPtr findMember(std::string_view memberName) const;
  // The guide's look-up by a "guideTarget" record's control name: the member
  // "m" followed by the name.
  platform::display::DisplayObjectPtr guideMember(std::string_view name) const;

  // Wraps fn so that it does nothing once the control tree is released (at
  // the closing, for a screen that lets its tree go).
  template <typename Fn>
  auto whileBuilt(Fn fn) const {
    return mControlScope.guard(std::move(fn));
  }

  // Further texture names taken at every opening, before the layout's, and
  // given back at the closing; a name listed twice is counted twice.
  std::vector<std::string> clonePreloadResource() const { return mPreloadResourceNames; }
  void addPreloadResource(const std::string& name) { mPreloadResourceNames.push_back(name); }
  // Removes the first occurrence of the name.
  void removePreloadResource(const std::string& name);
  void clearPreloadResource() { mPreloadResourceNames.clear(); }

 protected:
  // Bind and unbind the tree's named controls into the subclass's fields;
  // the base binds "Btn_Close" before and clears it after.
  virtual void initSubControls() {}
  virtual void disposeSubControls() {}
  // Wire and unwire listeners; the base wires the root's direct buttons.
  virtual void initEvent();
  virtual void disposeEvent() {}
  // The trigger handler of every wired button; the base handles the close button.
  virtual void onBtnTriggered(platform::display::DisplayObject& target);
  virtual void onViewShow() {}
  virtual void onViewHide() {}
  // Stage listeners of a view with a control tree (wired by initEvent): the
  // first applies the alignment, then each dispatches UIEvent "uiShow" or
  // "uiHide" from the view.
  virtual void onAddedToStage();
  virtual void onRemoveFromStage();

  // Takes the preload names and the layout's texture names in one request,
  // then calls done; with both lists empty done runs at once. Overrides take
  // further textures around the base's.
  virtual void loadResource(std::function<void()> done);
  // Gives back what the openings took since the last release: the preload
  // names, then the layout's.
  virtual void releaseResource();
  // Builds the control tree, binds and wires it; nothing when the layout
  // gives no tree.
  virtual void initControl();
  // Unwires, unbinds and disposes the tree; nothing without one.
  virtual void releaseControl();

  // Each direct child button gets the trigger handler and the press effect.
  void initBtnTriggeredEvent(platform::display::Container& container);

  // Runs fn without the changes it makes to checks, sliders, inputs and
  // lists being reported to the screen's handlers.
  void silently(const std::function<void()>& fn);
  // A guide target that is not a layout control (the first row of a list).
  void registerMember(std::string memberName,
                      std::function<platform::display::DisplayObjectPtr()> getter);

  // Listeners of the control tree; emptied when the tree is released.
  platform::runtime::Scope& controlScope() { return mControlScope; }
  // What the view starts while open (timers, delayed calls); emptied at every closing.
  platform::runtime::Scope& scope() { return mScope; }

  int mLayer = 4;
  std::string mTransitionIn = TRANSITION_ZOOM_IN;
  std::string mTransitionOut = TRANSITION_ZOOM_OUT;
  bool mAutoReleaseControlWhenClose = true;
  uint32_t mBatchCloseFlags = 3;
  // This view never hides the map layer.
  bool mDoNotHideMapLayer = false;
  bool mAutoDispose = false;

 private:
  void openWithTextures(ViewCallback onShown, ViewCallback onBuilt);
  void openWithTransition(platform::display::Container& layer, ViewCallback onShown);
  void closeWithTransition(ViewCallback onClosed);
  void finishOpenTransition();
  void updateAlign();
  // At the end of an opening transition: a skinned panel root covering the
  // stage's width hides the map layer when it covers its height too.
  void applyMapLayerRule();
  void showMapLayer();
  std::shared_ptr<View> self();
  friend class BoundControl;
  void bindControls();
  void wireControls();
  void unbindControls();

  static uint32_t sUID;
  std::string mXmlFileName;
  std::shared_ptr<platform::display::Container> mControl;
  std::shared_ptr<platform::display::Quad> mModalBackground;
  std::shared_ptr<platform::ui::Button> mBtn_Close;
  uint32_t mID;
  // Worked out at the first opening and kept.
  std::optional<std::vector<std::string>> mControlTextureNames;
  std::vector<std::string> mPreloadResourceNames;
  // The preload and layout names whose references the view holds; the list
  // may change while it is open, but a closing gives back exactly these.
  std::vector<std::string> mTakenPreloadNames, mTakenControlNames;
  uint32_t mAlignFlag = 0;
  std::weak_ptr<platform::display::DisplayObject> mAlignTarget;
  double mAlignHorizontalSpace = 0, mAlignVerticalSpace = 0;
  bool mInTransiction = false;
  bool mWaitingOpen = false;
  // The opening's textures have been asked for and are not in yet.
  bool mTexturesPending = false;
  platform::runtime::Scope mScope;
  platform::runtime::Scope mControlScope;
  // The view's own delayed steps; they live as long as the view.
  platform::runtime::Scope mSequence;
  // The subclass's declared controls, in declaration order.
  std::vector<BoundControl*> mBound;
  std::vector<std::pair<std::string, std::function<platform::display::DisplayObjectPtr()>>>
      mMembers;
  int mSilent = 0;
};

}  // namespace quorvel::view
