#pragma once

// Phase of one match; the values are stable because logs and tools print them as numbers.
enum class GameState : int {
    Invalid = 0,      // arena not loaded yet
    GameLoaded = 1,   // tops placed, menu shown, waiting for the player
    GameStarted = 2,  // joining done: countdown and fight
    GameEnded = 3,    // a winner is decided (or nobody is left)
};
