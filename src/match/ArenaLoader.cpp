/*
 * Turns arena JSON into scene objects in two passes. Parse reads the whole text through a Reader
 * into an ArenaSpec of plain values, and Build then makes the Map object and its children from
 * that spec. A failed check throws ArenaFileError, which ends the first pass before the second
 * begins. BuildArena runs both passes, while ValidateAll runs only the first and collects the
 * messages. The scene callbacks registered here catch the error and log it, so a bad file does not
 * break scene loading.
 */
#include "match/ArenaLoader.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "match/ClockHand.h"
#include "match/ConstGameConfig.h"
#include "match/ForceField.h"
#include "match/Layers.h"
#include "match/Map.h"
#include "match/MovingObject.h"
#include "match/PathMover.h"
#include "match/RotateY.h"
#include "match/SpawnPointList.h"
#include "platform/json/Json.h"
#include "platform/resources/Resources.h"

using platform::Json;

namespace {

// Everything an arena file describes, read and checked in full before a single object is made, so a
// damaged file never leaves half an arena behind.
struct BoxSpec {
    // The centre of the box, not its base: the floor check in Parse takes half the height off
    // position.y to find the underside.
    Vector3 position{0, 0, 0};
    Vector3 size{1, 1, 1};
    float rotationY = 0;
};
struct PathSpec {
    std::vector<Vector3> waypoints;
    float speed = 2;
    bool pingPong = false;
};
// The initial values here double as the file's defaults: Parse passes each field's own value as
// the fallback for a missing key, so changing one changes every arena that leaves the key out.
struct ObstacleSpec {
    BoxSpec box;
    float bouncePower = 1000;
    // Set only when the file has a "path" object; otherwise Build adds no PathMover and `path`
    // goes unused. `hasSpin` works the same way for RotateY.
    bool hasPath = false;
    PathSpec path;
    bool hasSpin = false;
    float spinSpeed = 60;
};
struct ClockHandSpec {
    Vector3 pivot{0, 0, 0};
    float length = 8, width = 0.6f, height = 1;
    float speed = 12;
    float startAngle = 0;
    float bouncePower = 1000;
};
struct ForceFieldSpec {
    BoxSpec box;
    Vector3 direction{0, 0, 0};
    float strength = 1;
};
struct RegionSpec {
    Vector3 position{0, 0, 0};
    float diameter = 1;
};
struct ArenaSpec {
    float deathY = 0;
    std::vector<BoxSpec> floors;
    std::vector<std::vector<Vector3>> spawnLists;
    std::vector<RegionSpec> regions;
    std::vector<ObstacleSpec> obstacles;
    std::vector<ClockHandSpec> clockHands;
    std::vector<ForceFieldSpec> forceFields;
};

// An arena spans a few dozen units; values far beyond are slips that would break the physics (or
// overflow a float), and lists far beyond cost seconds per frame.
constexpr double kMaxMagnitude = 100'000;
constexpr size_t kMaxListEntries = 1'000;

// Names an entry for error messages, counting from 0 as the JSON list does: "floors" and 3 give
// "floors[3]".
std::string Index(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

// Typed access to the parsed JSON that throws with the exact place of a fault. The Json references
// it returns point into the parsed document, so they are good only while Parse still holds it.
class Reader {
  public:
    explicit Reader(std::string fileName) : _file(std::move(fileName)) {}

    // Being noreturn, it lets the readers below use a value straight after its check, with no
    // error path of their own.
    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
        throw ArenaLoader::ArenaFileError("Arena file \"" + _file + "\" is damaged: " + where + " " +
                                          problem);
    }

    // At the top level `where` is empty, so a missing key reads as ".deathY".
    const Json& Member(const Json& object, const std::string& where, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) Fail(where + "." + key, "is missing");
        return *it;
    }
    const Json& Array(const Json& object, const std::string& where, const char* key, bool allowEmpty) const {
        const Json& value = Member(object, where, key);
        if (!value.is_array()) Fail(where + "." + key, "must be a list");
        if (!allowEmpty && value.empty()) Fail(where + "." + key, "must not be empty");
        // The size is checked before the caller loops over the list, so an oversized one costs no
        // work per entry.
        if (value.size() > kMaxListEntries)
            Fail(where + "." + key, "holds " + std::to_string(value.size()) + " entries, at most " +
                                        std::to_string(kMaxListEntries) + " are allowed");
        return value;
    }
    float Number(const Json& value, const std::string& where) const {
        if (!value.is_number()) Fail(where, "must be a number");
        double v = value.get<double>();
        // The check is made on the double, before narrowing: 1e300 is refused here instead of
        // overflowing the float. Exactly 100000 still passes.
        if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude)
            Fail(where, "must be a number from " + std::to_string(static_cast<int>(-kMaxMagnitude)) + " to " +
                            std::to_string(static_cast<int>(kMaxMagnitude)));
        return static_cast<float>(v);
    }
    float Number(const Json& object, const std::string& where, const char* key, float fallback) const {
        auto it = object.find(key);
        // Only a missing key takes the fallback. A key that is present but holds null or text
        // still fails as not a number.
        if (it == object.end()) return fallback;
        return Number(*it, where + "." + key);
    }
    float Positive(const Json& object, const std::string& where, const char* key, float fallback) const {
        float v = Number(object, where, key, fallback);
        // Zero is refused as well as negative values, and a fallback goes through the same check.
        if (!(v > 0)) Fail(where + "." + key, "must be above 0");
        return v;
    }
    Vector3 Vec(const Json& value, const std::string& where) const {
        if (!value.is_array() || value.size() != 3) Fail(where, "must be three numbers");
        return {Number(value[0], where + "[0]"), Number(value[1], where + "[1]"),
                Number(value[2], where + "[2]")};
    }
    Vector3 Vec(const Json& object, const std::string& where, const char* key) const {
        return Vec(Member(object, where, key), where + "." + key);
    }
    const Json& Object(const Json& value, const std::string& where) const {
        if (!value.is_object()) Fail(where, "must be an object");
        return value;
    }
    // Every entry of the top-level list `key`, each an object, with where it stands for messages. An
    // optional list may be missing or empty; a required one must hold at least one entry.
    template <class Each>
    void Objects(const Json& root, const char* key, bool optional, Each&& each) const {
        if (optional && !root.contains(key)) return;
        // `optional` also serves as `allowEmpty`, so one flag decides both whether the key may be
        // absent and whether its list may be empty.
        const Json& list = Array(root, "", key, optional);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string where = Index(key, i);
            each(Object(list[i], where), where);
        }
    }
    BoxSpec Box(const Json& object, const std::string& where) const {
        BoxSpec box;
        box.position = Vec(object, where, "position");
        box.size = Vec(object, where, "size");
        // All three sides must be positive, since Build hands the size to a BoxCollider as it
        // stands.
        if (!(box.size.x > 0 && box.size.y > 0 && box.size.z > 0)) Fail(where + ".size", "must be above 0");
        box.rotationY = Number(object, where, "rotationY", 0);
        return box;
    }

  private:
    std::string _file;
};

