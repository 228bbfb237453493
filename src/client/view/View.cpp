/*
 * Carries a screen through opening and closing as a chain of delayed steps. An opening takes
 * textures, builds the control tree when there is none and, after a delay, adds the view to its
 * layer; a closing takes it off, calls back and lets go of textures and tree. mWaitingOpen marks a
 * request still under way and mInTransiction a transition still running, and between them they
 * decide whether a new request is dropped, retried or carried out. The delayed steps sit in
 * mSequence, which outlives the control tree, while the tree's listeners sit in mControlScope and
 * go with it.
 */
#include "client/view/View.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "client/Constants.h"
#include "client/events/UIEvent.h"
#include "client/utils/TweenMaker.h"
#include "client/view/Bound.h"
#include "client/view/ViewBindings.h"
#include "client/view/ViewHost.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Transitions.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

namespace display = platform::display;
using utils::TweenMaker;

namespace {
// Not owned, and read by delayed steps long after the call that started them, so setHost must be
// given null before the host is destroyed.
ViewHost* gHost = nullptr;

// Shorter than kAddDelay, and both waits start in the same openWithTextures call, so the build
// callback at 0.05 s comes before the view joins its layer at 0.15 s.
constexpr double kBuildCallbackDelay = 0.05;
constexpr double kAddDelay = 0.15;
constexpr double kCloseCompleteDelay = 0.15;
constexpr double kRetryDelay = 0.5;

constexpr const char* kNoEffect = "noeffect";
constexpr const char* kIsDown = "isDown";
constexpr const char* kIsScaling = "isScaling";

display::FrameScheduler& scheduler() { return display::DisplayFramework::current()->scheduler(); }

// A button without the key reads as false, so the flags need no setting before the first press.
bool flag(const platform::ui::Button& b, const char* key) {
  const bool* v = b.extra<bool>(key);
  return v && *v;
}

constexpr const char* kPressOrigin = "pressOrigin";

// Where a pressed button stood before the press moved its pivot to its centre.
struct PressOrigin {
  double x, y, pivotX, pivotY, scaleX, scaleY;
};

// Erasing the record makes a second call do nothing, so a button moved after its press is not
// thrown back to an outdated place.
void restoreButton(platform::ui::Button& b) {
  const PressOrigin* origin = b.extra<PressOrigin>(kPressOrigin);
  if (!origin) return;
  b.x = origin->x;
  b.y = origin->y;
  b.pivotX = origin->pivotX;
  b.pivotY = origin->pivotY;
  b.scaleX = origin->scaleX;
  b.scaleY = origin->scaleY;
  b.extraData.erase(kPressOrigin);
}
}  // namespace

// Raised before it is read, so the first view built gets ID 1.
uint32_t View::sUID = 0;

View::View(std::string viewName, std::string xmlFileName)
    : mXmlFileName(xmlFileName.empty() ? viewName : std::move(xmlFileName)), mID(++sUID) {
  // Moved only here because the initializer above still has to read viewName when no layout name
  // is given.
  name = std::move(viewName);
}

View::~View() = default;

void View::setHost(ViewHost* host) { gHost = host; }
ViewHost* View::host() { return gHost; }

// The view must already be owned by a shared_ptr, so this cannot be used from a constructor.
std::shared_ptr<View> View::self() { return std::static_pointer_cast<View>(shared_from_this()); }

double View::rootControlWidth() const { return mControl ? mControl->width() : 0; }

void View::open(ViewCallback onShown, ViewCallback onBuilt) {
  if (disposed()) {
    platform::runtime::trace("open view: " + name + " is disposed");
    return;
  }
  // The callbacks of a dropped request are dropped with it; only those of the pending one will
  // run.
  if (mWaitingOpen) return;
  if (isOpen()) {
    if (onShown) onShown(*this);
    mWaitingOpen = false;
    return;
  }
  mWaitingOpen = true;
  platform::runtime::trace("open view: " + name);
  // Reached with the view off its layer but its closing not complete, as in the 0.15 s after a
  // removal without a tween. Opening now would run into the releaseResource and releaseControl
  // that the completion still has to do.
  if (mInTransiction) {
    mSequence += scheduler().delayCall(kRetryDelay, [this, onShown, onBuilt] {
      // The retry is a new request of its own.
      mWaitingOpen = false;
      open(onShown, onBuilt);
    });
    return;
  }
  if (!gHost) {
    platform::runtime::trace("open view: no host for " + name);
    mWaitingOpen = false;
    return;
  }
  if (!mControlTextureNames) mControlTextureNames = gHost->layoutTextureNames(mXmlFileName);
  // Set before the call because loadResource may run its callback at once; set afterwards, it
  // would stay true and dispose would leave the textures held.
  mTexturesPending = true;
  loadResource(mSequence.guard([this, onShown, onBuilt] {
    mTexturesPending = false;
    openWithTextures(onShown, onBuilt);
  }));
}

