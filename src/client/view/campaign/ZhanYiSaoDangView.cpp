/*
 * Lists the stages that can be swept, lets the player pick how many times, and writes the result
 * texts of a turn. The list shows only labels, so its selected index is turned back into a Row
 * through mRows. The count lives in the slider: setTimesRange sets its limits, and setTimes and
 * onSlider hold it within mMin and mMax and copy it to the label. The stepper that drives the
 * slider from the buttons is made in initSubControls, before its events can be connected, and
 * dropped in disposeSubControls.
 */
#include "client/view/campaign/ZhanYiSaoDangView.h"

#include <algorithm>
#include <cmath>

#include "client/Constants.h"
#include "client/model/TableSource.h"
#include "client/utils/StringFomart.h"
#include "client/view/PaidMark.h"
#include "client/view/components/NumericStepperWrap2.h"
#include "platform/display/Quad.h"
#include "platform/display/text/TextFormatRegistry.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::campaign {

using utils::StringFomart;

namespace {

// A stage row: its label, in yellow, on a blue tab that lights when chosen.
class StageRow final : public platform::ui::ItemRenderer {
 public:
  StageRow() {
    mBack->touchable = false;
    addChild(mBack);
    // Without this registered format the label keeps the one it was made with.
    if (auto f = platform::display::TextFormatRegistry::shared().find("居中黄-24"))
      mLabel->setFormat(*f);
    mLabel->touchable = false;
    addChild(mLabel);
    setItemSize(300, 48);
  }

 protected:
  void onDataSet() override {
    const auto* text = dataAs<std::string>();
    // Data that is missing or not a string empties the label, so a reused row does not keep its
    // old text.
    mLabel->setText(text ? *text : "");
  }
  void onSelectionChanged() override { mBack->color = selected() ? 0x3c78c8 : 0x1e3c64; }
  void onSizeChanged() override {
    const auto b = localBounds();
    // The tab is 4 shorter than the row, which leaves a gap between rows: a row of 48 has a tab of
    // 44.
    mBack->setSize(b.width, b.height - 4);
    mLabel->setSize(b.width, b.height - 4);
  }

 private:
  std::shared_ptr<platform::display::Quad> mBack =
      std::make_shared<platform::display::Quad>(300, 44, 0x1e3c64);
  std::shared_ptr<platform::ui::Label> mLabel = std::make_shared<platform::ui::Label>();
};

}  // namespace

ZhanYiSaoDangView::ZhanYiSaoDangView() : View(Key) {
  mLayer = Constants::LayerUI2;
  setModal(true);
}

// Defined here because the header only forward-declares NumericStepperWrap2, and unique_ptr needs
// the full type to delete it.
ZhanYiSaoDangView::~ZhanYiSaoDangView() = default;

void ZhanYiSaoDangView::initSubControls() {
  // Buying action points spends gold: nothing presses it on the player's behalf.
  markPaid(*mBtn_Buy);
  const std::string line(116, '-');
  mLab_SaoDangXinXi2->setText(line);
  mLab_SaoDangXinXi6->setText(line);
  mList_ZhanYi->setLayout(std::make_shared<platform::ui::LinearLayout>());
  mList_ZhanYi->horizontalScrollPolicy = platform::ui::ScrollPolicy::Off;
  mList_ZhanYi->setItemRendererFactory([] { return std::make_shared<StageRow>(); });
  // The button for the maximum is not handed to the stepper: it is bound to onBtnMax, which uses
  // mMax, and the slider's own maximum can be one higher.
  mStepper = std::make_unique<components::NumericStepperWrap2>(mSli_SaoDang.ptr());
  mStepper->setBtnInc(mBtn_Jia.ptr());
  mStepper->setBtnDec(mBtn_Jian.ptr());
  mStepper->setBtnMin(mBtn_ZuiXiao.ptr());
  mStepper->setLabel(mLab_SaoDang.ptr());
}

void ZhanYiSaoDangView::disposeSubControls() {
  mStepper.reset();
  mRows.clear();
  mMin = mMax = 0;
}

void ZhanYiSaoDangView::initEvent() {
  View::initEvent();
  // The stepper exists only while the sub-controls do, hence the test.
  if (mStepper) mStepper->initEvent();
}

void ZhanYiSaoDangView::disposeEvent() {
  if (mStepper) mStepper->disposeEvent();
}

