#pragma once

#include "store/session.h"

// Switches the session to `mode` for as long as it lives, so that the
// current-mode operations (the one write of the current database among them)
// work on that mode's list and file.
class ModeScope {
  public:
    ModeScope(Session& session, Mode mode) : ws_(session), saved_(session.mode) {
        session.mode = mode;
    }
    ~ModeScope() { ws_.mode = saved_; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

  private:
    Session& ws_;
    Mode saved_;
};
