#include "match/InitOnce.h"

#include "progression/DataHelper.h"
#include "progression/Database.h"

void InitOnce::Init(Database* database) {
    DataHelper::LoadAllData();
    if (database) {
        database->LoadSkinData();
        database->LoadRankResouces();
    }
    // The haptics back end and the language package are brought up by their own modules on first use.
}
