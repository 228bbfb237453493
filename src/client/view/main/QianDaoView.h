#pragma once
// The daily sign-in: six day buttons, each with its gift's picture, the
// taken mark, an arrow on the day that can be claimed and a check mark on a
// day taken. A press reports the day; the main screen controller decides
// the states.
#include <array>
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class QianDaoView : public View {
 public:
  static constexpr const char* Key = "QianDao";
  static constexpr int DAY_DISABLE = 0;
  static constexpr int DAY_ENABLE = 1;
  static constexpr int DAY_GOT = 2;
  static constexpr int Days = 6;

  QianDaoView();

  std::function<void(int day)> onBtnDay;

  // Day 1 to 6; another day is ignored.
  void setDayState(int day, int state);
  int dayState(int day) const;
  // The item picture of the icon id and the taken mark.
  void setGiftIcon(int day, int itemIcon, bool got);

  Bound<platform::ui::Panel> mPanel_DiTu{this, "Panel_DiTu", WireButtons};
  Bound<platform::ui::Button> mBtn_Day1{this, "Btn_Day1", &QianDaoView::onDay1};
  Bound<platform::ui::Button> mBtn_Day2{this, "Btn_Day2", &QianDaoView::onDay2};
  Bound<platform::ui::Button> mBtn_Day3{this, "Btn_Day3", &QianDaoView::onDay3};
  Bound<platform::ui::Button> mBtn_Day4{this, "Btn_Day4", &QianDaoView::onDay4};
  Bound<platform::ui::Button> mBtn_Day5{this, "Btn_Day5", &QianDaoView::onDay5};
  Bound<platform::ui::Button> mBtn_Day6{this, "Btn_Day6", &QianDaoView::onDay6};
  Bound<platform::ui::ImageLoader> mImg_JianTou1{this, "Img_JianTou1"};
  Bound<platform::ui::ImageLoader> mImg_JianTou2{this, "Img_JianTou2"};
  Bound<platform::ui::ImageLoader> mImg_JianTou3{this, "Img_JianTou3"};
  Bound<platform::ui::ImageLoader> mImg_JianTou4{this, "Img_JianTou4"};
  Bound<platform::ui::ImageLoader> mImg_JianTou5{this, "Img_JianTou5"};
  Bound<platform::ui::ImageLoader> mImg_JianTou6{this, "Img_JianTou6"};
  Bound<platform::ui::Panel> mImg_Day1{this, "Img_Day1"};
  Bound<platform::ui::Panel> mImg_Day2{this, "Img_Day2"};
  Bound<platform::ui::Panel> mImg_Day3{this, "Img_Day3"};
  Bound<platform::ui::Panel> mImg_Day4{this, "Img_Day4"};
  Bound<platform::ui::Panel> mImg_Day5{this, "Img_Day5"};
  Bound<platform::ui::Panel> mImg_Day6{this, "Img_Day6"};

 protected:
  void initSubControls() override;
  void releaseResource() override;

 private:
  struct Day {
    const Bound<platform::ui::Button>* button;
    const Bound<platform::ui::ImageLoader>* arrow;
    const Bound<platform::ui::Panel>* gift;
  };
  Day day(int d) const;
  // The optional check mark and the two pictures inside the gift.
  std::shared_ptr<platform::display::DisplayObject> checkMark(int d) const;
  std::shared_ptr<platform::ui::ImageLoader> giftIcon(int d) const;
  std::shared_ptr<platform::display::DisplayObject> takenMark(int d) const;
  void report(int d) {
    if (onBtnDay) onBtnDay(d);
  }
  void onDay1() { report(1); }
  void onDay2() { report(2); }
  void onDay3() { report(3); }
  void onDay4() { report(4); }
  void onDay5() { report(5); }
  void onDay6() { report(6); }

  std::array<int, Days> mStates{};
};

}  // namespace quorvel::view
