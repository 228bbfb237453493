/*
 * Puts a texture behind a login screen as a pooled image and later takes it away again. The caller
 * keeps the returned pointer between the two calls and hands it back for release, since nothing is
 * stored here.
 */
#include "client/view/login/LoginScreenParts.h"

#include "client/Constants.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/display/Image.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::login {

using utils::pool::ObjectPool;

std::shared_ptr<platform::display::Image> LoginScreenParts::setStageBackground(
    platform::display::Container& root, const std::string& texture) {
  auto* panel = dynamic_cast<platform::ui::Panel*>(&root);
  ViewHost* host = View::host();
  auto picture = host ? host->getTexture(texture) : nullptr;
  // Both checks come before the pool is asked, so a failed call has taken no image that would need
  // giving back.
  if (!panel || !picture) {
    platform::runtime::trace("view " + root.name + ": no background " + texture);
    return nullptr;
  }
  auto image = ObjectPool::createImage(picture);
  image->setWidth(Constants::GameWidth);
  image->setHeight(Constants::GameHeight);
  panel->setBackgroundSkin(image);
  return image;
}

void LoginScreenParts::releaseStageBackground(platform::display::Container& root,
                                              std::shared_ptr<platform::display::Image>& image) {
  if (!image) return;
  // The panel lets go of the picture before the pool gets it back; otherwise it could go on
  // showing an image already handed to another user.
  if (auto* panel = dynamic_cast<platform::ui::Panel*>(&root)) panel->setBackgroundSkin(nullptr);
  ObjectPool::releaseImage(image);
  // Clears the caller's own pointer, so a second release returns at the first line.
  image.reset();
}

}  // namespace quorvel::view::login
