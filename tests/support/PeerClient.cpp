#include "support/PeerClient.h"

#include <gtest/gtest.h>

#include <array>
#include <asio/connect.hpp>
#include <chrono>
#include <thread>

#include "client/net/PacketCodec.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "client/xp/TypeTable.h"
#include "platform/runtime/Runtime.h"
#include "support/LoopTurns.h"
#include "xp/login.pb.h"
#include "xp/xNet.pb.h"

namespace peertest {

using platform::runtime::Runtime;
using quorvel::net::PacketBuffer;
using quorvel::net::PacketCodec;
using quorvel::net::XSecurity;

namespace {
std::vector<uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

PeerClient::PeerClient(int port) : mSocket(Runtime::current().io()) {
  mSocket.connect({asio::ip::make_address_v4("127.0.0.1"), static_cast<uint16_t>(port)});
  mSocket.non_blocking(true);
}

std::vector<uint8_t> PeerClient::frame(const google::protobuf::Message& message) {
  std::string serialized;
  EXPECT_TRUE(quorvel::xp::writeMessage(message, serialized));
  std::vector<uint8_t> out;
  PacketCodec::encode(serialized, mOutKey.get(), mChecksum, out);
  if (const auto* key = dynamic_cast<const xp::xNet::KeyExchange*>(&message);
      key && !key->key().empty())
    mOutKey = std::make_unique<XSecurity>(bytesOf(key->key()));
  return out;
}

void PeerClient::sendBytes(const std::vector<uint8_t>& bytes) {
  size_t written = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (written < bytes.size() && !mClosed && std::chrono::steady_clock::now() < end) {
    asio::error_code ec;
    written += mSocket.write_some(asio::buffer(bytes.data() + written, bytes.size() - written), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
      Runtime::current().runOnce();
      std::this_thread::yield();
    } else if (ec) {
      mClosed = true;
    }
  }
}

size_t PeerClient::sendSome(const uint8_t* data, size_t size) {
  asio::error_code ec;
  const size_t n = mSocket.write_some(asio::buffer(data, size), ec);
  if (ec && ec != asio::error::would_block && ec != asio::error::try_again) mClosed = true;
  return ec ? 0 : n;
}

void PeerClient::readAvailable() {
  std::array<uint8_t, 65536> chunk;
  while (!mClosed) {
    asio::error_code ec;
    const size_t n = mSocket.read_some(asio::buffer(chunk), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) break;
    if (ec) {
      mClosed = true;
      break;
    }
    mBuffer.append(chunk.data(), n);
  }
  std::vector<uint8_t> payload;
  for (;;) {
    PacketBuffer::Frame f;
    const auto got = mBuffer.next(f);
    if (got == PacketBuffer::Next::NeedMore) return;
    ASSERT_EQ(got, PacketBuffer::Next::Frame) << "the server sent a bad frame";
    mChecksum.reset();
    mChecksum.update(f.body, f.bodySize);
    ASSERT_EQ(mChecksum.getValue(), f.checksum) << "the server sent a bad checksum";
    ASSERT_EQ(PacketCodec::open(f.body, f.bodySize, mInKey.get(), payload),
              PacketCodec::Opened::Ok);
    ASSERT_GE(payload.size(), 2u);
    // The type id follows the tag 08 as a varint.
    uint32_t id = 0;
    for (size_t i = 1, shift = 0; i < payload.size() && shift < 32; ++i, shift += 7) {
      id |= static_cast<uint32_t>(payload[i] & 0x7f) << shift;
      if (!(payload[i] & 0x80)) break;
    }
    std::shared_ptr<google::protobuf::Message> m =
        quorvel::xp::TypeTable::instance().create(static_cast<int32_t>(id));
    ASSERT_NE(m, nullptr) << "type id " << id;
    quorvel::xp::readMessage(payload.data(), payload.size(), *m);
    if (const auto* key = dynamic_cast<const xp::xNet::KeyExchange*>(m.get());
        key && !key->key().empty())
      mInKey = std::make_unique<XSecurity>(bytesOf(key->key()));
    mInbox.push_back(std::move(m));
  }
}

std::shared_ptr<google::protobuf::Message> PeerClient::next(int64_t wallMs) {
  turnUntil(
      [&] {
        readAvailable();
        return !mInbox.empty() || mClosed;
      },
      wallMs);
  if (mInbox.empty()) return nullptr;
  auto m = mInbox.front();
  mInbox.pop_front();
  return m;
}

bool PeerClient::waitClosed(int64_t wallMs) {
  return turnUntil(
      [&] {
        readAvailable();
        return mClosed;
      },
      wallMs);
}

bool PeerClient::handshake(const std::string& account, const std::string& passwordBytes) {
  xp::xNet::Version version;
  version.set_version(7);
  send(version);
  auto challenge = nextAs<xp::xNet::Challenge>();
  if (!challenge) return false;
  xp::xNet::Response response;
  response.set_identify(account);
  std::vector<uint8_t> secret = bytesOf(passwordBytes);
  if (!secret.empty()) XSecurity(bytesOf(challenge->sc())).encrypt(secret);
  response.set_response(std::string(secret.begin(), secret.end()));
  send(response);
  auto exchange = nextAs<xp::xNet::KeyExchange>();
  if (!exchange || exchange->key().empty()) return false;
  xp::xNet::KeyExchange ours;
  ours.set_key(std::string(16, 'k'));
  ours.set_errcode(0);
  send(ours);
  auto online = nextAs<xp::xNet::OnlineMsg>();
  if (!online) return false;
  mUserId = online->userid();
  mOnline = online;
  return true;
}

bool PeerClient::login(const std::string& account, const std::string& passwordBytes) {
  if (!handshake(account, passwordBytes)) return false;
  xp::login::Login login;
  login.set_uid(mUserId);
  send(login);
  return true;
}

}  // namespace peertest
