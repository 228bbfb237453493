/*
 * Shows two general cards with the costs between them, and runs one effect over the screen. The
 * effect plays when the screen shows and again through playEffectAndClose(), which closes the
 * screen at its end. Both plays share the object in mEffect, which lives from the first play until
 * the screen hides.
 */
#include "client/view/military/WuJiangZhuanShengView.h"

#include <algorithm>
#include <utility>

#include "client/Constants.h"
#include "client/objects/Effect.h"
#include "client/view/military/MilitaryViewKit.h"

namespace quorvel::view::military {

WuJiangZhuanShengView::WuJiangZhuanShengView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource(ItemIcon);
}

WuJiangZhuanShengView::~WuJiangZhuanShengView() = default;

// Fills the parts that both cards have in common; setGeneral1 and setGeneral2 add the three
// attributes themselves.
void WuJiangZhuanShengView::card(const Card& c, platform::ui::Label& name,
                                 platform::ui::ImageLoader& head, platform::ui::ImageLoader& star,
                                 platform::ui::Panel& hun) {
  name.setText(c.name);
  showGeneralHead(head, c.figure);
  star.visible = c.quality > 0;
  // The star icons stop at 5, so quality 7 uses "Icon_star_shu5". Quality 0 hides the star and
  // leaves its source alone.
  if (c.quality > 0) star.setSourceName("Icon_star_shu" + std::to_string(std::min(c.quality, 5)));
  hun.visible = c.stren > 0;
  if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(hun.getChildByName("Lab_Hun")))
    label->setText(std::to_string(c.stren));
}

void WuJiangZhuanShengView::setGeneral1(const Card& c) {
  card(c, *mLabel_Name, *mImg_Head, *mImg_Star1, *mPanel_Hun1);
  mLabel_Tongshuai->setText(std::to_string(c.command));
  mLabel_YongWu->setText(std::to_string(c.force));
  mLabel_ZhiMou->setText(std::to_string(c.brains));
}

void WuJiangZhuanShengView::setGeneral2(const Card& c) {
  card(c, *mLabel_Name1, *mImg_Head1, *mImg_Star2, *mPanel_Hun2);
  mLabel_Tongshuai1->setText(std::to_string(c.command));
  mLabel_YongWu1->setText(std::to_string(c.force));
  mLabel_ZhiMou1->setText(std::to_string(c.brains));
}

namespace {
// The amount stays the same in both cases; only the text format changes, blue when there is enough
// and red when there is not.
void cost(platform::ui::Label& label, int amount, bool enough) {
  setTextFormat(label, enough ? "数字蓝-24" : "数字红-24");
  label.setText(std::to_string(amount));
}
}  // namespace

void WuJiangZhuanShengView::setItem(int needed, bool enough) {
  cost(*mLabel_DaoJuShu, needed, enough);
}
void WuJiangZhuanShengView::setResource(int money, bool moneyEnough, int iron, bool ironEnough,
                                        int food, bool foodEnough) {
  cost(*mLabel_TongBi, money, moneyEnough);
  cost(*mLabel_TieKuang, iron, ironEnough);
  cost(*mLabel_LiangShi, food, foodEnough);
}
// Switches only the colour of the number, yellow or red; its text is not touched here.
void WuJiangZhuanShengView::setEnoughStren(bool enough) {
  setTextFormat(*mLabel_XuQiuCiShu, enough ? "数字黄-54" : "数字红-54");
}
void WuJiangZhuanShengView::setBtnZhuanShengEnable(bool enabled) {
  mBtn_ZhuanSheng->setEnabled(enabled);
}

void WuJiangZhuanShengView::onViewShow() { playEffect(nullptr); }

void WuJiangZhuanShengView::onViewHide() {
  // mEffect is emptied before the release, so the next show creates a new effect.
  if (auto effect = std::exchange(mEffect, nullptr)) effect->release(true);
}

// Without a built control there is nothing to play on, so atEnd runs at once and a caller waiting
// for it is not left hanging.
void WuJiangZhuanShengView::playEffect(std::function<void()> atEnd) {
  if (!control()) {
    if (atEnd) atEnd();
    return;
  }
  if (!mEffect) {
    // Kept through its ends, so that the closing plays it again; released
    // when the screen hides.
    mEffect = objects::Effect::create("zhuan");
    mEffect->setAutoDispose(false);
    mEffect->setPosition(EffectX, EffectY);
  }
  // Needed on each play, since the end of the previous one took the effect off the screen.
  control()->addChild(mEffect);
  // The end handler is handed to the effect itself; a strong pointer in it could keep the effect
  // alive through its own handler.
  std::weak_ptr<objects::Effect> weak = mEffect;
  mEffect->play([weak, atEnd = std::move(atEnd)] {
    if (auto effect = weak.lock()) effect->removeFromParent();
    if (atEnd) atEnd();
  });
}

void WuJiangZhuanShengView::playEffectAndClose(std::function<void()> closed) {
  // The effect's end is the screen's: a screen hidden first releases it, and
  // its end never comes.
  playEffect(whileBuilt([this, closed = std::move(closed)] {
    close();
    if (closed) closed();
  }));
}

}  // namespace quorvel::view::military
