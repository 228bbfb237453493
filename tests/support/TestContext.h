#pragma once
// The game's context made of stand-ins, for controller and screen tests: a
// session that records what is sent and delivers what the test pushes, and
// slots for whatever else a test makes (its screen manager, models, texts,
// store). A controller given this context before its first reset watches
// and sends through it.
#include <google/protobuf/message.h>

#include <memory>
#include <utility>
#include <vector>

#include "client/Context.h"
#include "client/controller/FakeMessageSource.h"
#include "platform/runtime/Runtime.h"

namespace quorvel::testing {

class TestContext {
 public:
  TestContext() {
    ctx.messagesPtr = &source;
    ctx.send = [this](const google::protobuf::Message& m) {
      std::shared_ptr<google::protobuf::Message> copy(m.New());
      copy->CopyFrom(m);
      sent.push_back(std::move(copy));
      return true;
    };
    ctx.closeSession = [this] { ++sessionCloses; };
    ctx.runtimePtr = &platform::runtime::Runtime::current();
  }
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  // Makes a controller on this context and resets it, as the controller
  // manager does.
  template <typename T, typename... Args>
  std::shared_ptr<T> make(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    controller->setContext(&ctx);
    controller->reset();
    return controller;
  }

  // What was sent of one class, in order.
  template <typename T>
  std::vector<std::shared_ptr<T>> sentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& m : sent)
      if (auto t = std::dynamic_pointer_cast<T>(m)) out.push_back(t);
    return out;
  }

  Context ctx;
  FakeMessageSource source;
  std::vector<std::shared_ptr<google::protobuf::Message>> sent;
  int sessionCloses = 0;
};

}  // namespace quorvel::testing
