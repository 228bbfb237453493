/*
 * Manages nine formation cells, a list of generals and the switch between the full grid and its
 * middle cells. setArmyUnit puts a pooled block of figures into a cell; dragging moves blocks
 * between cells, and mCells has to follow so that an entry holds the block its radio shows. The
 * player's choices go out through callbacks, while the view's own changes of selection are wrapped
 * in silently. setRowTexts has to come before the list gets its data, since a row copies the texts
 * when it is made.
 */
#include "client/view/military/BuZhenView.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/model/ArmyModel.h"
#include "client/model/GeneralModel.h"
#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/objects/Army.h"
#include "client/utils/StringFomart.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/components/DropContainer.h"
#include "client/view/military/BuZhenGeZiRenderer.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::military {

namespace {
// Given both to the block and to the cell's DropContainer, so the two have to stay the same.
constexpr const char* kArmyName = "army";

// Where the block sits in its cell: its figures and its leader's head
// fitted into the cell above the soldier count, centred.
constexpr double kHeadSize = 56;
constexpr double kCountBand = 30;

// Scales the block to its cell and centres it there. For a cell of 120 by 120 the room is 112 by
// 86 and the block covers 170 by 121, so the scale is 112/170, about 0.66, x is 60 and y about
// 57.2.
void fitIntoCell(objects::Army& army, double width, double height) {
  // The leader's head, small and just above the figures (the fight places
  // it higher).
  if (const auto& head = army.leaderHead(); head && head->parent() == &army) {
    head->setSize(kHeadSize, kHeadSize);
    head->x = -kHeadSize / 2;
    // The head's lower edge ends 20 above the block's origin and its upper edge at -76, the same
    // value as `top` below; change the two together.
    head->y = -kHeadSize - 20;
  }
  // What the block covers around its centre: the figures stand on a diamond
  // of +-60 by +-30, each about 50 high above its feet; their frames may
  // still be loading, so the extent is the known one, not the drawn one.
  constexpr double left = -85, right = 85, top = -kHeadSize - 20, bottom = 45;
  const double roomW = width - 8, roomH = height - kCountBand - 4;
  // The 1.0 keeps the block from being enlarged in a roomy cell.
  const double scale = std::min({1.0, roomW / (right - left), roomH / (bottom - top)});
  army.setScale(scale);
  army.x = width / 2 - (left + right) / 2 * scale;
  // The extent reaches further up (76) than down (45), so the origin goes below the middle of the
  // room.
  army.y = 4 + roomH / 2 - (top + bottom) / 2 * scale;
}
}  // namespace

BuZhenView::BuZhenView() : View(Key) {
  mLayer = Constants::LayerUI2;
  // Registered as a function and not as a pointer, because the first row exists only once the list
  // has made it.
  registerMember("mFirstGeneral", [this] { return firstGeneral(); });
}

// Unchecked: cell must be 0 to 8, while the control names count from 1.
platform::ui::Radio& BuZhenView::radio(int cell) const {
  const Bound<platform::ui::Radio>* cells[] = {&mRab_BuZhen1, &mRab_BuZhen2, &mRab_BuZhen3,
                                               &mRab_BuZhen4, &mRab_BuZhen5, &mRab_BuZhen6,
                                               &mRab_BuZhen7, &mRab_BuZhen8, &mRab_BuZhen9};
  return **cells[cell];
}

