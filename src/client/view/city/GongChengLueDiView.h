/*
 * Declares the map screen's controls, each bound by name to the layout, with the setters that fill
 * them and the two callbacks for presses. The nine prefecture buttons go through numbered
 * forwarders to zhou(), which passes the number to onBtnZhou. Masks come in before the controls
 * are built and can be fetched again for another screen. The setters write into bound controls, so
 * they belong after the build.
 */
#pragma once
// The world map of city conquest: the nine prefectures as buttons shaped
// like their land (hit by their masks), tinted by the kingdom that holds
// their capital and labelled with its holder; the emperor; the cities held
// in all and by each kingdom; the lord's kingdom's capitals and bonuses; his
// own city and the way to it; the countdown to the daily award time.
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

// A forward declaration will do, because this header only holds and passes shared pointers to it.
class CityMasks;

class GongChengLueDiView : public View {
 public:
  static constexpr const char* Key = "GongChengLueDi";
  GongChengLueDiView();
  ~GongChengLueDiView() override;

  // Gets 1 to 9 in the order the buttons are wired below: Btn_YuZhou sends 1, Btn_JiZhou 4 and
  // Btn_YiZhou 9.
  std::function<void(int prefecture)> onBtnZhou;
  std::function<void()> onBtnQianWang;

  // The masks of this opening (shared with the prefecture screen); given
  // before the screen's controls are built.
  void setMasks(std::shared_ptr<const CityMasks> masks) { mMasks = std::move(masks); }
  // Copying the returned pointer shares ownership, so the masks can outlive this view. It is null
  // when none were given.
  const std::shared_ptr<const CityMasks>& masks() const { return mMasks; }

