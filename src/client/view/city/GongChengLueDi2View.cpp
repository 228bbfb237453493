/*
 * Shows a prefecture's five city places, the details of one looked-up city and an army's general.
 * initSubControls swaps the layout's buttons for pixel-hit ones, and setCity later gives a place
 * its city id, skins, mask and labels. The id lives in the button's extraData under "city", which
 * cityOf reads for both presses and outside selection. Places run from 1 to 5, while setCity takes
 * an index from 0. The setLookup methods and setArmyInfo write their panels directly and leave the
 * selection alone.
 */
#include "client/view/city/GongChengLueDi2View.h"

#include "client/Constants.h"
#include "client/utils/SaturateCast.h"
#include "client/view/ViewHost.h"
#include "client/view/city/CityKit.h"
#include "client/view/city/CityMasks.h"
#include "client/view/components/PixelHitButton.h"
#include "client/view/military/MilitaryViewKit.h"
#include "platform/display/Image.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::city {

namespace {
// Goes down through containers so that each descendant is switched off too, not just the object
// passed in.
void untouchable(platform::display::DisplayObject& object) {
  object.touchable = false;
  if (auto* box = dynamic_cast<platform::display::Container*>(&object))
    for (int i = 0; i < box->numChildren(); ++i) untouchable(*box->getChildAt(i));
}
// The numbers run against each other: type 1 uses skin 3, type 2 skin 2, and other types skin 1.
// Callers add "_Up", "_Down" or "_alpha" to the result.
std::string skinOf(int cityType) {
  return cityType == 1   ? "Btn_GongChengLueDi_3"
         : cityType == 2 ? "Btn_GongChengLueDi_2"
                         : "Btn_GongChengLueDi_1";
}
}  // namespace

GongChengLueDi2View::GongChengLueDi2View() : View(Key) {
  mLayer = Constants::LayerUI2;
  addPreloadResource("gongcheng2");
}

GongChengLueDi2View::~GongChengLueDi2View() = default;

// Falls back to the key itself when no textOf is set.
std::string GongChengLueDi2View::text(const std::string& key) const {
  return textOf ? textOf(key) : key;
}

// Takes a place from 1 to 5 and gives null for others. It returns the binding, not the button, so
// that initSubControls can assign a replacement.
Bound<platform::ui::Button>* GongChengLueDi2View::cityButton(int place) {
  switch (place) {
    case 1:
      return &mBtn_Cheng1;
    case 2:
      return &mBtn_Cheng2;
    case 3:
      return &mBtn_Cheng3;
    case 4:
      return &mBtn_Cheng4;
    case 5:
      return &mBtn_Cheng5;
    default:
      return nullptr;
  }
}

void GongChengLueDi2View::initSubControls() {
  untouchable(*mPanel_ChengChi1);
  if (!mMasks)
    platform::runtime::trace("GongChengLueDi2: no world map masks; whole rectangles hit");
  for (int place = 1; place <= Places; ++place) {
    auto* bound = cityButton(place);
    if (!bound->bound()) continue;
    // A starting mask until setCity knows the city's type: place 1 gets the type 1 shape, the
    // other places the default one. Without masks the button is given null.
    auto mask = mMasks ? mMasks->get(place == 1 ? "Btn_GongChengLueDi_3_alpha"
                                                : "Btn_GongChengLueDi_1_alpha")
                       : nullptr;
    // The layout's own pictures of the place go with it.
    auto up = bound->ptr()->skin("up");
    // Both skins are read from the old button before it is replaced, then handed to the new one.
    auto down = bound->ptr()->skin("down");
    auto hit = components::PixelHitButton::replaceNormalButton(*bound->ptr(), mask, false, false);
    if (up) hit->setSkin("up", up);
    if (down) hit->setSkin("down", down);
    // The down picture also serves the selected state, so a chosen city looks held down.
    if (down) hit->setSkin("selectedUp", down);
    hit->extraData["noeffect"] = true;
    // Id 0 stands for no city until setCity writes the real one. It must stay an int, as cityOf
    // reads it with extra<int>.
    hit->extraData["city"] = 0;
    // From here on cityButton leads to the new button, which later calls rely on.
    bound->assign(hit);
  }
  mSelected = 0;
  mCounter.setHideAfterCD(false);
  mCounter.setLabel(mLab_ShiJian1.ptr());
  mCounter.setLeftTime(0);
}

