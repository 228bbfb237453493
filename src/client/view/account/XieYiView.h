#pragma once
// The text of the registration agreement, in a scrolling text that takes the
// place, size and look of the layout's text area. Closed by its close button.
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class Panel;
class TextArea;
}  // namespace platform::ui

namespace quorvel::view {

class XieYiView : public View {
 public:
  static constexpr const char* TextKey = "ZhuCeXieYi";
  static constexpr double TextPadding = 10;

  XieYiView();

  // The scrolling text while the controls are built; null otherwise.
  const std::shared_ptr<platform::ui::TextArea>& scrollText() const { return mScrollText; }

  static const ViewBindingsOf<XieYiView>& bindings();

  std::shared_ptr<platform::ui::Panel> mWuJiangQiangHua1;
  std::shared_ptr<platform::ui::TextArea> mTextarea_XieYi;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::shared_ptr<platform::ui::TextArea> mScrollText;
};

}  // namespace quorvel::view
