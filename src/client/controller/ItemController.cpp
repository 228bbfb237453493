#include "client/controller/ItemController.h"

#include "client/model/ItemSystemModel.h"
#include "client/model/ModelManager.h"
#include "xp/data.pb.h"

namespace quorvel::controller {

void ItemController::initEventWatcher() {
  watch<::xp::data::Bag>([this](const ::xp::data::Bag& m) {
    if (!hasContext() || !ctx().modelsPtr) return;
    if (auto items = ctx().models().findModelAs<model::ItemSystemModel>("ItemSystem"))
      items->updateBag(m);
  });
}

}  // namespace quorvel::controller
