#include "client/net/FrameOpener.h"

#include <algorithm>

namespace quorvel::net {

namespace {

// Input is deciphered and handed to the inflater in pieces of at most this
// size, so that one step's work stays near its budget.
constexpr size_t Piece = 256 * 1024;
// A frame of megabytes leaves its buffers that large; most frames are small,
// so a larger buffer is not kept for the next one.
constexpr size_t Keep = 1024 * 1024;

}  // namespace

FrameOpener::FrameOpener(size_t limit) : mLimit(limit) {}

FrameOpener::~FrameOpener() {
  if (mZReady) inflateEnd(&mZ);
}

void FrameOpener::start(bool compressed, const uint8_t* payload, size_t size, ISecurity* inKey) {
  mBusy = true;
  mCompressed = compressed;
  mIn.assign(payload, payload + size);
  // Most payloads are small: those are deciphered at once.
  if (inKey && size <= Piece) inKey->decrypt(mIn.data(), size);
  mKey = inKey && size > Piece ? inKey->decryptPieces() : nullptr;
  mDeciphered = mKey ? 0 : size;
  mFed = 0;
  mProduced = 0;
  mOut.clear();
  if (!mCompressed) return;
  // Setting a zlib stream up allocates and clears its window and tables,
  // which costs more than a small payload: one stream serves every frame.
  if (!mZReady) {
    mZ = z_stream{};
    mZReady = inflateInit(&mZ) == Z_OK;
  } else if (inflateReset(&mZ) != Z_OK) {
    inflateEnd(&mZ);
    mZReady = false;
  }
  mZ.next_in = mIn.data();
  mZ.avail_in = 0;
  mOut.resize(std::min(mLimit, std::max<size_t>(size * 2, 256)));
}

FrameOpener::Step FrameOpener::step(size_t budget, size_t& worked) {
  if (!mBusy) return Step::Corrupt;
  budget = std::max<size_t>(budget, 1);
  return mCompressed ? stepInflate(budget, worked) : stepPlain(budget, worked);
}

FrameOpener::Step FrameOpener::finish(size_t& worked) {
  Step result = Step::More;
  while (result == Step::More) result = step(SIZE_MAX, worked);
  return result;
}

void FrameOpener::clear() {
  mBusy = false;
  mKey.reset();
  if (mIn.capacity() > Keep) std::vector<uint8_t>().swap(mIn);
  if (mOut.capacity() > Keep) std::vector<uint8_t>().swap(mOut);
  mIn.clear();
  mOut.clear();
}

void FrameOpener::giveBack(std::vector<uint8_t>& buffer) {
  if (mBusy || buffer.capacity() > Keep) return;
  std::vector<uint8_t>& smaller = mIn.capacity() < mOut.capacity() ? mIn : mOut;
  if (smaller.capacity() < buffer.capacity()) smaller.swap(buffer);
  smaller.clear();
}

size_t FrameOpener::decipher(size_t count) {
  const size_t n = std::min(count, mIn.size() - mDeciphered);
  if (n && mKey) mKey->decrypt(mIn.data() + mDeciphered, n);
  mDeciphered += n;
  return n;
}

size_t FrameOpener::feed(size_t count) {
  if (mFed == mDeciphered) decipher(count);
  const size_t n = std::min(count, mDeciphered - mFed);
  mZ.next_in = mIn.data() + mFed;
  mZ.avail_in = static_cast<uInt>(n);
  mFed += n;
  return n;
}

FrameOpener::Step FrameOpener::stepPlain(size_t budget, size_t& worked) {
  worked += decipher(budget);
  return mDeciphered == mIn.size() ? end(Step::Done) : Step::More;
}

FrameOpener::Step FrameOpener::stepInflate(size_t budget, size_t& worked) {
  if (!mZReady) return end(Step::Corrupt);
  size_t spent = 0;
  while (spent < budget) {
    if (mZ.avail_in == 0 && mFed < mIn.size()) spent += feed(std::min(budget - spent, Piece));
    const size_t left = std::max<size_t>(budget - std::min(spent, budget), 1);
    // Full at the limit: fine only if the stream ends without another byte.
    uint8_t probe = 0;
    if (mProduced == mOut.size() && mOut.size() < mLimit)
      mOut.resize(std::min(mLimit, mOut.size() * 2));
    const bool atLimit = mProduced == mOut.size();
    const size_t room = atLimit ? 1 : std::min(mOut.size() - mProduced, left);
    mZ.next_out = atLimit ? &probe : mOut.data() + mProduced;
    mZ.avail_out = static_cast<uInt>(room);
    const int rc = ::inflate(&mZ, Z_NO_FLUSH);
    const size_t made = room - mZ.avail_out;
    if (atLimit && made) {
      worked += spent + made;
      return end(Step::TooLarge);
    }
    mProduced += made;
    spent += made;
    if (rc == Z_STREAM_END) {
      mOut.resize(mProduced);
      worked += spent;
      return end(Step::Done);
    }
    if (rc == Z_OK) continue;
    // No progress: fine while more input or more room is to come.
    if (rc == Z_BUF_ERROR && (mZ.avail_out == 0 || mFed < mIn.size())) continue;
    worked += spent;
    return end(Step::Corrupt);
  }
  worked += spent;
  return Step::More;
}

FrameOpener::Step FrameOpener::end(Step result) {
  mBusy = false;
  mKey.reset();
  if (result != Step::Done) mOut.clear();
  return result;
}

}  // namespace quorvel::net
