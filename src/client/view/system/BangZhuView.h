#pragma once
// The help screen: one long text that scrolls; its controller gives it the
// text when it is built.
#include <memory>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"

namespace quorvel::view {

class BangZhuView : public View {
 public:
  static constexpr const char* Key = "BangZhu";
  BangZhuView();

  void setContent(const std::string& text);
  std::string content() const;

  // After each build: the scrolling text that took the layout's area's place.
  const std::shared_ptr<platform::ui::TextArea>& textArea() const { return mText; }

  // Where the layout puts the text.
  Bound<platform::ui::Label> mTex_BangZhu{this, "Tex_BangZhu"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;

 private:
  std::shared_ptr<platform::ui::TextArea> mText;
};

}  // namespace quorvel::view
