#pragma once
// The formation's idle-general row, built from the part "BuZhenGeZi" of the
// formation's layout: small head, name, level, stars, deification count,
// army type, the soldiers the general would lead and the skill icon, and a
// frame that marks the selected row. A touch that ends on the skill icon asks
// for the skill's description and goes no further: the row is not chosen.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/runtime/Subscription.h"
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

  static constexpr const char* FrameSelected = "panel_iconBox112_select";
  static constexpr const char* FrameNormal = "panel_iconBox112_blue";

  // onSkill is called with the row's skill when its icon is touched.
  BuZhenGeZiRenderer(std::array<std::string, 4> armyTypeNames, int capacity,
                     std::function<void(int skill)> onSkill = nullptr);

  std::string generalName() const;
  // The frame texture the row shows now.
  const std::string& frameSkin() const { return mFrameSkin; }
  // The skill icon's control (for a touch in tests); null without one.
  platform::display::DisplayObjectPtr skillIcon() const;

 protected:
  void onDataSet() override;
  void onSelectionChanged() override;

 private:
  template <typename C>
  std::shared_ptr<C> find(const char* name) const;

  void onSkillIconTouch(platform::display::Event& event);
  void showFrame(bool selected);

  std::array<std::string, 4> mArmyTypeNames;
  int mCapacity;
  std::function<void(int)> mOnSkill;
  std::shared_ptr<platform::display::Container> mRoot;
  // The skill of the general shown; 0 for none.
  int mSkill = 0;
  std::string mFrameSkin;
  platform::runtime::Subscription mSkillTouch;
};

}  // namespace quorvel::view::military
