#pragma once
// The dialogue of a scripted fight: a queue of lines, each with its side and
// portrait, one line per touch; after the last, onDialogEnd and the close.
#include <functional>
#include <string>
#include <vector>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "client/view/components/HeldTextures.h"
#include "platform/runtime/Subscription.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view {

class KaiChangDongHuaView : public View {
 public:
  static constexpr const char* Key = "KaiChangDongHua";
  struct Line {
    int side = 0;
    int icon = 0;
    std::string text;
  };
  KaiChangDongHuaView();

  std::function<void()> onDialogEnd;
  void addContent(int side, int icon, const std::string& text);
  // The next line, or the end after the last.
  void next();
  size_t lineIndex() const { return mNext; }

  Bound<platform::ui::Panel> mTouXiangHanHua1{this, "TouXiangHanHua1"};
  Bound<platform::ui::Panel> mTouXiangHanHua2{this, "TouXiangHanHua2"};
  Bound<platform::ui::ImageLoader> mPanel_RenWuTouXiang1{this, "Panel_RenWuTouXiang1"};
  Bound<platform::ui::ImageLoader> mPanel_RenWuTouXiang2{this, "Panel_RenWuTouXiang2"};
  Bound<platform::ui::Label> mTexTArea_WenZi1{this, "TexTArea_WenZi1"};
  Bound<platform::ui::Label> mTexTArea_WenZi2{this, "TexTArea_WenZi2"};

 protected:
  void initSubControls() override;
  void disposeSubControls() override;
  void onViewShow() override;
  void releaseResource() override;

 private:
  platform::runtime::Subscription mTouch;
  std::vector<Line> mLines;
  size_t mNext = 0;
  components::HeldTextures mHeads;
};

}  // namespace quorvel::view
