/*
 * Fills the conquest map's controls and reports which prefecture was pressed. When the controls
 * are built, each bound prefecture button is swapped for one that hits by its mask, and the
 * countdown is tied to its label. From then on the setters write straight into the controls. A
 * prefecture is addressed by name, which leads to both its button and its panel, while a press
 * reports a number from 1 to 9.
 */
#include "client/view/city/GongChengLueDiView.h"

#include <array>

#include "client/Constants.h"
#include "client/utils/StringFomart.h"
#include "client/view/city/CityKit.h"
#include "client/view/city/CityMasks.h"
#include "client/view/components/PixelHitButton.h"
#include "platform/display/Image.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::city {

namespace {
// Each name is both the key for prefectureBound() and the middle part of a mask's name, so the
// spelling has to agree in both places.
constexpr std::array<const char*, 9> Prefectures = {"YuZhou",   "QingZhou",  "YouZhou",
                                                    "JiZhou",   "LiangZhou", "XuZhou",
                                                    "YangZhou", "JingZhou",  "YiZhou"};

// Walks down the whole subtree, so children at any depth are switched off too; an object that
// isn't a Container ends the descent.
void untouchable(platform::display::DisplayObject& object) {
  object.touchable = false;
  if (auto* box = dynamic_cast<platform::display::Container*>(&object))
    for (int i = 0; i < box->numChildren(); ++i) untouchable(*box->getChildAt(i));
}
}  // namespace

GongChengLueDiView::GongChengLueDiView() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("gongcheng");
}

GongChengLueDiView::~GongChengLueDiView() = default;

void GongChengLueDiView::zhou(int prefecture) {
  // Calling an empty std::function throws, so a press before the owner has set the callback is
  // dropped.
  if (onBtnZhou) onBtnZhou(prefecture);
}

// Returns the Bound itself because initSubControls() assigns a new button through it. An unknown
// name gives null.
Bound<platform::ui::Button>* GongChengLueDiView::prefectureBound(const std::string& name) {
  if (name == "YuZhou") return &mBtn_YuZhou;
  if (name == "QingZhou") return &mBtn_QingZhou;
  if (name == "YouZhou") return &mBtn_YouZhou;
  if (name == "JiZhou") return &mBtn_JiZhou;
  if (name == "LiangZhou") return &mBtn_LiangZhou;
  if (name == "XuZhou") return &mBtn_XuZhou;
  if (name == "YangZhou") return &mBtn_YangZhou;
  if (name == "JingZhou") return &mBtn_JingZhou;
  if (name == "YiZhou") return &mBtn_YiZhou;
  return nullptr;
}

// The const_cast only lets this reader share the one lookup; nothing is changed. Don't keep the
// pointer across initSubControls(), which replaces the buttons.
platform::ui::Button* GongChengLueDiView::prefectureButton(const std::string& name) const {
  auto* bound = const_cast<GongChengLueDiView*>(this)->prefectureBound(name);
  return bound ? bound->ptr().get() : nullptr;
}

platform::ui::Panel* GongChengLueDiView::prefecturePanel(const std::string& name) const {
  if (name == "YuZhou") return mPan_YuZhou.ptr().get();
  if (name == "QingZhou") return mPan_QingZhou.ptr().get();
  if (name == "YouZhou") return mPan_YouZhou.ptr().get();
  if (name == "JiZhou") return mPan_JiZhou.ptr().get();
  if (name == "LiangZhou") return mPan_LiangZhou.ptr().get();
  if (name == "XuZhou") return mPan_XuZhou.ptr().get();
  if (name == "YangZhou") return mPan_YangZhou.ptr().get();
  if (name == "JingZhou") return mPan_JingZhou.ptr().get();
  if (name == "YiZhou") return mPan_YiZhou.ptr().get();
  return nullptr;
}

std::string GongChengLueDiView::text(const std::string& key) const {
  // Without a text source the key itself is shown, for example "NotHave".
  return textOf ? textOf(key) : key;
}

void GongChengLueDiView::initSubControls() {
  // Labels let a touch through to the prefecture beneath.
  untouchable(*mPan_GongCheng);
  // Missing masks don't stop the screen from opening; each button then gets a null mask below.
  if (!mMasks) platform::runtime::trace("GongChengLueDi: no hit masks; whole rectangles hit");
  for (const char* p : Prefectures) {
    auto* bound = prefectureBound(p);
    if (!bound || !bound->bound()) continue;
    auto* button = bound->ptr().get();
    // For "YuZhou" this gives "Btn_YuZhou_alpha".
    const std::string maskName = std::string("Btn_") + p + "_alpha";
    auto mask = mMasks ? mMasks->get(maskName) : nullptr;
    // The prefecture keeps the layout's own up and down pictures, tinted later.
    auto up = button->skin("up");
    auto down = button->skin("down");
    // Both pictures were read from the old button before this swap, so they can be handed to the
    // new one.
    auto hit = components::PixelHitButton::replaceNormalButton(*button, mask, false, false);
    hit->setStateToSkinFunction(nullptr);
    if (up) hit->setSkin("up", up);
    if (down) hit->setSkin("down", down);
    hit->extraData["noeffect"] = true;
    // From here the member refers to the new button; otherwise setButtonColor() would go on
    // tinting the replaced one.
    bound->assign(hit);
  }
  // The label has to stay in view at zero, since zero is also the starting value.
  mTimeCounter.setHideAfterCD(false);
  mTimeCounter.setLabel(mLabel_AwardTime.ptr());
  // Set after the label is attached, so that there is something to show the starting zero on until
  // setAwardLeftTime() is called.
  mTimeCounter.setLeftTime(0);
}

