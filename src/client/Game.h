#pragma once
// The game root: the display framework's root object with the nine display
// layers, and the single owner of the asset stores, the tables, the session
// and the managers, which it creates once, in a fixed order, after the
// start-up assets have loaded.
#include <memory>
#include <string>
#include <vector>

#include "client/Context.h"
#include "client/model/TableSource.h"
#include "platform/display/Container.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class QuorvelTheme;
}

namespace quorvel {
namespace utils {
class AssetsLoader;
class AssetsManager;
class TextTable;
class DataTable;
}  // namespace utils
namespace net {
class XNet;
}
namespace model {
class ModelManager;
}
namespace view {
class ViewManager;
}
namespace controller {
class ControllerManager;
class MessageSource;
}  // namespace controller
namespace scenes {
class SceneManager;
}
namespace sounds {
class SoundManager;
}
class GameViewHost;

class Game : public platform::display::Sprite {
 public:
  // The client's exit code when a start-up file is missing or unreadable.
  static constexpr int StartupFailedExitCode = 2;

  Game();
  ~Game() override;

  // The display framework's current root; null until it has been created.
  static Game* instance();
  // The start-up asset store; null until start has run.
  static const std::shared_ptr<utils::AssetsLoader>& assets();

  // Called once by the document class: 0.5 s after the display framework
  // starts, queues the start-up assets, makes the UI theme and loads them;
  // then initialises the layout builder, runs init, and fetches the server
  // list, whose completion hands over to the login flow's prologue. When a
  // file of the list is missing or unreadable it names each such file in the
  // trace and ends the run with StartupFailedExitCode instead.
  void start(std::shared_ptr<platform::display::Texture> background,
             std::shared_ptr<utils::AssetsLoader> loader);
  // Creates everything the root owns; called once, by start.
  void init();

  // The layer of that index (0 bottom to 8 top); throws
  // "Out of game layer indies: " and the index outside 0 to 8.
  const std::shared_ptr<platform::display::Sprite>& getLayer(int index) const;
  const std::shared_ptr<platform::display::Sprite>& layerBottom() const { return getLayer(0); }
  const std::shared_ptr<platform::display::Sprite>& layerMap() const { return getLayer(1); }
  const std::shared_ptr<platform::display::Sprite>& layerUI1() const { return getLayer(3); }
  const std::shared_ptr<platform::display::Sprite>& layerUI2() const { return getLayer(4); }
  const std::shared_ptr<platform::display::Sprite>& layerUI3() const { return getLayer(5); }
  const std::shared_ptr<platform::display::Sprite>& layerLoading() const { return getLayer(7); }
  const std::shared_ptr<platform::display::Sprite>& layerTop() const { return getLayer(8); }

  // Null before init has created them; the on-demand store exists from the start.
  scenes::SceneManager* sceneManager() const { return mSceneManager.get(); }
  view::ViewManager* viewManager() const { return mViewManager.get(); }
  controller::ControllerManager* controllerManager() const { return mControllerManager.get(); }
  model::ModelManager* modelManager() const { return mModelManager.get(); }
  sounds::SoundManager* soundManager() const { return mSoundManager.get(); }
  net::XNet* session() const { return mNet.get(); }
  // The session as controllers subscribe to it; null before the session exists.
  controller::MessageSource* sessionMessages() const { return mSessionMessages.get(); }
  utils::TextTable* textTable() const { return mTextTable.get(); }
  utils::DataTable* dataTable() const { return mDataTable.get(); }
  utils::AssetsManager* assetsManager() const { return mAssetsMgr.get(); }
  // Null until start has queued the start-up assets.
  platform::ui::QuorvelTheme* uiTheme() const { return mUiTheme.get(); }

  // What the controllers and the screens' host work with; filled by init,
  // piece by piece, in the order the pieces are made.
  Context& context() { return mContext; }

  // Suspend and resume of the background music (nothing before the sound manager exists).
  void stopMusicForSuspend();
  void resumeMusicAfterSuspend();

  // The client version: the third part of a dotted version number, 0 without one.
  static int clientVersion(const std::string& versionNumber);
  // The start-up assets, in the order they are queued.
  static const std::vector<std::string>& startupAssetList();

 private:
  void showPrologue();
  // False, after naming every file of the start-up list that did not load
  // and asking the run to end, when there is one.
  bool startupFilesLoaded();

  std::vector<std::shared_ptr<platform::display::Sprite>> mLayers;
  Context mContext;
  std::unique_ptr<GameViewHost> mViewHost;
  std::shared_ptr<utils::AssetsManager> mAssetsMgr;
  std::shared_ptr<platform::ui::QuorvelTheme> mUiTheme;
  std::shared_ptr<utils::TextTable> mTextTable;
  std::shared_ptr<utils::DataTable> mDataTable;
  // The models read the tables and texts through this while the game lives.
  std::unique_ptr<model::TableSource::Use> mTableSource;
  std::shared_ptr<net::XNet> mNet;
  std::shared_ptr<controller::MessageSource> mSessionMessages;
  std::shared_ptr<model::ModelManager> mModelManager;
  std::shared_ptr<view::ViewManager> mViewManager;
  std::shared_ptr<controller::ControllerManager> mControllerManager;
  std::shared_ptr<scenes::SceneManager> mSceneManager;
  std::shared_ptr<sounds::SoundManager> mSoundManager;
  bool mStarted = false;
  bool mInitialised = false;
  // The root's own delayed calls and callbacks; declared last, so it is the
  // first to go and nothing it holds reaches a half-destroyed root.
  platform::runtime::Scope mScope;
};

}  // namespace quorvel
