#pragma once
// What one frame of the display tree draws, kept as a list of commands: the
// tree is walked into a record, and the record is drawn only when it differs
// from the one drawn last. Two records are equal when they would put the same
// pixels on the screen: the same quads at the same places, with the same
// tint, opacity, blending and clips, from the same pixels of the same
// textures (a texture whose pixels changed has another version).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/RenderSink.h"

namespace platform::display {

class TextureSource;

class FrameRecord final : public RenderSink {
 public:
  void drawQuad(const RenderState& state, const Rect& local, uint32_t rgb,
                const Texture* texture) override;
  void pushClip(const RenderState& state, const Rect& local) override;
  void popClip() override;

  // Draws the commands into a sink. The record keeps the pixels it names
  // alive, whatever became of the objects that drew them.
  void replay(RenderSink& sink) const;
  // The same, leaving out the quads that cannot reach the area (the
  // coordinates the world matrices map to): a frame redrawn only where it
  // changed hands its sink only what may show there.
  void replay(RenderSink& sink, const Rect& area) const;
  void clear() { mCommands.clear(); }
  size_t size() const { return mCommands.size(); }
  bool operator==(const FrameRecord& other) const { return mCommands == other.mCommands; }

  // Where each command may put pixels, in the coordinates its world matrix
  // maps to (a clip's own rectangle; nothing for the end of a clip).
  Rect reach(size_t i) const;
  bool same(size_t i, const FrameRecord& other, size_t j) const {
    return mCommands[i] == other.mCommands[j];
  }

 private:
  enum class Kind : uint8_t { Quad, PushClip, PopClip };
  void replayWithin(RenderSink& sink, const Rect* area) const;
  struct Command {
    Kind kind = Kind::Quad;
    BlendMode blend = BlendMode::Auto;
    uint32_t rgb = 0;
    Matrix world;
    double alpha = 1;
    Rect local;
    // What is drawn of the texture.
    uint64_t sourceId = 0, sourceVersion = 0;
    Rect region;
    std::shared_ptr<TextureSource> source;
    bool operator==(const Command& o) const;
  };
  std::vector<Command> mCommands;
};

}  // namespace platform::display
