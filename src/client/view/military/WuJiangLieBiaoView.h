#pragma once
// The general list: the lord's generals as a row of cards (padded with empty
// entries to five), the number owned against the number allowed, and the
// ways to the chosen general's screen and to the recruiting office.
#include <functional>
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/ListArrows.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class ListCollection;
}

namespace quorvel::view::military {

class WuJiangLieBiaoView : public View {
 public:
  static constexpr const char* Key = "WuJiangLieBiao";
  WuJiangLieBiaoView();

  std::function<void()> onBtnChakan;
  std::function<void()> onBtnZhaoMu;

  // The name an empty entry shows (the text "RecruitOffice_NullPos").
  void setEmptyName(std::string name) { mEmptyName = std::move(name); }
  void setGeneralList(std::shared_ptr<model::ListCollection> generals);
  void setGeneralNumber(int number);
  void setGeneralCapacity(int capacity);
  int selectedIndex() const { return mList_Wujiangliebiao->selectedIndex(); }
  void setSelectedIndex(int index);
  // The first card, for the beginner's guide ("FirstGeneral").
  platform::display::DisplayObjectPtr firstGeneral() const;

  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Label> mLabel_Dangqian{this, "Label_Dangqian"};
  Bound<platform::ui::Label> mLabel_Shangxian{this, "Label_Shangxian"};
  Bound<platform::ui::Panel> mPanel_Wujiangliebiaodi{this, "Panel_Wujiangliebiaodi", WireButtons};
  Bound<platform::ui::List> mList_Wujiangliebiao{this, "List_Wujiangliebiao",
                                                 &WuJiangLieBiaoView::onSelection};
  Bound<platform::ui::Button> mBtn_Chakan{this, "Btn_Chakan", &WuJiangLieBiaoView::onBtnChakan};
  Bound<platform::ui::Button> mBtn_ZhaoMu{this, "Btn_ZhaoMu", &WuJiangLieBiaoView::onBtnZhaoMu};
  // Shown while more cards lie past the list's left, respectively right, edge.
  Bound<platform::ui::ImageLoader> mImg_JianTouZuo{this, "Img_JianTouZuo"};
  Bound<platform::ui::ImageLoader> mImg_JianTouYou{this, "Img_JianTouYou"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override { mArrows.clear(); }

 private:
  void onSelection();
  std::string mEmptyName = " ";
  components::ListArrows mArrows;
  std::shared_ptr<model::ListCollection> mGenerals;
};

}  // namespace quorvel::view::military
