#pragma once
// The task screen: the main and branch tasks in two groups, the chosen
// task's name, description, experience and up to five award slots, and the
// button that completes a finished task. It shows what it is given and
// reports the selection and the button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/GroupedList.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class TaskModel;
}

namespace quorvel::view::task {

class RenWuView : public View {
 public:
  static constexpr const char* Key = "RenWu";
  static constexpr int AwardSlots = 5;
  static constexpr int HeaderMain = 1;
  static constexpr int HeaderBranch = 2;
  static constexpr double HeaderHeight = 48, RowHeight = 52;
  using TaskPtr = std::shared_ptr<model::TaskModel>;
  using IconSetter = std::function<void(platform::ui::ImageLoader&, int icon)>;

  RenWuView();

  std::function<void()> onListChange;
  std::function<void()> onBtnWanCheng;
  // Gives back the texture of a slot's icon when the screen lets its textures go.
  std::function<void(platform::ui::ImageLoader&)> releaseIcon;

  // The groups that have tasks, main before branch; clears the selection.
  void setTasks(const std::vector<TaskPtr>& mainTasks, const std::vector<TaskPtr>& branchTasks);
  TaskPtr selectedItem() const;
  // Selects the task when the list holds it; none clears the selection.
  void setSelectedItem(const TaskPtr& task);
  size_t groupCount() const { return mGList_RenWuLieBiao->groupCount(); }
  // The header value of a group (1 main, 2 branch); 0 outside them.
  int groupHeader(size_t group) const;

  void setTaskName(const std::string& name);
  void setTaskDesc(const std::string& desc);
  void setAwardExp(int exp);
  // Slot 0 to 4; without a name the slot is hidden.
  void setAwardItem(int slot, const std::string& name, int icon, const IconSetter& setIcon,
                    int stars, int count);
  void setBtnWanChengEnabled(bool enabled);

  Bound<platform::ui::Panel> mPanel_Left{this, "Panel_Left"};
  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_RenWuMiaoShu{this, "Panel_RenWuMiaoShu"};
  Bound<platform::ui::GroupedList> mGList_RenWuLieBiao{this, "GList_RenWuLieBiao",
                                                       &RenWuView::onListChange};
  Bound<platform::ui::Label> mRenWuMiaoShuBiaoTi{this, "RenWuMiaoShuBiaoTi"};
  Bound<platform::ui::Label> mRenWuMiaoShuZhengWen{this, "RenWuMiaoShuZhengWen"};
  Bound<platform::ui::Label> mJiangLi_JingYan{this, "JiangLi_JingYan"};
  Bound<platform::ui::Panel> mPanel_JiangLi_DiTu1{this, "Panel_JiangLi_DiTu1"};
  Bound<platform::ui::Panel> mPanel_JiangLi_DiTu2{this, "Panel_JiangLi_DiTu2"};
  Bound<platform::ui::Panel> mPanel_JiangLi_DiTu3{this, "Panel_JiangLi_DiTu3"};
  Bound<platform::ui::Panel> mPanel_JiangLi_DiTu4{this, "Panel_JiangLi_DiTu4"};
  Bound<platform::ui::Panel> mPanel_JiangLi_DiTu5{this, "Panel_JiangLi_DiTu5"};
  Bound<platform::ui::ImageLoader> mJiangLi_DiTu1TuBiao{this, "JiangLi_DiTu1TuBiao"};
  Bound<platform::ui::ImageLoader> mJiangLi_DiTu2TuBiao{this, "JiangLi_DiTu2TuBiao"};
  Bound<platform::ui::ImageLoader> mJiangLi_DiTu3TuBiao{this, "JiangLi_DiTu3TuBiao"};
  Bound<platform::ui::ImageLoader> mJiangLi_DiTu4TuBiao{this, "JiangLi_DiTu4TuBiao"};
  Bound<platform::ui::ImageLoader> mJiangLi_DiTu5TuBiao{this, "JiangLi_DiTu5TuBiao"};
  Bound<platform::ui::Label> mJiangLi_1{this, "JiangLi_1"};
  Bound<platform::ui::Label> mJiangLi_2{this, "JiangLi_2"};
  Bound<platform::ui::Label> mJiangLi_3{this, "JiangLi_3"};
  Bound<platform::ui::Label> mJiangLi_4{this, "JiangLi_4"};
  Bound<platform::ui::Label> mJiangLi_5{this, "JiangLi_5"};
  Bound<platform::ui::Panel> mPanel_RenWuXingXing1{this, "Panel_RenWuXingXing1"};
  Bound<platform::ui::Panel> mPanel_RenWuXingXing2{this, "Panel_RenWuXingXing2"};
  Bound<platform::ui::Panel> mPanel_RenWuXingXing3{this, "Panel_RenWuXingXing3"};
  Bound<platform::ui::Panel> mPanel_RenWuXingXing4{this, "Panel_RenWuXingXing4"};
  Bound<platform::ui::Panel> mPanel_RenWuXingXing5{this, "Panel_RenWuXingXing5"};
  Bound<platform::ui::Label> mJiangLi_ShuLiang1{this, "JiangLi_ShuLiang1"};
  Bound<platform::ui::Label> mJiangLi_ShuLiang2{this, "JiangLi_ShuLiang2"};
  Bound<platform::ui::Label> mJiangLi_ShuLiang3{this, "JiangLi_ShuLiang3"};
  Bound<platform::ui::Label> mJiangLi_ShuLiang4{this, "JiangLi_ShuLiang4"};
  Bound<platform::ui::Label> mJiangLi_ShuLiang5{this, "JiangLi_ShuLiang5"};
  Bound<platform::ui::Button> mBtn_WanCheng{this, "Btn_WanCheng", &RenWuView::onBtnWanCheng};

  // What a slot shows, for the tests and the gallery: its name, or empty when hidden.
  std::string slotName(int slot) const;
  std::string slotCount(int slot) const;

 protected:
  void initSubControls() override;
  void releaseResource() override;

 private:
  struct Slot {
    const Bound<platform::ui::Panel>* panel;
    const Bound<platform::ui::ImageLoader>* icon;
    const Bound<platform::ui::Label>* name;
    const Bound<platform::ui::Panel>* stars;
    const Bound<platform::ui::Label>* count;
  };
  Slot slot(int index) const;
  std::vector<std::vector<TaskPtr>> mGroups;
  std::vector<int> mHeaders;
};

}  // namespace quorvel::view::task
