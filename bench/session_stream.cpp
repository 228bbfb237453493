// The one loop of the client under a server that never stops talking: a
// server thread on loopback sends frames as fast as the client takes them,
// while the client runs its real loop (Runtime::run on the real clock) with a
// 10 ms timer re-armed each time it fires. Measured: the longest turn of the
// loop, the worst lateness of the timer, and the most frames one turn handled.
//
// Two cases: a stream that lasts QV_STREAM_MS milliseconds (2000 unless set;
// scaled down from a 15 s stream to keep the run short: the figures that
// matter, the longest turn and the lateness, do not grow with the length once
// turns are bounded) and a burst of 100k frames written at once. The goal is
// no turn longer than 50 ms and the timer on time within a turn.
//
// Three hostile probes, each a block written once and ended by one small
// answer: 200 frames of about 16 KB on the wire that each inflate to 16 MiB
// (a system message of 255 parameters of 64 KiB, which decodes); 20 frames
// that inflate to 8M unknown varints; one online message whose user id is
// 15 MiB (the login echoes it). The goal is no turn longer than 100 ms.
//
// For scale, the burst is also taken by a bare loop that reads and parses
// the same frames with nothing else to do; the ratio of the two comes last.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/net/XNet.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"
#include "platform/runtime/Trace.h"
#include "xp/data.pb.h"
#include "xp/xNet.pb.h"

namespace {

using asio::ip::tcp;
using Steady = std::chrono::steady_clock;
using quorvel::net::XNet;

double msBetween(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

void appendFrame(const google::protobuf::Message& message, std::vector<uint8_t>& out) {
  std::string serialized;
  quorvel::xp::writeMessage(message, serialized);
  quorvel::net::Adler32 sum;
  std::vector<uint8_t> frame;
  quorvel::net::PacketCodec::encode(serialized, nullptr, sum, frame);
  out.insert(out.end(), frame.begin(), frame.end());
}

// Small frames, the costliest per byte: a generic answer each.
std::vector<uint8_t> answers(int count) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    ::xp::data::ReqResult m;
    m.set_reqtype(6619658 + i % 7);
    m.set_success(1);
    appendFrame(m, bytes);
  }
  return bytes;
}

// One frame of serialised bytes as the server frames them (compressed where
// shorter), appended `times` times: the deflate runs once.
void appendRaw(const std::string& serialized, int times, std::vector<uint8_t>& out) {
  quorvel::net::Adler32 sum;
  std::vector<uint8_t> frame;
  quorvel::net::PacketCodec::encode(serialized, nullptr, sum, frame);
  for (int i = 0; i < times; ++i) out.insert(out.end(), frame.begin(), frame.end());
}

void appendEnd(std::vector<uint8_t>& out) {
  ::xp::data::ReqResult m;
  m.set_reqtype(1);
  m.set_success(1);
  appendFrame(m, out);
}

// 200 frames that each inflate to just under 16 MiB of parameters of 64 KiB.
std::vector<uint8_t> bigInflating() {
  ::xp::data::SystemMessage m;
  m.set_id(1);
  for (int i = 0; i < 255; ++i) m.add_strparams(std::string(64 * 1024, 'q'));
  std::string serialized;
  quorvel::xp::writeMessage(m, serialized);
  std::vector<uint8_t> bytes;
  appendRaw(serialized, 200, bytes);
  appendEnd(bytes);
  return bytes;
}

// 20 frames of an answer followed by 8M unknown varints (field 15, value 0).
std::vector<uint8_t> unknownVarints() {
  ::xp::data::ReqResult m;
  m.set_reqtype(1);
  m.set_success(1);
  std::string serialized;
  quorvel::xp::writeMessage(m, serialized);
  for (int i = 0; i < 8'000'000; ++i) serialized.append("\x78\x00", 2);
  std::vector<uint8_t> bytes;
  appendRaw(serialized, 20, bytes);
  appendEnd(bytes);
  return bytes;
}

