/*
 * Drives three army rows through one set of operations. row() gathers a type's controls into a
 * Row, so the other methods are written once for types 1 to 3. A row is either idle, with its
 * recruit button, or busy, with a countdown and a speed-up button; setArmy picks the state from
 * the time left, and a countdown that runs out brings the row back to idle. Since idling a row
 * enables its recruit button, setTrainingType has to come after setArmy to keep the other types
 * disabled.
 */
#include "client/view/military/BingYingView.h"

#include "client/Constants.h"
#include "client/model/ArmyModel.h"
#include "client/view/PaidMark.h"
#include "client/view/military/MilitaryViewKit.h"

namespace quorvel::view::military {

BingYingView::BingYingView() : View(Key) { mLayer = Constants::LayerUI2; }

// The pointers follow the field order of Row. The result is put together afresh on each call and
// owns nothing.
BingYingView::Row BingYingView::row(int armyType) const {
  switch (armyType) {
    case 1:
      return {&*mImg_Qiangdun1,        &*mLab_QiangName1,        &*mLab_Qiangdunbinglv1,
              &*mLab_Qiangdungongji,   &*mLab_Qiangdunfangyu,    &*mLab_Qiangdunxueliang,
              &*mLab_Qiangdungongji1,  &*mLab_Qiangdunfangyu1,   &*mLab_Qiangdunxueliang1,
              &*mLab_Qiangdunkongxian, &*mLab_Qiangdunzongliang, &*mLab_Qiangdunlengque,
              &*mBtn_Qiangdunzhaomu,   &*mBtn_Qiangdunjiasu};
    case 2:
      return {&*mImg_Dao1,         &*mLab_DaoName1,    &*mLab_Daobinglv1,   &*mLab_Daogongji,
              &*mLab_Daofangyu,    &*mLab_Daoxueliang, &*mLab_Daogongji1,   &*mLab_Daofangyu1,
              &*mLab_Daoxueliang1, &*mLab_Daokongxian, &*mLab_Daozongliang, &*mLab_Daolengque,
              &*mBtn_Daozhaomu,    &*mBtn_Daojiasu};
    // Type 3, but also whatever else is passed, so setArmy and recruitShown check the range first.
    default:
      return {&*mImg_Gong1,         &*mLab_GongName1,    &*mLab_Gongbinglv1,   &*mLab_Gonggongji,
              &*mLab_Gongfangyu,    &*mLab_Gongxueliang, &*mLab_Gonggongji1,   &*mLab_Gongfangyu1,
              &*mLab_Gongxueliang1, &*mLab_Gongkongxian, &*mLab_Gongzongliang, &*mLab_Gonglengque,
              &*mBtn_Gongzhaomu,    &*mBtn_Gongjiasu};
  }
}

void BingYingView::initSubControls() {
  for (int type = 1; type <= 3; ++type) {
    auto r = row(type);
    // A throwaway model, made only to turn the type into its picture's name.
    model::ArmyModel picture;
    picture.setArmyType(type);
    r.picture->setSourceName(picture.iconName());
    auto counter = std::make_unique<components::TimeCounter>();
    counter->dayMode = false;
    const Bound<platform::ui::Label>* labels[] = {&mLab_Qiangdunlengque, &mLab_Daolengque,
                                                  &mLab_Gonglengque};
    // Row holds raw pointers only, so the label is taken from its Bound member; labels[0] belongs
    // to type 1.
    counter->setLabel(labels[type - 1]->ptr());
    // A recruitment that runs out here ends the barracks' work: the row goes
    // back to idle and every type may be recruited again.
    counter->onTimerCountStop = whileBuilt([this, type] {
      idleRow(type);
      setTrainingType(0);
    });
    mCounters[static_cast<size_t>(type - 1)] = std::move(counter);
    r.countdown->visible = false;
    r.speedUp->visible = false;
    markPaid(*r.speedUp);  // gold
  }
}

void BingYingView::releaseControl() {
  // The counters are disposed before any is destroyed, and before the base releases the controls
  // whose labels they were given.
  for (auto& counter : mCounters)
    if (counter) counter->dispose();
  for (auto& counter : mCounters) counter.reset();
  View::releaseControl();
}

void BingYingView::setArmy(const Army& army) {
  if (army.armyType < 1 || army.armyType > 3) return;
  auto r = row(army.armyType);
  r.name->setText(army.name);
  r.level->setText(levelText(army.level));
  r.available->setText(std::to_string(army.available));
  r.attack->setText(std::to_string(army.attack));
  r.defence->setText(std::to_string(army.defence));
  r.hp->setText(std::to_string(army.hp));
  r.attackAdd->setText("+" + std::to_string(army.attackAdd));
  r.defenceAdd->setText("+" + std::to_string(army.defenceAdd));
  r.hpAdd->setText("+" + std::to_string(army.hpAdd));
  r.speed->setText(army.speedText);
  auto& counter = mCounters[static_cast<size_t>(army.armyType - 1)];
  // With 5000 ms left the row turns busy; 0 or a negative value hands the counter 0 and turns the
  // row idle.
  const bool busy = army.msLeft > 0;
  if (counter) counter->setLeftTime(busy ? army.msLeft : 0);
  if (!busy) {
    idleRow(army.armyType);
    return;
  }
  r.countdown->visible = true;
  r.speedUp->visible = true;
  r.recruit->visible = false;
}

void BingYingView::idleRow(int armyType) {
  auto r = row(armyType);
  r.countdown->visible = false;
  r.speedUp->visible = false;
  r.recruit->visible = true;
  r.recruit->setEnabled(true);
}

// Changes enabling only, not visibility. With 2, the buttons of types 1 and 3 are disabled; a
// value outside 0 to 3 disables all three.
void BingYingView::setTrainingType(int armyType) {
  for (int type = 1; type <= 3; ++type)
    row(type).recruit->setEnabled(armyType == 0 || armyType == type);
}

void BingYingView::setRenKou(double population) {
  // The cast drops the fraction: 1234.9 shows as 1234.
  mLab_Renkou->setText(std::to_string(static_cast<int64_t>(population)));
}

void BingYingView::setBtnShengjiEnable(bool enabled) { mBtn_Shengji->setEnabled(enabled); }

bool BingYingView::recruitShown(int armyType) const {
  return armyType >= 1 && armyType <= 3 && row(armyType).recruit->visible;
}

}  // namespace quorvel::view::military
