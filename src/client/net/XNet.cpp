#include "client/net/XNet.h"

#include <nettle/md5.h>
#include <sodium.h>

#include <algorithm>
#include <exception>
#include <string>

#include "client/net/PacketCodec.h"
#include "client/net/XSecurity.h"
#include "client/net/XSocket.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/login.pb.h"
#include "xp/xNet.pb.h"

namespace quorvel::net {

using platform::runtime::trace;

namespace {

std::vector<uint8_t> md5(const std::vector<uint8_t>& bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), bytes.data());
  std::vector<uint8_t> digest(MD5_DIGEST_SIZE);
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string errCodeText(int code) {
  switch (code) {
    case ::xp::xNet::ERR_NAME_PWD:
      return "Login failed for invalid name or password!";
    case ::xp::xNet::ERR_FORBID:
      return "Login failed for forbidden account!";
    case ::xp::xNet::ERR_VERSION:
      return "Client version error!";
    case ::xp::xNet::ERR_KEEP_ALIVE:
      return "Not keep alive!";
    case ::xp::xNet::ERR_UNKONW_PROTO:
      return "Unknow protocol!";
    case ::xp::xNet::ERR_CLIENT:
      return "Client error!";
    case ::xp::xNet::ERR_INVALID_KEY:
      return "Invalid client key!";
    default:
      return "Login failed for unknow error:" + std::to_string(code);
  }
}

}  // namespace

XNet::XNet(int version) : _version(version) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  // Registered first, so these run before any listener a controller adds;
  // they live as long as the session's own dispatcher.
  _msgdisp.addEventListener("xp.xNet.Challenge", [this](xp::ProtoEvent& e) { onChallenge(e); })
      .detach();
  _msgdisp.addEventListener("xp.xNet.KeyExchange", [this](xp::ProtoEvent& e) { onKeyExchange(e); })
      .detach();
  _msgdisp.addEventListener("xp.xNet.OnlineMsg", [this](xp::ProtoEvent& e) { onOnlineMsg(e); })
      .detach();
  reset();
}

XNet::~XNet() {
  mRetryTimer.stop();
  mHandshakeTimer.stop();
  mMoreFrames.stop();
  _xsocket.reset();
}

void XNet::newSocket() {
  ++mConnection;
  mOpener.clear();
  mMoreFrames.stop();
  mDisconnectPending = false;
  _buffer.clear();
  _xsocket = std::make_shared<XSocket>(*this);
}

void XNet::open(const std::string& host, int port, const std::string& account,
                const std::string& password, bool crypto) {
  _host = host;
  _port = port;
  _account = account;
  // Only the bytes derived from the password are kept, never the text.
  _password = crypto ? md5(bytesOf(account + password)) : bytesOf(password);
  _reconnectTimes = 0;
  connectAttempt();
}

void XNet::openForAuto(const std::string& host, int port, const std::string& account,
                       std::vector<uint8_t> token) {
  _host = host;
  _port = port;
  _account = account;
  _password = std::move(token);
  _reconnectTimes = 0;
  connectAttempt();
}

void XNet::reset() {
  // A retry still waiting would reconnect a session that was started over.
  mRetryTimer.stop();
  mHandshakeTimer.stop();
  if (_xsocket) _xsocket->close();
  newSocket();
  _host.clear();
  _port = 0;
  _account.clear();
  sodium_memzero(_password.data(), _password.size());
  _password.clear();
  _uid.clear();
  _inKey.reset();
  _outKey.reset();
  _adler32 = Adler32();
  _companyid = _gameid = _serverid = -1;
  onConnectError = nullptr;
  onSessionDisconnect = nullptr;
  _reconnectTimes = 0;
}

void XNet::close() {
  _xsocket->close();
  reset();
}

void XNet::stopReconnect() { _reconnectTimes = MaxReconnectTimes; }

platform::runtime::Subscription XNet::addEventListener(const std::string& className,
                                                       xp::Dispatcher::Listener listener, bool) {
  return _msgdisp.addEventListener(className, std::move(listener));
}

bool XNet::hasEventListener(const std::string& className) const {
  return _msgdisp.hasEventListener(className);
}

platform::runtime::Subscription XNet::addSessionEndListener(std::function<void()> listener) {
  return mSessionEnd.add(std::move(listener));
}

void XNet::sessionEnded() {
  trace("XNet session ended: no try is left");
  mSessionEnd.dispatch("session end listener", "");
}

bool XNet::connected() const { return _xsocket && _xsocket->connected(); }

