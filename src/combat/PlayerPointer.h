#pragma once
// What the player's control reads from the pointer devices in one physics step.
struct PlayerPointer {
    bool primaryHeld = false;  // mouse button 0 or the first touch is down
    int touchCount = 0;
    bool firstTouchOverUI = false;
};
