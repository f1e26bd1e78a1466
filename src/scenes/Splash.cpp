#include "scenes/Splash.h"

#include "mob/KestoMob.h"

using Kesto::Mob::KestoMob;

void Splash::Awake() {
    // The SDK may call back after this scene is gone (a server answer, a splash closed late); the handle
    // turns such a call into nothing instead of a call on a freed component.
    Ref<Splash> self(this);
    _onInited = [self] {
        if (Splash* splash = self.Get()) splash->OnInited();
    };
    _onSplashComplete = [self] {
        if (Splash* splash = self.Get()) splash->OnSplashComplete();
    };
}

void Splash::Start() {
    // A game whose SDK cannot start still plays, without ads and analytics.
    if (!KestoMob::Init(_onInited)) OnSplashComplete();
}

void Splash::OnInited() {
    if (KestoMob::IsSplashAdAvailable())
        KestoMob::ShowSplashAd(_onSplashComplete, true);
    else
        OnSplashComplete();
}

void Splash::OnSplashComplete() {
    if (_gameRequested) return;
    _gameRequested = true;
    SceneManager::LoadScene(NEXT_SCENE);
}
