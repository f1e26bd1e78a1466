#include "scenes/GameScene.h"

#include <memory>

#include "audio/GameSounds.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/VibrationManager.h"
#include "combat/CameraFollow.h"
#include "effects/ItemManager.h"
#include "effects/ParticleManager.h"
#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "match/TimeManager.h"
#include "match/WeaponSpawner.h"
#include "platform/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "progression/Database.h"
#include "progression/SkinManager.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"
#include "screens/SpaceAttack.h"
#include "screens/UICountDown.h"
#include "screens/UIGameResult.h"
#include "screens/UIJoining.h"
#include "screens/UIRealtimeRankingBoard.h"
#include "screens/UIResurrect.h"
#include "screens/UITimer.h"
#include "ui/UIAnimFade.h"
#include "visuals/ArenaDresser.h"
#include "visuals/FlowLook.h"
#include "visuals/FollowCamera.h"
#include "visuals/GyroDresser.h"
#include "visuals/HudLook.h"
#include "visuals/MenuLook.h"
#include "visuals/Palette.h"
#include "visuals/PauseLook.h"
#include "visuals/ResultLook.h"
#include "visuals/VisualTemplates.h"

namespace {

// The skin table is an asset: loaded once and shared by every game scene.
Database* SharedDatabase() {
    static std::shared_ptr<Database> database = Database::LoadAsset();
    return database.get();
}

GameObject* Child(const char* name, Transform& parent, bool active = true) {
    GameObject* o = GameObject::Create(name, &parent);
    o->SetActive(active);
    return o;
}

GameUIManager* BuildHud() {
    GameObject* canvas = GameObject::Create("GameCanvas");
    Transform& root = canvas->transform();
    auto* ui = canvas->AddComponent<GameUIManager>();

    ui->playerJoiningObject = Child("PlayerJoining", root, false);
    ui->playerJoiningObject->AddComponent<UIJoining>();

    ui->countDownObject = Child("CountDown", root, false);
    auto* countDown = ui->countDownObject->AddComponent<UICountDown>();
    countDown->onFinished.Add([] {
        if (GameManager::instance) GameManager::instance->OnCountDownComplete();
    });

    ui->tutorialObject = Child("Tutorial", root, false);
    ui->gamePlayObject = Child("GamePlay", root, false);
    Transform& play = ui->gamePlayObject->transform();
    ui->timer = Child("Timer", play)->AddComponent<UITimer>();
    GameObject* board = Child("RankingBoard", play);
    ui->rankingBoard = board->AddComponent<UIRealtimeRankingBoard>();
    ui->rankingBoard->viewport = &Child("Viewport", board->transform())->transform();

    ui->joystick = Child("Joystick", root, false);
    ui->joystick->AddComponent<platform::Joystick>();

    ui->resurrectObject = Child("Resurrect", root, false);
    ui->resurrectObject->AddComponent<UIResurrect>();
    ui->killInfoObject = Child("KillInfo", root, false);
    ui->winnner = Child("Winner", root, false);
    ui->resultObject = Child("Result", root, false);
    auto* result = ui->resultObject->AddComponent<UIGameResult>();
    // A short fade, well inside the half second before its buttons pop in.
    auto* fade = ui->resultObject->AddComponent<Kesto::UINavigation::DOAnimations::UIAnimFadeIn>();
    fade->duration = 0.3f;
    result->inAnimation = fade;
    return ui;
}

// Light from the upper left, warm, with a cool fill, so tops show a lit and a shaded side.
void BuildLooks() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles(Vector3(55, 35, 0));
    auto* light = sun->AddComponent<platform::Light>();
    light->color = Palette::Hex(0xFFF4E0);
    light->intensity = 0.72f;
    platform::RenderSettings::SetAmbientLight(Palette::Hex(0x8A93AD));
    // A headless run has nobody to show the looks to, and dressing every piece
    // would cost more than playing the match.
    auto* renderer = World::Get().GetSystem<platform::RenderSystem>();
    if (!GameScene::dressHeadless && (!renderer || renderer->headless())) return;
    GameObject* dressers = GameObject::Create("Dressers");
    dressers->AddComponent<ArenaDresser>();
    dressers->AddComponent<GyroDresser>();
}

void BuildScene(Scene&) {
    // Singletons other parts reach through `instance` come first, so they
    // exist when the match manager starts loading.
    GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    GameObject::Create("WeaponSpawner")->AddComponent<WeaponSpawner>();
    GameObject::Create("RankingManager")->AddComponent<RankingManager>();
    GameObject::Create("ItemManager")->AddComponent<ItemManager>();
    GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
    GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
    GameObject* stages = GameObject::Create("SkinManager");
    // Far beyond the match camera's far plane: the preview stages are only seen by their own cameras.
    stages->transform().SetPosition(Vector3(5000, 0, 0));
    auto* skins = stages->AddComponent<SkinManager>();
    skins->ApplySettings();
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<CameraFollow>();
    FollowCamera::Create(rig->transform());
    BuildLooks();
    GameObject* music = GameObject::Create("Music");
    music->AddComponent<AudioSource>()->SetVolume(0.6f);
    auto* player = music->AddComponent<Kesto::Audio::MusicPlayer>();
    // The match manager starts the track once the arena is in, and only with audio switched on.
    player->_playOnStart = false;
    for (const char* track : {"sounds/music_battle.wav", "sounds/music_menu.wav"})
        if (auto clip = platform::AudioClip::Load(track)) player->_firstMusic.push_back(clip);
    GameObject* effects = GameObject::Create("SoundEffects");
    effects->AddComponent<AudioSource>()->SetVolume(0.8f);
    effects->AddComponent<Kesto::Audio::SoundEffectPlayer>()->_defaultButtonSound =
        GameSounds::Clip(SoundEvent::Button);
    GameUIManager* ui = BuildHud();
    HudLook::Create(ui);
    MenuLook::Create();
    FlowLook::Create();
    ResultLook::Create(*ui);
    PauseLook::Create();
    GameObject::Create("KeyboardAttack")->AddComponent<SpaceAttack>();

    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->database = SharedDatabase();
    gm->victoryVfx = VisualTemplates::VICTORY_VFX;
}

}  // namespace

void GameScene::Register() {
    VisualTemplates::Register();
    SceneManager::Register(NAME, BuildScene);
}

void GameScene::PressStart() {
    if (MenuUIManager::instance) MenuUIManager::instance->Button_StartGame();
    if (GameManager::instance) GameManager::instance->GetPlayersReady();
}
