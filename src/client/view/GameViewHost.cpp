#include "client/view/GameViewHost.h"

#include <exception>
#include <stdexcept>

#include "client/Game.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/LayoutGlue.h"
#include "client/view/View.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view {

void GameViewHost::install() {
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
  try {
    return utils::LayoutGlue::build(assets->getXMLObj(layoutName), viewName);
  } catch (const std::exception& e) {
    platform::runtime::trace("view " + viewName + ": no layout " + layoutName + ": " + e.what());
    return nullptr;
  }
}

void GameViewHost::playSound(const std::string& name) {
  auto* game = Game::instance();
  if (game && game->soundManager()) game->soundManager()->playAudioEffectc(name);
}

}  // namespace quorvel::view
