#pragma once
// Bullet's solver grows its constraint lists whenever a step has more
// touching points than any before; a fight's crowded moments then take
// memory mid-match. Room reserved when a match loads keeps those steps off
// the heap. Capacity alone changes nothing the solver computes.
#include <btBulletDynamicsCommon.h>

namespace platform {

class KeptSolver : public btSequentialImpulseConstraintSolver {
  public:
    void Reserve(int bodies, int contacts) {
        m_tmpSolverBodyPool.reserve(bodies + 1);  // the solver adds a fixed body of its own
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        // Up to two friction directions for every point.
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
        m_orderFrictionConstraintPool.reserve(2 * contacts);
    }
};

}  // namespace platform
