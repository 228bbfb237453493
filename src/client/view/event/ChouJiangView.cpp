/*
 * Runs a prize ring in which the wheel object turns and the view only shows where it stands. The
 * wheel reports slot indices through onSlot, and placeLight moves the glowing light and the
 * hot-spot button together over that slot's picture. The wheel, light and button exist only
 * between initSubControls and disposeSubControls, so the code that can run outside that span tests
 * them first. mLitSlot holds the lit index, with -1 for none.
 */
#include "client/view/event/ChouJiangView.h"

#include "client/view/PaidMark.h"
#include "client/view/main/Pictures.h"
#include "platform/ui/ControlEvents.h"

namespace quorvel::view::event {

namespace {
// The light starts this far up and left of the picture, so it overlaps the edges: a picture at x
// 100 puts the 104-wide light from 94 to 198.
constexpr double SpotInset = 6;
}

ChouJiangView::ChouJiangView() : View(Key) { setModal(true); }

ChouJiangView::~ChouJiangView() = default;

platform::ui::ImageLoader* ChouJiangView::slot(int index) const {
  const Bound<platform::ui::ImageLoader>* slots[] = {&mImg_1, &mImg_2, &mImg_3, &mImg_4,
                                                     &mImg_5, &mImg_6, &mImg_7, &mImg_8};
  // Indices run from 0; the range test must come before the array read, and callers take null as
  // "no such slot".
  if (index < 0 || index >= Wheel::Slots) return nullptr;
  return slots[index]->ptr().get();
}

void ChouJiangView::initSubControls() {
  View::initSubControls();
  setStartPaid(true);
  mImg_Dikuang->addChild(mBtn_LingQu.ptr());
  mLight = std::make_shared<platform::ui::ImageLoader>();
  mLight->setSourceName("ui_light");
  mLight->setSize(SpotSize, SpotSize);
  mLight->blendMode = platform::display::BlendMode::Add;
  mLight->touchable = false;
  mLight->visible = false;
  mSpot = std::make_shared<platform::ui::Button>();
  mSpot->setSize(SpotSize, SpotSize);
  mSpot->visible = false;
  mSpotTap = mSpot->addEventListener(platform::ui::EVENT_TRIGGERED, [this](auto&) {
    // The callback is copied before the call, so it stays alive even if it replaces onBtnAward
    // while running.
    if (auto fn = onBtnAward) fn();
  });
  mImg_Dikuang->addChild(mLight);
  mImg_Dikuang->addChild(mSpot);
  mWheel = std::make_shared<Wheel>();
  mWheel->onSlot = [this](int s) { placeLight(s); };
  mLitSlot = -1;
}

void ChouJiangView::disposeSubControls() {
  // The wheel stops first because its onSlot captures this view and moves the light and button
  // that are dropped below.
  if (mWheel) mWheel->stop();
  mWheel.reset();
  mSpotTap = {};
  if (mSpot) {
    mSpot->removeFromParent();
    mSpot->dispose();
  }
  if (mLight) mLight->removeFromParent();
  mSpot.reset();
  mLight.reset();
  View::disposeSubControls();
}

void ChouJiangView::releaseResource() {
  for (int i = 0; i < Wheel::Slots; ++i) slot(i)->setSource(nullptr);
  View::releaseResource();
}

void ChouJiangView::setStartPaid(bool paid) { setPaid(*mBtn_Choujiangstart, paid); }

void ChouJiangView::setAccLotteryTimes(int total, int target) {
  mLabel_Huoyuedangqian->setText(std::to_string(total));
  mLabel_Huoyuezong->setText(std::to_string(target));
  mPro_Huoyuedu->setMaximum(target);
  mPro_Huoyuedu->setValue(total);
}

void ChouJiangView::setAwardIcon(int index, int icon) {
  if (auto* image = slot(index)) image->setSourceName(main::itemIconName(icon));
}

void ChouJiangView::setAwardGeneralIcon(int index, int figure) {
  if (auto* image = slot(index)) image->setSourceName(main::generalSmallHeadName(figure));
}

void ChouJiangView::placeLight(int index) {
  auto* image = slot(index);
  // A bad index changes nothing: the light and mLitSlot both keep their last place.
  if (!image || !mLight || !mSpot) return;
  mLitSlot = index;
  // The light is raised first and the button second, so the button ends above the light.
  for (const auto& o : {std::static_pointer_cast<platform::display::DisplayObject>(mLight),
                        std::static_pointer_cast<platform::display::DisplayObject>(mSpot)}) {
    o->x = image->x - SpotInset;
    o->y = image->y - SpotInset;
    o->visible = true;
    mImg_Dikuang->addChild(o);  // on top of the panel's children
  }
}

void ChouJiangView::setWheelPos(int index) { placeLight(index); }

void ChouJiangView::cancelWheelPos() {
  mLitSlot = -1;
  if (mLight) mLight->visible = false;
  if (mSpot) mSpot->visible = false;
}

void ChouJiangView::startWheel(int target, std::function<void()> done) {
  // Without a wheel the request is dropped and done is not called.
  if (mWheel) mWheel->start(target, std::move(done));
}

void ChouJiangView::close(ViewCallback onClosed) {
  // A refused close also drops onClosed; it is not kept for when the turn ends.
  if (isLottering()) return;
  View::close(std::move(onClosed));
}

void ChouJiangView::forceClose(ViewCallback onClosed) {
  // A kick or a restart: the turn stops; the award stays pending.
  if (mWheel) mWheel->stop();
  // Goes straight to the base close, past the refusal in this class's own close.
  View::close(std::move(onClosed));
}

}  // namespace quorvel::view::event
