/*
 * Translates both ways between an impedance.py model file and a circuit with one table row per
 * parameter. Each direction rests on a ParameterOrder, whose element places give for every element
 * its offset in the notation's list and its offset in ours. Reading parses the circuit text, fills
 * in constants by name and the other values by position, then converts values and Fix marks.
 * Writing checks the sizes of the vectors, converts the values and sends each parameter either to
 * the constants or to the guess and fit lists. The conversions of limits and of Fix marks walk the
 * same element places.
 */
#include "model/notation/ModelFileConversion.h"

#include <algorithm>
#include <cmath>

#include "model/notation/ElementConversion.h"
#include "model/notation/ImpedancePyText.h"

namespace ferinax::notation {
namespace {

Failure inFile(const std::string& message) {
    return fail("In the model file: " + message);
}

// The parameter names the file itself uses: its element names, with "_j" where an element has
// several parameters.
std::vector<std::string> fileParameterNames(const ParameterOrder& order,
                                            const std::vector<std::string>& elementNames) {
    // An element with two parameters, CPE1 say, gives CPE1_0 and CPE1_1, while R0 with one stays
    // R0. The two lists are indexed together, so they must describe the same text in the same
    // element order.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < order.elements.size(); ++i) {
        const int count = order.elements[i].notationCount;
        for (int j = 0; j < count; ++j)
            names.push_back(count > 1 ? elementNames[i] + "_" + std::to_string(j)
                                      : elementNames[i]);
    }
    return names;
}

// The pointer leads into file.constants, so it holds only while the file lives and that list is
// unchanged. The first entry wins when a name occurs twice, and null means that the parameter is
// not a constant.
const double* constantNamed(const ImpedancePyModel& file, const std::string& name) {
    for (const auto& [key, value] : file.constants)
        if (key == name) return &value;
    return nullptr;
}

bool allOursFixed(const ElementPlace& place, const std::vector<bool>& fixed) {
    for (int s = 0; s < kindInfo(place.kind).parameterCount; ++s)
        if (!fixed[place.ourOffset + s]) return false;
    return true;
}

PeerNotation peerOf(const ParameterOrder& order) {
    return order.notation == CircuitNotation::ImpedancePy ? PeerNotation::ImpedancePy
                                                          : PeerNotation::Cdc;
}

} // namespace

Outcome<CircuitReading> circuitOfModelFile(const ImpedancePyModel& file, int UParamCount) {
    std::vector<std::string> elementNames;
    // Parsed once just for the element names as the file spells them; the reading below supplies
    // the parameter order but not these names, and constants are looked up by them.
    if (auto tree = parseImpedancePy(file.circuit, nullptr, &elementNames); !tree)
        return inFile(tree.message());
    auto reading = readCircuitText(file.circuit, CircuitNotation::ImpedancePy, UParamCount);
    if (!reading) return inFile(reading.message());
    const ParameterOrder& order = reading->order;
    const auto names = fileParameterNames(order, elementNames);
    const std::vector<double>& given = file.fit ? file.parameters : file.initialGuess;
    std::vector<double> values(order.notationCount);
    std::vector<bool> fixed(order.notationCount, false);
    // Counts the parameters that are not constants, apart from k, because the value lists leave
    // constants out. For R0-p(R1,CPE1) with R1 constant, three given values go to k = 0, 2 and 3.
    std::size_t next = 0;
    for (int k = 0; k < order.notationCount; ++k) {
        if (const double* constant = constantNamed(file, names[k])) {
            values[k] = *constant;
            fixed[k] = true;
        } else if (next < given.size()) {
            values[k] = given[next++];
        } else {
            // Counting goes on after the values run out, so that next ends as the number of values
            // needed. With 2 given and 3 needed the message can name both numbers.
            ++next;
        }
    }
    // Catches a surplus as well as a shortage, since next also stops short of given.size() when
    // there are too many values.
    if (next != given.size())
        return inFile(std::to_string(given.size()) + " values are given for " +
                      std::to_string(next) + " parameters that are not constants");
    auto ours = valuesToOurs(order, values);
    if (!ours) return inFile(ours.message());
    auto ourFixed = fixedToOurs(order, fixed);
    if (!ourFixed) return inFile(ourFixed.message());
    // One setting for each of our parameters. The two fields in the middle stay empty because only
    // a value and a Fix mark are taken from the file.
    reading->settings.resize(order.ourCount);
    for (int i = 0; i < order.ourCount; ++i)
        reading->settings[i] = {(*ours)[i], std::nullopt, std::nullopt, (*ourFixed)[i]};
    return reading;
}

