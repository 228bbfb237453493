/*
 * Wires a real SystemController to a stage, store, text table, models and other controllers
 * through one shared context, so that a test can act as player or server and look at what follows.
 * The constructor sets the process-wide hooks first, then fills the context's pointers, and makes
 * the controller last. The destructor drops the controller and takes the hooks back before the
 * members they point to are destroyed. Tests act through tap(), setOneOff() and
 * deliverReqResult(), and read results from box(), store, engine, sent and traces. The context
 * holds plain pointers into this object, so it must not outlive the fixture.
 */
#pragma once
// The system controller with the game's screen registry on a headless stage:
// the screens are built from the packaged layouts (assets/ui), the settings
// live in a temporary encrypted store, the sound manager plays into a
// recording engine, and the message boxes are the game's own, the texts the
// packaged ones, and the session and the channel are stand-ins that record
// what they are asked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "client/Constants.h"
#include "client/controller/ControllerManager.h"
#include "client/controller/FakeMessageSource.h"
#include "client/controller/MessageController.h"
#include "client/controller/SystemController.h"
#include "client/controller/ZarnController.h"
#include "client/model/JunZhuModel.h"
#include "client/model/ModelManager.h"
#include "client/model/SystemModel.h"
#include "client/objects/StageFixture.h"
#include "client/sounds/FakeAudioEngine.h"
#include "client/sounds/SoundManager.h"
#include "client/utils/AssetsManager.h"
#include "client/utils/LayoutGlue.h"
#include "client/utils/TextTable.h"
#include "client/utils/XMLUtil.h"
#include "client/view/PackLayoutHost.h"
#include "client/view/ViewManager.h"
#include "client/view/ViewTestSupport.h"
#include "client/view/msg/TiShiView.h"
#include "client/xp/Messages.h"
#include "platform/audio/AudioEngine.h"
#include "platform/channel/ChannelSdk.h"
#include "platform/display/AssetFiles.h"
#include "platform/runtime/Trace.h"
#include "platform/store/LocalStore.h"
#include "support/TestContext.h"

namespace system_screens_test {

class SystemScreensFixture : public motion_test::StageFixture {
 protected:
  SystemScreensFixture() {
    platform::runtime::setTraceToStderr(false);
    // The loader answers each request with a null texture, so layouts are built with their sizes
    // and positions but without image files.
    quorvel::utils::LayoutGlue::installWithTheme(
        [](const std::string&) { return std::shared_ptr<platform::display::Texture>(); });
    // The layers go to the stage and to the host in the same order, so a layer constant is also
    // the index into host.layers. SystemScreens_test relies on this when it compares a view's
    // parent.
    for (int i = 0; i < quorvel::Constants::LayerCount; ++i) {
      auto layer = std::make_shared<platform::display::Sprite>();
      stage().addChild(layer);
      host.layers.push_back(layer);
    }
    quorvel::view::View::setHost(&host);
    platform::audio::AudioEngine::setCurrent(engine);
    // The music file has to exist under the folder that packFolder names in the next line, or the
    // assets manager would have no music_normal to find.
    testassets::writeFakeMp3(dir / "assets/audio/music_normal.mp3");
    assetsManager.packFolder = dir / "assets";

    // The store lies inside the temporary folder, so settings written by one test do not reach the
    // next.
    store = std::make_shared<platform::store::LocalStore>((dir.path() / "store").string());
    pugi::xml_document textsXml;
    textsXml.load_file(QV_SOURCE_DIR "/assets/data/texts.xml");
    texts = std::make_unique<quorvel::utils::TextTable>(textsXml);
    context.ctx.screensPtr = &views;
    context.ctx.store = store;
    context.ctx.textsPtr = texts.get();
    context.ctx.modelsPtr = &models;
    context.ctx.controllersPtr = &controllers;
    // Made in the body and not in a member initializer, because the context's pointers are set
    // just above and not while the members are initialized.
    system = context.make<quorvel::controller::SystemController>();
    system->setMessageSource(&source);
    // A fixed token of three bytes, which the auto login test expects to find in the store as
    // "\x01\x02\x03".
    system->sessionToken = [] { return std::vector<uint8_t>{1, 2, 3}; };
    system->reset();
  }
  // The body runs before the members are destroyed. The controller goes while the host and the
  // engine are still in place, and then the global pointers are cleared so that none is left
  // pointing into a dead fixture.
  ~SystemScreensFixture() override {
    system.reset();
    quorvel::view::View::setHost(nullptr);
    quorvel::utils::LayoutGlue::install(nullptr);
    platform::audio::AudioEngine::setCurrent(nullptr);
    platform::runtime::setTraceToStderr(true);
  }

