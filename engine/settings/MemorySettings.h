#pragma once

#include "engine/settings/Settings.h"

namespace engine {

// The store for tests: values live in memory only, and saving always succeeds. It counts the
// saves, so a test can tell that the code under test asked for its changes to be kept.
class MemorySettings : public Settings {
public:
    bool Save() override;
    int SaveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

} // namespace engine
