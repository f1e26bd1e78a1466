#include "match/MovingObject.h"

#include "combat/Gyro.h"
#include "effects/ParticleManager.h"
#include "match/Layers.h"

void MovingObject::StartMovingAllObjects() {
    if (!startMovingEvent.Empty()) startMovingEvent.Invoke();
}

void MovingObject::StartMoving() {
    for (auto& ref : relatedComponets)
        if (Component* c = ref.Get()) c->SetEnabled(true);
}

void MovingObject::Awake() {
    startMovingEvent.Add(this, &MovingObject::StartMoving);
    // Obstacles are laid out under arena groups but move in world space.
    transform().SetParent(nullptr, true);
    for (auto& ref : relatedComponets)
        if (Component* c = ref.Get()) c->SetEnabled(false);
}

void MovingObject::OnDestroy() {
    startMovingEvent.Remove(this, &MovingObject::StartMoving);
}

void MovingObject::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->layer() != Layers::Gyro()) return;
    Gyro* gyro = collision.gameObject->GetComponent<Gyro>();
    if (!gyro) {
        Log::Error("Failed to find componet Gyro! " + collision.gameObject->name());
        return;
    }
    gyro->StartBounce();
    if (collision.contacts.empty()) return;
    const platform::ContactPoint& contact = collision.contacts.front();
    Vector3 normal = contact.normal;
    normal.y = 0;
    // A contact straight from above has no horizontal part; it gives no push rather than NaN.
    gyro->PushInDirection(-math::SafeNormalize(normal) * bouncePower);
    if (ParticleManager::instance) ParticleManager::instance->SpawnSmashHitParticles(contact.point);
}
