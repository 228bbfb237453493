#pragma once
// The egg-smashing ranking: the first six places (kingdom, name, red
// points; the medal, place and reward as the layout draws them), the lord's
// own place, red points and score, and the claim of the rank award.
#include <array>
#include <functional>
#include <string>

#include "client/view/Bound.h"
#include "client/view/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace quorvel::view::event {

class ZaDanPaiHangView : public View {
 public:
  static constexpr const char* Key = "ZaDanPaiHang";
  static constexpr int Rows = 6;
  ZaDanPaiHangView();
  ~ZaDanPaiHangView() override;

  std::function<void()> onBtnLingQu;

  // rank 1 to 6 (others ignored); an empty name hides the whole row.
  void setPlayer(int rank, const std::string& username, int country, int redPoint);
  void setSelfRank(int rank, int point, int score);
  void setBtnLingQuEnabled(bool enabled) { mBtn_Lingqujiangli->setEnabled(enabled); }
  bool rowShown(int rank) const;
  std::string rowName(int rank) const;
  std::string rowKingdomIcon(int rank) const;

  Bound<platform::ui::Panel> mPanel_Right{this, "Panel_Right", WireButtons};
  Bound<platform::ui::Panel> mPanel_Title{this, "Panel_Title"};
  Bound<platform::ui::Button> mBtn_Lingqujiangli{this, "Btn_Lingqujiangli",
                                                 &ZaDanPaiHangView::onBtnLingQu};
  Bound<platform::ui::Label> mLab_PaiMing{this, "Lab_PaiMing"};
  Bound<platform::ui::Label> mLab_PlayerHongBaoShu{this, "Lab_PlayerHongBaoShu"};
  Bound<platform::ui::Label> mLab_PlayerJiFen{this, "Lab_PlayerJiFen"};

 protected:
  void initSubControls() override;

 private:
  // The controls of one row, bound by their numbered names.
  struct Row {
    Row(ZaDanPaiHangView* v, int n);
    Bound<platform::ui::ImageLoader> guoJia;
    Bound<platform::ui::Label> name, hongBaoShu;
    Bound<platform::ui::ImageLoader> jiangPai;
    Bound<platform::ui::Label> paiMing;
    Bound<platform::ui::ImageLoader> hongBao;
    Bound<platform::ui::Label> jiangLi;
    Bound<platform::ui::ImageLoader> jiangLiIcon;
    Bound<platform::ui::Label> jiangLiJiFen;
  };
  std::array<std::unique_ptr<Row>, Rows> mRows;
};

}  // namespace quorvel::view::event
