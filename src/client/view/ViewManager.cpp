/*
 * Creates screens on demand, caches them by key and can dispose them once they have left the
 * stage. getView puts two stage listeners on each new screen, and these fill mInStageViews, which
 * batch closing and the stage queries read. Leaving the stage takes a screen off that table and,
 * if it is marked autoDispose, schedules a check that drops it from mViews unless it was reopened
 * or replaced meanwhile. removeView skips the delay and tears the screen down at once.
 */
#include "client/view/ViewManager.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "client/Constants.h"
#include "client/view/ViewHost.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

ViewManager::ViewManager() : ViewManager(Constants::ViewTypes()) {}

// The registry is kept by reference, so the map must outlive the manager.
ViewManager::ViewManager(const std::map<std::string, ViewType>& registry) : mRegistry(registry) {
  convertViewsXMLToObject();
}

void ViewManager::convertViewsXMLToObject() {
  ViewHost* host = View::host();
  if (!host) return;
  for (const auto& [key, type] : mRegistry) {
    const std::string& layout = type.xml ? *type.xml : key;
    try {
      host->convertLayout(layout);
    } catch (const std::exception& e) {
      // An error, not a note: the screen would open empty, or not at all.
      platform::runtime::trace("ViewManager: error: the layout " + layout + " of view " + key +
                               " cannot be converted: " + e.what());
    }
  }
}

std::shared_ptr<View> ViewManager::getView(const std::string& key) {
  if (auto it = mViews.find(key); it != mViews.end()) return it->second.view;
  auto type = mRegistry.find(key);
  if (type == mRegistry.end() || !type->second.clazz)
    throw std::invalid_argument("unknown view key: " + key);
  auto view = type->second.clazz();
  if (!view) throw std::runtime_error("view class made nothing for key: " + key);
  // Added before any listener of the screen's own, so the table already
  // holds a screen when its handlers run.
  auto listeners = std::make_unique<platform::runtime::Scope>();
  // The listeners take a bare pointer, since a shared one would let the screen's own listeners
  // keep it alive.
  View* raw = view.get();
  *listeners +=
      view->addEventListener(platform::display::EVENT_ADDED_TO_STAGE, [this, raw, key](auto&) {
        // Only the instance cached under the key may enter the table, so the event is passed over
        // when the entry is absent or holds another screen.
        if (auto it = mViews.find(key); it != mViews.end() && it->second.view.get() == raw)
          mInStageViews[key] = it->second.view;
      });
  *listeners +=
      view->addEventListener(platform::display::EVENT_REMOVED_FROM_STAGE, [this, raw, key](auto&) {
        // Leaving the stage clears the table entry in either case; a screen without autoDispose
        // stays in mViews, so the next getView returns the same object.
        mInStageViews.erase(key);
        if (!raw->autoDispose()) return;
        if (auto it = mViews.find(key); it != mViews.end() && it->second.view.get() == raw)
          disposeLater(it->second.view, key, 0.15);
      });
  mViews.emplace(key, Entry{view, std::move(listeners)});
  return view;
}

void ViewManager::disposeLater(const std::shared_ptr<View>& screen, const std::string& key,
                               double delay) {
  // The pending call holds the screen weakly, so waiting does not prolong its life, and it is kept
  // in mScope, so it goes with the manager.
  mScope += platform::display::DisplayFramework::current()->scheduler().delayCall(
      delay, [this, weak = std::weak_ptr<View>(screen), key] {
        auto view = weak.lock();
        auto it = mViews.find(key);
        if (!view || it == mViews.end() || it->second.view != view) return;
        // Opened again meanwhile (from its own close callback, say): it stays,
        // and goes when it next leaves the stage.
        if (view->isOpen() || view->waitingOpen()) return;
        // Its closing has not completed yet (it completes in this same
        // instant): the callbacks it owes come first, then the next frame decides.
        if (view->inTransition()) return disposeLater(view, key, 0);
        // The entry leaves the map before dispose runs, so code called from dispose that asks for
        // the key gets a new screen, not the one being torn down.
        auto gone = std::move(it->second);
        mViews.erase(it);
        gone.view->dispose();
      });
}

void ViewManager::removeView(const std::string& key) {
  auto it = mViews.find(key);
  if (it == mViews.end()) return;
  auto gone = std::move(it->second);
  mViews.erase(it);
  // With the listeners gone first, removeFromParent no longer reaches the handler that updates
  // mInStageViews, so the table is cleared by hand.
  gone.listeners.reset();
  mInStageViews.erase(key);
  gone.view->removeFromParent();
  gone.view->dispose();
}

std::shared_ptr<View> ViewManager::openView(const std::string& key, View::ViewCallback onShown,
                                            View::ViewCallback onBuilt,
                                            View::ViewCallback onClosed) {
  auto view = getView(key);
  view->open(std::move(onShown), std::move(onBuilt));
  view->onClose = std::move(onClosed);
  return view;
}

void ViewManager::closeView(const std::string& key, View::ViewCallback onClosed) {
  auto it = mViews.find(key);
  if (it == mViews.end() || !it->second.view->isOpen()) return;
  it->second.view->close(std::move(onClosed));
}

void ViewManager::batchCloseView(uint32_t flag, std::function<void()> callback) {
  // Collected first, because closing can take a screen off the stage and so erase from
  // mInStageViews in the middle of the loop. One shared bit is enough: flags 6 match a flag of 2,
  // flags 4 do not.
  std::vector<std::shared_ptr<View>> closing;
  for (const auto& [key, view] : mInStageViews)
    if (flag == Constants::ViewBatchClose_FORCE || (view->batchCloseFlags() & flag) != 0)
      closing.push_back(view);
  if (closing.empty()) {
    if (callback)
      mScope +=
          platform::display::DisplayFramework::current()->scheduler().delayCall(0.1, callback);
    return;
  }
  // Last in key order, as the table is a sorted map, and not necessarily the last to finish: the
  // callback runs when this one completes. The pointer is only compared.
  const View* last = closing.back().get();
  for (const auto& view : closing) {
    platform::runtime::trace("batch closing: " + view->name);
    auto closed = [last, callback](View& v) {
      platform::runtime::trace("batch closed: " + v.name);
      if (&v != last) return;
      platform::runtime::trace("last batch closed: " + v.name);
      if (callback) callback();
    };
    if (flag == Constants::ViewBatchClose_FORCE)
      view->forceClose(closed);
    else
      view->close(closed);
  }
}

bool ViewManager::hasFullScreenViewInStage() const {
  for (const auto& [key, view] : mInStageViews)
    if (view->rootControlWidth() >= Constants::GameWidth && !view->ignoreHideZarnBtnRequest())
      return true;
  return false;
}

bool ViewManager::isViewInStage(const std::string& key) const {
  return mInStageViews.count(key) != 0;
}

std::shared_ptr<View> ViewManager::getInStageView(const std::string& key) const {
  auto it = mInStageViews.find(key);
  return it == mInStageViews.end() ? nullptr : it->second;
}

}  // namespace quorvel::view
