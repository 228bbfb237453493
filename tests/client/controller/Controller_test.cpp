/*
 * Checks how a controller takes up and gives back its listeners, and how present wire fields
 * become a model update. Two small controllers subscribe in initEventWatcher and count what
 * reaches them, while the tests drive creation, reset, init and dispose, then deliver messages
 * through a fake source or change the model. The field copy is tested apart from that:
 * pickupValidValue fills a Value::Record, which one setValues call hands to the model. Creation
 * already runs the subscriptions, so the source and model, and a Runtime where a timer is set,
 * must exist before the controller.
 */
#include "client/controller/Controller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/controller/FakeMessageSource.h"
#include "client/model/Model.h"
#include "platform/runtime/Runtime.h"
#include "xp/data.pb.h"
#include "xp/req.pb.h"

using namespace quorvel::controller;
using quorvel::model::Model;
using quorvel::testing::FakeMessageSource;
using quorvel::utils::Value;
using quorvel::utils::WireInt64;
namespace pb = google::protobuf;

namespace {
// A controller that subscribes to one message class and one model.
class WatchingController : public Controller {
 public:
  WatchingController(std::string name, FakeMessageSource& source, std::shared_ptr<Model> model)
      : Controller(std::move(name)), mSource(source), mModel(std::move(model)) {}
  using Controller::pickupValidValue;
  int messages = 0, changes = 0, watcherInits = 0, watcherDisposes = 0;

 protected:
  // Runs again on each init, so a reset that failed to drop the earlier listeners would show up as
  // messages or changes counted more than once.
  void initEventWatcher() override {
    ++watcherInits;
    watch<xp::data::User>(mSource, [this](const xp::data::User&) { ++messages; });
    watchModel(mModel, Model::CHANGE, [this](platform::display::Event&) { ++changes; });
  }
  // Only counts the call and removes nothing, so the listener counts the tests read depend on the
  // base class giving back what watch and watchModel took.
  void disposeEventWatcher() override { ++watcherDisposes; }

 private:
  // Held by reference and used only while subscribing, so the source must be alive whenever init
  // or reset runs.
  FakeMessageSource& mSource;
  std::shared_ptr<Model> mModel;
};

// A wire-like message built at run time: xp.test.User with a nested Award.
struct DynamicUser {
  DynamicUser() {
    pb::FileDescriptorProto file;
    // No syntax is set, which makes the file proto2: optional scalars track presence, and a field
    // set to 0 differs from one never set.
    file.set_name("dynamic_user.proto");
    file.set_package("xp.test");
    auto* award = file.add_message_type();
    award->set_name("Award");
    addField(award, "count", 1, pb::FieldDescriptorProto::TYPE_INT32);
    auto* user = file.add_message_type();
    user->set_name("User");
    addField(user, "type", 1, pb::FieldDescriptorProto::TYPE_INT32);
    addField(user, "level", 2, pb::FieldDescriptorProto::TYPE_INT32);
    addField(user, "lastTime", 3, pb::FieldDescriptorProto::TYPE_INT64);
    addField(user, "name", 4, pb::FieldDescriptorProto::TYPE_STRING);
    addField(user, "vip", 5, pb::FieldDescriptorProto::TYPE_BOOL);
    addField(user, "ids", 6, pb::FieldDescriptorProto::TYPE_INT64,
             pb::FieldDescriptorProto::LABEL_REPEATED);
    auto* f = addField(user, "award", 7, pb::FieldDescriptorProto::TYPE_MESSAGE);
    // The leading dot makes the name fully qualified, so it is resolved from the root and not
    // relative to the scope of User.
    f->set_type_name(".xp.test.Award");
    addField(user, "exp", 8, pb::FieldDescriptorProto::TYPE_INT32);
    const pb::FileDescriptor* built = pool.BuildFile(file);
    descriptor = built->FindMessageTypeByName("User");
    // The factory keeps the prototype; New() makes a separate message that the unique_ptr owns.
    message.reset(factory.GetPrototype(descriptor)->New());
  }
  // Returns the descriptor, still owned by its message type, so that a caller can add what only
  // some fields need, such as the type name of a nested message.
  static pb::FieldDescriptorProto* addField(
      pb::DescriptorProto* m, const char* name, int number, pb::FieldDescriptorProto::Type type,
      pb::FieldDescriptorProto::Label label = pb::FieldDescriptorProto::LABEL_OPTIONAL) {
    auto* f = m->add_field();
    f->set_name(name);
    f->set_number(number);
    f->set_type(type);
    f->set_label(label);
    return f;
  }
  const pb::FieldDescriptor* field(const char* name) const {
    return descriptor->FindFieldByName(name);
  }
  const pb::Reflection* reflection() const { return message->GetReflection(); }