void ZhanYiSaoDangView::setChapters(std::vector<Row> rows) {
  // Rows and labels are replaced together and in the same order, because selectedItem uses the
  // list's index on mRows.
  mRows = std::move(rows);
  std::vector<std::string> labels;
  for (const auto& r : mRows) labels.push_back(r.label);
  silently([&] {
    mList_ZhanYi->setDataProvider(
        std::make_shared<platform::ui::VectorListData<std::string>>(labels));
  });
}

std::optional<ZhanYiSaoDangView::Row> ZhanYiSaoDangView::selectedItem() const {
  const int i = mList_ZhanYi->selectedIndex();
  // No selection, or an index beyond the rows held, gives no item.
  if (i < 0 || static_cast<size_t>(i) >= mRows.size()) return std::nullopt;
  return mRows[static_cast<size_t>(i)];
}

void ZhanYiSaoDangView::setSelectedIndex(int index) {
  silently([&] { mList_ZhanYi->setSelectedIndex(index); });
}

void ZhanYiSaoDangView::setActionPoint(int value, int maximum) {
  mLab_XingDongLi->setText(std::to_string(value) + " / " + std::to_string(maximum));
  mPro_XingDongLI->setMaximum(maximum);
  mPro_XingDongLI->setValue(value);
}

void ZhanYiSaoDangView::setTurns(int turn) {
  mLab_SaoDangXinXi3->setText(
      turn > 0
          ? StringFomart::formatString(model::TableSource::text("BattleCleanOutTurnTitle"), turn)
          : model::TableSource::text("BattleCleanOutTurnTitle2"));
}

void ZhanYiSaoDangView::setFightInfo(int lossArmy, int leftArmy, bool visible) {
  mLab_SaoDangXinXi4->setText(
      visible ? StringFomart::formatString(model::TableSource::text("BattleCleanOutTurnInfo"),
                                           lossArmy, leftArmy)
              : "");
}

void ZhanYiSaoDangView::setExp(int64_t exp) {
  // This replaces the whole line, items included, so setExp has to come before the setItem calls
  // of the same turn.
  mLab_SaoDangXinXi5->setText(
      exp >= 0 ? StringFomart::formatString(model::TableSource::text("BattleCleanOutTurnExp"), exp)
               : "");
}

void ZhanYiSaoDangView::setItem(const std::string& name, int count) {
  if (name.empty() || count <= 0) return;
  // Each call adds to the text already there, so two items stand one after the other behind the
  // experience.
  mLab_SaoDangXinXi5->setText(
      mLab_SaoDangXinXi5->text() + " " +
      StringFomart::formatString(model::TableSource::text("BattleCleanOutTurnItem"), name, count));
}

int ZhanYiSaoDangView::times() const {
  // The slider's value is a floating number; it is rounded to the nearest whole, so 2.6 counts as
  // 3.
  return static_cast<int>(std::lround(mSli_SaoDang->value()));
}

void ZhanYiSaoDangView::setTimes(int times) {
  // In a range of 1 to 5, asking for 8 gives 5. std::clamp needs mMin <= mMax, which setTimesRange
  // keeps.
  const int v = std::clamp(times, mMin, mMax);
  silently([&] { mSli_SaoDang->setValue(v); });
  // The label is written here directly, so it is right even when the slider reports nothing.
  mLab_SaoDang->setText(std::to_string(v));
}

void ZhanYiSaoDangView::setTimesRange(int minimum, int maximum) {
  mMin = minimum;
  // A maximum below the minimum is raised to it: 3 and 1 become the fixed range 3 to 3.
  mMax = std::max(maximum, minimum);
  silently([&] {
    mSli_SaoDang->setStep(1);
    mSli_SaoDang->setMinimum(mMin);
    // The scale is never empty; a fixed range takes no touch.
    mSli_SaoDang->setMaximum(std::max(mMax, mMin + 1));
  });
  // For 0 to 0 the slider's scale runs 0 to 1, but it takes no touch and mMax stays 0.
  mSli_SaoDang->touchable = mMax > mMin;
  int v = times();
  if (v == 0) v = mMin;
  // The old count is refitted to the new range: 7 in a new range of 1 to 4 becomes 4.
  setTimes(v);
}

void ZhanYiSaoDangView::onSlider() {
  // Whatever moved it, the value stays inside the range.
  const int v = times();
  // The slider's scale can reach past mMax: with a fixed range of 0 to 0, a move to 1 is put back
  // to 0 here.
  if (v < mMin || v > mMax) {
    setTimes(v);
    return;
  }
  mLab_SaoDang->setText(std::to_string(v));
}

void ZhanYiSaoDangView::onBtnMax() { setTimes(mMax); }

}  // namespace quorvel::view::campaign
