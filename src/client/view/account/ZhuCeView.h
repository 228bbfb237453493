#pragma once
// The registration screen of an own account: a mobile phone number as the
// account name, a password typed twice, and a box for agreeing to the
// agreement. The register button is enabled only while the box is checked
// and all three inputs hold something (worked out when the controls are
// built and when the box changes, not while the player types); a press
// checks the three inputs, marks each with its status icon and error text,
// and only when all pass hands over to onBtnZhuCe. The screen keeps no copy
// of what is typed: userName and password read the inputs.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Check.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

namespace quorvel::view {

class ZhuCeView : public View {
 public:
  static constexpr const char* Key = "ZhuCe";
  static constexpr size_t PhoneNumberChars = 11;
  static constexpr size_t PasswordMinChars = 6;
  static constexpr size_t PasswordMaxChars = 18;
  static constexpr double InputPaddingTop = 18;
  static constexpr const char* PromptFormat = "居中蓝-20";
  static constexpr const char* IconPassed = "Icon_DuiGou_green";
  static constexpr const char* IconFailed = "Icon_TanHao_red";

  ZhuCeView();

  std::function<void()> onBtnXieYi;
  // Called only after a press of the register button that passes every check.
  std::function<void()> onBtnZhuCe;

  std::string userName() const;
  std::string password() const;

  // A mobile number as the account takes it: eleven digits, 1, then 3 or 5
  // and any digit, or 47, or 8 and a digit other than 4 or 5, then eight digits.
  static bool isPhoneNumber(const std::string& text);
  // 6 to 18 characters (UTF-16 units, as the input counts them), of any kind.
  static bool isPasswordLength(const std::string& text);

  Bound<platform::ui::TextInput> mText_YongHuMing{this, "Text_YongHuMing"};
  Bound<platform::ui::TextInput> mText_MiMa{this, "Text_MiMa"};
  Bound<platform::ui::TextInput> mText_MiMa2{this, "Text_MiMa2"};
  Bound<platform::ui::ImageLoader> mImg_TiShi1{this, "Img_TiShi1"};
  Bound<platform::ui::ImageLoader> mImg_TiShi2{this, "Img_TiShi2"};
  Bound<platform::ui::ImageLoader> mImg_TiShi3{this, "Img_TiShi3"};
  Bound<platform::ui::Label> mLabel_YongHuMing{this, "Label_YongHuMing"};
  Bound<platform::ui::Label> mLabel_MiMa{this, "Label_MiMa"};
  Bound<platform::ui::Label> mLabel_ChongFuMiMa{this, "Label_ChongFuMiMa"};
  Bound<platform::ui::Check> mChk_JiZhu{this, "Chk_JiZhu", &ZhuCeView::updateZhuCeButton};
  Bound<platform::ui::Button> mBtn_XieYi{this, "Btn_XieYi", &ZhuCeView::onBtnXieYi};
  Bound<platform::ui::Button> mBtn_ZhuCe{this, "Btn_ZhuCe", &ZhuCeView::onBtnZhuCePressed};

 protected:
  void initSubControls() override;

 private:
  void updateZhuCeButton();
  void onBtnZhuCePressed();
  // The press of the register button: true when every check passed.
  bool checkInputs();
};

}  // namespace quorvel::view
