/*
 * Gives a top its visible parts and moves them. Awake finds the Gyro and adds the shadow;
 * LateUpdate then tries the body and rider models every frame, so one that arrives or is swapped
 * later still gets dressed, and builds the crown, glow, shield and arrow looks once. The same
 * LateUpdate poses the rider from RiderState and pulses the extras. Most colours derive from the
 * skin's signature colour, so the parts of one top match.
 */
#include "visuals/TopLook.h"

#include <cmath>

#include "combat/DefendRing.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "match/GameManager.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "progression/Database.h"
#include "visuals/LookLibrary.h"
#include "visuals/ModelDresser.h"
#include "visuals/Palette.h"

using platform::MeshRenderer;

namespace {

const Color kGold = Palette::Hex(0xFFC93C);
const Color kGoldDark = Palette::Hex(0xD9902B);
const Color kRuby = Palette::Hex(0xE8436A);
const Color kInk = Palette::Hex(0x22232E);
const Color kSteel = Palette::Hex(0xE6E9F0);

// Like ModelDresser::AddShape, but with the caller's own mesh and material. The caller can keep
// the material and fade every node that shares it by changing one alpha.
MeshRenderer* AddFaded(Transform& parent, const char* name, std::shared_ptr<platform::Mesh> mesh,
                       std::shared_ptr<platform::Material> material, Vector3 position, Vector3 scale,
                       Vector3 euler = Vector3(0)) {
    GameObject* node = GameObject::Create(name, &parent);
    node->SetLayer(parent.gameObject().layer());
    node->transform().SetLocalPosition(position);
    node->transform().SetLocalEulerAngles(euler);
    node->transform().SetLocalScale(scale);
    return node->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

Color SkinColour(const Gyro& gyro) {
    const SkinData* skin = Database::GetSkinData(gyro.Skin());
    // A skin id without a table entry falls back to a neutral grey.
    return skin ? skin->color : Palette::Hex(0xB0B8C8);
}

}  // namespace

void TopLook::Awake() {
    // Null when the object has no Gyro; LateUpdate then does nothing.
    _gyro = GetComponent<Gyro>();
    _shadow = gameObject().AddComponent<platform::BlobShadow>();
    _shadow->radius = SHADOW_RADIUS;
    _shadow->opacity = 0.32f;
    _shadow->groundHeight = 0;
}

void TopLook::OnEnable() {
    // A top is switched back on when it comes back after a revive: the rider pops up again.
    _appearStart = Time::time();
}

// Decides which pose the rider takes. A controller found by DressRider has the last word; without
// one, the state is derived from the top itself, and the order of the tests matters: the pop-up
// comes before death or the end of the match, and those come before fighting.
AnimationController::State TopLook::RiderState() const {
    using State = AnimationController::State;
    if (AnimationController* controller = _riderController.Get())
        return static_cast<State>(controller->GetInteger(AnimationController::STATE_PARAM));
    if (!_gyro) return State::Still;
    if (Time::time() - _appearStart < APPEAR_TIME) return State::Appear;
    GameManager* gm = GameManager::instance;
    if (_gyro->IsDead() || (gm && gm->CurrentState() == GameState::GameEnded)) return State::Still;
    // A top whose weapons are not defending counts as attacking; one without a weapon control
    // falls through to Idle.
    if (_gyro->weaponControl && !_gyro->weaponControl->IsDefending()) return State::Attack;
    return State::Idle;
}

void TopLook::DressBody(Gyro& gyro) {
    Transform* model = gyro.gyroSkinTransform;
    // DressRecipeModel makes the same check, but only after searching the skin table by name.
    // Testing here first spares that search in each frame after the dressing.
    if (!model || model->children().empty() || ModelDresser::IsDressed(*model->children().front())) return;
    // False for a model that no recipe is named after; it stays as it is and none of the extras
    // below are added.
    if (!ModelDresser::DressRecipeModel(*model)) return;
    ++_bodyDressCount;
    _body = &model->gameObject();
    // The stripes must stand out from the disc, so their shade depends on brightness: pure green
    // has a luma of 0.587 and gets darker stripes, pure red has 0.299 and gets lighter ones.
    Color skin = SkinColour(gyro);
    // Stripes on the disc make the spin readable from above; the rim and the spindle give the
    // silhouette its top-like outline.
    Color stripe = Palette::Luma(skin) > 0.55f ? Palette::Darken(skin, 0.45f) : Palette::Lighten(skin, 0.6f);
    for (int i = 0; i < 3; ++i) {
        // Degrees turn the box and radians place it. The stripe at 120 degrees sits at x 0.39, z
        // -0.225 and is turned by the same angle, so its long side points outwards from the
        // centre.
        float a = i * 120.0f;
        float r = a * math::kDeg2Rad;
        ModelDresser::AddShape(*model, "stripe", "box", stripe,
                               Vector3(std::sin(r) * 0.45f, 0.41f, std::cos(r) * 0.45f), Vector3(0, a, 0),
                               Vector3(0.12f, 0.04f, 0.42f));
    }
    ModelDresser::AddShape(*model, "rim", "torus", Palette::Lighten(skin, 0.25f), Vector3(0, 0.25f, 0),
                           Vector3(0), Vector3(1.45f, 1.2f, 1.45f));
    ModelDresser::AddShape(*model, "spindle", "capsule", kSteel, Vector3(0, 0.78f, 0), Vector3(0),
                           Vector3(0.22f, 0.35f, 0.22f));
}

void TopLook::DressRider(Gyro& gyro) {
    Transform* model = gyro.monsterTransform;
    if (!model || model->children().empty() || ModelDresser::IsDressed(*model->children().front())) return;
    if (!ModelDresser::DressRecipeModel(*model)) return;
    _rider = &model->gameObject();
    // A controller inside the new model wins over one elsewhere on the top. The search runs only
    // when a model is dressed, so a swapped model brings its own controller along.
    _riderController = model->gameObject().GetComponentInChildren<AnimationController>(true);
    if (!_riderController)
        _riderController = gyro.gameObject().GetComponentInChildren<AnimationController>(true);
    Color skin = SkinColour(gyro);
    Color accent = Palette::Darken(skin, 0.3f);
    // Pupils look ahead; each skin gets its own headgear so riders tell apart at a glance.
    for (float side : {-1.0f, 1.0f})
        ModelDresser::AddShape(*model, "pupil", "sphere", kInk, Vector3(side * 0.12f, 0.41f, 0.315f),
                               Vector3(0), Vector3(0.06f));
    // Skin 3 gets horns, skin 4 ears and skin 5 an antenna, and so on in turn.
    switch (gyro.Skin() % 3) {
        case 0:
            // `side` mirrors both the position and the tilt, so the two horns lean outwards.
            for (float side : {-1.0f, 1.0f})
                ModelDresser::AddShape(*model, "horn", "cone", Palette::Lighten(skin, 0.7f),
                                       Vector3(side * 0.17f, 0.62f, 0.02f), Vector3(0, 0, -side * 20.0f),
                                       Vector3(0.1f, 0.2f, 0.1f));
            break;
        case 1:
            for (float side : {-1.0f, 1.0f})
                ModelDresser::AddShape(*model, "ear", "sphere", accent, Vector3(side * 0.22f, 0.58f, -0.02f),
                                       Vector3(0), Vector3(0.16f, 0.2f, 0.1f));
            break;
        default:
            ModelDresser::AddShape(*model, "antenna", "cylinder", accent, Vector3(0, 0.7f, 0), Vector3(0),
                                   Vector3(0.03f, 0.2f, 0.03f));
            ModelDresser::AddShape(*model, "bulb", "sphere", Palette::Lighten(skin, 0.5f),
                                   Vector3(0, 0.82f, 0), Vector3(0), Vector3(0.1f));
            break;
    }
    ModelDresser::AddShape(*model, "mouth", "box", Palette::Darken(skin, 0.55f), Vector3(0, 0.24f, 0.29f),
                           Vector3(0), Vector3(0.12f, 0.03f, 0.02f));
}

void TopLook::DressCrown(Gyro& gyro) {
    if (!gyro.crown) return;
    Transform& crown = gyro.crown->transform();
    // The parts hang on a node of their own, so AnimateExtras can spin and bob them without
    // touching the transform of the crown object itself.
    GameObject* spin = GameObject::Create("crownLook", &crown);
    _crownSpin = &spin->transform();
    ModelDresser::AddShape(*_crownSpin, "band", "cylinder", kGold, Vector3(0), Vector3(0),
                           Vector3(0.8f, 0.22f, 0.8f));
    for (int i = 0; i < 5; ++i) {
        // Five spikes 72 degrees apart on a circle of radius 0.32; the second one stands at x
        // 0.30, z 0.10.
        float r = i * 72.0f * math::kDeg2Rad;
        Vector3 at(std::sin(r) * 0.32f, 0.22f, std::cos(r) * 0.32f);
        ModelDresser::AddShape(*_crownSpin, "spike", "cone", kGold, at, Vector3(0),
                               Vector3(0.16f, 0.26f, 0.16f));
        ModelDresser::AddShape(*_crownSpin, "pearl", "sphere", kGoldDark, at + Vector3(0, 0.15f, 0),
                               Vector3(0), Vector3(0.07f));
    }
    ModelDresser::AddShape(*_crownSpin, "gem", "sphere", kRuby, Vector3(0, 0.02f, 0.4f), Vector3(0),
                           Vector3(0.14f));
}

void TopLook::DressSpeedGlow(Gyro& gyro) {
    if (!gyro.speedUpVfx) return;
    Transform& vfx = gyro.speedUpVfx->transform();
    GameObject* glow = GameObject::Create("glow", &vfx);
    _glow = &glow->transform();
    Color tone = Palette::Lighten(SkinColour(gyro), 0.55f);
    // Halo and streaks need separate materials because their alphas pulse in opposite directions.
    // The values here last only until AnimateExtras first writes its own.
    _glowMaterial = LookLibrary::Fade(Palette::WithAlpha(tone, 0.6f));
    _trailMaterial = LookLibrary::Fade(Palette::WithAlpha(Palette::Hex(0xFFFFFF), 0.35f));
    AddFaded(*_glow, "halo", LookLibrary::Shape("torus"), _glowMaterial, Vector3(0, 0.15f, 0),
             Vector3(2.1f, 1, 2.1f));
    // Streaks trail behind: the root faces the direction of travel.
    for (int i = -1; i <= 1; ++i)
        AddFaded(*_glow, "streak", LookLibrary::Shape("capsule"), _trailMaterial,
                 Vector3(i * 0.35f, 0.45f + 0.12f * (i == 0), -1.1f - 0.25f * (i == 0)),
                 Vector3(0.12f, 1.1f, 0.12f), Vector3(90, 0, 0));
}

void TopLook::DressShield(Gyro& gyro) {
    WeaponControl* ring = gyro.weaponControl;
    if (!ring || !ring->sheildObject) return;
    auto* defend = ring->sheildObject->GetComponent<DefendRing>();
    // Prefers the ring of the DefendRing and falls back to the shield object. The look inherits
    // the scale of whichever it hangs on, so its own meshes keep a width of 1.
    Transform* target = defend && defend->ring ? defend->ring : &ring->sheildObject->transform();
    Color tone = Palette::Lighten(SkinColour(gyro), 0.35f);
    _shieldMaterial = LookLibrary::Fade(Palette::WithAlpha(tone, 0.7f));
    _shieldFill = LookLibrary::Fade(Palette::WithAlpha(tone, 0.12f));
    GameObject* look = GameObject::Create("shieldLook", target);
    _shieldLook = &look->transform();
    AddFaded(*_shieldLook, "edge", LookLibrary::ThinRing(), _shieldMaterial, Vector3(0), Vector3(1, 4, 1));
    // Slightly lower than the edge, so the two see-through surfaces do not share one plane. Its
    // alpha stays at 0.12 while the edge pulses.
    AddFaded(*_shieldLook, "fill", LookLibrary::Disc(), _shieldFill, Vector3(0, -0.02f, 0), Vector3(1));
}

void TopLook::DressArrow(Gyro& gyro) {
    // Only the player's own top gets a pointer. LateUpdate asks just once, so the GameManager must
    // know the player's top by then.
    if (!gyro.arrow || !GameManager::instance || GameManager::instance->PlayerGyro() != &gyro) return;
    AddFaded(gyro.arrow->transform(), "pointer", LookLibrary::Shape("prism"),
             LookLibrary::Fade(Palette::WithAlpha(Palette::Hex(0xFFFFFF), 0.85f)), Vector3(0, 0, 0.35f),
             Vector3(0.45f, 0.04f, 0.35f), Vector3(0, 0, 0));
}

void TopLook::AnimateRider(float t) {
    GameObject* rider = _rider.Get();
    if (!rider) return;
    using State = AnimationController::State;
    Transform& m = rider->transform();
    // Every frame starts from the rest pose and writes all three values, so nothing from the
    // previous state lingers. Any other code that sets the rider model's local transform is
    // overwritten here.
    Vector3 position(0), euler(0), scale(1);
    switch (RiderState()) {
        case State::Idle:
            position.y = 0.05f * std::sin(t * 5.0f);
            // Width and height change in opposite directions, for example 1.03 wide and 0.97 high,
            // which reads as squash and stretch.
            scale = Vector3(1 + 0.03f * std::sin(t * 5.0f + 1.5f), 1 - 0.03f * std::sin(t * 5.0f + 1.5f),
                            1 + 0.03f * std::sin(t * 5.0f + 1.5f));
            break;
        case State::Attack: {
            // Quick hops with a forward lunge, twice as fast as the idle bob.
            _attackPhase += Time::deltaTime() * 9.0f;
            // The absolute value turns each half wave into a hop. At 9 radians per second that is
            // one hop about every 0.35 seconds.
            float hop = std::fabs(std::sin(_attackPhase));
            position.y = 0.18f * hop;
            position.z = 0.06f * hop;
            euler.x = 18.0f * hop;
            // Half the phase makes the sideways lean last two hops before it changes sides.
            euler.z = 8.0f * std::sin(_attackPhase * 0.5f);
            break;
        }
        case State::Appear: {
            // The clamp keeps the rider at full size if a controller still reports Appear after
            // APPEAR_TIME has passed.
            float k = math::Clamp01((t - _appearStart) / APPEAR_TIME);
            // An overshooting pop from nothing.
            float pop = 1 + 0.35f * std::sin(k * 3.14159f) * (1 - k) * 2.0f;
            // Halfway through, pop is 1.35 and the scale 0.675 instead of 0.5; at k = 1 the scale
            // is 1 and the rider has sunk back to height 0.
            scale = Vector3(k * pop);
            position.y = 0.25f * (1 - k);
            break;
        }
        case State::Still:
            break;
    }
    m.SetLocalPosition(position);
    m.SetLocalEulerAngles(euler);
    m.SetLocalScale(scale);
}

void TopLook::AnimateExtras(float t) {
    // A set _crownSpin implies that the crown existed when it was dressed, so the crown pointer is
    // not tested again; the glow below relies on the same rule.
    if (_crownSpin && _gyro->crown->activeSelf()) {
        _crownSpin->SetLocalEulerAngles(Vector3(0, t * 60.0f, 0));
        _crownSpin->SetLocalPosition(Vector3(0, 0.08f * std::sin(t * 3.0f), 0));
    }
    if (_glow && _gyro->speedUpVfx->activeSelf()) {
        float pulse = 0.5f + 0.5f * std::sin(t * 12.0f);
        _glow->SetLocalScale(Vector3(1 + 0.12f * pulse, 1, 1 + 0.12f * pulse));
        // The halo's alpha runs from 0.35 to 0.7 while the streaks fall from 0.45 to 0.2, so one
        // brightens as the other dims.
        _glowMaterial->color.a = 0.35f + 0.35f * pulse;
        _trailMaterial->color.a = 0.2f + 0.25f * (1 - pulse);
    }
    if (_shieldLook && _gyro->weaponControl && _gyro->weaponControl->sheildObject->activeInHierarchy()) {
        _shieldLook->SetLocalEulerAngles(Vector3(0, t * 40.0f, 0));
        // Swings between 0.35 and 0.75, so the edge never vanishes while the shield is up.
        _shieldMaterial->color.a = 0.55f + 0.2f * std::sin(t * 4.0f);
    }
}

void TopLook::LateUpdate() {
    if (!_gyro) return;
    // Dressing comes before animating, so a new rider model is posed in the same frame it gets its
    // meshes.
    DressBody(*_gyro);
    DressRider(*_gyro);
    if (!_extrasDressed) {
        // Set whatever the outcome: an extra whose object is absent now is not tried again later.
        _extrasDressed = true;
        DressCrown(*_gyro);
        DressSpeedGlow(*_gyro);
        DressShield(*_gyro);
        DressArrow(*_gyro);
    }
    float t = Time::time();
    AnimateRider(t);
    AnimateExtras(t);
    // Off the edge the floor is gone, so the shadow is too.
    _shadow->SetVisible(transform().position().y > -0.3f);
}
