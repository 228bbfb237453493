#pragma once
// The office: the four build queues (what each builds, how long it still
// needs, whether it is open), their open and speed-up buttons, the count of
// open queues, the office's upgrade and the links to other buildings.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/TimeCounter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

namespace quorvel::view::building {

class GuanFuView : public View {
 public:
  static constexpr const char* Key = "GuanFu";
  static constexpr int Rows = 4;
  GuanFuView();
  ~GuanFuView() override;

  std::function<void()> onBtnShengJi, onBtnZhaoXianGuan, onBtnXueFu, onBtnCangKu, onBtnChengQiang,
      onBtnShangHang, onBtnWaiJaoFu, onBtnYanWuChang;
  // The texts the rows and countdowns show, by key; set by the controller.
  components::TimeCounter::TextOf textOf;
  // With the row, 1 to 4.
  std::function<void(int)> onBtnKaiQi, onBtnJiaSu;

  void setBtnZhaoXianGuanEnable(bool on) { mBtn_Zhaoxianguan->setEnabled(on); }
  void setBtnXueFuEnable(bool on) { mBtn_Xuefu->setEnabled(on); }
  void setBtnCangKuEnable(bool on) { mBtn_Cangku->setEnabled(on); }
  void setBtnChengQiangEnable(bool on) { mBtn_Chengqiang->setEnabled(on); }
  void setBtnShangHangEnable(bool on) { mBtn_Shanghang->setEnabled(on); }
  void setBtnYanWuChangEnable(bool on) { mBtn_Yanwuchang->setEnabled(on); }
  void setBtnWaiJiaoFuEnable(bool on) { mBtn_Waijiaofu->setEnabled(on); }
  void setBtnShengjiVisible(bool on) { mBtn_Shengji->visible = on; }
  void setBtnShengjiEnable(bool on) { mBtn_Shengji->setEnabled(on); }
  void setQueueCount(int open, int all);
  // One row: open or not, the building's name, the time left and the whole
  // build time, and for row 4 the time until the temporary queue closes.
  void setQueue(int row, bool active, const std::string& buildingName, int64_t leftMs,
                int64_t totalMs, int64_t closingLeftMs = 0);

  // The row's countdown (0: the temporary queue's closing), for tests.
  const components::TimeCounter& counter(int row) const { return *mCounters[row % 5]; }

  Bound<platform::ui::Button> mBtn_Shengji{this, "Btn_Shengji", &GuanFuView::onBtnShengJi};
  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Panel> mPanel_DuiLie{this, "Panel_DuiLie", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Button> mBtn_Zhaoxianguan{this, "Btn_Zhaoxianguan",
                                                &GuanFuView::onBtnZhaoXianGuan};
  Bound<platform::ui::Button> mBtn_Xuefu{this, "Btn_Xuefu", &GuanFuView::onBtnXueFu};
  Bound<platform::ui::Button> mBtn_Cangku{this, "Btn_Cangku", &GuanFuView::onBtnCangKu};
  Bound<platform::ui::Button> mBtn_Chengqiang{this, "Btn_Chengqiang", &GuanFuView::onBtnChengQiang};
  Bound<platform::ui::Button> mBtn_Shanghang{this, "Btn_Shanghang", &GuanFuView::onBtnShangHang};
  Bound<platform::ui::Button> mBtn_Waijiaofu{this, "Btn_Waijiaofu", &GuanFuView::onBtnWaiJaoFu};
  Bound<platform::ui::Button> mBtn_Yanwuchang{this, "Btn_Yanwuchang", &GuanFuView::onBtnYanWuChang};
  Bound<platform::ui::Label> mLab_Jianzaoduilie{this, "Lab_Jianzaoduilie"};
  Bound<platform::ui::Label> mLab_Time5{this, "Lab_Time5"};
#define QV_GUANFU_ROW(n)                                                                    \
  Bound<platform::ui::Label> mLab_Duilie##n{this, "Lab_Duilie" #n};                         \
  Bound<platform::ui::Label> mLab_Time##n{this, "Lab_Time" #n};                             \
  Bound<platform::ui::ProgressBar> mPrg_Duilie##n{this, "Prg_Duilie" #n};                   \
  Bound<platform::ui::Button> mBtn_KaiQi##n{this, "Btn_KaiQi" #n, &GuanFuView::onKaiQi##n}; \
  Bound<platform::ui::Button> mBtn_JiaSu##n{this, "Btn_JiaSu" #n, &GuanFuView::onJiaSu##n}; \
  Bound<platform::display::DisplayObject> mLine##n{this, "Line" #n};
  QV_GUANFU_ROW(1)
  QV_GUANFU_ROW(2)
  QV_GUANFU_ROW(3)
  QV_GUANFU_ROW(4)
#undef QV_GUANFU_ROW

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewHide() override;

 private:
  struct Row {
    platform::ui::Label* label;
    platform::ui::ProgressBar* bar;
    platform::ui::Button* open;
    platform::ui::Button* speedUp;
  };
  Row row(int n);
  void onKaiQi1() { report(onBtnKaiQi, 1); }
  void onKaiQi2() { report(onBtnKaiQi, 2); }
  void onKaiQi3() { report(onBtnKaiQi, 3); }
  void onKaiQi4() { report(onBtnKaiQi, 4); }
  void onJiaSu1() { report(onBtnJiaSu, 1); }
  void onJiaSu2() { report(onBtnJiaSu, 2); }
  void onJiaSu3() { report(onBtnJiaSu, 3); }
  void onJiaSu4() { report(onBtnJiaSu, 4); }
  static void report(const std::function<void(int)>& fn, int n) {
    if (auto copy = fn) copy(n);
  }
  void turnIdle(int n);

  // Rows 1 to 4 at their index, the temporary queue's closing at 0.
  std::array<std::unique_ptr<components::TimeCounter>, 5> mCounters;
  std::array<int64_t, 5> mTotals{};
};

}  // namespace quorvel::view::building
