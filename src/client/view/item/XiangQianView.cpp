/*
 * Runs the inlay screen: two lists show the equipment and gem collections, three radios in one
 * toggle group are the holes, and a nearly invisible button lies over each hole. Taps and choices
 * leave through the callbacks, while the setters bring the resulting state back. The collections
 * are kept beside the lists because a chosen index is turned into an item through them. Changes of
 * choice made by the setters and cancel methods go through silently().
 */
#include "client/view/item/XiangQianView.h"

#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/PaidMark.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "client/view/item/XiangQianGeZi.h"
#include "platform/ui/LinearLayout.h"

namespace quorvel::view::item {
namespace {

std::shared_ptr<platform::ui::List> rowList(platform::ui::List& list) {
  auto layout = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  layout->gap = 6;
  list.setLayout(layout);
  list.verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  return nullptr;
}

// Gives null while the list has no renderer for index 0. shared_from_this() needs a row owned by a
// shared_ptr, which both renderer factories ensure with make_shared.
platform::display::DisplayObjectPtr firstRow(platform::ui::List& list) {
  auto* row = list.rendererFor(0);
  return row ? std::static_pointer_cast<platform::display::DisplayObject>(row->shared_from_this())
             : nullptr;
}

}  // namespace

XiangQianView::XiangQianView() : View(Key) {
  // Registered as functions, so each call looks up the row that stands first at that moment; in
  // the constructor the lists are not filled yet.
  registerMember("mFirstEquip", [this] { return firstEquip(); });
  registerMember("mFirstGem", [this] { return firstGem(); });
}

// The index is not checked here and must be 0 to 2; setGemHole() tests it first, and
// initSubControls() loops within Holes.
platform::ui::Radio& XiangQianView::slot(int index) const {
  const Bound<platform::ui::Radio>* all[] = {&mPanel_BaoShiGeZi1, &mPanel_BaoShiGeZi2,
                                             &mPanel_BaoShiGeZi3};
  return all[index]->get();
}

void XiangQianView::initSubControls() {
  rowList(*mList_ZhuangBei);
  rowList(*mList_BaoShi);
  // The text is read when a row is made and copied into it, so setNotEquipText() affects only rows
  // made afterwards.
  mList_ZhuangBei->setItemRendererFactory(
      [this] { return std::make_shared<XiangQianZhuangBeiGeZiRenderer>(mNotEquip); });
  mList_BaoShi->setItemRendererFactory(
      [] { return std::make_shared<XiangQianBaoShiGeZiRenderer>(); });
  // disposeSubControls() leaves both collections in place, so controls that are built again get
  // their rows back here.
  if (mEquips)
    mList_ZhuangBei->setDataProvider(std::make_shared<model::ListCollectionData>(mEquips));
  if (mGems) mList_BaoShi->setDataProvider(std::make_shared<model::ListCollectionData>(mGems));
  mHoleGroup = std::make_shared<platform::ui::ToggleGroup>();
  // The group must allow no chosen hole, because index -1 is set at the end of this method and by
  // cancelHoleSelected().
  mHoleGroup->isSelectionRequired = false;
  for (int i = 0; i < Holes; ++i) {
    auto& radio = slot(i);
    radio.setToggleGroup(mHoleGroup);
    // A tap is told first, then chooses the slot: the radio does not flip
    // by itself.
    radio.isToggle = false;
    // While the handler runs, selectedHoleIndex() still gives the old choice: with hole 1 chosen,
    // a tap on hole 1 finds 1 and a tap on hole 2 also finds 1. The group is tested after the
    // handler, since disposing the controls in between clears it. A handler that cancels the
    // choice is overruled by the line that follows.
    radio.onTriggered = [this, i](platform::ui::Button&) {
      if (onGemHoleClick) onGemHoleClick(i);
      if (mHoleGroup) mHoleGroup->setSelectedIndex(i);
    };
    auto button = std::make_shared<platform::ui::Button>();
    button->name = "BtnGrid" + std::to_string(i + 1);
    button->x = radio.x;
    button->y = radio.y;
    button->setSize(112, 112);
    button->alpha = 0.01;
    button->onTriggered = [this, i](platform::ui::Button&) {
      if (onBtnGemHole) onBtnGemHole(i);
    };
    // The overlay becomes a sibling of the radio, added later and so drawn above it; its position
    // is copied once and does not follow the radio.
    if (auto* parent = radio.parent()) parent->addChild(button);
    mBtnGrid[static_cast<size_t>(i)] = button;
  }
  mHoleGroup->setSelectedIndex(-1);
}

// The overlays were made in code, so they are taken down here as well. Clearing the pointers
// matters to later calls: without a group selectedHoleIndex() gives -1 and cancelHoleSelected()
// does nothing.
void XiangQianView::disposeSubControls() {
  for (auto& button : mBtnGrid) {
    if (button) button->removeFromParent(true);
    button = nullptr;
  }
  mHoleGroup = nullptr;
}

void XiangQianView::setEquipsList(std::shared_ptr<model::ListCollection> equips) {
  mEquips = std::move(equips);
  silently([&] {
    mList_ZhuangBei->setDataProvider(mEquips ? std::make_shared<model::ListCollectionData>(mEquips)
                                             : nullptr);
  });
}

void XiangQianView::setGemsList(std::shared_ptr<model::ListCollection> gems) {
  mGems = std::move(gems);
  silently([&] {
    mList_BaoShi->setDataProvider(mGems ? std::make_shared<model::ListCollectionData>(mGems)
                                        : nullptr);
    // An index chosen in the old collection would point at another stack in the new one, so the
    // choice is dropped. setEquipsList() does not do this; there the caller sets the index itself.
    mList_BaoShi->setSelectedIndex(-1);
  });
}

void XiangQianView::setEquipsNumber(int n) { mLab_ZhuangBeiShuLiang->setText(std::to_string(n)); }
void XiangQianView::setGemsNumber(int n) { mlab_BaoShiShuLiang->setText(std::to_string(n)); }
void XiangQianView::setCost(int cost) { mLab_XiangQianXiaoHao1->setText(std::to_string(cost)); }
void XiangQianView::setBtnMountEnabled(bool enabled) { mBtn_XiangQian->setEnabled(enabled); }

void XiangQianView::setEquip(const std::string& itemName, const std::string& nameStyle, int icon,
                             int quality, const std::string& attrName, int attrValue) {
  const bool shown = !itemName.empty();
  mLab_XiangQianWuQiMing->setText(itemName);
  if (shown) setStyle(*mLab_XiangQianWuQiMing, nameStyle);
  showItemIcon(*mImg_ZhuangBei, shown ? icon : -5);
  mLab_XiangQianTongShuai->setText(shown ? attrName : std::string());
  mLab_XiangQianShuXing1->setText(shown ? "+" + std::to_string(attrValue) : std::string());
  components::Helper::setQualityStars(*mPanel_ZhuangBeiXingXing, shown ? quality : 0,
                                      "Ico_XiangQianXingXing");
}

void XiangQianView::setGemHole(int index, const std::string& itemName, int icon, int quality,
                               const std::string& attrName, int attrValue, bool isCandidate,
                               bool active, const std::string& emptyText) {
  if (index < 0 || index >= Holes) return;
  auto& radio = slot(index);
  const std::string n = std::to_string(index + 1);
  auto image = childOf<platform::ui::ImageLoader>(radio, "Img_XiangQian" + n);
  auto name = childOf<platform::ui::Label>(radio, "Lab_XiangQianBaoShiMing" + n);
  auto stars = childOf<platform::ui::Panel>(radio, "Panel_XingXing" + n);
  auto attr = childOf<platform::ui::Label>(radio, "Lab_ShuXing" + n);
  auto value = childOf<platform::ui::Label>(radio, "Lab_ShuZi" + n);
  auto tick = childOf<platform::ui::ImageLoader>(radio, "Ico_DuiGou" + n);
  auto empty = childOf<platform::ui::Label>(radio, "Lab_WeiKaiQi" + n);
  // A name counts only in an active hole. Active with a name and not a candidate: texts, tick and
  // overlay show. The same as a candidate: texts show, but no tick and no overlay. Active without
  // a name: only emptyText shows. Inactive: the image stays visible with icon 0, the radio is
  // disabled and the overlay takes the tap.
  const bool gem = active && !itemName.empty();
  name->visible = attr->visible = value->visible = gem;
  name->setText(itemName);
  attr->setText(attrName);
  value->setText("+" + std::to_string(attrValue));
  components::Helper::setQualityStars(*stars, gem ? quality : 0, "Ico_XiangQianXingXing");
  tick->visible = gem && !isCandidate;
  image->visible = gem || !active;
  showItemIcon(*image, gem ? icon : 0);
  empty->visible = active && !gem;
  empty->setText(emptyText);
  radio.setEnabled(active);
  // The overlay lies over a mounted gem and over an undrilled hole; an empty
  // drilled hole (or one holding a candidate) takes the taps itself.
  if (auto& overlay = mBtnGrid[static_cast<size_t>(index)])
    overlay->visible = !active || (gem && !isCandidate);
}

std::shared_ptr<model::ItemModel> XiangQianView::selectedEquip() const {
  const int index = mList_ZhuangBei->selectedIndex();
  // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
  if (!mEquips || index < 0) return nullptr;
  return std::dynamic_pointer_cast<model::ItemModel>(
      mEquips->getItemAt(static_cast<size_t>(index)));
}

void XiangQianView::setSelectedEquipIndex(int index) {
  // The length is cast to int so that -1 passes and clears the choice; in an unsigned comparison
  // it would count as too large. With 5 pieces, 4 is accepted and 5 is ignored.
  if (!mEquips || index >= static_cast<int>(mEquips->length())) return;
  silently([&] { mList_ZhuangBei->setSelectedIndex(index); });
}

int XiangQianView::selectedHoleIndex() const {
  return mHoleGroup ? mHoleGroup->selectedIndex() : -1;
}

void XiangQianView::cancelGemSelected() {
  silently([&] { mList_BaoShi->setSelectedIndex(-1); });
}

void XiangQianView::cancelHoleSelected() {
  if (mHoleGroup) silently([&] { mHoleGroup->setSelectedIndex(-1); });
}

void XiangQianView::onEquipList() {
  if (onListEquipSelectChanged) onListEquipSelectChanged(selectedEquip());
}

// The handler gets null when no row is chosen. For a locked stack the choice is taken back and the
// handler is not called.
void XiangQianView::onGemList() {
  const int index = mList_BaoShi->selectedIndex();
  auto gem = mGems && index >= 0 ? std::dynamic_pointer_cast<model::ItemModel>(
                                       mGems->getItemAt(static_cast<size_t>(index)))
                                 : nullptr;
  // A candidate stack is dimmed and cannot be chosen.
  if (gem && gem->lock()) {
    cancelGemSelected();
    return;
  }
  if (onListGemSelectChanged) onListGemSelectChanged(gem);
}

platform::display::DisplayObjectPtr XiangQianView::firstEquip() const {
  return firstRow(*mList_ZhuangBei);
}
platform::display::DisplayObjectPtr XiangQianView::firstGem() const {
  return firstRow(*mList_BaoShi);
}

}  // namespace quorvel::view::item