  // The order of these members matters: they are destroyed in reverse, so the message goes before
  // the factory that made its type, and the factory before the pool it reads.
  pb::DescriptorPool pool;
  pb::DynamicMessageFactory factory{&pool};
  const pb::Descriptor* descriptor = nullptr;
  std::unique_ptr<pb::Message> message;
};
}  // namespace

TEST(Controller, CreationEndsSubscribedAndResetKeepsOneSubscription) {
  FakeMessageSource source;
  auto model = Model::create<Model>("JunZhu");
  auto c = Controller::create<WatchingController>("JunZhu", source, model);
  EXPECT_TRUE(c->inited());
  EXPECT_EQ(c->watcherInits, 1);
  for (int i = 0; i < 3; ++i) c->reset();
  EXPECT_EQ(source.listenerCount("xp.data.User"), 1u);
  source.deliver("xp.data.User", std::make_shared<xp::data::User>());
  model->setValue("level", 2);
  EXPECT_EQ(c->messages, 1);
  EXPECT_EQ(c->changes, 1);
  // One init from creation and one from each of three resets make 4; only the resets dispose,
  // which makes 3. The single delivery still counts once.
  EXPECT_EQ(c->watcherInits, 4);
  EXPECT_EQ(c->watcherDisposes, 3);
}

TEST(Controller, InitAndDisposeTwiceInARowDoNothingMore) {
  FakeMessageSource source;
  auto model = Model::create<Model>("JunZhu");
  auto c = Controller::create<WatchingController>("JunZhu", source, model);
  // Creation has already initialised the controller, so this call must not subscribe a second
  // time.
  c->init();
  EXPECT_EQ(c->watcherInits, 1);
  c->dispose();
  c->dispose();
  EXPECT_FALSE(c->inited());
  EXPECT_EQ(c->watcherDisposes, 1);
  EXPECT_EQ(source.listenerCount("xp.data.User"), 0u);
  source.deliver("xp.data.User", std::make_shared<xp::data::User>());
  model->setValue("level", 2);
  EXPECT_EQ(c->messages + c->changes, 0);
}

TEST(Controller, ListenersOfAControllerThatIsGoneDoNothing) {
  FakeMessageSource source;
  auto model = Model::create<Model>("JunZhu");
  auto c = Controller::create<WatchingController>("JunZhu", source, model);
  // Resets the pointer and not the controller, unlike c->reset(): no dispose is called by hand, so
  // destruction alone has to end the subscriptions.
  c.reset();
  source.deliver("xp.data.User",
                 std::make_shared<xp::data::User>());  // must not touch the destroyed controller
  model->setValue("level", 2);
  EXPECT_FALSE(model->hasEventListener(Model::CHANGE));
}

