/*
 * Builds a test scene and runs it. BuildBench lays out the world and adds the bench last; Awake
 * then clones the tops into _gyros, which the other methods walk. Start leaves the arming to a
 * coroutine one frame later, Update passes mouse input to the rings, and LateUpdate gives tops and
 * pieces their looks.
 */
#include "dev/WeaponDev.h"

#include <algorithm>

#include "combat/CameraFollow.h"
#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "match/InitOnce.h"
#include "match/Layers.h"
#include "match/Map.h"
#include "platform/render/Light.h"
#include "progression/Database.h"
#include "visuals/ArenaDresser.h"
#include "visuals/FollowCamera.h"
#include "visuals/GyroDresser.h"
#include "visuals/PieceDresser.h"
#include "visuals/TopLook.h"

void WeaponDev::Awake() {
    InitOnce::Init(database);
    Vector3 position(-10, 0, 10);
    // Cells run along x at -10, 0 and 10, then z drops by 10, so skin 5 (index 4) stands at the
    // origin. A clone that fails still uses up its cell but gets no place in _gyros, which shifts
    // the indices after it.
    for (int skin = 1; skin <= 8; ++skin) {
        GameObject* clone = Instantiate(gyroPrefab, position, Quaternion(1, 0, 0, 0));
        Gyro* top = clone ? clone->GetComponent<Gyro>() : nullptr;
        if (top) {
            clone->SetName("gyro_" + std::to_string(skin));
            top->SetSkin(skin);
            top->SetEnabled(true);
            _gyros.push_back(top);
        }
        position.x += 10;
        if (position.x >= 20) {
            position.x = -10;
            position.z -= 10;
        }
    }
    // The camera watches the middle of the bench, or the steered top.
    if (CameraFollow::instance && !_gyros.empty())
        CameraFollow::instance->SetTarget(
            _gyros[std::min<size_t>(controlIndex >= 0 ? size_t(controlIndex) : 4, _gyros.size() - 1)]);
    // Unlike the camera's index, this one is not clamped: past the end, no top is steered.
    if (controlIndex >= 0 && controlIndex < int(_gyros.size())) {
        Gyro* steered = _gyros[size_t(controlIndex)];
        auto* control = steered->gameObject().GetComponent<PlayerGyro>();
        if (!control) {
            control = steered->gameObject().AddComponent<PlayerGyro>();
            // InitControl runs just for a PlayerGyro added here; one already on the top is left as
            // it is.
            control->InitControl();
        }
        steered->controlEnabled = true;
    }
}

void WeaponDev::Start() {
    StartCoroutine(ArmNextFrame());
}

Coroutine WeaponDev::ArmNextFrame() {
    co_await NextFrame{};
    for (Gyro* top : _gyros)
        if (WeaponControl* weapons = top->weaponControl) {
            // The count takes two pieces as already on the ring: with weaponNumber 6 it creates 4,
            // and with 2 or less it creates none.
            for (int i = 0; i < weaponNumber - 2; ++i) weapons->CreateWeaponUnit();
            // In place at once, as the starting pieces are, so the bench is ready to look at.
            weapons->LayoutWeaponUnits();
            for (WeaponUnit* unit : weapons->Units()) unit->UpdateImmediately();
        }
}

void WeaponDev::Update() {
    // The mouse is left alone once an index is set. Otherwise rings change just on the frame of a
    // press or release, and the early return keeps the log quiet between them.
    if (controlIndex >= 0) return;
    bool defending;
    if (Input::GetMouseButtonDown(0))
        defending = false;
    else if (Input::GetMouseButtonUp(0))
        defending = true;
    else
        return;
    for (Gyro* top : _gyros)
        if (WeaponControl* weapons = top->weaponControl) weapons->SetDefending(defending);
    Log::Info(defending ? "Set defending true" : "Set defending false");
}

// The match's dressers look for the match's tops; the bench has its own, dressed here when the window
// shows them.
void WeaponDev::LateUpdate() {
    if (!GyroDresser::instance) return;
    for (Gyro* top : _gyros) {
        // The check keeps a top from getting a second TopLook, while Dress is called for the
        // pieces each frame, so those created after the first frame are reached too.
        if (!top->GetComponent<TopLook>()) top->gameObject().AddComponent<TopLook>();
        if (top->weaponControl)
            for (WeaponUnit* unit : top->weaponControl->Units()) PieceDresser::Dress(*unit);
    }
}

namespace {

void BuildBench(platform::Scene&) {
    // Static, because the bench is handed a raw pointer: this keeps the database alive after the
    // function returns, and a second build reuses it.
    static std::shared_ptr<Database> database = Database::LoadAsset();
    GameObject* root = GameObject::Create("Map");
    Map* map = root->AddComponent<Map>();
    GameObject* floor = GameObject::Create("Floor0", &root->transform());
    // The box is 1 high and centred at -0.5, so its upper face lies at y 0, the height the tops
    // are placed at.
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<platform::BoxCollider>()->SetSize(Vector3(50, 1, 50));
    floor->SetLayer(Layers::Ground());
    GameObject* death = GameObject::Create("DeathPlane", &root->transform());
    death->transform().SetPosition(Vector3(0, -10, 0));
    map->deathPlane = &death->transform();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vector3(55, 35, 0));
    sun->AddComponent<platform::Light>()->intensity = 0.72f;
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<CameraFollow>();
    FollowCamera::Create(rig->transform());
    GameObject* dressers = GameObject::Create("Dressers");
    dressers->AddComponent<ArenaDresser>()->Dress(*map, 1);
    dressers->AddComponent<GyroDresser>();

    // Comes after the camera rig, since Awake looks for CameraFollow::instance to set its target.
    GameObject::Create("WeaponDev")->AddComponent<WeaponDev>(database.get());
}

}  // namespace

void WeaponDev::Register() {
    SceneManager::Register(SCENE, BuildBench);
}
