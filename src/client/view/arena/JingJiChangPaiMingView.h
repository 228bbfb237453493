#pragma once
// The arena's top ten as the server pushed it last, with the lord's own rank
// and total power. Modal; it has no callbacks.
#include <memory>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class ListCollection;
}

namespace quorvel::view::arena {

class JingJiChangPaiMingView : public View {
 public:
  static constexpr const char* Key = "JingJiChangPaiMing";
  JingJiChangPaiMingView();

  // The live list: the rows follow every slot the model replaces.
  void setTop10List(std::shared_ptr<model::ListCollection> list);
  void setRank(int rank);  // "No." and the rank
  void setPower(int power);

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main"};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::List> mList_PaiMing{this, "List_PaiMing"};
  Bound<platform::ui::Label> mLab_PaiMing1{this, "Lab_PaiMing1"};
  Bound<platform::ui::Label> mLab_ZhanLi1{this, "Lab_ZhanLi1"};

 protected:
  void initSubControls() override;

 private:
  std::shared_ptr<model::ListCollection> mList;
};

}  // namespace quorvel::view::arena
