#pragma once
// The recruiting office: four candidate panels, the free and the paid
// refresh, the generals owned against the capacity, help and the office's
// upgrade. It shows and reports; the office's logic fills it.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/military/ZhaoXianFuGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class GeneralModel;
}

namespace quorvel::view::military {

class ZhaoXianFuView : public View {
 public:
  static constexpr const char* Key = "ZhaoXianFu";
  ZhaoXianFuView();

  std::function<void()> onBtnShengji;
  std::function<void()> onBtnShuaXin;
  std::function<void()> onBtnYuanBao;
  std::function<void()> onBtnHelp;
  std::function<void()> onBtnZhaoMu1;
  std::function<void()> onBtnZhaoMu2;
  std::function<void()> onBtnZhaoMu3;
  std::function<void()> onBtnZhaoMu4;

  // The texts the panels show without a candidate and for each army type.
  struct Texts {
    std::string emptySlot;
    std::array<std::string, 4> armyTypeNames;  // index = type, 0 unused
  };
  void setTexts(Texts texts) { mTexts = std::move(texts); }

  // Slot 1-4; any other is ignored.
  void setCandidate(int slot, const model::GeneralModel* candidate, bool owned);
  void setWuJiangShu(int owned, int capacity);
  void setShengWang(const std::string& title);
  void setShuaXin(int left);
  void setBtnShengjiEnable(bool enabled);
  // For the guide: the recruit button of each panel.
  std::shared_ptr<platform::ui::Button> btnZhaoMu(int slot) const;

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Label> mLab_ShengWang{this, "Lab_ShengWang"};
  Bound<platform::ui::Label> mLab_ShuaXin{this, "Lab_ShuaXin"};
  Bound<platform::ui::Button> mBtn_ShuaXin{this, "Btn_ShuaXin", &ZhaoXianFuView::onBtnShuaXin};
  Bound<platform::ui::Button> mBtn_YuanBao{this, "Btn_YuanBao", &ZhaoXianFuView::onBtnYuanBao};
  Bound<platform::ui::Label> mLab_WuJiangShu{this, "Lab_WuJiangShu"};
  Bound<platform::ui::Panel> mPan_WuJiang1{this, "Pan_WuJiang1"};
  Bound<platform::ui::Panel> mPan_WuJiang2{this, "Pan_WuJiang2"};
  Bound<platform::ui::Panel> mPan_WuJiang3{this, "Pan_WuJiang3"};
  Bound<platform::ui::Panel> mPan_WuJiang4{this, "Pan_WuJiang4"};
  Bound<platform::ui::Button> mBtn_Help{this, "Btn_Help", &ZhaoXianFuView::onBtnHelp};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &ZhaoXianFuView::onBtnShengji};

 protected:
  void initSubControls() override;
  void releaseControl() override;

 private:
  Texts mTexts;
  std::array<std::unique_ptr<ZhaoXianFuGroup>, 4> mGroups;
};

}  // namespace quorvel::view::military
