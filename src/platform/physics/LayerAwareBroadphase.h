#pragma once
// Bullet's dynamic-tree broadphase, told which layers can never pair among
// themselves. A piece knocked off a ring flies on a layer that meets floors and
// walls alone; with thousands of them in the air, each moving piece used to
// walk the tree through every other piece's box only for the layer filter to
// refuse each pair. Such a proxy now looks at the few proxies of other layers
// instead.
//
// The trees are Bullet's own, built and updated exactly as before, the pairs a
// piece finds are offered to the pair cache in the order the tree walk would
// have found them, and the count Bullet sizes its clean-up of stale pairs by
// comes out the same: Bullet's results depend on all three.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <vector>

namespace platform {

class LayerMatrix;

// Bullet's pair cache, remembering where the pairs of the last proxy asked
// about lie. A body leaving the world has its pairs' contact data freed and
// then the pairs removed, and a body changing shape has the data freed twice:
// each time Bullet walks every pair held. While no pair came or went, the
// places found by the first walk serve the next, and are visited in the
// order the walk would visit them.
class PairCache : public btHashedOverlappingPairCache {
  public:
    PairCache();

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    // Walks over all pairs (for tests).
    uint64_t walks() const { return _walks; }
    // Room for `pairs` pairs (rounded up to Bullet's powers of two) taken now,
    // so a scene's peak of pairs later grows nothing. The pairs and their order
    // stay as they are.
    void KeepRoom(int pairs);

  private:
    const std::vector<int>& PlacesOf(const btBroadphaseProxy* proxy);

    std::vector<int> _places, _left;
    const btBroadphaseProxy* _placesOf = nullptr;
    uint64_t _placesAt = 0, _changes = 1, _walks = 0;
};

class LayerAwareBroadphase : public btDbvtBroadphase {
  public:
    LayerAwareBroadphase();
    PairCache& pairCache() { return *static_cast<PairCache*>(m_paircache); }

    // Layers that collide neither with themselves nor with each other (picked
    // from the lowest up), so no two proxies whose groups lie within them pair.
    static uint32_t ApartLayers(const LayerMatrix& matrix);
    // Above this many other proxies, a walk of the tree is the cheaper search.
    static constexpr size_t kMaxScanned = 64;

    void SetApartLayers(uint32_t layers);
    uint32_t apartLayers() const { return _apartLayers; }
    bool IsApart(const btBroadphaseProxy& proxy) const {
        return (static_cast<uint32_t>(proxy.m_collisionFilterGroup) & ~_apartLayers) == 0;
    }
    // Searches for pairs that skipped the tree walk, and the proxies not
    // apart that such searches look at (for tests).
    uint64_t shortcuts() const { return _shortcuts; }
    size_t othersCount() const { return _others.size(); }

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

  private:
    // The proxies of the dynamic tree that a moved apart proxy overlaps, in
    // the order Bullet's walk from the root would meet them.
    void OfferOthers(btDbvtProxy& proxy);

    std::vector<btDbvtProxy*> _others;  // proxies not apart, in no particular order
    std::vector<const btDbvtNode*> _hits;
    uint32_t _apartLayers = 0;
    uint64_t _shortcuts = 0;
};

}  // namespace platform
