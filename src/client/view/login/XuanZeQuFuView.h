#pragma once
// The server choice: every server of the list as a tile with its name, type
// and status, the recently chosen server preselected, a button that selects
// it again and a confirm button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"

namespace quorvel::model {
class ListCollection;
}

namespace quorvel::view::login {

class XuanZeQuFuView : public View {
 public:
  static constexpr const char* Key = "XuanZeQuFu";
  XuanZeQuFuView();

  std::function<void()> onBtnJueDing;

  // The texts that read as the first type and status (shown in green); set
  // before the data.
  void setFirstTexts(std::string type, std::string status);
  void setServerData(std::shared_ptr<model::ListCollection> servers);
  // The recently-chosen button reads serverName; an index of 0 or more selects that row.
  void setLastServer(int index, const std::string& serverName);
  int lastServerIndex() const { return mLastServerIndex; }
  // -1 for none.
  int selectedIndex() const;

  // The buttons sit in the main panel.
  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::List> mList_Server{this, "List_Server"};
  Bound<platform::ui::Button> mBtn_JueDing{this, "Btn_JueDing", &XuanZeQuFuView::onBtnJueDing};
  Bound<platform::ui::Button> mBtn_ZuiJinXuanZi{this, "Btn_ZuiJinXuanZi",
                                                &XuanZeQuFuView::selectLastServer};

 protected:
  void initSubControls() override;

 private:
  void selectLastServer() { selectRow(mLastServerIndex); }
  void selectRow(int index);

  int mLastServerIndex = -1;
  std::string mFirstType, mFirstStatus;
  std::shared_ptr<model::ListCollection> mServers;
};

}  // namespace quorvel::view::login
