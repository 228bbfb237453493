#include "client/controller/JunZhuController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/model/JunZhuModel.h"
#include "client/model/ModelFactory.h"
#include "client/model/ModelManager.h"
#include "client/xp/Messages.h"
#include "platform/runtime/Runtime.h"
#include "support/TestContext.h"

namespace quorvel {
namespace {
using controller::Controller;
using controller::JunZhuController;
using google::protobuf::FieldDescriptor;
using model::JunZhuModel;
using model::Model;
using utils::Value;

struct JunZhuControllerTest : ::testing::Test {
  JunZhuControllerTest() {
    context.ctx.modelsPtr = &models;
    lord = models.junZhuModel();
    junZhu = context.make<JunZhuController>();
    changeSub = lord->addEventListener(Model::CHANGE, [this](platform::display::Event& e) {
      changes.push_back(e.dataAs<Value>()->asRecord());
    });
  }
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
  model::ModelManager models{
      model::ModelRegistry{{"JunZhu", model::modelFactory<JunZhuModel>("JunZhu")}}};
  testing::TestContext context;
  testing::FakeMessageSource& session = context.source;
  std::shared_ptr<JunZhuModel> lord;
  std::shared_ptr<JunZhuController> junZhu;
  std::vector<Value::Record> changes;
  platform::runtime::Subscription changeSub;
};

// The model key of a wire field: its own name but for the two renamed ones.
std::string modelKey(const std::string& field) {
  if (field == "name") return "kingName";
  if (field == "head") return "figure";
  return field;
}

// Every optional field of the message, set alone, reaches the model under its
// key in one change whose record holds that key and nothing else of the lord.
TEST_F(JunZhuControllerTest, EachFieldAloneArrivesUnderItsKeyInOneChange) {
  const auto* descriptor = ::xp::data::User::descriptor();
  ASSERT_EQ(descriptor->field_count(), 36);
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* f = descriptor->field(i);
    if (f->name() == "type") continue;
    ::xp::data::User user;
    const auto* r = user.GetReflection();
    Value expected;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&user, f, (int64_t{1} << 53) + 1 + i);  // beyond a double's exact range
        expected = Value((int64_t{1} << 53) + 1 + i);
        break;
      case FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&user, f, 100 + i);
        expected = Value(100 + i);
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&user, f, "孙权");
        expected = Value("孙权");
        break;
      default:
        FAIL() << "a field of a kind the copy was not written for: " << f->name();
    }
    changes.clear();
    junZhu->updateJunZhuModel(&user);
    ASSERT_EQ(changes.size(), 1u) << f->name();
    const auto& record = changes[0];
    EXPECT_EQ(record.size(), 3u) << f->name();  // model, name and the one key
    EXPECT_EQ(record.at("name"), Value("JunZhu"));
    const std::string key = modelKey(f->name());
    ASSERT_TRUE(record.count(key)) << f->name();
    EXPECT_EQ(record.at(key), expected) << f->name();
    EXPECT_EQ(lord->getValue(key), expected) << f->name();
  }
  EXPECT_EQ(lord->kingName(), "孙权");
  EXPECT_TRUE(lord->firstEnter());
}

// A message with many fields is still one change; fields it lacks keep their
// values, a zero removes its key, and a message with no optional field
// dispatches a change that names no key.
TEST_F(JunZhuControllerTest, OneMessageIsOneChangeAndAbsentFieldsKeepTheirValues) {
  ::xp::data::User first;
  first.set_id(7);
  first.set_name("刘备");
  first.set_level(5);
  first.set_gold(300);
  first.set_actionpoint(40);
  junZhu->updateJunZhuModel(&first);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].size(), 7u);

  ::xp::data::User second;
  second.set_gold(0);
  second.set_oneoff(16);
  junZhu->updateJunZhuModel(&second);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].at("gold"), Value(0));
  EXPECT_TRUE(lord->getValue("gold").isNull());
  EXPECT_EQ(lord->gold(), 0);
  EXPECT_EQ(lord->getValue("actionPoint"), Value(40));
  EXPECT_EQ(lord->kingName(), "刘备");
  EXPECT_EQ(lord->level(), 5);
  EXPECT_TRUE(lord->hasGotActivationCodeGift());

  ::xp::data::User bare;
  junZhu->updateJunZhuModel(&bare);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[2].size(), 2u);  // model and name only

  junZhu->updateJunZhuModel(nullptr);
  EXPECT_EQ(changes.size(), 3u);
}

// Each pushed lord message is copied, once however often the controller is
// reset; a disposed controller copies nothing.
TEST_F(JunZhuControllerTest, PushedLordMessagesAreCopiedOnceAcrossResets) {
  junZhu->reset();
  junZhu->reset();
  EXPECT_EQ(session.listenerCount("xp.data.User"), 1u);
  auto user = std::make_shared<::xp::data::User>();
  user->set_money(1234);
  session.deliver("xp.data.User", user);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(lord->money(), 1234);
  junZhu->dispose();
  session.deliver("xp.data.User", user);
  EXPECT_EQ(changes.size(), 1u);
}

// The copy takes what the message carries and nothing else: with every
// optional field but one set, the update holds every key but that one's, and
// the model keeps the value it had there.
TEST_F(JunZhuControllerTest, TheCopyTakesOnlyThePresentFields) {
  const auto* descriptor = ::xp::data::User::descriptor();
  for (int skip = 0; skip < descriptor->field_count(); ++skip) {
    const FieldDescriptor* skipped = descriptor->field(skip);
    if (skipped->name() == "type") continue;
    ::xp::data::User user;
    const auto* r = user.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const FieldDescriptor* f = descriptor->field(i);
      if (i == skip || f->name() == "type") continue;
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT64) r->SetInt64(&user, f, 2);
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) r->SetInt32(&user, f, 2);
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) r->SetString(&user, f, "2");
    }
    const Value::Record update = JunZhuController::userUpdate(user);
    EXPECT_EQ(update.size(), static_cast<size_t>(descriptor->field_count() - 2)) << skipped->name();
    EXPECT_FALSE(update.count(modelKey(skipped->name()))) << skipped->name();

    const std::string key = modelKey(skipped->name());
    lord->setValues({{key, 77}});
    junZhu->updateJunZhuModel(&user);
    EXPECT_EQ(lord->getValue(key), Value(77)) << skipped->name();
  }
}

}  // namespace
}  // namespace quorvel
