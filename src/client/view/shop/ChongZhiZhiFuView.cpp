/*
 * Constructs the payment-method screen under its key and makes it modal.
 */
#include "client/view/shop/ChongZhiZhiFuView.h"

namespace quorvel::view::shop {

ChongZhiZhiFuView::ChongZhiZhiFuView() : View(Key) { setModal(true); }

}  // namespace quorvel::view::shop
