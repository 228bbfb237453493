#pragma once
// One row of the arena's top ten, built from the control "PaiMing" of the
// layout "JingJiChangPaiMing": the medal of ranks 1 to 3, "No." and the
// rank, the lord's name and his power.
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "platform/display/Container.h"

namespace platform::ui {
class Label;
class ImageLoader;
}  // namespace platform::ui

namespace quorvel::view::arena {

class JingJiChangPaiMingItem {
 public:
  static constexpr const char* PartName = "PaiMing";
  static constexpr const char* LayoutName = "JingJiChangPaiMing";

  JingJiChangPaiMingItem();
  const std::shared_ptr<platform::display::Container>& displayObject() const { return mRoot; }

  void setRank(int rank);
  void setKingName(const std::string& name);
  void setPower(int power);

  std::shared_ptr<platform::ui::ImageLoader> mImg_Jiang;
  std::shared_ptr<platform::ui::Label> mLab_No;
  std::shared_ptr<platform::ui::Label> mLab_PaiMing;
  std::shared_ptr<platform::ui::Label> mLab_ZhanLi;

  static const ViewBindingsOf<JingJiChangPaiMingItem>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mRoot;
};

}  // namespace quorvel::view::arena
