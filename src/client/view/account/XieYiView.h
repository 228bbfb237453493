#pragma once
// The text of the registration agreement, in a scrolling text that takes the
// place, size and look of the layout's text area. Closed by its close button.
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class XieYiView : public View {
 public:
  static constexpr const char* Key = "XieYi";
  // The game's text of the agreement, which its opener gives with setText.
  static constexpr const char* TextKey = "ZhuCeXieYi";
  static constexpr double TextPadding = 10;

  XieYiView();

  // The agreement's text, shown now and at every build.
  void setText(std::string text);

  // The scrolling text while the controls are built; null otherwise.
  const std::shared_ptr<platform::ui::TextArea>& scrollText() const { return mScrollText; }

  Bound<platform::ui::Panel> mWuJiangQiangHua1{this, "WuJiangQiangHua1"};
  Bound<platform::ui::TextArea> mTextarea_XieYi{this, "Textarea_XieYi"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::string mText;
  std::shared_ptr<platform::ui::TextArea> mScrollText;
};

}  // namespace quorvel::view
