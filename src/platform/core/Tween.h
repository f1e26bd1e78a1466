#pragma once
// Tweens: values that move from where they are to a target over a duration,
// along one of the standard Penner easing curves. A tween bound to a target
// dies with it; Kill(complete) jumps to the end and fires completion first.
//
//   DOMove(transform, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   auto seq = DOTween::Sequence(); seq.Append(...).AppendInterval(0.2f).Join(...);
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
// Eased progress for t in [0, 1].
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
  public:
    virtual ~Tween() = default;

    bool active() const { return !_killed; }
    bool complete() const { return _completed; }
    float duration() const { return _duration; }
    float elapsed() const { return _elapsed; }
    Ref<Object> target() const { return _target; }
    bool unscaled() const { return _unscaled; }

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // Advances by dt seconds; returns false once the tween is finished or killed.
    bool Advance(float dt);

  protected:
    friend class TweenHandle;
    friend class SequenceTween;
    friend class TweenManager;
    // Called once when the tween begins (after its delay) to read its start value.
    virtual void Begin() {}
    // Applies progress p (eased, usually in [0, 1]) for loop number `loop`.
    virtual void Apply(float p, int loop) = 0;
    bool TargetAlive() const;
    void Finish();

    float _duration = 0;
    float _delay = 0;
    float _elapsed = 0;  // time spent past the delay in the current loop
    float _delayElapsed = 0;
    int _loops = 1;  // -1 loops forever
    int _loop = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _began = false;
    bool _killed = false;
    bool _completed = false;
    bool _paused = false;
    bool _inSequence = false;
    bool _hasTarget = false;
    Ref<Object> _target;
    std::function<void()> _onComplete, _onUpdate, _onKill;
};

// A handle to chain settings on; copies share the tween.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> t) : _tween(std::move(t)) {}
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float delay);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetUpdate(bool unscaledTime);
    TweenHandle& SetTarget(Object* target);
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& OnUpdate(std::function<void()> fn);
    TweenHandle& OnKill(std::function<void()> fn);
    void Kill(bool complete = false) const {
        if (_tween) _tween->Kill(complete);
    }
    bool IsActive() const { return _tween && _tween->active(); }
    Tween* get() const { return _tween.get(); }
    const std::shared_ptr<Tween>& shared() const { return _tween; }
    explicit operator bool() const { return static_cast<bool>(_tween); }

    // Sequence building (only on handles from DOTween::Sequence()).
    TweenHandle& Append(const TweenHandle& tween);
    TweenHandle& Join(const TweenHandle& tween);
    TweenHandle& Insert(float atTime, const TweenHandle& tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& PrependInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> fn);
    TweenHandle& InsertCallback(float atTime, std::function<void()> fn);

  private:
    std::shared_ptr<Tween> _tween;
};

class TweenManager {
  public:
    void Add(std::shared_ptr<Tween> tween);
    void Remove(Tween* tween);
    // Room for `count` more tweens in the list.
    void Reserve(size_t count);
    void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween bound to the target; returns how many.
    int KillTarget(const Object* target, bool complete = false);
    void KillAll(bool complete = false);
    int ActiveCount() const;

  private:
    std::vector<std::shared_ptr<Tween>> _tweens;
};

class DOTween {
  public:
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                          float duration);
    // Fades only the alpha of a colour.
    static TweenHandle ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float end,
                               float duration);
    static TweenHandle Sequence();
    // Keeps memory for `count` tweens of every kind running at once, so that
    // starting them in a fight takes nothing from the heap.
    static void KeepRoom(int count);
    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);
};

// Transform tweens, bound to the transform's game object.
TweenHandle DOMove(Transform& t, const Vector3& to, float duration);
TweenHandle DOLocalMove(Transform& t, const Vector3& to, float duration);
TweenHandle DOLocalMoveY(Transform& t, float to, float duration);
TweenHandle DOScale(Transform& t, const Vector3& to, float duration);
TweenHandle DOScale(Transform& t, float to, float duration);
TweenHandle DOScaleX(Transform& t, float to, float duration);
TweenHandle DOScaleY(Transform& t, float to, float duration);
TweenHandle DOScaleZ(Transform& t, float to, float duration);
// Euler angles, taking the shortest way like a rotation tween in fast mode.
TweenHandle DORotate(Transform& t, const Vector3& euler, float duration);
TweenHandle DOLocalRotate(Transform& t, const Vector3& euler, float duration);
TweenHandle DOLocalRotateQuaternion(Transform& t, const Quaternion& to, float duration);
// Kills the tweens of the transform's object.
int DOKill(Transform& t, bool complete = false);

}  // namespace platform
