#pragma once
// Stands in for the vibration motor: counts what the game asked for, and puts the previous back
// end back at the end of the test.
#include <memory>

#include "platform/haptics/Haptics.h"

class RecordingHaptics : public platform::HapticsBackend {
  public:
    int inits = 0;
    int pops = 0;
    bool Init() override {
        ++inits;
        return true;
    }
    void Pop() override { ++pops; }
};

class ScopedRecordingHaptics {
  public:
    ScopedRecordingHaptics() : _previous(platform::Haptics::Backend()) {
        platform::Haptics::SetBackend(_recording);
    }
    ~ScopedRecordingHaptics() { platform::Haptics::SetBackend(_previous); }
    ScopedRecordingHaptics(const ScopedRecordingHaptics&) = delete;
    ScopedRecordingHaptics& operator=(const ScopedRecordingHaptics&) = delete;
    RecordingHaptics* operator->() const { return _recording.get(); }

  private:
    std::shared_ptr<RecordingHaptics> _recording = std::make_shared<RecordingHaptics>();
    std::shared_ptr<platform::HapticsBackend> _previous;
};