void BuZhenView::initSubControls() {
  // Each row builds its own copy of this part, so the one that sits in the list panel is taken
  // out.
  if (auto part = mPanel_List->getChildByName(BuZhenGeZiRenderer::PartName))
    part->removeFromParent(true);
  // Runs when a row is made, so the row gets the names and the capacity held at that moment.
  mList_BuZhen->setItemRendererFactory([this] {
    return std::make_shared<BuZhenGeZiRenderer>(mArmyTypeNames, mCapacity,
                                                whileBuilt([this](int skill) {
                                                  if (onSkillClick) onSkillClick(skill);
                                                }));
  });
  mGroup = std::make_shared<platform::ui::ToggleGroup>();
  for (int cell = 0; cell < 9; ++cell) {
    auto& r = radio(cell);
    auto shared = std::static_pointer_cast<platform::ui::Radio>(r.shared_from_this());
    shared->setToggleGroup(mGroup);
    mCells[static_cast<size_t>(cell)] = Cell{shared, nullptr, nullptr};
    controlScope() += r.addEventListener(platform::ui::EVENT_CHANGE, [this, cell](auto&) {
      // A radio that loses the selection changes too; the test lets only the newly selected one
      // report.
      if (radio(cell).isSelected()) onCellChange(cell);
    });
    markers(cell, false);
    // A cell is a framed place, not a radio dot: the frame is the layout's,
    // the selection the theme's.
    r.setStateToIconFunction([](platform::ui::ButtonState, bool) { return nullptr; });
    // Without a running display there is no dragging and `drop` stays null, hence the tests for it
    // in the other methods.
    if (platform::display::DisplayFramework::current()) {
      auto drop = components::DropContainer::create(shared, kArmyName, DragFormat);
      drop->onDragStart = [this, cell](components::DropContainer&,
                                       platform::display::DisplayObject&) {
        // Count, mark and type picture belong to the cell and not to the block, so they are hidden
        // when the block is dragged away.
        markers(cell, false);
        clearSelection();
      };
      drop->onDragDropComplete =
          [this, cell](components::DropContainer&, platform::display::DisplayObject&,
                       components::DropContainer& target, platform::display::DisplayObject*) {
            // The target is known only as a container, so its cell is found by identity; a
            // container that belongs to none of the nine cells is ignored.
            int to = -1;
            for (int c = 0; c < 9; ++c)
              if (mCells[static_cast<size_t>(c)].drop.get() == &target) to = c;
            if (to < 0) return;
            // One swap serves both a move and an exchange. Dragging from cell 0 to a free cell 4
            // leaves entry 0 null, and cell 4 is selected; if cell 4 was manned, the blocks change
            // places and nothing is selected.
            std::swap(mCells[static_cast<size_t>(cell)].army, mCells[static_cast<size_t>(to)].army);
            if (!mCells[static_cast<size_t>(cell)].army)
              silently([&] { radio(to).setSelected(true); });
            // Reported last, when the entries already match the new places. The markers aren't
            // shown again here; setArmyUnit does that.
            if (onArmyUnitDragDropComplete) onArmyUnitDragDropComplete(cell, to);
          };
      mCells[static_cast<size_t>(cell)].drop = drop;
    }
  }
  showViewType(ViewType_ArmyUnits);
}

void BuZhenView::onAddedToStage() {
  // The base runs first, so the view starts out unmodified whatever the base's step did to the
  // flag.
  View::onAddedToStage();
  modified = false;
}

void BuZhenView::releaseResource() {
  for (auto& cell : mCells) {
    if (cell.army) {
      // The block leaves its cell before it goes back to the pool, or its next user would get one
      // that still hangs in this view.
      cell.army->removeFromParent();
      utils::pool::ObjectPool::releaseArmy(cell.army);
    }
    if (cell.drop) cell.drop->dispose();
    cell = Cell{};
  }
  View::releaseResource();
}

void BuZhenView::setRowTexts(std::array<std::string, 4> armyTypeNames, int capacity) {
  mArmyTypeNames = std::move(armyTypeNames);
  mCapacity = capacity;
}

void BuZhenView::setGeneralListDataProvider(std::shared_ptr<model::ListCollection> generals) {
  mGenerals = std::move(generals);
  // Kept silent, as new data is not a choice made by the player.
  silently([&] {
    mList_BuZhen->setDataProvider(mGenerals ? std::make_shared<model::ListCollectionData>(mGenerals)
                                            : nullptr);
  });
  mLab_WujiangShu->setText(std::to_string(mGenerals ? mGenerals->length() : 0));
}

