#pragma once
// The items' controller in its least form, until the items come: it copies
// the bag of xp.data.Bag into the item system model, nothing more.
#include <string>

#include "client/controller/Controller.h"

namespace quorvel::controller {

class ItemController : public Controller {
 public:
  explicit ItemController(std::string name = "Item") : Controller(std::move(name)) {}

 protected:
  void initEventWatcher() override;
};

}  // namespace quorvel::controller
