#include "client/utils/TweenMaker.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
#include "client/utils/Value.h"
#include "client/utils/pool/ObjectPool.h"
#include "platform/display/DisplayFramework.h"
#include "platform/runtime/Trace.h"

namespace quorvel::utils {
namespace {

using platform::display::DisplayFramework;
using platform::display::DisplayObjectPtr;
using platform::display::FrameScheduler;
namespace Transitions = platform::display::Transitions;
using platform::display::Tween;
using platform::display::Tweenable;
using platform::runtime::Subscription;
using platform::runtime::trace;
using pool::ObjectPool;

struct Script {
  std::vector<std::shared_ptr<Tween>> tweens;
  // The chains' heads, the watcher, or the call that ends a script with
  // nothing timed: removing the script cancels them.
  std::vector<Subscription> runs;
};

struct State {
  uint32_t lastId = 0;
  std::map<uint32_t, Script> running;
  std::map<std::string, TweenMaker::Steps> cache;
  std::map<std::string, bool> bad;  // names whose text could not be read
  std::function<const pugi::xml_document*()> document;
};

State& state() {
  static State s;
  return s;
}

FrameScheduler* scheduler() {
  auto* fw = DisplayFramework::current();
  return fw ? &fw->scheduler() : nullptr;
}

uint32_t nextId() {
  auto& s = state();
  if (++s.lastId == 0) s.lastId = 1;
  return s.lastId;
}

// Scripts skip the properties a target lacks, and say so once.
bool hasProperty(const Tweenable& target, const std::string& name) {
  return target.tweenProperties().find(name) != nullptr;
}

// A callback of ours that throws is traced here, so what follows it still runs.
template <typename Fn>
void guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    trace(std::string(what) + " callback error: " + e.what());
  } catch (...) {
    trace(std::string(what) + " callback error: unknown exception");
  }
}

// The completion of a transition is the caller's: it comes whatever became of
// the object, and the caller guards it with its own scope when it must not
// outlive something.
void later(double seconds, TweenMaker::Callback fn) {
  if (!fn) return;
  if (auto* s = scheduler()) s->delayCall(seconds, std::move(fn)).detach();
}

// Where a zoom found its object before it put the pivot at the centre.
struct Placement {
  double x = 0, y = 0;
};

// A fade or a zoom, kept by the object it moves: it holds the object's touch
// block, the tween on the scheduler and, for a zoom, the place to put the
// object back. Another transition on the object cuts it (and so does the
// object going away); its own end settles the object.
class Move final : public platform::display::ObjectTransition {
 public:
  // Takes over the object: whatever transition moved it is cut first, so a
  // zoom notes where the object really is, not where a cut one left it.
  static std::shared_ptr<Move> start(platform::display::DisplayObject& o, bool pivotToCentre) {
    auto move = std::make_shared<Move>();
    o.startTransition(move);
    o.blockTouches();
    move->mBlocked = true;
    if (pivotToCentre) {
      // The pivot at the centre and the position moved by as much, so the
      // object stays in place while it scales about its middle.
      move->mPlacement = Placement{o.x, o.y};
      auto b = o.localBounds();
      o.pivotX = b.width / 2;
      o.pivotY = b.height / 2;
      o.x += o.pivotX;
      o.y += o.pivotY;
    }
    return move;
  }

  void run(FrameScheduler& sched, const std::shared_ptr<Tween>& tween) { mRun = sched.add(tween); }

  void cut(platform::display::DisplayObject& o) override {
    mRun.reset();
    giveBack(o);
  }

  // The tween's end: the object is settled and no longer this transition's.
  void finish(platform::display::DisplayObject& o) {
    giveBack(o);
    o.endTransition(this);
  }

 private:
  void giveBack(platform::display::DisplayObject& o) {
    if (mBlocked) o.unblockTouches();
    mBlocked = false;
    if (mPlacement) {
      o.pivotX = o.pivotY = 0;
      o.x = mPlacement->x;
      o.y = mPlacement->y;
      o.scaleX = o.scaleY = 1;
      mPlacement.reset();
    }
  }

