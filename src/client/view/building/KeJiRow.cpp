/*
 * Drives one science row on a panel built elsewhere. The constructor finds the controls and wires
 * both buttons, show() fills the row from a model, and setCd starts the countdown that moves the
 * bar and swaps the buttons. The counter's callbacks capture the row itself, so the destructor
 * disposes of the counter.
 */
#include "client/view/building/KeJiRow.h"

#include <algorithm>
#include <cmath>

#include "client/model/ScienceModel.h"
#include "client/utils/SaturateCast.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view::building {

// Searches the panel first, then its Panel_Keji child. A missing control is replaced by a detached
// one where the type can be default constructed, so later code can write to it without a null
// check.
template <typename C>
std::shared_ptr<C> KeJiRow::find(const char* name) {
  std::shared_ptr<C> found;
  if (mPanel) found = std::dynamic_pointer_cast<C>(mPanel->getChildByName(name));
  if (!found && mPanel)
    if (auto holder = std::dynamic_pointer_cast<platform::display::Container>(
            mPanel->getChildByName("Panel_Keji")))
      found = std::dynamic_pointer_cast<C>(holder->getChildByName(name));
  if (found) return found;
  if constexpr (std::is_constructible_v<C>)
    return std::make_shared<C>();
  else
    return nullptr;
}

KeJiRow::KeJiRow(const std::shared_ptr<platform::display::Container>& panel) : mPanel(panel) {
  mIcon = find<platform::ui::ImageLoader>("Img_Keji");
  mName = find<platform::ui::Label>("Lab_KejiName");
  mDesc = find<platform::ui::Label>("Lab_Kejimiaoshu");
  mValue = find<platform::ui::Label>("Lab_Qiangdunxueliang");
  mLevel = find<platform::ui::Label>("Lab_KejiLv");
  mTime = find<platform::ui::Label>("Lab_Shijian");
  mBar = find<platform::ui::ProgressBar>("Prg_Shijian");
  mBtnYanjiu = find<platform::ui::Button>("Btn_Yanjiu");
  mBtnJiasu = find<platform::ui::Button>("Btn_Jiasu");
  mBtnJiasu->x = mBtnYanjiu->x;
  mBtnJiasu->y = mBtnYanjiu->y;
  mBtnJiasu->visible = false;
  mCounter.setLabel(mTime);
  // The label stays after the countdown, as it then shows a research's full duration.
  mCounter.setHideAfterCD(false);
  mTaps.push_back(mBtnYanjiu->addEventListener(platform::ui::EVENT_TRIGGERED,
                                               [this](platform::display::Event&) {
                                                 if (auto fn = onBtnYanjiu) fn();
                                               }));
  mTaps.push_back(
      mBtnJiasu->addEventListener(platform::ui::EVENT_TRIGGERED, [this](platform::display::Event&) {
        if (auto fn = onBtnJiasu) fn();
      }));
}

KeJiRow::~KeJiRow() { mCounter.dispose(); }

void KeJiRow::stop() {
  // The callbacks stay: this may run from inside one of them, and a stopped
  // counter calls neither.
  mCounter.stop();
  mOnEnd = nullptr;
}

void KeJiRow::show(const std::shared_ptr<model::ScienceModel>& science, const Reader& reader) {
  // The previous science's countdown must end first, or it would keep writing into the row.
  stop();
  mScience = science;
  if (mPanel) mPanel->visible = science != nullptr;
  if (!science) return;
  const int id = science->id();
  mName->setText(science->scienceName());
  mDesc->setText(reader.text ? reader.text("ScienceDesc" + std::to_string(id)) : std::string());
  // Without a clock, now is 0 and the whole Cd value counts as time left.
  const int64_t now = reader.now ? reader.now() : 0;
  const int64_t left =
      std::max<int64_t>(0, utils::saturating_sub(science->get(model::ScienceModel::Cd), now));
  // Weak, so the end callback does not keep the model alive and does nothing once it is gone.
  std::weak_ptr<model::ScienceModel> weak = science;
  setCd(science->isResearching() ? left : 0, science->totalCD(), science->nextTotalCD(), [weak] {
    if (auto s = weak.lock()) s->updateUpgradingState();
  });
  mLevel->setText("lv." + std::to_string(science->level()));
  mBtnYanjiu->setEnabled(science->isEnabled());
  // Sciences 4 to 6 show no value; the others turn a fraction into a percentage, 0.25 into +25%.
  if (id >= 4 && id <= 6)
    mValue->setText("");
  else
    mValue->setText("+" + std::to_string(static_cast<int64_t>(science->value() * 100)) + "%");
  if (reader.icon) reader.icon(*mIcon, science->iconName());
}

void KeJiRow::chooseButtons(double done) {
  // A research runs while the bar is not full.
  mBtnJiasu->visible = done != mBar->maximum();
  mBtnYanjiu->visible = !mBtnJiasu->visible;
}

void KeJiRow::setCd(int64_t left, int64_t total, int64_t nextTotal, std::function<void()> onEnd) {
  // At least 1, so an idle row without a duration still has a bar range.
  mTotal = total > 0 ? total : 1;
  mNextTotal = nextTotal;
  mOnEnd = std::move(onEnd);
  mBar->setMaximum(static_cast<double>(mTotal));
  // With nothing left the subtraction would give a full bar, so an idle row is set to 0 instead.
  const double done = left == 0 ? 0 : static_cast<double>(mTotal - left);
  mBar->setValue(done);
  // An idle row's bar is empty, not running: its research button shows.
  chooseButtons(left == 0 ? mBar->maximum() : done);
  if (left <= 0) {
    mCounter.setLeftTime(0);
    // The idle label shows how long the research would take.
    mTime->setText(mCounter.textFor(total));
    return;
  }
  mCounter.onTimerCount = [this] {
    // Runs one second ahead: with 60000 in total and 45000 left it gives 16000. At 1000 left the
    // bar is already full and the research button returns; the clamp holds it there below that.
    const double value =
        std::clamp(static_cast<double>(mTotal - mCounter.leftTime() + 1000), 0.0, mBar->maximum());
    mBar->setValue(value);
    chooseButtons(value);
  };
  mCounter.onTimerCountStop = [this] {
    mTime->setText(mCounter.textFor(mNextTotal));
    mBar->setValue(mBar->maximum());
    // Moved out before the call, so the callback may lead to show() or stop(), which overwrite
    // mOnEnd.
    if (auto end = std::move(mOnEnd)) end();
  };
  mCounter.setLeftTime(left);
}

}  // namespace quorvel::view::building
