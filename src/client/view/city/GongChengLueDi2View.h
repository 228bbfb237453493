/*
 * Gathers the controls of one prefecture's screen and stands between them and its owner. Data
 * comes in through the set methods, and presses go out through the three callbacks. The five city
 * buttons share one path: each has a small pressedN method that passes its place number to
 * pressed(). The callbacks, textOf and serverTime are plain members for the owner to fill, and the
 * masks have to be given before the controls are built.
 */
#pragma once
// One prefecture: up to five city buttons shaped like the city (the capital
// first) with holder, level, kingdom and the mark on the lord's own city;
// the prefecture's title and the capital holder's kingdom; the selected
// city's bonus, cooldown countdown and award kinds; its defender; the attack
// and award buttons. Its buttons hit by the world map's masks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::city {

class CityMasks;

class GongChengLueDi2View : public View {
 public:
  static constexpr const char* Key = "GongChengLueDi2";
  // Fits the five numbered sets of controls below. One more place would need a sixth button, its
  // labels and images and a pressed6(), not only a larger number here.
  static constexpr int Places = 5;
  GongChengLueDi2View();
  ~GongChengLueDi2View() override;

  // Gets a city id, not a place number from 1 to 5.
  std::function<void(int cityId)> onBtnChengChi;
  // This and onBtnLingQu carry no argument, so an owner that needs the city has to ask for it, as
  // with cityOf(selectedPlace()).
  std::function<void()> onBtnAttack;
  std::function<void()> onBtnLingQu;
  // The texts of "MoneyAdd", "IronAdd", "FoodAdd", "AttackCityAward1" to 3 and "NotHave".
  std::function<std::string(const std::string& key)> textOf;
  // The server time, for the cooldown countdown.
  std::function<int64_t()> serverTime;

  // The world map's masks; given before the controls are built (none: the
  // buttons hit on their whole rectangle).
  void setMasks(std::shared_ptr<const CityMasks> masks) { mMasks = std::move(masks); }

  void setCity(int index, int cityId, int cityType, const std::string& name, int kingdom,
               const std::string& holder, int holderLevel, bool own);
  // Takes a city id, whereas selectedPlace() answers with a place; cityOf() leads from the place
  // to the id.
  void setButtonSelected(int cityId);
  void setLookupCity(const std::string& name, int resType, double resAdd, int64_t cd, bool generals,
                     bool equips, bool gems);
  void setLookupPrefecture(const std::string& name, int kingdom);
  void setArmyInfo(int kingdom, const std::string& generalName, int figure, int quality, int stren,
                   int level, int soldiers, int power);
  // Reaches through to the bound button without a test, so the controls have to be built first;
  // the same holds for setBtnLingQuEnabled().
  void setBtnGongChengEnabled(bool enabled) { mBtn_GongCheng->setEnabled(enabled); }
  void setBtnLingQuEnabled(bool enabled) { mBtn_LingQu->setEnabled(enabled); }
  // The city id of the place's button (0 for none).
  int cityOf(int place) const;
  int selectedPlace() const { return mSelected; }
  components::TimeCounter& timeCounter() { return mCounter; }

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Map{this, "Panel_Map", WireButtons};
  Bound<platform::ui::Panel> mPanel_ChengChi1{this, "Panel_ChengChi1"};
  Bound<platform::ui::Panel> mPan_Hun{this, "Pan_Hun"};

