#include "match/InitOnce.h"

#include "match/Layers.h"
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
    // The haptics back end and the language package are brought up by their own modules on first use.
}
