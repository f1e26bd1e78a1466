#include "platform/physics/DynamicsWorld.h"

namespace platform {

// A body's place in the list of moving bodies is kept in its third user
// index (unused otherwise); a place that does not hold the body is never
// trusted.
void DynamicsWorld::NoteAdded(btRigidBody* body) {
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (last >= 0 && m_nonStaticRigidBodies[last] == body) body->setUserIndex3(last);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    NoteAdded(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NoteAdded(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    // Bullet's own: remove(body), a search for it and a swap with the last,
    // then the collision world's removal.
    int i = body->getUserIndex3();
    const int size = m_nonStaticRigidBodies.size();
    if (i < 0 || i >= size || m_nonStaticRigidBodies[i] != body)
        i = m_nonStaticRigidBodies.findLinearSearch(body);
    if (i < size) {
        m_nonStaticRigidBodies.swap(i, size - 1);
        m_nonStaticRigidBodies.pop_back();
        if (i < size - 1) m_nonStaticRigidBodies[i]->setUserIndex3(i);
    }
    body->setUserIndex3(-1);
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace platform
