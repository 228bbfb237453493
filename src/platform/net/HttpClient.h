#pragma once
// HTTP GET on the main loop through libcurl's multi interface: a poller of
// the runtime drives the transfers each turn, so nothing blocks and no thread
// of ours is involved. Every request has a time-out on the runtime's clock
// (so a manual clock in a test moves it too), TLS certificates and host names
// are verified, only http and https are spoken (redirects too), and a reply
// larger than MaxBodyBytes is refused.
//
// The completion of a request runs exactly once, on a later turn of the loop
// (never inside get), with the outcome; resetting the subscription that get
// returns, or destroying the client, cancels the request and its completion
// never runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Subscription.h"

namespace platform::runtime {
class Runtime;
}

namespace platform::net {

struct HttpResult {
  enum class Outcome { Ok, IoError, HttpError, TimedOut };
  Outcome outcome = Outcome::IoError;
  long status = 0;    // the HTTP status, 0 when none arrived
  std::string body;   // the reply's body (also of an HTTP error)
  std::string error;  // what went wrong, for the trace
  bool ok() const { return outcome == Outcome::Ok; }
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResult&)>;
  static constexpr int64_t DefaultTimeoutMs = 10000;
  static constexpr size_t MaxBodyBytes = size_t{4} << 20;

  // On the current runtime when none is given.
  HttpClient();
  explicit HttpClient(runtime::Runtime& runtime);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of the address. A status of 200 to 299 is Ok; any other
  // status is HttpError; no answer in timeoutMs is TimedOut; anything else
  // (a bad address, a refused connection, a certificate that does not verify,
  // a reply too large) is IoError. With connectTimeoutMs above 0, a
  // connection not made within it ends the request too (libcurl's own
  // limit otherwise).
  runtime::Subscription get(const std::string& url, Completion done,
                            int64_t timeoutMs = DefaultTimeoutMs, int64_t connectTimeoutMs = 0);
  size_t pending() const;

 private:
  struct Core;
  struct Request;
  std::shared_ptr<Core> mCore;
};

}  // namespace platform::net