// An online message whose user id is 15 MiB of letters at random, which
// deflate only so far (both ways: the server's frame and the login's echo).
std::vector<uint8_t> hugeUserId() {
  std::string id(15 * 1024 * 1024, 'u');
  uint32_t x = 2463534242u;
  for (char& c : id) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>('a' + x % 26);
  }
  ::xp::xNet::OnlineMsg m;
  m.set_userid(id);
  m.set_token("t");
  std::vector<uint8_t> bytes;
  appendFrame(m, bytes);
  appendEnd(bytes);
  return bytes;
}

// Accepts one connection, says the session is online (so that no handshake
// time-out interferes), then writes the block again and again until `streamMs`
// has passed (or once, when streamMs is 0), and keeps the connection open
// until told to stop. Blocking writes: the client's pace holds the thread.
class StreamServer {
 public:
  StreamServer(std::vector<uint8_t> block, int64_t streamMs)
      : mBlock(std::move(block)), mStreamMs(streamMs) {
    // Framed here, not on the server's thread: the codec's zlib streams are
    // the process's one pair, which the client's thread uses meanwhile.
    ::xp::xNet::OnlineMsg hello;
    hello.set_userid("777");
    hello.set_token("t");
    appendFrame(hello, mOnline);
    mAcceptor.open(tcp::v4());
    mAcceptor.bind(tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    mAcceptor.listen();
    mPort = mAcceptor.local_endpoint().port();
    mThread = std::thread([this] { serve(); });
  }
  ~StreamServer() {
    mStop = true;
    asio::error_code ignored;
    if (!mAccepted) {
      // Wakes a server still waiting in accept.
      tcp::socket poke(mIo);
      poke.connect(
          tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<uint16_t>(mPort)),
          ignored);
    }
    // Wakes a server blocked in a write the client no longer reads.
    mPeer.shutdown(tcp::socket::shutdown_both, ignored);
    mThread.join();
  }
  int port() const { return mPort; }
  int64_t framesWritten() const { return mFrames; }
  bool done() const { return mDone; }

