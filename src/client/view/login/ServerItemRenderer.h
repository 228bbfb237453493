#pragma once
// The server list's row: one ServerItem, filled from the row's server record
// (a ServerModel) each time the list draws it, its radio button following
// the row's selection. The texts of the first type and status are given by
// the screen (the game's text table's "ServerType0" and "ServerStatus0").
#include <memory>
#include <string>

#include "client/view/login/ServerItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::login {

class ServerItemRenderer : public platform::ui::ItemRenderer {
 public:
  struct FirstTexts {
    std::string type, status;
  };
  explicit ServerItemRenderer(FirstTexts first = {});
  const ServerItem& item() const { return mItem; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  FirstTexts mFirst;
  ServerItem mItem;
};

}  // namespace quorvel::view::login
