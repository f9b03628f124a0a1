#pragma once
// Boukamp's circuit description code: elements by symbol, "[...]" for a series connection (the
// top level is one), "(...)" for a parallel one, as in "R(RC)(RW)". The extended form of
// pyimpspec and DearEIS gives each element a block of parameters, value/lower/upper with "f"
// after a value that is fixed and "%" after a limit given as a percentage of the value:
// "[R{R=100}(R{R=200/0/inf}C{C=8e-7f})]". An optional ":label" closes a block.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/notation/CircuitTree.h"

namespace ferinax::notation {

// One parameter as the extended form writes it, in the notation's own units. An infinite or
// absent limit is no limit.
struct PeerParameter {
    double value = 0;
    std::optional<double> lower;
    std::optional<double> upper;
    bool fixed = false;
    bool operator==(const PeerParameter&) const = default;
};

// parameters[i][j]: parameter j (in the notation's order) of the i-th element in text order,
// where its block gave one.
struct CdcCircuit {
    CircuitTree tree;
    std::vector<std::vector<std::optional<PeerParameter>>> parameters;
    bool hasValues = false;
};

// The flattened tree and the blocks' parameters. Symbols without a counterpart here, and an
// exponent n other than 1/2 for Ws, Wo or G, are refused by name; any fault gives its position.
Outcome<CdcCircuit> parseCdc(std::string_view text, std::size_t* faultOffset = nullptr);

// The plain form without `parameters`, else the extended form with each value in "%.17g".
// Refused for a U element, which the CDC has not.
Outcome<std::string> writeCdc(const CircuitTree& tree,
                              const std::vector<std::vector<PeerParameter>>* parameters = nullptr);

} // namespace ferinax::notation
