/*
 * Decides whether parameter values lie outside their limits, and words the messages about it. The
 * two comparisons hold the tolerance rule, and the objective's penalty, the correction of starting
 * values and the final check of a result all go through them, so a change there shifts all three
 * together.
 */
#include "fit/FitLimits.h"

#include "common/NumberText.h"

namespace ferinax {

// A limit's tolerance is 1 % of the limit itself: it widens a positive limit, narrows a negative
// one and leaves a limit of 0 without tolerance.
bool aboveUpperLimit(double x, double upper) {
    // With an upper limit of 100, 100.5 is still inside and 102 is outside. A NaN compares false
    // and so counts as inside, which is why finishFit tests for finite values first.
    return x > upper + 0.01 * upper;
}

bool belowLowerLimit(double x, double lower) {
    // With a lower limit of 10 the bound is 9.9: 9.95 is accepted and 9.8 is not.
    return x < lower - 0.01 * lower;
}

std::vector<std::string> bringStartInsideLimits(std::vector<double>& start,
                                                const std::vector<double>& upper,
                                                const std::vector<double>& lower,
                                                const std::vector<std::string>& names,
                                                const std::string& minimiserName) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < start.size(); ++i) {
        // Kept because the line below reports the value before the move.
        const double before = start[i];
        // A value within the tolerance stays as it is: 100.5 against a limit of 100 is neither
        // moved nor reported.
        if (aboveUpperLimit(before, upper[i]))
            start[i] = upper[i];
        else if (belowLowerLimit(before, lower[i]))
            start[i] = lower[i];
        else
            continue;
        lines.push_back(names[i] + ": the starting value " + shortNumber(before, '.') +
                        " lies outside its limits (" + shortNumber(lower[i], '.') + " to " +
                        shortNumber(upper[i], '.') + "); " + minimiserName + " starts from " +
                        shortNumber(start[i], '.'));
    }
    return lines;
}

std::vector<std::string> rowsOutsideLimits(const std::vector<double>& values,
                                           const std::vector<double>& upper,
                                           const std::vector<double>& lower,
                                           const std::vector<std::string>& names) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (aboveUpperLimit(values[i], upper[i]) || belowLowerLimit(values[i], lower[i]))
            rows.push_back(names[i]);
    }
    return rows;
}

std::string endedOutsideLimitsMessage(const std::vector<std::string>& rows) {
    std::string list;
    for (const std::string& row : rows) list += (list.empty() ? "" : ", ") + row;
    return "The fit ended outside the limits of " + list +
           "; the values it reached are not a result";
}

} // namespace ferinax
