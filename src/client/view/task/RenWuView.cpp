/*
 * Shows the tasks in at most two groups, along with the name, description and rewards of one task.
 * setTasks keeps its own copy of the groups in mGroups, with their kinds in mHeaders at the same
 * positions, and selectedItem and setSelectedItem use that copy to translate between the list's
 * indexes and tasks. Empty groups are left out, so a group's index says nothing about its kind;
 * groupHeader does. The rewards go through slot, which gathers the controls of one position.
 */
#include "client/view/task/RenWuView.h"

#include "client/Constants.h"
#include "client/model/TaskSystemModel.h"
#include "client/view/components/Helper.h"
#include "client/view/task/RenWuGroupedListRenderers.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::task {

RenWuView::RenWuView() : View(Key) {
  mLayer = Constants::LayerUI2;
  for (const char* icon :
       {"Icon_item_3037_112x112", "Icon_item_3038_112x112", "Icon_item_3039_112x112"})
    addPreloadResource(icon);
}

// Returns pointers to this view's own bound members, so a Slot is valid only as long as the view.
// Any index other than 0 to 3 lands on the fifth position, which is why the methods that take an
// index from outside check its range first.
RenWuView::Slot RenWuView::slot(int i) const {
  switch (i) {
    case 0:
      return {&mPanel_JiangLi_DiTu1, &mJiangLi_DiTu1TuBiao, &mJiangLi_1, &mPanel_RenWuXingXing1,
              &mJiangLi_ShuLiang1};
    case 1:
      return {&mPanel_JiangLi_DiTu2, &mJiangLi_DiTu2TuBiao, &mJiangLi_2, &mPanel_RenWuXingXing2,
              &mJiangLi_ShuLiang2};
    case 2:
      return {&mPanel_JiangLi_DiTu3, &mJiangLi_DiTu3TuBiao, &mJiangLi_3, &mPanel_RenWuXingXing3,
              &mJiangLi_ShuLiang3};
    case 3:
      return {&mPanel_JiangLi_DiTu4, &mJiangLi_DiTu4TuBiao, &mJiangLi_4, &mPanel_RenWuXingXing4,
              &mJiangLi_ShuLiang4};
    default:
      return {&mPanel_JiangLi_DiTu5, &mJiangLi_DiTu5TuBiao, &mJiangLi_5, &mPanel_RenWuXingXing5,
              &mJiangLi_ShuLiang5};
  }
}

void RenWuView::initSubControls() {
  // The lookups are emptied with each build, so indexes of the new list cannot lead to tasks of an
  // earlier one.
  mGroups.clear();
  mHeaders.clear();
  mGList_RenWuLieBiao->setItemRendererFactory(
      [] { return std::make_shared<RenWuGroupedListItemRenderer>(); });
  mGList_RenWuLieBiao->setHeaderRendererFactory(
      [] { return std::make_shared<RenWuGroupedListHeaderRenderer>(); });
  mGList_RenWuLieBiao->headerHeight = HeaderHeight;
  mGList_RenWuLieBiao->itemHeight = RowHeight;
  mGList_RenWuLieBiao->gap = 4;
  // An empty name hides a slot, so no reward shows until one is set.
  for (int i = 0; i < AwardSlots; ++i) setAwardItem(i, "", 0, nullptr, 0, 0);
}

void RenWuView::releaseResource() {
  // Icons are handed back before the base class releases its part, and only for slots whose
  // control is bound, as the view may have none at this point.
  if (releaseIcon)
    for (int i = 0; i < AwardSlots; ++i)
      if (const auto& icon = *slot(i).icon; icon.bound()) releaseIcon(icon.get());
  View::releaseResource();
}

