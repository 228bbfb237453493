// Writes the generated seeds into the seed folder given as the argument:
// one message of every wire class, with every field set, for the wire
// targets (as a class byte and the message for the contract target, as a
// payload for the decode target, as frame records for the receive path),
// and a large tile map for the map target. Nothing binary is kept in the
// source tree; these follow the schema as it changes.
#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WireClasses.h"
#include "client/xp/MessageContract.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "seedgen: cannot write %s\n", path.string().c_str());
    std::exit(1);
  }
}

// A receive-path record: op, length, bytes.
std::string record(uint8_t op, const std::string& bytes) {
  std::string r;
  r += static_cast<char>(op);
  r += static_cast<char>(bytes.size());
  return r + bytes;
}

// A receive-path record of a large frame: a 24-bit repeat count, the head's
// length, the head, then the pattern repeated.
std::string largeRecord(uint8_t op, uint32_t count, const std::string& head,
                        const std::string& pattern) {
  std::string body;
  body += static_cast<char>(count >> 16);
  body += static_cast<char>(count >> 8);
  body += static_cast<char>(count);
  body += static_cast<char>(head.size());
  return record(op, body + head + pattern);
}

std::string base64Of(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating zero
  return out;
}

// The bytes of the type field that a written message starts with.
size_t typeFieldSize(const std::string& bytes) {
  if (bytes.empty() || bytes[0] != '\x08') return 0;
  size_t n = 1;
  while (n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0x80)) ++n;
  return std::min(n + 1, bytes.size());
}

// Repeats the first entry of each repeated field of the message until its
// encoding holds about `bytes`, shared among the fields; false when it has
// no repeated field.
bool lengthenLists(google::protobuf::Message& msg, size_t bytes) {
  const auto* d = msg.GetDescriptor();
  const auto* r = msg.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> lists;
  for (int i = 0; i < d->field_count(); ++i)
    if (d->field(i)->is_repeated() && r->FieldSize(msg, d->field(i)) > 0)
      lists.push_back(d->field(i));
  if (lists.empty()) return false;
  for (const auto* f : lists) {
    std::unique_ptr<google::protobuf::Message> one(msg.New());
    one->GetReflection()->ClearField(one.get(), f);
    const size_t bare = one->ByteSizeLong();
    const size_t entry = std::max<size_t>(1, (msg.ByteSizeLong() - bare) / 2);
    const size_t count = bytes / lists.size() / entry;
    for (size_t n = 2; n < count; ++n) {
      using google::protobuf::FieldDescriptor;
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_MESSAGE:
          r->AddMessage(&msg, f)->CopyFrom(r->GetRepeatedMessage(msg, f, 0));
          break;
        case FieldDescriptor::CPPTYPE_INT32:
          r->AddInt32(&msg, f, r->GetRepeatedInt32(msg, f, 0) + static_cast<int32_t>(n));
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          r->AddInt64(&msg, f, r->GetRepeatedInt64(msg, f, 0) + static_cast<int64_t>(n));
          break;
        case FieldDescriptor::CPPTYPE_STRING:
          r->AddString(&msg, f, r->GetRepeatedString(msg, f, 0));
          break;
        default:
          n = count;  // other kinds stay as they are
      }
    }
  }
  return true;
}

std::string zlibOf(const std::string& raw) {
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
            raw.size(), 9);
  out.resize(size);
  return out;
}