void View::loadResource(std::function<void()> done) {
  std::vector<std::string> names = mPreloadResourceNames;
  const std::vector<std::string> none;
  const std::vector<std::string>& layout = mControlTextureNames ? *mControlTextureNames : none;
  if (!gHost || (names.empty() && layout.empty())) {
    done();
    return;
  }
  // Appended, not assigned: an opening that found no layer leaves its names held, and the next
  // release must give back those as well. With preload names a, b and layout names b, c the
  // request is a, b, b, c.
  mTakenPreloadNames.insert(mTakenPreloadNames.end(), names.begin(), names.end());
  mTakenControlNames.insert(mTakenControlNames.end(), layout.begin(), layout.end());
  names.insert(names.end(), layout.begin(), layout.end());
  gHost->loadTextures(names, std::move(done));
}

void View::releaseResource() {
  if (!gHost) return;
  // The records are emptied as they are read, so a further release, such as a dispose after a
  // closing, gives nothing back twice. Without a host they are kept.
  const auto preload = std::exchange(mTakenPreloadNames, {});
  const auto layout = std::exchange(mTakenControlNames, {});
  if (!preload.empty()) gHost->releaseTextures(preload);
  if (!layout.empty()) gHost->releaseTextures(layout);
}

void View::removePreloadResource(const std::string& textureName) {
  auto it = std::find(mPreloadResourceNames.begin(), mPreloadResourceNames.end(), textureName);
  if (it != mPreloadResourceNames.end()) mPreloadResourceNames.erase(it);
}

void View::openWithTextures(ViewCallback onShown, ViewCallback onBuilt) {
  if (disposed()) {
    // Disposed while its textures were coming: they go straight back.
    mWaitingOpen = false;
    releaseResource();
    return;
  }
  // onBuilt is scheduled only when initControl runs here, so a view that kept its tree at the last
  // closing opens again without that callback.
  if (!mControl) {
    initControl();
    if (onBuilt)
      mSequence += scheduler().delayCall(kBuildCallbackDelay, [this, onBuilt] {
        if (!disposed()) onBuilt(*this);
      });
  }
  if (isOpen() || !gHost) return;
  std::shared_ptr<display::Container> layer;
  // A layer that throws or is null ends the request, and both paths clear mWaitingOpen; left set,
  // it would make each later open return at once.
  try {
    layer = gHost->layer(mLayer);
  } catch (const std::exception& e) {
    platform::runtime::trace(std::string(e.what()));
    mWaitingOpen = false;
    return;
  }
  if (!layer) {
    mWaitingOpen = false;
    return;
  }
  openWithTransition(*layer, std::move(onShown));
}

void View::openWithTransition(display::Container& layer, ViewCallback onShown) {
  mInTransiction = true;
  // Held weakly so that the wait does not keep a layer alive; if it has gone by then, both flags
  // fall and the request ends.
  std::weak_ptr<display::Container> weakLayer =
      std::static_pointer_cast<display::Container>(layer.shared_from_this());
  mSequence += scheduler().delayCall(kAddDelay, [this, weakLayer, onShown] {
    auto layer = weakLayer.lock();
    if (!layer || disposed()) {
      mInTransiction = mWaitingOpen = false;
      return;
    }
    auto me = self();
    auto done = mSequence.guard([this] { finishOpenTransition(); });
    bool started = false;
    // A custom transition counts as started, so mInTransiction stays set until it calls done. One
    // that never does leaves close retrying every 0.5 s without end.
    const bool custom = mTransitionIn == TRANSITION_IN_CUSTOM && transitionInCustom;
    if (mTransitionIn == TRANSITION_FADE_IN) {
      started = TweenMaker::addChildByFadeIn(layer, me, done);
    } else if (mTransitionIn == TRANSITION_ZOOM_IN) {
      started = TweenMaker::addChildByZoomIn(layer, me, done);
    } else if (custom) {
      started = true;
    }
    // Being added runs the stage listeners: the manager's, then the view's,
    // which aligns it.
    if (!started || custom) layer->addChild(me);
    onViewShow();
    if (onShown) onShown(*this);
    mWaitingOpen = false;
    if (onShow) onShow(*this);
    if (gHost) gHost->updateFloatingButton(true);
    // A custom transition starts once the view has been shown, as the others do.
    if (custom) transitionInCustom(*layer, *this, done);
    // With no transition nothing calls finishOpenTransition, so the flag falls here and the map
    // layer rule is not applied.
    if (!started) mInTransiction = false;
  });
}