Outcome<ImpedancePyModel> modelFileOf(const Circuit& circuit, const ModelFileValues& model) {
    auto order = parameterOrderOf(circuit, CircuitNotation::ImpedancePy);
    if (!order) return fail(order.message());
    // The table can lag the board (an element placed while its rows were not yet made).
    const auto n = static_cast<std::size_t>(order->ourCount);
    // Every vector is indexed or cut into spans by our offsets further down, so each must have one
    // entry per parameter and the correlation must be square. An empty guess, absent errors and an
    // empty correlation are allowed.
    const bool fits =
        model.values.size() == n && model.fixed.size() == n &&
        (model.initial.empty() || model.initial.size() == n) &&
        (!model.errors || model.errors->size() == n) &&
        (model.correlation.empty() ||
         (model.correlation.size() == n &&
          std::all_of(model.correlation.begin(), model.correlation.end(),
                      [n](const std::vector<double>& row) { return row.size() == n; })));
    if (!fits) return fail(valueCountMismatch(model.values.size(), order->ourCount));
    auto text = writeCircuitText(circuit, CircuitNotation::ImpedancePy);
    if (!text) return fail(text.message());
    const auto names = parameterNames(*order);
    const auto values = valuesFromOurs(*order, model.values);
    const auto initial =
        valuesFromOurs(*order, model.initial.empty() ? model.values : model.initial);

    ImpedancePyModel file;
    file.name = model.name;
    file.circuit = *text;
    file.fit = model.errors.has_value();
    for (const ElementPlace& place : order->elements) {
        const int ourCount = kindInfo(place.kind).parameterCount;
        std::vector<double> errors;
        if (model.errors) {
            // Correlation is used only inside an element with two parameters, whose rows are
            // neighbours: at offset 3 it is the entry [3][4]. Without one, or where it is not
            // finite, the errors are carried over with 0.
            const double rho = ourCount == 2 && !model.correlation.empty()
                                   ? model.correlation[place.ourOffset][place.ourOffset + 1]
                                   : 0;
            errors = errorsToPeer(PeerNotation::ImpedancePy, place.kind,
                                  std::span(model.values).subspan(place.ourOffset, ourCount),
                                  std::span(*model.errors).subspan(place.ourOffset, ourCount),
                                  std::isfinite(rho) ? rho : 0);
        }
        for (int j = 0; j < place.notationCount; ++j) {
            const int k = place.notationOffset + j;
            const auto counterpart = counterpartOf(PeerNotation::ImpedancePy, place.kind, j);
            // A parameter that follows one of ours takes over that one's Fix mark. One that mixes
            // several is constant only if the whole element is fixed; with one of two fixed it
            // still goes to the guess list.
            const bool constant = counterpart ? model.fixed[place.ourOffset + counterpart->ourSlot]
                                              : allOursFixed(place, model.fixed);
            if (constant) {
                file.constants.emplace_back(names[k], values[k]);
                continue;
            }
            // Constants have already left the loop, so the guess, the values and the confidences
            // keep the same order and gaps. circuitOfModelFile counts on this when it hands out
            // values by position.
            file.initialGuess.push_back(initial[k]);
            if (!file.fit) continue;
            file.parameters.push_back(values[k]);
            file.confidence.push_back(errors[j]);
        }
    }
    return file;
}

OurLimits limitsToOurs(const ParameterOrder& order, std::span<const double> lower,
                       std::span<const double> upper) {
    if (order.notation == CircuitNotation::Code)
        return {{lower.begin(), lower.end()}, {upper.begin(), upper.end()}};
    // The bounds start inverted, so the first corner that converts sets both of them.
    OurLimits ours{std::vector<double>(order.ourCount, INFINITY),
                   std::vector<double>(order.ourCount, -INFINITY)};
    for (const ElementPlace& place : order.elements) {
        const int m = place.notationCount;
        // Bit j of corner picks the upper or the lower limit of parameter j. With two parameters,
        // corner 1 is the upper limit of the first and the lower limit of the second, and corners
        // 0 to 3 cover all four combinations.
        for (int corner = 0; corner < (1 << m); ++corner) {
            std::vector<double> peer(m);
            for (int j = 0; j < m; ++j)
                peer[j] = (corner >> j & 1 ? upper : lower)[place.notationOffset + j];
            const auto converted = fromPeer(peerOf(order), place.kind, peer);
            for (std::size_t s = 0; s < converted.size(); ++s) {
                // A NaN says nothing about the range and is left out; a slot that gets no number
                // from any corner keeps its inverted start values.
                if (std::isnan(converted[s])) continue;
                double& low = ours.lower[place.ourOffset + s];
                double& high = ours.upper[place.ourOffset + s];
                low = std::min(low, converted[s]);
                high = std::max(high, converted[s]);
            }
        }
    }
    return ours;
}

Outcome<std::vector<bool>> fixedToOurs(const ParameterOrder& order,
                                       const std::vector<bool>& fixed) {
    if (order.notation == CircuitNotation::Code) return fixed;
    std::vector<bool> ours(order.ourCount, false);
    for (const ElementPlace& place : order.elements) {
        const auto begin = fixed.begin() + place.notationOffset;
        // Taken over the whole element first, because a mixed parameter has no single counterpart
        // of ours and can be accepted only when all the others beside it are fixed too.
        const bool whole =
            std::all_of(begin, begin + place.notationCount, [](bool f) { return f; });
        for (int j = 0; j < place.notationCount; ++j) {
            if (!fixed[place.notationOffset + j]) continue;
            if (whole) {
                for (int s = 0; s < kindInfo(place.kind).parameterCount; ++s)
                    ours[place.ourOffset + s] = true;
                continue;
            }
            // Only part of the element is fixed here, so the mark must map to exactly one of ours;
            // for a mixed parameter this fails and the whole conversion is refused with that
            // message.
            auto one = ourParameterOf(order, place.notationOffset + j);
            if (!one) return fail(one.message());
            ours[one->index] = true;
        }
    }
    return ours;
}

} // namespace ferinax::notation
