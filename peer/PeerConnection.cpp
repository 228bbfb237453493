#include "peer/PeerConnection.h"

#include <asio/write.hpp>
#include <google/protobuf/io/coded_stream.h>
#include <sodium.h>

#include <climits>
#include <exception>

#include "client/net/PacketCodec.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Trace.h"
#include "xp/login.pb.h"
#include "xp/xNet.pb.h"

namespace peer {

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

std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// The message a payload holds, or null (traced) when it cannot be read.
std::unique_ptr<google::protobuf::Message> decode(const std::vector<uint8_t>& payload) {
  google::protobuf::io::CodedInputStream in(payload.data(),
                                            static_cast<int>(std::min<size_t>(payload.size(), INT_MAX)));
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

}  // namespace

PeerConnection::PeerConnection(asio::ip::tcp::socket socket, const PeerOptions& options, Observer onMessage,
                               std::function<void()> onClosed)
    : mSocket(std::move(socket)),
      mOptions(options),
      mObserver(std::move(onMessage)),
      mOnClosed(std::move(onClosed)) {}

PeerConnection::~PeerConnection() {
  asio::error_code ignored;
  mSocket.close(ignored);
}

void PeerConnection::start() {
  if (mOptions.closeAfterAccept) {
    close();
    return;
  }
  read();
}

void PeerConnection::read() {
  mSocket.async_read_some(asio::buffer(mReadBuffer), [self = shared_from_this()](const asio::error_code& ec,
                                                                                 size_t n) {
    if (!self->mOpen) return;
    if (ec) {
      self->close();
      return;
    }
    self->onBytes(self->mReadBuffer.data(), n);
    if (self->mOpen) self->read();
  });
}

void PeerConnection::onBytes(const uint8_t* data, size_t size) {
  mBuffer.append(data, size);
  std::vector<uint8_t> payload, scratch;
  while (mOpen) {
    PacketBuffer::Frame frame;
    switch (mBuffer.next(frame)) {
      case PacketBuffer::Next::NeedMore:
        return;
      case PacketBuffer::Next::TooShort:
        trace("peer: frame too short");
        continue;
      case PacketBuffer::Next::TooLong:
        trace("peer: frame too long; connection ended");
        close();
        return;
      case PacketBuffer::Next::Frame:
        break;
    }
    mChecksum.reset();
    mChecksum.update(frame.body, frame.bodySize);
    if (mChecksum.getValue() != frame.checksum) {
      trace("peer: checksum error");
      continue;
    }
    if (PacketCodec::open(frame.body, frame.bodySize, mInKey.get(), payload, scratch) != PacketCodec::Opened::Ok) {
      trace("peer: payload cannot be opened");
      continue;
    }
    if (auto message = decode(payload)) onMessage(*message);
  }
}

void PeerConnection::onMessage(const google::protobuf::Message& message) {
  const std::string name = message.GetDescriptor()->full_name();
  trace("peer: <- " + name);
  if (mObserver) mObserver(message);

  if (const auto* version = dynamic_cast<const xp::xNet::Version*>(&message)) {
    (void)version;
    xp::xNet::Challenge challenge;
    challenge.set_sid(1);
    mSecrets.challenge = randomBytes(16);
    challenge.set_sc(mSecrets.challenge);
    send(challenge);
  } else if (const auto* response = dynamic_cast<const xp::xNet::Response*>(&message)) {
    xp::xNet::KeyExchange exchange;
    bool accepted = true;
    if (mOptions.account) {
      std::vector<uint8_t> expected = bytesOf(mOptions.passwordBytes);
      if (!expected.empty()) XSecurity(bytesOf(mSecrets.challenge)).encrypt(expected);
      accepted = response->identify() == *mOptions.account && bytesOf(response->response()) == expected;
    }
    if (mOptions.keyExchangeError) {
      exchange.set_errcode(*mOptions.keyExchangeError);
      send(exchange);
    } else if (!accepted) {
      exchange.set_errcode(xp::xNet::ERR_NAME_PWD);
      send(exchange);
    } else {
      const std::string key = randomBytes(16);
      mSecrets.serverKey = key;
      exchange.set_key(key);
      exchange.set_errcode(xp::xNet::SUCCESS);
      send(exchange);
      mOutKey = std::make_unique<XSecurity>(bytesOf(key));
    }
    if (mOptions.dropAfterKeyExchange) close(true);
  } else if (const auto* exchange = dynamic_cast<const xp::xNet::KeyExchange*>(&message)) {
    if (exchange->key().empty()) {
      trace("peer: client key exchange without a key");
      return;
    }
    mInKey = std::make_unique<XSecurity>(bytesOf(exchange->key()));
    const Scenario& scenario = mOptions.scenario;
    xp::xNet::OnlineMsg online;
    online.set_userid(scenario.userId());
    online.set_token(randomBytes(8));
    if (scenario.gameId()) online.set_gameid(scenario.gameId());
    if (scenario.serverId()) online.set_serverid(scenario.serverId());
    if (scenario.companyId()) online.set_companyid(scenario.companyId());
    send(online);
  } else if (dynamic_cast<const xp::login::Login*>(&message)) {
    for (const auto& m : mOptions.scenario.atLogin()) send(*m);
    if (mOptions.kickAfterLogin) kick(*mOptions.kickAfterLogin);
  }
  if (!mOpen) return;
  for (const auto& m : mOptions.scenario.on(name)) send(*m);
}

void PeerConnection::send(const google::protobuf::Message& message) {
  if (!mOpen || mCloseWhenWritten) return;
  std::string serialized;
  if (!quorvel::xp::writeMessage(message, serialized)) {
    trace("peer: cannot write " + message.GetDescriptor()->full_name());
    return;
  }
  std::vector<uint8_t> frame;
  PacketCodec::encode(serialized, mOutKey.get(), mChecksum, frame);
  trace("peer: -> " + message.GetDescriptor()->full_name());
  mOutbox.insert(mOutbox.end(), frame.begin(), frame.end());
  if (!mWritingNow) writeNext();
}

void PeerConnection::kick(int code) {
  xp::xNet::Kick kick;
  kick.set_errcode(code);
  send(kick);
  close(true);
}

void PeerConnection::writeNext() {
  if (mOutbox.empty()) {
    if (mCloseWhenWritten) close();
    return;
  }
  mWriting.swap(mOutbox);
  mOutbox.clear();
  mWritingNow = true;
  asio::async_write(mSocket, asio::buffer(mWriting), [self = shared_from_this()](const asio::error_code& ec,
                                                                                size_t) {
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
  if (!mOpen) return;
  if (graceful && (mWritingNow || !mOutbox.empty())) {
    mCloseWhenWritten = true;
    return;
  }
  mOpen = false;
  asio::error_code ignored;
  mSocket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  mSocket.close(ignored);
  trace("peer: connection ended");
  if (mOnClosed) mOnClosed();
}

}  // namespace peer
