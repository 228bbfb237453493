/*
 * Writes the chance text for each star count into its own label of a modal view.
 */
#include "client/view/military/ZhaoXianFuShuoMingView.h"

#include "client/Constants.h"

namespace quorvel::view::military {

ZhaoXianFuShuoMingView::ZhaoXianFuShuoMingView() : View(Key) {
  mLayer = Constants::LayerUI3;
  setModal(true);
}

void ZhaoXianFuShuoMingView::setProbDesc(int stars, const std::string& text) {
  // The order is the mapping: stars minus 1 is the index, so 3 fills mLab_SanXing.
  const Bound<platform::ui::Label>* labels[] = {&mLab_YiXing, &mLab_ErXing, &mLab_SanXing,
                                                &mLab_SiXing, &mLab_WuXing};
  if (stars < 1 || stars > 5) return;
  (*labels[stars - 1])->setText(text);
}

}  // namespace quorvel::view::military
