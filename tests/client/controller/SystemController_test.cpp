/*
 * Runs the system controller against a real settings store in a temporary folder, a real HTTP
 * client talking to a loopback server, and a fake source of server messages. The tests drive it
 * through start-up's list and notice fetches, the notice board at login, the stored settings, the
 * server clock and a restart. Time is a manual clock while the HTTP traffic is real, so a test
 * first turns the loop until a request or a result is there and only then advances the clock.
 * Results are read from the system model, the messages recorded as sent, the trace and the
 * server's request log.
 */
#include "client/controller/SystemController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/controller/ControllerManager.h"
#include "client/controller/FakeMessageSource.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "client/net/XNet.h"
#include "client/sounds/SoundManager.h"
#include "client/view/RestartViews.h"
#include "client/xp/Messages.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Trace.h"
#include "platform/store/LocalStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualRuntime.h"
#include "support/TestContext.h"

namespace fs = std::filesystem;

namespace quorvel {
using controller::SystemController;
using model::SystemModel;
using testsupport::LoopbackHttpServer;
using testsupport::turnLoopUntil;

namespace {

struct SystemFixture : peertest::ManualRuntime {
  SystemFixture() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and the
    // folder is taken over only if the call succeeds.
    std::string pattern = (fs::temp_directory_path() / "qv_system_XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder = pattern;
    store = std::make_shared<platform::store::LocalStore>(folder);
    http = std::make_shared<platform::net::HttpClient>(runtime);
    context.ctx.store = store;
    context.ctx.http = http;
    context.ctx.modelsPtr = &models;
    system = context.make<SystemController>();
    // The source is set before reset(), because a reset renews the controller's watches and they
    // need a source to be put on.
    system->setMessageSource(&source);
    system->reset();
    system->onShowNotice = [this](const std::string& text) { shown.push_back(text); };
  }
  ~SystemFixture() override {
    // This is the pointer's reset, not the controller's: the fixture gives up its hold on the
    // controller before the folder under the store is removed.
    system.reset();
    fs::remove_all(folder);
  }

  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    return context.sentOf<T>();
  }

  std::vector<std::string> serverNames() const {
    std::vector<std::string> out;
    // The cast is unchecked and relies on sub-models of this type being ServerModel objects.
    for (const auto& s : model->getSubModels(SystemModel::SubModelType_Server))
      out.push_back(std::static_pointer_cast<model::ServerModel>(s)->serverName());
    return out;
  }

  // Both addresses lead to the loopback server, so each test decides by its routes how the list
  // and the notice are answered.
  std::string packagedXml() const {
    return "<servers updateURL=\"" + server.url("/list.xml") + "\" noticeURL=\"" +
           server.url("/notice.xml") +
           "\"><Server name=\"packaged\" host=\"127.0.0.1\" port=\"7001\" "
           "defaulthost=\"true\"/></servers>";
  }

  // Plays a clock sample into the controller. Leaving s1 out leaves the field unset, which is not
  // the same as 0. The receive time is passed in, so a test can choose the round trip, receiveTime
  // - c1, without moving the clock.
  void deliverSync(int64_t c1, std::optional<int64_t> s1, int64_t receiveTime) {
    auto m = std::make_shared<xp::req::SyncTime>();
    m->set_c1(c1);
    if (s1) m->set_s1(*s1);
    source.deliver("xp.req.SyncTime", m, receiveTime);
  }

