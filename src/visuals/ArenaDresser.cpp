/*
 * Puts the visible shapes on a loaded arena whose objects supply just names, box colliders and
 * components. LateUpdate compares the game manager's current map with the one last dressed and
 * passes a new one to Dress, with the arena id that selects the theme. Dress gathers the map's
 * parts, sends each to a method chosen by the prefix of its name, and paints the sky last. Those
 * methods size their shapes from the part's box and attach them to the part's own transform, so
 * the shapes go wherever the part moves.
 */
#include "visuals/ArenaDresser.h"

#include <cmath>
#include <string>
#include <vector>

#include "match/ForceField.h"
#include "match/GameManager.h"
#include "match/Map.h"
#include "match/MovingObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "progression/PlayerData.h"
#include "visuals/ArenaTheme.h"
#include "visuals/ForceFieldLook.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

namespace {

// A search that may only start at position 0 compares the beginning and does not scan the rest of
// the string.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A part without a box collider is dressed as a cube one unit on a side.
Vector3 BoxSize(const GameObject& o) {
    auto* box = o.GetComponent<BoxCollider>();
    return box ? box->size() : Vector3(1);
}

}  // namespace

int ArenaDresser::ArenaIdOf(const Map& map) {
    if (Scene* scene = map.gameObject().scene()) {
        const std::string& name = scene->name();
        if (StartsWith(name, "map_")) {
            // Skips the four characters of the prefix, so "map_12" gives 12. Text that is no
            // number gives 0, which is refused below and falls back to the player's map.
            int id = std::atoi(name.c_str() + 4);
            if (id > 0) return id;
        }
    }
    return PlayerData::Instance().GetMapId();
}

void ArenaDresser::LateUpdate() {
    GameManager* gm = GameManager::instance;
    Map* map = gm ? gm->CurrentMap() : nullptr;
    // The comparison keeps this cheap on every frame after the first; a different map is dressed
    // on the frame it is first seen.
    if (map && _dressed.Get() != map) Dress(*map, ArenaIdOf(*map));
}

void ArenaDresser::Dress(Map& map, int arenaId) {
    if (_dressed.Get() == &map) return;
    // Recorded before the work starts, because the shapes are added and never removed here: a
    // second pass over the same map would double them.
    _dressed = &map;
    _arenaId = arenaId;
    const ArenaTheme& theme = ArenaTheme::ForArena(arenaId);
    // Counts floors alone, not all parts, so the height steps in DressFloor stay small and without
    // gaps.
    int floors = 0;
    // Moving obstacles and clock hands leave the map's group for the scene's root when they wake.
    std::vector<GameObject*> parts;
    for (Transform* child : map.transform().children()) parts.push_back(&child->gameObject());
    // A root with a MovingObject still has to match one of the prefixes below, otherwise it is
    // left as it is.
    for (GameObject* root : World::Get().RootObjects())
        if (root->GetComponent<MovingObject>()) parts.push_back(root);
    for (GameObject* part : parts) {
        GameObject& o = *part;
        const std::string& name = o.name();
        if (StartsWith(name, "Floor"))
            DressFloor(o, theme, floors++);
        else if (StartsWith(name, "Obstacle"))
            DressObstacle(o, theme);
        else if (StartsWith(name, "ClockPivot"))
            DressClockHand(o, theme);
        else if (StartsWith(name, "ForceField"))
            DressForceField(o, theme);
        else if (StartsWith(name, "WeaponRegion"))
            DressRegion(o, theme);
    }
    PaintSky(theme);
}

void ArenaDresser::DressFloor(GameObject& floor, const ArenaTheme& theme, int index) {
    Transform& t = floor.transform();
    Vector3 size = BoxSize(floor);
    // Overlapping floors share a height; each sits a hair above the last so they never flicker.
    float lift = 0.012f * index;
    // Heights here are measured from the middle of the box, so the top face lies at half its
    // height.
    float top = size.y * 0.5f;
    // Shortening by 0.1 and lowering the centre by 0.05 per index keeps the underside in place and
    // drops only the top. With a height of 1 and index 2 the slab runs from -0.5 to 0.3.
    ModelDresser::AddShape(t, "slab", "box", theme.Rim(), Vector3(0, -0.05f * index, 0), Vector3(0),
                           Vector3(size.x, size.y - 0.1f * index, size.z));
    // A band wide enough to read as the edge from the camera's height.
    constexpr float border = 0.5f;
    Vector3 inner(size.x - 2 * border, 0.04f, size.z - 2 * border);
    // The surface is 0.04 thick and centred 0.02 up, so its underside is exactly at top + lift.
    ModelDresser::AddShape(t, "surface", "box", theme.floor, Vector3(0, top + lift + 0.02f, 0), Vector3(0),
                           inner);
    // Checker tiles, inset from the surface's edge.
    int nx = std::max(1, static_cast<int>(std::floor(inner.x / TILE)));
    int nz = std::max(1, static_cast<int>(std::floor(inner.z / TILE)));
    // Tiles are stretched to fill the surface with no remainder: 9 units at a TILE of 2 give 4
    // tiles of 2.25. The minimum of one tile above keeps this from dividing by zero.
    float tx = inner.x / nx, tz = inner.z / nz;
    for (int x = 0; x < nx; ++x)
        for (int z = 0; z < nz; ++z) {
            // Only cells with an even sum get a tile; in the others the floor colour shows
            // through.
            if ((x + z) % 2) continue;
            // The tile's top ends 0.05 above this floor's lift. The next floor's surface ends at
            // 0.052, so where two floors overlap the later one covers the earlier one's tiles.
            Vector3 at(-inner.x * 0.5f + (x + 0.5f) * tx, top + lift + 0.045f,
                       -inner.z * 0.5f + (z + 0.5f) * tz);
            ModelDresser::AddShape(t, "tile", "box", theme.tile, at, Vector3(0), Vector3(tx, 0.01f, tz));
        }
}

