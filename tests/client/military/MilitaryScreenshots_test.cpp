// The screens of generals and armies drawn headless with the pack's
// pictures and sample data, written as generals_*.png into the build folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "MilitaryFixture.h"
#include "client/Constants.h"
#include "client/utils/LayoutGlue.h"
#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "client/view/military/BuZhenView.h"
#include "client/view/msg/BoxFixture.h"
#include "platform/display/DisplayFramework.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/render/SdlRenderer.h"

namespace military_test {
namespace {

// Reads the whole picture file into memory, decodes it and pairs it with the region list in the
// .xml of the same base name. Returns null when the picture does not decode or the XML does not
// load, so the caller can leave that atlas out.
std::shared_ptr<platform::display::TextureAtlas> atlas(const std::string& base, const char* ext) {
  std::ifstream in(base + ext, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto source = platform::display::TextureSource::decode(bytes.data(), bytes.size());
  pugi::xml_document doc;
  if (!source || !doc.load_file((base + ".xml").c_str())) return nullptr;
  return std::make_shared<platform::display::TextureAtlas>(
      platform::display::Texture::fromSource(source), doc.document_element(), base);
}

TEST(MilitaryScreenshots, EachScreenWithItsSampleData) {
  platform::runtime::setTraceToStderr(false);
  // The screens are driven by the runtime.advance calls below, so each picture is taken after a
  // fixed amount of simulated time.
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  std::shared_ptr<platform::render::Renderer> renderer =
      platform::render::SdlRenderer::createHeadless(1280, 720);
  ASSERT_TRUE(renderer);
  platform::display::DisplayFramework display(runtime, renderer);
  display.setViewport({0, 0, 1280, 720});
  const std::string pack = QV_BINARY_DIR "/assets/";
  std::vector<std::shared_ptr<platform::display::TextureAtlas>> atlases;
  // Atlases that come back null are skipped here; the check after the loop needs just two of the
  // six to have loaded.
  for (auto [base, ext] :
       {std::pair{"textures/ui_common", ".png"}, std::pair{"textures/common_icons", ".png"},
        std::pair{"icon/headicon1", ".atf"}, std::pair{"icon/headicon2", ".atf"},
        std::pair{"icon/headicon3", ".atf"}, std::pair{"icon/skillicon", ".atf"}})
    if (auto a = atlas(pack + base, ext)) atlases.push_back(a);
  ASSERT_GE(atlases.size(), 2u);
  // Searches the atlases in load order and the first match wins, so a name found in ui_common
  // hides the same name in a later atlas. A name found nowhere gives a null texture.
  auto lookUp = [&](const std::string& name) {
    for (const auto& a : atlases)
      if (auto t = a->getTexture(name)) return t;
    return std::shared_ptr<platform::display::Texture>();
  };
  quorvel::utils::LayoutGlue::installWithTheme(lookUp);
  view_test::PackLayoutHost host;
  // The index in host.layers is the layer number, and the sprites join the stage in that same
  // order, so higher layers are drawn over lower ones.
  for (int i = 0; i < quorvel::Constants::LayerCount; ++i) {
    host.layers.push_back(std::make_shared<platform::display::Sprite>());
    display.stage().addChild(host.layers.back());
  }
  quorvel::view::View::setHost(&host);
  display.start();
  {
    // This block ends the life of the views, models and controller while the host and the texture
    // lookup are still installed.
    quorvel::view::ViewManager views(quorvel::Constants::ViewTypes());
    utils::DataTable tables(sampleTables());
    model::ModelManager models{
        model::ModelRegistry{{"JunZhu", model::modelFactory<model::JunZhuModel>("JunZhu")},
                             {"System", model::modelFactory<model::SystemModel>("System")},
                             {"Military", model::modelFactory<model::MilitaryModel>("Military")}}};
    quorvel::testing::TestContext context;
    // The context keeps plain pointers to these locals. It is declared after them, so it is
    // destroyed first.
    context.ctx.screensPtr = &views;
    context.ctx.modelsPtr = &models;
    context.ctx.tablesPtr = &tables;
    context.ctx.textsPtr = &box_test::packTexts();
    auto lord = models.junZhuModel();
    lord->setLevel(5);
    lord->set(model::JunZhuModel::ArmyUnitNum, 3);
    lord->set(model::JunZhuModel::AlternateNum, 1);
    lord->setPopulation(120);
    models.systemModel()->setServerTime(1'000'000'000);
    auto ctl = context.make<controller::MilitaryController>();
    auto city = controller::military::City::standIn(context.ctx);
    auto building = model::Model::create<model::Model>("Building");
    city.model = [building] { return building; };
    ctl->setCity(city);
    controller::military::Boxes boxes;
    // The stub runs neither callback, so a question put to the player is left unanswered.
    boxes.confirm = [](const std::string&, std::function<void()>, std::function<void()>) {};
    boxes.simple = [](const std::string&) {};
    ctl->setBoxes(boxes);
    ctl->reset();
    // Delivers a message under its full protobuf name, as if it had come from the server. New()
    // makes an empty message of the same concrete type, and the copy is heap-owned, so the
    // receiver may keep it after the local message is gone.
    auto push = [&](const google::protobuf::Message& m) {
      auto copy = std::shared_ptr<google::protobuf::Message>(m.New());
      copy->CopyFrom(m);
      context.source.deliver(m.GetDescriptor()->full_name(), copy);
    };
    ::xp::data::GeneralList list;
    // The fields are iid, tid, state and stren. Levels and brains follow from iid: general 2 gets
    // level 6 and brains 52.
    for (auto [iid, tid, state, stren] :
         {std::tuple{1, 10001, 1, 2}, std::tuple{2, 10002, 0, 0}, std::tuple{3, 10003, 0, 1}}) {
      auto* g = list.add_generals();
      g->set_iid(iid);
      g->set_tid(tid);
      g->set_level(4 + iid);
      g->set_exp(40);
      g->set_levelupexp(200);
      g->set_force(80);
      g->set_brains(50 + iid);
      g->set_command(70);
      g->set_state(state);
      // Only general 1 has the low bit of state set, so it alone gets a position; the army unit at
      // position 4 below names it in return.
      if (state & 1) g->set_armyunitpos(4);
      g->set_stren(stren);
    }
    push(list);
    ::xp::data::GeneralCandidateList candidates;
    for (int tid : {10002, 10001, 10003, 0}) candidates.add_candidates(tid);
    push(candidates);
    ::xp::data::ArmyList armies;
    // The types are sent out of order, with half of each total available: type 3 has 450 of 900.
    for (int type : {3, 1, 2}) {
      auto* a = armies.add_armys();
      a->set_armytype(type);
      a->set_available(type * 150);
      a->set_total(type * 300);
    }
    push(armies);
    ::xp::data::ArmyUnitList units;
    // Twelve units, at -3 to -1 and 0 to 8. All are empty except position 4, which holds general 1
    // with 320 troops of type 1, matching the general list.
    for (int pos : {-1, -2, -3, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
      auto* u = units.add_armyunits();
      u->set_pos(pos);
      u->set_general(pos == 4 ? 1 : 0);
      u->set_armytype(pos == 4 ? 1 : 0);
      u->set_armynum(pos == 4 ? 320 : 0);
    }
    push(units);
    ::xp::data::Barracks barracks;
    barracks.set_id(13);
    barracks.set_traintype(2);
    barracks.set_trainnum(50);
    barracks.set_finishtime(models.systemModel()->serverTime() + 5400000);
    push(barracks);

    // Time runs once after opening, so the screen is up before the shot, and once after closing,
    // so it is gone before the next. A failed shot is reported with its file name and the
    // remaining ones still run.
    auto shoot = [&](const char* file, auto open, auto close) {
      open();
      runtime.advance(1000, 10);
      EXPECT_TRUE(display.screenshot(std::string(QV_BINARY_DIR "/") + file)) << file;
      close();
      runtime.advance(1000, 10);
    };
    shoot(
        "generals_list.png", [&] { ctl->showWuJiangLieBiaoView(); },
        [&] { views.closeView("WuJiangLieBiao"); });
    shoot(
        "generals_office.png", [&] { ctl->showZhaoXianFuView(); },
        [&] { views.closeView("ZhaoXianFu"); });
    shoot(
        "generals_formation.png", [&] { ctl->showBuZhenView(); },
        [&] { views.closeView("BuZhen"); });
    shoot(
        "generals_barracks.png", [&] { ctl->showBingYingView(13); },
        [&] { views.closeView("BingYing"); });
    // A recruitment whose countdown ran out on the screen: the row is idle again.
    shoot(
        "generals_barracks_idle.png",
        [&] {
          ::xp::data::Barracks done;
          done.set_id(12);
          done.set_traintype(1);
          done.set_trainnum(20);
          // The end lies 2500 ahead, and the 4000 advanced after opening passes it before shoot
          // adds its own 1000. The message goes out before the screen opens, so the countdown
          // starts out running.
          done.set_finishtime(models.systemModel()->serverTime() + 2500);
          push(done);
          ctl->showBingYingView(12);
          runtime.advance(4000, 10);
        },
        [&] { views.closeView("BingYing"); });
    shoot(
        "generals_general.png", [&] { ctl->showWuJiangView(0); },
        [&] { views.closeView("WuJiang"); });
    // Drops this handle on the controller, unlike ctl->reset() above, which calls the controller's
    // own method.
    ctl.reset();
  }
  // The host is a local of this test, so the static pointer to it must be cleared before it goes
  // out of scope.
  quorvel::view::View::setHost(nullptr);
  // The installed lookup refers to the local atlases by reference and must not outlive them.
  quorvel::utils::LayoutGlue::install(nullptr);
  platform::runtime::setTraceToStderr(true);
}

}  // namespace
}  // namespace military_test
