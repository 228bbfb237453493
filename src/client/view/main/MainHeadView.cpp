/*
 * Fills the head bar with the lord's portrait, name, level and experience, and takes the
 * portrait's skins off again when the controls are disposed of.
 */
#include "client/view/main/MainHeadView.h"

#include "client/view/ViewHost.h"

#include <memory>

#include "client/view/main/Pictures.h"
#include "platform/display/Image.h"
#include "platform/display/filters/ColorFilter.h"

namespace quorvel::view {

MainHeadView::MainHeadView() : MainBarView(Key) {}

void MainHeadView::setFigure(int kingdom) {
  auto texture = host() ? host()->getTexture(main::kingHeadName(kingdom)) : nullptr;
  // Without a texture the portrait keeps the skins it had.
  if (!texture) return;
  auto up = std::make_shared<platform::display::Image>(texture);
  // Each state needs its own image, since the filter belongs to the image: with one shared image
  // the portrait would be brightened when not pressed too.
  auto down = std::make_shared<platform::display::Image>(texture);
  auto brighter = std::make_shared<platform::display::ColorFilter>();
  brighter->setBrightness(PressedBrightness);
  down->filter = std::move(brighter);
  mImgHead->setSkin("up", std::move(up));
  mImgHead->setSkin("down", std::move(down));
}

void MainHeadView::setKingName(const std::string& name) { mLabelName->setText(name); }

void MainHeadView::setLevel(int level) { mLabelLv->setText("Lv." + std::to_string(level)); }

void MainHeadView::setMaxExp(double maxExp) { mProgressLv->setMaximum(maxExp); }

void MainHeadView::setExp(double exp) { mProgressLv->setValue(exp); }

void MainHeadView::disposeSubControls() {
  // The button lets go of both images made in setFigure, so a new build needs setFigure again.
  mImgHead->setSkin("up", nullptr);
  mImgHead->setSkin("down", nullptr);
}

}  // namespace quorvel::view
