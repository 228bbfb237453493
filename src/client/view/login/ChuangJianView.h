#pragma once
// Character creation: the kingdom (three radio buttons of one group, their
// unselected skins darkened), the lord's name of at most 8 characters, a
// random-name button and OK. OK is enabled exactly while a kingdom is chosen
// and the name is not empty; then the looping marker "selectRole" stands on
// the chosen kingdom.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::display {
class Image;
}
namespace platform::ui {
class Button;
class Radio;
class TextInput;
}  // namespace platform::ui
namespace quorvel::objects {
class Effect;
}

namespace quorvel::view::login {

class ChuangJianView : public View {
 public:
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

  std::shared_ptr<platform::ui::Radio> mRadio_Wei, mRadio_Shu, mRadio_Wu;
  std::shared_ptr<platform::ui::TextInput> mTextInputName;
  std::shared_ptr<platform::ui::Button> mBtn_Suiji;
  std::shared_ptr<platform::ui::Button> mBtnOK;

  static const ViewBindingsOf<ChuangJianView>& bindings();

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  void evaluate();
  std::shared_ptr<platform::ui::Radio> selectedRadio() const;

  std::shared_ptr<platform::display::Image> mBackground;
  std::shared_ptr<objects::Effect> mMarker;
};

}  // namespace quorvel::view::login