 private:
  void serve() {
    asio::error_code ec;
    mAcceptor.accept(mPeer, ec);
    mAccepted = true;
    if (ec || mStop) return;
    asio::write(mPeer, asio::buffer(mOnline), ec);
    const int64_t perBlock = countFrames(mBlock);
    const auto end = Steady::now() + std::chrono::milliseconds(mStreamMs);
    do {
      asio::write(mPeer, asio::buffer(mBlock), ec);
      if (ec) break;
      mFrames += perBlock;
    } while (!mStop && Steady::now() < end);
    mDone = true;
    while (!mStop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  static int64_t countFrames(const std::vector<uint8_t>& bytes) {
    int64_t n = 0;
    for (size_t at = 0; at + 4 <= bytes.size(); ++n)
      at += 4 + quorvel::net::PacketCodec::readU32(bytes.data() + at);
    return n;
  }

  asio::io_context mIo;
  tcp::acceptor mAcceptor{mIo};
  tcp::socket mPeer{mIo};
  std::vector<uint8_t> mOnline;
  std::vector<uint8_t> mBlock;
  int64_t mStreamMs;
  int mPort = 0;
  std::atomic<int64_t> mFrames{0};
  std::atomic<bool> mDone{false};
  std::atomic<bool> mStop{false};
  std::atomic<bool> mAccepted{false};
  std::thread mThread;
};

struct Figures {
  double longestTurnMs = 0;
  double worstLateMs = 0;
  int64_t frames = 0;
  int64_t mostFramesInATurn = 0;
  int64_t turns = 0;
  double wallMs = 0;
};

std::map<std::string, Figures> gFigures;

// The run ends once the server has written everything and the client has
// been given this many answers (all of them when not set).
Figures runClient(StreamServer& server, std::optional<int64_t> answersToWait = std::nullopt) {
  platform::runtime::setTraceToStderr(false);
  platform::runtime::Runtime runtime;
  Figures f;
  XNet net;
  int64_t framesThisTurn = 0;
  net.addEventListener("xp.data.ReqResult",
                       [&](quorvel::xp::ProtoEvent&) {
                         ++f.frames;
                         ++framesThisTurn;
                       })
      .detach();
  Steady::time_point turnStart;
  runtime.addPoller(platform::runtime::Phase::Input, [&] { turnStart = Steady::now(); }).detach();
  runtime
      .addPoller(platform::runtime::Phase::Frame,
                 [&] {
                   f.longestTurnMs = std::max(f.longestTurnMs, msBetween(turnStart, Steady::now()));
                   f.mostFramesInATurn = std::max(f.mostFramesInATurn, framesThisTurn);
                   framesThisTurn = 0;
                   ++f.turns;
                   if (server.done() && f.frames >= answersToWait.value_or(server.framesWritten()))
                     runtime.exit();
                 })
      .detach();
  platform::runtime::Timer tick;
  Steady::time_point armed;
  std::function<void()> arm = [&] {
    armed = Steady::now();
    tick.startOnce(10, [&] {
      f.worstLateMs = std::max(f.worstLateMs, msBetween(armed, Steady::now()) - 10.0);
      arm();
    });
  };
  arm();
  // Nothing else should end the run; a stuck client ends it after a minute.
  platform::runtime::Timer giveUp;
  giveUp.startOnce(60000, [&] { runtime.exit(1); });
  const auto start = Steady::now();
  net.open("127.0.0.1", server.port(), "lord", "", false);
  runtime.run();
  f.wallMs = msBetween(start, Steady::now());
  tick.stop();
  giveUp.stop();
  net.close();
  return f;
}

void report(benchmark::State& state, const std::string& name, const Figures& f) {
  gFigures[name] = f;
  state.counters["longest_turn_ms"] = f.longestTurnMs;
  state.counters["worst_timer_late_ms"] = f.worstLateMs;
  state.counters["frames"] = static_cast<double>(f.frames);
  state.counters["max_frames_per_turn"] = static_cast<double>(f.mostFramesInATurn);
}

int64_t streamMs() {
  const char* env = std::getenv("QV_STREAM_MS");
  return env ? std::max<int64_t>(100, std::atoll(env)) : 2000;
}

void Stream(benchmark::State& state) {
  const auto block = answers(4096);
  for (auto _ : state) {
    StreamServer server(block, streamMs());
    report(state, "stream", runClient(server));
  }
}

void Burst(benchmark::State& state) {
  const auto block = answers(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StreamServer server(block, 0);
    report(state, "burst", runClient(server));
  }
}

// The same burst taken by a bare loop: a blocking socket read into a
// buffer, and for each frame what the session must do with it and no more:
// the length, the Adler-32 check, inflating when flagged, the protobuf parse.
Figures runBare(StreamServer& server, int64_t frames) {
  Figures f;
  asio::io_context io;
  tcp::socket socket(io);
  const auto start = Steady::now();
  socket.connect(
      tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), static_cast<uint16_t>(server.port())));
  std::vector<uint8_t> buffer, chunk(64 * 1024), plain;
  size_t at = 0;
  bool first = true;  // the online message the server sends first
  while (f.frames < frames) {
    asio::error_code ec;
    const size_t got = socket.read_some(asio::buffer(chunk), ec);
    if (ec) break;
    buffer.insert(buffer.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    while (buffer.size() - at >= 4) {
      const uint32_t length = quorvel::net::PacketCodec::readU32(buffer.data() + at);
      if (buffer.size() - at < 4 + size_t{length}) break;
      const uint8_t* body = buffer.data() + at + 4;
      const size_t bodySize = length - 4;
      if (adler32(1, body, static_cast<uInt>(bodySize)) !=
          quorvel::net::PacketCodec::readU32(body + bodySize))
        std::abort();
      const uint8_t* message = body + 1;
      size_t messageSize = bodySize - 1;
      if (body[0] != 0) {
        plain.clear();
        if (quorvel::net::PacketCodec::inflate(message, messageSize, plain) !=
            quorvel::net::PacketCodec::Inflated::Ok)
          std::abort();
        message = plain.data();
        messageSize = plain.size();
      }
      if (!first) {
        ::xp::data::ReqResult m;
        if (!m.ParseFromArray(message, static_cast<int>(messageSize))) std::abort();
        benchmark::DoNotOptimize(m.reqtype());
        ++f.frames;
      }
      first = false;
      at += 4 + length;
    }
    if (at > (1u << 20)) {
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
      at = 0;
    }
  }
  f.wallMs = msBetween(start, Steady::now());
  return f;
}

void BurstBare(benchmark::State& state) {
  const auto block = answers(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    StreamServer server(block, 0);
    gFigures["burst bare"] = runBare(server, state.range(0));
  }
}

// A block written once; the run ends at its closing answer.
void Probe(benchmark::State& state, const char* name, std::vector<uint8_t> (*block)()) {
  const auto bytes = block();
  for (auto _ : state) {
    StreamServer server(bytes, 0);
    report(state, name, runClient(server, 1));
  }
}

BENCHMARK_CAPTURE(Probe, inflate16MiB_x200, "200 frames inflating to 16 MiB", bigInflating)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Probe, unknownVarints8M_x20, "20 frames of 8M unknown varints", unknownVarints)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Probe, userid15MiB, "an online message with a 15 MiB user id", hugeUserId)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Stream)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Burst)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BurstBare)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