  Subscription mRun;
  bool mBlocked = false;
  std::optional<Placement> mPlacement;
};

// Starts a transition's tween. At its end the object gets its touches (and,
// after a zoom, its place) back, `settle` puts it in its final state, the
// tween is let go, the completion is called 0.1 s later and, for a
// transition that takes it away, the object leaves its parent.
bool runTransition(FrameScheduler& sched, const DisplayObjectPtr& child,
                   const std::shared_ptr<Move>& move, const std::shared_ptr<Tween>& tween,
                   TweenMaker::Callback completion,
                   std::function<void(platform::display::DisplayObject&)> settle, bool takeAway) {
  std::weak_ptr<platform::display::DisplayObject> weak = child;
  std::weak_ptr<Move> weakMove = move;
  std::weak_ptr<Tween> weakTween = tween;
  tween->onComplete = [weak, weakMove, weakTween, completion, settle, takeAway] {
    auto c = weak.lock();
    if (c) {
      if (auto m = weakMove.lock()) m->finish(*c);
      if (settle) settle(*c);
    }
    if (auto t = weakTween.lock()) ObjectPool::releaseTween(t);
    later(0.1, completion);
    if (c && takeAway) c->removeFromParent();
  };
  move->run(sched, tween);
  return true;
}

void endScript(uint32_t id, const TweenMaker::ScriptEnd& onEnd) {
  if (!TweenMaker::isRunning(id)) return;
  if (onEnd) guarded("tween script", [&] { onEnd(id); });
  TweenMaker::removeTween(id);
}

// Ends a script whose ending chain can no longer end it: its target is gone
// (its tweens then end quietly), or its tweens were taken off the scheduler
// by someone else (another script removed on a shared target, a scene that
// stops every tween of its own). The script would otherwise wait for ever.
class ScriptWatch : public platform::display::Animatable {
 public:
  ScriptWatch(uint32_t id, const FrameScheduler& sched, std::vector<std::weak_ptr<Tween>> chain,
              TweenMaker::ScriptEnd onEnd)
      : mId(id), mSched(sched), mChain(std::move(chain)), mOnEnd(std::move(onEnd)) {}
  void advanceTime(double) override {
    if (mDone) return;
    if (!TweenMaker::isRunning(mId)) {
      mDone = true;
      return;
    }
    if (chainCanEnd()) return;
    mDone = true;
    endScript(mId, mOnEnd);
  }
  bool isComplete() const override { return mDone; }

 private:
  // The last tween of the chain still has its target, and some tween of the
  // chain is on the scheduler (one at a time: each hands on to the next).
  bool chainCanEnd() const {
    auto ending = mChain.empty() ? nullptr : mChain.back().lock();
    if (!ending || !ending->target()) return false;
    for (const auto& weak : mChain)
      if (auto t = weak.lock(); t && mSched.contains(t.get())) return true;
    return false;
  }

  uint32_t mId;
  const FrameScheduler& mSched;
  std::vector<std::weak_ptr<Tween>> mChain;
  TweenMaker::ScriptEnd mOnEnd;
  bool mDone = false;
};

}  // namespace

