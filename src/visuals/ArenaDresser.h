#pragma once
// Lives in the game scene and dresses the arena once it has loaded: slabs and
// tiled surfaces for the floors, blocks, clock hands with their hub, force
// field pads, rings where pieces are scattered, and the sky behind, all in
// the arena's own theme.
#include "match/Map.h"
#include "platform/Engine.h"

struct ArenaTheme;

class ArenaDresser : public Component {
  public:
    static constexpr float TILE = 2.0f;

    bool Dressed() const { return _dressed.Get() != nullptr; }
    int ArenaId() const { return _arenaId; }

    // Dresses `map` in the theme of arena `arenaId`; a no-op for an arena already dressed.
    void Dress(Map& map, int arenaId);
    // The arena id from the scene the map was loaded into ("map_<id>"), else the player's chosen map.
    static int ArenaIdOf(const Map& map);

    void LateUpdate() override;

  private:
    void DressFloor(GameObject& floor, const ArenaTheme& theme, int index);
    void DressObstacle(GameObject& obstacle, const ArenaTheme& theme);
    void DressClockHand(GameObject& pivot, const ArenaTheme& theme);
    void DressForceField(GameObject& field, const ArenaTheme& theme);
    void DressRegion(GameObject& region, const ArenaTheme& theme);
    void PaintSky(const ArenaTheme& theme);

    Ref<Map> _dressed;
    int _arenaId = 0;
};
