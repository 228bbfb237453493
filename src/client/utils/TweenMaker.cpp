#include "client/utils/TweenMaker.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "client/Game.h"
#include "client/utils/AssetsLoader.h"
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
using platform::runtime::trace;
using pool::ObjectPool;

struct Script {
  std::vector<std::shared_ptr<Tween>> tweens;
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

bool hasProperty(const Tweenable& target, const std::string& name) {
  double v = 0;
  return target.getTweenProperty(name, v);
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

// Touchability that running transitions have taken, by object: a
// transition cut off (its tween taken off the scheduler) never gives it
// back, so the next transition on the object restores what the object had
// before the first, not the false the cut one left.
struct TakenTouch {
  std::weak_ptr<platform::display::DisplayObject> object;
  bool touchable;
};
std::map<const platform::display::DisplayObject*, TakenTouch>& takenTouches() {
  static std::map<const platform::display::DisplayObject*, TakenTouch> taken;
  return taken;
}

// Stops the object taking touches; the result is the touchability to restore.
bool takeTouches(const DisplayObjectPtr& o) {
  auto& taken = takenTouches();
  std::erase_if(taken, [](const auto& entry) { return entry.second.object.expired(); });
  bool original = o->touchable;
  // Still untouchable as a cut transition left it: that one's original holds.
  if (auto it = taken.find(o.get());
      it != taken.end() && it->second.object.lock() == o && !o->touchable)
    original = it->second.touchable;
  taken[o.get()] = {o, original};
  o->touchable = false;
  return original;
}

void giveTouches(platform::display::DisplayObject& o, bool touchable) {
  takenTouches().erase(&o);
  o.touchable = touchable;
}

void later(double seconds, TweenMaker::Callback fn) {
  if (!fn) return;
  if (auto* s = scheduler()) s->delayCall(seconds, std::move(fn)).detach();
}

// Starts a transition's tween. At its end the object gets its touches back,
// `settle` puts it in its final state, the tween is let go, the completion is
// called 0.1 s later and, for a transition that takes it away, the object
// leaves its parent.
void runTransition(FrameScheduler& sched, const DisplayObjectPtr& child,
                   const std::shared_ptr<Tween>& tween, bool wasTouchable,
                   TweenMaker::Callback completion,
                   std::function<void(platform::display::DisplayObject&)> settle, bool takeAway) {
  std::weak_ptr<platform::display::DisplayObject> weak = child;
  std::weak_ptr<Tween> weakTween = tween;
  tween->onComplete = [weak, weakTween, wasTouchable, completion, settle, takeAway] {
    auto c = weak.lock();
    if (c) {
      giveTouches(*c, wasTouchable);
      if (settle) settle(*c);
    }
    if (auto t = weakTween.lock()) ObjectPool::releaseTween(t);
    later(0.1, completion);
    if (c && takeAway) c->removeFromParent();
  };
  sched.add(tween).detach();
}

void endScript(uint32_t id, const TweenMaker::ScriptEnd& onEnd) {
  if (!TweenMaker::isRunning(id)) return;
  if (onEnd) guarded("tween script", [&] { onEnd(id); });
  TweenMaker::removeTween(id);
}

// Ends a script whose ending target is gone: its tweens end quietly then,
// and the script would otherwise wait for ever.
class ScriptWatch : public platform::display::Animatable {
 public:
  ScriptWatch(uint32_t id, std::weak_ptr<Tween> ending, TweenMaker::ScriptEnd onEnd)
      : mId(id), mEnding(std::move(ending)), mOnEnd(std::move(onEnd)) {}
  void advanceTime(double) override {
    if (mDone) return;
    if (!TweenMaker::isRunning(mId)) {
      mDone = true;
      return;
    }
    auto ending = mEnding.lock();
    if (ending && ending->target()) return;
    mDone = true;
    endScript(mId, mOnEnd);
  }
  bool isComplete() const override { return mDone; }

 private:
  uint32_t mId;
  std::weak_ptr<Tween> mEnding;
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

uint32_t TweenMaker::makeTweens(const Targets& targets, const Steps& steps, ScriptEnd onEnd) {
  FrameScheduler* sched = scheduler();
  if (targets.empty() || steps.empty() || !sched) return 0;
  const uint32_t id = nextId();
  Script script;
  // Per target: the head and the last tween of its chain.
  std::vector<std::shared_ptr<Tween>> heads(targets.size()), lasts(targets.size());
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
    script.tweens.push_back(tween);
  }
  std::shared_ptr<Tween> ending;
  for (size_t i = targets.size(); i-- > 0;)
    if (lasts[i]) {
      ending = lasts[i];
      break;
    }
  state().running[id] = std::move(script);
  if (ending) {
    ending->onComplete = [id, onEnd] { endScript(id, onEnd); };
    for (auto& head : heads)
      if (head) sched->add(head).detach();
    sched->add(std::make_shared<ScriptWatch>(id, ending, onEnd)).detach();
  } else {
    // Nothing timed: the values are set; the script ends on the next frame
    // rather than never.
    sched->delayCall(0, [id, onEnd] { endScript(id, onEnd); }).detach();
  }
  return id;
}

bool TweenMaker::isRunning(uint32_t id) { return state().running.count(id) != 0; }

void TweenMaker::removeTween(uint32_t id) {
  auto& running = state().running;
  auto it = running.find(id);
  if (it == running.end()) return;
  Script script = std::move(it->second);
  running.erase(it);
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
  child->alpha = 0;
  if (child->parent() != parent.get()) parent->addChild(child);
  const bool wasTouchable = takeTouches(child);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_IN);
  tween->animate("alpha", 1);
  runTransition(*sched, child, tween, wasTouchable, completion, nullptr, false);
  return true;
}

bool TweenMaker::removeChildByFadeOut(const DisplayObjectPtr& child, Callback completion,
                                      double time) {
  FrameScheduler* sched = scheduler();
  if (!child || !child->parent() || !sched || sched->containsTweens(child.get())) return false;
  const bool wasTouchable = takeTouches(child);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_OUT);
  tween->animate("alpha", 0);
  runTransition(*sched, child, tween, wasTouchable, completion, nullptr, true);
  return true;
}