bool TweenMaker::parseSteps(const std::string& json, Steps& out, const std::string& source) {
  out.clear();
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    trace("tween script " + source + ": not a JSON list of steps, left out");
    return false;
  }
  int index = 0;
  for (const auto& item : doc) {
    ++index;
    if (!item.is_object() || !item.contains("interval") || !item["interval"].is_number() ||
        !std::isfinite(item["interval"].get<double>()) || item["interval"].get<double>() < 0) {
      trace("tween script " + source + ": step " + std::to_string(index) +
            " has no interval, left out");
      continue;
    }
    Step step;
    step.interval = item["interval"].get<double>();
    if (item.contains("object") && item["object"].is_number()) {
      double o = item["object"].get<double>();
      // An index that is no whole number in range names no target.
      step.object =
          (std::isfinite(o) && o == std::floor(o) && std::fabs(o) < 1e9) ? static_cast<int>(o) : -1;
    }
    if (item.contains("animation") && item["animation"].is_array()) {
      for (const auto& a : item["animation"]) {
        if (!a.is_object() || !a.contains("property") || !a["property"].is_string() ||
            !a.contains("targetValue") || !a["targetValue"].is_number())
          continue;
        step.animation.emplace_back(a["property"].get<std::string>(),
                                    a["targetValue"].get<double>());
      }
    }
    // Step lists kept in code may name their properties directly.
    for (auto it = item.begin(); it != item.end(); ++it) {
      if (it.key() == "object" || it.key() == "interval" || it.key() == "animation") continue;
      if (it.value().is_number()) step.animation.emplace_back(it.key(), it.value().get<double>());
    }
    out.push_back(std::move(step));
  }
  return true;
}

void TweenMaker::setScriptDocument(std::function<const pugi::xml_document*()> source) {
  state().document = std::move(source);
  clearScriptCache();
}

void TweenMaker::clearScriptCache() {
  state().cache.clear();
  state().bad.clear();
}

const TweenMaker::Steps* TweenMaker::findScript(const std::string& name, bool& bad) {
  auto& s = state();
  bad = false;
  if (auto it = s.cache.find(name); it != s.cache.end()) return &it->second;
  if (s.bad.count(name)) {
    bad = true;
    return nullptr;
  }
  const pugi::xml_document* doc = nullptr;
  if (s.document) {
    doc = s.document();
  } else if (const auto& assets = Game::assets()) {
    doc = assets->getXML("tween");
  }
  if (!doc) return nullptr;
  for (pugi::xml_node node : doc->document_element().children()) {
    if (node.type() != pugi::node_element || name != node.attribute("name").as_string()) continue;
    Steps steps;
    if (!parseSteps(node.text().as_string(), steps, "\"" + name + "\"")) {
      s.bad[name] = true;
      bad = true;
      return nullptr;
    }
    return &(s.cache[name] = std::move(steps));
  }
  return nullptr;
}

uint32_t TweenMaker::makeTweensByName(const Targets& targets, const std::string& name,
                                      ScriptEnd onEnd) {
  bool bad = false;
  const Steps* steps = findScript(name, bad);
  if (!steps) return 0;
  return makeTweens(targets, *steps, std::move(onEnd));
}

uint32_t TweenMaker::makeTweensByNameOrEnd(const Targets& targets, const std::string& name,
                                           ScriptEnd onEnd, std::string_view who) {
  const uint32_t id = makeTweensByName(targets, name, onEnd);
  if (id != 0) return id;
  platform::runtime::trace(std::string(who) + ": the tween \"" + name +
                           "\" does not run; it ends at once");
  if (onEnd) onEnd(0);
  return 0;
}

