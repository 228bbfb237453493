// The session's receive and send paths against the bare library calls on the
// same bytes: adler32, RC4 (nettle), inflate/deflate (zlib) and protobuf
// parse/serialise. Frames of 64 B, 1 KiB and 32 KiB, enciphered, compressed
// where that is shorter. Prints frames per second and, at the end, the ratio
// of the session's throughput to the bare pipeline's (the goal is >= 0.8).
#include <benchmark/benchmark.h>
#include <nettle/arcfour.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/net/XNet.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/xNet.pb.h"

namespace {

using quorvel::net::Adler32;
using quorvel::net::PacketCodec;
using quorvel::net::XNet;
using quorvel::net::XSecurity;

const std::vector<uint8_t> kKey{0x51, 0x9a, 0x03, 0x77, 0xe1, 0x2c, 0x48, 0xb6, 0x90, 0x0d, 0x6e, 0xf2, 0x35, 0xc4, 0x1b, 0x88};
constexpr int kFramesPerChunk = 16;

// A message of about `size` bytes whose body reads like text: it deflates,
// but not to nothing.
::xp::xNet::NotifyAuInfo sampleMessage(size_t size) {
  static const char* words[] = {"wei ", "shu ", "wu ", "general ", "city ", "army ", "gold ", "food "};
  std::string text;
  uint32_t x = 2463534242u;
  while (text.size() + 8 < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    text += words[x % 8];
    text += static_cast<char>('0' + (x >> 8) % 10);
  }
  ::xp::xNet::NotifyAuInfo m;
  m.set_type(m.type());  // the bare pipeline serialises with stock protobuf
  m.set_sdksession(text);
  return m;
}

struct Runtime {
  Runtime() { platform::runtime::setTraceToStderr(false); }
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
};

Runtime& runtime() {
  static Runtime* r = new Runtime;
  return *r;
}

std::vector<uint8_t> chunkOf(size_t size) {
  std::string serialized;
  quorvel::xp::writeMessage(sampleMessage(size), serialized);
  XSecurity key(kKey);
  Adler32 sum;
  std::vector<uint8_t> frame, chunk;
  PacketCodec::encode(serialized, &key, sum, frame);
  for (int i = 0; i < kFramesPerChunk; ++i) chunk.insert(chunk.end(), frame.begin(), frame.end());
  return chunk;
}

void ReceiveSession(benchmark::State& state) {
  runtime();
  const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
  XNet net;
  net.inKey(std::make_unique<XSecurity>(kKey));
  int64_t delivered = 0;
  net.addEventListener("xp.xNet.NotifyAuInfo", [&](quorvel::xp::ProtoEvent& e) {
    delivered += static_cast<int64_t>(e.messageAs<::xp::xNet::NotifyAuInfo>()->sdksession().size());
  }).detach();
  // A turn for each chunk, as on the loop: one turn's share of frames is
  // bounded, and a chunk of the next turn finds a fresh share.
  auto& loop = runtime().runtime;
  for (auto _ : state) {
    net.onRecieve(chunk);
    loop.runOnce();
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations() * kFramesPerChunk);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kFramesPerChunk),
                                                  benchmark::Counter::kIsRate);
  state.counters["flag"] = chunk[4];
}

void ReceiveBare(benchmark::State& state) {
  const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
  const size_t frameSize = chunk.size() / kFramesPerChunk;
  std::string serialized;
  quorvel::xp::writeMessage(sampleMessage(static_cast<size_t>(state.range(0))), serialized);
  const size_t plainSize = serialized.size();
  std::vector<uint8_t> payload, plain(plainSize);
  int64_t delivered = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFramesPerChunk; ++f) {
      const uint8_t* frame = chunk.data() + f * frameSize;
      const size_t bodySize = frameSize - 8;
      const uint8_t* body = frame + 4;
      const uLong sum = adler32(1, body, static_cast<uInt>(bodySize));
      if (sum != PacketCodec::readU32(body + bodySize)) std::abort();
      payload.assign(body + 1, body + bodySize);
      arcfour_ctx ctx;
      arcfour_set_key(&ctx, kKey.size(), kKey.data());
      arcfour_crypt(&ctx, payload.size(), payload.data(), payload.data());
      const uint8_t* message = payload.data();
      size_t messageSize = payload.size();
      if (body[0] != 0) {
        uLongf out = plain.size();
        if (uncompress(plain.data(), &out, payload.data(), payload.size()) != Z_OK) std::abort();
        message = plain.data();
        messageSize = out;
      }
      ::xp::xNet::NotifyAuInfo m;
      if (!m.ParseFromArray(message, static_cast<int>(messageSize))) std::abort();
      delivered += static_cast<int64_t>(m.sdksession().size());
    }
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations() * kFramesPerChunk);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kFramesPerChunk),
                                                  benchmark::Counter::kIsRate);
}

void SendSession(benchmark::State& state) {
  runtime();
  const auto message = sampleMessage(static_cast<size_t>(state.range(0)));
  XNet net;  // not connected: the frame is built in full, then the write is traced
  net.outKey(std::make_unique<XSecurity>(kKey));
  for (auto _ : state) benchmark::DoNotOptimize(net.send(message));
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SendBare(benchmark::State& state) {
  const auto message = sampleMessage(static_cast<size_t>(state.range(0)));
  std::string serialized;
  std::vector<uint8_t> compressed, frame;
  for (auto _ : state) {
    serialized.clear();
    message.SerializeToString(&serialized);
    uLongf bound = compressBound(static_cast<uLong>(serialized.size()));
    compressed.resize(bound);
    compress2(compressed.data(), &bound, reinterpret_cast<const Bytef*>(serialized.data()),
              static_cast<uLong>(serialized.size()), Z_DEFAULT_COMPRESSION);
    compressed.resize(bound);
    const bool deflated = serialized.size() > compressed.size();
    const uint8_t* payload = deflated ? compressed.data() : reinterpret_cast<const uint8_t*>(serialized.data());
    const size_t size = deflated ? compressed.size() : serialized.size();
    frame.resize(4 + 1 + size + 4);
    frame[4] = deflated;
    arcfour_ctx ctx;
    arcfour_set_key(&ctx, kKey.size(), kKey.data());
    arcfour_crypt(&ctx, size, frame.data() + 5, payload);
    PacketCodec::writeU32(frame.data(), static_cast<uint32_t>(size + 5));
    PacketCodec::writeU32(frame.data() + 5 + size,
                          static_cast<uint32_t>(adler32(1, frame.data() + 4, static_cast<uInt>(size + 1))));
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

#define SIZES ->Arg(64)->Arg(1024)->Arg(32768)
BENCHMARK(ReceiveSession) SIZES;
BENCHMARK(ReceiveBare) SIZES;
BENCHMARK(SendSession) SIZES;
BENCHMARK(SendBare) SIZES;

// Prints, after the usual table, the session's throughput over the bare one.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) mTimes[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* path : {"Receive", "Send"})
      for (const char* size : {"64", "1024", "32768"}) {
        const std::string ours = std::string(path) + "Session/" + size;
        const std::string bare = std::string(path) + "Bare/" + size;
        if (!mTimes.count(ours) || !mTimes.count(bare)) continue;
        std::printf("%-8s %6s B: session / bare throughput = %.2f (goal >= 0.8)\n", path, size,
                    mTimes[bare] / mTimes[ours]);
      }
  }

 private:
  std::map<std::string, double> mTimes;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
