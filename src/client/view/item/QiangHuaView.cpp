/*
 * The screen draws a collection of generals as a horizontal list, above three equipment rows that
 * setEquip redraws whole. A choice in the list goes out through onWuJiangListChange, and the rows
 * stay as they are until setEquip is called for them. An index is taken to mean the same general
 * in the collection, the list and its renderers, so all three must keep one order.
 */
#include "client/view/item/QiangHuaView.h"

#include "client/model/GeneralModel.h"
#include "client/model/ItemModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/components/Helper.h"
#include "client/view/item/ItemViewKit.h"
#include "client/view/item/QiangHuaGeZi.h"
#include "platform/ui/LinearLayout.h"

namespace quorvel::view::item {

QiangHuaView::QiangHuaView() : View(Key) {
  // A function is registered rather than an object, so the target is looked up at each call and
  // follows changes in the list.
  registerMember("mFirstEquipedGeneral", [this] { return firstEquipedGeneral(); });
}

void QiangHuaView::initSubControls() {
  auto layout = std::make_shared<platform::ui::LinearLayout>(
      platform::ui::LinearLayout::Direction::Horizontal);
  layout->gap = 5;
  mList_WuJiangQiangHua->setLayout(layout);
  mList_WuJiangQiangHua->verticalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_WuJiangQiangHua->setItemRendererFactory(
      [] { return std::make_shared<QiangHuaGeZiRenderer>(); });
  // Generals kept from an earlier setGeneralList are given to the list here, once its renderer
  // factory is set.
  if (mGenerals)
    mList_WuJiangQiangHua->setDataProvider(std::make_shared<model::ListCollectionData>(mGenerals));
  // A default Row has an empty name, so each row starts cleared with its three buttons disabled.
  for (int i = 0; i < Rows; ++i) setEquip(i, {});
}

void QiangHuaView::setGeneralList(std::shared_ptr<model::ListCollection> generals) {
  // A null list is ignored and the generals shown before stay.
  if (!generals) return;
  mGenerals = std::move(generals);
  silently([&] {
    mList_WuJiangQiangHua->setDataProvider(std::make_shared<model::ListCollectionData>(mGenerals));
  });
}

void QiangHuaView::setSelectedIndex(int index) {
  // A call before any list is given, or with an index past the end, does nothing; a negative index
  // is passed on to the list.
  if (!mGenerals || index >= static_cast<int>(mGenerals->length())) return;
  silently([&] { mList_WuJiangQiangHua->setSelectedIndex(index); });
}

std::shared_ptr<model::GeneralModel> QiangHuaView::selectedGeneral() const {
  const int index = mList_WuJiangQiangHua->selectedIndex();
  if (!mGenerals || index < 0) return nullptr;
  return std::dynamic_pointer_cast<model::GeneralModel>(
      mGenerals->getItemAt(static_cast<size_t>(index)));
}

void QiangHuaView::onList() {
  // The receiver must accept null, which selectedGeneral() gives when nothing is selected or the
  // entry is not a general.
  if (onWuJiangListChange) onWuJiangListChange(selectedGeneral());
}

void QiangHuaView::setEquip(int index, const Row& row) {
  if (index < 0 || index >= Rows) return;
  platform::ui::Panel* panels[] = {&mPanel_QiangHua1.get(), &mPanel_QiangHua2.get(),
                                   &mPanel_QiangHua3.get()};
  platform::ui::ImageLoader* attrIcons[] = {
      &mImg_QiangHuaTuBIao1.get(), &mImg_QiangHuaTuBIao2.get(), &mImg_QiangHuaTuBIao3.get()};
  // The labels lie by column: type name at i, value at 3 + i, gain at 6 + i, cost at 9 + i. Row 1
  // thus uses indexes 1, 4, 7 and 10, which are labels 2, 5, 8 and 11.
  platform::ui::Label* labels[] = {
      &mLab_QiangHua1.get(),  &mLab_QiangHua2.get(),  &mLab_QiangHua3.get(),
      &mLab_QiangHua4.get(),  &mLab_QiangHua5.get(),  &mLab_QiangHua6.get(),
      &mLab_QiangHua7.get(),  &mLab_QiangHua8.get(),  &mLab_QiangHua9.get(),
      &mLab_QiangHua10.get(), &mLab_QiangHua11.get(), &mLab_QiangHua12.get()};
  // The buttons lie by row instead, three to a row, in the order of the kinds 0, 1 and 2 in onRow.
  // Row 1 uses indexes 3, 4 and 5.
  platform::ui::Button* buttons[] = {
      &mBtn_QiangHua1.get(), &mBtn_JinJie1.get(), &mBtn_RongLian1.get(),
      &mBtn_QiangHua2.get(), &mBtn_JinJie2.get(), &mBtn_RongLian2.get(),
      &mBtn_QiangHua3.get(), &mBtn_JinJie3.get(), &mBtn_RongLian3.get()};
  const auto i = static_cast<size_t>(index);
  const bool filled = !row.itemName.empty();
  auto& panel = *panels[i];
  // The same child names are used for all three rows, so each is looked up inside this row's own
  // panel. childOf does not return null: a missing child gives a detached widget that takes the
  // calls below unseen.
  auto name = childOf<platform::ui::Label>(panel, "Lab_QiangHuaZhuangBei");
  auto box = childOf<platform::ui::Panel>(panel, "Panel_QiangHuaKuang");
  auto icon = childOf<platform::ui::ImageLoader>(*box, "Img_BaoGuoXuanZhong");
  auto stars = childOf<platform::ui::Panel>(panel, "Panel_XingXing");
  auto grade = childOf<platform::ui::Label>(panel, "Lab_DengJi");
  name->setText(row.itemName);
  setStyle(*name, model::ItemModel::getItemNameLeft24TextFormat(row.refine));
  showItemIcon(*icon, filled ? row.icon : -5);
  icon->visible = filled;
  components::Helper::setQualityStars(*stars, filled ? row.quality : 0, "Img_BaoGuoXingXing");
  // An empty row still shows its numbers, as lv.0, 0, +0 and 0, whatever the other fields of the
  // Row hold.
  grade->setText("lv." + std::to_string(filled ? row.level : 0));
  attrIcons[i]->visible = filled;
  // Any type other than 2 or 3 takes the last icon, including the default 0.
  attrIcons[i]->setSourceName(row.type == 2   ? "Icon_ZhiMou"
                              : row.type == 3 ? "Icon_TongShuai"
                                              : "Icon_YongWu");
  labels[i]->setText(filled ? row.typeName : std::string());
  labels[3 + i]->setText(std::to_string(filled ? row.value : 0));
  labels[6 + i]->setText("+" + std::to_string(filled ? row.add : 0));
  labels[9 + i]->setText(std::to_string(filled ? row.cost : 0));
  // Money equal to the cost is enough: 500 against 500 takes the first style, 499 the second. A
  // shortage shows only in this style; it does not disable the strengthen button below.
  setStyle(*labels[9 + i], row.money >= row.cost ? "数字黄-24" : "数字红-24");
  buttons[i * 3]->setEnabled(filled && row.add > 0);
  buttons[i * 3 + 1]->setEnabled(filled && row.upgrade);
  buttons[i * 3 + 2]->setEnabled(filled && row.canRefine);
}

platform::display::DisplayObjectPtr QiangHuaView::firstEquipedGeneral() const {
  if (!mGenerals) return nullptr;
  const auto& all = mGenerals->items();
  for (size_t i = 0; i < all.size(); ++i) {
    auto general = std::dynamic_pointer_cast<model::GeneralModel>(all[i]);
    if (!general || !general->wearsItems()) continue;
    // A general whose row has no renderer now is passed over for the next one who wears items, so
    // null can also mean that none of them is drawn.
    if (auto* row = mList_WuJiangQiangHua->rendererFor(i))
      return std::static_pointer_cast<platform::display::DisplayObject>(row->shared_from_this());
  }
  return nullptr;
}

void QiangHuaView::playEffect(int row) {
  // Each pair holds the y of the two effects for one row, the second 35 below the first: row 1
  // plays them at 409 and 444.
  static constexpr double kY[][2] = {{285, 320}, {409, 444}, {536, 571}};
  if (row < 0 || row >= Rows) return;
  playItemEffect(*this, "qianghua2", 28, kY[row][0]);
  playItemEffect(*this, "bianhua", 370, kY[row][1]);
}

}  // namespace quorvel::view::item
