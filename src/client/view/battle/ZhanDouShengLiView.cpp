/*
 * Fills the result screen of a fight from plain values passed in by its setters, which do not
 * depend on each other. Reward icons are shown through mIcons, whose textures are released before
 * the base view lets go of its own resources.
 */
#include "client/view/battle/ZhanDouShengLiView.h"

#include "client/Constants.h"
#include "client/view/ViewHost.h"
#include "client/view/campaign/StarRow.h"
#include "client/view/components/Helper.h"

namespace quorvel::view {

namespace {
// The cast drops the fraction: 12.9 shows as 12.
std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }
}  // namespace

ZhanDouShengLiView::ZhanDouShengLiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("zhandou");
}

void ZhanDouShengLiView::initSubControls() {
  for (auto& s : mSlots) s.icon->setSourceName("");
}

void ZhanDouShengLiView::releaseResource() {
  mIcons.releaseAll();
  View::releaseResource();
}

void ZhanDouShengLiView::setSuccess(bool success) {
  mLab_ShiBaiXinXI->visible = !success;
  mImg_ShengLi->setSourceName(success ? "Text_pic_ShengLi" : "Text_pic_ShiBai");
  // The result sound plays from this setter, so calling it twice plays it twice; without a host
  // the view stays silent.
  if (ViewHost* h = host()) h->playSound(success ? "audio_winner" : "audio_loser");
}

void ZhanDouShengLiView::setEnemyLoss(double loss) { mLab_WenZi4->setText(wholeNumber(loss)); }
void ZhanDouShengLiView::setSelfLoss(double loss) { mLab_WenZi5->setText(wholeNumber(loss)); }
void ZhanDouShengLiView::setExp(double exp) { mLab_WenZi7->setText(wholeNumber(exp)); }

void ZhanDouShengLiView::setJiangLi(int index, const std::string& itemName, int itemIcon,
                                    int itemNum, int itemQuality) {
  // An index outside 0 to 4 is ignored.
  if (index < 0 || index >= Slots) return;
  auto& s = mSlots[static_cast<size_t>(index)];
  const bool shown = !itemName.empty() && itemName != "ERROR";
  s.name->visible = s.count->visible = s.frame->visible = shown;
  s.icon->visible = s.stars->visible = shown;
  if (!shown) {
    s.name->setText("");
    // A hidden slot keeps its old icon and count text; both are set again when a reward fills it.
    components::Helper::setQualityStars(*s.stars, 0, "Img_Star");
    return;
  }
  s.name->setText(itemName);
  // A single item shows no number.
  s.count->setText(itemNum > 1 ? std::to_string(itemNum) : "");
  mIcons.show(*this, *s.icon, components::HeldTextures::itemIcon112(itemIcon));
  campaign::setCentredStars(*s.stars, itemQuality, "Img_Star");
}

}  // namespace quorvel::view