void View::finishOpenTransition() {
  mInTransiction = false;
  applyMapLayerRule();
}

void View::applyMapLayerRule() {
  auto panel = std::dynamic_pointer_cast<platform::ui::Panel>(mControl);
  if (!gHost || !panel || !panel->backgroundSkin() || mDoNotHideMapLayer) return;
  if (panel->width() < Constants::GameWidth) return;
  // This works both ways: a full-width panel lower than the stage makes the map layer visible,
  // while the early returns above leave it as it was.
  if (auto map = gHost->mapLayer()) map->visible = panel->height() < Constants::GameHeight;
}

void View::showMapLayer() {
  if (!gHost) return;
  auto map = gHost->mapLayer();
  if (map && !map->visible) map->visible = true;
}

void View::close(ViewCallback onClosed) {
  if (!isOpen()) {
    if (onClosed) onClosed(*this);
    return;
  }
  if (mInTransiction) {
    // The retry goes through the virtual close, so a subclass's override gets the request again.
    mSequence += scheduler().delayCall(kRetryDelay, [this, onClosed] { close(onClosed); });
    return;
  }
  closeWithTransition([this, onClosed](View&) {
    mWaitingOpen = false;
    releaseResource();
    if (onClosed) onClosed(*this);
  });
}

void View::closeWithTransition(ViewCallback closeStep) {
  onViewHide();
  mInTransiction = true;
  // The order matters. The callbacks run before releaseControl, so they can still read the control
  // tree. The flag falls last, so an open made from one of them on the removed view is retried 0.5
  // s later instead of running against a tree about to be released.
  auto complete = mSequence.guard([this, closeStep] {
    closeStep(*this);
    if (onClose) onClose(*this);
    if (mAutoReleaseControlWhenClose) releaseControl();
    mScope.clear();
    mInTransiction = false;
    if (gHost) gHost->updateFloatingButton(false);
  });
  // Leaving the parent may drop the last other reference, so this one keeps the view alive until
  // the function returns.
  auto me = self();
  const bool withTransition = mTransitionOut == TRANSITION_FADE_OUT ||
                              mTransitionOut == TRANSITION_ZOOM_OUT ||
                              (mTransitionOut == TRANSITION_OUT_CUSTOM && transitionOutCustom);
  // Done before the view starts to leave, so the map layer is already there when a fading or
  // shrinking view uncovers it.
  if (withTransition) showMapLayer();
  bool started = false;
  if (mTransitionOut == TRANSITION_FADE_OUT) {
    started = TweenMaker::removeChildByFadeOut(me, complete);
  } else if (mTransitionOut == TRANSITION_ZOOM_OUT) {
    started = TweenMaker::removeChildByZoomOut(me, complete);
  } else if (mTransitionOut == TRANSITION_OUT_CUSTOM && transitionOutCustom) {
    transitionOutCustom(*this, complete);
    started = true;
  }
  // Also covers a tween that did not start. The completion is still delayed, so on this path the
  // callbacks do not run inside the call to close.
  if (!started) {
    removeFromParent();
    mSequence += scheduler().delayCall(kCloseCompleteDelay, complete);
  }
}

void View::dispose() {
  // A closing that is completing still completes: its callbacks are owed.
  releaseControl();
  // The textures it holds go back now; those of a load in flight when they come.
  if (!mTexturesPending) releaseResource();
  mScope.clear();
  Sprite::dispose();
}