void GongChengLueDi2View::disposeSubControls() {
  mSelected = 0;
  mCounter.dispose();
}

int GongChengLueDi2View::cityOf(int place) const {
  // The cast is needed because cityButton is not const; nothing is changed through it here. A
  // place outside 1 to 5, or a button without an id, gives 0.
  auto* bound = const_cast<GongChengLueDi2View*>(this)->cityButton(place);
  if (!bound) return 0;
  const int* id = bound->ptr()->extra<int>("city");
  return id ? *id : 0;
}

// Selects the pressed place and deselects the rest, then reports its city id. The selection is
// already updated when onBtnChengChi runs.
void GongChengLueDi2View::pressed(int place) {
  for (int p = 1; p <= Places; ++p) cityButton(p)->ptr()->setSelected(p == place);
  mSelected = place;
  if (onBtnChengChi) onBtnChengChi(cityOf(place));
}

// Selects by city id without calling onBtnChengChi. The first bound place holding the id wins, and
// an id found nowhere leaves the selection unchanged.
void GongChengLueDi2View::setButtonSelected(int cityId) {
  for (int p = 1; p <= Places; ++p)
    if (cityOf(p) == cityId && cityButton(p)->bound()) {
      for (int q = 1; q <= Places; ++q) cityButton(q)->ptr()->setSelected(q == p);
      mSelected = p;
      return;
    }
}

void GongChengLueDi2View::setCity(int index, int cityId, int cityType, const std::string& name,
                                  int kingdom, const std::string& holder, int holderLevel,
                                  bool own) {
  if (index < 0 || index >= Places) return;
  // Index 2 becomes place 3, so it fills mBtn_Cheng3 and the other controls numbered 3.
  const int place = index + 1;
  auto button = cityButton(place)->ptr();
  const std::string skin = skinOf(cityType);
  button->extraData["city"] = cityId;
  button->extraData["upSkin"] = skin + "_Up";
  // Replaces the starting mask with the one for this city's type: type 2 looks up
  // "Btn_GongChengLueDi_2_alpha". Null is passed if that mask was not loaded.
  if (auto* hit = dynamic_cast<components::PixelHitButton*>(button.get()))
    hit->setBitmap(mMasks ? mMasks->get(skin + "_alpha") : nullptr);
  // The city type's pictures: up, and down also while selected.
  if (ViewHost* host = View::host()) {
    auto picture = [host](const std::string& name) -> platform::display::DisplayObjectPtr {
      // A name without a texture yields null, and the tests below then leave the button's present
      // skin in place.
      auto texture = host->getTexture(name);
      return texture ? std::make_shared<platform::display::Image>(texture) : nullptr;
    };
    if (auto up = picture(skin + "_Up")) button->setSkin("up", up);
    if (auto down = picture(skin + "_Down")) {
      button->setSkin("down", down);
      // Makes a second Image, so the down and selected skins are separate display objects.
      button->setSkin("selectedUp", picture(skin + "_Down"));
    }
  }
  // The leading null in each of these tables lets a place from 1 to 5 be the index directly.
  platform::ui::ImageLoader* marks[] = {nullptr,
                                        mImg_ZhanLing1.ptr().get(),
                                        mImg_ZhanLing2.ptr().get(),
                                        mImg_ZhanLing3.ptr().get(),
                                        mImg_ZhanLing4.ptr().get(),
                                        mImg_ZhanLing5.ptr().get()};
  platform::ui::Label* holders[] = {nullptr,
                                    mLab_XingMing1.ptr().get(),
                                    mLab_XingMing2.ptr().get(),
                                    mLab_XingMing3.ptr().get(),
                                    mLab_XingMing4.ptr().get(),
                                    mLab_XingMing5.ptr().get()};
  platform::ui::Label* levels[] = {nullptr,
                                   mLab_DengJi1.ptr().get(),
                                   mLab_DengJi2.ptr().get(),
                                   mLab_DengJi3.ptr().get(),
                                   mLab_DengJi4.ptr().get(),
                                   mLab_DengJi5.ptr().get()};
  platform::ui::ImageLoader* icons[] = {nullptr,
                                        mImg_ChengBiao1.ptr().get(),
                                        mImg_ChengBiao2.ptr().get(),
                                        mImg_ChengBiao3.ptr().get(),
                                        mImg_ChengBiao4.ptr().get(),
                                        mImg_ChengBiao5.ptr().get()};
  platform::ui::Label* names[] = {nullptr,
                                  mLab_ChengChiMing1.ptr().get(),
                                  mLab_ChengChiMing2.ptr().get(),
                                  mLab_ChengChiMing3.ptr().get(),
                                  mLab_ChengChiMing4.ptr().get(),
                                  mLab_ChengChiMing5.ptr().get()};
  marks[place]->visible = own;
  // A holder level of 0 or less blanks both name and level; level 12 reads "lv.12".
  holders[place]->setText(holderLevel > 0 ? holder : std::string());
  levels[place]->setText(holderLevel > 0 ? "lv." + std::to_string(holderLevel) : std::string());
  levels[place]->x = holders[place]->x;
  icons[place]->setSourceName(kingdomIcon(kingdom));
  names[place]->setText(name);
}

