#include "client/view/login/XuanZeQuFuView.h"

#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/login/ServerItem.h"
#include "client/view/login/ServerItemRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TiledLayout.h"

namespace quorvel::view::login {

XuanZeQuFuView::XuanZeQuFuView() : View("XuanZeQuFu") {}

const ViewBindingsOf<XuanZeQuFuView>& XuanZeQuFuView::bindings() {
  static const ViewBindingsOf<XuanZeQuFuView> table{
      {"Panel_Main", &XuanZeQuFuView::mPanel_Main},
      {"List_Server", &XuanZeQuFuView::mList_Server},
      {"Btn_JueDing", &XuanZeQuFuView::mBtn_JueDing},
      {"Btn_ZuiJinXuanZi", &XuanZeQuFuView::mBtn_ZuiJinXuanZi},
  };
  return table;
}

void XuanZeQuFuView::initSubControls() {
  bindings().bind(*this, *control(), name);
  // The tile's part is written in this layout for the rows to be built
  // from; the screen itself does not show it, and nothing finds it there.
  if (auto part = control()->getChildByName(ServerItem::PartName)) part->removeFromParent(true);
  if (!mList_Server) return;
  auto layout =
      std::make_shared<platform::ui::TiledLayout>(platform::ui::TiledLayout::Direction::Rows);
  mList_Server->setLayout(layout);
  mList_Server->setItemRendererFactory([] { return std::make_shared<ServerItemRenderer>(); });
  if (mServers)
    mList_Server->setDataProvider(std::make_shared<model::ListCollectionData>(mServers));
}

void XuanZeQuFuView::disposeSubControls() { bindings().clear(*this); }

void XuanZeQuFuView::initEvent() {
  View::initEvent();
  // The buttons sit in the main panel, out of reach of the base's wiring.
  if (mPanel_Main) initBtnTriggeredEvent(*mPanel_Main);
}

void XuanZeQuFuView::setServerData(std::shared_ptr<model::ListCollection> servers) {
  mServers = std::move(servers);
  if (mList_Server)
    mList_Server->setDataProvider(mServers ? std::make_shared<model::ListCollectionData>(mServers)
                                           : nullptr);
}

void XuanZeQuFuView::setLastServer(int index, const std::string& serverName) {
  if (mBtn_ZuiJinXuanZi) mBtn_ZuiJinXuanZi->setLabel(serverName);
  mLastServerIndex = index;
  if (index >= 0) selectRow(index);
}

int XuanZeQuFuView::selectedIndex() const {
  return mList_Server ? mList_Server->selectedIndex() : -1;
}

void XuanZeQuFuView::selectRow(int index) {
  if (mList_Server) mList_Server->setSelectedIndex(index);
}

void XuanZeQuFuView::onBtnTriggered(platform::display::DisplayObject& target) {
  if (&target == mBtn_JueDing.get()) {
    if (onBtnJueDing) onBtnJueDing();
  } else if (&target == mBtn_ZuiJinXuanZi.get()) {
    selectRow(mLastServerIndex);
  }
  View::onBtnTriggered(target);
}

}  // namespace quorvel::view::login
