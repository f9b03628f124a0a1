#pragma once
// The limits of the parameter table as the fit reads them: a value lies outside a limit when it
// passes the limit by more than 1 % of the limit itself, the rule of the objective's penalty.

#include <string>
#include <vector>

namespace ferinax {

bool aboveUpperLimit(double x, double upper);
bool belowLowerLimit(double x, double lower);

// Moves every starting value outside its limits onto the limit it passes, and returns one line
// per value moved, naming its row.
std::vector<std::string> bringStartInsideLimits(std::vector<double>& start,
                                                const std::vector<double>& upper,
                                                const std::vector<double>& lower,
                                                const std::vector<std::string>& names,
                                                const std::string& minimiserName);

// The names of the rows whose values lie outside their limits.
std::vector<std::string> rowsOutsideLimits(const std::vector<double>& values,
                                           const std::vector<double>& upper,
                                           const std::vector<double>& lower,
                                           const std::vector<std::string>& names);

// The message of a fit that ended outside the limits of `rows`.
std::string endedOutsideLimitsMessage(const std::vector<std::string>& rows);

} // namespace ferinax
