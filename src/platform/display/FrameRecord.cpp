/*
 * Keeps draw calls as a flat list of commands and plays them back later, in the same order, into
 * another sink. The recording methods copy what they are given, so a command stands on its own
 * once the walk is over. Comparison and reach work on single commands by index, while both replays
 * go through one loop that may skip quads but never clips, so pushes and pops stay paired.
 */
#include "platform/display/FrameRecord.h"

#include "platform/display/Texture.h"

namespace platform::display {

bool FrameRecord::Command::operator==(const Command& o) const {
  // Numbers are compared exactly, so a NaN makes a command unequal even to itself. The source
  // pointer is left out: its id and version stand for it.
  const Matrix& m = world;
  const Matrix& n = o.world;
  return kind == o.kind && blend == o.blend && rgb == o.rgb && m.a == n.a && m.b == n.b &&
         m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty && alpha == o.alpha &&
         local == o.local && sourceId == o.sourceId && sourceVersion == o.sourceVersion &&
         region == o.region;
}

Rect FrameRecord::reach(size_t i) const {
  const Command& c = mCommands[i];
  if (c.kind == Kind::PopClip) return {};
  return c.world.transformRect(c.local);
}

void FrameRecord::drawQuad(const RenderState& state, const Rect& local, uint32_t rgb,
                           const Texture* texture) {
  Command c;
  c.kind = Kind::Quad;
  c.blend = state.blend;
  c.rgb = rgb;
  c.world = state.world;
  c.alpha = state.alpha;
  c.local = local;
  if (texture) {
    c.sourceId = texture->source()->id();
    c.sourceVersion = texture->source()->version();
    c.region = texture->region();
    // The source is held rather than the Texture, which the caller may drop before the replay;
    // replayWithin builds a temporary one from source and region.
    c.source = texture->source();
  }
  mCommands.push_back(std::move(c));
}

void FrameRecord::pushClip(const RenderState& state, const Rect& local) {
  Command c;
  c.kind = Kind::PushClip;
  c.world = state.world;
  c.local = local;
  mCommands.push_back(c);
}

void FrameRecord::popClip() {
  Command c;
  c.kind = Kind::PopClip;
  mCommands.push_back(c);
}

void FrameRecord::replay(RenderSink& sink) const { replayWithin(sink, nullptr); }

void FrameRecord::replay(RenderSink& sink, const Rect& area) const { replayWithin(sink, &area); }

void FrameRecord::replayWithin(RenderSink& sink, const Rect* area) const {
  // A pixel of margin: the renderer puts edges on whole pixels.
  const Rect near =
      area ? Rect{area->x - 1, area->y - 1, area->width + 2, area->height + 2} : Rect{};
  RenderState s;
  for (const Command& c : mCommands) {
    if (area && c.kind == Kind::Quad) {
      const Rect r = c.world.transformRect(c.local);
      // Strict comparisons: an area {10, 10, 5, 5} widens to {9, 9, 7, 7}, so a quad ending at x =
      // 9 is skipped and one ending at 9.5 is drawn.
      if (!(r.x < near.x + near.width && near.x < r.x + r.width && r.y < near.y + near.height &&
            near.y < r.y + r.height))
        continue;
    }
    s.world = c.world;
    s.alpha = c.alpha;
    s.blend = c.blend;
    switch (c.kind) {
      case Kind::Quad:
        if (c.source) {
          const Texture texture(c.source, c.region);
          sink.drawQuad(s, c.local, c.rgb, &texture);
        } else {
          sink.drawQuad(s, c.local, c.rgb, nullptr);
        }
        break;
      case Kind::PushClip:
        sink.pushClip(s, c.local);
        break;
      case Kind::PopClip:
        sink.popClip();
        break;
    }
  }
}

}  // namespace platform::display
