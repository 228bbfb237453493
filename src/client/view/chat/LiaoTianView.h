#pragma once
// The chat screen: the world and private tabs (an alliance tab when the
// layout has one, hidden and disabled), the message row with the private
// name input at its left end while the private tab is shown, the send
// button, and the scrolling lines, made in the main panel at every build,
// each line laid out by itself so that adding one or dropping the first
// costs that line alone. It never talks to the session: the chat controller
// sets its callbacks and feeds it lines, each one markup of the controller's
// own with every outside text escaped.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Radio.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLines.h"

namespace platform::ui {
class ToggleGroup;
}

namespace quorvel::view {

class LiaoTianView : public View {
 public:
  static constexpr size_t MaxMessageChars = 140;
  static constexpr size_t MaxPrivateNameChars = 8;
  static constexpr double LineSpacing = 6;
  static constexpr double TextMargin = 10;
  static constexpr double ScrollDelay = 0.15;

  static constexpr const char* Key = "LiaoTian";
  LiaoTianView();
  ~LiaoTianView() override;

  std::function<void()> onBtnFaSong;
  std::function<void(int index)> onChannelChange;
  std::function<void(const std::string& link)> onTextLinkClick;

  // Adds the line, lays it out at once and scrolls to the bottom 0.15 s later.
  void appendText(const std::string& line);
  void clearText();
  void removeFirstLine();
  // The lines shown, each ended by a carriage return.
  std::string text() const;

  std::string sendText() const;
  void clearSendText();
  void setInputTextPrompt(const std::string& prompt);
  void setInputPrivateNamePrompt(const std::string& prompt);
  std::string inputPrivateName() const;
  void setInputPrivateName(const std::string& name);
  void setUnionChannelEnabled(bool enabled);
  // Shown: the name input at the row's left end, the message input on the
  // rest, and the private tab selected. Hidden: the message input on the
  // whole row.
  void showPrivateNameInput(bool shown);
  int selectedTab() const;

  const std::shared_ptr<platform::ui::TextLines>& textLines() const { return mText_Html; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Panel> mPanel_Text{this, "Panel_Text"};
  Bound<platform::ui::Radio> mRadio_LiaoTianPinDao{this, "Radio_LiaoTianPinDao"};
  Bound<platform::ui::Radio> mRadio_SiLiaoPinDao{this, "Radio_SiLiaoPinDao"};
  Bound<platform::ui::Radio> mRadio_LianMengPinDao{this, "Radio_LianMengPinDao"};
  Bound<platform::ui::TextInput> mTextInput_ShuRu{this, "TextInput_ShuRu"};
  Bound<platform::ui::TextInput> mTextInput_Private{this, "TextInput_Private"};
  Bound<platform::ui::Button> mBtn_FaSong{this, "Btn_FaSong", &LiaoTianView::onBtnFaSong};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;

 private:
  void scrollLater();
  std::array<Bound<platform::ui::Radio>*, 3> tabs();

  std::shared_ptr<platform::ui::TextLines> mText_Html;
  std::shared_ptr<platform::ui::ToggleGroup> mTabs;
  std::deque<std::string> mLines;
  // The message row as the layout gives it.
  double mRowX = 0, mRowWidth = 0;
};

}  // namespace quorvel::view
