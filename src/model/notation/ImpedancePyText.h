#pragma once
// impedance.py circuit strings: elements named by symbol and a number or an underscore
// ("R0", "CPE1", "Wo_1"), "-" between elements in series and "p(a,b,...)" for a parallel
// connection, as in "R0-p(R1,CPE1)-Wo1". The string carries no values.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "model/notation/CircuitTree.h"

namespace ferinax::notation {

// The flattened tree; a symbol without a counterpart here (La, K, T, Gs, TLMQ ...) is refused by
// name, and any fault gives its position.
// `names` receives the elements' names in text order ("R0", "CPE_1").
Outcome<CircuitTree> parseImpedancePy(std::string_view text, std::size_t* faultOffset = nullptr,
                                      std::vector<std::string>* names = nullptr);

// names[i] is the name of the i-th element in text order (the board's R1, CPE1, Ws1 ...).
// Refused for a U element, which impedance.py has not.
Outcome<std::string> writeImpedancePy(const CircuitTree& tree,
                                      const std::vector<std::string>& names);

} // namespace ferinax::notation
