#pragma once
// The sweep screen: the cleared stages of the battle shown, a times
// selector bounded by the action points, the lord's action points with a
// buy button, the sweep button and the latest turn's result.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"

namespace quorvel::view::components {
class NumericStepperWrap2;
}

namespace quorvel::view::campaign {

class ZhanYiSaoDangView : public View {
 public:
  static constexpr const char* Key = "ZhanYiSaoDang";
  struct Row {
    int battle = 0;
    int chapter = 0;       // the "chapter" record
    int chapterIndex = 0;  // from 0
    std::string label;
  };
  ZhanYiSaoDangView();
  ~ZhanYiSaoDangView() override;

  std::function<void()> onBtnBuy;
  std::function<void()> onBtnSaoDang;

  void setChapters(std::vector<Row> rows);
  std::optional<Row> selectedItem() const;
  void setSelectedIndex(int index);
  void setActionPoint(int value, int maximum);
  // Above 0 the turn's title, else the title before any turn.
  void setTurns(int turn);
  void setFightInfo(int lossArmy, int leftArmy, bool visible = true);
  // 0 or more the experience line, negative an empty line.
  void setExp(int64_t exp);
  // Appends an item to the experience line when the name is not empty and the count above 0.
  void setItem(const std::string& name, int count);
  int times() const;
  void setTimes(int times);
  void setTimesRange(int minimum, int maximum);
  int timesMinimum() const { return mMin; }
  int timesMaximum() const { return mMax; }
  void setBtnSaoDangEnabled(bool enabled) { mBtn_Open->setEnabled(enabled); }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Panel> mPanel_ZhanYiXinXi{this, "Panel_ZhanYiXinXi"};
  Bound<platform::ui::Panel> mPanel_ZhanYiXuanZe{this, "Panel_ZhanYiXuanZe"};
  Bound<platform::ui::Label> mLab_XingDongLi{this, "Lab_XingDongLi"};
  Bound<platform::ui::ProgressBar> mPro_XingDongLI{this, "Pro_XingDongLI"};
  Bound<platform::ui::Button> mBtn_Buy{this, "Btn_Buy", &ZhanYiSaoDangView::onBtnBuy};
  Bound<platform::ui::List> mList_ZhanYi{this, "List_ZhanYi"};
  Bound<platform::ui::Slider> mSli_SaoDang{this, "Sli_SaoDang", &ZhanYiSaoDangView::onSlider};
  Bound<platform::ui::Label> mLab_SaoDang{this, "Lab_SaoDang"};
  Bound<platform::ui::Button> mBtn_ZuiXiao{this, "Btn_ZuiXiao"};
  Bound<platform::ui::Button> mBtn_Jian{this, "Btn_Jian"};
  Bound<platform::ui::Button> mBtn_Jia{this, "Btn_Jia"};
  Bound<platform::ui::Button> mBtn_ZuiDa{this, "Btn_ZuiDa", &ZhanYiSaoDangView::onBtnMax};
  Bound<platform::ui::Button> mBtn_Open{this, "Btn_Open", &ZhanYiSaoDangView::onBtnSaoDang};
  Bound<platform::ui::Label> mLab_SaoDangXinXi2{this, "Lab_SaoDangXinXi2"};
  Bound<platform::ui::Label> mLab_SaoDangXinXi3{this, "Lab_SaoDangXinXi3"};
  Bound<platform::ui::Label> mLab_SaoDangXinXi4{this, "Lab_SaoDangXinXi4"};
  Bound<platform::ui::Label> mLab_SaoDangXinXi5{this, "Lab_SaoDangXinXi5"};
  Bound<platform::ui::Label> mLab_SaoDangXinXi6{this, "Lab_SaoDangXinXi6"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void disposeEvent() override;

 private:
  void onSlider();
  void onBtnMax();

  std::vector<Row> mRows;
  int mMin = 0, mMax = 0;
  std::unique_ptr<components::NumericStepperWrap2> mStepper;
};

}  // namespace quorvel::view::campaign
