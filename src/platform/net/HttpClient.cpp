/*
 * Runs HTTP GET requests on libcurl's multi interface, driven by a poller in the runtime's network
 * phase. The core owns the requests, while the requests, timers and poller refer back through weak
 * pointers, so that nothing keeps a closed client alive. A request ends by a finished transfer,
 * its timer, a cancel or the end of the client; whichever comes first releases it, and the others
 * then find it done. Completions run from the poller or a timer, not from inside get.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform::net {

namespace {
// curl_global_init has to come before other use of libcurl; the static runs it once for the
// process and remembers whether it worked.
bool curlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}
}  // namespace

struct HttpClient::Request final : runtime::Cancellable {
  std::weak_ptr<Core> core;
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  bool tooLarge = false;
  bool done = false;
  Completion completion;
  runtime::Subscription timer;

  void cancel() override;
  bool active() const override { return !done && !core.expired(); }
  // Ends the transfer and runs the completion with the result (once).
  void finish(HttpResult result);
  void release();
};

struct HttpClient::Core {
  runtime::Runtime& runtime;
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<Request>> requests;
  runtime::Subscription poller;

  explicit Core(runtime::Runtime& rt) : runtime(rt) {}
  ~Core() {
    auto all = std::move(requests);
    for (auto& r : all) r->release();
    if (multi) curl_multi_cleanup(multi);
  }
  void forget(const Request* r) {
    std::erase_if(requests, [r](const std::shared_ptr<Request>& p) { return p.get() == r; });
  }
  void poll();
};

// Shared by finish, cancel and the core's destructor. With the timer gone and easy set to null, a
// second call does nothing more.
void HttpClient::Request::release() {
  done = true;
  timer.reset();
  if (easy) {
    // A handle has to leave the multi handle before it is cleaned up.
    if (auto c = core.lock(); c && c->multi) curl_multi_remove_handle(c->multi, easy);
    curl_easy_cleanup(easy);
    easy = nullptr;
  }
}

void HttpClient::Request::cancel() {
  if (done) return;
  release();
  // Dropped without being called, which also frees what it captured.
  completion = nullptr;
  // Comes last, as the core's list may hold the last reference to this request.
  if (auto c = core.lock()) c->forget(this);
}

void HttpClient::Request::finish(HttpResult result) {
  if (done) return;
  release();
  // Taken out before it is called, so the request no longer holds it while it runs.
  Completion fn = std::move(completion);
  completion = nullptr;
  // The completion may destroy the client; keep and self hold the core and this request until
  // finish returns.
  auto keep = core.lock();
  std::shared_ptr<Request> self;
  if (keep) {
    for (auto& r : keep->requests)
      if (r.get() == this) self = r;
    // Forgotten before the completion runs, so pending() no longer counts this request there.
    keep->forget(this);
  }
  if (!fn) return;
  // An exception that got out would keep poll from finishing the other requests of the same turn.
  try {
    fn(result);
  } catch (const std::exception& e) {
    runtime::trace(std::string("http error: completion threw: ") + e.what());
  } catch (...) {
    runtime::trace("http error: completion threw");
  }
}

void HttpClient::Core::poll() {
  if (requests.empty() || !multi) return;
  int running = 0;
  // Moves the transfers on as far as they can go now, without waiting for the network.
  curl_multi_perform(multi, &running);
  // Collect first: a completion may start or cancel other requests.
  std::vector<std::pair<std::shared_ptr<Request>, HttpResult>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(
        requests.begin(), requests.end(),
        [&](const std::shared_ptr<Request>& r) { return r->easy == msg->easy_handle; });
    if (it == requests.end()) continue;
    auto& r = *it;
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = status;
    // CURLE_OK means that the transfer worked, whatever the status: a 404 arrives as HttpError,
    // with its body and "HTTP status 404".
    if (msg->data.result == CURLE_OK) {
      result.body = std::move(r->body);
      if (status >= 200 && status < 300) {
        result.outcome = HttpResult::Outcome::Ok;
      } else {
        result.outcome = HttpResult::Outcome::HttpError;
        result.error = "HTTP status " + std::to_string(status);
      }
    } else if (msg->data.result == CURLE_OPERATION_TIMEDOUT) {
      result.outcome = HttpResult::Outcome::TimedOut;
      result.error = "timed out";
    } else {
      result.outcome = HttpResult::Outcome::IoError;
      // To curl a body over the limit is a mere write error; the flag lets the message name the
      // real reason.
      result.error = r->tooLarge ? "reply too large" : curl_easy_strerror(msg->data.result);
    }
    finished.emplace_back(r, std::move(result));
  }
  // A request cancelled by an earlier completion in this list is already done, so its finish
  // returns without calling anything.
  for (auto& [r, result] : finished) r->finish(std::move(result));
}

HttpClient::HttpClient() : HttpClient(runtime::Runtime::current()) {}

HttpClient::HttpClient(runtime::Runtime& rt) : mCore(std::make_shared<Core>(rt)) {
  // When this fails multi stays null: poll does nothing and get reports the failure through the
  // completion.
  if (curlReady()) mCore->multi = curl_multi_init();
  // The core owns the poller, so a strong pointer in its callback would keep the core alive for
  // good.
  std::weak_ptr<Core> weak = mCore;
  mCore->poller = rt.addPoller(runtime::Phase::Network, [weak] {
    if (auto core = weak.lock()) core->poll();
  });
}

HttpClient::~HttpClient() {
  // Cancelled here, not when the core goes: a poll that is running keeps
  // the core for a moment, and must not complete what this client started.
  auto all = mCore->requests;
  // Walks a copy, because each cancel erases its request from the core's list.
  for (auto& r : all) r->cancel();
}

size_t HttpClient::pending() const { return mCore->requests.size(); }

runtime::Subscription HttpClient::get(const std::string& url, Completion done, int64_t timeoutMs,
                                      int64_t connectTimeoutMs) {
  auto r = std::make_shared<Request>();
  r->core = mCore;
  r->url = url;
  r->completion = std::move(done);
  // Stored before any check, since this list is what keeps the request alive until it ends, a
  // failing one included.
  mCore->requests.push_back(r);
  std::weak_ptr<Request> weak = r;
  // To curl a timeout of 0 means no limit, so the smallest value passed on is 1 ms.
  timeoutMs = std::max<int64_t>(timeoutMs, 1);

  // Needs r to stay without a curl handle. The timer belongs to the request, so its callback holds
  // a weak pointer to avoid a cycle.
  auto failSoon = [&](std::string why) {
    // Reported on a later turn, like every other outcome.
    r->timer = mCore->runtime.timers().setTimeout(0, [weak, why] {
      if (auto req = weak.lock()) {
        HttpResult result;
        result.error = why;
        req->finish(std::move(result));
      }
    });
    return runtime::Subscription(std::weak_ptr<runtime::Cancellable>(r));
  };

  // rfind from position 0 can match just at the start, so this is a prefix test.
  const bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!http) return failSoon(url.empty() ? "no address" : "not an http or https address");
  if (!mCore->multi || !(r->easy = curl_easy_init())) return failSoon("libcurl did not start");

  CURL* e = r->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed, so the limit on protocols has to hold for their targets as well.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Also a limit in real time, for when the runtime's clock is a manual one.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  // Connecting may not take longer than the whole request: 5000 with a timeoutMs of 3000 becomes
  // 3000. Zero or less leaves curl's own default.
  if (connectTimeoutMs > 0)
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min(connectTimeoutMs, timeoutMs)));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_write_callback onBody = [](char* data, size_t size, size_t count, void* user) -> size_t {
    auto* req = static_cast<Request*>(user);
    const size_t n = size * count;
    // Checked before the append, so the stored body does not pass the limit; a body of exactly
    // MaxBodyBytes still fits.
    if (req->body.size() + n > MaxBodyBytes) {
      req->tooLarge = true;
      return 0;  // curl ends the transfer with a write error
    }
    req->body.append(data, n);
    return n;
  };
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  // curl keeps this bare pointer; the core's list holds the request until release has cleaned up
  // the handle.
  curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(e, CURLOPT_USERAGENT, "quorvel");
  if (curl_multi_add_handle(mCore->multi, e) != CURLM_OK) {
    // The handle did not join the multi handle, so it is cleaned up here and set to null before
    // release could see it.
    curl_easy_cleanup(e);
    r->easy = nullptr;
    return failSoon("libcurl refused the request");
  }
  // The same limit on the runtime's clock. If curl's own limit is noticed first, finish drops this
  // timer.
  r->timer = mCore->runtime.timers().setTimeout(timeoutMs, [weak] {
    if (auto req = weak.lock()) {
      HttpResult result;
      result.outcome = HttpResult::Outcome::TimedOut;
      result.error = "timed out";
      req->finish(std::move(result));
    }
  });
  return runtime::Subscription(std::weak_ptr<runtime::Cancellable>(r));
}

}  // namespace platform::net
