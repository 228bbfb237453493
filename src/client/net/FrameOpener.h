#pragma once
// Turns one frame body (flag and payload as they travelled) into the
// serialised message it carries, in steps of bounded work: deciphering and
// inflating a payload of 16 MiB takes longer than a frame of the display, so
// the session opens it a share at a time across loop turns. Bytes are
// deciphered only as the inflater reaches them, so a step costs what it
// produces whatever the payload holds.
//
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/net/ISecurity.h"

namespace quorvel::net {

class FrameOpener {
 public:
  enum class Step {
    Done,      // payload() holds the serialised message
    More,      // the budget is spent; call step() again
    Corrupt,   // the payload does not inflate; the frame is dropped
    TooLarge,  // it inflates past the limit; the frame is dropped
  };

  explicit FrameOpener(size_t limit);
  ~FrameOpener();
  FrameOpener(const FrameOpener&) = delete;
  FrameOpener& operator=(const FrameOpener&) = delete;

  // Takes a copy of the payload, deflated when `compressed`; inKey may be
  // null (no key yet).
  void start(bool compressed, const uint8_t* payload, size_t size, ISecurity* inKey);
  // Does about `budget` bytes of work (bytes deciphered plus bytes inflated,
  // at least one byte's worth) and adds what it did to `worked`.
  Step step(size_t budget, size_t& worked);
  // Runs the frame to its end.
  Step finish(size_t& worked);
  // A frame is started and not yet done.
  bool busy() const { return mBusy; }
  // Forgets the frame, and any large buffer it grew.
  void clear();

  // The serialised message after Done; the caller may swap it out.
  std::vector<uint8_t>& payload() { return mCompressed ? mOut : mIn; }
  // Takes back a payload buffer swapped out, to serve the next frame
  // without allocating again (unless it is large).
  void giveBack(std::vector<uint8_t>& buffer);

 private:
  Step stepPlain(size_t budget, size_t& worked);
  Step stepInflate(size_t budget, size_t& worked);
  // Deciphers up to `count` more bytes of the input; returns how many.
  size_t decipher(size_t count);
  // Gives the inflater up to `count` more bytes, deciphering them first when
  // needed; returns how many.
  size_t feed(size_t count);
  Step end(Step result);

  const size_t mLimit;
  z_stream mZ{};
  bool mZReady = false;
  bool mBusy = false;
  bool mCompressed = false;
  std::unique_ptr<ISecurity::Pieces> mKey;
  std::vector<uint8_t> mIn;  // the payload as it travelled
  size_t mDeciphered = 0;    // bytes of mIn already deciphered
  size_t mFed = 0;           // bytes of mIn already given to the inflater
  std::vector<uint8_t> mOut;
  size_t mProduced = 0;
};

}  // namespace quorvel::net
