#pragma once
// One tile of the server list, built from the part "ServerItem" of the
// server-choice layout: a radio button labelled with the server's name, its
// type and its status, each text in green when it is the first type or
// status and in red otherwise.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class Radio;
class Label;
}  // namespace platform::ui

namespace quorvel::view::login {

class ServerItem {
 public:
  static constexpr const char* PartName = "ServerItem";
  static constexpr const char* LayoutName = "XuanZeQuFu";

  ServerItem();

  // The tile's root control (an empty sprite when the layout gives none).
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }
  void setServerName(const std::string& name);
  // first: the text reads as the first type (status), in green.
  void setServerType(const std::string& type, bool first);
  void setServerStatus(const std::string& status, bool first);
  void setCheck(bool selected);
  bool isSelected() const { return mIsSelected; }

  std::shared_ptr<platform::ui::Radio> mBtn_FuWuQiXuanZe1;
  std::shared_ptr<platform::ui::Label> mLab_XinFuTuiJian;
  std::shared_ptr<platform::ui::Label> mLab_FuWuQiZhuangTai;

  static const ViewBindingsOf<ServerItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
  bool mIsSelected = false;
  platform::runtime::Scope mScope;
};

}  // namespace quorvel::view::login
