/*
 * Shows a six-place ranking whose rows are groups of nine controls, found by numbered names and
 * made in the constructor. A row is shown or hidden as a whole by setPlayer, and the row queries
 * read back from the controls, since no separate copy of the data is kept. After initSubControls
 * all rows are hidden and the claim button is disabled until the setters say otherwise.
 */
#include "client/view/event/ZaDanPaiHangView.h"

#include "client/view/event/TaoFaDongZhuoView.h"

namespace quorvel::view::event {

namespace {
// Joins a base name and a row number: "Lab_Name" and 3 give "Lab_Name3".
std::string numbered(const char* name, int n) { return name + std::to_string(n); }
}  // namespace

ZaDanPaiHangView::Row::Row(ZaDanPaiHangView* v, int n)
    : guoJia(v, numbered("Img_PlayerGuoJia", n)),
      name(v, numbered("Lab_Name", n)),
      hongBaoShu(v, numbered("Lab_HongBaoShu", n)),
      jiangPai(v, numbered("Img_JiangPai", n)),
      paiMing(v, numbered("Lab_PaiMing", n)),
      hongBao(v, numbered("Img_HongBao", n)),
      jiangLi(v, numbered("Lab_JiangLi", n)),
      jiangLiIcon(v, numbered("Img_JiangLi", n)),
      jiangLiJiFen(v, numbered("Lab_JiangLiJiFen", n)) {}

ZaDanPaiHangView::ZaDanPaiHangView() : View(Key) {
  setModal(true);
  // Rows are numbered from 1 like the layout's names, while the array starts at 0.
  for (int r = 1; r <= Rows; ++r)
    mRows[static_cast<size_t>(r - 1)] = std::make_unique<Row>(this, r);
}

ZaDanPaiHangView::~ZaDanPaiHangView() = default;

void ZaDanPaiHangView::initSubControls() {
  View::initSubControls();
  mBtn_Lingqujiangli->setEnabled(false);
  for (int r = 1; r <= Rows; ++r) setPlayer(r, "", 0, 0);
}

void ZaDanPaiHangView::setPlayer(int rank, const std::string& username, int country, int redPoint) {
  if (rank < 1 || rank > Rows) return;
  Row& row = *mRows[static_cast<size_t>(rank - 1)];
  const bool shown = !username.empty();
  // The casts give the list one element type, which a braced list in a range-for needs.
  for (platform::display::DisplayObject* control :
       {static_cast<platform::display::DisplayObject*>(row.guoJia.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.name.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.hongBaoShu.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.jiangPai.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.paiMing.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.hongBao.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.jiangLi.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.jiangLiIcon.ptr().get()),
        static_cast<platform::display::DisplayObject*>(row.jiangLiJiFen.ptr().get())})
    control->visible = shown;
  // A hidden row keeps its former texts and flag, as nothing is written past this point.
  if (!shown) return;
  row.name->setText(username);
  row.hongBaoShu->setText(std::to_string(redPoint));
  row.guoJia->setSourceName(kingdomIconName(country));
}

void ZaDanPaiHangView::setSelfRank(int rank, int point, int score) {
  mLab_PaiMing->setText(std::to_string(rank));
  mLab_PlayerHongBaoShu->setText(std::to_string(point));
  mLab_PlayerJiFen->setText(std::to_string(score));
}

bool ZaDanPaiHangView::rowShown(int rank) const {
  if (rank < 1 || rank > Rows) return false;
  // The name stands for the whole row, because setPlayer switches all nine controls together.
  return mRows[static_cast<size_t>(rank - 1)]->name->visible;
}

// Returns the label's text even for a hidden row, which may be an old name; rowShown tells whether
// it counts.
std::string ZaDanPaiHangView::rowName(int rank) const {
  if (rank < 1 || rank > Rows) return {};
  return mRows[static_cast<size_t>(rank - 1)]->name->text();
}

std::string ZaDanPaiHangView::rowKingdomIcon(int rank) const {
  if (rank < 1 || rank > Rows) return {};
  return mRows[static_cast<size_t>(rank - 1)]->guoJia->sourceName();
}

}  // namespace quorvel::view::event
