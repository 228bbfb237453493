/*
 * Builds one bonus row from a layout part and fills it from list data. The row object finds its
 * controls by name through a binding table, and its setters test each control before use, so a row
 * with controls absent still works. The renderer owns one such row, refills it whenever its data
 * is set, and passes a tap on the claim button on as the threshold of the entry then held.
 */
#include "client/view/event/JieRiChouJiangItem.h"

#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "client/view/main/Pictures.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::event {

const ViewBindingsOf<JieRiChouJiangItem>& JieRiChouJiangItem::bindings() {
  using I = JieRiChouJiangItem;
  // Built once on the first call and shared by all rows; it holds member pointers, not controls,
  // so it belongs to no single row.
  static const ViewBindingsOf<I> table{
      {"Panel_IconBG", &I::mPanel_IconBG},       {"Img_WuPin", &I::mImg_WuPin},
      {"Img_YiHuoDe", &I::mImg_YiHuoDe},         {"Label_TiaoMu3", &I::mLabel_TiaoMu3},
      {"Label_WuPinMing", &I::mLabel_WuPinMing}, {"Label_ShuLiang", &I::mLabel_ShuLiang},
      {"Btn_LingQu", &I::mBtn_LingQu},
  };
  return table;
}

JieRiChouJiangItem::JieRiChouJiangItem() {
  if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart(LayoutName, PartName);
  if (!mRoot) platform::runtime::trace(std::string("festival bonus row: no layout ") + LayoutName);
  // An empty sprite stands in when no layout could be built, so mRoot is never null for the lines
  // below or for displayObject().
  if (!mRoot) mRoot = std::make_shared<platform::display::Sprite>();
  // The layout keeps the row hidden on the screen; the row itself shows.
  mRoot->visible = true;
  // Drops the offset the part had in its layout, leaving the placing to the parent.
  mRoot->x = mRoot->y = 0;
  bindings().bind(*this, *mRoot, PartName);
  if (mBtn_LingQu) {
    mListeners += mBtn_LingQu->addEventListener(platform::ui::EVENT_TRIGGERED, [this](auto&) {
      // Calls a copy, so the handler may replace onBtnGet while it runs.
      if (auto fn = onBtnGet) fn();
    });
    mListeners += mBtn_LingQu->addEventListener(
        platform::display::EVENT_TOUCH, [](platform::display::Event& e) {
          if (auto* touch = dynamic_cast<platform::display::TouchEvent*>(&e))
            View::onBtnTouch(*touch);
        });
  }
}

// Shared by setItem and setGeneral, which differ only in where the picture comes from.
void JieRiChouJiangItem::setTexts(const std::string& name, int count, bool got, bool enable) {
  if (mImg_YiHuoDe) mImg_YiHuoDe->visible = got;
  setBtnLingQuEnabled(enable);
  if (mLabel_WuPinMing) mLabel_WuPinMing->setText(name);
  if (mLabel_ShuLiang) mLabel_ShuLiang->setText(std::to_string(count));
}

void JieRiChouJiangItem::setItem(const std::string& name, int icon, int count, bool got,
                                 bool enable) {
  setIcon(icon);
  setTexts(name, count, got, enable);
}

void JieRiChouJiangItem::setGeneral(const std::string& name, int figure, int count, bool got,
                                    bool enable) {
  setGeneralIcon(figure);
  setTexts(name, count, got, enable);
}

void JieRiChouJiangItem::setTimes(int times) {
  if (mLabel_TiaoMu3) mLabel_TiaoMu3->setText(std::to_string(times));
}

void JieRiChouJiangItem::setIcon(int icon) {
  // Icon 0 means no picture and gives an empty source name instead of an item name.
  if (mImg_WuPin) mImg_WuPin->setSourceName(icon == 0 ? std::string() : main::itemIconName(icon));
}

void JieRiChouJiangItem::setGeneralIcon(int figure) {
  if (mImg_WuPin) mImg_WuPin->setSourceName(main::generalHeadName(figure));
}

void JieRiChouJiangItem::setBtnLingQuEnabled(bool enabled) {
  if (mBtn_LingQu) mBtn_LingQu->setEnabled(enabled);
}

void JieRiChouJiangItem::releaseResource() {
  // Only the award picture is let go; texts and button state stay as they are.
  if (mImg_WuPin) mImg_WuPin->setSource(nullptr);
}

JieRiChouJiangItemRenderer::JieRiChouJiangItemRenderer(std::function<void(int)> onClaim)
    : mOnClaim(std::move(onClaim)) {
  addChild(mItem.displayObject());
  mItem.onBtnGet = [this] {
    // The entry is read at the time of the tap, not captured, so a renderer given new data reports
    // the new threshold. With no entry the tap does nothing.
    const auto* row = dataAs<JieRiChouJiangBonus>();
    if (row && mOnClaim) mOnClaim(row->times);
  };
}

void JieRiChouJiangItemRenderer::onDataSet() {
  const auto* row = dataAs<JieRiChouJiangBonus>();
  // When the data is cleared the row keeps its last content.
  if (!row) return;
  if (row->isGeneral)
    mItem.setGeneral(row->name, row->icon, row->count, row->got, row->enable);
  else
    mItem.setItem(row->name, row->icon, row->count, row->got, row->enable);
  mItem.setTimes(row->times);
}

void JieRiChouJiangItemRenderer::onAddedToStage() {
  // A row shown before it has data gets a blank picture.
  if (!hasData()) mItem.setIcon(0);
}

void JieRiChouJiangItemRenderer::onRemovedFromStage() { mItem.releaseResource(); }

}  // namespace quorvel::view::event
