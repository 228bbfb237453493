// --server HOST:PORT: the address it takes, and the entry that stays first
// and current whichever server list the system controller reads.
#include "client/automation/ServerOverride.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "client/controller/FakeMessageSource.h"
#include "client/controller/SystemController.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "platform/net/HttpClient.h"
#include "platform/store/LocalStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualRuntime.h"
#include "support/TestContext.h"

namespace fs = std::filesystem;

namespace {
using quorvel::automation::ServerAddress;
using quorvel::automation::ServerOverride;
using quorvel::controller::SystemController;
using quorvel::model::ServerModel;
using quorvel::model::SystemModel;
using testsupport::LoopbackHttpServer;
using testsupport::turnLoopUntil;

TEST(ServerAddress, TakesHostColonPortAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // The accepted ports include both ends of the range, 1 and 65535. An IPv6 host needs its
  // brackets, or its last colon could not be told from the port's. Ten digits are refused even
  // though 0000007001 would come to a valid port.
  const Case cases[] = {
      {"127.0.0.1:7001", true, "127.0.0.1", 7001},
      {"game.example.org:1", true, "game.example.org", 1},
      {"localhost:65535", true, "localhost", 65535},
      {"[::1]:7001", true, "::1", 7001},
      {"127.0.0.1", false, "", 0},
      {"127.0.0.1:", false, "", 0},
      {":7001", false, "", 0},
      {"127.0.0.1:0", false, "", 0},
      {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:70a", false, "", 0},
      {"127.0.0.1:+70", false, "", 0},
      {"127.0.0.1:0000007001", false, "", 0},
      {"::1:7001", false, "", 0},
      {"[::1:7001", false, "", 0},
      {"my host:7001", false, "", 0},
      {"", false, "", 0},
  };
  // A refused text skips the comparisons, so the empty host and zero port in those rows are mere
  // fillers.
  for (const auto& c : cases) {
    auto a = ServerAddress::parse(c.text);
    ASSERT_EQ(a.has_value(), c.ok) << c.text;
    if (!a) continue;
    EXPECT_EQ(a->host, c.host) << c.text;
    EXPECT_EQ(a->port, c.port) << c.text;
    // The address writes itself back as it was given, so the brackets that host leaves out have to
    // return around ::1.
    EXPECT_EQ(a->text(), c.text);
  }
}

// Runs the real SystemController against a loopback HTTP server and a store in a temporary folder.
// The override under test is made by each test and works on the same model as the controller.
struct ServerOverrideTest : peertest::ManualRuntime {
  ServerOverrideTest() {
    // mkdtemp writes the name it chose over the X's in place, so it needs a writable buffer. If it
    // fails, folder stays empty.
    std::string pattern = (fs::temp_directory_path() / "qv_override_XXXXXX").string();
    if (::mkdtemp(pattern.data())) folder = pattern;
    // The context keeps a bare pointer to models, and the controller is given one to source. Both
    // members are declared before context and system and so outlive them.
    context.ctx.modelsPtr = &models;
    context.ctx.store = std::make_shared<platform::store::LocalStore>(folder);
    context.ctx.http = std::make_shared<platform::net::HttpClient>(runtime);
    system = context.make<SystemController>();
    system->setMessageSource(&source);
    system->reset();
  }
  ~ServerOverrideTest() override {
    // The controller is let go before the folder is deleted under the store it was given.
    system.reset();
    fs::remove_all(folder);
  }

  // Reads the list the way start-up does: the packaged one, replaced by the
  // fetched one when the fetch answers.
  void loadList(const LoopbackHttpServer::Reply& fetched) {
    // Routed again at each call, so a test can load twice and get a different answer the second
    // time.
    http.route("/list.xml", fetched);
    http.route("/notice.xml", {404, ""});
    const std::string xml = "<servers updateURL=\"" + http.url("/list.xml") + "\" noticeURL=\"" +
                            http.url("/notice.xml") +
                            "\"><Server name=\"packaged\" host=\"10.0.0.1\" port=\"7001\" "
                            "defaulthost=\"true\"/><Server name=\"second\"/></servers>";
    // Its entry "packaged" is marked as the default, so the override has to win against a default
    // that the list itself names.
    pugi::xml_document packaged;
    // A failed ASSERT leaves this function but not the test that called it, which then goes on
    // with the list it had.
    ASSERT_TRUE(packaged.load_string(xml.c_str()));
    bool done = false;
    system->loadServerListFromXML(&packaged, [&] { done = true; });
    ASSERT_TRUE(turnLoopUntil([&] { return done; }));
    runtime.runOnce();  // the turn after the list: the override's poll
  }

  // Keeps the model's order, as the tests check that the override's entry comes first.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& s : model->getSubModels(SystemModel::SubModelType_Server))
      out.push_back(std::static_pointer_cast<ServerModel>(s)->serverName());
    return out;
  }
  std::string current() const {
    return model->currentServer() ? model->currentServer()->serverName() : "";
  }

  fs::path folder;
  LoopbackHttpServer http;
  quorvel::testing::FakeMessageSource source;
  // One model for everything: the registry's factory below returns this same object instead of
  // making a new one, so what the controller loads is what the override and the tests see.
  std::shared_ptr<SystemModel> model = quorvel::model::Model::create<SystemModel>();
  quorvel::model::ModelManager models{
      quorvel::model::ModelRegistry{{"System", [this] { return model; }}}};
  quorvel::testing::TestContext context;
  std::shared_ptr<SystemController> system;
};

TEST_F(ServerOverrideTest, TheServerIsFirstAndCurrentInThePackagedAndInAFetchedList) {
  // Made before any list exists and kept through both cases. It has to add its entry again after
  // the second reading, and the exact lists would show an entry added twice.
  ServerOverride over(runtime, *ServerAddress::parse("127.0.0.1:4567"), [this] { return model; });
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply fetched;
    std::vector<std::string> servers;
  };
  // A 404 leaves the packaged list in place; a 200 replaces it with f1 and f2, where f1 is again
  // marked as the default.
  const std::vector<Case> cases = {
      {"packaged", {404, ""}, {"127.0.0.1:4567", "packaged", "second"}},
      {"fetched",
       {200, "<servers><Server name=\"f1\" defaulthost=\"true\"/><Server name=\"f2\"/></servers>"},
       {"127.0.0.1:4567", "f1", "f2"}},
  };
  for (const auto& c : cases) {
    loadList(c.fetched);
    EXPECT_EQ(names(), c.servers) << c.name;
    EXPECT_EQ(current(), "127.0.0.1:4567") << c.name;
    auto chosen = model->currentServer();
    ASSERT_TRUE(chosen) << c.name;
    EXPECT_EQ(chosen->host(), "127.0.0.1") << c.name;
    EXPECT_EQ(chosen->port(), 4567) << c.name;
    // The server choice preselects the default: only this one is.
    for (const auto& s : model->getSubModels(SystemModel::SubModelType_Server))
      EXPECT_EQ(std::static_pointer_cast<ServerModel>(s)->isDefault(), s == chosen) << c.name;
  }
}

TEST_F(ServerOverrideTest, ThePlayersChoiceStandsUntilTheListIsReadAgain) {
  ServerOverride over(runtime, *ServerAddress::parse("127.0.0.1:4567"), [this] { return model; });
  loadList({404, ""});
  // The player picks another server: the override leaves it.
  model->setCurrentServer(std::static_pointer_cast<ServerModel>(
      model->getSubModels(SystemModel::SubModelType_Server)[1]));
  // Several turns give the override's poll the chance to take the choice back, which it must not
  // do.
  for (int i = 0; i < 5; ++i) runtime.runOnce();
  EXPECT_EQ(current(), "packaged");
  // False means there was nothing to change: the entry is still in the list, even though another
  // server is current.
  EXPECT_FALSE(over.apply());
  loadList({404, ""});
  EXPECT_EQ(current(), "127.0.0.1:4567");
  // The override and the two packaged servers; the second reading has not left a second copy of
  // the entry.
  EXPECT_EQ(names().size(), 3u);
}

}  // namespace
