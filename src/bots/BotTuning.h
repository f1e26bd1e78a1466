#pragma once

// The values in which a normal and a hard bot differ; the rules they follow are the same.
struct BotTuning {
    // After a defence window, no new window before this many seconds.
    float defenseCoolDownTime;
    // After a defence window, the next defence check comes within this range of seconds.
    float nextCheckMin;
    float nextCheckMax;
    // At most one threat response per this many seconds.
    float respondInterval;
    // Chance that a threat response is a defence window rather than a flight.
    float defendChance;
    // A response that drew "defend" while the cooldown runs: flee instead, or do nothing.
    bool fleeWhileCoolingDown;

    static BotTuning Normal();
    static BotTuning Hard();
};
