#pragma once
// The skip button over a played fight, from its first round: playback jumps
// to its end. The fight's way back closes it.
#include <functional>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"

namespace quorvel::view {

class ZhanyiTiaoGuoView : public View {
 public:
  static constexpr const char* Key = "ZhanyiTiaoGuo";
  ZhanyiTiaoGuoView();

  std::function<void()> onBtnTiaoGuo;
  Bound<platform::ui::Button> mBut_TiaoGuo{this, "But_TiaoGuo", &ZhanyiTiaoGuoView::onBtnTiaoGuo};
};

}  // namespace quorvel::view