bool XNet::send(const google::protobuf::Message& message) {
  // Kept from send to send: a small message then costs no allocation.
  thread_local std::string serialized;
  serialized.clear();
  if (!xp::writeMessage(message, serialized)) {
    trace("send error: " + message.GetTypeName() + " cannot be written");
    return false;
  }
  if (platform::runtime::traceEnabled())
    trace("send: " + message.GetDescriptor()->full_name() + " { " + xp::traceText(message) + " }");
  // Nothing is framed for a connection that is not there: the checksum and
  // the cipher's state stay as they were, and the caller learns that the
  // message did not go.
  if (!connected()) {
    trace("send error: " + message.GetTypeName() + " not sent: the session is not connected");
    return false;
  }
  try {
    PacketCodec::encode(serialized, _outKey.get(), _adler32, mFrame);
  } catch (const std::exception& e) {
    trace("send error: " + message.GetTypeName() + ": " + e.what());
    return false;
  }
  return _xsocket->send(mFrame);
}

void XNet::onRecieve(const std::vector<uint8_t>& chunk) {
  _buffer.append(chunk.data(), chunk.size());
  receive();
}

void XNet::onSocketData() { receive(); }

void XNet::receive() {
  const uint64_t turn = platform::runtime::Runtime::current().turn();
  if (turn != mBudgetTurn) {
    mBudgetTurn = turn;
    mFramesThisTurn = 0;
    mBytesThisTurn = 0;
  }
  while (mFramesThisTurn < MaxFramesPerTurn && mBytesThisTurn < MaxBytesPerTurn) {
    if (mOpener.busy()) {
      if (!openFrame()) return;
      continue;
    }
    PacketBuffer::Frame frame;
    switch (_buffer.next(frame)) {
      case PacketBuffer::Next::NeedMore:
        // Bytes are taken from the socket only once every complete frame
        // before them is handled, so its close comes after those frames too.
        if (!_xsocket->take(mChunk)) {
          mMoreFrames.stop();  // nothing is left for a later turn
          if (mDisconnectPending) {
            mDisconnectPending = false;
            onDisconnect();
          }
          return;
        }
        _buffer.append(mChunk.data(), mChunk.size());
        continue;
      case PacketBuffer::Next::TooShort:
        ++mFramesThisTurn;
        trace("XClient.onRecievePacket bad frame: length " + std::to_string(frame.length));
        continue;
      case PacketBuffer::Next::TooLong:
        brokenConnection("frame length " + std::to_string(frame.length) + " above the limit");
        return;
      case PacketBuffer::Next::Frame:
        ++mFramesThisTurn;
        mBytesThisTurn += onRecievePacket(frame);
        break;
    }
  }
  // This turn's share is used up: the rest waits for a later turn (on a
  // timer due at once, so that the loop does not sleep meanwhile).
  mMoreFrames.startOnce(0, [this] { receive(); });
}

size_t XNet::onRecievePacket(const PacketBuffer::Frame& frame) {
  _adler32.reset();
  _adler32.update(frame.body, frame.bodySize);
  if (_adler32.getValue() != frame.checksum) {
    trace("XClient.onRecievePacket checksum error");
    return frame.length;
  }
  if (frame.bodySize == 0) {
    trace("XClient.onRecievePacket bad frame: payload does not inflate");
    return frame.length;
  }
  mOpener.start(frame.body[0] != 0, frame.body + 1, frame.bodySize - 1, _inKey.get());
  return frame.length;
}

bool XNet::openFrame() {
  size_t worked = 0;
  const FrameOpener::Step step = mOpener.step(MaxBytesPerTurn - mBytesThisTurn, worked);
  mBytesThisTurn += worked;
  switch (step) {
    case FrameOpener::Step::More:
      return true;
    case FrameOpener::Step::Corrupt:
      mOpener.clear();
      trace("XClient.onRecievePacket bad frame: payload does not inflate");
      return true;
    case FrameOpener::Step::TooLarge:
      mOpener.clear();
      brokenConnection("payload inflates past the limit");
      return false;
    case FrameOpener::Step::Done:
      break;
  }
  // The dispatcher's listeners may send or receive again, which must not
  // touch this payload: take it out of the opener first.
  std::vector<uint8_t> payload;
  payload.swap(mOpener.payload());
  mOpener.clear();
  const uint64_t connection = mConnection;
  _msgdisp.dispatch(payload.data(), payload.size(),
                    platform::runtime::Runtime::current().clock().epochMs());
  mOpener.giveBack(payload);
  // A listener may have reset the session or reconnected: what is left
  // belongs to a connection that is gone.
  return connection == mConnection;
}