  fs::path folder;
  LoopbackHttpServer server;
  testing::FakeMessageSource source;
  // The registry's factory hands out this very object, so what the tests read here is what the
  // controller writes. It is declared before the manager that refers to it.
  std::shared_ptr<SystemModel> model = model::Model::create<SystemModel>();
  model::ModelManager models{model::ModelRegistry{{"System", [this] { return model; }}}};
  std::shared_ptr<platform::store::LocalStore> store;
  std::shared_ptr<platform::net::HttpClient> http;
  testing::TestContext context;
  // An alias of the context's record, so clearing it also empties what sentOf() searches. It has
  // to come after the context it is bound to.
  std::vector<std::shared_ptr<google::protobuf::Message>>& sent = context.sent;
  std::shared_ptr<SystemController> system;
  std::vector<std::string> shown;
};

using SystemControllerTest = SystemFixture;

// A stored setting for a failure message: a long one by its length only.
std::string shortly(const std::optional<std::string>& text) {
  if (!text) return "(none)";
  return text->size() <= 80 ? "\"" + *text + "\"" : std::to_string(text->size()) + " bytes";
}

TEST_F(SystemControllerTest, AnyFailedFetchFallsBackToThePackagedListAndCompletesOnce) {
  const std::string fetched =
      "<servers noticeURL=\"" + server.url("/notice2.xml") +
      "\"><Server name=\"f1\"/><ServerTest name=\"f2\" defaulthost=\"true\"/></servers>";
  // The notice of each address says which it is.
  const std::string notice = R"(<n version="7"><default opentype="every">hello</default></n>)";
  const std::string notice2 = R"(<n version="8"><default opentype="every">hello2</default></n>)";
  struct Case {
    const char* name;
    int status;  // the list's reply
    std::string body;
    std::vector<std::string> servers;
    std::string current;     // empty: none
    std::string noticePath;  // the notice of the list used; empty: the list names none
    bool slow = false;       // the list is never answered
    LoopbackHttpServer::Reply list() const { return {status, body, slow}; }
  };
  const std::vector<Case> cases = {
      // The packaged list's notice is fetched beside the list; the fetched
      // list names another, which is then fetched too.
      {"success", 200, fetched, {"f1", "f2"}, "f2", "/notice2.xml"},
      {"HTTP 404", 404, fetched, {"packaged"}, "packaged", "/notice.xml"},
      {"garbage", 200, "<<<not xml", {"packaged"}, "packaged", "/notice.xml"},
      {"empty reply", 200, "", {"packaged"}, "packaged", "/notice.xml"},
      // A list that parses but holds nothing this version may see replaces
      // the packaged one all the same: no servers, none current.
      {"empty list",
       200,
       "<servers noticeURL=\"" + server.url("/notice2.xml") + "\"/>",
       {},
       "",
       "/notice2.xml"},
      {"only later versions",
       200,
       "<servers noticeURL=\"" + server.url("/notice2.xml") +
           "\"><Server name=\"f1\" versionLtd=\"999.0.0\" defaulthost=\"true\"/></servers>",
       {},
       "",
       "/notice2.xml"},
      {"no entries of the list's names",
       200,
       "<servers noticeURL=\"" + server.url("/notice2.xml") +
           "\"><server name=\"f1\"/><Servers name=\"f2\"/></servers>",
       {},
       "",
       "/notice2.xml"},
      {"a page of another kind", 200, "<html><body><p>Wi-Fi</p></body></html>", {}, "", ""},
      {"slow", 200, fetched, {"packaged"}, "packaged", "/notice.xml", true},
  };
  pugi::xml_document packaged;
  ASSERT_TRUE(packaged.load_string(packagedXml().c_str()));
  for (const auto& c : cases) {
    server.route("/list.xml", c.list());
    server.route("/notice.xml", {200, notice});
    server.route("/notice2.xml", {200, notice2});
    // The server lives through the whole table and its log keeps growing, so each case counts
    // requests from here.
    const size_t before = server.requests().size();
    int done = 0;
    system->loadServerListFromXML(&packaged, [&] { ++done; });
    if (c.slow) {
      // The request must have reached the server before the clock jumps past the limit; only then
      // is it the missing answer that times out.
      ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() > before; })) << c.name;
      runtime.advance(SystemController::FetchTimeoutMs + 100);
    }
    ASSERT_TRUE(turnLoopUntil([&] { return done > 0; })) << c.name;
    // Three more limits pass, so that a late timer or a late reply would show up as a second
    // completion.
    runtime.advance(3 * SystemController::FetchTimeoutMs);
    EXPECT_EQ(done, 1) << c.name;
    EXPECT_EQ(serverNames(), c.servers) << c.name;
    auto current = model->currentServer();
    EXPECT_EQ(current ? current->serverName() : "", c.current) << c.name;
    // The packaged list's notice is asked for beside the list; a list used
    // that names another asks for that one as well.
    const bool other = !c.noticePath.empty() && c.noticePath != "/notice.xml";
    // For "success" the requests are the list, /notice.xml and then /notice2.xml, three in all.
    // For "HTTP 404" the packaged list stays in use and its notice was already asked for, so there
    // are two. The foreign page names no notice, which also makes two.
    ASSERT_EQ(server.requests().size(), before + (other ? 3 : 2)) << c.name;
    if (other) {
      // The other notice comes last because its address is known only once the fetched list has
      // been read.
      EXPECT_EQ(server.requests().back(), c.noticePath) << c.name;
    }
    if (!c.noticePath.empty()) {
      EXPECT_EQ(system->notice().text, other ? "hello2" : "hello") << c.name;
    }
  }
}

