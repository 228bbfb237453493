#pragma once
// One science row of the school screen, over its panel of the layout: the
// icon, name, description, value, level, the time bar with its countdown,
// and the research and speed-up buttons in one place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/components/TimeCounter.h"
#include "platform/display/Container.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::model {
class ScienceModel;
}

namespace quorvel::view::building {

class KeJiRow {
 public:
  struct Reader {
    std::function<std::string(const std::string& key)> text;
    std::function<int64_t()> now;
    std::function<void(platform::ui::ImageLoader&, const std::string& texture)> icon;
  };

  // Finds its controls in the panel; missing ones are stand-ins.
  explicit KeJiRow(const std::shared_ptr<platform::display::Container>& panel);
  ~KeJiRow();

  std::function<void()> onBtnYanjiu, onBtnJiasu;

  // Fills the row from the science (null: the row is hidden and idle).
  void show(const std::shared_ptr<model::ScienceModel>& science, const Reader& reader);
  // Left, total and the next total in ms; onEnd when the countdown ends.
  void setCd(int64_t left, int64_t total, int64_t nextTotal, std::function<void()> onEnd);
  void stop();

  const std::shared_ptr<model::ScienceModel>& science() const { return mScience; }
  platform::ui::Button& btnYanjiu() const { return *mBtnYanjiu; }
  platform::ui::Button& btnJiasu() const { return *mBtnJiasu; }
  platform::ui::ProgressBar& bar() const { return *mBar; }
  const components::TimeCounter& counter() const { return mCounter; }
  platform::ui::Label& valueLabel() const { return *mValue; }
  platform::ui::Label& nameLabel() const { return *mName; }

 private:
  template <typename C>
  std::shared_ptr<C> find(const char* name);
  void chooseButtons(double done);

  std::shared_ptr<platform::display::Container> mPanel;
  std::shared_ptr<platform::ui::ImageLoader> mIcon;
  std::shared_ptr<platform::ui::Label> mName, mDesc, mValue, mLevel, mTime;
  std::shared_ptr<platform::ui::ProgressBar> mBar;
  std::shared_ptr<platform::ui::Button> mBtnYanjiu, mBtnJiasu;
  std::shared_ptr<model::ScienceModel> mScience;
  components::TimeCounter mCounter;
  int64_t mTotal = 1, mNextTotal = 0;
  std::function<void()> mOnEnd;
  std::vector<platform::runtime::Subscription> mTaps;
};

}  // namespace quorvel::view::building