void View::initControl() {
  if (!gHost) return;
  auto tree = gHost->buildLayout(mXmlFileName, name);
  if (!tree) return;
  // updateAlign moves the root control and not the view, so the view itself has to stand at 0, 0
  // with scale 1 for those positions to fit its layer.
  x = y = 0;
  setScale(1);
  mControl = std::move(tree);
  addChild(mControl);
  // The fields must be bound before initSubControls and the wiring use them. All of this happens
  // before the view joins its layer, so the stage listeners catch the first adding too.
  bindControls();
  initSubControls();
  initEvent();
}

void View::releaseControl() {
  if (!mControl) return;
  // Undoes initControl backwards: the listeners go while the fields still point at the controls,
  // and the fields are cleared before the tree is disposed.
  disposeEvent();
  mControlScope.clear();
  disposeSubControls();
  unbindControls();
  removeChild(mControl, true);
  mControl.reset();
}

void View::initEvent() {
  mControlScope += addEventListener(display::EVENT_ADDED_TO_STAGE,
                                    [this](display::Event&) { onAddedToStage(); });
  mControlScope += addEventListener(display::EVENT_REMOVED_FROM_STAGE,
                                    [this](display::Event&) { onRemoveFromStage(); });
  if (mControl) initBtnTriggeredEvent(*mControl);
  wireControls();
}

void View::onAddedToStage() {
  updateAlign();
  events::UIEvent shown(events::UIEvent::UI_SHOW);
  dispatchEvent(shown);
}

void View::onRemoveFromStage() {
  events::UIEvent hidden(events::UIEvent::UI_HIDE);
  dispatchEvent(hidden);
}

void View::deepTouchable(display::DisplayObject* object, bool touchable) {
  if (!object) return;
  if (auto* container = dynamic_cast<display::Container*>(object))
    for (const auto& child : container->children()) deepTouchable(child.get(), touchable);
  object->touchable = touchable;
}

void View::initBtnTriggeredEvent(display::Container& container) {
  for (const auto& child : container.children()) {
    auto button = std::dynamic_pointer_cast<platform::ui::Button>(child);
    if (!button) continue;
    // A raw pointer is enough because the listener hangs on the very button it points to; a
    // captured shared_ptr would make the button keep itself alive.
    display::DisplayObject* target = button.get();
    // A button that already has a trigger listener, for example from initSubControls, which runs
    // earlier, is not routed to onBtnTriggered here, but it still gets the press effect.
    if (!button->hasEventListener(platform::ui::EVENT_TRIGGERED)) {
      mControlScope +=
          button->addEventListener(platform::ui::EVENT_TRIGGERED,
                                   [this, target](display::Event&) { onBtnTriggered(*target); });
    }
    mControlScope += button->addEventListener(display::EVENT_TOUCH, [](display::Event& e) {
      if (auto* touch = dynamic_cast<display::TouchEvent*>(&e)) onBtnTouch(*touch);
    });
  }
}

void View::onBtnTriggered(display::DisplayObject& target) {
  // A bound control that reports taps takes the press and ends the search, so the close rule below
  // is not reached for it.
  for (const BoundControl* b : mBound)
    if (b->object().get() == &target && b->reports() == Reports::Taps) return b->report();
  if (!mBtn_Close || &target != mBtn_Close.get()) return;
  if (onBtnClose)
    onBtnClose();
  else
    close();
}

