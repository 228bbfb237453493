#pragma once
// The server list's row: one ServerItem, filled from the row's server record
// (a ServerModel) each time the list draws it, its radio button following
// the row's selection.
#include <memory>

#include "client/view/login/ServerItem.h"
#include "platform/ui/ItemRenderer.h"

namespace quorvel::view::login {

class ServerItemRenderer : public platform::ui::ItemRenderer {
 public:
  ServerItemRenderer();
  const ServerItem& item() const { return mItem; }

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  ServerItem mItem;
};

}  // namespace quorvel::view::login
