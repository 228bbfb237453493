/*
 * Fills one server tile from the row's record and keeps its radio button in step with the row's
 * selection.
 */
#include "client/view/login/ServerItemRenderer.h"

#include "client/model/ListCollection.h"
#include "client/model/ServerModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::view::login {

ServerItemRenderer::ServerItemRenderer(FirstTexts first) : mFirst(std::move(first)) {
  addChild(mItem.displayObject());
}

void ServerItemRenderer::onDataSet() {
  const auto* item = dataAs<model::ListCollection::Item>();
  // Stays null both for a row without data and for an item of another kind; the tile then keeps
  // what it showed before.
  auto server = item ? std::dynamic_pointer_cast<model::ServerModel>(*item) : nullptr;
  if (!server) {
    platform::runtime::trace("server list: row " + std::to_string(index()) +
                             " holds no server record");
    return;
  }
  mItem.setServerName(server->serverName());
  const std::string status = server->statusName(), type = server->typeName();
  // The colour is decided by comparing texts: a status equal to the first status text is green,
  // and any other is red.
  mItem.setServerStatus(status, status == mFirst.status);
  mItem.setServerType(type, type == mFirst.type);
  // Set with the data as well, so a newly filled row does not wait for a selection change to show
  // its state.
  mItem.setCheck(selected());
}

void ServerItemRenderer::onSelectionChanged() { mItem.setCheck(selected()); }

}  // namespace quorvel::view::login
