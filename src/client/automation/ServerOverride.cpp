/*
 * Splits a HOST:PORT text into a checked address and keeps an entry for that address in the system
 * model's server list. The constructor falls back to the running game's model and registers a
 * frame poller for apply(). That call does nothing while there is no model or the entry is still
 * found under its name, so a rebuilt list gets the entry back on a later turn and a server chosen
 * in between is left alone.
 */
#include "client/automation/ServerOverride.h"

#include <cctype>

#include "client/Game.h"
#include "client/controller/ServerListDocument.h"
#include "client/model/Model.h"
#include "client/model/ModelManager.h"
#include "client/model/ServerModel.h"
#include "client/model/SystemModel.h"
#include "platform/runtime/Trace.h"

namespace quorvel::automation {

std::optional<ServerAddress> ServerAddress::parse(const std::string& text) {
  // The last colon splits, so "[::1]:8080" gives the host "[::1]" and the port "8080". An
  // unbracketed "::1" splits into ":" and "1" and is refused below, because a colon is left in the
  // host.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  ServerAddress a;
  a.host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  if (a.host.front() == '[') {
    if (a.host.size() < 3 || a.host.back() != ']') return std::nullopt;
    a.host = a.host.substr(1, a.host.size() - 2);
  } else if (a.host.find(':') != std::string::npos) {
    return std::nullopt;
  }
  for (unsigned char c : a.host)
    if (std::isspace(c) || std::iscntrl(c) || c == '[' || c == ']' || c == '/') return std::nullopt;
  // Five digits at most keep the sum at 99999 or less, so it cannot overflow before the range
  // check. Leading zeros pass: "00080" is port 80.
  if (port.empty() || port.size() > 5) return std::nullopt;
  int value = 0;
  for (unsigned char c : port) {
    if (!std::isdigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  a.port = value;
  return a;
}

std::string ServerAddress::text() const {
  const bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

ServerOverride::ServerOverride(platform::runtime::Runtime& runtime, ServerAddress address,
                               std::function<std::shared_ptr<model::SystemModel>()> model)
    : mRuntime(runtime), mAddress(std::move(address)), mModel(std::move(model)) {
  if (!mModel)
    mModel = []() -> std::shared_ptr<model::SystemModel> {
      auto* game = Game::instance();
      auto* models = game ? game->modelManager() : nullptr;
      return models ? models->systemModel() : nullptr;
    };
  mPoller = mRuntime.addPoller(platform::runtime::Phase::Frame, [this] { apply(); });
}

ServerOverride::~ServerOverride() = default;

bool ServerOverride::apply() {
  auto system = mModel();
  if (!system || system->getSubModel(EntryName)) return false;
  controller::ServerEntry entry;
  entry.name = mAddress.text();
  entry.host = mAddress.host;
  entry.port = mAddress.port;
  entry.isDefault = true;
  auto server = model::Model::create<model::ServerModel>(EntryName);
  server->fill(entry);
  system->addSubModel(model::SystemModel::SubModelType_Server, server);
  // The only default, so that the server choice preselects it as well.
  for (const auto& other : system->getSubModels(model::SystemModel::SubModelType_Server))
    if (other != server && other->getValue("isDefault").asBool())
      other->setValue("isDefault", false);
  system->setCurrentServer(server);
  platform::runtime::trace("server: " + entry.name + " first in the list and current");
  return true;
}

}  // namespace quorvel::automation
