#include "client/view/main/MainHeadView.h"

namespace quorvel::view {

MainHeadView::MainHeadView() : MainBarView("MainHead") {}

}  // namespace quorvel::view
