#pragma once
#include <string>

// What one played match came to, as autoplay reports it.
struct MatchRecord {
    int match = 0;
    std::string arena;
    std::string winner;
    bool winnerIsPlayer = false;
    int playerPlace = 0;
    int playerKills = 0;
    bool playerRevived = false;
    float gameSeconds = 0;
    int piecesOnArena = 0;
    int itemsPicked = 0;
    int minesLaid = 0;
    int mineKills = 0;
};