namespace {
struct Placement {
  double x, y;
  uint64_t zoom;  // the zoom that noted it
};

// Where zooms still running (or cut short) found their objects. A zoom that
// starts while another has the object pivoted notes the place the first one
// found, and only the zoom that noted last puts the object back: otherwise
// a zoom out during a zoom in would leave the object moved by half its size.
struct Pivoted {
  std::weak_ptr<platform::display::DisplayObject> object;
  Placement original;
  double pivotX, pivotY;
};
std::map<const platform::display::DisplayObject*, Pivoted>& pivoted() {
  static std::map<const platform::display::DisplayObject*, Pivoted> p;
  return p;
}

// Puts the pivot at the centre and moves the object by as much, so it stays in place.
Placement pivotToCentre(const DisplayObjectPtr& o) {
  static uint64_t zooms = 0;
  auto& all = pivoted();
  std::erase_if(all, [](const auto& entry) { return entry.second.object.expired(); });
  Placement p{o->x, o->y, ++zooms};
  if (auto it = all.find(o.get()); it != all.end() && it->second.object.lock() == o &&
                                   o->pivotX == it->second.pivotX && o->pivotY == it->second.pivotY) {
    p.x = it->second.original.x;
    p.y = it->second.original.y;
  }
  auto b = o->localBounds();
  o->pivotX = b.width / 2;
  o->pivotY = b.height / 2;
  o->x = p.x + o->pivotX;
  o->y = p.y + o->pivotY;
  all[o.get()] = {o, p, o->pivotX, o->pivotY};
  return p;
}

void restorePlacement(platform::display::DisplayObject& o, const Placement& p) {
  auto& all = pivoted();
  if (auto it = all.find(&o); it != all.end()) {
    if (it->second.original.zoom != p.zoom) return;  // a later zoom puts it back
    all.erase(it);
  }
  o.pivotX = o.pivotY = 0;
  o.x = p.x;
  o.y = p.y;
  o.scaleX = o.scaleY = 1;
}
}  // namespace

bool TweenMaker::addChildByZoomIn(const std::shared_ptr<platform::display::Container>& parent,
                                  const DisplayObjectPtr& child, Callback completion, double time) {
  FrameScheduler* sched = scheduler();
  if (!parent || !child || !sched) return false;
  if (child->parent() != parent.get()) parent->addChild(child);
  Placement placed = pivotToCentre(child);
  child->scaleX = child->scaleY = 0.5;
  child->alpha = 0;
  const bool wasTouchable = takeTouches(child);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_OUT_BACK);
  tween->animate("scaleX", 1).animate("scaleY", 1).animate("alpha", 1);
  runTransition(*sched, child, tween, wasTouchable, completion,
                [placed](platform::display::DisplayObject& c) { restorePlacement(c, placed); }, false);
  return true;
}

bool TweenMaker::removeChildByZoomOut(const DisplayObjectPtr& child, Callback completion,
                                      double time) {
  FrameScheduler* sched = scheduler();
  if (!child || !child->parent() || !sched) return false;
  Placement placed = pivotToCentre(child);
  const bool wasTouchable = takeTouches(child);
  auto tween = ObjectPool::createTween(child, time, Transitions::EASE_IN_BACK);
  tween->animate("scaleX", 0).animate("scaleY", 0).animate("alpha", 0);
  runTransition(*sched, child, tween, wasTouchable, completion,
                [placed](platform::display::DisplayObject& c) {
                  restorePlacement(c, placed);
                  c.alpha = 1;
                },
                true);
  return true;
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
  bool getTweenProperty(const std::string& name, double& v) const override {
    if (name != "value") return false;
    v = value;
    return true;
  }
  bool setTweenProperty(const std::string& name, double v) override {
    if (name != "value") return false;
    value = v;
    if (show) show(v);
    return true;
  }
};
}  // namespace

std::string TweenMaker::numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    return buf;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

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