class FiguresReporter : public benchmark::ConsoleReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (auto it = gFigures.find("stream"); it != gFigures.end()) {
      const auto& f = it->second;
      std::printf("stream of %.1f s (%s): %lld frames in %lld turns, at most %lld a turn\n",
                  streamMs() / 1000.0, streamMs() < 15000 ? "scaled down from 15 s" : "full size",
                  static_cast<long long>(f.frames), static_cast<long long>(f.turns),
                  static_cast<long long>(f.mostFramesInATurn));
      std::printf("stream: longest loop turn %.1f ms (goal <= 50 ms)\n", f.longestTurnMs);
      std::printf("stream: worst lateness of a 10 ms timer %.1f ms\n", f.worstLateMs);
    }
    if (auto it = gFigures.find("burst"); it != gFigures.end()) {
      const auto& f = it->second;
      std::printf("burst of %lld frames: handled in %.0f ms over %lld turns, at most %lld a turn\n",
                  static_cast<long long>(f.frames), f.wallMs, static_cast<long long>(f.turns),
                  static_cast<long long>(f.mostFramesInATurn));
      std::printf("burst: longest loop turn %.1f ms (goal <= 50 ms)\n", f.longestTurnMs);
      std::printf("burst: worst lateness of a 10 ms timer %.1f ms\n", f.worstLateMs);
    }
    for (const auto& [name, f] : gFigures) {
      if (name == "stream" || name == "burst" || name == "burst bare") continue;
      std::printf(
          "%s: longest loop turn %.1f ms (goal <= 100 ms), timer late %.1f ms, %lld turns\n",
          name.c_str(), f.longestTurnMs, f.worstLateMs, static_cast<long long>(f.turns));
    }
    auto ours = gFigures.find("burst"), bare = gFigures.find("burst bare");
    if (ours != gFigures.end() && bare != gFigures.end() && ours->second.wallMs > 0)
      std::printf(
          "burst of 100000 frames against a bare read and parse loop: ours / bare "
          "throughput = %.2f (for scale: this run's goal is the longest turn)\n",
          bare->second.wallMs / ours->second.wallMs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FiguresReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