void BuZhenView::setArmyLevels(int qiang, int dao, int gong) {
  mLab_Qianglv->setText(levelText(qiang));
  mLab_Daolv->setText(levelText(dao));
  mLab_Gonglv->setText(levelText(gong));
}

void BuZhenView::setArmyNum(int armyType, int64_t free) {
  // Only 1 and 2 are tested; any other type lands on the third label.
  auto* label = armyType == 1 ? &*mLab_Qiangshu : armyType == 2 ? &*mLab_Daoshu : &*mLab_Gongshu;
  label->setText(std::to_string(free));
}

void BuZhenView::setTotalArmyNum(int64_t total) { mLab_Bingli->setText(std::to_string(total)); }

void BuZhenView::setArmyUnitsNum(int manned, int max) {
  mLab_Buduidangqian->setText(std::to_string(manned));
  mLab_Buduishangxian->setText(std::to_string(max));
}

void BuZhenView::setAlternateNum(int manned, int max) {
  mLab_YuanJundangqian->setText(std::to_string(manned));
  mLab_YuanJunShangXian->setText(std::to_string(max));
  // Kept for showViewType, which has to work out the button's visibility again when the mode
  // changes.
  mMaxAlternate = max;
  mBtn_YuanJun->visible = max > 0 && mViewType == ViewType_ArmyUnits;
}

void BuZhenView::markers(int cell, bool shown) {
  auto& r = radio(cell);
  for (const char* name : {"Img_DuiGou", "Lab_ShuZi", "Img_Type"})
    if (auto m = r.getChildByName(name)) m->visible = shown;
}

void BuZhenView::setArmyUnit(int cell, int figure, int armyType, int soldiers, int capacity) {
  // Cells outside 0 to 8 are ignored here, since radio() and mCells are indexed without a check.
  if (cell < 0 || cell > 8) return;
  auto& slot = mCells[static_cast<size_t>(cell)];
  auto& r = radio(cell);
  if (figure <= 0) {
    if (slot.army) {
      slot.army->removeFromParent();
      utils::pool::ObjectPool::releaseArmy(slot.army);
      slot.army = nullptr;
    }
    // An emptied cell also gives up its drag object, so the released block can't be picked up from
    // it.
    if (slot.drop) slot.drop->clearDrag();
    markers(cell, false);
    return;
  }
  // A capacity of 0 fills nothing rather than dividing by it.
  const double share = capacity > 0 ? static_cast<double>(soldiers) / capacity : 0;
  // With a capacity of 1000, 299 soldiers give red digits and 2 figures, 300 yellow and 2, 950
  // yellow and 8, 1000 green and 9. The mark turns green only at full strength.
  const char* mark = share >= 1 ? "Icon_DuiGou_green" : "Icon_TanHao_red";
  const char* format = share < 0.3 ? "数字红-20" : share < 1 ? "数字黄-20" : "数字绿-20";
  // The clamp holds the count at 9 when the soldiers exceed the capacity.
  const auto figures = static_cast<unsigned>(std::clamp(std::floor(share * 9), 0.0, 9.0));
  // A cell that already has a block keeps the object and resets it; the pool is asked only for an
  // empty cell.
  if (slot.army)
    slot.army->reset(figure, armyType, figures, 1);
  else
    slot.army = utils::pool::ObjectPool::createArmy(figure, armyType, figures, 1);
  slot.army->name = kArmyName;
  // The cell's own size, without the block it held.
  slot.army->removeFromParent();
  const auto cellBounds = r.getBounds(&r);
  r.addChild(slot.army);
  // Position plus size gives the right and lower edges measured from the cell's own origin.
  fitIntoCell(*slot.army, cellBounds.x + cellBounds.width, cellBounds.y + cellBounds.height);
  if (auto img =
          std::dynamic_pointer_cast<platform::ui::ImageLoader>(r.getChildByName("Img_DuiGou"))) {
    img->setSourceName(mark);
    // Added again to come above the block, which was itself just added on top; the count and the
    // type picture need the same.
    r.addChild(img);
  }
  if (auto count = std::dynamic_pointer_cast<platform::ui::Label>(r.getChildByName("Lab_ShuZi"))) {
    setTextFormat(*count, format);
    count->setText(std::to_string(soldiers));
    r.addChild(count);
  }
  if (auto type =
          std::dynamic_pointer_cast<platform::ui::ImageLoader>(r.getChildByName("Img_Type"))) {
    type->setSourceName(model::ArmyModel::getArmyTypeNameIcon(armyType));
    r.addChild(type);
  }
  markers(cell, true);
  if (slot.drop) slot.drop->setDrag(slot.army);
}

