#pragma once
// The left menu of the city's main screen: three task slots (a finished task
// shows its check mark, blinks and has an arrow pointing at it), going out to
// the world map, the chat button (which can blink while chat lines wait
// unread), the daily sign-in and the gift code.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/main/MainBarView.h"
#include "client/view/task/GuideArrow.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"

namespace quorvel::view {
namespace components {
class Blinker;
}

class MainLeftMenuView : public MainBarView {
 public:
  static constexpr const char* Key = "MainLeftMenu";
  static constexpr double ChatBlinkInterval = 0.5;
  static constexpr double ChatBlinkBrightness = 0.2;
  static constexpr double TaskBlinkBrightness = 0.1;
  static constexpr int TaskSlots = 3;

  MainLeftMenuView();
  ~MainLeftMenuView() override;

  std::function<void(int task)> onBtnTask;
  std::function<void()> onBtnChuCheng;
  std::function<void()> onBtnChat;
  std::function<void()> onBtnSign;
  std::function<void()> onBtnJiHuoMa;

  // Slot 0 to 2 shows the task (an empty name hides the slot); a finished
  // one blinks with its check mark and arrow.
  void setTask(int slot, int task, const std::string& name, bool finished);
  int taskOf(int slot) const;
  bool taskBlinking(int slot) const;
  bool taskArrowShown(int slot) const;
  // Starts or stops the chat button's blinking; a pressed chat button stops it.
  void setChatBtnBlink(bool blink);
  bool chatBtnBlinking() const;
  void setBtnSignVisible(bool visible) { mBtnQianDao->visible = visible; }
  void setBtnJiHuoMaVisible(bool visible) { mBtnJiHuoMa->visible = visible; }

  Bound<platform::ui::Button> mBtn_Task1{this, "Btn_Task1", &MainLeftMenuView::onTask1};
  Bound<platform::ui::Button> mBtn_Task2{this, "Btn_Task2", &MainLeftMenuView::onTask2};
  Bound<platform::ui::Button> mBtn_Task3{this, "Btn_Task3", &MainLeftMenuView::onTask3};
  Bound<platform::ui::ImageLoader> mImg_DuiGou1{this, "Img_DuiGou1"};
  Bound<platform::ui::ImageLoader> mImg_DuiGou2{this, "Img_DuiGou2"};
  Bound<platform::ui::ImageLoader> mImg_DuiGou3{this, "Img_DuiGou3"};
  Bound<platform::ui::Button> mBtnChuCheng{this, "BtnChuCheng", &MainLeftMenuView::onBtnChuCheng};
  Bound<platform::ui::Button> mBtnChat{this, "BtnChat", &MainLeftMenuView::onChatPressed};
  Bound<platform::ui::Button> mBtnQianDao{this, "BtnQianDao", &MainLeftMenuView::onBtnSign};
  Bound<platform::ui::Button> mBtnJiHuoMa{this, "BtnJiHuoMa", &MainLeftMenuView::onBtnJiHuoMa};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  struct Slot {
    int task = 0;
    std::unique_ptr<components::Blinker> blinker;
    std::shared_ptr<task::GuideArrow> arrow;
  };
  const Bound<platform::ui::Button>& taskButton(int slot) const;
  const Bound<platform::ui::ImageLoader>& checkMark(int slot) const;
  void onTaskPressed(int slot);
  void onTask1() { onTaskPressed(0); }
  void onTask2() { onTaskPressed(1); }
  void onTask3() { onTaskPressed(2); }
  void onChatPressed();

  std::array<Slot, TaskSlots> mSlots;
  std::unique_ptr<components::Blinker> mChatBlinker;
};

}  // namespace quorvel::view
