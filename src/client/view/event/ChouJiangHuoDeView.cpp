/*
 * Shows an award's name and picture on a modal screen with a slowly turning light behind them.
 * initSubControls builds the light in code and hands its tween to the frame scheduler;
 * disposeSubControls takes both away before the base class disposes of its controls.
 */
#include "client/view/event/ChouJiangHuoDeView.h"

#include <numbers>

#include "platform/display/DisplayFramework.h"
#include "platform/display/FrameScheduler.h"
#include "platform/display/Tween.h"

namespace quorvel::view::event {

namespace {
constexpr double TurnSeconds = 12;
constexpr double LightSize = 256;
}  // namespace

ChouJiangHuoDeView::ChouJiangHuoDeView() : View(Key) { setModal(true); }

ChouJiangHuoDeView::~ChouJiangHuoDeView() = default;

void ChouJiangHuoDeView::initSubControls() {
  View::initSubControls();
  auto root = control();
  // The finish button over everything else.
  root->addChild(mBtn_Wancheng.ptr());
  mRotateLight = std::make_shared<platform::ui::ImageLoader>();
  mRotateLight->setSourceName("rotateLight");
  mRotateLight->setSize(LightSize, LightSize);
  // The pivot at 128, half of 256, makes the light turn about its own middle, which then sits at
  // the root's centre. Doubled by the scale, it spans 512.
  mRotateLight->pivotX = LightSize / 2;
  mRotateLight->pivotY = LightSize / 2;
  mRotateLight->scaleX = mRotateLight->scaleY = 2;
  mRotateLight->x = root->width() / 2;
  mRotateLight->y = root->height() / 2;
  mRotateLight->blendMode = platform::display::BlendMode::Add;
  mRotateLight->touchable = false;
  root->addChildAt(mRotateLight, 0);
  auto turn = std::make_shared<platform::display::Tween>(mRotateLight, TurnSeconds);
  // One full turn in 12 seconds is 30 degrees a second, and it ends at the starting angle, so a
  // repeat shows no jump.
  turn->animate("rotation", 2 * std::numbers::pi);
  turn->repeatCount = 2147483647;
  mTurn = platform::display::DisplayFramework::current()->scheduler().add(turn);
}

void ChouJiangHuoDeView::disposeSubControls() {
  // Lets go of the tween first, so the light is no longer driven while it is taken down.
  mTurn = {};
  if (mRotateLight) mRotateLight->removeFromParent();
  mRotateLight.reset();
  View::disposeSubControls();
}

void ChouJiangHuoDeView::releaseResource() {
  mImg_Wupintubiao->setSource(nullptr);
  View::releaseResource();
}

void ChouJiangHuoDeView::setAwardItem(const std::string& name, const std::string& picture) {
  mLabel_Wupinming->setText(name);
  mImg_Wupintubiao->setSourceName(picture);
}

}  // namespace quorvel::view::event
