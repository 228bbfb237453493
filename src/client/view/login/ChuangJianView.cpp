/*
 * Lets the player pick a kingdom and type a name, and decides when OK may be pressed. Both the
 * radio group's change event and the text input lead to evaluate(), which reads the controls
 * afresh, sets the button and moves the marker. The marker is borrowed from the object pool on
 * first need and given back when the controls are disposed.
 */
#include "client/view/login/ChuangJianView.h"

#include "client/objects/Effect.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/login/LoginScreenParts.h"
#include "platform/display/Image.h"
#include "platform/display/filters/ColorFilter.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::login {

namespace {
constexpr const char* kBackground = "panel_DengLu";
constexpr double kDarkBrightness = -0.2;
constexpr double kDarkContrast = -0.25;
}  // namespace

ChuangJianView::ChuangJianView() : View(Key) {
  addPreloadResource(LoginScreenParts::TextureGroup);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
}

void ChuangJianView::initSubControls() {
  mBackground = LoginScreenParts::setStageBackground(*control(), kBackground);
  auto dark = std::make_shared<platform::display::ColorFilter>();
  dark->setBrightness(kDarkBrightness);
  dark->setContrast(kDarkContrast);
  for (const auto* radio : {&mRadio_Wei, &mRadio_Shu, &mRadio_Wu}) {
    // The kingdom is its portrait: no radio mark over it.
    (*radio)->setStateToIconFunction([](platform::ui::ButtonState, bool) { return nullptr; });
    // Only the "up" skin is darkened, so the other states keep their full colours; the three
    // radios share one filter.
    if (auto skin = (*radio)->skin("up")) skin->filter = dark;
  }
  mTextInputName->setMaxChars(MaxNameChars);
  mBtnOK->setEnabled(false);
}

void ChuangJianView::disposeSubControls() {
  // The marker leaves the display before it goes back to the pool, and the pointer is dropped so
  // that the next evaluate() fetches a new one.
  if (mMarker) {
    mMarker->removeFromParent();
    mMarker->release();
    utils::pool::ObjectPool::releaseEffect(mMarker);
    mMarker.reset();
  }
  LoginScreenParts::releaseStageBackground(*control(), mBackground);
}

void ChuangJianView::initEvent() {
  View::initEvent();
  // The group reports a change of any of its radios, so one listener, reached through mRadio_Wei,
  // is enough.
  if (const auto& group = mRadio_Wei->toggleGroup())
    controlScope() += group->addEventListener(platform::ui::EVENT_CHANGE,
                                              [this](platform::display::Event&) { evaluate(); });
}

bool ChuangJianView::anySelected() const {
  return mRadio_Wei->isSelected() || mRadio_Shu->isSelected() || mRadio_Wu->isSelected();
}

int ChuangJianView::currentHead() const {
  if (mRadio_Wei->isSelected()) return 1;
  if (mRadio_Shu->isSelected()) return 2;
  if (mRadio_Wu->isSelected()) return 3;
  return 1;
}

std::string ChuangJianView::roleName() const { return mTextInputName->text(); }

void ChuangJianView::setRoleName(const std::string& roleName) { mTextInputName->setText(roleName); }

void ChuangJianView::cancelSelected() { setSelectedIndex(-1); }

void ChuangJianView::setSelectedIndex(int index) {
  if (const auto& group = mRadio_Wei->toggleGroup()) group->setSelectedIndex(index);
}

void ChuangJianView::evaluate() {
  const bool enabled = anySelected() && !roleName().empty();
  mBtnOK->setEnabled(enabled);
  if (!enabled || !control()) return;
  // OK is already enabled at this point, so a missing effect costs only the marker.
  if (!mMarker) mMarker = utils::pool::ObjectPool::createEffect(MarkerEffect);
  if (!mMarker) return;
  mMarker->setAutoDispose(false);
  const int head = currentHead();
  // Heads count from 1 and the table from 0: head 2 takes MarkerX[1], which is 501.
  mMarker->x = MarkerX[head - 1];
  mMarker->y = MarkerY;
  control()->addChild(mMarker);  // on top of the root's other children
  mMarker->play(nullptr, true);
}

}  // namespace quorvel::view::login
