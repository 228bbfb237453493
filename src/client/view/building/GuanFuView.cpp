/*
 * Runs four build-queue rows and their countdowns, plus a fifth countdown for the closing of row
 * 4. setQueue puts a row in one of three states: building, open but idle, or not open. While a row
 * builds, its counter moves the bar on each tick and turns the row idle when it stops counting.
 * The counters live as long as the view, but their labels and callbacks are set in
 * initSubControls.
 */
#include "client/view/building/GuanFuView.h"
#include "client/utils/SaturateCast.h"

namespace quorvel::view::building {

namespace {
// A bar of a row that builds nothing is drawn faded.
void enableBar(platform::ui::ProgressBar& bar, bool on) { bar.alpha = on ? 1.0 : 0.5; }
}  // namespace

GuanFuView::GuanFuView() : View(Key) {
  addPreloadResource("guanfubtn");
  for (auto& c : mCounters) {
    c = std::make_unique<components::TimeCounter>();
    // Looks up the view's textOf at each call, so the controller may set it after construction;
    // until then the key itself is shown.
    c->textOf = [this](const std::string& key) { return textOf ? textOf(key) : key; };
  }
}

GuanFuView::~GuanFuView() = default;

GuanFuView::Row GuanFuView::row(int n) {
  // Any number other than 1 to 3 gives row 4, so callers must check the range themselves.
  switch (n) {
    case 1:
      return {mLab_Duilie1.ptr().get(), mPrg_Duilie1.ptr().get(), mBtn_KaiQi1.ptr().get(),
              mBtn_JiaSu1.ptr().get()};
    case 2:
      return {mLab_Duilie2.ptr().get(), mPrg_Duilie2.ptr().get(), mBtn_KaiQi2.ptr().get(),
              mBtn_JiaSu2.ptr().get()};
    case 3:
      return {mLab_Duilie3.ptr().get(), mPrg_Duilie3.ptr().get(), mBtn_KaiQi3.ptr().get(),
              mBtn_JiaSu3.ptr().get()};
    default:
      return {mLab_Duilie4.ptr().get(), mPrg_Duilie4.ptr().get(), mBtn_KaiQi4.ptr().get(),
              mBtn_JiaSu4.ptr().get()};
  }
}

void GuanFuView::initSubControls() {
  // Label 5 belongs to counter 0; the others match their row numbers.
  mCounters[0]->setLabel(mLab_Time5.ptr());
  mCounters[1]->setLabel(mLab_Time1.ptr());
  mCounters[2]->setLabel(mLab_Time2.ptr());
  mCounters[3]->setLabel(mLab_Time3.ptr());
  mCounters[4]->setLabel(mLab_Time4.ptr());
  for (int n = 1; n <= Rows; ++n) {
    Row r = row(n);
    // The two never show together: the speed-up takes the open button's place.
    r.speedUp->x = r.open->x;
    r.speedUp->y = r.open->y;
    auto* counter = mCounters[n].get();
    counter->onTimerCount = [this, n] {
      Row r = row(n);
      // The bar shows time done: with 60000 in total and 45000 left it stands at 15000.
      r.bar->setValue(static_cast<double>(mTotals[n] - mCounters[n]->leftTime()));
    };
    counter->onTimerCountStop = [this, n] { turnIdle(n); };
  }
}

void GuanFuView::disposeSubControls() {
  for (auto& c : mCounters) {
    // Stopped first, then cut off from the callbacks that reach into this view's controls.
    c->stop();
    c->onTimerCount = nullptr;
    c->onTimerCountStop = nullptr;
  }
}

void GuanFuView::onViewHide() {
  for (auto& c : mCounters) c->stop();
}

void GuanFuView::setQueueCount(int open, int all) {
  mLab_Jianzaoduilie->setText(std::to_string(open) + "/" + std::to_string(all));
}

void GuanFuView::turnIdle(int n) {
  Row r = row(n);
  r.label->setText(textOf ? textOf("BuildingQueue_Idle") : std::string());
  enableBar(*r.bar, false);
  r.bar->setValue(0);
  r.speedUp->setEnabled(false);
}

void GuanFuView::setQueue(int n, bool active, const std::string& buildingName, int64_t leftMs,
                          int64_t totalMs, int64_t closingLeftMs) {
  if (n < 1 || n > Rows) return;
  Row r = row(n);
  r.open->visible = !active;
  r.speedUp->visible = active;
  if (n == Rows) {
    mLab_Time5->visible = active;
    // Counter 0 follows row 4 alone; calls for other rows leave it running.
    mCounters[0]->setLeftTime(closingLeftMs);
  }
  auto* counter = mCounters[n].get();
  if (active && leftMs > 0) {
    r.label->setText(buildingName);
    enableBar(*r.bar, true);
    // Set before the counter starts, because its tick reads the total from here.
    mTotals[n] = totalMs;
    r.bar->setMaximum(static_cast<double>(totalMs));
    // Saturates, so extreme times cannot overflow the subtraction.
    r.bar->setValue(static_cast<double>(utils::saturating_sub(totalMs, leftMs)));
    r.speedUp->setEnabled(true);
    counter->setLeftTime(leftMs);
  } else if (active) {
    // An open row with no time left is idle: the speed-up button stays visible but disabled.
    counter->setLeftTime(0);
    turnIdle(n);
  } else {
    r.label->setText(textOf ? textOf("BuildingQueue_Inactive") : std::string());
    r.bar->setValue(0);
    enableBar(*r.bar, false);
    counter->setLeftTime(0);
  }
  if (active) {
    r.label->visible = true;
    r.bar->visible = true;
  }
}

}  // namespace quorvel::view::building
