/*
 * Animates values over time: a factory wraps a getter and setter in a tween, registers it with the
 * world's TweenManager and returns a handle. The manager's Update calls Advance, which waits out
 * the delay, calls Begin once to read the starting value, then turns elapsed time into eased
 * progress for Apply. A sequence is itself a tween whose Apply advances its children, which
 * therefore leave the manager's list when inserted. A tween ends by setting _killed, and Update
 * drops it from the list afterwards.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/KeptMemory.h"
#include "platform/core/World.h"

namespace platform {

// ---------------------------------------------------------------- easing

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that each meet the next at 1. The first hits 1 at t = 1/2.75, about 0.364,
// because n1 is 2.75 squared; the second dips to 0.75 at t = 1.5/2.75 and is back at 1 at t =
// 2/2.75.
float OutBounce(float t) {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}
}  // namespace

// Input is clamped to 0..1 but output is not: Back and Elastic curves leave that range, for
// example OutBack gives about 1.09 at t = 0.5, so setters must accept values beyond both ends.
// InOut curves join two half-size pieces at t = 0.5.
float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1, c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::InElastic:
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        case Ease::OutElastic:
            // At t = 1 the formula would give about 1.0005, so the ends are returned as they are
            // and the target is hit exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// ---------------------------------------------------------------- tween

bool Tween::TargetAlive() const {
    return !_hasTarget || static_cast<bool>(_target);
}

// Both flags are set before the callbacks run, so a callback that calls Kill on this tween returns
// at once and cannot complete it twice.
void Tween::Finish() {
    if (_killed) return;
    _completed = true;
    _killed = true;
    if (_onComplete) _onComplete();
    if (_onKill) _onKill();
}

// With complete set, jumps to the value the tween would have ended on and runs both callbacks;
// otherwise the value stays where it is and only _onKill runs.
void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete) {
        // A tween killed during its delay has not read its start value yet, and Apply needs it.
        if (!_began) {
            _began = true;
            Begin();
        }
        // An endless tween has no last loop, so the current one stands in. A Yoyo tween with 2
        // loops has lastLoop 1, an odd backward pass, so it ends at 0, its start value.
        int lastLoop = _loops < 0 ? _loop : _loops - 1;
        float end = (_loopType == LoopType::Yoyo && lastLoop % 2 == 1) ? 0.0f : 1.0f;
        Apply(EaseValue(_ease, end), lastLoop);
        Finish();
        return;
    }
    _killed = true;
    if (_onKill) _onKill();
}

bool Tween::Advance(float dt) {
    if (_killed) return false;
    // A dead target ends the tween before any getter or setter runs; _onKill is not called.
    if (!TargetAlive()) {
        _killed = true;
        return false;
    }
    if (_paused) return true;
    if (_delayElapsed < _delay) {
        _delayElapsed += dt;
        if (_delayElapsed < _delay) return true;
        // Only the time past the delay counts: with a delay of 0.5, 0.4 already waited and a dt of
        // 0.25, the tween starts with 0.15.
        dt = _delayElapsed - _delay;
    }
    if (!_began) {
        _began = true;
        Begin();
    }
    _elapsed += dt;
    // One long frame can cover several loops. With duration 1, 3 loops and 2.3 elapsed, loops 0
    // and 1 are applied at their ends and loop 2 at 0.3, with _onUpdate run for each.
    for (;;) {
        bool loopDone = _duration <= 0 || _elapsed >= _duration;
        float raw = _duration <= 0 ? 1.0f : std::min(_elapsed / _duration, 1.0f);
        bool backwards = _loopType == LoopType::Yoyo && _loop % 2 == 1;
        // Reversing before easing makes the way back retrace the same curve.
        Apply(EaseValue(_ease, backwards ? 1.0f - raw : raw), _loop);
        if (_onUpdate) _onUpdate();
        if (_killed) return false;  // killed from its own update
        if (!loopDone) return true;
        if (_loops >= 0 && _loop + 1 >= _loops) {
            Finish();
            return false;
        }
        ++_loop;
        _elapsed = _duration <= 0 ? 0 : _elapsed - _duration;
        if (_duration <= 0) return true;  // zero-length loops advance once a frame
    }
}

// ---------------------------------------------------------------- value tweens

namespace {

template <class V>
V LerpValue(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
template <>
Color LerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class V>
V Add(const V& a, const V& b) {
    return a + b;
}
template <>
Color Add(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class V>
V Sub(const V& a, const V& b) {
    return a - b;
}
template <>
Color Sub(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <class V>
V Scale(const V& a, int n) {
    return a * static_cast<float>(n);
}
template <>
Color Scale(const Color& a, int n) {
    float f = static_cast<float>(n);
    return {a.r * f, a.g * f, a.b * f, a.a * f};
}

// Tweens a value between what the getter returns when the motion begins and a fixed end. The start
// is read in Begin, not in the constructor, so changes made during the delay are taken into
// account.
template <class V>
class ValueTween : public Tween {
  public:
    ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
        _duration = duration;
    }

  protected:
    void Begin() override { _start = _getter(); }
    void Apply(float p, int loop) override {
        V from = _start, to = _end;
        if (_loopType == LoopType::Incremental && loop > 0) {
            // Each loop continues from where the last one ended: from 0 to 10, loop 2 shifts both
            // ends by 20 and runs from 20 to 30.
            V step = Scale(Sub(_end, _start), loop);
            from = Add(from, step);
            to = Add(to, step);
        }
        _setter(LerpValue(from, to, p));
    }

  private:
    std::function<V()> _getter;
    std::function<void(V)> _setter;
    V _start{}, _end;
};

// Rotations need slerp, which follows the arc between two orientations at an even rate and takes
// the shorter way round.
class QuaternionTween : public Tween {
  public:
    QuaternionTween(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    Quaternion end, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {
        _duration = duration;
    }

  protected:
    void Begin() override { _start = _getter(); }
    void Apply(float p, int) override { _setter(glm::slerp(_start, _end, p)); }

  private:
    std::function<Quaternion()> _getter;
    std::function<void(Quaternion)> _setter;
    Quaternion _start{1, 0, 0, 0}, _end;
};

// Tweens start and end all match long (a mine appearing, a kill line sliding
// in); their records come back from kept blocks instead of the heap.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(KeptAllocator<T>{}, std::forward<Args>(args)...);
}

TweenHandle Register(std::shared_ptr<Tween> t) {
    World::Get().tweens().Add(t);
    return TweenHandle(std::move(t));
}

}  // namespace

// ---------------------------------------------------------------- sequence

class SequenceTween : public Tween {
  public:
    SequenceTween() { _ease = Ease::Linear; }
    struct Item {
        float at;
        std::shared_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    // Places a tween at a time on the sequence's own clock. Its delay, duration and loops are read
    // now, so set them first; later changes do not lengthen the sequence.
    void Insert(float at, std::shared_ptr<Tween> t) {
        if (t) {
            // The sequence drives the child from here on; left in the manager it would be advanced
            // twice per frame.
            World::Get().tweens().Remove(t.get());
            t->_inSequence = true;
            // A child at 1 with delay 0.5, duration 2 and 3 loops ends at 7.5. An endless child
            // has a negative count and is given room for one loop.
            float end = at + t->_delay + t->_duration * std::max(1, t->_loops);
            _duration = std::max(_duration, end);
            _lastStart = at;
            _items.push_back({at, std::move(t), nullptr});
        }
    }
    void Append(std::shared_ptr<Tween> t) { Insert(_duration, std::move(t)); }
    // Starts together with the tween inserted last; callbacks and appended intervals do not move
    // _lastStart.
    void Join(std::shared_ptr<Tween> t) { Insert(_lastStart, std::move(t)); }
    void AppendInterval(float s) { _duration += s; }
    void PrependInterval(float s) {
        for (auto& i : _items) i.at += s;
        _duration += s;
        _lastStart += s;
    }
    void InsertCallback(float at, std::function<void()> fn) {
        _items.push_back({at, nullptr, std::move(fn)});
        _duration = std::max(_duration, at);
    }

  protected:
    void Apply(float p, int loop) override {
        float now = p * _duration;
        // _appliedLoop starts at -1, so the first Apply takes this branch too. Children are reset
        // only from loop 1 on, so a child killed before the sequence started stays killed through
        // the first loop.
        if (loop != _appliedLoop) {
            _appliedLoop = loop;
            _clock = 0;
            for (auto& i : _items) {
                i.fired = false;
                if (i.tween && loop > 0) ResetChild(*i.tween);
            }
        }
        float dt = now - _clock;
        _clock = now;
        for (auto& i : _items) {
            // The small tolerance lets an item at the very end fire even when p * _duration rounds
            // to just below its time.
            if (now + 1e-6f < i.at) continue;
            if (i.callback) {
                if (!i.fired) {
                    i.fired = true;
                    i.callback();
                }
                continue;
            }
            Tween& child = *i.tween;
            if (child._killed) continue;
            // A child that starts within this step gets only its share: with the clock going from
            // 0.9 to 1.1 and an item at 1.0, it advances by 0.1, not 0.2. The max below covers an
            // item let in by the tolerance, where the difference is slightly negative.
            float local = std::min(dt, now - i.at);
            child.Advance(std::max(local, 0.0f));
        }
    }

  private:
    static void ResetChild(Tween& t) {
        // Advance returns at once on a killed tween, and finishing sets _killed, so without this a
        // finished child would be passed over in later loops.
        t._killed = t._completed = false;
        t._elapsed = t._delayElapsed = 0;
        t._loop = 0;
        t._began = false;
    }
    std::vector<Item> _items;
    float _lastStart = 0;
    float _clock = 0;
    int _appliedLoop = -1;
};

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (_tween) _tween->_ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float delay) {
    if (_tween) _tween->_delay = std::max(0.0f, delay);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (_tween) {
        // 0 is treated as a single pass; a negative count means endless.
        _tween->_loops = loops == 0 ? 1 : loops;
        _tween->_loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (_tween) _tween->_unscaled = unscaledTime;
    return *this;
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (_tween) {
        _tween->_target = target;
        // A Ref reads as empty both when never set and when its object is gone, so the flag tells
        // the two apart for TargetAlive.
        _tween->_hasTarget = target != nullptr;
    }
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (_tween) _tween->_onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
    if (_tween) _tween->_onUpdate = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
    if (_tween) _tween->_onKill = std::move(fn);
    return *this;
}

// Gives nullptr for an empty handle or a plain tween, which makes the sequence calls below do
// nothing and still return the handle for chaining.
static SequenceTween* AsSequence(const std::shared_ptr<Tween>& t) {
    return dynamic_cast<SequenceTween*>(t.get());
}

TweenHandle& TweenHandle::Append(const TweenHandle& tween) {
    if (auto* s = AsSequence(_tween)) s->Append(tween._tween);
    return *this;
}
TweenHandle& TweenHandle::Join(const TweenHandle& tween) {
    if (auto* s = AsSequence(_tween)) s->Join(tween._tween);
    return *this;
}
TweenHandle& TweenHandle::Insert(float atTime, const TweenHandle& tween) {
    if (auto* s = AsSequence(_tween)) s->Insert(atTime, tween._tween);
    return *this;
}
TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (auto* s = AsSequence(_tween)) s->AppendInterval(seconds);
    return *this;
}
TweenHandle& TweenHandle::PrependInterval(float seconds) {
    if (auto* s = AsSequence(_tween)) s->PrependInterval(seconds);
    return *this;
}
TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
    if (auto* s = AsSequence(_tween)) s->InsertCallback(s->duration(), std::move(fn));
    return *this;
}
TweenHandle& TweenHandle::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto* s = AsSequence(_tween)) s->InsertCallback(atTime, std::move(fn));
    return *this;
}

// ---------------------------------------------------------------- manager

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    _tweens.push_back(std::move(tween));
}

void TweenManager::Remove(Tween* tween) {
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [&](auto& t) { return t.get() == tween; }),
                  _tweens.end());
}

void TweenManager::Reserve(size_t count) {
    _tweens.reserve(_tweens.size() + count);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    size_t n = _tweens.size();
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        // A callback that starts a tween can also make the vector reallocate, so a reference into
        // it would dangle.
        std::shared_ptr<Tween> t = _tweens[i];  // keep alive through callbacks
        if (!t->Advance(t->unscaled() ? unscaledDelta : scaledDelta)) anyDone = true;
    }
    if (anyDone)
        _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->active(); }),
                      _tweens.end());
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    int n = 0;
    // Matches are copied first because Kill runs callbacks that may add or remove tweens. Handles
    // are compared by raw index and generation, so a target already marked destroyed still
    // matches. Children of a sequence are not in this list and are ended through their sequence.
    std::vector<std::shared_ptr<Tween>> matched;
    for (auto& t : _tweens)
        if (t->active() && t->_hasTarget && t->_target.RawIndex() == target->HandleIndex() &&
            t->_target.RawGeneration() == target->HandleGeneration())
            matched.push_back(t);
    for (auto& t : matched) {
        t->Kill(complete);
        ++n;
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> all = _tweens;
    for (auto& t : all) t->Kill(complete);
    _tweens.clear();
}

int TweenManager::ActiveCount() const {
    // Killed tweens stay in the list until the next Update, so its size could count too many.
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->active(); }));
}

// ---------------------------------------------------------------- factories

TweenHandle DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return Register(MakeTween<ValueTween<float>>(std::move(g), std::move(s), end, d));
}
TweenHandle DOTween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
    return Register(MakeTween<ValueTween<Vector2>>(std::move(g), std::move(s), end, d));
}
TweenHandle DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
    return Register(MakeTween<ValueTween<Vector3>>(std::move(g), std::move(s), end, d));
}
TweenHandle DOTween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return Register(MakeTween<ValueTween<Color>>(std::move(g), std::move(s), end, d));
}
TweenHandle DOTween::ToAlpha(std::function<Color()> g, std::function<void(Color)> s, float end, float d) {
    auto getter = [g] { return g().a; };
    // Reads the colour afresh each time, so red, green and blue changed elsewhere during the fade
    // are kept.
    auto setter = [g, s](float a) {
        Color c = g();
        c.a = a;
        s(c);
    };
    return To(getter, setter, end, d);
}
TweenHandle DOTween::Sequence() {
    return Register(MakeTween<SequenceTween>());
}
void DOTween::KeepRoom(int count) {
    if (count <= 0) return;
    // Must match the number of kinds made per round below: a count of 10 reserves 60 entries.
    constexpr size_t kKinds = 6;
    World::Get().tweens().Reserve(static_cast<size_t>(count) * kKinds);
    // Made and dropped at once, so that many blocks of every kind wait for the fight.
    std::vector<std::shared_ptr<Tween>> made;
    made.reserve(static_cast<size_t>(count) * kKinds);
    for (int i = 0; i < count; ++i) {
        // Null getters and setters are fine because these tweens are never registered or advanced.
        // All are held until the function returns, since a block freed at once could be reused for
        // the next one and fewer would be kept.
        made.push_back(MakeTween<ValueTween<float>>(nullptr, nullptr, 0.0f, 0.0f));
        made.push_back(MakeTween<ValueTween<Vector2>>(nullptr, nullptr, Vector2(0), 0.0f));
        made.push_back(MakeTween<ValueTween<Vector3>>(nullptr, nullptr, Vector3(0), 0.0f));
        made.push_back(MakeTween<ValueTween<Color>>(nullptr, nullptr, Color{}, 0.0f));
        made.push_back(MakeTween<QuaternionTween>(nullptr, nullptr, Quaternion(1, 0, 0, 0), 0.0f));
        made.push_back(MakeTween<SequenceTween>());
    }
}
int DOTween::Kill(const Object* target, bool complete) {
    return World::Get().tweens().KillTarget(target, complete);
}
void DOTween::KillAll(bool complete) {
    World::Get().tweens().KillAll(complete);
}

namespace {
// Ties the tween to the game object, so Advance stops it before a setter can use the raw Transform
// pointer of a destroyed one.
TweenHandle Bound(TweenHandle h, Transform& t) {
    h.SetTarget(&t.gameObject());
    return h;
}
}  // namespace

// The end is a world position: SetPosition converts it through the parent each time, so it holds
// even if the parent moves.
TweenHandle DOMove(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Bound(DOTween::To([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, d), t);
}
TweenHandle DOLocalMove(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Bound(
        DOTween::To([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, d),
        t);
}
TweenHandle DOLocalMoveY(Transform& t, float to, float d) {
    Transform* p = &t;
    return Bound(DOTween::To([p] { return p->localPosition().y; },
                             [p](float y) {
                                 Vector3 v = p->localPosition();
                                 v.y = y;
                                 p->SetLocalPosition(v);
                             },
                             to, d),
                 t);
}
TweenHandle DOScale(Transform& t, const Vector3& to, float d) {
    Transform* p = &t;
    return Bound(DOTween::To([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, d),
                 t);
}
TweenHandle DOScale(Transform& t, float to, float d) {
    return DOScale(t, Vector3(to), d);
}

// The axis is 0, 1 or 2 for x, y or z. The other two are read again on each step, so DOScaleX and
// DOScaleY can run together on one transform.
static TweenHandle ScaleAxis(Transform& t, int axis, float to, float d) {
    Transform* p = &t;
    return Bound(DOTween::To([p, axis] { return p->localScale()[axis]; },
                             [p, axis](float v) {
                                 Vector3 s = p->localScale();
                                 s[axis] = v;
                                 p->SetLocalScale(s);
                             },
                             to, d),
                 t);
}
TweenHandle DOScaleX(Transform& t, float to, float d) {
    return ScaleAxis(t, 0, to, d);
}
TweenHandle DOScaleY(Transform& t, float to, float d) {
    return ScaleAxis(t, 1, to, d);
}
TweenHandle DOScaleZ(Transform& t, float to, float d) {
    return ScaleAxis(t, 2, to, d);
}

// Works on the world rotation, by the shorter arc: turning from 0 to 270 degrees about one axis
// goes 90 degrees backwards, and 360 shows no turn at all.
TweenHandle DORotate(Transform& t, const Vector3& euler, float d) {
    Transform* p = &t;
    Quaternion end = math::Euler(euler);
    return Bound(Register(MakeTween<QuaternionTween>([p] { return p->rotation(); },
                                                     [p](Quaternion q) { p->SetRotation(q); }, end, d)),
                 t);
}
TweenHandle DOLocalRotate(Transform& t, const Vector3& euler, float d) {
    return DOLocalRotateQuaternion(t, math::Euler(euler), d);
}
TweenHandle DOLocalRotateQuaternion(Transform& t, const Quaternion& to, float d) {
    Transform* p = &t;
    return Bound(Register(MakeTween<QuaternionTween>([p] { return p->localRotation(); },
                                                     [p](Quaternion q) { p->SetLocalRotation(q); }, to, d)),
                 t);
}
int DOKill(Transform& t, bool complete) {
    // Tweens are matched by game object, so those bound to it for other properties end as well.
    return DOTween::Kill(&t.gameObject(), complete);
}

}  // namespace platform