uint32_t TweenMaker::makeTweens(const Targets& targets, const Steps& steps, ScriptEnd onEnd) {
  FrameScheduler* sched = scheduler();
  if (targets.empty() || steps.empty() || !sched) return 0;
  const uint32_t id = nextId();
  Script script;
  // Per target: the head and the last tween of its chain, and the chain.
  std::vector<std::shared_ptr<Tween>> heads(targets.size()), lasts(targets.size());
  std::vector<std::vector<std::weak_ptr<Tween>>> chains(targets.size());
  for (const Step& step : steps) {
    if (step.object < 0 || step.object >= static_cast<int>(targets.size())) continue;
    const auto& target = targets[step.object];
    if (!target) continue;
    if (step.interval <= 0) {
      for (const auto& [prop, value] : step.animation)
        if (hasProperty(*target, prop)) target->setTweenProperty(prop, value);
      continue;
    }
    auto tween = ObjectPool::createTween(target, step.interval);
    for (const auto& [prop, value] : step.animation)
      if (hasProperty(*target, prop)) tween->animate(prop, value);
    auto& last = lasts[step.object];
    if (last)
      last->nextTween = tween;
    else
      heads[step.object] = tween;
    last = tween;
    chains[step.object].push_back(tween);
    script.tweens.push_back(tween);
  }
  std::shared_ptr<Tween> ending;
  size_t endingTarget = 0;
  for (size_t i = targets.size(); i-- > 0;)
    if (lasts[i]) {
      ending = lasts[i];
      endingTarget = i;
      break;
    }
  if (ending) {
    ending->onComplete = [id, onEnd] { endScript(id, onEnd); };
    for (auto& head : heads)
      if (head) script.runs.push_back(sched->add(head));
    script.runs.push_back(sched->add(
        std::make_shared<ScriptWatch>(id, *sched, std::move(chains[endingTarget]), onEnd)));
  } else {
    // Nothing timed: the values are set; the script ends on the next frame
    // rather than never.
    script.runs.push_back(sched->delayCall(0, [id, onEnd] { endScript(id, onEnd); }));
  }
  state().running[id] = std::move(script);
  return id;
}

bool TweenMaker::isRunning(uint32_t id) { return state().running.count(id) != 0; }

void TweenMaker::removeTween(uint32_t id) {
  auto& running = state().running;
  auto it = running.find(id);
  if (it == running.end()) return;
  Script script = std::move(it->second);
  running.erase(it);
  script.runs.clear();
  FrameScheduler* sched = scheduler();
  for (auto& tween : script.tweens) {
    if (tween->isComplete() || !sched) continue;
    if (auto target = tween->target()) sched->removeTweens(target.get());
  }
  for (auto& tween : script.tweens) ObjectPool::releaseTween(tween);
}

bool TweenMaker::makeTween(const std::shared_ptr<Tweenable>& target, const Steps& steps,
                           Callback onEnd) {
  if (steps.empty()) {
    if (onEnd) onEnd();
    return false;
  }
  if (target)
    for (const auto& [prop, value] : steps.front().animation) target->setTweenProperty(prop, value);
  FrameScheduler* sched = scheduler();
  if (steps.size() == 1 || !target || !sched) {
    if (onEnd) onEnd();
    return true;
  }
  // Each tween holds the next; the scheduler holds the running one, so a
  // finished tween goes as soon as the scheduler lets it go.
  std::shared_ptr<Tween> first, previous;
  for (size_t i = 1; i < steps.size(); ++i) {
    auto tween = ObjectPool::createTween(target, steps[i].interval);
    for (const auto& [prop, value] : steps[i].animation) tween->animate(prop, value);
    if (previous)
      previous->nextTween = tween;
    else
      first = tween;
    previous = tween;
  }
  previous->onComplete = [onEnd] {
    if (onEnd) onEnd();
  };
  sched->add(first).detach();
  return true;
}

bool TweenMaker::addChildByFadeIn(const std::shared_ptr<platform::display::Container>& parent,
                                  const DisplayObjectPtr& child, Callback completion, double time) {
  FrameScheduler* sched = scheduler();
  if (!parent || !child || !sched) return false;
  auto move = Move::start(*child, false);
  child->alpha = 0;
  if (child->parent() != parent.get()) parent->addChild(child);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_IN);
  tween->animate("alpha", 1);
  return runTransition(*sched, child, move, tween, completion, nullptr, false);
}

bool TweenMaker::removeChildByFadeOut(const DisplayObjectPtr& child, Callback completion,
                                      double time) {
  FrameScheduler* sched = scheduler();
  // A child that any tween moves is left to it: its transition ends first.
  if (!child || !child->parent() || !sched || sched->containsTweens(child.get())) return false;
  auto move = Move::start(*child, false);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_OUT);
  tween->animate("alpha", 0);
  return runTransition(*sched, child, move, tween, completion, nullptr, true);
}

