#include "client/view/main/MainSourceBarView.h"

namespace quorvel::view {

MainSourceBarView::MainSourceBarView() : MainBarView("MainSourceBar") {}

}  // namespace quorvel::view
