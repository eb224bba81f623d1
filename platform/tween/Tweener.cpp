#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace sc {

struct Tweener::Active {
    Ref<SceneObject> object;
    Channel channel = Channel::Position;
    Kind kind = Kind::To;
    AxisValues values{Vec3(0)};  // target, start value or amount, by kind
    Vec3 start{0};
    Vec3 end{0};
    TweenParams params;
    std::function<void(float)> onValue;
    double elapsed = 0;  // s since the tween was made, delay included
    std::uint64_t bornFrame = 0;
    bool begun = false;
    bool dead = false;
    bool hasTarget = false;  // a completion target was named (it may be gone by the end)
};

namespace {

bool isScale(Tweener::Channel c) {
    return c == Tweener::Channel::Scale || c == Tweener::Channel::Punch;
}

// Two tweens that write the same property of an object.
bool sameProperty(Tweener::Channel a, Tweener::Channel b) {
    if (a == Tweener::Channel::Value || b == Tweener::Channel::Value) return false;
    return a == b || (isScale(a) && isScale(b));
}

Vec3 read(const Transform& t, Tweener::Channel channel, bool local) {
    switch (channel) {
        case Tweener::Channel::Position:
            return local ? t.localPosition() : t.position();
        case Tweener::Channel::Rotation:
            return local ? t.localEulerAngles() : t.eulerAngles();
        default:
            return t.localScale();
    }
}

void write(Transform& t, Tweener::Channel channel, bool local, const Vec3& v) {
    switch (channel) {
        case Tweener::Channel::Position:
            local ? t.setLocalPosition(v) : t.setPosition(v);
            break;
        case Tweener::Channel::Rotation:
            local ? t.setLocalEulerAngles(v) : t.setEulerAngles(v);
            break;
        default:
            t.setLocalScale(v);
            break;
    }
}

// `to` moved by whole turns so that each named axis turns the short way from `from`.
Vec3 shortWay(const Vec3& from, Vec3 to, const AxisValues& axes) {
    for (int i = 0; i < 3; ++i) {
        if (!axes.has(i)) continue;
        float d = std::fmod(to[i] - from[i], 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        to[i] = from[i] + d;
    }
    return to;
}

Vec3 masked(const AxisValues& axes, Vec3 base, const Vec3& v) {
    for (int i = 0; i < 3; ++i) {
        if (axes.has(i)) base[i] = v[i];
    }
    return base;
}

constexpr double kTimeSlack = 1e-6;  // s: float frame times that add up to a delay or a time

}  // namespace

Tweener::Tweener() = default;
Tweener::~Tweener() = default;

Tweener& Tweener::of(Runtime& runtime) {
    if (Tweener* existing = runtime.subsystem<Tweener>()) return *existing;
    return runtime.addSubsystem<Tweener>();
}

Tweener::Active& Tweener::make(SceneObject& object, Channel channel, TweenParams params) {
    auto owned = std::make_unique<Active>();
    Active& a = *owned;
    a.object = &object;
    a.channel = channel;
    a.params = std::move(params);
    a.hasTarget = static_cast<bool>(a.params.onCompleteTarget);
    // Time starts counting with the next frame: a tween made during Update is not advanced by
    // the animate pass of the same frame.
    a.bornFrame = object.runtime().clock().frameCount;
    if (a.params.loop != LoopType::none && a.params.time <= 0) {
        log::error("tween on \"" + object.path() + "\": a looping tween needs a time above 0; it runs once");
        a.params.loop = LoopType::none;
    }
    tweens_.push_back(std::move(owned));
    return a;
}

void Tweener::add(SceneObject& object, Channel channel, Kind kind, const AxisValues& values,
                  TweenParams params) {
    Active& a = make(object, channel, std::move(params));
    a.kind = kind;
    a.values = values;
    if (channel == Channel::Punch) a.params.loop = LoopType::none;
    if (kind == Kind::From && channel != Channel::Punch) {
        // The start value shows at once, even while the tween waits out its delay.
        Transform& t = object.transform();
        const Vec3 now = read(t, channel, a.params.isLocal);
        a.start = values.over(now);
        a.end = channel == Channel::Rotation ? shortWay(a.start, now, values) : now;
        write(t, channel, a.params.isLocal, a.start);
    }
    if (a.params.delay <= 0) begin(a, object);
}

void Tweener::addValue(SceneObject& owner, float from, float to, std::function<void(float)> onValue,
                       TweenParams params) {
    Active& a = make(owner, Channel::Value, std::move(params));
    a.values = AxisValues::x(to);
    a.start = Vec3(from, 0, 0);
    a.end = Vec3(to, 0, 0);
    a.onValue = std::move(onValue);
    if (a.params.delay <= 0) begin(a, owner);
}

void Tweener::begin(Active& a, SceneObject& object) {
    a.begun = true;
    if (a.channel == Channel::Value) return;

    // The newest tween on a property takes over the axes it shares with an older one; the
    // older one ends without its completion call. A new punch keeps the rest scale of the
    // punch it replaces, so punching again mid-punch still springs back to the true scale.
    const Vec3 now = read(object.transform(), a.channel, a.params.isLocal);
    Vec3 punchBase = now;
    for (const auto& other : tweens_) {
        Active& o = *other;
        if (&o == &a || o.dead || !o.begun || o.object.get() != &object) continue;
        if (!sameProperty(o.channel, a.channel) || !o.values.overlaps(a.values)) continue;
        if (o.channel == Channel::Punch && a.channel == Channel::Punch) punchBase = o.start;
        o.dead = true;
    }

    if (a.channel == Channel::Punch) {
        a.start = a.end = punchBase;
        return;
    }
    switch (a.kind) {
        case Kind::To:
            a.start = now;
            a.end = a.values.over(now);
            if (a.channel == Channel::Rotation) a.end = shortWay(a.start, a.end, a.values);
            break;
        case Kind::By:
            a.start = now;
            a.end = masked(a.values, now, isScale(a.channel) ? now * a.values.value : now + a.values.value);
            break;
        case Kind::From:
            break;  // both ends were fixed when the tween was made
    }
}

void Tweener::apply(Active& a, SceneObject& object, float progress) {
    Vec3 v;
    if (a.channel == Channel::Punch) {
        v = a.start + a.values.value * Easing::punch(progress);
    } else if (progress <= 0) {
        v = a.start;
    } else if (progress >= 1) {
        v = a.end;
    } else {
        const float e = a.params.ease.curve(progress);
        v = a.start * (1 - e) + a.end * e;
    }

    if (a.channel == Channel::Value) {
        if (a.onValue) a.onValue(v.x);
        return;
    }
    Transform& t = object.transform();
    // Rotation writes all three angles: the others stay at the values the sweep began with,
    // since reading Euler angles back from a rotation may give an equal but different triple.
    if (a.channel == Channel::Rotation) {
        write(t, a.channel, a.params.isLocal, v);
        return;
    }
    write(t, a.channel, a.params.isLocal, masked(a.values, read(t, a.channel, a.params.isLocal), v));
}

void Tweener::complete(Active& a, SceneObject& object) {
    const TweenParams& p = a.params;
    if (!p.onComplete.empty()) {
        if (a.hasTarget) {
            Component* target = p.onCompleteTarget.get();
            if (target && !target->isDestroying()) {
                if (const OpInfo* op = target->type().findOp(p.onComplete.name()))
                    op->call(*target, p.onCompleteArg);
                else
                    log::error("tween completion: " + target->type().name + " has no operation \"" +
                               p.onComplete.name() + "\"");
            }
        } else {
            bool called = false;
            const std::size_t count = object.componentCount();
            for (std::size_t i = 0; i < count; ++i) {
                Component& c = object.componentAt(i);
                if (c.isDestroying()) continue;
                if (const OpInfo* op = c.type().findOp(p.onComplete.name())) {
                    op->call(c, p.onCompleteArg);
                    called = true;
                }
            }
            if (!called)
                log::error("tween completion: no component of \"" + object.path() + "\" has an operation \"" +
                           p.onComplete.name() + "\"; name the target component in onCompleteTarget");
        }
    }
    if (p.onCompleteCallback) p.onCompleteCallback();
}

void Tweener::stop(const SceneObject& object) {
    for (const auto& t : tweens_) {
        if (t->object.get() == &object) t->dead = true;
    }
}

int Tweener::count(const SceneObject& object) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->dead && t->object.get() == &object;
    }));
}

