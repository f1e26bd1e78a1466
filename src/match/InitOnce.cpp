#include "match/InitOnce.h"

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizationError.h"
#include "match/Layers.h"
#include "platform/core/Log.h"
#include "platform/haptics/Haptics.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"

void InitOnce::Init(Database* database) {
    DataHelper::LoadAllData();
    // Physics settings belong to each world, and every match builds a new scene in one.
    Layers::ApplyCollisionMatrix();
    if (database) {
        database->LoadSkinData();
        database->LoadRankResouces();
    }
    platform::Haptics::Init();
    try {
        Kesto::Localization::KestoLocalization::Init();
    } catch (const Kesto::Localization::LocalizationError& e) {
        // The application checks the packages before the first scene and stops there; a scene
        // built without them (tests) keeps going with empty texts.
        platform::Log::Error(e.what());
    }
}
