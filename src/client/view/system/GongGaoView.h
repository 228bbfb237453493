#pragma once
// The notice board: the notice in the small markup of rich text, scrolling,
// whose "event:" links are reported to the opener. Only the forced batch
// close shuts it besides its own close button.
#include <functional>
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class GongGaoView : public View {
 public:
  static constexpr const char* Key = "GongGao";
  static constexpr double LineSpacing = 6;

  GongGaoView();

  // Told the text after "event:" of a tapped link.
  std::function<void(const std::string& link)> onTextLinkClick;

  // The notice as markup; empty shows an empty board.
  void setNotice(const std::string& html);
  const std::string& notice() const { return mNotice; }

  // After each build: the scrolling text that took the layout's area's place.
  const std::shared_ptr<platform::ui::TextArea>& textArea() const { return mText; }

  Bound<platform::ui::Panel> mPanel_Main{this, "Panel_Main", WireButtons};
  Bound<platform::ui::Button> mBtn_TuiChu{this, "Btn_TuiChu", &GongGaoView::onBtnTuiChu};
  Bound<platform::ui::Panel> mPanel_Text{this, "Panel_Text"};
  // Where the layout puts the text.
  Bound<platform::ui::Label> mText_GongGao{this, "Text_GongGao"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  void onBtnTuiChu() { close(); }

  std::string mNotice;
  std::shared_ptr<platform::ui::TextArea> mText;
};

}  // namespace quorvel::view
