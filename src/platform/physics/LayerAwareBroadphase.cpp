#include "platform/physics/LayerAwareBroadphase.h"

#include <algorithm>
#include <limits>
#include <new>

#include "platform/physics/LayerMatrix.h"

namespace platform {

namespace {

// Offers each pair of boxes found to the pair cache (which asks the filter)
// and counts it, as Bullet's own tree collider does.
struct PairOffer : btDbvt::ICollide {
    explicit PairOffer(btDbvtBroadphase& bp) : broadphase(bp) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

int Depth(const btDbvtNode* n) {
    int d = 0;
    for (; n->parent; n = n->parent) ++d;
    return d;
}

// Bullet's walk from the root takes a node's second child before its first.
bool MetFirst(const btDbvtNode* x, const btDbvtNode* y) {
    if (x == y) return false;
    int dx = Depth(x), dy = Depth(y);
    for (; dx > dy; --dx) x = x->parent;
    for (; dy > dx; --dy) y = y->parent;
    while (x->parent != y->parent) {
        x = x->parent;
        y = y->parent;
    }
    return x->parent && x == x->parent->childs[1];
}

void Collect(const btDbvtNode* n, void* out) {
    auto* list = static_cast<std::vector<btDbvtProxy*>*>(out);
    list->push_back(static_cast<btDbvtProxy*>(n->data));
}

struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<btDbvtProxy*>& l) : list(l) {}
    void Process(const btDbvtNode* n) override { Collect(n, &list); }
    std::vector<btDbvtProxy*>& list;
};

}  // namespace

PairCache::PairCache() {
    _places.reserve(256);
    _left.reserve(256);
}

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() != before) ++_changes;
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() != before) ++_changes;
    return data;
}

const std::vector<int>& PairCache::PlacesOf(const btBroadphaseProxy* proxy) {
    if (_placesOf == proxy && _placesAt == _changes) return _places;
    ++_walks;
    _places.clear();
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
        if (pairs[i].m_pProxy0 == proxy || pairs[i].m_pProxy1 == proxy) _places.push_back(i);
    _placesOf = proxy;
    _placesAt = _changes;
    return _places;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Freeing a pair's contact data moves no pair.
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i : PlacesOf(proxy)) cleanOverlappingPair(pairs[i], dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Bullet's walk removes a pair where it stands and moves the last pair
    // into its place, then looks at that place again. Taking the lowest
    // place left each time does the same: the pair moved in is the proxy's
    // (to be taken next, at the place just freed) exactly when the last
    // place was one of its own.
    _left = PlacesOf(proxy);
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    size_t next = 0;
    while (next < _left.size()) {
        const int at = _left[next];
        const int last = pairs.size() - 1;
        btBroadphasePair& pair = pairs[at];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (at != last && _left.back() == last)
            _left.pop_back();  // now at `at`, next in turn
        else
            ++next;
    }
}

void PairCache::KeepRoom(int pairs) {
    btBroadphasePairArray& array = getOverlappingPairArray();
    const int extra = pairs - array.size();
    if (array.capacity() >= pairs || extra <= 0) return;
    // Bullet grows its pair array and the lookup table beside it only as pairs
    // come: stand-in pairs are added until the room is there and taken off
    // again, last first, so the scene's own pairs keep their places. The
    // filter and the ghost callback must not hear of them.
    btOverlapFilterCallback* filter = getOverlapFilterCallback();
    btOverlappingPairCallback* ghost = m_ghostPairCallback;
    setOverlapFilterCallback(nullptr);
    m_ghostPairCallback = nullptr;
    std::vector<btBroadphaseProxy> standIns(static_cast<size_t>(extra) + 1);
    for (size_t i = 0; i < standIns.size(); ++i) {
        btBroadphaseProxy& p = standIns[i];
        p.m_uniqueId = std::numeric_limits<int>::max() - static_cast<int>(i);  // no real proxy's id
        p.m_collisionFilterGroup = p.m_collisionFilterMask = -1;
    }
    for (size_t i = 1; i < standIns.size(); ++i)
        btHashedOverlappingPairCache::addOverlappingPair(&standIns[0], &standIns[i]);
    for (size_t i = standIns.size(); i-- > 1;)
        btHashedOverlappingPairCache::removeOverlappingPair(&standIns[0], &standIns[i], nullptr);
    setOverlapFilterCallback(filter);
    m_ghostPairCallback = ghost;
    ++_changes;
}