void GongChengLueDiView::disposeSubControls() { mTimeCounter.dispose(); }

void GongChengLueDiView::setCapturedCityCount(int n) {
  mLab_ChengChiShu->setText(std::to_string(n));
}
void GongChengLueDiView::setWeiCityCount(int n) { mLab_WeiCheng->setText(std::to_string(n)); }
void GongChengLueDiView::setShuCityCount(int n) { mLab_ShuCheng->setText(std::to_string(n)); }
void GongChengLueDiView::setWuCityCount(int n) { mLab_WuCheng->setText(std::to_string(n)); }
void GongChengLueDiView::setCountryCapitalCount(int n) {
  mLab_ZhouJunShu->setText(std::to_string(n));
}
void GongChengLueDiView::setMoneyAdd(double f) { mLab_TongBiZeng->setText(percentText(f)); }
void GongChengLueDiView::setFoodAdd(double f) { mLab_LiangCaoZeng->setText(percentText(f)); }
void GongChengLueDiView::setIronAdd(double f) { mLab_TieKuangZeng->setText(percentText(f)); }

void GongChengLueDiView::setSelfCountry(int kingdom) {
  const char* icons[] = {"", "Icon_WeiGuo", "Icon_ShuGuo", "Icon_WuGuo"};
  // The range is tested before the array is indexed. Kingdom 2 gives "Icon_ShuGuo", while 0 or 4
  // clears the picture.
  mImg_WuGuo2->setSourceName(kingdom >= 1 && kingdom <= 3 ? icons[kingdom] : "");
}

void GongChengLueDiView::setSelfCityName(const std::string& name) {
  mLab_ZhanLingCheng->setText(name);
  mBtn_QianWang->setEnabled(!name.empty());
}

void GongChengLueDiView::setAwardLeftTime(int64_t ms) { mTimeCounter.setLeftTime(ms); }

uint32_t GongChengLueDiView::kingdomColor(int kingdom) {
  switch (kingdom) {
    case 1:
      return 0x0071D5;
    case 2:
      return 0x2AFF1E;
    case 3:
      return 0xFF4F45;
    default:
      return 0xFFFFFF;
  }
}

void GongChengLueDiView::setButtonColor(const std::string& name, uint32_t color) {
  auto* button = prefectureButton(name);
  if (!button) return;
  // Both states are tinted, so the colour stays while the button is held down. A skin that is
  // missing or isn't an Image is passed over.
  for (const char* state : {"up", "down"})
    if (auto* image = dynamic_cast<platform::display::Image*>(button->skin(state).get()))
      image->color = color;
}

void GongChengLueDiView::setPrefecture(const std::string& name, int kingdom,
                                       const std::string& holder) {
  const std::string icon = kingdomIcon(kingdom);
  setButtonColor(name, kingdomColor(kingdom));
  // A panel with no parent is left alone, but the button has been tinted by then.
  if (auto* panel = prefecturePanel(name); panel && panel->parent()) {
    if (auto image = std::dynamic_pointer_cast<platform::ui::ImageLoader>(
            panel->getChildByName("Img_GuiShu"))) {
      image->setSourceName(icon);
      image->visible = !icon.empty();
    }
    if (auto label =
            std::dynamic_pointer_cast<platform::ui::Label>(panel->getChildByName("Lab_ZhouMu"))) {
      label->visible = !icon.empty();
      // Moves the label to the last index, which draws it above its siblings.
      panel->setChildIndex(label, panel->numChildren() - 1);
      label->setText(utils::StringFomart::formatString(
          text(name == "YuZhou" ? "PrefectureOwner1" : "PrefectureOwner2"), holder));
    }
  }
  if (name == "YuZhou") {
    // Here the icon's visibility follows the holder, while in the panel above it follows the icon
    // name.
    mImg_Wu2->visible = !holder.empty();
    mImg_Wu2->setSourceName(icon);
    mLab_HuangDiMing->setText(holder.empty() ? text("NotHave") : holder);
  }
}

}  // namespace quorvel::view::city
