#pragma once
// The server choice: every server of the list as a tile with its name, type
// and status, the recently chosen server preselected, a button that selects
// it again and a confirm button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class List;
class Panel;
}  // namespace platform::ui
namespace quorvel::model {
class ListCollection;
}

namespace quorvel::view::login {

class XuanZeQuFuView : public View {
 public:
  XuanZeQuFuView();

  std::function<void()> onBtnJueDing;

  void setServerData(std::shared_ptr<model::ListCollection> servers);
  // The recently-chosen button reads serverName; an index of 0 or more selects that row.
  void setLastServer(int index, const std::string& serverName);
  int lastServerIndex() const { return mLastServerIndex; }
  // -1 for none.
  int selectedIndex() const;

  std::shared_ptr<platform::ui::Panel> mPanel_Main;
  std::shared_ptr<platform::ui::List> mList_Server;
  std::shared_ptr<platform::ui::Button> mBtn_JueDing;
  std::shared_ptr<platform::ui::Button> mBtn_ZuiJinXuanZi;

  static const ViewBindingsOf<XuanZeQuFuView>& bindings();

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void selectRow(int index);

  int mLastServerIndex = -1;
  std::shared_ptr<model::ListCollection> mServers;
};

}  // namespace quorvel::view::login
