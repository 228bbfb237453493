#pragma once
// The training ground: four room panels, the free rooms against the rooms
// held, and the upgrade. Room buttons report the room index 0-3.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/military/XiWuChangWuJiang.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::military {

class XiWuChangView : public View {
 public:
  static constexpr const char* Key = "XiWuChang";
  XiWuChangView();

  std::function<void()> onBtnShengJi;
  std::function<void(int index)> onBtnXunLian;
  std::function<void(int index)> onBtnJiaSu;
  std::function<void(int index)> onBtnWanCheng;

  void setEmptyName(std::string name) { mEmptyName = std::move(name); }
  // The word a room not opened shows; every room shows it until it is drawn.
  void setNotOpenText(std::string text);
  void setRoomLocked(int pos);
  // Positions 1-4; any other is ignored.
  void setRoom(int pos, const XiWuChangWuJiang::Room& room, int64_t now);
  void updateGotExp(int pos, int64_t gained);
  void setRoomCount(int free, int total);
  const XiWuChangWuJiang* room(int pos) const;
  // For the guide: the train button of each room.
  std::shared_ptr<platform::ui::Button> butXunLian(int pos) const;

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Label> mLab_ShuaXinShu{this, "Lab_ShuaXinShu"};
  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &XiWuChangView::onBtnShengJi};
  Bound<platform::ui::Panel> mPanel_WuJiang1{this, "Panel_WuJiang1"};
  Bound<platform::ui::Panel> mPanel_WuJiang2{this, "Panel_WuJiang2"};
  Bound<platform::ui::Panel> mPanel_WuJiang3{this, "Panel_WuJiang3"};
  Bound<platform::ui::Panel> mPanel_WuJiang4{this, "Panel_WuJiang4"};

 protected:
  void initSubControls() override;
  void releaseControl() override;

 private:
  std::string mEmptyName;
  std::string mNotOpenText;
  std::array<std::unique_ptr<XiWuChangWuJiang>, 4> mRooms;
};

}  // namespace quorvel::view::military
