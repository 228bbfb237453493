#pragma once
// The help screen: one long text that scrolls, the text "HelpContent".
#include <memory>
#include <string>

#include "client/view/View.h"
#include "client/view/ViewBindings.h"

namespace platform::ui {
class TextArea;
}

namespace quorvel::view {

class BangZhuView : public View {
 public:
  BangZhuView();

  static const ViewBindingsOf<BangZhuView>& bindings();

  void setContent(const std::string& text);
  std::string content() const;

  // After each build: the scrolling text that took the layout's area's place.
  std::shared_ptr<platform::ui::TextArea> mTex_BangZhu;

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
};

}  // namespace quorvel::view