TEST(Controller, PickupValidValueByPresence) {
  struct Case {
    const char* what;
    bool judge;
    Value value;
    // With an absent value, true stores a null under the key, while false leaves the key out of
    // the update.
    bool noneForDel;
    bool hasKey;
    // Compared only when hasKey is true, since there is nothing to look up otherwise.
    Value stored;
  } cases[] = {
      {"present", true, 5, false, true, 5},
      {"present zero", true, 0, false, true, 0},
      {"present empty text", true, "", false, true, ""},
      {"absent", false, 5, false, false, Value()},
      {"absent, none for delete", false, 5, true, true, Value()},
  };
  for (const auto& c : cases) {
    Value::Record update;
    WatchingController::pickupValidValue(c.judge, "k", c.value, update, c.noneForDel);
    EXPECT_EQ(update.count("k") > 0, c.hasKey) << c.what;
    if (c.hasKey) {
      EXPECT_EQ(update.at("k"), c.stored) << c.what;
    }
  }
  Value::Record update;
  // Far above the 32-bit limit of about 2.1 billion, so a narrowed integer would not come back
  // equal.
  const int64_t ms = 1735200000123;
  WatchingController::pickupValidValue(true, "lastTime", WireInt64{ms}, update);
  ASSERT_TRUE(update.at("lastTime").isInt());
  EXPECT_EQ(update.at("lastTime").asInt(), ms);
}

TEST(Controller, PickupThroughReflectionFeedsOneModelUpdate) {
  DynamicUser user;
  auto* r = user.reflection();
  auto& m = *user.message;
  r->SetInt32(&m, user.field("level"), 5);
  r->SetInt32(&m, user.field("exp"), 0);  // present zero: the model drops the key
  // 9007199254740993 is the first whole number a double cannot hold; a detour through double would
  // give 9007199254740992 and fail the checks below.
  const int64_t big = (int64_t{1} << 53) + 1;
  r->SetInt64(&m, user.field("lastTime"), big);
  r->SetString(&m, user.field("name"), "曹操");
  r->AddInt64(&m, user.field("ids"), 7);
  r->AddInt64(&m, user.field("ids"), big);
  auto* award = r->MutableMessage(&m, user.field("award"));
  award->GetReflection()->SetInt32(award, award->GetDescriptor()->FindFieldByName("count"), 3);

  auto model = Model::create<Model>("JunZhu");
  // Set before the listener is added, so these starting values are not counted as a change.
  model->setValues({{"level", 4}, {"exp", 10}, {"vip", true}});
  Value::Record update;
  WatchingController::pickupValidValue(m, "level", "level", update);
  WatchingController::pickupValidValue(m, "exp", "exp", update);
  WatchingController::pickupValidValue(m, "lastTime", "lastTime", update);
  // The wire field comes first and the model key second; here they differ, so the value must land
  // under kingName.
  WatchingController::pickupValidValue(m, "name", "kingName", update);
  WatchingController::pickupValidValue(m, "vip", "vip", update);  // absent: kept as it was
  WatchingController::pickupValidValue(m, "ids", "ids", update);
  WatchingController::pickupValidValue(m, "award", "award", update);
  EXPECT_FALSE(update.count("vip"));
  int changes = 0;
  auto counting =
      model->addEventListener(Model::CHANGE, [&](platform::display::Event&) { ++changes; });
  model->setValues(update);

  EXPECT_EQ(changes, 1);
  EXPECT_EQ(model->getValue("level"), Value(5));
  // The update carried exp as 0, and the model turned its old 10 into no value at all.
  EXPECT_TRUE(model->getValue("exp").isNull());
  EXPECT_EQ(model->getValue("lastTime").asInt(), big);
  EXPECT_EQ(model->getValue("kingName"), Value("曹操"));
  EXPECT_EQ(model->getValue("vip"), Value(true));
  EXPECT_EQ(model->getValue("ids"), Value(Value::List{7, big}));
  const auto& copied = model->getValue("award").asMessage();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied.get(), award);  // a copy that outlives the wire message
  EXPECT_EQ(
      copied->GetReflection()->GetInt32(*copied, copied->GetDescriptor()->FindFieldByName("count")),
      3);

  Value::Record del;
  // A repeated field has no presence flag of its own; once emptied it counts as absent, and the
  // true passed below turns that into a null.
  r->ClearField(&m, user.field("ids"));
  WatchingController::pickupValidValue(m, "ids", "ids", del, true);
  ASSERT_TRUE(del.count("ids"));
  EXPECT_TRUE(del.at("ids").isNull());
  // A name the message type does not have is an error, unlike a known field that is merely absent.
  EXPECT_THROW(WatchingController::pickupValidValue(m, "nope", "nope", del), std::invalid_argument);
}

