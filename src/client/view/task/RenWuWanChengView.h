#pragma once
// The completion popup: the name of the task that ended and up to four
// lines of its award, above every other screen. It has no buttons; its
// controller closes it.
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::task {

class RenWuWanChengView : public View {
 public:
  static constexpr const char* Key = "RenWuWanCheng";
  static constexpr int AwardLines = 4;
  RenWuWanChengView();

  void setTaskName(const std::string& name);
  // Line index 0 to 3; any other index is ignored.
  void setAward(int index, const std::string& text);
  std::string award(int index) const;
  std::string taskName() const;

  Bound<platform::ui::Panel> mPanel1{this, "Panel1"};
  Bound<platform::ui::Panel> mPanel2{this, "Panel2"};
  Bound<platform::ui::Label> mLabel_Name{this, "Label_Name"};
  Bound<platform::ui::Label> mLabel_JiangLi1{this, "Label_JiangLi1"};
  Bound<platform::ui::Label> mLabel_JiangLi2{this, "Label_JiangLi2"};
  Bound<platform::ui::Label> mLabel_JiangLi3{this, "Label_JiangLi3"};
  Bound<platform::ui::Label> mLabel_JiangLi4{this, "Label_JiangLi4"};

 private:
  const Bound<platform::ui::Label>* line(int index) const;
};

}  // namespace quorvel::view::task