// A 512 x 512 map of 32-point tiles, two layers, every cell set.
std::string largeMap() {
  const unsigned w = 512, h = 512;
  std::string map = "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" + std::to_string(w) +
                    "\" height=\"" + std::to_string(h) + "\" tilewidth=\"32\" tileheight=\"32\">\n";
  map +=
      " <tileset firstgid=\"1\" name=\"map_grass\" tilewidth=\"32\" tileheight=\"32\">"
      "<image source=\"map_grass.png\"/></tileset>\n";
  map +=
      " <tileset firstgid=\"2\" name=\"map_meadow\" tilewidth=\"32\" tileheight=\"32\" "
      "spacing=\"0\" "
      "margin=\"0\"><image source=\"map_meadow.png\"/></tileset>\n";
  for (int layer = 0; layer < 2; ++layer) {
    std::string raw;
    for (unsigned cell = 0; cell < w * h; ++cell) {
      uint32_t gid = layer == 0 ? 1 + ((cell / w + cell % w) & 1) : (cell % 7 == 0 ? 5 : 0);
      for (int i = 0; i < 4; ++i) raw += static_cast<char>((gid >> (8 * i)) & 0xff);
    }
    map += " <layer name=\"l" + std::to_string(layer) +
           "\"><data encoding=\"base64\" compression=\"zlib\">\n  " + base64Of(zlibOf(raw)) +
           "\n </data></layer>\n";
  }
  return map + "</map>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: seedgen SEED_FOLDER\n");
    return 2;
  }
  const fs::path root = argv[1];
  const auto& classes = qvfuzz::wireClasses();
  std::string frames;  // one frame record of each class, a few classes a seed
  int inSeed = 0, seedNo = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    std::unique_ptr<google::protobuf::Message> msg(classes[i]->New());
    qvfuzz::fillMessage(*msg);
    std::string bytes;
    if (!quorvel::xp::writeMessage(*msg, bytes)) {
      std::fprintf(stderr, "seedgen: %s cannot be written\n", msg->GetTypeName().c_str());
      return 1;
    }
    const std::string stem = msg->GetDescriptor()->full_name();
    write(root / "fuzz_wire_contract" / (stem + ".bin"),
          std::string(1, static_cast<char>(i)) + bytes);
    write(root / "fuzz_message_decode" / (stem + ".bin"), bytes);
    // The class by its index in the same order, then the fields after the
    // type (which the target writes itself): once on the screen open (a
    // byte past the screens), once with a screen chosen.
    const std::string fields = bytes.substr(typeFieldSize(bytes));
    write(root / "fuzz_feature_intake" / (stem + ".bin"),
          std::string("\xff", 1) + static_cast<char>(i) + fields);
    write(root / "fuzz_feature_intake" / (stem + "_screen.bin"),
          std::string(1, static_cast<char>(i % 21)) + static_cast<char>(i) + fields);
    // Its lists long, as far as the target's input bound allows.
    if (lengthenLists(*msg, 60000)) {
      std::string longBytes;
      if (quorvel::xp::writeMessage(*msg, longBytes))
        write(root / "fuzz_feature_intake" / (stem + "_long.bin"),
              std::string("\xff", 1) + static_cast<char>(i) +
                  longBytes.substr(typeFieldSize(longBytes)));
    }
    // Alternately plain and deflated frames.
    frames += record(i % 2 ? 0x0b : 0x01, bytes);
    if (++inSeed == 8 || i + 1 == classes.size()) {
      write(root / "fuzz_receive_path" / ("frames" + std::to_string(seedNo++) + ".bin"), frames);
      frames.clear();
      inSeed = 0;
    }
  }
  // The key exchange first, then enciphered frames.
  write(root / "fuzz_receive_path" / "keyed.bin", std::string("\xff\x00", 2) +
                                                      record(0x01, "\x08\xe4\x80\x94\x03") +
                                                      record(0x0b, "\x08\xe4\x80\x94\x03"));
  // A payload made long by repetition, plain and deflated: a type, then a
  // run of unknown fields.
  const std::string user = "\x08\xe4\x80\x94\x03";
  write(root / "fuzz_receive_path" / "repeated.bin",
        largeRecord(0x11, 1000, user, std::string("\x18\x01", 2)));
  write(root / "fuzz_receive_path" / "repeated_deflated.bin", largeRecord(0x1b, 4000, user,
                                                                          std::string("\x22\x03"
                                                                                      "abc",
                                                                                      5)));
  // A frame split over two chunks, as a socket may deliver it.
  {
    const std::string body = std::string(1, '\0') + user;
    const uint32_t sum = static_cast<uint32_t>(
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(body.data()), body.size()));
    const uint32_t length = static_cast<uint32_t>(body.size() + 4);
    std::string frame;
    for (int s = 24; s >= 0; s -= 8) frame += static_cast<char>(length >> s);
    frame += body;
    for (int s = 24; s >= 0; s -= 8) frame += static_cast<char>(sum >> s);
    write(root / "fuzz_receive_path" / "split.bin",
          record(0x00, frame.substr(0, 7)) + record(0x00, frame.substr(7)));
  }
  write(root / "fuzz_tmx_tile_map" / "large.tmx", largeMap());
  return 0;
}