namespace {
// Written on the primitives alone: no removal code of its own.
class TypedController : public Controller {
 public:
  TypedController(FakeMessageSource& source, std::shared_ptr<Model> model)
      : Controller("Typed"), mSource(source), mModel(std::move(model)) {}
  std::vector<int> levels;
  int gemMounts = 0, ticks = 0;

 protected:
  void initEventWatcher() override {
    watch<xp::data::ReqResult>(
        mSource, [this](const xp::data::ReqResult& r, const quorvel::xp::ProtoEvent&) {
          // Message types and the -1 of a model change go into one vector, so a test can check
          // their order as well as their number.
          levels.push_back(r.reqtype());
        });
    watch<xp::req::GemMount>(mSource, [this](const xp::req::GemMount&) { ++gemMounts; });
    watchModel(mModel, Model::CHANGE, [this](platform::display::Event&) { levels.push_back(-1); });
    // Adding the timer to scope() ties it to the subscriptions, so dispose ends it too.
    // Runtime::current() is asked at each init, so a Runtime has to exist by then.
    scope() += platform::runtime::Runtime::current().timers().setInterval(100, [this] { ++ticks; });
  }

 private:
  FakeMessageSource& mSource;
  std::shared_ptr<Model> mModel;
};
}  // namespace

TEST(Controller, TypedWatchGetsItsClassOnlyAndDisposeRemovesEverything) {
  platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
  FakeMessageSource source;
  auto model = Model::create<Model>("JunZhu");
  auto c = Controller::create<TypedController>(source, model);
  auto result = std::make_shared<xp::data::ReqResult>();
  result->set_reqtype(7);
  source.deliver("xp.data.ReqResult", result);
  // MoveItems shares GemMount's type id: a GemMount listener must not get it.
  source.deliver("xp.req.GemMount", std::make_shared<xp::req::MoveItems>());
  source.deliver("xp.req.GemMount", std::make_shared<xp::req::GemMount>());
  model->setValue("level", 2);
  // An interval of 100 ms fires at 100 and 200 within 250 ms, hence the 2 ticks expected; the next
  // would be due at 300.
  runtime.advance(250);
  EXPECT_EQ(c->levels, (std::vector<int>{7, -1}));
  EXPECT_EQ(c->gemMounts, 1);
  EXPECT_EQ(c->ticks, 2);

  c->dispose();
  EXPECT_EQ(source.listenerCount("xp.data.ReqResult") + source.listenerCount("xp.req.GemMount"),
            0u);
  EXPECT_FALSE(model->hasEventListener(Model::CHANGE));
  EXPECT_EQ(runtime.timers().pending(), 0u);
  c->init();
  source.deliver("xp.data.ReqResult", result);
  // The second 7 shows that init after dispose subscribes afresh, and that the message arrives
  // once.
  EXPECT_EQ(c->levels, (std::vector<int>{7, -1, 7}));
}

TEST(Controller, OutlivingItsSourceAndModelTouchesNeither) {
  // Torn down in every order: the session first, the model first, the
  // controller first. ASan reports any touch of what is gone.
  for (int order = 0; order < 3; ++order) {
    platform::runtime::Runtime runtime(std::make_shared<platform::runtime::ManualClock>());
    auto source = std::make_unique<FakeMessageSource>();
    auto model = Model::create<Model>("JunZhu");
    auto c = Controller::create<TypedController>(*source, model);
    // The controller still holds subscriptions to this source, so the dispose below has to release
    // them after the listener lists are gone.
    if (order == 0) source.reset();
    if (order == 1) model.reset();
    if (order == 2) c.reset();
    if (c) {
      c->dispose();
      c.reset();
    }
    if (source) source->deliver("xp.data.ReqResult", std::make_shared<xp::data::ReqResult>());
    if (model) model->setValue("level", 3);
    // Long enough for five ticks of the 100 ms timer, so a timer that survived its controller
    // would run here.
    runtime.advance(500);
    EXPECT_EQ(runtime.timers().pending(), 0u) << order;
  }
}