// Start-up waits for both documents: they are asked for together, and a
// server that never answers holds start-up for one fetch limit, not two.
TEST_F(SystemControllerTest, TheListAndItsNoticeAreFetchedTogetherAndGiveUpTogether) {
  platform::runtime::TraceCapture traced;
  server.route("/list.xml", {200, "", true});
  server.route("/notice.xml", {200, "", true});
  pugi::xml_document packaged;
  ASSERT_TRUE(packaged.load_string(packagedXml().c_str()));
  const int64_t start = runtime.clock().nowMs();
  int done = 0;
  system->loadServerListFromXML(&packaged, [&] { ++done; });
  // Neither route ever answers, so two requests can arrive only if the second does not wait for
  // the first. The clock has not moved yet, and start-up must still be waiting.
  ASSERT_TRUE(turnLoopUntil([&] { return server.requests().size() == 2; }));
  EXPECT_EQ(done, 0);
  runtime.advance(SystemController::FetchTimeoutMs);
  ASSERT_TRUE(turnLoopUntil([&] { return done > 0; }));
  // One limit after the other would take twice FetchTimeoutMs; the 100 ms are only slack.
  EXPECT_LE(runtime.clock().nowMs() - start, SystemController::FetchTimeoutMs + 100);
  EXPECT_EQ(serverNames(), std::vector<std::string>{"packaged"});
  EXPECT_EQ(system->notice().text, "");
  EXPECT_EQ(traced.count("wait: the server list and notice fetches, "), 1u);
  runtime.advance(3 * SystemController::FetchTimeoutMs);
  EXPECT_EQ(done, 1);
}

TEST_F(SystemControllerTest, WithoutAPackagedListStartUpGoesOnAtOnce) {
  int done = 0;
  system->loadServerListFromXML(nullptr, [&] { ++done; });
  // The callback runs inside the call itself, without a turn of the loop.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(serverNames().empty());
  EXPECT_EQ(model->currentServer(), nullptr);
}

