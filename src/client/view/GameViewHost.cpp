/*
 * Connects the screens to the running game: layers, layouts, sounds, textures and the floating
 * button all go through the current Game instance or its start-up assets. Each call looks these up
 * afresh, since they may not exist yet or any more. Where they are absent, most calls do nothing
 * or return an empty result, but layer and convertLayout throw.
 */
#include "client/view/GameViewHost.h"

#include <exception>
#include <stdexcept>

#include "client/Game.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/ZarnController.h"
#include "client/scenes/Scene.h"
#include "client/scenes/SceneManager.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/PackFile.h"
#include "client/view/View.h"
#include "client/view/ViewManager.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/LayoutBuilder.h"

namespace quorvel::view {

void GameViewHost::install() {
  // The host is static because View is given its bare address; a second install hands over the
  // same object.
  static GameViewHost host;
  View::setHost(&host);
}

std::shared_ptr<platform::display::Container> GameViewHost::layer(int index) {
  auto* game = Game::instance();
  if (!game) throw std::runtime_error("no game root for layer " + std::to_string(index));
  return game->getLayer(index);
}

std::shared_ptr<platform::display::Container> GameViewHost::buildLayout(
    const std::string& layoutName, const std::string& viewName) {
  const auto& assets = Game::assets();
  if (!assets) return nullptr;
  // A layout that can't be found or built becomes a trace line and a null result, so the caller
  // has to test for null.
  try {
    return utils::LayoutGlue::build(assets->getXMLObj(layoutName), viewName);
  } catch (const std::exception& e) {
    platform::runtime::trace("view " + viewName + ": no layout " + layoutName + ": " + e.what());
    return nullptr;
  }
}

// Showing a view can only hide the button, and closing one can only bring it back. With two
// full-screen views open, closing one still leaves covered true, so the button stays hidden until
// the second goes too.
void GameViewHost::updateFloatingButton(bool afterShowing) {
  auto* game = Game::instance();
  if (!game || !game->sceneManager() || !game->viewManager() || !game->controllerManager()) return;
  const auto& scene = game->sceneManager()->currentScene();
  if (!scene || scene->id() != 2) return;  // the city
  auto zarn = game->controllerManager()->zarnController();
  if (!zarn) return;
  const bool covered = game->viewManager()->hasFullScreenViewInStage();
  if (afterShowing && covered) zarn->hideFlotButton();
  if (!afterShowing && !covered) zarn->showFlotButton();
}

void GameViewHost::playSound(const std::string& name) {
  auto* game = Game::instance();
  if (game && game->soundManager()) game->soundManager()->playAudioEffectc(name);
}

// Checks a layout without building it: returning normally means it passed, and each failure in the
// layout is thrown with its file path in front. The root's kind is tested only when a layout
// builder exists.
void GameViewHost::convertLayout(const std::string& layoutName) {
  const auto& assets = Game::assets();
  if (!assets) throw std::runtime_error("no start-up assets");
  // Every screen's layout is a file of the pack's ui folder, loaded whole at start-up.
  const std::string file = utils::packFile(assets->packFolder, "assets/ui/" + layoutName + ".xml");
  // A pointer, because the node is found inside the try block but still needed after it.
  const utils::LayoutNode* layout = nullptr;
  try {
    layout = &assets->getXMLObj(layoutName);
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  if (auto* builder = utils::LayoutGlue::builder();
      builder && !builder->properties().kind(layout->nodename))
    throw std::runtime_error(file + ": its root <" + layout->nodename + "> is no control");
}

std::vector<std::string> GameViewHost::layoutTextureNames(const std::string& layoutName) {
  const auto& assets = Game::assets();
  if (!assets) return {};
  try {
    return utils::LayoutGlue::textureNames(assets->getXMLObj(layoutName));
  } catch (const std::exception& e) {
    platform::runtime::trace("no layout " + layoutName + ": " + e.what());
    return {};
  }
}

void GameViewHost::loadTextures(const std::vector<std::string>& names, std::function<void()> done) {
  auto* game = Game::instance();
  if (!game || !game->assetsManager()) {
    // done runs even though nothing was loaded; otherwise a caller waiting for its textures would
    // never go on.
    if (done) done();
    return;
  }
  game->assetsManager()->loadTextures(names, std::move(done));
}

void GameViewHost::releaseTextures(const std::vector<std::string>& names) {
  auto* game = Game::instance();
  if (game && game->assetsManager()) game->assetsManager()->releaseTextures(names);
}

}  // namespace quorvel::view