void ArenaDresser::DressObstacle(GameObject& obstacle, const ArenaTheme& theme) {
    Transform& t = obstacle.transform();
    Vector3 size = BoxSize(obstacle);
    ModelDresser::AddShape(t, "block", "box", theme.obstacle, Vector3(0), Vector3(0), size);
    // Centred half its own thickness above the block, so it rests on the top face, set in by 0.15
    // on each side.
    ModelDresser::AddShape(t, "cap", "box", theme.cap, Vector3(0, size.y * 0.5f + 0.03f, 0), Vector3(0),
                           Vector3(size.x - 0.3f, 0.06f, size.z - 0.3f));
    // A dark band low on the block reads as contact with the floor.
    ModelDresser::AddShape(t, "foot", "box", Palette::Darken(theme.obstacle, 0.35f),
                           Vector3(0, -size.y * 0.5f + 0.08f, 0), Vector3(0),
                           Vector3(size.x + 0.06f, 0.16f, size.z + 0.06f));
}

void ArenaDresser::DressClockHand(GameObject& pivot, const ArenaTheme& theme) {
    Transform& t = pivot.transform();
    Transform* hand = t.Find("Hand");
    // The hub and its cap are added even when there is no hand.
    if (hand) {
        Vector3 size = BoxSize(hand->gameObject());
        ModelDresser::AddShape(*hand, "arm", "box", theme.hand, Vector3(0), Vector3(0), size);
        ModelDresser::AddShape(*hand, "stripe", "box", Palette::Lighten(theme.hand, 0.45f),
                               Vector3(0, size.y * 0.5f + 0.02f, 0), Vector3(0),
                               Vector3(size.x * 0.35f, 0.04f, size.z * 0.9f));
        // Starts a little inside the arm so that no gap shows. For an arm 1 wide and 8 long the
        // tip is centred at 4.45 and runs from 3.85 to 5.05, while the arm ends at 4.
        ModelDresser::AddShape(*hand, "tip", "prism", theme.hand,
                               Vector3(0, 0, size.z * 0.5f + size.x * 0.45f), Vector3(0),
                               Vector3(size.x * 1.8f, size.y, size.x * 1.2f));
    }
    ModelDresser::AddShape(t, "hub", "cylinder", Palette::Darken(theme.hand, 0.3f), Vector3(0, 0.1f, 0),
                           Vector3(0), Vector3(2.0f, 1.2f, 2.0f));
    ModelDresser::AddShape(t, "cap", "sphere", theme.cap, Vector3(0, 0.7f, 0), Vector3(0),
                           Vector3(0.9f, 0.5f, 0.9f));
}

void ArenaDresser::DressForceField(GameObject& field, const ArenaTheme& theme) {
    auto* f = field.GetComponent<ForceField>();
    // A field without the component still gets a pad, pointing along +z.
    Vector3 direction = f ? f->forceDirection : Vector3(0, 0, 1);
    field.AddComponent<ForceFieldLook>()->Setup(BoxSize(field), direction, theme.field);
}

void ArenaDresser::DressRegion(GameObject& region, const ArenaTheme& theme) {
    // The region's scale is its diameter; the ring mesh is one unit across.
    GameObject* ring = GameObject::Create("mark", &region.transform());
    ring->AddComponent<platform::MeshRenderer>(LookLibrary::ThinRing(),
                                               LookLibrary::Fade(Palette::WithAlpha(theme.mark, 0.16f)));
    ring->transform().SetLocalPosition(Vector3(0, 0.07f, 0));
    // Width and depth stay at 1 so that the region's own scale alone sets the ring's size.
    ring->transform().SetLocalScale(Vector3(1, 1.5f, 1));
}

void ArenaDresser::PaintSky(const ArenaTheme& theme) {
    // Cameras that draw into a texture keep their own background.
    for (platform::Camera* camera : World::Get().FindObjectsOfType<platform::Camera>())
        if (!camera->targetTexture) camera->backgroundColor = theme.Void();
}
