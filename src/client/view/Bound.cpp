#include "client/view/Bound.h"

#include "client/view/View.h"
#include "platform/display/DisplayFramework.h"

namespace quorvel::view {

BoundControl::BoundControl(View* view, std::string layoutName, const std::type_info& type,
                           bool panel, Reports reports)
    : mLayoutName(std::move(layoutName)), mType(type), mPanel(panel), mReports(reports) {
  // Fields are constructed as declared, so the list keeps that order.
  view->mBound.push_back(this);
}

namespace detail {
platform::display::FrameScheduler& standInScheduler() {
  return platform::display::DisplayFramework::current()->scheduler();
}
}  // namespace detail

}  // namespace quorvel::view
