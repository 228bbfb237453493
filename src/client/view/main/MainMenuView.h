#pragma once
// The bottom menu, folded out by the gear: eight buttons in one row from the
// right (settings rightmost). The strengthen, compose and inlay buttons are
// gated by the lord's level: a closed gate takes its button out and the row
// closes the gap. The formation button carries a red mark while some army
// unit is not full.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/main/FoldOutMenu.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace quorvel::view {

class MainMenuView : public FoldOutMenu {
 public:
  static constexpr const char* Key = "MainMenu";
  static constexpr double RowRight = 1043;
  static constexpr double RowStep = 128;
  static constexpr int SlotXiangQian = 3, SlotHeCheng = 4, SlotQiangHua = 5;

  MainMenuView();
  ~MainMenuView() override;

  std::function<void()> onBtnSheZhi;
  std::function<void()> onBtnZhanYi;
  std::function<void()> onBtnBuZhen;
  std::function<void()> onBtnXiangQian;
  std::function<void()> onBtnHeCheng;
  std::function<void()> onBtnQiangHua;
  std::function<void()> onBtnBaoGuo;
  std::function<void()> onBtnWuJiang;

  // False (not every unit full) marks the formation button.
  void showBuZhenTanHao(bool allFull);
  bool buZhenTanHaoShown() const;
  void setBtnQiangHuaEnabled(bool enabled) { gate(SlotQiangHua, enabled); }
  void setBtnHeChengEnabled(bool enabled) { gate(SlotHeCheng, enabled); }
  void setBtnXiangQianEnabled(bool enabled) { gate(SlotXiangQian, enabled); }
  // The buttons in the row now, in slot order.
  std::vector<std::shared_ptr<platform::ui::Button>> rowButtons() const;

  Bound<platform::ui::Button> mBtnSheZhi{this, "BtnSheZhi", &MainMenuView::onBtnSheZhi};
  Bound<platform::ui::Button> mBtnZhanYi{this, "BtnZhanYi", &MainMenuView::onBtnZhanYi};
  Bound<platform::ui::Button> mBtnBuZhen{this, "BtnBuZhen", &MainMenuView::onBtnBuZhen};
  Bound<platform::ui::Button> mBtnXiangQian{this, "BtnXiangQian", &MainMenuView::onBtnXiangQian};
  Bound<platform::ui::Button> mBtnHeCheng{this, "BtnHeCheng", &MainMenuView::onBtnHeCheng};
  Bound<platform::ui::Button> mBtnQiangHua{this, "BtnQiangHua", &MainMenuView::onBtnQiangHua};
  Bound<platform::ui::Button> mBtnBaoGuo{this, "BtnBaoGuo", &MainMenuView::onBtnBaoGuo};
  Bound<platform::ui::Button> mBtnWuJiang{this, "BtnWuJiang", &MainMenuView::onBtnWuJiang};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  std::vector<std::shared_ptr<platform::ui::Button>> foldingButtons() override {
    return rowButtons();
  }

 private:
  void gate(int slot, bool enabled);
  void layoutRow();
  const Bound<platform::ui::Button>& slot(int i) const;

  std::array<bool, 8> mVisible{};
  std::shared_ptr<platform::display::Image> mTanHao;
};

}  // namespace quorvel::view
