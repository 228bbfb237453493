#pragma once
// The stand-in's web server on 127.0.0.1: answers GET /NAME with the file
// NAME of one folder, so that a road can serve the client's server list and
// notice as a real deployment's web server would. Only plain names are
// served (letters, digits, '.', '_' and '-', not starting with '.'): no
// request reaches outside the folder. Anything else is 404; a request head
// past MaxRequestBytes ends its connection unanswered.
#include <asio/ip/tcp.hpp>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Scope.h"

namespace peer {

class WebFiles {
 public:
  static constexpr size_t MaxRequestBytes = 8192;

  // Binds a free port at once; throws std::system_error when it cannot.
  explicit WebFiles(std::filesystem::path folder);
  ~WebFiles();
  WebFiles(const WebFiles&) = delete;
  WebFiles& operator=(const WebFiles&) = delete;

  int port() const { return mPort; }
  // The file a request's target names, or nothing for a target that is no
  // plain name of the folder.
  static std::string fileName(std::string_view target);

 private:
  struct Connection;
  void accept();
  void answer(const std::shared_ptr<Connection>& c, std::string_view requestHead);
  void drop(const std::shared_ptr<Connection>& c);

  std::filesystem::path mFolder;
  asio::ip::tcp::acceptor mAcceptor;
  int mPort = 0;
  std::vector<std::shared_ptr<Connection>> mConnections;
  platform::runtime::Scope mScope;
};

}  // namespace peer