// Fills an ArenaSpec or throws at the first fault, so the reading order decides which of several
// faults is reported. It touches no scene, which is what lets CheckText use it alone.
ArenaSpec Parse(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    std::string error;
    std::optional<Json> parsed = platform::ParseJson(text, error);
    if (!parsed) r.Fail("the text", "is not JSON (" + error + ")");
    const Json& root = r.Object(*parsed, "the top level");

    ArenaSpec layout;
    // Read before the floors, because each floor is compared with it as it is added.
    layout.deathY = r.Number(r.Member(root, "", "deathY"), ".deathY");
    r.Objects(root, "floors", false, [&](const Json& o, const std::string& where) {
        layout.floors.push_back(r.Box(o, where));
        // A floor at y 0 with height 1 has its underside at -0.5: a deathY of -0.6 passes, while
        // -0.5 fails because equal is not below. Turning about y does not change this height.
        float bottom = layout.floors.back().position.y - layout.floors.back().size.y * 0.5f;
        if (!(layout.deathY < bottom)) r.Fail(".deathY", "must lie below every floor");
    });
    // These entries are lists of points rather than objects, so Objects cannot read them and the
    // same size limits are applied by hand.
    const Json& lists = r.Array(root, "", "spawnLists", false);
    for (size_t i = 0; i < lists.size(); ++i) {
        std::string where = Index("spawnLists", i);
        if (!lists[i].is_array() || lists[i].empty() || lists[i].size() > kMaxListEntries)
            r.Fail(where, "must be a list of 1 to " + std::to_string(kMaxListEntries) + " points");
        std::vector<Vector3> points;
        for (size_t k = 0; k < lists[i].size(); ++k) points.push_back(r.Vec(lists[i][k], Index(where, k)));
        layout.spawnLists.push_back(std::move(points));
    }
    r.Objects(root, "weaponRegions", false, [&](const Json& o, const std::string& where) {
        layout.regions.push_back({r.Vec(o, where, "position"), r.Positive(o, where, "diameter", 1)});
    });
    r.Objects(root, "obstacles", true, [&](const Json& o, const std::string& where) {
        ObstacleSpec ob;
        ob.box = r.Box(o, where);
        // Read with Number, not Positive, so zero and negative values are accepted.
        ob.bouncePower = r.Number(o, where, "bouncePower", ob.bouncePower);
        if (o.contains("path")) {
            std::string pw = where + ".path";
            const Json& p = r.Object(o["path"], pw);
            const Json& wps = r.Array(p, pw, "waypoints", false);
            // Array has already refused an empty list; this also refuses a single point, which
            // would give the mover nowhere to go.
            if (wps.size() < 2) r.Fail(pw + ".waypoints", "needs at least two points");
            for (size_t k = 0; k < wps.size(); ++k)
                ob.path.waypoints.push_back(r.Vec(wps[k], Index(pw + ".waypoints", k)));
            ob.path.speed = r.Positive(p, pw, "speed", ob.path.speed);
            if (p.contains("pingPong")) {
                if (!p["pingPong"].is_boolean()) r.Fail(pw + ".pingPong", "must be true or false");
                ob.path.pingPong = p["pingPong"].get<bool>();
            }
            ob.hasPath = true;
        }
        if (o.contains("spin")) {
            std::string sw = where + ".spin";
            // An empty "spin": {} is enough to make the obstacle turn, at the default speed of 60.
            ob.spinSpeed = r.Number(r.Object(o["spin"], sw), sw, "speed", ob.spinSpeed);
            ob.hasSpin = true;
        }
        layout.obstacles.push_back(std::move(ob));
    });
    r.Objects(root, "clockHands", true, [&](const Json& o, const std::string& where) {
        ClockHandSpec c;
        c.pivot = r.Vec(o, where, "pivot");
        c.length = r.Positive(o, where, "length", c.length);
        c.width = r.Positive(o, where, "width", c.width);
        c.height = r.Positive(o, where, "height", c.height);
        // The sign matters here: ClockHand adds speed times the step to the angle, so a negative
        // speed turns the hand the other way and 0 holds it still.
        c.speed = r.Number(o, where, "speed", c.speed);
        c.startAngle = r.Number(o, where, "startAngle", c.startAngle);
        c.bouncePower = r.Number(o, where, "bouncePower", c.bouncePower);
        layout.clockHands.push_back(c);
    });
    r.Objects(root, "forceFields", true, [&](const Json& o, const std::string& where) {
        ForceFieldSpec f;
        f.box = r.Box(o, where);
        // Kept at its given length, not normalised. ForceField multiplies it by the strength, so
        // direction (0, 0, 2) with strength 5 pushes with a force of 10.
        f.direction = r.Vec(o, where, "direction");
        f.strength = r.Number(o, where, "strength", f.strength);
        layout.forceFields.push_back(f);
    });
    return layout;
}

