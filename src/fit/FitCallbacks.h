#pragma once
// What a running fit needs from whoever watches it: the progress bar, its checks for Stop and
// message boxes.
//
// A window runs a fit on a thread of its own and sets the engine's StopRequested from its own
// thread; the minimiser reads it at its checkpoints, where the Stop test has always been. A
// watcher may also set it from checkpoint() itself (tests, the starts of a fit from many starts).

#include <string>

namespace ferinax {

class FitCallbacks {
  public:
    virtual ~FitCallbacks() = default;
    // ProgressBar1, 0 to 100.
    virtual void setProgress(int position) = 0;
    // Called where the minimiser looks for Stop, just before it does.
    virtual void checkpoint() = 0;
    // A modal message box with one text: the fit goes on once it is closed.
    virtual void showMessage(const std::string& text) = 0;
};

// For runs without a window that nobody watches.
class SilentFitCallbacks final : public FitCallbacks {
  public:
    void setProgress(int) override {}
    void checkpoint() override {}
    void showMessage(const std::string&) override {}
};

} // namespace ferinax
