#pragma once
// A short burst of chunks and a shock ring, replayed each time its object is
// switched on (hit effects come from a pool and are reused). Chunks shrink
// away instead of fading, so they stay opaque and draw instanced.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

class BurstLook : public Component {
  public:
    enum class Kind { Hit, Smash, Death, Pickup, Blast, Confetti };

    struct Style {
        int chunks;
        float speed;
        float lift;
        float size;
        float life;
        float ringRadius;
        bool gravity;
    };
    static Style StyleOf(Kind kind);

    void Setup(Kind kind, Color tone);
    // Recolours the burst as it is, for an effect that plays again for another owner.
    void Retone(Color tone);
    // True once the burst has played again since it last took a tone.
    bool PlayedSinceToned() const { return _playedSinceToned; }
    Kind kind() const { return _kind; }
    Color tone() const { return _tone; }
    int ChunkCount() const { return static_cast<int>(_chunks.size()); }
    // Seconds since the burst last started.
    float Age() const { return Time::time() - _start; }
    bool Finished() const { return Age() >= StyleOf(_kind).life; }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Chunk {
        Transform* node;
        platform::MeshRenderer* renderer;
        Vector3 velocity;
        Vector3 spin;
    };
    void Build();
    void Show(bool visible);
    Color ChunkColour(int i) const;
    Color RingColour() const;

    Kind _kind = Kind::Hit;
    Color _tone;
    float _start = 0;
    std::vector<Chunk> _chunks;
    Transform* _ring = nullptr;
    platform::MeshRenderer* _ringRenderer = nullptr;
    bool _shown = true;
    bool _playedSinceToned = false;
    std::shared_ptr<platform::Material> _ringMaterial;
};
