/*
 * Plays a burst of flying chunks with an optional shock ring, computed entirely from the time
 * since it started. Setup creates the nodes once and OnEnable restarts the clock for each replay,
 * so a pooled object needs no rebuilding. LateUpdate places, turns and scales everything from the
 * age and hides the renderers once the life is over. Build appends to the chunk list, so a later
 * change of colour belongs to Retone, not to a second Setup.
 */
#include "visuals/BurstLook.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

namespace {

// Confetti colours; everything else takes its burst's tone.
const Color kFestive[] = {Palette::Hex(0xFF5E7E), Palette::Hex(0xFFD23F), Palette::Hex(0x3BCEAC),
                          Palette::Hex(0x5E9BFF), Palette::Hex(0xB86BFF), Palette::Hex(0xFFFFFF)};

// In radians, about 137.5 degrees.
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kGravity = 14.0f;

}  // namespace

// The values follow the order of Style's fields: chunks, speed, lift, size, life, ringRadius,
// gravity. A ringRadius of 0 means no ring is built.
BurstLook::Style BurstLook::StyleOf(Kind kind) {
    switch (kind) {
        case Kind::Hit:
            return {7, 4.5f, 2.5f, 0.16f, 0.35f, 1.2f, true};
        case Kind::Smash:
            return {12, 6.5f, 3.5f, 0.22f, 0.5f, 2.0f, true};
        case Kind::Death:
            return {16, 5.0f, 6.0f, 0.3f, 1.0f, 2.6f, true};
        case Kind::Pickup:
            return {10, 2.5f, 4.0f, 0.14f, 0.7f, 1.6f, false};
        case Kind::Blast:
            return {18, 8.0f, 5.0f, 0.3f, 0.8f, 3.2f, true};
        case Kind::Confetti:
            return {60, 3.0f, 9.0f, 0.22f, 3.0f, 0.0f, true};
    }
    return {0, 0, 0, 0, 0, 0, false};
}

void BurstLook::Setup(Kind kind, Color tone) {
    _kind = kind;
    _tone = tone;
    Build();
    _start = Time::time();
    // The run started here does not count as a replay; only the next OnEnable sets the flag.
    _playedSinceToned = false;
}

void BurstLook::Retone(Color tone) {
    _tone = tone;
    _playedSinceToned = false;
    // Shared materials, one per colour: a colour seen before takes nothing new.
    for (size_t i = 0; i < _chunks.size(); ++i)
        _chunks[i].renderer->material = LookLibrary::Solid(ChunkColour(static_cast<int>(i)));
    if (_ringRenderer) _ringRenderer->material = _ringMaterial = LookLibrary::Glow(RingColour());
}

Color BurstLook::ChunkColour(int i) const {
    // Confetti ignores the tone, so Retone leaves its chunks looking the same.
    if (_kind == Kind::Confetti) return kFestive[i % 6];
    // Chunks 0, 3, 6 and so on are lighter, which breaks up the single tone.
    return i % 3 == 0 ? Palette::Lighten(_tone, 0.7f) : _tone;
}

Color BurstLook::RingColour() const {
    return Palette::Lighten(_tone, 0.5f);
}

void BurstLook::OnEnable() {
    // Restarting the clock is all a replay needs, since no chunk carries state from one frame to
    // the next. Show then undoes the hiding at the end of the last run.
    _start = Time::time();
    _playedSinceToned = true;
    Show(true);
}

void BurstLook::Show(bool visible) {
    // A pooled effect stays alive long after its burst; hidden, it costs the renderer nothing.
    if (_shown == visible) return;
    // Starts out true, so the first Show(true) has nothing to do.
    _shown = visible;
    for (Chunk& c : _chunks) c.renderer->SetVisible(visible);
    if (_ringRenderer) _ringRenderer->SetVisible(visible);
}

