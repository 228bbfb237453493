#include "client/view/main/MainHeadView.h"

namespace quorvel::view {

MainHeadView::MainHeadView() : MainBarView(Key) {}

}  // namespace quorvel::view
