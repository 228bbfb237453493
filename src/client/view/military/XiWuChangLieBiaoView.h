#pragma once
// The training ground's general picker: the idle generals as cards, their
// number against the capacity, and the choose button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/ListArrows.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class GeneralModel;
class ListCollection;
}  // namespace quorvel::model

namespace quorvel::view::military {

class XiWuChangLieBiaoView : public View {
 public:
  static constexpr const char* Key = "XiWuChangLieBiao";
  XiWuChangLieBiaoView();

  std::function<void()> onBtnXuanZe;

  void setGeneralList(std::shared_ptr<model::ListCollection> generals);
  void setGeneralCount(int count, int capacity);
  // The selected general, or null.
  std::shared_ptr<model::GeneralModel> selectedItem() const;
  void setSelectedIndex(int index);

  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Label> mLabel_Dangqian{this, "Label_Dangqian"};
  Bound<platform::ui::Label> mLabel_Shangxian{this, "Label_Shangxian"};
  Bound<platform::ui::Panel> mPanel_Wujiangliebiaodi{this, "Panel_Wujiangliebiaodi", WireButtons};
  Bound<platform::ui::List> mList_Wujiangliebiao{this, "List_Wujiangliebiao"};
  Bound<platform::ui::Button> mBtn_XuanZe{this, "Btn_XuanZe", &XiWuChangLieBiaoView::onBtnXuanZe};
  // Shown while more cards lie past the list's left, respectively right, edge.
  Bound<platform::ui::ImageLoader> mImg_JianTouZuo{this, "Img_JianTouZuo"};
  Bound<platform::ui::ImageLoader> mImg_JianTouYou{this, "Img_JianTouYou"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override { mArrows.clear(); }

 private:
  std::shared_ptr<model::ListCollection> mGenerals;
  components::ListArrows mArrows;
};

}  // namespace quorvel::view::military
