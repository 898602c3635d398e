#pragma once

#include "store/workspace.h"

// Switches the workspace to `mode` for as long as it lives, so that the
// current-mode operations (the one write of the current database among them)
// work on that mode's list and file.
class ModeScope {
  public:
    ModeScope(Workspace& ws, Mode mode) : ws_(ws), saved_(ws.mode) { ws.mode = mode; }
    ~ModeScope() { ws_.mode = saved_; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

  private:
    Workspace& ws_;
    Mode saved_;
};
