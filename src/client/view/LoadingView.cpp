/*
 * Covers the screen with a looping effect while something loads, and closes itself once the load
 * is over. Showing it starts two timed calls: one makes the view visible after a delay, the other
 * keeps asking mLoading whether to close. A close that comes too early is held back and tried
 * again later, together with the callbacks gathered meanwhile.
 */
#include "client/view/LoadingView.h"

#include <utility>

#include "client/objects/Effect.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace quorvel::view {

namespace {
constexpr double kEffectX = 32;
constexpr double kEffectY = 68;

platform::runtime::Subscription later(double seconds, std::function<void()> fn) {
  auto* display = platform::display::DisplayFramework::current();
  return display ? display->scheduler().delayCall(seconds, std::move(fn))
                 : platform::runtime::Subscription{};
}
}  // namespace

LoadingView::LoadingView(std::string xmlFileName) : View(Key, std::move(xmlFileName)) {
  mTransitionIn = TRANSITION_NONE;
  mTransitionOut = TRANSITION_NONE;
  setModal(true);
}

LoadingView::~LoadingView() = default;

void LoadingView::onViewShow() {
  mClosePutOff = false;
  mPutOffCallbacks.clear();
  if (control()) {
    mEffect = objects::Effect::create("loading");
    mEffect->x = kEffectX;
    mEffect->y = kEffectY;
    mEffect->setAutoDispose(false);
    control()->addChild(mEffect);
    mEffect->play(nullptr, true);
  }
  visible = false;
  scope() += later(ShowDelay, [this] { visible = true; });
  scope() += platform::runtime::Runtime::current().timers().setInterval(CheckIntervalMs, [this] {
    // With no mLoading function set, the load counts as finished.
    if (!mLoading || !mLoading()) close();
  });
}

void LoadingView::onViewHide() {
  if (mEffect) {
    mEffect->release(true);
    mEffect.reset();
  }
}

void LoadingView::close(ViewCallback onClosed) {
  if (!isOpen() || !mustPutOffClose()) {
    View::close(std::move(onClosed));
    return;
  }
  // One put-off close at a time; later requests wait with it.
  if (onClosed) mPutOffCallbacks.push_back(std::move(onClosed));
  if (mClosePutOff) return;
  mClosePutOff = true;
  scope() += later(ClosePutOff, [this] {
    // Cleared before close is called again: if that close is put off too, a flag still set would
    // make it return without a new timer, and the callbacks would wait for nothing.
    mClosePutOff = false;
    auto callbacks = std::move(mPutOffCallbacks);
    mPutOffCallbacks.clear();
    close([callbacks](View& v) {
      for (const auto& c : callbacks) c(v);
    });
  });
}

}  // namespace quorvel::view
