#include "client/view/login/ChuangJianView.h"

#include "client/objects/Effect.h"
#include "client/utils/pool/ObjectPool.h"
#include "client/view/components/ColorFilter.h"
#include "client/view/login/LoginScreenParts.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleGroup.h"

namespace quorvel::view::login {

namespace {
constexpr const char* kBackground = "panel_DengLu";
constexpr double kDarkBrightness = -0.2;
constexpr double kDarkContrast = -0.25;
}  // namespace

ChuangJianView::ChuangJianView() : View("ChuangJian") {
  addPreloadResource(LoginScreenParts::TextureGroup);
  mTransitionIn = TRANSITION_FADE_IN;
  mTransitionOut = TRANSITION_FADE_OUT;
}

const ViewBindingsOf<ChuangJianView>& ChuangJianView::bindings() {
  static const ViewBindingsOf<ChuangJianView> table{
      {"Radio_Wei", &ChuangJianView::mRadio_Wei},
      {"Radio_Shu", &ChuangJianView::mRadio_Shu},
      {"Radio_Wu", &ChuangJianView::mRadio_Wu},
      {"TextInputName", &ChuangJianView::mTextInputName},
      {"Btn_Suiji", &ChuangJianView::mBtn_Suiji},
      {"BtnOK", &ChuangJianView::mBtnOK},
  };
  return table;
}

void ChuangJianView::initSubControls() {
  bindings().bind(*this, *control(), name);
  mBackground = LoginScreenParts::setStageBackground(*control(), kBackground);
  auto dark = std::make_shared<components::ColorFilter>();
  dark->setBrightness(kDarkBrightness);
  dark->setContrast(kDarkContrast);
  for (const auto& radio : {mRadio_Wei, mRadio_Shu, mRadio_Wu}) {
    if (!radio) continue;
    // The kingdom is its portrait: no radio mark over it.
    radio->setStateToIconFunction([](platform::ui::ButtonState, bool) { return nullptr; });
    if (auto skin = radio->skin("up")) skin->filter = dark;
  }
  if (mTextInputName) mTextInputName->setMaxChars(MaxNameChars);
  if (mBtnOK) mBtnOK->setEnabled(false);
}

void ChuangJianView::disposeSubControls() {
  if (mMarker) {
    mMarker->removeFromParent();
    mMarker->release();
    utils::pool::ObjectPool::releaseEffect(mMarker);
    mMarker.reset();
  }
  LoginScreenParts::releaseStageBackground(*control(), mBackground);
  bindings().clear(*this);
}

void ChuangJianView::initEvent() {
  View::initEvent();
  auto onChange = [this](platform::display::Event&) { evaluate(); };
  if (mTextInputName)
    controlScope() += mTextInputName->addEventListener(platform::ui::EVENT_CHANGE, onChange);
  if (mRadio_Wei && mRadio_Wei->toggleGroup())
    controlScope() +=
        mRadio_Wei->toggleGroup()->addEventListener(platform::ui::EVENT_CHANGE, onChange);
}

std::shared_ptr<platform::ui::Radio> ChuangJianView::selectedRadio() const {
  for (const auto& radio : {mRadio_Wei, mRadio_Shu, mRadio_Wu})
    if (radio && radio->isSelected()) return radio;
  return nullptr;
}

int ChuangJianView::currentHead() const {
  if (mRadio_Wei && mRadio_Wei->isSelected()) return 1;
  if (mRadio_Shu && mRadio_Shu->isSelected()) return 2;
  if (mRadio_Wu && mRadio_Wu->isSelected()) return 3;
  return 1;
}

std::string ChuangJianView::roleName() const {
  return mTextInputName ? mTextInputName->text() : std::string();
}

void ChuangJianView::setRoleName(const std::string& roleName) {
  if (mTextInputName) mTextInputName->setText(roleName);
}

void ChuangJianView::cancelSelected() {
  if (mRadio_Wei && mRadio_Wei->toggleGroup()) mRadio_Wei->toggleGroup()->setSelectedIndex(-1);
}

void ChuangJianView::setSelectedIndex(int index) {
  if (mRadio_Wei && mRadio_Wei->toggleGroup()) mRadio_Wei->toggleGroup()->setSelectedIndex(index);
}

void ChuangJianView::evaluate() {
  if (!mBtnOK) return;
  const bool enabled = selectedRadio() != nullptr && !roleName().empty();
  mBtnOK->setEnabled(enabled);
  if (!enabled || !control()) return;
  if (!mMarker) mMarker = utils::pool::ObjectPool::createEffect(MarkerEffect);
  if (!mMarker) return;
  mMarker->setAutoDispose(false);
  const int head = currentHead();
  mMarker->x = MarkerX[head - 1];
  mMarker->y = MarkerY;
  control()->addChild(mMarker);  // on top of the root's other children
  mMarker->play(nullptr, true);
}

void ChuangJianView::onBtnTriggered(platform::display::DisplayObject& target) {
  if (&target == mBtn_Suiji.get()) {
    if (onBtnSuiJi) onBtnSuiJi();
  } else if (&target == mBtnOK.get()) {
    if (onBtnOk) onBtnOk();
  }
  View::onBtnTriggered(target);
}

}  // namespace quorvel::view::login