void BurstLook::Build() {
    Style style = StyleOf(_kind);
    Transform& t = transform();
    _chunks.reserve(static_cast<size_t>(style.chunks));
    // Directions from the golden angle: evenly spread and the same on every run, without drawing
    // from the game's random generator (which would change the match).
    for (int i = 0; i < style.chunks; ++i) {
        float a = i * kGoldenAngle;
        // The chunk's place in the burst, strictly between 0 and 1: with 12 chunks it runs from
        // about 0.04 to 0.96.
        float k = (i + 0.5f) / static_cast<float>(style.chunks);
        // Between 0.55 and 1. The remainder jumps about from chunk to chunk, so neighbours fly
        // different distances without a random draw.
        float reach = 0.55f + 0.45f * std::fmod(k * 7.31f, 1.0f);
        Vector3 velocity(std::cos(a) * style.speed * reach,
                         style.lift * (0.5f + 0.5f * std::fmod(k * 3.7f, 1.0f)),
                         std::sin(a) * style.speed * reach);
        const char* shape = _kind == Kind::Pickup ? "sphere" : "box";
        // Added at zero scale, so nothing shows until LateUpdate gives the chunk its size.
        auto* r =
            ModelDresser::AddShape(t, "chunk", shape, ChunkColour(i), Vector3(0), Vector3(0), Vector3(0));
        if (_kind == Kind::Confetti) {
            // Confetti has its own spread, wider along z than x, in place of the style's speed.
            velocity = Vector3(std::cos(a) * 6.0f * reach, style.lift * (0.6f + 0.4f * k),
                               std::sin(a) * 9.0f * reach);
            r->transform().SetLocalPosition(Vector3(std::cos(a) * 2.0f, 2.0f, std::sin(a) * 2.0f));
        }
        // Spin is in degrees per second, and differs per chunk so they do not tumble in step.
        _chunks.push_back({&r->transform(), r, velocity, Vector3(300 * k + 90, 500 * (1 - k) + 60, 0)});
    }
    if (style.ringRadius > 0) {
        // Opaque and shared, so a brawl's many shock rings go out in one instanced draw.
        _ringMaterial = LookLibrary::Glow(RingColour());
        GameObject* ring = GameObject::Create("shock", &t);
        auto mesh = _kind == Kind::Hit ? LookLibrary::ShockRing() : LookLibrary::ThinRing();
        _ringRenderer = ring->AddComponent<platform::MeshRenderer>(mesh, _ringMaterial);
        _ring = &ring->transform();
        _ring->SetLocalScale(Vector3(0));
    }
}

void BurstLook::LateUpdate() {
    Style style = StyleOf(_kind);
    float age = Age();
    float k = math::Clamp01(age / style.life);
    // Returning here saves the per-chunk work while a finished effect stays switched on.
    if (k >= 1) {
        Show(false);
        return;
    }
    for (size_t i = 0; i < _chunks.size(); ++i) {
        Chunk& c = _chunks[i];
        Vector3 p = c.velocity * age;
        // Distance fallen since the start, not a step per frame, so the path does not depend on
        // the frame rate. After one second a chunk has dropped 7 units, confetti only 1.05.
        if (style.gravity) p.y -= 0.5f * kGravity * (_kind == Kind::Confetti ? 0.15f : 1.0f) * age * age;
        // The position is rebuilt from zero each frame, so the starting offset given in Build must
        // be added again with the same numbers.
        if (_kind == Kind::Confetti)
            p += Vector3(std::cos(i * kGoldenAngle) * 2.0f, 2.0f, std::sin(i * kGoldenAngle) * 2.0f);
        // Chunks rest on the floor rather than sink through it.
        p.y = std::max(p.y, -transform().position().y + 0.05f);
        // Shrinks slowly at first: at half its life a chunk still has 75% of its size.
        float size = k >= 1 ? 0 : style.size * (1 - k * k);
        c.node->SetLocalPosition(p);
        c.node->SetLocalEulerAngles(c.spin * age);
        c.node->SetLocalScale(_kind == Kind::Confetti ? Vector3(size, size * 0.15f, size * 1.4f)
                                                      : Vector3(size));
    }
    if (_ring) {
        // Grows fast, then slows. At half its life a Blast ring has 75% of its full width of 6.4,
        // so 4.8.
        float grow = 1 - (1 - k) * (1 - k);
        _ring->SetLocalScale(k >= 1 ? Vector3(0)
                                    : Vector3(style.ringRadius * 2 * grow, 6, style.ringRadius * 2 * grow));
    }
}
