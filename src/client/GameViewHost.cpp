/*
 * Answers what the screens ask for by passing each request on to the game root's layers, or to a
 * store or manager reached through the context. The context is filled piece by piece, so a method
 * that may be called early tests for the piece it needs and otherwise gives null, an empty list or
 * no effect. A layout that cannot be read or built becomes a trace line in the building methods,
 * while convertLayout lets the failure out to its caller.
 */
#include "client/GameViewHost.h"

#include <exception>
#include <stdexcept>

#include "client/Context.h"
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

namespace quorvel {

using view::View;

GameViewHost::GameViewHost(Game& game, Context& context) : mGame(game), mContext(context) {}

GameViewHost::~GameViewHost() {
  // Clears the registration only while it still points here, so a host installed later survives
  // the end of this one.
  if (View::host() == this) View::setHost(nullptr);
}

void GameViewHost::install() { View::setHost(this); }

std::shared_ptr<platform::display::Container> GameViewHost::layer(int index) {
  // The root throws for an index outside 0 to 8, and that exception goes straight through to the
  // view.
  return mGame.getLayer(index);
}

std::shared_ptr<platform::display::Container> GameViewHost::buildLayout(
    const std::string& layoutName, const std::string& viewName) {
  if (!mContext.assetsPtr) return nullptr;
  // Both the lookup of the layout and the building may throw; either way the view gets null and
  // the trace names view and layout together.
  try {
    return utils::LayoutGlue::build(mContext.assets().getXMLObj(layoutName), viewName);
  } catch (const std::exception& e) {
    platform::runtime::trace("view " + viewName + ": no layout " + layoutName + ": " + e.what());
    return nullptr;
  }
}

void GameViewHost::updateFloatingButton(bool afterShowing) {
  if (!mContext.scenesPtr || !mContext.screensPtr || !mContext.controllersPtr) return;
  const auto& scene = mContext.scenes().currentScene();
  if (!scene || scene->id() != 2) return;  // the city
  auto zarn = mContext.controllers().zarnController();
  if (!zarn) return;
  // afterShowing picks the direction: showing a view can only hide the button, closing one can
  // only bring it back. If a view closes while another full-screen one remains, covered is still
  // true and the button stays hidden.
  const bool covered = mContext.screens().hasFullScreenViewInStage();
  if (afterShowing && covered) zarn->hideFlotButton();
  if (!afterShowing && !covered) zarn->showFlotButton();
}

void GameViewHost::playSound(const std::string& name) {
  if (mContext.hasSound()) mContext.sound().playAudioEffectc(name);
}

void GameViewHost::convertLayout(const std::string& layoutName) {
  auto& assets = mContext.assets();
  // Every screen's layout is a file of the pack's ui folder, loaded whole at start-up.
  const std::string file = utils::packFile(assets.packFolder, "assets/ui/" + layoutName + ".xml");
  // A pointer, because the layout found inside the try block is needed after it, and a reference
  // could not be bound late.
  const utils::LayoutNode* layout = nullptr;
  try {
    layout = &assets.getXMLObj(layoutName);
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  // The root's kind can be judged only when a builder is installed; without one the check is
  // skipped and finding the layout is enough.
  if (auto* builder = utils::LayoutGlue::builder();
      builder && !builder->properties().kind(layout->nodename))
    throw std::runtime_error(file + ": its root <" + layout->nodename + "> is no control");
}

std::vector<std::string> GameViewHost::layoutTextureNames(const std::string& layoutName) {
  if (!mContext.assetsPtr) return {};
  try {
    return utils::LayoutGlue::textureNames(mContext.assets().getXMLObj(layoutName));
  } catch (const std::exception& e) {
    platform::runtime::trace("no layout " + layoutName + ": " + e.what());
    return {};
  }
}

void GameViewHost::loadTextures(const std::vector<std::string>& names, std::function<void()> done) {
  if (!mContext.assetsManagerPtr) {
    // With no manager there is nothing to wait for: done runs before this call returns, so the
    // caller must be ready for that.
    if (done) done();
    return;
  }
  mContext.assetsManager().loadTextures(names, std::move(done));
}

void GameViewHost::releaseTextures(const std::vector<std::string>& names) {
  if (mContext.assetsManagerPtr) mContext.assetsManager().releaseTextures(names);
}

std::shared_ptr<platform::display::Texture> GameViewHost::getTexture(const std::string& name) {
  return mContext.assetsPtr ? mContext.assets().getTexture(name) : nullptr;
}

std::shared_ptr<platform::display::Container> GameViewHost::buildLayoutPart(
    const std::string& layoutName, const std::string& partName) {
  if (!mContext.assetsPtr) return nullptr;
  try {
    return utils::LayoutGlue::buildPart(mContext.assets().getXMLObj(layoutName), partName,
                                        layoutName);
  } catch (const std::exception& e) {
    platform::runtime::trace("no layout " + layoutName + " for its part " + partName + ": " +
                             e.what());
    return nullptr;
  }
}

}  // namespace quorvel
