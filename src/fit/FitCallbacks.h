#pragma once
// What a running fit needs from the window: the progress bar, the message pump and message boxes.
//
// Long fits run on the window's thread. Once per iteration a minimiser lets the window process
// pending events; the Stop button's handler runs inside that call and sets the engine's
// StopRequested, which the minimiser reads at its next check.

#include <string>

namespace ferinax {

class FitCallbacks {
  public:
    virtual ~FitCallbacks() = default;
    // ProgressBar1, 0 to 100.
    virtual void setProgress(int position) = 0;
    // The window's message pump.
    virtual void processEvents() = 0;
    // A modal message box with one text.
    virtual void showMessage(const std::string& text) = 0;
};

// For runs without a window that nobody watches.
class SilentFitCallbacks final : public FitCallbacks {
  public:
    void setProgress(int) override {}
    void processEvents() override {}
    void showMessage(const std::string&) override {}
};

} // namespace ferinax
