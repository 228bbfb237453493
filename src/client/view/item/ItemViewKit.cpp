/*
 * Item screens draw through these free functions, which keep no state of their own. Images and
 * effects come from the object pool, styles from the shared format registry and textures from the
 * current view host. Where the style, texture or effect cannot be had, the function returns with
 * the widget as it was.
 */
#include "client/view/item/ItemViewKit.h"

#include <cmath>

#include "client/Constants.h"
#include "client/model/ItemModel.h"
#include "client/objects/Effect.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::item {

void showItemIcon(platform::ui::ImageLoader& image, int icon) {
  if (icon == Constants::ItemIcon_Null) {
    image.setSourceName("");
    return;
  }
  image.setSourceName(icon == Constants::ItemIcon_Gold ? "Icon_gold_56x56"
                                                       : model::ItemModel::iconNameOf(icon));
}

void setStyle(platform::ui::Label& label, const std::string& style) {
  if (auto f = platform::display::TextFormatRegistry::shared().find(style)) label.setFormat(*f);
}

void setPanelSkin(platform::ui::Panel& panel, const std::string& texture) {
  ViewHost* host = View::host();
  auto picture = host ? host->getTexture(texture) : nullptr;
  if (!picture) {
    platform::runtime::trace("item cell: no texture " + texture);
    return;
  }
  // The picture is given the size the panel has at this moment, so the panel needs its final size
  // before the call.
  const double w = panel.width(), h = panel.height();
  auto image = utils::pool::ObjectPool::createImage(picture);
  image->setWidth(w);
  image->setHeight(h);
  panel.setBackgroundSkin(image);
}

void playItemEffect(platform::display::Container& on, const std::string& name, double x, double y) {
  auto effect = utils::pool::ObjectPool::createEffect(name);
  if (!effect) return;
  effect->x = x;
  effect->y = y;
  on.addChild(effect);
  // The callback holds the effect weakly, so it cannot keep the effect alive; one already gone
  // when the callback runs is skipped.
  std::weak_ptr<objects::Effect> weak = effect;
  effect->play([weak] {
    if (auto e = weak.lock()) e->removeFromParent(false);
  });
}

std::string signedText(double value) {
  // The fraction is dropped toward zero before the sign is chosen: 12.9 gives "+12", -3.7 gives
  // "-3", and both 0.6 and -0.6 give an empty text.
  const auto whole = static_cast<long long>(std::trunc(value));
  if (whole == 0) return {};
  return (whole > 0 ? "+" : "-") + std::to_string(std::llabs(whole));
}

}  // namespace quorvel::view::item