TEST_F(SystemControllerTest, AFailedNoticeFetchLeavesNoNoticeAndTheEntriesSortByNameAsText) {
  std::string xml = "<servers updateURL=\"\" noticeURL=\"" + server.url("/missing.xml") + "\">";
  // Twelve names are enough to tell the two orders apart: as text s10 and s11 come before s2, as
  // numbers they would come last. No entry is marked as a default, so none becomes current.
  for (int i = 0; i < 12; ++i) xml += "<Server name=\"s" + std::to_string(i) + "\"/>";
  xml += "</servers>";
  pugi::xml_document packaged;
  ASSERT_TRUE(packaged.load_string(xml.c_str()));
  int done = 0;
  system->loadServerListFromXML(&packaged, [&] { ++done; });
  ASSERT_TRUE(turnLoopUntil([&] { return done > 0; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(system->notice().text, "");
  EXPECT_EQ(serverNames(), (std::vector<std::string>{"s0", "s1", "s10", "s11", "s2", "s3", "s4",
                                                     "s5", "s6", "s7", "s8", "s9"}));
  EXPECT_EQ(model->currentServer(), nullptr);
}

TEST_F(SystemControllerTest, TheNoticeBoardOpensWhenNewOrEveryTimeAndStoresTheVersion) {
  auto once = [](const std::string& version) {
    return "<n version=\"" + version + "\"><default opentype=\"once\">t</default></n>";
  };
  const std::string longest(controller::NoticeDocument::MaxStoredVersionBytes, '9');
  // Each row gives the version stored beforehand, how often the board opens at a first and at a
  // second login, and the version stored afterwards. With "3" stored and version 4 marked "once",
  // the first login shows the board and stores "4"; the second finds the two equal and stays
  // quiet, giving 1 and 0. With nothing stored, a missing version or "0" is not new, but "2" is.
  struct Case {
    std::optional<std::string> stored;
    std::string xml;
    int shownFirst, shownSecond;
    std::optional<std::string> storedAfter;
  } cases[] = {
      {"3", R"(<n version="3"><default opentype="once">t</default></n>)", 0, 0, "3"},
      {"3", R"(<n version="3"><default opentype="every">t</default></n>)", 1, 1, "3"},
      {"3", R"(<n version="4"><default opentype="once">t</default></n>)", 1, 0, "4"},
      {std::nullopt, R"(<n><default opentype="once">t</default></n>)", 0, 0, std::nullopt},
      {std::nullopt, R"(<n version="0"><x appIds="other">t</x></n>)", 0, 0, std::nullopt},
      {std::nullopt, R"(<n version="2"><x appIds="other">t</x></n>)", 1, 0, "2"},
      // The board opens for "every" with an empty version; storing it removes the key.
      {"5", R"(<n><default opentype="every">t</default></n>)", 1, 1, std::nullopt},
      // A version too long to keep (it would swell the settings past what
      // their reader takes) is new at every entry and never stored.
      {"3", once(longest), 1, 0, longest},
      {"3", once(longest + "9"), 1, 1, "3"},
      {"3", once("v" + longest), 1, 1, "3"},
      {std::nullopt, once(std::string(1500000, '7')), 1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml.substr(0, 80));
    // The rows share one store, so each sets its own starting point; no value removes what the row
    // before left behind.
    system->saveLocalInfo("noticeVersion", c.stored);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml.c_str()));
    system->loadNoticeFromXML(doc.document_element(), nullptr);
    shown.clear();
    sent.clear();
    model->reset();  // a new login
    system->enterGame();
    // The second call in the same login must do nothing: one EnterGame goes out and the board does
    // not open again.
    system->enterGame();
    EXPECT_EQ(sentOf<xp::req::EnterGame>().size(), 1u);
    EXPECT_TRUE(model->hasEnterGame());
    EXPECT_EQ(static_cast<int>(shown.size()), c.shownFirst);
    // Resetting the model clears the entered mark, which makes the next call count as a new login.
    // The sent messages and the shown texts are not cleared here, so the counts below are totals
    // over both logins.
    model->reset();
    system->enterGame();
    EXPECT_EQ(sentOf<xp::req::EnterGame>().size(), 2u);
    EXPECT_EQ(static_cast<int>(shown.size()), c.shownFirst + c.shownSecond);
    const auto stored = system->getLocalInfo("noticeVersion");
    EXPECT_TRUE(stored == c.storedAfter) << shortly(stored) << " stored";
  }
}

TEST_F(SystemControllerTest, SettingsRoundTripThroughTheEncryptedStore) {
  EXPECT_TRUE(system->getLocalFlag("musicOn"));  // absent is on
  system->saveLocalInfo("musicOn", "false");
  system->saveLocalInfo("audioOn", "False");
  system->saveLocalInfo("lastHostName", "本地服务器");
  // The zero byte and 0xff make this no valid text, so a store that cut at the zero or treated the
  // token as a string would not give it back whole.
  const std::vector<uint8_t> token = {'T', 'O', 'K', 'E', 'N', '4', '2', 0, 0xff};
  system->saveLocalBytes("token", token);
  system->saveLocalInfo("autoLogin", "");  // empty removes
  EXPECT_FALSE(system->getLocalFlag("musicOn"));
  EXPECT_TRUE(system->getLocalFlag("audioOn"));  // only exactly "false" is off

  // A second store on the same folder has to read what was written to disk, not what the first one
  // holds in memory.
  platform::store::LocalStore again(folder);
  EXPECT_EQ(again.getItem("lastHostName"), "本地服务器");
  EXPECT_EQ(again.getItem("autoLogin"), std::nullopt);
  EXPECT_EQ(system->getLocalBytes("token"), token);
  system->saveLocalBytes("token", std::vector<uint8_t>{});
  EXPECT_EQ(system->getLocalBytes("token"), std::nullopt);

  // The file's raw bytes must show neither a value nor the name of a key.
  std::ifstream in(store->dataFile(), std::ios::binary);
  std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(raw.find("TOKEN42"), std::string::npos);
  EXPECT_EQ(raw.find("lastHostName"), std::string::npos);
  for (const auto& line : traces.lines()) EXPECT_EQ(line.find("TOKEN"), std::string::npos) << line;

  // The sound manager reads its two switches through the controller.
  sounds::SoundManager sound(nullptr, system);
  // Music was stored as "false" and is off; effects were stored as "False", which does not switch
  // them off.
  EXPECT_FALSE(sound.playBackGround());
  EXPECT_TRUE(sound.playAudioEffect());
}

// The last server's name comes from the fetched list: one past the bound is
// never stored, and the name stored before goes with it.
TEST_F(SystemControllerTest, ALastServerNameTooLongToKeepIsNotStored) {
  // The bound counts bytes and includes its own value: a name of exactly this size is kept, one
  // byte more is not.
  const std::string longest(SystemController::MaxStoredServerNameBytes, 'n');
  struct Case {
    std::string name;
    std::optional<std::string> storedAfter;
  } cases[] = {
      {"本地服务器", "本地服务器"},
      {longest, longest},
      {longest + "n", std::nullopt},
      {std::string(1500000, 'n'), std::nullopt},
  };
  for (const auto& c : cases) {
    // An older name is stored first in each case, so an absent setting afterwards proves that it
    // was removed. The name is then read both through the controller and from a freshly opened
    // store, which covers memory and disk.
    system->saveLocalInfo("lastHostName", "old");
    system->saveLastHostName(c.name);
    const auto stored = system->getLocalInfo("lastHostName");
    const auto reread = platform::store::LocalStore(folder).getItem("lastHostName");
    EXPECT_TRUE(stored == c.storedAfter) << c.name.size() << ": " << shortly(stored);
    EXPECT_TRUE(reread == c.storedAfter) << c.name.size() << ": " << shortly(reread);
  }
}

TEST_F(SystemControllerTest, TheClockFollowsSamplesAndSynchronisesEvery50Seconds) {
  const int64_t t0 = clock->epochMs();
  EXPECT_EQ(model->serverTime(), t0);                // no sample: the device's time
  EXPECT_TRUE(sentOf<xp::req::SyncTime>().empty());  // nothing before the server's first sample
  EXPECT_FALSE(system->clockTimerRunning());

  const int64_t T = 1800000000000;
  // With c1 at 0 there is no round trip to correct for, so the time becomes exactly T despite the
  // 5 ms in the receive time. This first sample also sends the first request and starts the timer.
  deliverSync(0, T, t0 + 5);  // the server's own sample: taken as it is
  EXPECT_EQ(model->serverTime(), T);
  auto requests = sentOf<xp::req::SyncTime>();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->c1(), t0);
  EXPECT_FALSE(requests[0]->has_s1());
  EXPECT_TRUE(system->clockTimerRunning());

  runtime.advance(10000);
  EXPECT_EQ(model->serverTime(), T + 10000);

  // An answer: s1 plus half the round trip.
  const int64_t C = requests[0]->c1();
  // The round trip is 400 ms, so the time becomes T + 50 + 200 = T + 250. The clock had already
  // run to T + 10000: an answer replaces the time outright and may set it back.
  deliverSync(C, T + 50, C + 400);
  EXPECT_EQ(model->serverTime(), T + 50 + 200);
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 1u);  // no request follows an answer

  // Unusable samples change nothing: no s1, or times no clock can show.
  deliverSync(C, std::nullopt, C + 400);
  EXPECT_EQ(model->serverTime(), T + 250);
  EXPECT_TRUE(traces.contains("without c1 or s1"));
  struct Bad {
    int64_t c1, s1;
  } bad[] = {
      {C, INT64_MAX}, {INT64_MIN, T}, {INT64_MAX, T}, {0, -1}, {0, INT64_MAX}, {-5, T},
  };
  // The trace is emptied before each sample, so the message found must come from that sample. The
  // manual clock stands still, so the server time has to stay at exactly T + 250.
  for (const auto& b : bad) {
    traces.clear();
    deliverSync(b.c1, b.s1, C + 400);
    EXPECT_EQ(model->serverTime(), T + 250) << b.c1 << " " << b.s1;
    EXPECT_TRUE(traces.contains("out of range")) << b.c1 << " " << b.s1;
  }
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 1u);

  // The 10 seconds from before and these 40 make 50 since the first request. The answer in between
  // did not start the period anew.
  runtime.advance(40000);  // 50 s since the first request
  ASSERT_EQ(sentOf<xp::req::SyncTime>().size(), 2u);
  EXPECT_EQ(sentOf<xp::req::SyncTime>()[1]->c1(), t0 + 50000);

  // A reset (a restart) stops the timer with the session; a later login's
  // first sample sends one request and starts one timer again.
  system->reset();
  model->reset();
  EXPECT_FALSE(system->clockTimerRunning());
  // A full period without a timer sends nothing, and with the model reset the server time is the
  // device's again.
  runtime.advance(50000);
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 2u);
  EXPECT_EQ(model->serverTime(), clock->epochMs());
  deliverSync(0, T, clock->epochMs());
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 3u);
  // One more request per period, 4 and then 5: a timer left over from before the reset would add
  // extra ones.
  runtime.advance(50000);
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 4u);
  runtime.advance(50000);
  EXPECT_EQ(sentOf<xp::req::SyncTime>().size(), 5u);
}