bool TweenMaker::addChildByZoomIn(const std::shared_ptr<platform::display::Container>& parent,
                                  const DisplayObjectPtr& child, Callback completion, double time) {
  FrameScheduler* sched = scheduler();
  if (!parent || !child || !sched) return false;
  if (child->parent() != parent.get()) parent->addChild(child);
  auto move = Move::start(*child, true);
  child->scaleX = child->scaleY = 0.5;
  child->alpha = 0;
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_OUT_BACK);
  tween->animate("scaleX", 1).animate("scaleY", 1).animate("alpha", 1);
  return runTransition(*sched, child, move, tween, completion, nullptr, false);
}

bool TweenMaker::removeChildByZoomOut(const DisplayObjectPtr& child, Callback completion,
                                      double time) {
  FrameScheduler* sched = scheduler();
  // A running tween does not stop a zoom out; a running transition is cut.
  if (!child || !child->parent() || !sched) return false;
  auto move = Move::start(*child, true);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_IN_BACK);
  tween->animate("scaleX", 0).animate("scaleY", 0).animate("alpha", 0);
  // Unlike the fade, the zoom leaves the removed child fully opaque.
  return runTransition(
      *sched, child, move, tween, completion,
      [](platform::display::DisplayObject& c) { c.alpha = 1; }, true);
}

void TweenMaker::makePrgTween(const std::shared_ptr<Tweenable>& bar, double endValue, double time) {
  FrameScheduler* sched = scheduler();
  if (!bar || !sched) return;
  auto tween = ObjectPool::createTween(bar, time);
  tween->animate("value", endValue);
  std::weak_ptr<Tween> weakTween = tween;
  tween->onComplete = [weakTween] {
    if (auto t = weakTween.lock()) ObjectPool::releaseTween(t);
  };
  sched->add(tween).detach();
}

namespace {
// The number a label counts through, as a tween property "value".
class Counter : public Tweenable {
 public:
  double value = 0;
  std::function<void(double)> show;
  const platform::display::TweenProperties& tweenProperties() const override {
    using platform::display::TweenProperties;
    static const TweenProperties table("Counter", nullptr,
                                       {TweenProperties::accessor<Counter>(
                                           "value", [](const Counter& c) { return c.value; },
                                           [](Counter& c, double v) {
                                             c.value = v;
                                             if (c.show) c.show(v);
                                           })});
    return table;
  }
};
}  // namespace

std::string TweenMaker::numberText(double value) { return numberToString(value); }

void TweenMaker::numLabelTween(std::weak_ptr<void> owner, std::function<std::string()> getText,
                               std::function<void(const std::string&)> setText, double endValue,
                               Format format, Unformat unformat, double time) {
  if (owner.expired() || !getText || !setText) return;
  if (!format) format = numberText;
  if (!unformat)
    unformat = [](const std::string& s) {
      char* end = nullptr;
      double v = std::strtod(s.c_str(), &end);
      return (end == s.c_str() || !std::isfinite(v)) ? 0.0 : v;
    };
  const std::string current = getText();
  FrameScheduler* sched = scheduler();
  if (current.empty() || !sched) {
    setText(format(endValue));
    return;
  }
  auto counter = std::make_shared<Counter>();
  counter->value = unformat(current);
  if (!std::isfinite(counter->value)) counter->value = 0;
  counter->show = [owner, setText, format](double v) {
    if (!owner.expired()) setText(format(std::floor(v)));
  };
  auto tween = ObjectPool::createTween(counter, time);
  tween->animate("value", endValue);
  std::weak_ptr<Tween> weakTween = tween;
  // The counter lives as long as its tween: the tween's callback holds it.
  tween->onComplete = [weakTween, counter] {
    if (auto t = weakTween.lock()) ObjectPool::releaseTween(t);
  };
  sched->add(tween).detach();
}

}  // namespace quorvel::utils