void BuZhenView::setArmyPosEnable(int cell, bool enabled) {
  if (cell < 0 || cell > 8) return;
  radio(cell).setEnabled(enabled);
}

// Gives -1 as long as initSubControls hasn't made the group.
int BuZhenView::selectedPos() const { return mGroup ? mGroup->selectedIndex() : -1; }

void BuZhenView::clearSelection() {
  silently([&] {
    if (mGroup) mGroup->setSelectedIndex(-1);
  });
}

void BuZhenView::showViewType(int mode) {
  mViewType = mode;
  const bool grid = mode == ViewType_ArmyUnits;
  // Cells 3 to 5 aren't in this list: they show in both modes and are the only cells left outside
  // the grid mode.
  for (int cell : {0, 1, 2, 6, 7, 8}) radio(cell).visible = grid;
  mImg_Qianjun->visible = grid;
  mImg_Houjun->visible = grid;
  mImg_Zhongjun->setSourceName(grid ? "Text_24pt_ZhongJun" : "Text_24pt_YuanJun");
  mBtn_Budui->visible = !grid;
  mPanel_Desc->visible = !grid;
  // The description shows over the view without taking touches itself.
  mPanel_Desc->touchable = false;
  mBtn_YuanJun->visible = grid && mMaxAlternate > 0;
  // The selected cell may be one that was just hidden, so no choice is carried over.
  if (!grid) clearSelection();
}

void BuZhenView::onCellChange(int cell) {
  if (onRadioBuZhenSelectedChange) onRadioBuZhenSelectedChange(cell);
}

void BuZhenView::onListChange() {
  std::shared_ptr<model::GeneralModel> general;
  const int index = mList_BuZhen->selectedIndex();
  if (index >= 0 && mGenerals)
    general = std::dynamic_pointer_cast<model::GeneralModel>(
        mGenerals->getItemAt(static_cast<size_t>(index)));
  // Also called with null, when nothing is selected or the item is no general. The shared pointer
  // keeps the general alive even if the handler takes it out of the list.
  if (onWuJiangListSelectedChange) onWuJiangListSelectedChange(general);
  // The list only picks: a general placed leaves it, so nothing stays chosen.
  silently([&] { mList_BuZhen->setSelectedIndex(-1); });
}

std::shared_ptr<objects::Army> BuZhenView::armyAt(int cell) const {
  return cell >= 0 && cell <= 8 ? mCells[static_cast<size_t>(cell)].army : nullptr;
}

std::string BuZhenView::countAt(int cell) const {
  if (cell < 0 || cell > 8) return {};
  auto count =
      std::dynamic_pointer_cast<platform::ui::Label>(radio(cell).getChildByName("Lab_ShuZi"));
  // A hidden label may still hold the number of a block that has gone, so visibility decides.
  return count && count->visible ? count->text() : std::string();
}

platform::display::DisplayObjectPtr BuZhenView::firstGeneral() const {
  // Null as long as the list has no row for index 0, for instance when it is empty.
  auto* row = mList_BuZhen->rendererFor(0);
  return row ? row->shared_from_this() : nullptr;
}

}  // namespace quorvel::view::military