namespace {

PairCache* NewPairCache() {
    // Made as Bullet makes its own, which the base then frees as its own.
    return new (btAlignedAlloc(sizeof(PairCache), 16)) PairCache();
}

}  // namespace

LayerAwareBroadphase::LayerAwareBroadphase() : btDbvtBroadphase(NewPairCache()) {
    m_releasepaircache = true;
    // A search only runs with at most this many others, so its hits never outgrow this.
    _hits.reserve(kMaxScanned);
}

uint32_t LayerAwareBroadphase::ApartLayers(const LayerMatrix& matrix) {
    uint32_t apart = 0;
    for (int l = 0; l < LayerMatrix::kLayers; ++l) {
        const uint32_t bit = 1u << static_cast<unsigned>(l);
        if (matrix.Row(l) & (apart | bit)) continue;
        bool meetsChosen = false;
        for (int k = 0; k < l && !meetsChosen; ++k) meetsChosen = (apart >> k & 1u) && matrix.Collides(k, l);
        if (!meetsChosen) apart |= bit;
    }
    return apart;
}

void LayerAwareBroadphase::SetApartLayers(uint32_t layers) {
    _apartLayers = layers;
    std::vector<btDbvtProxy*> all;
    LeafCollector collector(all);
    for (btDbvt& set : m_sets)
        if (set.m_root) btDbvt::enumLeaves(set.m_root, collector);
    _others.clear();
    for (btDbvtProxy* p : all)
        if (!IsApart(*p)) _others.push_back(p);
}

btBroadphaseProxy* LayerAwareBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                     int shapeType, void* userPtr, int collisionFilterGroup,
                                                     int collisionFilterMask, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher));
    if (!IsApart(*proxy)) _others.push_back(proxy);
    return proxy;
}

void LayerAwareBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Looked for whatever its group says now: a proxy is made again with new
    // filters by changing them on the old one before it goes.
    auto it = std::find(_others.begin(), _others.end(), proxy);
    if (it != _others.end()) {
        *it = _others.back();
        _others.pop_back();
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void LayerAwareBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin,
                                   const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    // Bullet sizes its clean-up of stale pairs by the count of box overlaps
    // found since the last one, up to the count of pairs held. Every overlap
    // found raises that count by one and the pairs held by at most one, so
    // once the count has reached the pairs held it stays there until the
    // clean-up: from then on overlaps that make no pair need not be counted.
    // Before that, the walk through the whole tree keeps the count exact.
    if (!IsApart(*proxy) || _others.size() > kMaxScanned ||
        m_newpairs < m_paircache->getNumOverlappingPairs()) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Bullet updates its trees and stages as ever but leaves the search to us;
    // it searches exactly when the leaf had to change.
    const btDbvtNode* leaf = proxy->leaf;
    const btDbvtVolume before = leaf->volume;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    if (proxy->leaf == leaf && !NotEqual(before, proxy->leaf->volume)) return;
    ++_shortcuts;
    PairOffer offer(*this);
    m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, offer);
    OfferOthers(*proxy);
}

void LayerAwareBroadphase::OfferOthers(btDbvtProxy& proxy) {
    _hits.clear();
    const btDbvtVolume& box = proxy.leaf->volume;
    for (btDbvtProxy* other : _others)
        if (other->stage != STAGECOUNT && Intersect(other->leaf->volume, box)) _hits.push_back(other->leaf);
    if (_hits.size() > 1) std::sort(_hits.begin(), _hits.end(), MetFirst);
    PairOffer offer(*this);
    for (const btDbvtNode* hit : _hits) offer.Process(hit, proxy.leaf);
}

}  // namespace platform