  // The sound manager reads the switches when it is made: store them first.
  quorvel::sounds::SoundManager& makeSound() {
    // A second call replaces the manager, so references from an earlier call end there and the
    // context's pointer has to be set again, as the next line does.
    sound = std::make_unique<quorvel::sounds::SoundManager>(&assetsManager, system);
    context.ctx.soundPtr = sound.get();
    return *sound;
  }

  // The cast gives null when the view under this key is not a T, so a wrong type shows up as a
  // failed check.
  template <typename T>
  std::shared_ptr<T> view(const std::string& key) {
    return std::dynamic_pointer_cast<T>(views.getView(key));
  }

  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    return context.sentOf<T>();
  }

  // A tap in the middle of the object, as the player makes it.
  void tap(platform::display::DisplayObject& target) {
    // Bounds are taken in stage coordinates, since that is what processTouch expects. An object at
    // x 100 with width 40 is touched at 120.
    const auto b = target.getBounds(&stage());
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // The touch goes to the stage at a point, not to the target, so the target has to be visible
    // and reachable there. Code must set a hidden check directly.
    stage().processTouch(1, platform::display::TouchPhase::Began, x, y, 0);
    stage().processTouch(1, platform::display::TouchPhase::Ended, x, y, 10);
    advance(200);  // the press effect
  }

  // Changes the model that the models registry hands out, so screens that are already open can
  // react as they would to a push.
  void setOneOff(int flags) { lord->setOneOff(flags); }

  // The message box while it is in use.
  quorvel::view::msg::TiShiView* box() { return messages->tiShiView(); }
  std::string text(const char* key) const { return texts->getText(key); }

  // Plays the server's answer to a request. The message is handed to the source ready built,
  // without passing through bytes or the dispatcher.
  void deliverReqResult(int reqType, int success) {
    auto m = std::make_shared<xp::data::ReqResult>();
    m->set_reqtype(reqType);
    m->set_success(success);
    source.deliver("xp.data.ReqResult", m);
  }

  // Declared first and so destroyed last, after the store and the other members that may use files
  // in it.
  testassets::TempDir dir;
  view_test::PackLayoutHost host;
  quorvel::view::ViewManager views{quorvel::Constants::ViewTypes()};
  quorvel::testing::TestContext context;
  quorvel::testing::FakeMessageSource source;
  std::shared_ptr<testaudio::FakeAudioEngine> engine =
      std::make_shared<testaudio::FakeAudioEngine>();
  quorvel::utils::AssetsManager assetsManager;
  std::shared_ptr<platform::store::LocalStore> store;
  // The registry below returns this same object, so what a test sets here is what controllers and
  // views read.
  std::shared_ptr<quorvel::model::JunZhuModel> lord =
      quorvel::model::Model::create<quorvel::model::JunZhuModel>();
  std::shared_ptr<quorvel::controller::MessageController> messages =
      context.make<quorvel::controller::MessageController>();
  std::unique_ptr<quorvel::utils::TextTable> texts;
  std::shared_ptr<quorvel::controller::ZarnController> zarn =
      quorvel::controller::Controller::create<quorvel::controller::ZarnController>();
  // The controllers the system controller reaches through the context.
  quorvel::controller::ControllerManager controllers{&context.ctx,
                                                     quorvel::controller::ControllerRegistry{
                                                         {"Message", [this] { return messages; }},
                                                         {"Zarn", [this] { return zarn; }},
                                                     }};
  std::shared_ptr<quorvel::model::SystemModel> systemModel =
      quorvel::model::Model::create<quorvel::model::SystemModel>();
  // The factories capture this and return the shared members, so the registry and the tests work
  // on one instance of each model.
  quorvel::model::ModelManager models{quorvel::model::ModelRegistry{
      {"JunZhu", [this] { return lord; }}, {"System", [this] { return systemModel; }}}};
  std::shared_ptr<quorvel::controller::SystemController> system;
  std::unique_ptr<quorvel::sounds::SoundManager> sound;
  // A reference to the context's list and not a copy, so messages sent later appear here too. It
  // has to stay declared after context.
  std::vector<std::shared_ptr<google::protobuf::Message>>& sent = context.sent;
  platform::runtime::TraceCapture traces;
};

}  // namespace system_screens_test