// A lost session: the cycle goes on (a later login's session uses it) but
// writes nothing into a socket that is not connected.
TEST_F(SystemControllerTest, TheClockCycleWritesNothingWhileTheSessionIsNotConnected) {
  net::XNet session;
  // The context only borrows the session, which ends with this test while the context lives on, so
  // the pointer is cleared on the last line.
  context.ctx.netPtr = &session;
  deliverSync(0, 1800000000000, clock->epochMs());
  EXPECT_TRUE(system->clockTimerRunning());
  runtime.advance(3 * SystemController::SyncTimeIntervalMs);
  EXPECT_TRUE(sentOf<xp::req::SyncTime>().empty());
  EXPECT_TRUE(system->clockTimerRunning());
  // No failed send is traced either, so the cycle skips the request instead of trying it and
  // failing.
  EXPECT_FALSE(traces.contains("not sent"));
  context.ctx.netPtr = nullptr;
}

// Counts its resets and holds one watch.
class ProbeController : public controller::Controller {
 public:
  explicit ProbeController(std::string name) : Controller(std::move(name)) {}
  void reset() override {
    ++resets;
    Controller::reset();
  }
  int resets = 0;
  // Null until the test sets it, and no watch is made while it is null, so a reset has to follow
  // the setting.
  testing::FakeMessageSource* source = nullptr;

