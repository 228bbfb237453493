#include "client/view/login/ServerItemRenderer.h"

#include "client/model/ListCollection.h"
#include "client/model/ServerModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::login {

ServerItemRenderer::ServerItemRenderer() { addChild(mItem.displayObject()); }

void ServerItemRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  auto server = item ? std::dynamic_pointer_cast<model::ServerModel>(*item) : nullptr;
  if (!server) {
    platform::runtime::trace("server list: row " + std::to_string(index()) +
                             " holds no server record");
    return;
  }
  mItem.setServerName(server->serverName());
  mItem.setServerStatus(server->statusName());
  mItem.setServerType(server->typeName());
  mItem.setCheck(selected());
}

void ServerItemRenderer::onSelectionChanged() { mItem.setCheck(selected()); }

}  // namespace quorvel::view::login
