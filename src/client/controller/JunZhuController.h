#pragma once
// Keeps the lord model in step with the server: every xp.data.User, pushed on
// its own or carried by the login result, is copied into it in one update.
#include <memory>
#include <string>

#include "client/controller/Controller.h"

namespace xp::data {
class User;
}
namespace quorvel::model {
class JunZhuModel;
}

namespace quorvel::controller {

class JunZhuController : public Controller {
 public:
  explicit JunZhuController(std::string name = "JunZhu");

  // Copies each field the message carries (by its presence) into one update
  // and applies it with one setValues, so the model dispatches one "change";
  // without a message nothing happens.
  void updateJunZhuModel(const ::xp::data::User* user);

  // The update the message makes: its present fields under their model
  // keys, as they came off the wire.
  static Value::Record userUpdate(const ::xp::data::User& user);

 protected:
  void initEventWatcher() override;
};

}  // namespace quorvel::controller
