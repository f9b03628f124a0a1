/*
 * Formats the results of a fit from many starts and of the covariance as text that the caller
 * prints. Nothing is calculated here: values that the results mark as absent appear as a word or
 * "-", so a partly determined covariance still gives a complete section.
 */
#include "cli/FitReport.h"

#include "common/NumberText.h"

namespace ferinax::cli {
namespace {

constexpr const char* LineEnd = "\r\n";

std::string number(double value) {
    return shortNumber(value, '.');
}

// Fixed is tested first, so a fixed parameter shows that word whether or not it has an error. A
// missing percentage alone still leaves the standard error on the line.
std::string uncertaintyLine(const ParameterUncertainty& u) {
    std::string line = "   " + u.name + "  " + number(u.value) + "  ";
    if (u.fixed) return line + FixedText;
    if (!u.standardError) return line + NotDeterminedText;
    line += number(*u.standardError);
    return line + "  " + (u.relativePercent ? number(*u.relativePercent) : "-");
}

// The entries of `free` index `parameters`, while `correlation` is ordered like `free` itself.
// With free = {0, 2}, the second matrix row belongs to parameters[2].
std::string correlationLines(const CovarianceResult& c) {
    std::string text = "Correlation:" + std::string(LineEnd) + "  ";
    for (int i : c.free) text += " " + c.parameters[i].name;
    text += LineEnd;
    for (std::size_t a = 0; a < c.free.size(); ++a) {
        text += "   " + c.parameters[c.free[a]].name;
        for (const auto& r : c.correlation[a]) text += " " + (r ? number(*r) : std::string("-"));
        text += LineEnd;
    }
    return text;
}

} // namespace

std::string manyStartsText(const ManyStartsResult& s) {
    std::string text = "Starts: " + std::to_string(s.finished) + " of " +
                       std::to_string(s.runs.size()) + " run, " + std::to_string(s.reachedBest) +
                       " reached the best value";
    // A negative index means that no run is best, and then the run is not dereferenced. The index
    // counts from 0: 7 prints as start 8.
    if (s.best >= 0)
        text += "; the best from start " + std::to_string(s.best + 1) +
                " (start 1: the table's values), minimised objective = " +
                number(s.bestRun()->objective);
    return text + LineEnd;
}

std::string covarianceText(const CovarianceResult& c) {
    std::string text = "Standard errors of the parameters:" + std::string(LineEnd);
    text += "s^2 = " + number(c.residualVariance) +
            ", degrees of freedom = " + std::to_string(c.degreesOfFreedom) + LineEnd;
    text += "   Param.  Value  Std. error  Rel. %" + std::string(LineEnd);
    for (const ParameterUncertainty& u : c.parameters) text += uncertaintyLine(u) + LineEnd;
    return text + correlationLines(c);
}

} // namespace ferinax::cli