void RenWuView::setTasks(const std::vector<TaskPtr>& mainTasks,
                         const std::vector<TaskPtr>& branchTasks) {
  mGroups.clear();
  mHeaders.clear();
  std::vector<platform::ui::ListGroup> groups;
  // With no main tasks and three branch tasks, only one group is added: the branch tasks become
  // group 0, and groupHeader(0) gives HeaderBranch.
  auto add = [&](const std::vector<TaskPtr>& tasks, int header) {
    if (tasks.empty()) return;
    mGroups.push_back(tasks);
    mHeaders.push_back(header);
    groups.push_back({header, std::make_shared<platform::ui::VectorListData<TaskPtr>>(tasks)});
  };
  add(mainTasks, HeaderMain);
  add(branchTasks, HeaderBranch);
  // Refilling the list and clearing its selection are not choices of the player, so neither is
  // reported. Afterwards nothing is selected, and the caller has to pick a task itself.
  silently([&] {
    mGList_RenWuLieBiao->setGroups(std::move(groups));
    mGList_RenWuLieBiao->setSelectedLocation(-1, -1);
  });
}

int RenWuView::groupHeader(size_t group) const {
  return group < mHeaders.size() ? mHeaders[group] : 0;
}

RenWuView::TaskPtr RenWuView::selectedItem() const {
  const int g = mGList_RenWuLieBiao->selectedGroupIndex();
  const int i = mGList_RenWuLieBiao->selectedItemIndex();
  // The order of the tests matters: negative indexes, which stand for no selection, must be ruled
  // out before the casts turn them into huge numbers, and the group must be known to exist before
  // its size is read.
  if (g < 0 || i < 0 || static_cast<size_t>(g) >= mGroups.size() ||
      static_cast<size_t>(i) >= mGroups[static_cast<size_t>(g)].size())
    return nullptr;
  return mGroups[static_cast<size_t>(g)][static_cast<size_t>(i)];
}

// Compares pointers, not contents, so another object describing the same task is not found, and
// the selection is then cleared. Unlike in setTasks, the change is not silenced.
void RenWuView::setSelectedItem(const TaskPtr& task) {
  for (size_t g = 0; g < mGroups.size(); ++g)
    for (size_t i = 0; i < mGroups[g].size(); ++i)
      if (mGroups[g][i] == task) {
        mGList_RenWuLieBiao->setSelectedLocation(static_cast<int>(g), static_cast<int>(i));
        return;
      }
  mGList_RenWuLieBiao->setSelectedLocation(-1, -1);
}

void RenWuView::setTaskName(const std::string& name) { mRenWuMiaoShuBiaoTi->setText(name); }
void RenWuView::setTaskDesc(const std::string& desc) { mRenWuMiaoShuZhengWen->setText(desc); }
void RenWuView::setAwardExp(int exp) { mJiangLi_JingYan->setText(std::to_string(exp)); }

void RenWuView::setAwardItem(int index, const std::string& name, int icon,
                             const IconSetter& setIcon, int stars, int count) {
  if (index < 0 || index >= AwardSlots) return;
  const Slot s = slot(index);
  // Only the name is emptied here. The icon and the count keep their last values behind the hidden
  // controls until the slot is filled again.
  if (name.empty()) {
    (*s.name)->visible = false;
    (*s.panel)->visible = false;
    (*s.stars)->visible = false;
    (*s.count)->visible = false;
    (*s.name)->setText("");
    return;
  }
  (*s.name)->setText(name);
  if (setIcon) setIcon(s.icon->get(), icon);
  components::Helper::setQualityStars(s.stars->get(), stars, "JiangLi_Xing");
  (*s.count)->setText(std::to_string(count));
  (*s.name)->visible = true;
  (*s.panel)->visible = true;
  (*s.count)->visible = true;
}

std::string RenWuView::slotName(int index) const {
  if (index < 0 || index >= AwardSlots) return {};
  const Slot s = slot(index);
  return (*s.panel)->visible ? (*s.name)->text() : std::string();
}

std::string RenWuView::slotCount(int index) const {
  if (index < 0 || index >= AwardSlots) return {};
  const Slot s = slot(index);
  // The panel's visibility decides, since a hidden slot may still hold the count of an earlier
  // reward.
  return (*s.panel)->visible ? (*s.count)->text() : std::string();
}

void RenWuView::setBtnWanChengEnabled(bool enabled) { mBtn_WanCheng->setEnabled(enabled); }

}  // namespace quorvel::view::task
