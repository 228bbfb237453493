// The session's receive and send paths against the bare library calls on the
// same bytes, doing what the session does and no more: adler32, RC4 (nettle)
// from a key schedule made once, inflate/deflate (zlib) on streams made once
// and reset per payload, protobuf parse/serialise, and the trace line of the
// message (protobuf's own text printer, written to the same sink). Frames of
// 64 B, 1 KiB and 32 KiB, enciphered, compressed where that is shorter; the
// message is one whose text is traced in full (nothing redacted), to a sink
// that writes. Also the refusal of an unknown-field bomb: a 16 KiB frame that
// inflates to 16 MiB of empty unknown fields, its time and peak memory. Each
// path also runs with the trace off on both sides, for scale.
// Prints frames per second and, at the end, the ratio of the session's
// throughput to the bare pipeline's (the goal is >= 0.8).
#include <benchmark/benchmark.h>
#include <nettle/arcfour.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BareTrace.h"
#include "RatioReporter.h"
#include "client/net/Adler32.h"
#include "client/net/PacketCodec.h"
#include "client/net/XNet.h"
#include "client/net/XSecurity.h"
#include "client/xp/MessageContract.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "xp/login.pb.h"

namespace {

using quorvel::net::Adler32;
using quorvel::net::PacketCodec;
using quorvel::net::XNet;
using quorvel::net::XSecurity;

const std::vector<uint8_t> kKey{0x51, 0x9a, 0x03, 0x77, 0xe1, 0x2c, 0x48, 0xb6,
                                0x90, 0x0d, 0x6e, 0xf2, 0x35, 0xc4, 0x1b, 0x88};
constexpr int kFramesPerChunk = 16;

// A message of about `size` bytes whose text reads like text: it deflates,
// but not to nothing. Its class is not on the redaction list, so its text is
// traced in full (up to the cut).
::xp::login::CreateUser sampleMessage(size_t size) {
  static const char* words[] = {"wei ",  "shu ",  "wu ",   "general ",
                                "city ", "army ", "gold ", "food "};
  std::string text;
  uint32_t x = 2463534242u;
  while (text.size() + 12 < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    text += words[x % 8];
    text += static_cast<char>('0' + (x >> 8) % 10);
  }
  ::xp::login::CreateUser m;
  m.set_name(text);
  m.set_head(3);
  return m;
}

// The same message for stock protobuf, which writes `type` only when set.
::xp::login::CreateUser bareMessage(size_t size) {
  auto m = sampleMessage(size);
  m.set_type(m.type());
  return m;
}

struct Runtime {
  Runtime() { bench::traceToSink(); }
  platform::runtime::Runtime runtime{std::make_shared<platform::runtime::ManualClock>()};
};

Runtime& runtime() {
  static Runtime* r = new Runtime;
  return *r;
}

std::vector<uint8_t> frameOf(const std::string& serialized) {
  XSecurity key(kKey);
  Adler32 sum;
  std::vector<uint8_t> frame;
  PacketCodec::encode(serialized, &key, sum, frame);
  return frame;
}

std::vector<uint8_t> chunkOf(size_t size) {
  std::string serialized;
  quorvel::xp::writeMessage(sampleMessage(size), serialized);
  const std::vector<uint8_t> frame = frameOf(serialized);
  std::vector<uint8_t> chunk;
  for (int i = 0; i < kFramesPerChunk; ++i) chunk.insert(chunk.end(), frame.begin(), frame.end());
  return chunk;
}

void ReceiveSession(benchmark::State& state) {
  runtime();
  const bench::SessionTrace traced(state.range(1) != 0);
  const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
  XNet net;
  net.inKey(std::make_unique<XSecurity>(kKey));
  int64_t delivered = 0;
  net.addEventListener(
         "xp.login.CreateUser",
         [&](quorvel::xp::ProtoEvent& e) {
           delivered += static_cast<int64_t>(e.messageAs<::xp::login::CreateUser>()->name().size());
         })
      .detach();
  // A turn for each chunk, as on the loop: one turn's share of frames is
  // bounded, and a chunk of the next turn finds a fresh share.
  auto& loop = runtime().runtime;
  for (auto _ : state) {
    net.onRecieve(chunk);
    loop.runOnce();
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations() * kFramesPerChunk);
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kFramesPerChunk), benchmark::Counter::kIsRate);
  state.counters["flag"] = chunk[4];
}

// What the session prepares once: the RC4 key schedule and the zlib streams.
struct BareCiphers {
  BareCiphers() {
    arcfour_set_key(&initial, kKey.size(), kKey.data());
    inflateInit(&inflater);
    deflateInit(&deflater, Z_DEFAULT_COMPRESSION);
  }
  ~BareCiphers() {
    inflateEnd(&inflater);
    deflateEnd(&deflater);
  }
  arcfour_ctx initial{};
  z_stream inflater{};
  z_stream deflater{};
};

