/*
 * Fills one candidate panel and passes the clicks of its recruit button on. initSubControls binds
 * the controls inside the container and has to run before the setters, because a setter skips a
 * null control and does not remember the value. disposeSubControls drops the listener and the
 * bindings but keeps the container, so the group can be set up again.
 */
#include "client/view/military/ZhaoXianFuGroup.h"

#include <utility>

#include "client/model/ArmyModel.h"
#include "client/view/components/Helper.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

const ViewBindingsOf<ZhaoXianFuGroup>& ZhaoXianFuGroup::bindings() {
  using G = ZhaoXianFuGroup;
  static const ViewBindingsOf<G> table{
      {"Im_TouXiang1", &G::mIm_TouXiang1},   {"Pan_XingXingDiBan", &G::mPan_XingXingDiBan},
      {"Lab_Name", &G::mLab_Name},           {"Lab_YongWu", &G::mLab_YongWu},
      {"Lab_TongShuai", &G::mLab_TongShuai}, {"Lab_ZhiMou", &G::mLab_ZhiMou},
      {"Btn_ZhaoMu", &G::mBtn_ZhaoMu},       {"Img_Hun", &G::mImg_Hun},
      {"Img_Qiang", &G::mImg_Qiang},         {"Lab_BingZhong", &G::mLab_BingZhong},
  };
  return table;
}

ZhaoXianFuGroup::ZhaoXianFuGroup(std::shared_ptr<platform::display::Container> container)
    : mContainer(std::move(container)) {}

void ZhaoXianFuGroup::initSubControls() {
  if (!mContainer) return;
  bindings().bind(*this, *mContainer, mContainer->name);
  // The stars draw above the panel's other controls.
  if (mPan_XingXingDiBan) mContainer->addChild(mPan_XingXingDiBan);
  // onBtnZhaoMu is looked up at each click, so the owner may assign it after this call, as
  // ZhaoXianFuView does.
  if (mBtn_ZhaoMu)
    mScope += mBtn_ZhaoMu->addEventListener(platform::ui::EVENT_TRIGGERED, [this](auto&) {
      if (onBtnZhaoMu) onBtnZhaoMu();
    });
}

void ZhaoXianFuGroup::disposeSubControls() {
  // The listener captures this, so it must be gone before the group is destroyed; it is removed
  // while the button is still bound.
  mScope.clear();
  bindings().clear(*this);
}

void ZhaoXianFuGroup::setHead(int figure) {
  if (mIm_TouXiang1) showGeneralHead(*mIm_TouXiang1, figure);
}
void ZhaoXianFuGroup::setGeneralName(const std::string& name) {
  if (mLab_Name) mLab_Name->setText(name);
}
namespace {
// Writes one attribute number, green for the main attribute and white for the others. The format
// is set on every call because the same label serves one candidate after another: a number that
// was green for the last one must turn white if the new main attribute is a different one.
void attr(platform::ui::Label* label, int value, bool main) {
  if (!label) return;
  setTextFormat(*label, main ? "数字绿-24" : "数字白-24");
  label->setText(std::to_string(value));
}
}  // namespace
void ZhaoXianFuGroup::setYongWu(int value, bool main) { attr(mLab_YongWu.get(), value, main); }
void ZhaoXianFuGroup::setZhiMou(int value, bool main) { attr(mLab_ZhiMou.get(), value, main); }
void ZhaoXianFuGroup::setTongShuai(int value, bool main) {
  attr(mLab_TongShuai.get(), value, main);
}
void ZhaoXianFuGroup::setQuality(int quality) {
  if (mPan_XingXingDiBan)
    components::Helper::setQualityStars(*mPan_XingXingDiBan, quality, "Icon_XingXing");
}
void ZhaoXianFuGroup::setBtnZhaoMuEnable(bool enabled) {
  if (mBtn_ZhaoMu) mBtn_ZhaoMu->setEnabled(enabled);
}
void ZhaoXianFuGroup::setHadSameGeneral(bool had) {
  if (mImg_Hun) mImg_Hun->visible = had;
}
void ZhaoXianFuGroup::setArmyType(int armyType, const std::string& name) {
  // A type of 0 or less means no army: the icon and the label are hidden and no icon is looked up.
  // Any positive type is shown with the name given, so the caller has to supply a sensible text
  // for types it does not know.
  const bool shown = armyType > 0;
  if (mImg_Qiang) {
    mImg_Qiang->visible = shown;
    if (shown) mImg_Qiang->setSourceName(model::ArmyModel::getArmyTypeIcon(armyType));
  }
  if (mLab_BingZhong) {
    mLab_BingZhong->visible = shown;
    mLab_BingZhong->setText(name);
  }
}

}  // namespace quorvel::view::military