void GongChengLueDi2View::setLookupCity(const std::string& name, int resType, double resAdd,
                                        int64_t cd, bool generals, bool equips, bool gems) {
  struct Kind {
    const char* icon;
    const char* key;
  };
  // Entry 0 is the blank kind, used for any resType outside 1 to 3; resType 2 gives "Icon_metal"
  // and the text of "IronAdd".
  const Kind kinds[] = {
      {"", ""}, {"Icon_money", "MoneyAdd"}, {"Icon_metal", "IronAdd"}, {"Icon_food", "FoodAdd"}};
  const Kind kind = resType >= 1 && resType <= 3 ? kinds[resType] : kinds[0];
  mLab_ChengChi->setText(name);
  mImg_ZiYuan->setSourceName(kind.icon);
  mImg_ZengChanLeiXing->setText(*kind.key ? text(kind.key) : std::string());
  // A resAdd of 0.15 reads "15%".
  mLab_ZengChan->setText(percentText(resAdd));
  // cd is an end time on the same clock as serverTime, so the counter gets the difference: cd 5000
  // at time 3000 leaves 2000. Without serverTime, cd is used whole.
  mCounter.setLeftTime(utils::saturating_sub(cd, serverTime ? serverTime() : 0));
  // These three labels tell of the awards, unlike the mImg_ZhanLing pictures, which mark the
  // places flagged as own in setCity.
  mLab_ZhanLing1->setText(text(generals ? "AttackCityAward1" : "NotHave"));
  mLab_ZhanLing2->setText(text(equips ? "AttackCityAward2" : "NotHave"));
  mLab_ZhanLing3->setText(text(gems ? "AttackCityAward3" : "NotHave"));
}

void GongChengLueDi2View::setLookupPrefecture(const std::string& name, int kingdom) {
  mImg_GuiShu2->setSourceName(kingdomIcon(kingdom));
  mImg_Zhou->setSourceName("Text_Title_" + name);
  // The title for "YuZhou" is set 115 high and the others 76; the width stays as it is.
  mImg_Zhou->setSize(mImg_Zhou->width(), name == "YuZhou" ? 115 : 76);
}

void GongChengLueDi2View::setArmyInfo(int kingdom, const std::string& generalName, int figure,
                                      int quality, int stren, int level, int soldiers, int power) {
  mImg_GuiShu->setSourceName(kingdomIcon(kingdom));
  // Quality 3 gives "Icon_star_shu3"; the number is not checked against a range here.
  mImg_Star->setSourceName("Icon_star_shu" + std::to_string(quality));
  mLab_WuJiangXingMing->setText(generalName);
  // Hidden at 0 or below; the label is still written, so it holds the current number whenever the
  // panel shows.
  mPan_Hun->visible = stren > 0;
  mLab_Hun->setText(std::to_string(stren));
  military::showGeneralHead(*mImg_WuJiangTouXiang, figure);
  mLab_DengJi->setText("lv." + std::to_string(level));
  mLab_BingLi1->setText(std::to_string(soldiers));
  mLab_ZhanLi1->setText(std::to_string(power));
}

}  // namespace quorvel::view::city
