// The lord's items arriving and changing: a bag of 200 cells, an item list of
// N items (the bag's 200 and the rest worn or in holes) and their equipment
// states, then 50 item changes (stacks shrinking, gems moving into holes and
// back). Once with the bag's grid, the inlay screen's two lists and the
// compose screen's grid bound to the item model's lists and drawn after every
// change, as while those screens are open, and once with no screen. The last
// lines print the cost of the open screens as a ratio and the time of one
// frame's worth of changes at N = 600.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "client/controller/item/ItemSync.h"
#include "client/model/ItemSystemModel.h"
#include "client/model/ListCollectionData.h"
#include "client/model/TableSource.h"
#include "client/utils/DataTable.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Image.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/ItemRenderer.h"
#include "platform/ui/List.h"
#include "platform/ui/TiledLayout.h"
#include "xp/data.pb.h"

using namespace platform::display;
using namespace platform::ui;
namespace model = quorvel::model;
namespace itemsync = quorvel::controller::item;

namespace {

constexpr int kBag = 200;
constexpr int kChanges = 50;

const quorvel::utils::DataTable& tables() {
  static const quorvel::utils::DataTable t(
      "<equip>\r\n[id:int,name:String,icon:int,type:int,quality:int,sellPrice:int]\r\n"
      "{2001;铁剑;1;1;2;100}\r\n"
      "<gem>\r\n[id:int,name:String,icon:int,quality:int,sellPrice:int,pile:int]\r\n"
      "{3001;红宝石;2;1;25;99}\r\n");
  return t;
}

std::shared_ptr<Texture> cellTexture() {
  static auto tex = Texture::fromSource(TextureSource::solid(112, 112, 0xff3080c0));
  return tex;
}

// A grid cell: an image shown while the row holds anything, as the screens' cells.
class Cell : public ItemRenderer {
 public:
  Cell() : mImage(std::make_shared<Image>(cellTexture())) { addChild(mImage); }

 protected:
  void onDataSet() override { mImage->visible = hasData(); }

 private:
  std::shared_ptr<Image> mImage;
};

struct Scene {
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  std::shared_ptr<platform::render::SdlRenderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  DisplayFramework display{runtime, renderer};
  Scene() { display.start(); }
  void draw() {
    renderer->beginFrame(0);
    RenderState base;
    display.stage().render(*renderer, base);
    renderer->endFrame(false);
  }
  void bind(const std::shared_ptr<model::ListCollection>& data, double x, double y, double w,
            double h) {
    auto list = std::make_shared<List>(display.scheduler());
    list->x = x;
    list->y = y;
    list->setSize(w, h);
    auto layout = std::make_shared<TiledLayout>();
    layout->setGap(6);
    list->setLayout(layout);
    list->setItemRendererFactory([] { return std::make_shared<Cell>(); });
    list->setDataProvider(std::make_shared<model::ListCollectionData>(data));
    display.stage().addChild(list);
    lists.push_back(list);
  }
  std::vector<std::shared_ptr<List>> lists;
};

::xp::data::Item item(int64_t iid, int tid, int bag, int pos, int pile) {
  ::xp::data::Item m;
  m.set_iid(iid);
  m.set_tid(tid);
  m.set_bag(bag);
  m.set_pos(pos);
  m.set_pile(pile);
  return m;
}

// The login's messages for N items: the bag's 200 cells hold gems and swords
// in turn, the other items are swords worn by generals.
struct Login {
  ::xp::data::Bag bag;
  ::xp::data::ItemList items;
  ::xp::data::EquipList equips;
  std::vector<::xp::data::Item> changes;
  explicit Login(int n) {
    for (int i = 0; i < kBag; ++i) bag.add_items(i < n ? 1000 + i : 0);
    for (int i = 0; i < n; ++i) {
      const bool inBag = i < kBag;
      const int tid = inBag && i % 2 == 0 ? 3001 : 2001;
      *items.add_items() = item(1000 + i, tid, inBag ? 1 : 2, inBag ? i + 1 : 1, 5);
      if (tid == 2001) {
        auto* e = equips.add_equips();
        e->set_iid(1000 + i);
        e->set_stren(i % 10);
        e->set_holenum(1);
      }
    }
    // Stacks shrink, and gems go into a hole and come back.
    for (int k = 0; k < kChanges; ++k) {
      const int at = (k * 2) % std::min(n, kBag);
      ::xp::data::Item m;
      m.set_iid(1000 + at);
      if (k % 2 == 0) {
        m.set_pile(4);
      } else {
        m.set_bag(k % 4 == 1 ? 3 : 1);
        m.set_pos(k % 4 == 1 ? 0 : at + 1);
      }
      changes.push_back(m);
    }
  }
};

double gOpenNs = 0, gClosedNs = 0, gOpen600Ns = 0;

void run(benchmark::State& state, bool screensOpen) {
  const int n = static_cast<int>(state.range(0));
  model::TableSource::Use use(&tables(), nullptr);
  Login login(n);
  for (auto _ : state) {
    state.PauseTiming();
    auto items = model::Model::create<model::ItemSystemModel>();
    auto scene = std::make_unique<Scene>();
    if (screensOpen) {
      scene->bind(items->bagListCollection(), 0, 0, 730, 500);
      scene->bind(items->allEquipsListCollection(), 0, 500, 1060, 200);
      scene->bind(items->bagGemListCollection(), 730, 0, 520, 550);
    }
    state.ResumeTiming();
    itemsync::applyBag(*items, login.bag);
    itemsync::applyItemList(*items, login.items);
    itemsync::applyEquipList(*items, login.equips);
    for (const auto& change : login.changes) {
      itemsync::applyItem(*items, change);
      if (screensOpen) scene->draw();
    }
    benchmark::DoNotOptimize(items->bagItemCount());
    state.PauseTiming();
    scene.reset();
    items.reset();
    state.ResumeTiming();
  }
}

void BM_ItemsScreensOpen(benchmark::State& state) { run(state, true); }
void BM_ItemsNoScreen(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_ItemsScreensOpen)->Arg(200)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemsNoScreen)->Arg(200)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "mean") continue;
      const std::string name = r.benchmark_name();
      const double ns = r.GetAdjustedRealTime() * 1e6;  // reported in ms
      if (name == "BM_ItemsScreensOpen/600") gOpen600Ns = ns;
      if (name == "BM_ItemsScreensOpen/1200") gOpenNs = ns;
      if (name == "BM_ItemsNoScreen/1200") gClosedNs = ns;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (gOpen600Ns > 0)
    std::printf(
        "N = 600, screens open: %.2f ms for the login and %d changes, %.3f ms a change "
        "(a frame is 16.7 ms)\n",
        gOpen600Ns / 1e6, kChanges, gOpen600Ns / 1e6 / kChanges);
  if (gOpenNs > 0 && gClosedNs > 0)
    std::printf("N = 1200: screens open / no screen: %.2f\n", gOpenNs / gClosedNs);
  benchmark::Shutdown();
  return 0;
}
