/*
 * Holds one row of tuning numbers that cannot change after construction: the fields are const, so
 * an entry can be copied but not assigned, and new values need a new object.
 */
#pragma once

// Tuning of one top level, one row of gyro.csv.
class GyroEntry {
  public:
    GyroEntry(int level_, float weight_, float size_scale_, float speed_scale_, float charge_time_scale_,
              float charge_power_)
        : level(level_),
          weight(weight_),
          size_scale(size_scale_),
          speed_scale(speed_scale_),
          charge_time_scale(charge_time_scale_),
          charge_power(charge_power_) {}

    const int level;
    const float weight;
    const float size_scale;
    const float speed_scale;
    const float charge_time_scale;
    const float charge_power;
};
