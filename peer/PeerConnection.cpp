/*
 * Plays the server's side of one connection: it cuts the incoming bytes into frames, opens them,
 * and moves a handshake forward stage by stage until the login, after which the scenario's rules
 * choose the answers. Input runs through read, drain, onFrame and onMessage; output through send,
 * mOutbox and writeNext. Each direction has its own key, null until the key exchange supplies it.
 * Callbacks may arrive after the end of the connection, so they test mOpen first.
 */
#include "peer/PeerConnection.h"

#include <google/protobuf/io/coded_stream.h>
#include <sodium.h>

#include <asio/write.hpp>
#include <climits>
#include <exception>

#include "client/net/PacketCodec.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/login.pb.h"
#include "xp/xNet.pb.h"

namespace peer {

using platform::runtime::Runtime;
using platform::runtime::trace;
using quorvel::net::PacketBuffer;
using quorvel::net::PacketCodec;
using quorvel::net::XSecurity;

namespace {

std::string randomBytes(size_t n) {
  std::string out(n, '\0');
  randombytes_buf(out.data(), out.size());
  return out;
}

// A text field holds text: random bytes written as hexadecimal digits.
std::string randomText(size_t bytes) {
  const std::string raw = randomBytes(bytes);
  // sodium_bin2hex ends its output with a zero byte, which needs room here and is cut off below: 8
  // bytes give 17 characters, then 16 digits.
  std::string hex(raw.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                 raw.size());
  hex.pop_back();
  return hex;
}

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The message a payload holds, or null (traced) when it cannot be read.
std::unique_ptr<google::protobuf::Message> decode(const std::vector<uint8_t>& payload) {
  google::protobuf::io::CodedInputStream in(
      payload.data(), static_cast<int>(std::min<size_t>(payload.size(), INT_MAX)));
  // The type id is read ahead of the full parse, because it decides which class to create. Tag 8
  // is field 1 as a varint (1 << 3 | 0), so a payload starting 08 96 01 has id 150. A payload that
  // starts with another field is refused.
  uint32_t tag = 0, id = 0;
  if (!in.ReadVarint32(&tag) || tag != 8 || !in.ReadVarint32(&id)) {
    trace("peer: a message without type");
    return nullptr;
  }
  auto message = quorvel::xp::TypeTable::instance().create(static_cast<int32_t>(id));
  if (!message) {
    trace("peer: no class for type id " + std::to_string(id));
    return nullptr;
  }
  try {
    quorvel::xp::readMessage(payload.data(), payload.size(), *message);
  } catch (const std::exception& e) {
    trace(std::string("peer: ") + e.what());
    return nullptr;
  }
  return message;
}

const char* expected(PeerConnection::Stage stage) {
  switch (stage) {
    case PeerConnection::Stage::Version:
      return "awaiting xp.xNet.Version";
    case PeerConnection::Stage::Response:
      return "awaiting xp.xNet.Response";
    case PeerConnection::Stage::ClientKey:
      return "awaiting the client's xp.xNet.KeyExchange";
    case PeerConnection::Stage::Login:
      return "awaiting xp.login.Login";
    case PeerConnection::Stage::Playing:
      return "logged in";
    case PeerConnection::Stage::Refused:
      return "the key exchange was refused";
  }
  return "";
}

}  // namespace

// mRuleHits holds one counter for each rule, at the rule's own index, so every connection goes
// through a rule's answers from the start.
PeerConnection::PeerConnection(asio::ip::tcp::socket socket, const PeerOptions& options,
                               Observer onMessage, std::function<void()> onClosed)
    : mSocket(std::move(socket)),
      mOptions(options),
      mObserver(std::move(onMessage)),
      mOnClosed(std::move(onClosed)),
      mRuleHits(options.scenario.rules().size(), 0) {}

// Does not call mOnClosed; that notice comes from close() alone.
PeerConnection::~PeerConnection() {
  mTimers.clear();
  asio::error_code ignored;
  mSocket.close(ignored);
}

// Separate from the constructor because read() uses shared_from_this(), which needs a shared_ptr
// to own the object already.
void PeerConnection::start() {
  if (mOptions.closeAfterAccept) {
    close();
    return;
  }
  read();
}

// At most one read is pending, since drain() asks for the next only when it has run out of whole
// frames; two would write into mReadBuffer at once. The handler's shared pointer keeps that buffer
// alive until the read completes.
void PeerConnection::read() {
  mSocket.async_read_some(asio::buffer(mReadBuffer),
                          [self = shared_from_this()](const asio::error_code& ec, size_t n) {
                            if (!self->mOpen) return;
                            if (ec) {
                              self->close();
                              return;
                            }
                            self->mBuffer.append(self->mReadBuffer.data(), n);
                            self->drain();
                          });
}

// Runs fn later unless the connection has ended. The weak pointer keeps a waiting timer from
// holding the connection alive, and close() clears mTimers.
void PeerConnection::after(int64_t ms, std::function<void(PeerConnection&)> fn) {
  std::weak_ptr<PeerConnection> weak = weak_from_this();
  mTimers += Runtime::current().timers().setTimeout(ms, [weak, fn = std::move(fn)] {
    auto self = weak.lock();
    if (self && self->mOpen) fn(*self);
  });
}

void PeerConnection::drain() {
  // A client that sends faster than we answer gets a slice at a time; the
  // socket is read again only once every buffered frame is handled, so
  // nothing is lost or reordered and the buffer stays bounded.
  size_t frames = 0, bytes = 0;
  while (mOpen) {
    // At least one frame a slice, whatever the options say, so that a slice moves on.
    if (frames > 0 && (frames >= mOptions.framesPerTurn || bytes >= mOptions.bytesPerTurn)) {
      after(0, [](PeerConnection& c) { c.drain(); });
      return;
    }
    PacketBuffer::Frame frame;
    switch (mBuffer.next(frame)) {
      case PacketBuffer::Next::NeedMore:
        // A frame within the limit would be complete by now, so waiting for more would only let
        // the buffer grow.
        if (mBuffer.size() > PacketCodec::PACKETHEAD_SIZE + mOptions.maxFrameBytes) {
          broken("a frame longer than " + std::to_string(mOptions.maxFrameBytes) + " bytes");
          return;
        }
        read();
        return;
      case PacketBuffer::Next::TooShort:
        trace("peer: frame too short");
        // Counted although nothing is handled, so that a run of short frames also ends the slice.
        ++frames;
        continue;
      case PacketBuffer::Next::TooLong:
        broken("frame length " + std::to_string(frame.length) + " above the limit");
        return;
      case PacketBuffer::Next::Frame:
        break;
    }
    ++frames;
    bytes += frame.length;
    // A frame that arrived whole never meets the check made while waiting, so its length is tested
    // here too.
    if (frame.length > mOptions.maxFrameBytes) {
      broken("frame length " + std::to_string(frame.length) + " above the limit of " +
             std::to_string(mOptions.maxFrameBytes));
      return;
    }
    onFrame(frame);
  }
}

void PeerConnection::onFrame(const PacketBuffer::Frame& frame) {
  // The checksum covers the body as it arrived, so it is compared before the payload is opened.
  // mChecksum is also used by send() and is reset first. A frame that fails here, does not inflate
  // or cannot be decoded is dropped, and the connection goes on.
  mChecksum.reset();
  mChecksum.update(frame.body, frame.bodySize);
  if (mChecksum.getValue() != frame.checksum) {
    trace("peer: checksum error");
    return;
  }
  switch (PacketCodec::open(frame.body, frame.bodySize, mInKey.get(), mPayload)) {
    case PacketCodec::Opened::Ok:
      break;
    case PacketCodec::Opened::Corrupt:
      trace("peer: payload does not inflate");
      return;
    case PacketCodec::Opened::TooLarge:
      // As the client does: a peer that sends this cannot be trusted with more.
      broken("payload inflates past the limit");
      return;
  }
  if (auto message = decode(mPayload)) onMessage(*message, frame.length);
}

// Ends at once: frames still in mOutbox are not sent.
void PeerConnection::broken(const std::string& why) {
  trace("peer: " + why + "; connection broken");
  close();
}

void PeerConnection::onMessage(const google::protobuf::Message& message, size_t bytes) {
  const std::string& name = message.GetDescriptor()->full_name();
  trace("peer: <- " + name);
  // The observer comes before the checks below, so the log also holds messages that are out of
  // order or arrive while the connection is ending.
  if (mObserver) mObserver(message, bytes);
  // Ending after a kick or a dropped key exchange: nothing more is answered.
  if (mCloseWhenWritten) return;

  // Each stage takes one class only; the game's requests come after the login.
  const bool handshake = name.rfind("xp.xNet.", 0) == 0;
  const bool login = dynamic_cast<const xp::login::Login*>(&message) != nullptr;
  bool inOrder = false;
  switch (mStage) {
    case Stage::Version:
      inOrder = dynamic_cast<const xp::xNet::Version*>(&message) != nullptr;
      break;
    case Stage::Response:
      inOrder = dynamic_cast<const xp::xNet::Response*>(&message) != nullptr;
      break;
    case Stage::ClientKey:
      inOrder = dynamic_cast<const xp::xNet::KeyExchange*>(&message) != nullptr;
      break;
    case Stage::Login:
      inOrder = login;
      break;
    case Stage::Playing:
      inOrder = !handshake && !login;
      break;
    // Nothing is in order after a refusal, so any further message ends the connection.
    case Stage::Refused:
      break;
  }
  if (!inOrder) {
    trace("peer: " + name + " out of order (" + expected(mStage) + "); connection ended");
    close();
    return;
  }

  switch (mStage) {
    case Stage::Version: {
      xp::xNet::Challenge challenge;
      challenge.set_sid(1);
      mSecrets.challenge = randomBytes(16);
      challenge.set_sc(mSecrets.challenge);
      send(challenge);
      mStage = Stage::Response;
      return;
    }
    case Stage::Response:
      onResponse(message);
      return;
    case Stage::ClientKey:
      onClientKey(message);
      return;
    case Stage::Login:
      onLogin();
      // A kick in onLogin() leaves the stage at Login, and the rules are then skipped. Otherwise
      // the login message itself is matched against them, after the login batch.
      if (mStage == Stage::Playing) answer(message);
      return;
    case Stage::Playing:
      answer(message);
      return;
    case Stage::Refused:
      return;
  }
}

void PeerConnection::onResponse(const google::protobuf::Message& message) {
  const auto& response = dynamic_cast<const xp::xNet::Response&>(message);
  xp::xNet::KeyExchange exchange;
  bool accepted = true;
  // Without a configured account any response is accepted. Otherwise the expected answer is the
  // password encrypted with the challenge as key; an empty password is not encrypted and matches
  // only an empty response.
  if (mOptions.account) {
    std::vector<uint8_t> expectedBytes = bytesOf(mOptions.passwordBytes);
    if (!expectedBytes.empty()) XSecurity(bytesOf(mSecrets.challenge)).encrypt(expectedBytes);
    accepted =
        response.identify() == *mOptions.account && bytesOf(response.response()) == expectedBytes;
    if (!accepted) trace("peer: the response does not name the account or carry its password");
  }
  // A configured error takes precedence over the outcome of the account check.
  if (mOptions.keyExchangeError) {
    exchange.set_errcode(*mOptions.keyExchangeError);
    send(exchange);
    mStage = Stage::Refused;
  } else if (!accepted) {
    exchange.set_errcode(xp::xNet::ERR_NAME_PWD);
    send(exchange);
    mStage = Stage::Refused;
  } else {
    const std::string key = randomBytes(16);
    mSecrets.serverKey = key;
    exchange.set_key(key);
    exchange.set_errcode(xp::xNet::SUCCESS);
    send(exchange);
    // Set after the send, because send() frames the message at once: the exchange that carries the
    // key must go out without it, and later messages use it.
    mOutKey = std::make_unique<XSecurity>(bytesOf(key));
    mStage = Stage::ClientKey;
  }
  // Graceful, so the exchange just queued still goes out, whether it holds a key or an error.
  if (mOptions.dropAfterKeyExchange) close(true);
}

void PeerConnection::onClientKey(const google::protobuf::Message& message) {
  const auto& exchange = dynamic_cast<const xp::xNet::KeyExchange&>(message);
  if (exchange.key().empty() ||
      (exchange.has_errcode() && exchange.errcode() != xp::xNet::SUCCESS)) {
    trace("peer: client key exchange without a key; connection ended");
    close();
    return;
  }
  // This message was opened with no key; the client's key applies from the next frame on.
  mInKey = std::make_unique<XSecurity>(bytesOf(exchange.key()));
  const Scenario& scenario = mOptions.scenario;
  xp::xNet::OnlineMsg online;
  online.set_userid(scenario.userId());
  online.set_token(randomText(8));
  // An id of zero counts as not given, and its field stays unset.
  if (scenario.gameId()) online.set_gameid(scenario.gameId());
  if (scenario.serverId()) online.set_serverid(scenario.serverId());
  if (scenario.companyId()) online.set_companyid(scenario.companyId());
  send(online);
  mStage = Stage::Login;
}

void PeerConnection::onLogin() {
  // The login batch and the login pushes get no request, so their fields meant to be copied from
  // one stay as written.
  sendBatch(mOptions.scenario.atLogin(), nullptr);
  if (mOptions.kickAfterLogin) {
    kick(*mOptions.kickAfterLogin);
    return;
  }
  mStage = Stage::Playing;
  for (const auto& push : mOptions.scenario.pushesAtLogin()) startPush(push, nullptr);
}

void PeerConnection::answer(const google::protobuf::Message& request) {
  const Scenario& scenario = mOptions.scenario;
  const auto index = scenario.match(request);
  if (!index) return;
  const Rule& rule = scenario.rules()[*index];
  // The counter is passed before it grows, so the first match on this connection asks for answer
  // 0, the next for answer 1. It grows even when the rule returns no batch.
  if (const Batch* batch = rule.answer(mRuleHits[*index]++)) sendBatch(*batch, &request);
  if (rule.pushes.empty()) return;
  // The request lives only until onFrame() returns, while pushes run later from timers, so they
  // share one copy of it.
  std::shared_ptr<google::protobuf::Message> kept(request.New());
  kept->CopyFrom(request);
  for (const auto& push : rule.pushes) startPush(push, kept);
}

void PeerConnection::sendBatch(const Batch& batch, const google::protobuf::Message* request) {
  // Read once, so all messages of a batch carry the same time.
  const int64_t now = Runtime::current().clock().epochMs();
  for (const auto& out : batch) send(*out.make(request, now));
}

void PeerConnection::startPush(const Push& push,
                               std::shared_ptr<const google::protobuf::Message> request) {
  // The push is held by address, so the scenario's list must stay in place while the timer waits.
  after(push.afterMs, [p = &push, request](PeerConnection& c) { c.pushStep(p, request, 0); });
}

void PeerConnection::pushStep(const Push* push,
                              std::shared_ptr<const google::protobuf::Message> request, int sent) {
  sendBatch(push->messages, request.get());
  ++sent;
  // With afterMs 500, everyMs 1000 and times 3, batches go out at about 500, 1500 and 2500 ms;
  // then sent is 3 and no timer is set. A times of 0 repeats until the connection ends, and an
  // everyMs of 0 sends once whatever times says.
  if (push->everyMs > 0 && (push->times == 0 || sent < push->times))
    after(push->everyMs,
          [push, request, sent](PeerConnection& c) { c.pushStep(push, request, sent); });
}

void PeerConnection::send(const google::protobuf::Message& message) {
  // Once a graceful close is waiting, new messages are dropped, which keeps a kick the last thing
  // sent.
  if (!mOpen || mCloseWhenWritten) return;
  std::string serialized;
  if (!quorvel::xp::writeMessage(message, serialized)) {
    trace("peer: cannot write " + message.GetDescriptor()->full_name());
    return;
  }
  std::vector<uint8_t> frame;
  try {
    PacketCodec::encode(serialized, mOutKey.get(), mChecksum, frame);
  } catch (const std::exception& e) {
    trace("peer: cannot frame " + message.GetDescriptor()->full_name() + ": " + e.what());
    return;
  }
  trace("peer: -> " + message.GetDescriptor()->full_name());
  // Added to mOutbox even during a write, because the running write is still reading mWriting.
  mOutbox.insert(mOutbox.end(), frame.begin(), frame.end());
  if (!mWritingNow) writeNext();
}

void PeerConnection::kick(int code) {
  xp::xNet::Kick kick;
  kick.set_errcode(code);
  // Queued before close(true), whose flag would make send() drop it.
  send(kick);
  close(true);
}

void PeerConnection::writeNext() {
  if (mOutbox.empty()) {
    if (mCloseWhenWritten) close();
    return;
  }
  // Everything queued so far goes out as one write. The swap leaves mOutbox free for new frames
  // while mWriting stays unchanged until the handler runs, and a single write at a time keeps
  // frames from mixing.
  mWriting.swap(mOutbox);
  mOutbox.clear();
  mWritingNow = true;
  asio::async_write(mSocket, asio::buffer(mWriting),
                    [self = shared_from_this()](const asio::error_code& ec, size_t) {
                      self->mWritingNow = false;
                      self->mWriting.clear();
                      if (!self->mOpen) return;
                      if (ec) {
                        self->close();
                        return;
                      }
                      self->writeNext();
                    });
}

void PeerConnection::close(bool graceful) {
  // Later calls do nothing, so mOnClosed runs at most once. A graceful close with output pending
  // only sets the flag, and writeNext() finishes it when the outbox is empty; a plain close in the
  // meantime still ends at once.
  if (!mOpen) return;
  if (graceful && (mWritingNow || !mOutbox.empty())) {
    mCloseWhenWritten = true;
    return;
  }
  // Cleared before the socket is closed, so the handlers of cancelled reads and writes return
  // without acting.
  mOpen = false;
  mTimers.clear();
  asio::error_code ignored;
  mSocket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  mSocket.close(ignored);
  trace("peer: connection ended");
  if (mOnClosed) mOnClosed();
}

}  // namespace peer
