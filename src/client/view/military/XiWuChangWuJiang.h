#pragma once
// One room panel of the training ground: the general in training with its
// experience and the experience gained, the countdown, and the train,
// speed-up and finish buttons, whichever the room's state offers.
#include <cstdint>
#include <memory>
#include <string>

#include "client/view/ViewBindings.h"
#include "client/view/components/TimeCounter.h"
#include "platform/display/Container.h"
#include "platform/runtime/Scope.h"

namespace platform::ui {
class Button;
class ImageLoader;
class Label;
class Panel;
class ProgressBar;
}  // namespace platform::ui

namespace quorvel::view::military {

class XiWuChangWuJiang {
 public:
  explicit XiWuChangWuJiang(std::shared_ptr<platform::display::Container> panel);
  ~XiWuChangWuJiang();

  struct Room {
    std::string name;  // empty: a free room
    int figure = 0, level = 0, quality = 0, stren = 0;
    int64_t exp = 0, finishTime = 0, gained = 0, largest = 0;
  };
  // now: the server time; emptyName: the name a free room shows.
  void setRoom(const Room& room, int64_t now, const std::string& emptyName);
  void updateGotExp(int64_t gained);
  // A room the server has not opened: only the text in the empty place, no
  // general, figures or buttons. setRoom shows the room again.
  void setLocked(const std::string& text);
  bool locked() const { return mLocked; }
  bool trainShown() const;
  bool speedUpShown() const;
  bool finishShown() const;

  std::shared_ptr<platform::ui::ImageLoader> mImg_TouXiang;
  std::shared_ptr<platform::ui::Label> mLab_Name;
  std::shared_ptr<platform::ui::Label> mLab_Lv1;
  std::shared_ptr<platform::ui::Panel> mPan_XingXingDiBan;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Star;
  std::shared_ptr<platform::ui::Panel> mPan_Hun;
  std::shared_ptr<platform::ui::ImageLoader> mImg_Hun;
  std::shared_ptr<platform::ui::Label> mLab_Hun;
  std::shared_ptr<platform::ui::Label> mLabel_Kong;
  std::shared_ptr<platform::ui::Label> mLab_JingYanShu1;
  std::shared_ptr<platform::ui::Label> mLab_HuoDeShu1;
  std::shared_ptr<platform::ui::ProgressBar> mPro_JingYan;
  std::shared_ptr<platform::ui::Label> mLab_ShiJian1;
  std::shared_ptr<platform::ui::Button> mBut_XunLian;
  std::shared_ptr<platform::ui::Button> mBut_JiaSu;
  std::shared_ptr<platform::ui::Button> mBtn_WanCheng;

  static const ViewBindingsOf<XiWuChangWuJiang>& bindings();

 private:
  std::shared_ptr<platform::display::Container> mPanel;
  bool mLocked = false;
  std::string mFreeText;  // the layout's word for a free room
  components::TimeCounter mCounter;
};

}  // namespace quorvel::view::military