 protected:
  void initEventWatcher() override {
    if (source) watchMessage(*source, "xp.data.User", [](const xp::ProtoEvent&) {});
  }
};

struct FakeViews : view::RestartViews {
  void forceCloseAllThenShowLogin() override { ++calls; }
  int calls = 0;
};

TEST_F(SystemControllerTest, RestartResetsControllersAndModelsButKeepsTheServerList) {
  model::ModelManager models(model::ModelRegistry{
      {"System", model::modelFactory<SystemModel>("System")},
      {"JunZhu", model::modelFactory<model::Model>("JunZhu")},
  });
  // A second, separate game, because a restart works through the managers of its own context. It
  // shares only the store and the HTTP client with the fixture, and the context gets the
  // controllers' address once they exist, so that the restart can reach them.
  testing::TestContext game;
  game.ctx.store = store;
  game.ctx.http = http;
  game.ctx.modelsPtr = &models;
  controller::ControllerManager controllers(
      &game.ctx, controller::ControllerRegistry{
                     {"System", controller::controllerFactory<SystemController>("System")},
                     {"JunZhu", controller::controllerFactory<ProbeController>("JunZhu")},
                 });
  testing::FakeMessageSource own;  // the fixture's controller listens on the other one
  auto sys = controllers.systemController<SystemController>();
  auto probe = controllers.junZhuController<ProbeController>();
  probe->source = &own;
  probe->reset();
  game.ctx.controllersPtr = &controllers;
  FakeViews views;
  sys->setRestartViews(&views);
  sys->setMessageSource(&own);
  sys->reset();

  pugi::xml_document packaged;
  ASSERT_TRUE(
      packaged.load_string("<s updateURL=\"\" noticeURL=\"\"><Server name=\"a\"/><Server "
                           "name=\"b\" defaulthost=\"true\"/></s>"));
  int done = 0;
  sys->loadServerListFromXML(&packaged, [&] { ++done; });
  ASSERT_TRUE(turnLoopUntil([&] { return done > 0; }));
  auto systemModel = models.systemModel();
  auto current = systemModel->currentServer();
  ASSERT_NE(current, nullptr);
  // From here on, state is built up for the restart to clear: the clock, the server time, the
  // entered mark and a value in another model. The server list and the current server are what
  // must survive.
  sys->syncTime();
  systemModel->setServerTime(1800000000000);
  sys->enterGame();
  models.junZhuModel<model::Model>()->setValue("level", 12);
  const int resetsBefore = probe->resets;

  sys->restart();

  EXPECT_EQ(probe->resets, resetsBefore + 1);
  // One listener, not none and not two: the reset drops the old watch and makes it again.
  EXPECT_EQ(own.listenerCount("xp.data.User"), 1u);  // renewed, not doubled
  EXPECT_EQ(own.listenerCount("xp.req.SyncTime"), 1u);
  EXPECT_TRUE(models.junZhuModel<model::Model>()->getValue("level").isNull());
  // The system model is the same object as before, not a new one, and so is its current server.
  EXPECT_EQ(models.systemModel(), systemModel);
  EXPECT_EQ(systemModel->getSubModels(SystemModel::SubModelType_Server).size(), 2u);
  EXPECT_EQ(systemModel->currentServer(), current);
  EXPECT_FALSE(systemModel->hasEnterGame());
  EXPECT_EQ(systemModel->serverTime(), clock->epochMs());
  EXPECT_FALSE(sys->clockTimerRunning());  // the clock belongs to the session that ended
  EXPECT_EQ(game.sessionCloses, 1);
  EXPECT_EQ(views.calls, 1);

  game.sent.clear();
  // The entered mark is gone, so the next login sends its EnterGame again.
  sys->enterGame();
  EXPECT_EQ(game.sentOf<xp::req::EnterGame>().size(), 1u);
}

}  // namespace
}  // namespace quorvel
