#pragma once
// The guide's dialog: a portrait and one story line at a time. One whole tap
// anywhere on it (the first finger down, then up) is one onTouchEnd; a
// second finger does nothing. It never hides the channel's floating button.
#include <cstdint>
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::task {

class XinShouYinDaoView : public View {
 public:
  static constexpr const char* Key = "XinShouYinDao";
  XinShouYinDaoView();

  std::function<void()> onTouchEnd;

  void setDialogText(const std::string& text);
  std::string dialogText() const;
  bool ignoreHideZarnBtnRequest() const override { return true; }

  Bound<platform::ui::Panel> mPanelMain{this, "PanelMain"};
  Bound<platform::ui::Panel> mPanelText{this, "PanelText"};
  Bound<platform::ui::Panel> mPan_RenWuTouXiang{this, "Pan_RenWuTouXiang"};
  Bound<platform::ui::TextArea> mTexTArea_WenZi{this, "TexTArea_WenZi"};

 protected:
  void initSubControls() override;
  void initEvent() override;

 private:
  int64_t mTouchId = -1;
};

}  // namespace quorvel::view::task
