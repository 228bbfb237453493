/*
 * Shows a turning prize wheel beside a list of bonus rows. Wheel steps arrive through onSlot and
 * move the light, while a claim in a row travels through its renderer to onBtnExtAward with the
 * row's threshold. Two numberings meet here: the wheel, placeLight, image and name count slots
 * from 0, but setItem and slotText count from 1. The wheel and light are made in initSubControls
 * and dropped in disposeSubControls.
 */
#include "client/view/event/JieRiChouJiangView.h"

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::event {

namespace {
constexpr double LightSize = 104;
// Shifts the light up and left of the picture: a picture at x 50 puts the light at 44, reaching to
// 148.
constexpr double LightInset = 6;
}  // namespace

JieRiChouJiangView::JieRiChouJiangView() : View(Key) {}

JieRiChouJiangView::~JieRiChouJiangView() = default;

platform::ui::ImageLoader* JieRiChouJiangView::image(int index) const {
  const Bound<platform::ui::ImageLoader>* all[] = {&mImg_1, &mImg_2, &mImg_3, &mImg_4,
                                                   &mImg_5, &mImg_6, &mImg_7, &mImg_8};
  // Indices 0 to Wheel::Slots - 1 are valid; others give null, which placeLight relies on.
  if (index < 0 || index >= Wheel::Slots) return nullptr;
  return all[index]->ptr().get();
}

platform::ui::Label* JieRiChouJiangView::name(int index) const {
  const Bound<platform::ui::Label>* all[] = {&mName1, &mName2, &mName3, &mName4,
                                             &mName5, &mName6, &mName7, &mName8};
  // The same range as image(); the null for a bad index is what lets slotText answer with an empty
  // string.
  if (index < 0 || index >= Wheel::Slots) return nullptr;
  return all[index]->ptr().get();
}

void JieRiChouJiangView::initSubControls() {
  View::initSubControls();
  setStartPaid(true);
  mLight = std::make_shared<platform::ui::ImageLoader>();
  mLight->setSourceName("ui_light");
  mLight->setSize(LightSize, LightSize);
  mLight->blendMode = platform::display::BlendMode::Add;
  mLight->touchable = false;
  mLight->visible = false;
  mImg_Dikuang->addChild(mLight);
  mWheel = std::make_shared<Wheel>();
  mWheel->onSlot = [this](int s) { placeLight(s); };
  mLitSlot = -1;
  auto rows =
      std::make_shared<platform::ui::LinearLayout>(platform::ui::LinearLayout::Direction::Vertical);
  rows->gap = 4;
  mList_TiaoMu->setLayout(rows);
  mList_TiaoMu->setItemRendererFactory([this] {
    // The rows go with the tree; the screen outlives it.
    return std::make_shared<JieRiChouJiangItemRenderer>([this](int times) {
      if (auto fn = onBtnExtAward) fn(times);
    });
  });
  // Rows from an earlier showing are forgotten until setExtAwards is called again.
  mExtAwards.clear();
}

void JieRiChouJiangView::setExtAwards(std::vector<JieRiChouJiangBonus> rows) {
  // Keeps a copy for extAwards() before the vector is moved into the list's data below; the two
  // lines cannot swap places.
  mExtAwards = rows;
  silently([&] {
    mList_TiaoMu->setDataProvider(
        std::make_shared<platform::ui::VectorListData<JieRiChouJiangBonus>>(std::move(rows)));
  });
}

void JieRiChouJiangView::disposeSubControls() {
  // The list lets go of its data while it is still bound, before the base class disposes of the
  // controls.
  silently([&] { mList_TiaoMu->setDataProvider(nullptr); });
  // Stopped before the light goes, since its onSlot calls back into this view.
  if (mWheel) mWheel->stop();
  mWheel.reset();
  if (mLight) mLight->removeFromParent();
  mLight.reset();
  View::disposeSubControls();
}

void JieRiChouJiangView::releaseResource() {
  for (int i = 0; i < Wheel::Slots; ++i) image(i)->setSource(nullptr);
  View::releaseResource();
}

void JieRiChouJiangView::setTimes(int acc, int max) {
  mLabel_DangQian->setText(std::to_string(acc));
  mLabel_ZongLiang->setText(std::to_string(max));
  mPro_JinDu->setMaximum(max);
  mPro_JinDu->setValue(acc);
}

void JieRiChouJiangView::setItem(int slot, const std::string& text, int icon, int count,
                                 bool isGeneral) {
  // Slot 1 is index 0 and slot 8 is index 7. With text "Sword" and count 3 the label reads
  // "Swordx3".
  if (slot < 1 || slot > Wheel::Slots) return;
  image(slot - 1)->setSourceName(isGeneral ? main::generalSmallHeadName(icon)
                                           : main::itemIconName(icon));
  name(slot - 1)->setText(text + "x" + std::to_string(count));
}

std::string JieRiChouJiangView::slotText(int slot) const {
  // No range test is needed here: slot 0 becomes index -1, for which name() gives null.
  auto* label = name(slot - 1);
  return label ? label->text() : std::string();
}

void JieRiChouJiangView::placeLight(int index) {
  auto* picture = image(index);
  // A bad index leaves the light and mLitSlot unchanged.
  if (!picture || !mLight) return;
  mLitSlot = index;
  mLight->x = picture->x - LightInset;
  mLight->y = picture->y - LightInset;
  mLight->visible = true;
  // Adding the light again brings it above the panel's other children.
  mImg_Dikuang->addChild(mLight);
}

void JieRiChouJiangView::setWheelPos(int index) { placeLight(index); }

void JieRiChouJiangView::cancelWheelPos() {
  mLitSlot = -1;
  if (mLight) mLight->visible = false;
}

void JieRiChouJiangView::startWheel(int target, std::function<void()> done) {
  // With no wheel, done is dropped uncalled.
  if (mWheel) mWheel->start(target, std::move(done));
}

void JieRiChouJiangView::close(ViewCallback onClosed) {
  // While the light turns the close is ignored and onClosed is not called.
  if (isLottering()) return;
  View::close(std::move(onClosed));
}

void JieRiChouJiangView::forceClose(ViewCallback onClosed) {
  // The turn must end first; the base close is then called directly, because this class's close
  // could refuse.
  if (mWheel) mWheel->stop();
  View::close(std::move(onClosed));
}

}  // namespace quorvel::view::event
