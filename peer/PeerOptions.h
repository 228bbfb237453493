#pragma once
// How the stand-in server behaves; each switch plays one way a real server
// ends or refuses a session.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "peer/Scenario.h"

namespace peer {

struct PeerOptions {
  // 0 takes a free port; the server always binds 127.0.0.1.
  int port = 0;
  Scenario scenario;
  // Bind the port but accept nothing: every connection is refused.
  bool refuse = false;
  // Accept, then end the connection at once.
  bool closeAfterAccept = false;
  // Answer the client's response with a key exchange carrying this code.
  std::optional<int> keyExchangeError;
  // End the connection right after sending the key exchange.
  bool dropAfterKeyExchange = false;
  // After the login messages, send a kick with this code and end the connection.
  std::optional<int> kickAfterLogin;
  // When set, the response must name this account and carry these password
  // bytes under the challenge; otherwise the key exchange answers code 10.
  std::optional<std::string> account;
  std::string passwordBytes;

  // The received messages kept for tests: the last keepReceived of them, and
  // no more than keepReceivedBytes (as they travelled).
  size_t keepReceived = 1000;
  size_t keepReceivedBytes = 16u * 1024 * 1024;
  // A longer frame from the client breaks its connection; this also bounds
  // what a connection buffers of a frame still arriving.
  uint32_t maxFrameBytes = 1024 * 1024;
  // What one connection handles at a time (a read, or a turn of the loop
  // after it), so that timers run between the slices of a flood.
  size_t framesPerTurn = 256;
  size_t bytesPerTurn = 1024 * 1024;
};

}  // namespace peer
