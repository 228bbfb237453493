#pragma once
// The one owner of the screens: makes each screen from the registry the first
// time its key is asked for and keeps it, opens and closes screens by key,
// and keeps the table of the screens on the stage. A screen counts as on the
// stage from being added to its layer (before its opening transition) until
// it leaves its layer (before its closing completes).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewFactory.h"
#include "platform/runtime/Scope.h"

namespace quorvel::view {

class ViewManager {
 public:
  // The registry is the game's unless another is given (tests). Converts
  // every registered layout (convertViewsXMLToObject).
  ViewManager();
  explicit ViewManager(const std::map<std::string, ViewType>& registry);

  // Converts the layout of every registered key (its entry's layout name, or
  // the key) once, through the screens' host. A layout missing or broken is
  // one trace line, "ViewManager: error: ...", naming it, the key and what
  // the host says (the running client's names the file); the others are
  // converted all the same.
  void convertViewsXMLToObject();

  // The cached screen, or a new one; throws for a key the registry lacks.
  std::shared_ptr<View> getView(const std::string& key);
  // Forgets the screen, removes the manager's listeners from it, takes it
  // off its parent and disposes it; nothing for a key never made.
  void removeView(const std::string& key);
  // getView, then open with the show and build callbacks; the close
  // callback replaces the screen's onClose (also when null).
  std::shared_ptr<View> openView(const std::string& key, View::ViewCallback onShown = nullptr,
                                 View::ViewCallback onBuilt = nullptr,
                                 View::ViewCallback onClosed = nullptr);
  // Closes the screen when it exists and is open; otherwise nothing, and the
  // callback is not called.
  void closeView(const std::string& key, View::ViewCallback onClosed = nullptr);

  // Closes every screen on the stage whose batch-close flags share a bit
  // with the flag (all of them for ViewBatchClose_FORCE); the callback
  // follows the completion of the last one asked, or comes 0.1 s later when
  // there is none.
  void batchCloseView(uint32_t flag, std::function<void()> callback = nullptr);

  bool isViewInStage(const std::string& key) const;
  // Some screen on the stage is at least the stage's width and does not
  // ignore the floating-button request.
  bool hasFullScreenViewInStage() const;
  std::shared_ptr<View> getInStageView(const std::string& key) const;

 private:
  // Disposes and forgets the screen after the delay (s), unless it is open
  // or opening again by then.
  void disposeLater(const std::shared_ptr<View>& screen, const std::string& key, double delay);

  const std::map<std::string, ViewType>& mRegistry;
  struct Entry {
    std::shared_ptr<View> view;
    std::unique_ptr<platform::runtime::Scope> listeners;
  };
  std::map<std::string, Entry> mViews;
  std::map<std::string, std::shared_ptr<View>> mInStageViews;
  // The stage listeners on the screens; declared last, so it goes first.
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::view
