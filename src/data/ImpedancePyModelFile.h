#pragma once
// impedance.py model files: the JSON that its CustomCircuit.save writes and CustomCircuit.load
// reads back. Keys, in its order: "Name" (text or null), "Circuit String", "Initial Guess" (the
// values of the parameters that are not constants), "Constants" (parameter name -> value),
// "Fit" (true or false), and only when "Fit" is true "Parameters" (the fitted values) and
// "Confidence" (their standard errors), both without the constants. Numbers may be NaN or
// Infinity, as Python writes them.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Outcome.h"

namespace ferinax {

struct ImpedancePyModel {
    std::optional<std::string> name;
    std::string circuit;
    std::vector<double> initialGuess;
    std::vector<std::pair<std::string, double>> constants; // in the file's order
    bool fit = false;
    std::vector<double> parameters;
    std::vector<double> confidence;

    bool operator==(const ImpedancePyModel&) const = default;
};

// A broken file gives "Invalid impedance.py model file: <what is wrong>".
Outcome<ImpedancePyModel> parseImpedancePyModel(std::string_view text);
Outcome<ImpedancePyModel> readImpedancePyModel(const std::string& path);

// The file's text as Python's json.dump writes it: numbers in their shortest form that reads
// back the same, NaN and Infinity as Python writes them.
std::string impedancePyModelText(const ImpedancePyModel& model);
// Written atomically.
Status saveImpedancePyModel(const std::string& path, const ImpedancePyModel& model);

} // namespace ferinax
