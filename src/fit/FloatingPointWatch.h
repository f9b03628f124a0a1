#pragma once
// The first value a minimiser computed that is not finite. A NaN or an infinity in the objective,
// a residual or a derivative would steer a minimiser into meaningless points; the minimisers end
// at the last finite point instead and report the failure with the program's texts.

#include <cmath>
#include <span>

#include "model/Impedance.h"

namespace ferinax {

class FloatingPointWatch {
  public:
    // False, and the failure recorded, when `value` is NaN or infinite.
    bool check(double value) {
        if (std::isfinite(value)) return true;
        if (m_failure == Evaluation::Ok)
            m_failure = std::isnan(value) ? Evaluation::InvalidOperation : Evaluation::Overflow;
        return false;
    }
    bool check(std::span<const double> values) {
        for (const double value : values)
            if (!check(value)) return false;
        return true;
    }

    bool failed() const { return m_failure != Evaluation::Ok; }
    // Evaluation::Ok while every value was finite.
    Evaluation failure() const { return m_failure; }
    // "Invalid floating point operation" or "Floating point overflow".
    const char* message() const { return evaluationMessage(m_failure); }

  private:
    Evaluation m_failure = Evaluation::Ok;
};

} // namespace ferinax
