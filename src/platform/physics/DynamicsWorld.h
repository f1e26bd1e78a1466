#pragma once
// Bullet's dynamics world, but a body leaving it no longer searches the list
// of moving bodies for itself: with thousands of pieces in the air, each of
// the dozens that land or take off in a step walked all of them. Each body
// keeps its place in that list, and the list is changed exactly as Bullet's
// own search-and-swap would change it, since the order of bodies decides how
// Bullet steps them.
#include <btBulletDynamicsCommon.h>

namespace platform {

class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // Room for `objects` objects in the world and as many moving bodies, so
    // bodies joining later grow no list.
    void KeepRoom(int objects) {
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(objects);
    }

  private:
    void NoteAdded(btRigidBody* body);
};

}  // namespace platform