void ReceiveBare(benchmark::State& state) {
  const auto chunk = chunkOf(static_cast<size_t>(state.range(0)));
  const size_t frameSize = chunk.size() / kFramesPerChunk;
  BareCiphers ciphers;
  bench::BareTrace trace;
  std::vector<uint8_t> payload, plain(PacketCodec::MaxPayloadSize);
  int64_t delivered = 0;
  for (auto _ : state) {
    for (int f = 0; f < kFramesPerChunk; ++f) {
      const uint8_t* frame = chunk.data() + f * frameSize;
      const size_t bodySize = frameSize - 8;
      const uint8_t* body = frame + 4;
      const uLong sum = adler32(1, body, static_cast<uInt>(bodySize));
      if (sum != PacketCodec::readU32(body + bodySize)) std::abort();
      payload.assign(body + 1, body + bodySize);
      arcfour_ctx ctx = ciphers.initial;
      arcfour_crypt(&ctx, payload.size(), payload.data(), payload.data());
      const uint8_t* message = payload.data();
      size_t messageSize = payload.size();
      if (body[0] != 0) {
        z_stream& zs = ciphers.inflater;
        inflateReset(&zs);
        zs.next_in = payload.data();
        zs.avail_in = static_cast<uInt>(payload.size());
        zs.next_out = plain.data();
        zs.avail_out = static_cast<uInt>(plain.size());
        if (inflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
        message = plain.data();
        messageSize = plain.size() - zs.avail_out;
      }
      ::xp::login::CreateUser m;
      if (!m.ParseFromArray(message, static_cast<int>(messageSize))) std::abort();
      if (state.range(1)) trace.line("dispatch: ", m);
      delivered += static_cast<int64_t>(m.name().size());
    }
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations() * kFramesPerChunk);
  state.counters["frames/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kFramesPerChunk), benchmark::Counter::kIsRate);
}

void SendSession(benchmark::State& state) {
  runtime();
  const bench::SessionTrace traced(state.range(1) != 0);
  const auto message = sampleMessage(static_cast<size_t>(state.range(0)));
  // Not connected: the frame is built in full, then the socket traces that it
  // cannot write, one line where a connected one makes one write.
  XNet net;
  net.outKey(std::make_unique<XSecurity>(kKey));
  for (auto _ : state) benchmark::DoNotOptimize(net.send(message));
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SendBare(benchmark::State& state) {
  const auto message = bareMessage(static_cast<size_t>(state.range(0)));
  BareCiphers ciphers;
  bench::BareTrace trace;
  std::string serialized;
  std::vector<uint8_t> compressed, frame;
  for (auto _ : state) {
    serialized.clear();
    message.SerializeToString(&serialized);
    z_stream& zs = ciphers.deflater;
    deflateReset(&zs);
    compressed.resize(deflateBound(&zs, static_cast<uLong>(serialized.size())));
    zs.next_in = reinterpret_cast<Bytef*>(serialized.data());
    zs.avail_in = static_cast<uInt>(serialized.size());
    zs.next_out = compressed.data();
    zs.avail_out = static_cast<uInt>(compressed.size());
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
    compressed.resize(zs.total_out);
    const bool deflated = serialized.size() > compressed.size();
    const uint8_t* payload =
        deflated ? compressed.data() : reinterpret_cast<const uint8_t*>(serialized.data());
    const size_t size = deflated ? compressed.size() : serialized.size();
    frame.resize(4 + 1 + size + 4);
    frame[4] = deflated;
    arcfour_ctx ctx = ciphers.initial;
    arcfour_crypt(&ctx, size, frame.data() + 5, payload);
    PacketCodec::writeU32(frame.data(), static_cast<uint32_t>(size + 5));
    PacketCodec::writeU32(
        frame.data() + 5 + size,
        static_cast<uint32_t>(adler32(1, frame.data() + 4, static_cast<uInt>(size + 1))));
    if (state.range(1)) {
      trace.line("send: ", message);
      // What stands for the session's one socket call here: its socket, not
      // connected, traces a line instead of writing the frame.
      trace.write(frame.data(), frame.size());
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// xp.data.User followed by empty unknown fields (field 15) up to the payload
// limit, deflated: about 16 KiB on the wire.
std::vector<uint8_t> bombFrame() {
  std::string payload = "\x08\xE4\x80\x94\x03";
  while (payload.size() + 2 <= PacketCodec::MaxPayloadSize) payload += std::string("\x7A\x00", 2);
  return frameOf(payload);
}

// Peak resident memory since the last reset, in bytes (Linux).
size_t peakResident() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    size_t kb = 0;
    if (key == "VmHWM:" && status >> kb) return kb * 1024;
  }
  return 0;
}
size_t resident() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    size_t kb = 0;
    if (key == "VmRSS:" && status >> kb) return kb * 1024;
  }
  return 0;
}
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

double gBombPeakBytes = 0;
bool gBombDelivered = false;
size_t gBombFrameBytes = 0;

void ReceiveBombSession(benchmark::State& state) {
  runtime();
  const auto frame = bombFrame();
  gBombFrameBytes = frame.size();
  XNet net;
  net.inKey(std::make_unique<XSecurity>(kKey));
  int64_t delivered = 0;
  net.addEventListener("xp.data.User", [&](quorvel::xp::ProtoEvent&) { ++delivered; }).detach();
  const size_t before = resident();
  resetPeakResident();
  for (auto _ : state) net.onRecieve(frame);
  gBombPeakBytes = static_cast<double>(peakResident()) - static_cast<double>(before);
  gBombDelivered = delivered > 0;
  state.counters["peak MiB"] = gBombPeakBytes / (1024.0 * 1024.0);
}

// The bare minimum for the same frame: checksum, decipher, inflate.
void ReceiveBombBare(benchmark::State& state) {
  const auto frame = bombFrame();
  BareCiphers ciphers;
  std::vector<uint8_t> payload, plain(PacketCodec::MaxPayloadSize);
  for (auto _ : state) {
    const uint8_t* body = frame.data() + 4;
    const size_t bodySize = frame.size() - 8;
    if (adler32(1, body, static_cast<uInt>(bodySize)) != PacketCodec::readU32(body + bodySize))
      std::abort();
    payload.assign(body + 1, body + bodySize);
    arcfour_ctx ctx = ciphers.initial;
    arcfour_crypt(&ctx, payload.size(), payload.data(), payload.data());
    z_stream& zs = ciphers.inflater;
    inflateReset(&zs);
    zs.next_in = payload.data();
    zs.avail_in = static_cast<uInt>(payload.size());
    zs.next_out = plain.data();
    zs.avail_out = static_cast<uInt>(plain.size());
    if (inflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
    benchmark::DoNotOptimize(plain.data());
  }
}

void fastest(benchmark::internal::Benchmark* b) { bench::withFastest(b); }

// Frame size, and whether the trace writes (the goal's case) or is off.
#define SIZES ->ArgsProduct({{64, 1024, 32768}, {1, 0}})->ArgNames({"", "traced"})->Apply(fastest)
BENCHMARK(ReceiveSession) SIZES;
BENCHMARK(ReceiveBare) SIZES;
BENCHMARK(SendSession) SIZES;
BENCHMARK(SendBare) SIZES;
// First of the bomb runs, so that the peak is the bomb's own.
BENCHMARK(ReceiveBombSession)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(fastest);
BENCHMARK(ReceiveBombBare)->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(fastest);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::RatioReporter::Pair> pairs{
      {"bomb refused (bare: checksum, decipher, inflate only)", "ReceiveBombSession/iterations:5",
       "ReceiveBombBare/iterations:5", "as near 1 as may be"}};
  for (const char* traced : {"0", "1"})
    for (const char* path : {"Receive", "Send"})
      for (const char* size : {"64", "1024", "32768"}) {
        char label[80];
        std::snprintf(label, sizeof label, "%-8s %6s B session, %s", path, size,
                      traced[0] == '1' ? "traced to a sink" : "trace off");
        const std::string args = std::string("/") + size + "/traced:" + traced;
        pairs.push_back(
            {label, std::string(path) + "Session" + args, std::string(path) + "Bare" + args,
             traced[0] == '1' || std::string(path) == "Send" ? ">= 0.8" : "none; for scale"});
      }
  bench::RatioReporter reporter(std::move(pairs));
  reporter.beforeRatios = [](const bench::RatioReporter& r) {
    const double ns = r.nanoseconds("ReceiveBombSession/iterations:5");
    if (ns <= 0) return;
    std::printf(
        "bomb: a %zu B frame inflating to %zu B of empty unknown fields %s in %.1f ms (goal: "
        "refused, "
        "< 100 ms), peak memory +%.1f MiB (frame limit %zu MiB; goal a few times that at most)\n",
        gBombFrameBytes, PacketCodec::MaxPayloadSize, gBombDelivered ? "DELIVERED" : "refused",
        ns * 1e-6, gBombPeakBytes / (1024.0 * 1024.0), PacketCodec::MaxPayloadSize >> 20);
  };
  return bench::runWithRatios(argc, argv, reporter);
}
