#pragma once
// The notice board: the notice in the small markup of rich text, scrolling,
// whose "event:" links are reported to the opener. Only the forced batch
// close shuts it besides its own close button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Button;
class Panel;
class TextArea;
}  // namespace platform::ui

namespace quorvel::view {

class GongGaoView : public View {
 public:
  static constexpr double LineSpacing = 6;

  GongGaoView();

  static const ViewBindingsOf<GongGaoView>& bindings();

  // Told the text after "event:" of a tapped link.
  std::function<void(const std::string& link)> onTextLinkClick;

  // The notice as markup; empty shows an empty board.
  void setNotice(const std::string& html);
  const std::string& notice() const { return mNotice; }

  std::shared_ptr<platform::ui::Panel> mPanel_Main;
  std::shared_ptr<platform::ui::Button> mBtn_TuiChu;
  std::shared_ptr<platform::ui::Panel> mPanel_Text;
  // After each build: the scrolling text that took the layout's area's place.
  std::shared_ptr<platform::ui::TextArea> mText_GongGao;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void initEvent() override;
  void onBtnTriggered(platform::display::DisplayObject& target) override;

 private:
  std::string mNotice;
};

}  // namespace quorvel::view