// Restoring needs both the finger lifted and the shrinking finished, and whichever comes last
// calls restoreButton. A tap of 0.04 s is restored by the tween at 0.1 s, a press of 0.5 s by the
// lift.
void View::onBtnTouch(display::TouchEvent& event) {
  auto* button = dynamic_cast<platform::ui::Button*>(event.currentTarget());
  if (!button) return;
  const display::Touch* touch = event.getTouch(button);
  if (!touch || button->hasExtra(kNoEffect)) return;
  if (touch->phase == display::TouchPhase::Began) {
    // A further finger on a button already pressed (or still shrinking)
    // changes nothing: the press in progress restores it.
    if (flag(*button, kIsScaling) || flag(*button, kIsDown)) return;
    if (gHost) gHost->playSound("audio_button");
    button->extraData[kPressOrigin] = PressOrigin{button->x,      button->y,      button->pivotX,
                                                  button->pivotY, button->scaleX, button->scaleY};
    // Dividing by the scale gives the centre in the button's own coordinates, and the move of x
    // and y below makes up for the new pivot so the button does not jump. At width 100, scale 0.5
    // and pivot 0 the pivot becomes 100 and x grows by 50.
    const double px = button->width() / button->scaleX / 2;
    const double py = button->height() / button->scaleY / 2;
    button->x += (px - button->pivotX) * button->scaleX;
    button->y += (py - button->pivotY) * button->scaleY;
    button->pivotX = px;
    button->pivotY = py;
    button->extraData[kIsDown] = true;
    button->extraData[kIsScaling] = true;
    // The tree may be released during the 0.1 s, so the completion looks the button up again and
    // does nothing once it is gone.
    std::weak_ptr<platform::ui::Button> weak =
        std::static_pointer_cast<platform::ui::Button>(button->shared_from_this());
    auto tween = scheduler().tween(weak, 0.1, {{"scaleX", 0.9}, {"scaleY", 0.9}},
                                   display::Transitions::EASE_OUT);
    tween->onComplete = [weak] {
      auto b = weak.lock();
      if (!b) return;
      b->extraData[kIsScaling] = false;
      if (!flag(*b, kIsDown)) restoreButton(*b);
    };
  } else if (touch->phase == display::TouchPhase::Ended) {
    button->extraData[kIsDown] = false;
    if (!flag(*button, kIsScaling)) restoreButton(*button);
  }
}

void View::setAlign(uint32_t horizontal, uint32_t vertical, uint32_t side,
                    display::DisplayObjectPtr target, double horizontalSpace,
                    double verticalSpace) {
  mAlignFlag = horizontal | vertical | side;
  mAlignTarget = target;
  mAlignHorizontalSpace = horizontalSpace;
  mAlignVerticalSpace = verticalSpace;
  updateAlign();
}

void View::center() {
  // The defaults of setAlign apply, so an earlier target and earlier spaces are dropped.
  setAlign(Constants::AlignCenter, Constants::AlignMiddle, Constants::AlignInSide);
}

void View::updateAlign() {
  if (!mControl) return;
  display::Rect r{0, 0, Constants::GameWidth, Constants::GameHeight};
  // A target that no longer exists counts as none, and the stage is used.
  if (auto target = mAlignTarget.lock()) r = target->getBounds(target.get());
  const double w = mControl->width(), h = mControl->height();
  const double hs = mAlignHorizontalSpace, vs = mAlignVerticalSpace;
  const bool inside = (mAlignFlag & Constants::AlignInSide) != 0;
  // Centre wins over left, and left over right; with none of them the axis keeps its value. For a
  // target at x 0 with width 400, a control 100 wide and a space of 10, centre gives 160, left 10
  // inside and -110 outside, right 290 inside and 410 outside. The vertical axis works alike.
  if (mAlignFlag & Constants::AlignCenter)
    mControl->x = (r.width - w) / 2 + hs;
  else if (mAlignFlag & Constants::AlignLeft)
    mControl->x = inside ? hs : r.x - w - hs;
  else if (mAlignFlag & Constants::AlignRight)
    mControl->x = inside ? r.width - w - hs : r.x + r.width + hs;
  if (mAlignFlag & Constants::AlignMiddle)
    mControl->y = (r.height - h) / 2 + vs;
  else if (mAlignFlag & Constants::AlignTop)
    mControl->y = inside ? vs : r.y - h - vs;
  else if (mAlignFlag & Constants::AlignBottom)
    mControl->y = inside ? r.height - h - vs : r.y + r.height + vs;
}

void View::setModal(bool modal, uint32_t rgb, double alpha) {
  if (!modal) {
    if (mModalBackground) removeChild(mModalBackground, true);
    mModalBackground.reset();
    return;
  }
  // Raised before the comparison below, which would otherwise set a requested 0 against the stored
  // 0.01 and rebuild the quad at every call.
  alpha = std::max(0.01, alpha);
  if (mModalBackground && (mModalBackground->color != rgb || mModalBackground->alpha != alpha)) {
    removeChild(mModalBackground, true);
    mModalBackground.reset();
  }
  if (!mModalBackground) {
    mModalBackground =
        std::make_shared<display::Quad>(Constants::GameWidth, Constants::GameHeight, rgb);
    mModalBackground->alpha = alpha;
  }
  // Index 0 keeps the quad under the controls whichever is made first, since initControl appends
  // the tree. releaseControl does not touch it, so it is still there at the next opening.
  addChildAt(mModalBackground, 0);
}

}  // namespace quorvel::view
