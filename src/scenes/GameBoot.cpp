#include "scenes/GameBoot.h"

#include <cstdio>

#include "match/Layers.h"
#include "platform/Engine.h"
#include "platform/app/Application.h"

void GameBoot::RegisterContent() {
    static bool done = false;
    if (done) return;
    done = true;
    Layers::DefineProjectLayers();
}

int GameBoot::Run(platform::Application& app) {
    RegisterContent();
    app.Run(nullptr);
    std::printf("ran %lu frames\n", app.framesRun());
    return 0;
}