  // The handler is a member without arguments and can't carry a place, so each button has its own
  // forwarder. Btn_Cheng4, for instance, runs pressed4(), which calls pressed(4).
  Bound<platform::ui::Button> mBtn_Cheng1{this, "Btn_Cheng1", &GongChengLueDi2View::pressed1};
  Bound<platform::ui::Button> mBtn_Cheng2{this, "Btn_Cheng2", &GongChengLueDi2View::pressed2};
  Bound<platform::ui::Button> mBtn_Cheng3{this, "Btn_Cheng3", &GongChengLueDi2View::pressed3};
  Bound<platform::ui::Button> mBtn_Cheng4{this, "Btn_Cheng4", &GongChengLueDi2View::pressed4};
  Bound<platform::ui::Button> mBtn_Cheng5{this, "Btn_Cheng5", &GongChengLueDi2View::pressed5};
  Bound<platform::ui::ImageLoader> mImg_ZhanLing1{this, "Img_ZhanLing1"};
  Bound<platform::ui::ImageLoader> mImg_ZhanLing2{this, "Img_ZhanLing2"};
  Bound<platform::ui::ImageLoader> mImg_ZhanLing3{this, "Img_ZhanLing3"};
  Bound<platform::ui::ImageLoader> mImg_ZhanLing4{this, "Img_ZhanLing4"};
  Bound<platform::ui::ImageLoader> mImg_ZhanLing5{this, "Img_ZhanLing5"};
  Bound<platform::ui::Label> mLab_XingMing1{this, "Lab_XingMing1"};
  Bound<platform::ui::Label> mLab_XingMing2{this, "Lab_XingMing2"};
  Bound<platform::ui::Label> mLab_XingMing3{this, "Lab_XingMing3"};
  Bound<platform::ui::Label> mLab_XingMing4{this, "Lab_XingMing4"};
  Bound<platform::ui::Label> mLab_XingMing5{this, "Lab_XingMing5"};
  Bound<platform::ui::Label> mLab_DengJi1{this, "Lab_DengJi1"};
  Bound<platform::ui::Label> mLab_DengJi2{this, "Lab_DengJi2"};
  Bound<platform::ui::Label> mLab_DengJi3{this, "Lab_DengJi3"};
  Bound<platform::ui::Label> mLab_DengJi4{this, "Lab_DengJi4"};
  Bound<platform::ui::Label> mLab_DengJi5{this, "Lab_DengJi5"};
  Bound<platform::ui::ImageLoader> mImg_ChengBiao1{this, "Img_ChengBiao1"};
  Bound<platform::ui::ImageLoader> mImg_ChengBiao2{this, "Img_ChengBiao2"};
  Bound<platform::ui::ImageLoader> mImg_ChengBiao3{this, "Img_ChengBiao3"};
  Bound<platform::ui::ImageLoader> mImg_ChengBiao4{this, "Img_ChengBiao4"};
  Bound<platform::ui::ImageLoader> mImg_ChengBiao5{this, "Img_ChengBiao5"};
  Bound<platform::ui::Label> mLab_ChengChiMing1{this, "Lab_ChengChiMing1"};
  Bound<platform::ui::Label> mLab_ChengChiMing2{this, "Lab_ChengChiMing2"};
  Bound<platform::ui::Label> mLab_ChengChiMing3{this, "Lab_ChengChiMing3"};
  Bound<platform::ui::Label> mLab_ChengChiMing4{this, "Lab_ChengChiMing4"};
  Bound<platform::ui::Label> mLab_ChengChiMing5{this, "Lab_ChengChiMing5"};
  Bound<platform::ui::ImageLoader> mImg_Zhou{this, "Img_Zhou"};
  Bound<platform::ui::ImageLoader> mImg_GuiShu2{this, "Img_GuiShu2"};
  Bound<platform::ui::Label> mLab_ChengChi{this, "Lab_ChengChi"};
  Bound<platform::ui::ImageLoader> mImg_ZiYuan{this, "Img_ZiYuan"};
  // Bound as a Label although its name starts with Img, so it takes text and no picture source.
  Bound<platform::ui::Label> mImg_ZengChanLeiXing{this, "Img_ZengChanLeiXing"};
  Bound<platform::ui::Label> mLab_ZengChan{this, "Lab_ZengChan"};
  Bound<platform::ui::Label> mLab_ShiJian1{this, "Lab_ShiJian1"};
  // These stop at 3 and are labels, so they don't pair with the five places as mImg_ZhanLing1 to 5
  // do.
  Bound<platform::ui::Label> mLab_ZhanLing1{this, "Lab_ZhanLing1"};
  Bound<platform::ui::Label> mLab_ZhanLing2{this, "Lab_ZhanLing2"};
  Bound<platform::ui::Label> mLab_ZhanLing3{this, "Lab_ZhanLing3"};
  Bound<platform::ui::ImageLoader> mImg_GuiShu{this, "Img_GuiShu"};
  Bound<platform::ui::ImageLoader> mImg_Star{this, "Img_Star"};
  Bound<platform::ui::ImageLoader> mImg_WuJiangTouXiang{this, "Img_WuJiangTouXiang"};
  Bound<platform::ui::Label> mLab_WuJiangXingMing{this, "Lab_WuJiangXingMing"};
  Bound<platform::ui::Label> mLab_Hun{this, "Lab_Hun"};
  Bound<platform::ui::Label> mLab_DengJi{this, "Lab_DengJi"};
  Bound<platform::ui::Label> mLab_BingLi1{this, "Lab_BingLi1"};
  Bound<platform::ui::Label> mLab_ZhanLi1{this, "Lab_ZhanLi1"};
  // The handler named here is the public std::function itself, so a press goes to what the owner
  // assigned, with no method of this view in between. Btn_LingQu is wired the same way.
  Bound<platform::ui::Button> mBtn_GongCheng{this, "Btn_GongCheng",
                                             &GongChengLueDi2View::onBtnAttack};
  Bound<platform::ui::Button> mBtn_LingQu{this, "Btn_LingQu", &GongChengLueDi2View::onBtnLingQu};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void pressed(int place);
  void pressed1() { pressed(1); }
  void pressed2() { pressed(2); }
  void pressed3() { pressed(3); }
  void pressed4() { pressed(4); }
  void pressed5() { pressed(5); }
  // Gives the Bound rather than the button, so the caller can also put another button in its
  // place.
  Bound<platform::ui::Button>* cityButton(int place);
  std::string text(const std::string& key) const;

  // Shared and const: the view helps keep the masks alive but can't change them. Null until
  // setMasks() is called.
  std::shared_ptr<const CityMasks> mMasks;
  components::TimeCounter mCounter;
  // 0 means no place is chosen; the buttons number theirs from 1.
  int mSelected = 0;
};

}  // namespace quorvel::view::city
