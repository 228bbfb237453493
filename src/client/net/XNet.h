#pragma once
// The client's one session with the game server: the frames of both
// directions, the handshake and key exchange, a limited reconnection before
// the key exchange, and listeners for wire messages by full class name,
// passed on to the session's own dispatcher (which survives reset and close).
#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/FrameOpener.h"
#include "client/net/ISecurity.h"
#include "client/net/PacketBuffer.h"
#include "client/net/PacketCodec.h"
#include "client/xp/Dispatcher.h"
#include "client/xp/ProtoEvent.h"
#include "platform/runtime/ListenerList.h"
#include "platform/runtime/Timers.h"

namespace quorvel::net {

class XSocket;

class XNet {
 public:
  static constexpr int PACKETHEAD_SIZE = 4;
  static constexpr int CHECKSUM_SIZE = 4;
  static constexpr int64_t ReconnectDelayMs = 3000;
  // Tries after the first attempt. Every attempt that fails before the key
  // exchange counts, whether it was refused, dropped or timed out, so that a
  // server that accepts and then fails cannot keep the login waiting.
  static constexpr int MaxReconnectTimes = 10;
  // From each connect to the online message: a server that does not get
  // that far in this time has broken the connection.
  static constexpr int64_t HandshakeTimeoutMs = 10000;
  static constexpr size_t ClientKeyRandomBytes = 64;
  // One turn of the loop handles at most this many frames, or frames of this
  // many bytes (one frame at least), so that timers, input and display frames
  // go on between the slices of a long stream. The rest is handled in order
  // on the next turns; meanwhile the socket reads at most one chunk ahead.
  // A frame counts the bytes it travelled in, those deciphered and those it
  // inflated to: that is what the checksum, the decipher, the inflate, the
  // decode and the listeners go through, and a frame of 16 KB can inflate
  // to 16 MiB. A frame is opened a share at a time, so a turn goes through
  // about this much whatever the frames hold on the wire.
  static constexpr int MaxFramesPerTurn = 512;
  static constexpr size_t MaxBytesPerTurn = 4 * 1024 * 1024;

  explicit XNet(int version = 0);
  ~XNet();
  XNet(const XNet&) = delete;
  XNet& operator=(const XNet&) = delete;

  void open(const std::string& host, int port, const std::string& account,
            const std::string& password, bool crypto = true);
  void openForAuto(const std::string& host, int port, const std::string& account,
                   std::vector<uint8_t> token);
  void reset();
  void close();
  void stopReconnect();

  // Resetting the subscription removes the listener.
  platform::runtime::Subscription addEventListener(const std::string& className,
                                                   xp::Dispatcher::Listener listener,
                                                   bool weakReference = false);
  bool hasEventListener(const std::string& className) const;
  // Told when the session ends for good: a close by the peer or an error
  // that leaves no try (after the key exchange, the first one). Nothing
  // sent on it can be answered any more. Told before onSessionDisconnect or
  // onConnectError, and kept across reset and close like the listeners.
  platform::runtime::Subscription addSessionEndListener(std::function<void()> listener);

  // Frames the message and writes it; false (traced) when the session is
  // not connected, when the message cannot be serialised or when the write
  // fails: nothing was sent then.
  bool send(const google::protobuf::Message& message);
  // Whether the current connection is up.
  bool connected() const;

  const std::string& host() const { return _host; }
  int port() const { return _port; }
  const std::string& uid() const { return _uid; }
  const std::string& account() const { return _account; }
  int gameid() const { return _gameid; }
  int serverid() const { return _serverid; }
  int companyid() const { return _companyid; }
  const std::vector<uint8_t>& autoLoginToken() const { return _password; }
  void platform(const std::string& key) { _platform = key; }
  const std::string& platform() const { return _platform; }
  int version() const { return _version; }
  const std::string& spAccount() const { return _spAccount; }
  void spAccount(const std::string& account) { _spAccount = account; }
  void inKey(std::unique_ptr<ISecurity> key) { _inKey = std::move(key); }
  void outKey(std::unique_ptr<ISecurity> key) { _outKey = std::move(key); }
  int reconnectTimes() const { return _reconnectTimes; }
  xp::Dispatcher& dispatcher() { return _msgdisp; }
  // The current connection; replaced by reset and by every retry.
  XSocket& xsocket() { return *_xsocket; }

  // Told when a socket error leaves no try, or the peer's closing leaves none.
  std::function<void()> onConnectError;
  std::function<void()> onSessionDisconnect;

  // Called by XSocket.
  void onConnect();
  void onDisconnect();
  void onError();
  // Appends the chunk and handles the complete frames this turn's share allows.
  void onRecieve(const std::vector<uint8_t>& chunk);
  // The socket has bytes waiting; taken when this turn's share allows.
  void onSocketData();

 private:
  // Handles buffered frames, taking more bytes from the socket once none is
  // complete, until this turn's share is used up; then goes on next turn.
  void receive();
  // Checks a frame and starts opening it; returns the bytes it went
  // through, as MaxBytesPerTurn counts them.
  size_t onRecievePacket(const PacketBuffer::Frame& frame);
  // Goes on opening the frame begun, within this turn's share, and
  // dispatches it once open. False when the connection went meanwhile.
  bool openFrame();
  void onChallenge(xp::ProtoEvent& event);
  void onKeyExchange(xp::ProtoEvent& event);
  void onOnlineMsg(xp::ProtoEvent& event);
  bool reconnect();
  void retry();
  // Connects the current socket, with the handshake's time running.
  void connectAttempt();
  void handshakeTimedOut();
  // The server sent what cannot be read further: handled as a broken connection.
  void brokenConnection(const std::string& why);
  // Ends the connection from our side: nothing more of it is read.
  void dropConnection();
  void newSocket();
  void sessionEnded();

  xp::Dispatcher _msgdisp;
  platform::runtime::ListenerList<> mSessionEnd;
  std::shared_ptr<XSocket> _xsocket;
  PacketBuffer _buffer;
  Adler32 _adler32;
  std::unique_ptr<ISecurity> _inKey;
  std::unique_ptr<ISecurity> _outKey;
  int _version;
  std::string _platform;
  std::string _spAccount;
  std::string _host;
  int _port = 0;
  std::string _account;
  std::vector<uint8_t> _password;
  std::string _uid;
  int _companyid = -1;
  int _gameid = -1;
  int _serverid = -1;
  int _reconnectTimes = 0;
  platform::runtime::Timer mRetryTimer;
  platform::runtime::Timer mHandshakeTimer;
  // Changes with every new connection: frames of an older one are not read.
  uint64_t mConnection = 0;
  // This turn's share of frames, counted from the turn of mBudgetTurn.
  platform::runtime::Timer mMoreFrames;
  uint64_t mBudgetTurn = 0;
  int mFramesThisTurn = 0;
  size_t mBytesThisTurn = 0;
  // The peer closed while frames it sent before were still waiting.
  bool mDisconnectPending = false;
  std::vector<uint8_t> mChunk;
  // The frame being opened: one of 16 MiB takes several turns.
  FrameOpener mOpener{PacketCodec::MaxPayloadSize};
  std::vector<uint8_t> mFrame;
};

}  // namespace quorvel::net
