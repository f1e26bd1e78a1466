/*
 * Holds the fixed limits of a match, shared as compile-time constants by the arena and match code.
 */
#pragma once

class ConstGameConfig {
  public:
    static constexpr int MAX_PLAYER_COUNT = 8;
    static constexpr int MAX_GAME_TIME_IN_SECONDS = 150;
    static constexpr int MAX_MAP_ID = 7;
    static constexpr int MAX_LEVEL = 5;
    static constexpr int DISPLAY_TOUCH_DIALOG_MAX_RANK = 3;
};