  void setCapturedCityCount(int n);
  void setWeiCityCount(int n);
  void setShuCityCount(int n);
  void setWuCityCount(int n);
  void setCountryCapitalCount(int n);
  void setMoneyAdd(double fraction);
  void setFoodAdd(double fraction);
  void setIronAdd(double fraction);
  // Kingdoms 1 to 3 have an icon; another value clears the picture.
  void setSelfCountry(int kingdom);
  // Empty: no own city, the go-to button off.
  void setSelfCityName(const std::string& name);
  // 0 or less shows "00:00:00".
  void setAwardLeftTime(int64_t ms);
  // The name is one of the nine used in the button names, such as "JiZhou"; an unknown one changes
  // nothing. "YuZhou" also updates the emperor's name and icon.
  void setPrefecture(const std::string& name, int kingdom, const std::string& holder);
  // setPrefecture() sets the colour through this too, so a later call there replaces a colour
  // given here.
  void setButtonColor(const std::string& name, uint32_t color);
  static uint32_t kingdomColor(int kingdom);
  components::TimeCounter& timeCounter() { return mTimeCounter; }

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Panel> mPanel_Title2{this, "Panel_Title2"};
  Bound<platform::ui::Panel> mPanel_Title3{this, "Panel_Title3"};
  // initSubControls() makes this panel and everything inside it ignore touches, so a control that
  // must be pressed can't live in it.
  Bound<platform::ui::Panel> mPan_GongCheng{this, "Pan_GongCheng"};
  Bound<platform::ui::Panel> mPan_GongCheng2{this, "Pan_GongCheng2", WireButtons};
  // Each of these nine pairs with the button of the same ending. prefecturePanel() finds them by
  // that ending, and setPrefecture() looks inside for the icon and the holder's label.
  Bound<platform::ui::Panel> mPan_YuZhou{this, "Pan_YuZhou"};
  Bound<platform::ui::Panel> mPan_QingZhou{this, "Pan_QingZhou"};
  Bound<platform::ui::Panel> mPan_YouZhou{this, "Pan_YouZhou"};
  Bound<platform::ui::Panel> mPan_JiZhou{this, "Pan_JiZhou"};
  Bound<platform::ui::Panel> mPan_LiangZhou{this, "Pan_LiangZhou"};
  Bound<platform::ui::Panel> mPan_XuZhou{this, "Pan_XuZhou"};
  Bound<platform::ui::Panel> mPan_YangZhou{this, "Pan_YangZhou"};
  Bound<platform::ui::Panel> mPan_JingZhou{this, "Pan_JingZhou"};
  Bound<platform::ui::Panel> mPan_YiZhou{this, "Pan_YiZhou"};
  // The forwarder's number is what the owner receives, so changing the pairing of button and zhouN
  // changes which prefecture opens.
  Bound<platform::ui::Button> mBtn_YuZhou{this, "Btn_YuZhou", &GongChengLueDiView::zhou1};
  Bound<platform::ui::Button> mBtn_QingZhou{this, "Btn_QingZhou", &GongChengLueDiView::zhou2};
  Bound<platform::ui::Button> mBtn_YouZhou{this, "Btn_YouZhou", &GongChengLueDiView::zhou3};
  Bound<platform::ui::Button> mBtn_JiZhou{this, "Btn_JiZhou", &GongChengLueDiView::zhou4};
  Bound<platform::ui::Button> mBtn_LiangZhou{this, "Btn_LiangZhou", &GongChengLueDiView::zhou5};
  Bound<platform::ui::Button> mBtn_XuZhou{this, "Btn_XuZhou", &GongChengLueDiView::zhou6};
  Bound<platform::ui::Button> mBtn_YangZhou{this, "Btn_YangZhou", &GongChengLueDiView::zhou7};
  Bound<platform::ui::Button> mBtn_JingZhou{this, "Btn_JingZhou", &GongChengLueDiView::zhou8};
  Bound<platform::ui::Button> mBtn_YiZhou{this, "Btn_YiZhou", &GongChengLueDiView::zhou9};
  Bound<platform::ui::Button> mBtn_QianWang{this, "Btn_QianWang",
                                            &GongChengLueDiView::onBtnQianWang};
  Bound<platform::ui::Label> mLab_ChengChiShu{this, "Lab_ChengChiShu"};
  Bound<platform::ui::Label> mLab_WeiCheng{this, "Lab_WeiCheng"};
  Bound<platform::ui::Label> mLab_ShuCheng{this, "Lab_ShuCheng"};
  Bound<platform::ui::Label> mLab_WuCheng{this, "Lab_WuCheng"};
  Bound<platform::ui::Label> mLab_ZhouJunShu{this, "Lab_ZhouJunShu"};
  Bound<platform::ui::Label> mLab_TongBiZeng{this, "Lab_TongBiZeng"};
  Bound<platform::ui::Label> mLab_LiangCaoZeng{this, "Lab_LiangCaoZeng"};
  Bound<platform::ui::Label> mLab_TieKuangZeng{this, "Lab_TieKuangZeng"};
  Bound<platform::ui::Label> mLab_ZhanLingCheng{this, "Lab_ZhanLingCheng"};
  Bound<platform::ui::Label> mLab_HuangDiMing{this, "Lab_HuangDiMing"};
  // Shows the kingdom of YuZhou's holder, whichever it is; mImg_WuGuo2 below shows the lord's own
  // kingdom.
  Bound<platform::ui::ImageLoader> mImg_Wu2{this, "Img_Wu2"};
  Bound<platform::ui::ImageLoader> mImg_WuGuo2{this, "Img_WuGuo2"};
  // Written by mTimeCounter once initSubControls() has attached it.
  Bound<platform::ui::Label> mLabel_AwardTime{this, "Label_AwardTime"};

  // The texts of "PrefectureOwner1", "PrefectureOwner2" and "NotHave".
  std::function<std::string(const std::string& key)> textOf;

 protected:
  // Reads mMasks once, while swapping the buttons; masks given later don't reach buttons already
  // made.
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void zhou(int prefecture);
  void zhou1() { zhou(1); }
  void zhou2() { zhou(2); }
  void zhou3() { zhou(3); }
  void zhou4() { zhou(4); }
  void zhou5() { zhou(5); }
  void zhou6() { zhou(6); }
  void zhou7() { zhou(7); }
  void zhou8() { zhou(8); }
  void zhou9() { zhou(9); }
  Bound<platform::ui::Button>* prefectureBound(const std::string& name);
  platform::ui::Button* prefectureButton(const std::string& name) const;
  // Null for an unknown name, so callers test the result.
  platform::ui::Panel* prefecturePanel(const std::string& name) const;
  std::string text(const std::string& key) const;

  std::shared_ptr<const CityMasks> mMasks;
  components::TimeCounter mTimeCounter;
};

}  // namespace quorvel::view::city
