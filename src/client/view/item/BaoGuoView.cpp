/*
 * Wraps the controller's cells for the grid, tracks which cell is selected and writes the detail
 * texts it is given. Selection reaches the controller in two ways: a tap goes through onGrid,
 * which may refuse it, while setSelectedIndex moves the list silently and reports by itself. Plain
 * cell taps take a separate path, from the row through a static listener list to the screen being
 * shown. Most setters write straight to the bound controls.
 */
#include "client/view/item/BaoGuoView.h"

#include "client/model/ItemSystemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/components/Helper.h"
#include "client/view/item/BaoGuoGeZiRenderer.h"
#include "client/view/item/ItemViewKit.h"
#include "platform/ui/TiledLayout.h"

namespace quorvel::view::item {
namespace {
// Indexed by hole, 0 to 2: the position decides the picture, not the gem, so the order here
// matters.
const char* const kHoleIcons[] = {"Icon_XiangQian_yellow", "Icon_XiangQian_red",
                                  "Icon_XiangQian_blue"};
}

BaoGuoView::BaoGuoView() : View(Key) {
  // The grid and its renderers stay built between openings.
  mAutoReleaseControlWhenClose = false;
}

void BaoGuoView::initSubControls() {
  auto layout = std::make_shared<platform::ui::TiledLayout>();
  layout->setGap(6);
  mList_BaoGuoGeZi->setLayout(layout);
  mList_BaoGuoGeZi->horizontalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_BaoGuoGeZi->setItemRendererFactory([] { return std::make_shared<BaoGuoGeZiRenderer>(); });
  // Cells handed over before the controls were built are kept in mCells and reach the grid here.
  if (mCells)
    mList_BaoGuoGeZi->setDataProvider(std::make_shared<model::ListCollectionData>(mCells));
  // The description is a field of its own where the layout puts its label,
  // in the label's style; the label goes.
  auto& label = mLab_BaoGuoShuoMing.get();
  mDesc = std::make_shared<platform::ui::TextArea>();
  mDesc->name = label.name;
  mDesc->x = label.x;
  mDesc->y = label.y;
  // Measured in the label's own space, so only the size is taken from it; the position was copied
  // from x and y above.
  const auto place = label.getBounds(&label);
  mDesc->setSize(place.width, place.height);
  mDesc->setFormat(label.format());
  mDesc->setWordWrap(true);
  mDesc->touchable = false;
  if (auto* parent = label.parent()) {
    // The label's index must be read while it is still a child; inserting there gives the new
    // field the label's depth among its siblings.
    parent->addChildAt(mDesc, parent->getChildIndex(&label));
    label.removeFromParent(true);
  }
}

void BaoGuoView::onViewShow() {
  mList_BaoGuoGeZi->scrollToPosition(0, 0);
  // Held only while the screen shows: onViewHide drops the subscription, so a hidden bag that is
  // still built does not answer taps.
  mCellTaps = cellTaps().add([this](int index) {
    if (onBagCell) onBagCell(index);
  });
}

void BaoGuoView::onViewHide() { mCellTaps.reset(); }

// One list for the whole program, created on first use, since the rows that dispatch to it know no
// particular screen.
platform::runtime::ListenerList<int>& BaoGuoView::cellTaps() {
  static platform::runtime::ListenerList<int> taps;
  return taps;
}

void BaoGuoView::onBagCellClick(int index) { cellTaps().dispatch("BaoGuo", "cell tap", index); }

void BaoGuoView::setSize(int size, int maximum) {
  mlab_GeZi->setText(std::to_string(size) + "/" + std::to_string(maximum));
}

void BaoGuoView::setBagItems(std::shared_ptr<model::ListCollection> cells) {
  // The same collection again leaves the grid's provider as it is; only another one, or null,
  // replaces it.
  if (cells == mCells) return;
  mCells = std::move(cells);
  silently([&] {
    mList_BaoGuoGeZi->setDataProvider(mCells ? std::make_shared<model::ListCollectionData>(mCells)
                                             : nullptr);
  });
}

std::shared_ptr<model::BagCellRecord> BaoGuoView::selectedItem() const {
  const int index = selectedIndex();
  // No selection is -1, which must be caught before the cast to size_t turns it into a huge index.
  if (!mCells || index < 0) return nullptr;
  return std::dynamic_pointer_cast<model::BagCellRecord>(
      mCells->getItemAt(static_cast<size_t>(index)));
}

// The list moves silently so that onSelectedChange is called once, from here, and not also through
// onGrid. mSelected takes the index the list then holds, not the argument.
void BaoGuoView::setSelectedIndex(int index) {
  silently([&] { mList_BaoGuoGeZi->setSelectedIndex(index); });
  mSelected = selectedIndex();
  if (onSelectedChange) onSelectedChange(selectedItem());
}

// The list has already moved its selection when this runs, so refusing a tap means putting the old
// index back. With cell 4 selected, a tap on empty cell 9 finds no item, returns the list to 4 and
// reports nothing. A cleared selection, -1, skips the test and is reported as null.
void BaoGuoView::onGrid() {
  // Only a cell with an item takes the selection: a tap on another leaves
  // the one before, and reaches the screen through its cell alone
  // (onBagCellClick).
  if (selectedIndex() >= 0) {
    auto record = selectedItem();
    if (!record || !record->active || !record->item) {
      // Silent, because an ordinary change would come back into onGrid.
      silently([&] { mList_BaoGuoGeZi->setSelectedIndex(mSelected); });
      return;
    }
  }
  mSelected = selectedIndex();
  if (onSelectedChange) onSelectedChange(selectedItem());
}

void BaoGuoView::setDetailName(const std::string& name, const std::string& style) {
  mLab_BaoGuoXuanZhongMing->setText(name);
  setStyle(*mLab_BaoGuoXuanZhongMing, style);
}
void BaoGuoView::setDetailPrice(int price) {
  mLab_BaoGuoJiaGeShuZi->setText(std::to_string(price));
}
void BaoGuoView::setCanSell(bool can) { mBtn_ChuShou->setEnabled(can); }
void BaoGuoView::setDetailIcon(int icon) { showItemIcon(*mImg_BaoGuoXuanZhong, icon); }
void BaoGuoView::setDetailNumber(int number) {
  mLab_BaoGuoBiaoXianDuiDie->setText(std::to_string(number));
  mLab_BaoGuoBiaoXianDuiDie->visible = number > 1;
}
void BaoGuoView::setDetailQuality(int quality) {
  components::Helper::setQualityStars(*mPanel_BaoGuoBiaoXian, quality, "Img_BaoGuoXingXing");
}
void BaoGuoView::setDetailAttr(const std::string& name, double value) {
  mLab_BaoGuoXuanZhongShuXing->setText(name);
  const std::string text = signedText(value);
  mLab_BaoGuoShuXingShuZi->setText(text);
  // When signedText gives no text, the value label hides while the attribute's name stays.
  mLab_BaoGuoShuXingShuZi->visible = !text.empty();
}
void BaoGuoView::setDesc(const std::string& text) {
  // The field exists only once initSubControls has run; a text given earlier is dropped.
  if (mDesc) mDesc->setText(text);
}
std::string BaoGuoView::desc() const { return mDesc ? mDesc->text() : std::string(); }

void BaoGuoView::setMountedGemDetail(int index, bool hasHole, bool mounted,
                                     const std::string& attrName, double attrValue) {
  // The three arrays line up by hole, so index 1 means the controls whose names end in 2.
  platform::ui::ImageLoader* images[] = {&mImg_BaoGuoXiangQian1.get(), &mImg_BaoGuoXiangQian2.get(),
                                         &mImg_BaoGuoXiangQian3.get()};
  platform::ui::Label* names[] = {&mLab_BaoGuoXiangQianShuXing1.get(),
                                  &mLab_BaoGuoXiangQianShuXing2.get(),
                                  &mLab_BaoGuoXiangQianShuXing3.get()};
  platform::ui::Label* values[] = {&mLab_BaoGuoXiangQianShuZi1.get(),
                                   &mLab_BaoGuoXiangQianShuZi2.get(),
                                   &mLab_BaoGuoXiangQianShuZi3.get()};
  if (index < 0 || index > 2) return;
  const auto i = static_cast<size_t>(index);
  images[i]->visible = hasHole;
  images[i]->setSourceName(mounted ? kHoleIcons[i] : "Icon_XiangQian_null");
  names[i]->visible = mounted;
  values[i]->visible = mounted;
  names[i]->setText(mounted ? attrName : std::string());
  // The value loses its fraction: 12.7 shows as "+12".
  values[i]->setText(mounted ? "+" + std::to_string(static_cast<long long>(attrValue))
                             : std::string());
}

void BaoGuoView::setMountedTitleVisible(bool visible) { mLab_BaoGuoXiangQian->visible = visible; }

// Uses only the length of gems, not what they hold. With holeNum 2 and one gem, row 0 shows its
// hole's picture, row 1 the empty hole, and row 2 is hidden. Attribute texts must be set through
// setMountedGemDetail after this call, which blanks them.
void BaoGuoView::setDetailGems(int holeNum,
                               const std::vector<std::shared_ptr<model::ItemModel>>& gems) {
  setMountedTitleVisible(holeNum > 0);
  for (int i = 0; i < 3; ++i) {
    const bool listed = i < holeNum && static_cast<size_t>(i) < gems.size();
    // An attrValue of 0 makes a listed row read "+0", which the loop below clears.
    setMountedGemDetail(i, i < holeNum, listed, {}, 0);
  }
  // A listed gem's labels show, empty.
  for (auto* value : {&mLab_BaoGuoXiangQianShuZi1.get(), &mLab_BaoGuoXiangQianShuZi2.get(),
                      &mLab_BaoGuoXiangQianShuZi3.get()})
    value->setText("");
}

}  // namespace quorvel::view::item
