#pragma once
// The process-wide state of one application run that tests start and end by hand.
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Content.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"

// What a new application run starts from: none of the run-wide tables or the profile loaded.
inline void ResetGameRun() {
    DataHelper::ResetForTests();
    PlayerData::ResetForTests();
    Database::ResetForTests();
    SkinManager::ResetForTests();
}

// The store closed and the content root cleared, so that the next test sets up its own.
inline void EndGameRun() {
    platform::PlayerPrefs::Close();
    platform::Content::ClearRoot();
    ResetGameRun();
}
