#pragma once

// The moments the game marks with a sound effect.
enum class SoundEvent {
    Button,
    CountdownTick,
    CountdownGo,
    Hit,        // the player's top knocked back
    Kill,       // the player's top knocked another out
    MultiKill,  // the player's kill streak banner
    Die,        // the player's top knocked out
    Pickup,     // the player's top took an item
    MineBlast,
    Revive,
    Win,
    Lose,
    RankUp,
    NewSkin,
};
