/*
 * Shows the servers as a tiled list and tracks the recently chosen one. The first texts, the
 * server collection and the last index are kept in members; the row factory and the recent-server
 * button read them later. The expected order is first texts, then servers, then the last server.
 */
#include "client/view/login/XuanZeQuFuView.h"

#include "client/model/ListCollection.h"
#include "client/model/ListCollectionData.h"
#include "client/view/login/ServerItem.h"
#include "client/view/login/ServerItemRenderer.h"
#include "platform/ui/TiledLayout.h"

namespace quorvel::view::login {

XuanZeQuFuView::XuanZeQuFuView() : View(Key) {}

void XuanZeQuFuView::initSubControls() {
  // The tile's part is written in this layout for the rows to be built
  // from; the screen itself does not show it, and nothing finds it there.
  if (auto part = control()->getChildByName(ServerItem::PartName)) part->removeFromParent(true);
  auto layout =
      std::make_shared<platform::ui::TiledLayout>(platform::ui::TiledLayout::Direction::Rows);
  mList_Server->setLayout(layout);
  // The texts are read when a row is made and copied into it, so a later setFirstTexts does not
  // reach rows that already exist.
  mList_Server->setItemRendererFactory([this] {
    return std::make_shared<ServerItemRenderer>(
        ServerItemRenderer::FirstTexts{mFirstType, mFirstStatus});
  });
  // Servers given earlier are kept in mServers, so a list that is built again is filled from here.
  if (mServers)
    mList_Server->setDataProvider(std::make_shared<model::ListCollectionData>(mServers));
}

void XuanZeQuFuView::setFirstTexts(std::string type, std::string status) {
  mFirstType = std::move(type);
  mFirstStatus = std::move(status);
}

void XuanZeQuFuView::setServerData(std::shared_ptr<model::ListCollection> servers) {
  mServers = std::move(servers);
  // A null collection takes the data provider off the list.
  mList_Server->setDataProvider(mServers ? std::make_shared<model::ListCollectionData>(mServers)
                                         : nullptr);
}

void XuanZeQuFuView::setLastServer(int index, const std::string& serverName) {
  mBtn_ZuiJinXuanZi->setLabel(serverName);
  mLastServerIndex = index;
  // A negative index changes only the button's label and the remembered index; the list keeps its
  // selection.
  if (index >= 0) selectRow(index);
}

int XuanZeQuFuView::selectedIndex() const { return mList_Server->selectedIndex(); }

void XuanZeQuFuView::selectRow(int index) { mList_Server->setSelectedIndex(index); }

}  // namespace quorvel::view::login