void XNet::brokenConnection(const std::string& why) {
  trace("XClient.onRecievePacket bad frame: " + why + "; connection dropped");
  dropConnection();
  onDisconnect();
}

void XNet::dropConnection() {
  _xsocket->close();
  _buffer.clear();
  mOpener.clear();
  mMoreFrames.stop();
  mDisconnectPending = false;
  ++mConnection;
}

void XNet::connectAttempt() {
  mHandshakeTimer.startOnce(HandshakeTimeoutMs, [this] { handshakeTimedOut(); });
  _xsocket->connect();
}

// Handled like the end of the connection it stands for: a connection that
// was never made as a connect error, one that was made as a disconnect.
void XNet::handshakeTimedOut() {
  const bool connected = _xsocket->connected() || mDisconnectPending;
  trace("XNet handshake timed out after " + std::to_string(HandshakeTimeoutMs) +
        " ms; connection dropped");
  dropConnection();
  if (connected)
    onDisconnect();
  else
    onError();
}

// The try count stays: only the key exchange (or a new open) ends the tries.
void XNet::onConnect() {
  _buffer.clear();
  ::xp::xNet::Version version;
  version.set_version(_version);
  send(version);
}

void XNet::onDisconnect() {
  // Frames that came before the close are handled before it is.
  if (mMoreFrames.running()) {
    mDisconnectPending = true;
    return;
  }
  mHandshakeTimer.stop();
  if (reconnect()) return;
  sessionEnded();
  if (onSessionDisconnect) onSessionDisconnect();
}

void XNet::onError() {
  mHandshakeTimer.stop();
  if (reconnect()) return;
  sessionEnded();
  if (onConnectError) onConnectError();
}

bool XNet::reconnect() {
  if (_reconnectTimes >= MaxReconnectTimes) return false;
  mRetryTimer.startOnce(ReconnectDelayMs, [this] { retry(); });
  return true;
}

void XNet::retry() {
  ++_reconnectTimes;
  _xsocket->close();
  _inKey.reset();
  _outKey.reset();
  _companyid = _gameid = _serverid = -1;
  newSocket();
  connectAttempt();
}

void XNet::onChallenge(xp::ProtoEvent& event) {
  const auto* challenge = event.messageAs<::xp::xNet::Challenge>();
  if (!challenge) return;
  std::vector<uint8_t> response = _password;
  if (!response.empty()) {
    if (challenge->sc().empty()) {
      trace("XNet.onChallenge challenge without bytes; no response sent");
      return;
    }
    XSecurity(bytesOf(challenge->sc())).encrypt(response);
  }
  ::xp::xNet::Response answer;
  answer.set_identify(_account);
  answer.set_response(std::string(response.begin(), response.end()));
  if (!_spAccount.empty()) answer.set_special(_spAccount);
  if (!_platform.empty()) answer.set_platform(_platform);
  send(answer);
  sodium_memzero(response.data(), response.size());
}

void XNet::onKeyExchange(xp::ProtoEvent& event) {
  const auto* exchange = event.messageAs<::xp::xNet::KeyExchange>();
  if (!exchange) return;
  const int code = exchange->has_errcode() ? exchange->errcode() : 0;
  if (code != ::xp::xNet::SUCCESS) {
    trace(errCodeText(code));
  } else if (exchange->key().empty()) {
    trace("XNet.onKeyExchange key exchange without a key; no key set");
  } else {
    _inKey = std::make_unique<XSecurity>(bytesOf(exchange->key()));
    std::vector<uint8_t> seed = _password;
    for (size_t i = 0; i < ClientKeyRandomBytes; ++i)
      seed.push_back(static_cast<uint8_t>(randombytes_uniform(255)));
    std::vector<uint8_t> clientKey = md5(seed);
    sodium_memzero(seed.data(), seed.size());
    ::xp::xNet::KeyExchange answer;
    answer.set_errcode(::xp::xNet::SUCCESS);
    answer.set_key(std::string(clientKey.begin(), clientKey.end()));
    send(answer);
    _outKey = std::make_unique<XSecurity>(std::move(clientKey));
  }
  stopReconnect();
}

void XNet::onOnlineMsg(xp::ProtoEvent& event) {
  const auto* online = event.messageAs<::xp::xNet::OnlineMsg>();
  if (!online) return;
  _uid = online->userid();
  _companyid = online->companyid();
  _gameid = online->gameid();
  _serverid = online->serverid();
  mHandshakeTimer.stop();
  ::xp::login::Login login;
  login.set_uid(_uid);
  send(login);
}

}  // namespace quorvel::net
