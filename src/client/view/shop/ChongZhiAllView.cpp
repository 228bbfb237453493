/*
 * Offers recharges in two ways, as fixed packages in a tiled list and as an amount typed by the
 * player. List rows carry only an index into Packages, from which the renderer reads the texts and
 * buyPackage the price. Both ways end in onBtnBuy with the amount to pay. mBuyEnabled sets the
 * state of the buy buttons, so a change to it has to reach the free button and the rows alike.
 */
#include "client/view/shop/ChongZhiAllView.h"

#include <cctype>

#include "client/view/PaidMark.h"
#include "client/view/ViewHost.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/TiledLayout.h"
#include "platform/ui/VectorListData.h"

namespace quorvel::view::shop {

namespace {
// One package: the cell "Panel_EDu" of the layout, its amount, its gold and
// its buy button.
class ChongZhiItemRenderer : public platform::ui::ItemRenderer {
 public:
  // The screen is held as a plain pointer and used on draws and taps, so it must outlive its rows.
  explicit ChongZhiItemRenderer(ChongZhiAllView* screen) : mScreen(screen) {
    if (ViewHost* host = View::host()) mRoot = host->buildLayoutPart("ChongZhiAll", "Panel_EDu");
    if (!mRoot) mRoot = std::make_shared<platform::display::Container>();
    addChild(mRoot);
    if (auto buy = button()) {
      buy->setEnabled(mScreen->buyEnabled());
      mTap = buy->addEventListener(platform::ui::EVENT_TRIGGERED, [this](auto&) {
        // The index is read at the tap, not captured, so the button buys the package the row holds
        // at that moment.
        if (const auto* p = dataAs<int>()) mScreen->buyPackage(*p);
      });
    }
  }
  std::shared_ptr<platform::ui::Button> button() const {
    return std::dynamic_pointer_cast<platform::ui::Button>(find("Btn_Buy"));
  }

 protected:
  void onDataSet() override {
    const auto* index = dataAs<int>();
    if (!index || *index < 0 || *index >= static_cast<int>(ChongZhiAllView::Packages.size()))
      return;
    const auto& p = ChongZhiAllView::Packages[static_cast<size_t>(*index)];
    if (auto l = std::dynamic_pointer_cast<platform::ui::Label>(find("Label_Shuliang1")))
      l->setText(std::to_string(p.rmb));
    if (auto l = std::dynamic_pointer_cast<platform::ui::Label>(find("Label_Shuliang2")))
      l->setText(std::to_string(p.gold));
    if (auto b = button()) b->setEnabled(mScreen->buyEnabled());
  }

 private:
  // Looks inside the frame panel first and then directly under the cell, so a name present in both
  // places gives the one in the frame.
  platform::display::DisplayObjectPtr find(const char* name) const {
    auto frame = std::dynamic_pointer_cast<platform::display::Container>(
        mRoot->getChildByName("Panel_DiKuang"));
    if (frame)
      if (auto o = frame->getChildByName(name)) return o;
    return mRoot->getChildByName(name);
  }
  ChongZhiAllView* mScreen;
  std::shared_ptr<platform::display::Container> mRoot;
  platform::runtime::Subscription mTap;
};
}  // namespace

ChongZhiAllView::ChongZhiAllView() : View(Key) {}
ChongZhiAllView::~ChongZhiAllView() = default;

void ChongZhiAllView::initSubControls() {
  View::initSubControls();
  // The package cell is for the rows only.
  if (auto cell = control()->getChildByName("Panel_EDu")) cell->removeFromParent();
  // The close button over the list.
  if (btnClose()) control()->addChild(btnClose());
  mTextinput_JinE->setRestrict("0-9");
  mTextinput_JinE->setMaxChars(MaxDigits);
  auto tiles = std::make_shared<platform::ui::TiledLayout>();
  tiles->setGap(8);
  mList_Goods->setLayout(tiles);
  mList_Goods->setItemRendererFactory(
      [this] { return std::make_shared<ChongZhiItemRenderer>(this); });
  std::vector<int> rows;
  // The data are the positions 0 up to the last package, in the order of the table.
  for (int i = 0; i < static_cast<int>(Packages.size()); ++i) rows.push_back(i);
  mList_Goods->setDataProvider(std::make_shared<platform::ui::VectorListData<int>>(rows));
  refreshFree();
}

// Reads the typed text as a whole number: "120" builds up as 1, 12, 120. Empty text, too many
// digits, another character or an amount above MaxAmount all give 0, which the callers take as
// nothing to buy.
int ChongZhiAllView::freeAmount() const {
  const std::string text = mTextinput_JinE->text();
  if (text.empty() || text.size() > MaxDigits) return 0;
  int amount = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    amount = amount * 10 + (c - '0');
  }
  return amount <= MaxAmount ? amount : 0;
}

void ChongZhiAllView::refreshFree() {
  const int amount = freeAmount();
  // An unusable amount shows 0 gold and disables the button.
  mLabel_Shuliang3->setText(std::to_string(amount * GoldPerUnit));
  mBtn_Buy->setEnabled(mBuyEnabled && amount > 0);
}

void ChongZhiAllView::onAmountChange() { refreshFree(); }

void ChongZhiAllView::onBuyFree() {
  const int amount = freeAmount();
  if (amount > 0 && onBtnBuy) onBtnBuy(amount);
}

void ChongZhiAllView::buyPackage(int index) {
  // The flag is checked here too, because a row's button only takes it over when the row is
  // created or drawn.
  if (index < 0 || index >= static_cast<int>(Packages.size()) || !mBuyEnabled) return;
  // Called through a copy, so the callback may replace onBtnBuy while it is still running.
  if (auto fn = onBtnBuy) fn(Packages[static_cast<size_t>(index)].rmb);
}

void ChongZhiAllView::setBuyEnabled(bool on) {
  // Set first, since both refreshFree and the redrawn rows read it.
  mBuyEnabled = on;
  refreshFree();
  // The rows read it as they draw.
  if (auto data = mList_Goods->dataProvider()) mList_Goods->setDataProvider(data);
}

}  // namespace quorvel::view::shop
