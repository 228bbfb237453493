/*
 * Checks that a display object's properties can be read, written and tweened by name through a
 * table for each class. A table links to its base class's table, so a subclass lists only what it
 * adds and still answers to the inherited names. The small control defined here adds one such
 * property, and the tests drive it both directly and through tweens in a scheduler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/FrameScheduler.h"
#include "platform/display/Quad.h"
#include "platform/runtime/Trace.h"

using namespace platform::display;
using platform::runtime::TraceCapture;

namespace {
// A control with a value, as the UI controls will be: it adds its own row
// to the display object's table.
class Gauge : public Quad {
 public:
  Gauge() : Quad(100, 10) {}
  double value() const { return mValue; }
  void setValue(double v) { mValue = v < 0 ? 0 : v; }  // the setter's own rules hold

  // The table is a local static, built on the first call. Fetching the base's table by a call as
  // well means it is ready first, whatever order the program's statics start in.
  static const TweenProperties& classTweenProperties() {
    static const TweenProperties table(
        "Gauge", &Quad::classTweenProperties(),
        {TweenProperties::accessor<Gauge>("value", &Gauge::value, &Gauge::setValue)});
    return table;
  }
  // Without this override a Gauge would offer only Quad's rows, and "value" would be an unknown
  // name.
  const TweenProperties& tweenProperties() const override { return classTweenProperties(); }

 private:
  double mValue = 0;
};
}  // namespace

TEST(Tweenable, EveryBasePropertyReadsAndWritesThroughTheTable) {
  struct Case {
    const char* name;
    double value;
    double (*read)(const Quad&);
  } cases[] = {
      {"x", 12, [](const Quad& q) { return q.x; }},
      {"y", -3, [](const Quad& q) { return q.y; }},
      {"scaleX", 2, [](const Quad& q) { return q.scaleX; }},
      {"scaleY", 0.5, [](const Quad& q) { return q.scaleY; }},
      {"rotation", 1.25, [](const Quad& q) { return q.rotation; }},
      {"alpha", 0.25, [](const Quad& q) { return q.alpha; }},
      {"pivotX", 7, [](const Quad& q) { return q.pivotX; }},
      {"pivotY", 8, [](const Quad& q) { return q.pivotY; }},
      {"width", 80, [](const Quad& q) { return q.width(); }},    // 40 wide: scaleX 2
      {"height", 10, [](const Quad& q) { return q.height(); }},  // 20 high: scaleY 0.5
  };
  for (const auto& c : cases) {
    // A new quad for each row, since width and scaleX change the same state.
    Quad q(40, 20);
    ASSERT_TRUE(q.setTweenProperty(c.name, c.value)) << c.name;
    EXPECT_DOUBLE_EQ(c.read(q), c.value) << c.name;
    // No case uses -1, so a getter that left this untouched would be noticed.
    double back = -1;
    ASSERT_TRUE(q.getTweenProperty(c.name, back)) << c.name;
    EXPECT_DOUBLE_EQ(back, c.value) << c.name;
  }
  Quad q(40, 20);
  q.setTweenProperty("scale", 3);
  EXPECT_EQ(q.scaleX, 3);
  EXPECT_EQ(q.scaleY, 3);
  // 80 over the unscaled width of 40 gives 2, replacing the 3 set above rather than multiplying
  // it.
  q.setTweenProperty("width", 80);
  EXPECT_DOUBLE_EQ(q.scaleX, 2);  // width moves the scale, not the size
}

TEST(Tweenable, ASubclassAddsItsRowsAndKeepsItsBasesOnes) {
  FrameScheduler s;
  auto g = std::make_shared<Gauge>();
  EXPECT_TRUE(g->hasTweenProperty("value"));
  EXPECT_TRUE(g->hasTweenProperty("alpha"));
  EXPECT_FALSE(Quad(1, 1).hasTweenProperty("value"));
  s.tween(g, 1, {{"value", 50}, {"x", 10}});
  // Halfway through a one-second tween from 0, both properties stand at half their targets.
  s.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(g->value(), 25);
  EXPECT_DOUBLE_EQ(g->x, 5);
  s.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(g->value(), 50);
  // The write goes through setValue, which raises -5 to 0; storing straight into the field would
  // keep the -5.
  g->setTweenProperty("value", -5);
  EXPECT_EQ(g->value(), 0);
}

TEST(Tweenable, AnUnknownNameIsTracedOnceAndIgnored) {
  TraceCapture traces;
  FrameScheduler s;
  auto g = std::make_shared<Gauge>();
  double v = 42;
  EXPECT_FALSE(g->getTweenProperty("glow", v));
  // A failed read leaves the caller's variable as it was.
  EXPECT_EQ(v, 42);
  EXPECT_FALSE(g->setTweenProperty("glow", 1));
  // Tweens naming it still move their other properties, for many frames.
  s.tween(g, 1, {{"glow", 1}, {"y", 10}});
  s.tween(g, 1, {{"glow", 2}});
  // Ten steps of 0.1 can add up to slightly less than 1 in binary, so y is compared below with the
  // small tolerance of EXPECT_DOUBLE_EQ.
  for (int i = 0; i < 10; ++i) s.advanceTime(0.1);
  EXPECT_DOUBLE_EQ(g->y, 10);
  // The name was used by a read, a write and two tweens over ten frames, yet is traced once.
  EXPECT_EQ(traces.count("\"glow\""), 1u);
  EXPECT_TRUE(traces.contains("Gauge"));
  // A quiet question traces nothing.
  EXPECT_FALSE(g->hasTweenProperty("shine"));
  EXPECT_EQ(traces.count("\"shine\""), 0u);
}