// Puts the size on the collider and leaves the transform's scale alone. Shared by floors,
// obstacles and force fields, which add their own layer or trigger setting afterwards.
GameObject* MakeBox(const std::string& name, const BoxSpec& box, Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(box.position);
    o->transform().SetEulerAngles(Vector3(0, box.rotationY, 0));
    o->AddComponent<platform::BoxCollider>()->SetSize(box.size);
    return o;
}

// For bodies that scripts move through their transform: neither gravity nor a hit from a top
// shifts them.
platform::Rigidbody* MakeKinematic(GameObject& o) {
    auto* body = o.AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return body;
}

// Expects a spec that came out of Parse and checks nothing again. Everything it makes hangs below
// the one "Map" object.
void Build(const ArenaSpec& layout) {
    GameObject* root = GameObject::Create("Map");
    // GameManager::CreateAllPlayers looks for this component after loading; an arena without it
    // gets no players.
    Map* map = root->AddComponent<Map>();

    for (size_t i = 0; i < layout.floors.size(); ++i)
        MakeBox("Floor" + std::to_string(i), layout.floors[i], &root->transform())
            ->SetLayer(Layers::Ground());

    GameObject* death = GameObject::Create("DeathPlane", &root->transform());
    // Only the height comes from the file; x and z stay 0.
    death->transform().SetPosition(Vector3(0, layout.deathY, 0));
    map->deathPlane = &death->transform();

    for (size_t i = 0; i < layout.spawnLists.size(); ++i) {
        // Each list in the file becomes its own SpawnPointList. A match picks one of them at
        // random and places all its tops on that list's points.
        GameObject* listObject = GameObject::Create("SpawnPoints" + std::to_string(i), &root->transform());
        auto* list = listObject->AddComponent<SpawnPointList>();
        for (size_t k = 0; k < layout.spawnLists[i].size(); ++k) {
            GameObject* point = GameObject::Create("Point" + std::to_string(k), &listObject->transform());
            point->transform().SetPosition(layout.spawnLists[i][k]);
            list->points.push_back(&point->transform());
        }
        map->spawnPointLists.push_back(list);
    }

    for (size_t i = 0; i < layout.regions.size(); ++i) {
        GameObject* region = GameObject::Create("WeaponRegion" + std::to_string(i), &root->transform());
        region->transform().SetPosition(layout.regions[i].position);
        float d = layout.regions[i].diameter;
        // The region's size is carried by its scale: a diameter of 6 gives (6, 1, 6), with the
        // height left at 1.
        region->transform().SetLocalScale(Vector3(d, 1, d));
        map->weaponSpawnRegions.push_back(&region->transform());
    }

    for (size_t i = 0; i < layout.obstacles.size(); ++i) {
        const ObstacleSpec& ob = layout.obstacles[i];
        GameObject* o = MakeBox("Obstacle" + std::to_string(i), ob.box, &root->transform());
        o->SetLayer(Layers::Obstacle());
        MakeKinematic(*o);
        // Added even to an obstacle with neither path nor spin, because it is what carries the
        // bounce power.
        auto* moving = o->AddComponent<MovingObject>();
        moving->bouncePower = ob.bouncePower;
        if (ob.hasPath) {
            auto* mover = o->AddComponent<PathMover>();
            mover->waypoints = ob.path.waypoints;
            mover->speed = ob.path.speed;
            mover->pingPong = ob.path.pingPong;
            moving->relatedComponets.emplace_back(mover);
        }
        if (ob.hasSpin) {
            auto* spin = o->AddComponent<RotateY>();
            spin->target = &o->transform();
            spin->speed = ob.spinSpeed;
            moving->relatedComponets.emplace_back(spin);
        }
    }

    for (size_t i = 0; i < layout.clockHands.size(); ++i) {
        const ClockHandSpec& c = layout.clockHands[i];
        // The pivot stands at the turning point and the arm is its child, so turning the pivot
        // swings the whole arm around that point.
        GameObject* pivot = GameObject::Create("ClockPivot" + std::to_string(i), &root->transform());
        pivot->transform().SetPosition(c.pivot);
        pivot->transform().SetEulerAngles(Vector3(0, c.startAngle, 0));
        pivot->SetLayer(Layers::Obstacle());
        MakeKinematic(*pivot);
        // The arm reaches out along the pivot's forward axis; its collider moves with the pivot's body.
        GameObject* arm = GameObject::Create("Hand", &pivot->transform());
        arm->SetLayer(Layers::Obstacle());
        // Moves the arm's centre out by half its length, so one end sits on the pivot: length 8
        // puts the centre at z 4 and the box covers z 0 to 8.
        arm->transform().SetLocalPosition(Vector3(0, 0, c.length * 0.5f));
        arm->AddComponent<platform::BoxCollider>()->SetSize(Vector3(c.width, c.height, c.length));
        auto* hand = pivot->AddComponent<ClockHand>();
        hand->target = &pivot->transform();
        hand->speed = c.speed;
        auto* moving = pivot->AddComponent<MovingObject>();
        moving->bouncePower = c.bouncePower;
        moving->relatedComponets.emplace_back(hand);
    }

    for (size_t i = 0; i < layout.forceFields.size(); ++i) {
        const ForceFieldSpec& f = layout.forceFields[i];
        GameObject* o = MakeBox("ForceField" + std::to_string(i), f.box, &root->transform());
        // As a trigger the box lets tops pass through and reports them to
        // ForceField::OnTriggerStay instead of blocking them.
        o->GetComponent<platform::BoxCollider>()->SetIsTrigger(true);
        auto* field = o->AddComponent<ForceField>();
        field->forceDirection = f.direction;
        field->forceStrength = f.strength;
    }
}

}  // namespace

