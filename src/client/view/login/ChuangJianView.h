#pragma once
// Character creation: the kingdom (three radio buttons of one group, their
// unselected skins darkened), the lord's name of at most 8 characters, a
// random-name button and OK. OK is enabled exactly while a kingdom is chosen
// and the name is not empty; then the looping marker "selectRole" stands on
// the chosen kingdom.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"

namespace platform::display {
class Image;
}
namespace quorvel::objects {
class Effect;
}

namespace quorvel::view::login {

class ChuangJianView : public View {
 public:
  static constexpr const char* Key = "ChuangJian";
  static constexpr const char* MarkerEffect = "selectRole";
  static constexpr double MarkerY = 78;
  // By kingdom number - 1: Wei, Shu, Wu.
  static constexpr double MarkerX[3] = {846, 501, 152};
  static constexpr size_t MaxNameChars = 8;

  ChuangJianView();

  std::function<void()> onBtnSuiJi;
  std::function<void()> onBtnOk;

  // 1 Wei, 2 Shu, 3 Wu; 1 when none is chosen.
  int currentHead() const;
  std::string roleName() const;
  void setRoleName(const std::string& name);
  void cancelSelected();
  // The radio button at that index of the group (the layout's order).
  void setSelectedIndex(int index);
  const std::shared_ptr<objects::Effect>& marker() const { return mMarker; }

  // The kingdoms' changes come from their group (initEvent).
  Bound<platform::ui::Radio> mRadio_Wei{this, "Radio_Wei"}, mRadio_Shu{this, "Radio_Shu"},
      mRadio_Wu{this, "Radio_Wu"};
  Bound<platform::ui::TextInput> mTextInputName{this, "TextInputName", &ChuangJianView::evaluate};
  Bound<platform::ui::Button> mBtn_Suiji{this, "Btn_Suiji", &ChuangJianView::onBtnSuiJi};
  Bound<platform::ui::Button> mBtnOK{this, "BtnOK", &ChuangJianView::onBtnOk};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;

 private:
  void evaluate();
  bool anySelected() const;

  std::shared_ptr<platform::display::Image> mBackground;
  std::shared_ptr<objects::Effect> mMarker;
};

}  // namespace quorvel::view::login
