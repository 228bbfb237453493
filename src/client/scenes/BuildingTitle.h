#pragma once
// The plate over a building on the city map: its name and level, or while it
// is being built a bar with the countdown; and the working mark of a
// recruiting barracks or a researching school. Taps pass through it.
#include <cstdint>
#include <memory>
#include <string>

#include "client/view/components/TimeCounter.h"
#include "platform/display/Container.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::objects {
class Effect;
}

namespace quorvel::scenes {

class BuildingTitle : public platform::display::Sprite {
 public:
  BuildingTitle();
  ~BuildingTitle() override;

  void showName(const std::string& name, int level);
  void showCD(int64_t leftMs, int64_t totalMs);
  void showWorkingEffect(bool on);

  bool inNameMode() const { return mNameMode; }
  const view::components::TimeCounter& counter() const { return mCounter; }
  platform::ui::Label& nameLabel() const { return *mName; }
  platform::ui::Label& levelLabel() const { return *mLevel; }
  platform::ui::ProgressBar& bar() const { return *mBar; }
  bool working() const { return mWorking != nullptr; }

 private:
  void toNameMode();
  void toCountdownMode();

  std::shared_ptr<platform::display::Container> mTree;
  platform::display::DisplayObject* mBackground = nullptr;  // of the tree, which the plate holds
  std::shared_ptr<platform::ui::Label> mName, mLevel, mCD;
  std::shared_ptr<platform::ui::ProgressBar> mBar;
  view::components::TimeCounter mCounter;
  bool mNameMode = false;
  std::string mLastName;
  int mLastLevel = 0;
  std::shared_ptr<objects::Effect> mWorking;
};

}  // namespace quorvel::scenes