void Tweener::animate(Runtime& runtime, float dt) {
    const Clock& clock = runtime.clock();
    walking_ = true;
    // Tweens added by the callbacks below wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Active& a = *tweens_[i];
        if (a.dead) continue;
        SceneObject* object = a.object.get();
        if (!object || object->isDestroying()) {
            a.dead = true;
            continue;
        }
        if (a.bornFrame == clock.frameCount) continue;

        a.elapsed += a.params.ignoreTimeScale ? clock.unscaledDeltaTime : dt;
        const double run = a.elapsed - a.params.delay;
        if (run < -kTimeSlack) continue;
        if (!a.begun) begin(a, *object);

        const double time = a.params.time;
        if (a.params.loop == LoopType::none) {
            if (run >= time - kTimeSlack) {
                apply(a, *object, 1);
                a.dead = true;
                complete(a, *object);
            } else {
                apply(a, *object, static_cast<float>(std::max(run, 0.0) / time));
            }
            continue;
        }
        const bool pingPong = a.params.loop == LoopType::pingPong;
        const double phase = std::fmod(std::max(run, 0.0), pingPong ? 2 * time : time);
        const double progress = phase <= time ? phase / time : 2 - phase / time;
        apply(a, *object, static_cast<float>(progress));
    }
    walking_ = false;
    sweep();
}

void Tweener::sceneUnloaded(Runtime&) {
    if (!walking_) sweep();
}

void Tweener::sweep() {
    std::erase_if(tweens_, [](const auto& t) { return t->dead || !t->object; });
}

}  // namespace sc
