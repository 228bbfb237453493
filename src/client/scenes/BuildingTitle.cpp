/*
 * Shows a plate in one of two looks: name and level, or a countdown with a bar. showName and
 * showCD bring the data and switch the look, mCounter moves the bar, and its stop brings the name
 * back. mNameMode records the look, so a switch to the current one does nothing.
 */
#include "client/scenes/BuildingTitle.h"

#include "client/objects/Effect.h"
#include "client/utils/SaturateCast.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"
#include "platform/ui/Panel.h"

namespace quorvel::scenes {

namespace {
template <typename C>
std::shared_ptr<C> childOf(const std::shared_ptr<platform::display::Container>& tree,
                           const char* name) {
  std::shared_ptr<C> found;
  if (tree) found = std::dynamic_pointer_cast<C>(tree->getChildByName(name));
  // A part that is missing or of another type is replaced by a control outside the tree: it is not
  // seen, but the members are never null.
  if (!found) found = std::make_shared<C>();
  found->touchable = false;
  return found;
}
}  // namespace

BuildingTitle::BuildingTitle() {
  touchable = false;
  if (auto* host = view::View::host()) mTree = host->buildLayout("BuildingTitle", "BuildingTitle");
  if (!mTree) mTree = std::make_shared<platform::display::Sprite>();
  mTree->touchable = false;
  addChild(mTree);
  if (auto panel = std::dynamic_pointer_cast<platform::ui::Panel>(mTree))
    mBackground = panel->backgroundSkin();
  mName = childOf<platform::ui::Label>(mTree, "Lab_Name");
  mLevel = childOf<platform::ui::Label>(mTree, "Lab_Level");
  mCD = childOf<platform::ui::Label>(mTree, "Lab_CD");
  mBar = childOf<platform::ui::ProgressBar>(mTree, "Prg_CD");
  mCounter.setLabel(mCD);
  mCounter.dayMode = false;
  mCounter.onTimerCount = [this] {
    // The bar runs a second ahead of the time left: with a maximum of 10000 and 4000 left it shows
    // 7000, and it is full at 1000.
    mBar->setValue(mBar->maximum() - static_cast<double>(mCounter.leftTime() - 1000));
  };
  mCounter.onTimerCountStop = [this] { toNameMode(); };
  // A new plate reads as a name plate with nothing on it yet.
  mNameMode = false;
  // Switching acts only on a change, so the flag is set to false first to force the full setup.
  toNameMode();
  mName->setText("");
  mLevel->setText("0");
}

BuildingTitle::~BuildingTitle() {
  // The counter's callbacks hold a bare this, so it is disposed of before the plate goes.
  mCounter.dispose();
  if (mWorking) mWorking->release(true);
}

void BuildingTitle::toNameMode() {
  if (mNameMode) return;
  // Set before mCounter.stop(), so a call back through onTimerCountStop returns at once.
  mNameMode = true;
  if (mBackground) mBackground->visible = true;
  mLevel->visible = true;
  mName->visible = true;
  mBar->visible = false;
  mCD->visible = false;
  mCounter.stop();
  mName->setText(mLastName);
  mLevel->setText(std::to_string(mLastLevel));
}

void BuildingTitle::toCountdownMode() {
  if (!mNameMode) return;
  mNameMode = false;
  if (mBackground) mBackground->visible = false;
  mLevel->visible = false;
  mName->visible = false;
  mBar->visible = true;
  mCD->visible = true;
}

void BuildingTitle::showName(const std::string& name, int level) {
  mLastName = name;
  mLastLevel = level;
  toNameMode();
  // Set again here because toNameMode returns early when the name is already showing.
  mName->setText(name);
  mLevel->setText(std::to_string(level));
}

void BuildingTitle::showCD(int64_t leftMs, int64_t totalMs) {
  toCountdownMode();
  mCounter.setLeftTime(leftMs);
  mBar->setMaximum(static_cast<double>(totalMs));
  // The bar shows time passed: 60000 in all with 45000 left gives 15000.
  mBar->setValue(static_cast<double>(utils::saturating_sub(totalMs, leftMs)));
}

void BuildingTitle::showWorkingEffect(bool on) {
  if (on) {
    // A repeated call keeps the one wheel already turning.
    if (mWorking) return;
    mWorking = utils::pool::ObjectPool::createEffect("wheelS");
    if (!mWorking) return;
    mWorking->x = 128;
    mWorking->y = 10;
    addChild(mWorking);
    mWorking->play(nullptr, true);
    return;
  }
  if (!mWorking) return;
  mWorking->release(true);
  mWorking.reset();
}

}  // namespace quorvel::scenes
