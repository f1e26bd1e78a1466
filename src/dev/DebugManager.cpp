/*
 * Turns key presses into match shortcuts. Start logs the list of keys, and Update calls one
 * handler per key. The handlers check the match state or the managers themselves, so a key pressed
 * at the wrong stage does nothing. They are static and keep no state of their own, working through
 * the managers' shared instances.
 */
#include "dev/DebugManager.h"

#include "bots/BotGyro.h"
#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/ui/Button.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"

namespace {

// A true result also means the GameManager exists, so callers use its instance without another
// check.
bool InState(GameState state) {
    return GameManager::instance && GameManager::instance->CurrentState() == state;
}

}  // namespace

void DebugManager::Start() {
    for (const char* line : {"按键 G: 开始游戏", "按键 P: 暂停/恢复所有机器人", "按键 O: 立刻获得胜利",
                             "按键 R: 玩家升级段位", "按键 K: 玩家立刻杀死一个敌人"})
        Log::Info(line);
}

void DebugManager::Update() {
    using platform::KeyCode;
    if (Input::GetKeyDown(KeyCode::G)) StartGame();
    if (Input::GetKeyDown(KeyCode::P)) PauseBots();
    if (Input::GetKeyDown(KeyCode::O)) Win();
    if (Input::GetKeyDown(KeyCode::R)) NewPlayerRank();
    if (Input::GetKeyDown(KeyCode::K)) KillEnemy();
}

// With the game UI present the match starts directly; otherwise the menu's start button is fired,
// so whatever listens to its click runs too.
void DebugManager::StartGame() {
    if (!InState(GameState::GameLoaded)) return;
    if (GameUIManager::instance) {
        GameManager::instance->StartGame();
        return;
    }
    if (!MenuUIManager::instance) return;
    if (Transform* start = MenuUIManager::instance->transform().Find("StartButton"))
        if (auto* button = start->gameObject().GetComponent<platform::Button>()) button->onClick.Invoke();
}

void DebugManager::PauseBots() {
    if (!GameManager::instance) return;
    bool last = false;
    bool any = false;
    for (Gyro* top : GameManager::instance->Gyros()) {
        // The player's top is skipped even if it carries a BotGyro.
        if (!top || (top == GameManager::instance->PlayerGyro())) continue;
        if (auto* bot = top->gameObject().GetComponent<BotGyro>()) {
            bot->SetEnabled(!bot->enabled());
            last = bot->enabled();
            any = true;
        }
    }
    // Stays silent when no bot was flipped, as there is then no state to tell.
    if (any) Log::Info(std::string("现在的机器人状态：") + (last ? "开" : "关"));
}

void DebugManager::Win() {
    if (InState(GameState::GameStarted)) GameManager::instance->EndGame(nullptr);
}

void DebugManager::NewPlayerRank() {
    if (InState(GameState::GameLoaded) && MenuUIManager::instance)
        MenuUIManager::instance->ShowNewPlayerRank();
}

void DebugManager::KillEnemy() {
    if (!InState(GameState::GameStarted)) return;
    Gyro* player = GameManager::instance->PlayerGyro();
    // Takes the first living top in list order that is not the player's; the return limits it to
    // one per key press.
    for (Gyro* top : GameManager::instance->Gyros()) {
        if (top && !(top == GameManager::instance->PlayerGyro()) && !top->IsDead()) {
            top->WeaponKill(player);
            return;
        }
    }
}
