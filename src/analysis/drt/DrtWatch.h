#pragma once
// Whoever runs a long analysis sees how far it has got and may ask it to stop. Both calls come
// from the analysis' own thread; an analysis that has been asked to stop ends at its next look.

namespace ferinax::drt {

class DrtWatch {
  public:
    virtual ~DrtWatch() = default;
    // 0 to 100.
    virtual void reached(int percent) { (void)percent; }
    virtual bool stopRequested() const { return false; }
};

// The message of an analysis that ended because it was asked to stop.
inline constexpr const char* DrtStopped = "Stopped";

// The part of the whole work, first to last percent, that one step of it covers.
struct DrtStage {
    DrtWatch* watch = nullptr;
    int first = 0, last = 100;

    void reached(double fraction) const {
        if (watch) watch->reached(first + static_cast<int>((last - first) * fraction));
    }
    bool stopRequested() const { return watch && watch->stopRequested(); }
};

} // namespace ferinax::drt
