#pragma once
// The formation's idle-general row, built from the part "BuZhenGeZi" of the
// formation's layout: small head, name, level, stars, deification count,
// army type, the soldiers the general would lead and the skill icon, and a
// frame that marks the selected row.
#include <array>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/ui/ItemRenderer.h"

namespace platform::ui {
class ImageLoader;
class Label;
class Panel;
}  // namespace platform::ui

namespace quorvel::view::military {

class BuZhenGeZiRenderer : public platform::ui::ItemRenderer {
 public:
  static constexpr const char* PartName = "BuZhenGeZi";
  static constexpr const char* LayoutName = "BuZhen";

  BuZhenGeZiRenderer(std::array<std::string, 4> armyTypeNames, int capacity);

  std::string generalName() const;

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  template <typename C>
  std::shared_ptr<C> find(const char* name) const;

  std::array<std::string, 4> mArmyTypeNames;
  int mCapacity;
  std::shared_ptr<platform::display::Container> mRoot;
};

}  // namespace quorvel::view::military
