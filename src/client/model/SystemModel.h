#pragma once
// The system services' state: the server entries (sub-models of type
// "server"), the server for the next login, the estimated server clock and
// whether this login has entered the game. Its reset keeps the entries and
// the current server and clears only the clock and the entered-game flag, so
// a restart keeps the server list.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "client/model/Model.h"

namespace quorvel::model {

class ServerModel;

class SystemModel : public Model {
 public:
  static constexpr const char* SubModelType_Server = "server";

  // The last server time sample and the device time it was stored at, in
  // milliseconds since the epoch; read serverTime(), not these.
  static constexpr Key<int64_t> ServerTime{"serverTime"};
  static constexpr Key<int64_t> SyncTime{"syncTime"};
  static constexpr Key<bool> HasEnterGame{"hasEnterGame"};
  static constexpr auto Keys = std::tuple{ServerTime, SyncTime, HasEnterGame};

  explicit SystemModel(std::string name = "System");

  void reset() override;

  // The estimated server time in milliseconds since the epoch: the device's
  // time until a sample is stored, then the sample plus the device time
  // elapsed since it was stored.
  int64_t serverTime() const;
  // Stores the sample under "serverTime" (0 removes it) and the device time
  // under "syncTime".
  void setServerTime(int64_t ms);

  bool hasEnterGame() const { return get(HasEnterGame); }
  void setHasEnterGame(bool entered) { set(HasEnterGame, entered); }

  const std::shared_ptr<ServerModel>& currentServer() const { return mCurrentServer; }
  void setCurrentServer(std::shared_ptr<ServerModel> server) { mCurrentServer = std::move(server); }

 private:
  static int64_t deviceTime();
  std::shared_ptr<ServerModel> mCurrentServer;
};

}  // namespace quorvel::model