std::string ArenaLoader::FileNameOf(int mapId) {
    return "arenas/map_" + std::to_string(mapId) + ".json";
}

void ArenaLoader::BuildArenaFromText(const std::string& text, const std::string& fileName) {
    // Parsed before the World call, so a damaged text throws while the world is still untouched.
    ArenaSpec layout = Parse(text, fileName);
    World::Get().Build([&]() -> GameObject* {
        Build(layout);
        return nullptr;
    });
}

void ArenaLoader::CheckText(const std::string& text, const std::string& fileName) {
    Parse(text, fileName);
}

void ArenaLoader::BuildArena(const std::string& fileName) {
    std::optional<std::string> text = platform::Resources::LoadText(fileName);
    // A file that cannot be read raises the same exception type as a damaged one, so callers need
    // a single catch.
    if (!text) throw ArenaFileError("Arena file \"" + fileName + "\" is missing or unreadable");
    BuildArenaFromText(*text, fileName);
}

void ArenaLoader::RegisterArenaScenes() {
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        std::string file = FileNameOf(id);
        // `file` is captured by value because the callback runs at scene load, long after this
        // loop's string is gone.
        SceneManager::Register("map_" + std::to_string(id), [file](Scene&) {
            try {
                BuildArena(file);
            } catch (const ArenaFileError& e) {
                // The load still completes, but with no Map in the scene; GameManager then logs
                // that too and stays out of GameLoaded.
                Log::Error(e.what());
            }
        });
    }
}

std::vector<std::string> ArenaLoader::ValidateAll() {
    std::vector<std::string> problems;
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        std::string file = FileNameOf(id);
        std::optional<std::string> text = platform::Resources::LoadText(file);
        if (!text) {
            problems.push_back("Arena file \"" + file + "\" is missing or unreadable");
            // Goes on to the next file, so one run reports on every arena. A file adds at most one
            // message, as CheckText stops at its first fault.
            continue;
        }
        try {
            CheckText(*text, file);
        } catch (const ArenaFileError& e) {
            problems.emplace_back(e.what());
        }
    }
    return problems;
}
