/*
 * Converts between the board's circuit and three text notations, and between their parameter
 * orders. Text is parsed to a tree, assembled into the board's code and replayed on a scratch
 * circuit, whose numbering gives a ParameterOrder; code text is replayed directly. That order is
 * the shared key: each place holds an element's offset in our parameter list and its offset in the
 * notation's list. The value, limit and name functions look places up in it, so an order must be
 * used only with the circuit it was made from. For the code notation both lists agree and values
 * pass unchanged.
 */
#include "model/notation/CircuitText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/notation/CdcText.h"
#include "model/notation/ElementConversion.h"
#include "model/notation/ImpedancePyText.h"
#include "model/notation/TextFault.h"

namespace ferinax::notation {
namespace {

// Code also maps to Cdc here, so callers must deal with Code before they ask for a peer.
PeerNotation peerOf(CircuitNotation notation) {
    return notation == CircuitNotation::ImpedancePy ? PeerNotation::ImpedancePy : PeerNotation::Cdc;
}

// Indexed by kindOrder, as ourOffset expects.
KindCounts countsOf(const Circuit& circuit) {
    KindCounts counts{};
    for (ElementKind kind : AllKinds)
        counts[kindOrder(kind)] = static_cast<std::uint16_t>(circuit.ElementCounter(kind));
    return counts;
}

// Our list is grouped by kind in AllKinds order, then by element number from 1. If the kinds
// before hold 4 parameters in total, number 3 of a kind with two parameters starts at 4 + 2 * 2 =
// 8.
int ourOffset(const NumberedElement& element, const KindCounts& counts, int UParamCount) {
    int offset = 0;
    for (ElementKind kind : AllKinds) {
        if (kind == element.kind) break;
        offset += counts[kindOrder(kind)] * kindParameterCount(kind, UParamCount);
    }
    return offset + (element.number - 1) * kindParameterCount(element.kind, UParamCount);
}

// The elements in the notation's order: kind order for the code, text order for the peers.
Outcome<ParameterOrder> orderOf(CircuitNotation notation,
                                const std::vector<NumberedElement>& textOrder,
                                const KindCounts& counts, int UParamCount) {
    // ourCount is known from the counts at once, while notationCount starts at 0 and grows with
    // each element below.
    ParameterOrder order{notation, {}, ParamCount(counts, UParamCount), 0};
    std::vector<NumberedElement> elements = textOrder;
    // Sorting by kind and then number gives the same sequence as ourOffset. The functions that
    // pass Code values and indices through unchanged depend on this.
    if (notation == CircuitNotation::Code)
        std::sort(elements.begin(), elements.end(), [](auto a, auto b) {
            return kindOrder(a.kind) != kindOrder(b.kind) ? kindOrder(a.kind) < kindOrder(b.kind)
                                                          : a.number < b.number;
        });
    for (const NumberedElement& element : elements) {
        int count = kindParameterCount(element.kind, UParamCount);
        // A peer may describe an element with its own number of parameters, so the count comes
        // from its table. An element the peer lacks makes the whole order fail.
        if (notation != CircuitNotation::Code) {
            const auto peer = peerElement(peerOf(notation), element.kind);
            if (!peer)
                return fail("The element " + DisplayName(element.kind, element.number) +
                            " has no counterpart in " + notationName(peerOf(notation)));
            count = static_cast<int>(peer->parameters.size());
        }
        // The notation offset is the sum of the counts so far: elements with 1, 2 and 1 parameters
        // get offsets 0, 1 and 3, and notationCount ends at 4.
        order.elements.push_back({element.kind, element.number,
                                  ourOffset(element, counts, UParamCount), order.notationCount,
                                  count});
        order.notationCount += count;
    }
    return order;
}

// The order in which the elements stand in the circuit's expression. An empty board returns early,
// without an expression being parsed.
std::vector<NumberedElement> textOrderOf(const Circuit& circuit) {
    if (circuit.elementCount() == 0) return {};
    auto tree = treeOfExpression(circuit.CircuitExpression());
    return tree ? tree->elements : std::vector<NumberedElement>{};
}

// Places follow one another without gaps, so the first one that ends beyond the index contains it.
// With offsets 0, 1, 3 and counts 1, 2, 1, index 2 is in the second place. The order must hold at
// least one element, and the index must be below notationCount.
const ElementPlace& placeOf(const ParameterOrder& order, int index) {
    for (const ElementPlace& place : order.elements)
        if (index < place.notationOffset + place.notationCount) return place;
    return order.elements.back();
}

// letter "*" { anchor "-" letter "-" mode "-" index "*" }: the code as the board writes it.
// The code runs from `at` to `end`: blanks around it are no part of it.
Status checkCodeSyntax(std::string_view code, std::size_t at, std::size_t end,
                       std::size_t* faultOffset) {
    // These three helpers advance `at` past what they accept. On a mismatch it stays at the
    // character that did not fit, which is what `fault` reports. A run of digits must have at
    // least one.
    auto digits = [&] {
        const std::size_t start = at;
        while (at < end && std::isdigit(static_cast<unsigned char>(code[at]))) ++at;
        return at > start;
    };
    auto letter = [&] { return at < end && kindFromLetter(code[at]) && (++at, true); };
    auto expect = [&](char c) { return at < end && code[at] == c && (++at, true); };
    auto fault = [&] {
        return at >= end
                   ? faultAt("The circuit code ends too early", end, faultOffset)
                   : faultAt(std::string("Unexpected '") + code[at] + "'", at, faultOffset);
    };
    if (!letter() || !expect('*')) return fault();
    // Each round needs a complete group with its closing "*", so a code cut off inside a group is
    // a fault. A code of the first letter and "*" alone is valid.
    while (at < end) {
        if (!digits() || !expect('-') || !letter() || !expect('-')) return fault();
        if (at >= end || (code[at] != '1' && code[at] != '2')) return fault();
        ++at;
        if (!expect('-') || !digits() || !expect('*')) return fault();
    }
    return {};
}

// Checks the syntax before the replay, because the syntax check can give the position of a fault
// while the replay gives only a message here.
Outcome<CircuitReading> readCode(std::string_view text, int UParamCount, std::size_t* faultOffset) {
    // For blank text both searches return npos: begin becomes the text's size and end wraps to 0.
    // The larger of the two is passed below, so the check sees an empty range and reports an early
    // end.
    const std::size_t begin = std::min(text.find_first_not_of(" \t\r\n"), text.size());
    const std::size_t end = text.find_last_not_of(" \t\r\n") + 1;
    if (auto syntax = checkCodeSyntax(text, begin, std::max(begin, end), faultOffset); !syntax)
        return fail(syntax.message());
    // By now the syntax check has found at least a letter and "*", so end lies beyond begin and
    // the length cannot wrap.
    text = text.substr(begin, end - begin);
    Circuit circuit;
    if (auto replayed = ReplayCircuitCode(text, circuit); !replayed)
        return fail(replayed.message());
    auto order = parameterOrderOf(circuit, CircuitNotation::Code, UParamCount);
    if (!order) return fail(order.message());
    return CircuitReading{CircuitNotation::Code, std::string(text), std::move(*order), {}};
}

// Assembles the tree and reads back the board's numbering of each element in text order.
Outcome<CircuitReading> readTree(const CircuitTree& tree, CircuitNotation notation,
                                 int UParamCount) {
    auto plan = assemblyOf(tree);
    if (!plan) return fail(plan.message());
    Circuit circuit;
    if (auto replayed = ReplayCircuitCode(plan->code, circuit); !replayed)
        return fail(replayed.message());
    std::vector<NumberedElement> textOrder;
    // The assembly may create elements in another order than the text has them. creationIndex
    // leads from the text position to the element created for it, whose number the replay has
    // assigned.
    for (int created : plan->creationIndex) {
        const PlacedElement& element = circuit.elements()[created];
        textOrder.push_back({element.kind, element.number});
    }
    auto order = orderOf(notation, textOrder, countsOf(circuit), UParamCount);
    if (!order) return fail(order.message());
    return CircuitReading{notation, plan->code, std::move(*order), {}};
}

// Needs the order made from this same CDC text, because row i of the parameters is matched with
// place i. The result is in our order; parameters that the text leaves out keep an empty setting.
std::vector<ParameterSetting> settingsOf(const CdcCircuit& cdc, const ParameterOrder& order) {
    std::vector<ParameterSetting> settings(order.ourCount);
    for (std::size_t i = 0; i < order.elements.size(); ++i) {
        const ElementPlace& place = order.elements[i];
        for (int j = 0; j < place.notationCount; ++j) {
            const auto& written = cdc.parameters[i][j];
            if (!written) continue;
            const int index = place.notationOffset + j;
            // Dereferenced unchecked: each parameter written in the text must have a single
            // counterpart of ours.
            const OurParameter ours = *ourParameterOf(order, index);
            ParameterSetting& setting = settings[ours.index];
            setting.value = limitToOurs(order, index, written->value);
            setting.fixed = written->fixed;
            // Where our parameter falls as theirs rises, the limits change sides. If ours were the
            // reciprocal, their range 2 to 4 would be our 0.25 to 0.5, so their lower limit 2
            // becomes our upper limit 0.5.
            auto& lower = ours.decreasing ? setting.upper : setting.lower;
            auto& upper = ours.decreasing ? setting.lower : setting.upper;
            if (written->lower) lower = limitToOurs(order, index, *written->lower);
            if (written->upper) upper = limitToOurs(order, index, *written->upper);
        }
    }
    return settings;
}

// Builds one element's row for writeCdc. The values are converted together, as a peer's parameter
// may depend on several of ours, so one missing value refuses the element. Fixing and limits are
// carried over one by one.
Outcome<std::vector<PeerParameter>> peerParameters(const ParameterOrder& order,
                                                   const ElementPlace& place,
                                                   const std::vector<ParameterSetting>& settings) {
    const int ourCount = kindInfo(place.kind).parameterCount;
    std::vector<double> values;
    for (int k = 0; k < ourCount; ++k) {
        const ParameterSetting& setting = settings[place.ourOffset + k];
        if (!setting.value)
            return fail("The element " + DisplayName(place.kind, place.number) + " has no value");
        values.push_back(*setting.value);
    }
    const std::vector<double> converted = toPeer(peerOf(order.notation), place.kind, values);
    std::vector<PeerParameter> parameters;
    for (int j = 0; j < place.notationCount; ++j) {
        PeerParameter parameter{converted[j], std::nullopt, std::nullopt, false};
        // A parameter without a single counterpart keeps its converted value, but is written
        // neither fixed nor limited.
        if (auto ours = ourParameterOf(order, place.notationOffset + j)) {
            const ParameterSetting& setting = settings[ours->index];
            parameter.fixed = setting.fixed;
            // The same exchange of sides as in settingsOf, in the other direction.
            auto lower = ours->decreasing ? setting.upper : setting.lower;
            auto upper = ours->decreasing ? setting.lower : setting.upper;
            if (lower) parameter.lower = limitFromOurs(order, place.notationOffset + j, *lower);
            if (upper) parameter.upper = limitFromOurs(order, place.notationOffset + j, *upper);
        }
        parameters.push_back(parameter);
    }
    return parameters;
}

} // namespace

// A value outside the enum gives "code".
const char* notationKey(CircuitNotation notation) {
    switch (notation) {
    case CircuitNotation::Code:
        return "code";
    case CircuitNotation::ImpedancePy:
        return "impedancepy";
    case CircuitNotation::Cdc:
        return "cdc";
    }
    return "code";
}

// Compares with the keys of notationKey, so a key is spelled in one place. The match is exact,
// case included; a new notation must also be added to this list.
std::optional<CircuitNotation> notationByKey(std::string_view key) {
    for (auto notation :
         {CircuitNotation::Code, CircuitNotation::ImpedancePy, CircuitNotation::Cdc})
        if (key == notationKey(notation)) return notation;
    return std::nullopt;
}

// Guesses from characters alone and does not check that the text is valid; the parser chosen does
// that. Blank text counts as CDC, whose reader then reports it as empty.
CircuitNotation recogniseNotation(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Must come first: a parameter block such as "{C=8e-7f}" also holds digits and "-", which
    // would pass for ImpedancePy below.
    if (text.find_first_of("[]{}") != std::string_view::npos) return CircuitNotation::Cdc;
    // A code has "*" right after its first letter. This has to precede the next test, since the
    // groups of a code contain "-" and digits too.
    if (first != std::string_view::npos && first + 1 < text.size() && text[first + 1] == '*')
        return CircuitNotation::Code;
    if (text.find_first_of("-,0123456789_") != std::string_view::npos ||
        text.find("p(") != std::string_view::npos)
        return CircuitNotation::ImpedancePy;
    // What remains has neither digits nor separators, as in "R(RC)(RW)".
    return CircuitNotation::Cdc;
}

Outcome<ParameterOrder> parameterOrderOf(const Circuit& circuit, CircuitNotation notation,
                                         int UParamCount) {
    return orderOf(notation, textOrderOf(circuit), countsOf(circuit), UParamCount);
}

// The number of values must match exactly, which also keeps each subspan below within range.
// Elements are converted whole, since one of our parameters may depend on several of the peer's.
Outcome<std::vector<double>> valuesToOurs(const ParameterOrder& order,
                                          std::span<const double> values) {
    if (static_cast<int>(values.size()) != order.notationCount)
        return fail(valueCountMismatch(values.size(), order.notationCount));
    if (order.notation == CircuitNotation::Code)
        return std::vector<double>(values.begin(), values.end());
    std::vector<double> ours(order.ourCount);
    for (const ElementPlace& place : order.elements) {
        const auto converted = fromPeer(peerOf(order.notation), place.kind,
                                        values.subspan(place.notationOffset, place.notationCount));
        // Written at the element's place in our list, which is grouped by kind, while the loop
        // runs in the notation's order.
        std::copy(converted.begin(), converted.end(), ours.begin() + place.ourOffset);
    }
    return ours;
}

std::string valueCountMismatch(std::size_t given, int parameters) {
    return std::to_string(given) + " values are given; the circuit has " +
           std::to_string(parameters) + " parameters";
}

// The inverse of valuesToOurs. The size is not checked here: `ours` must hold ourCount values.
std::vector<double> valuesFromOurs(const ParameterOrder& order, std::span<const double> ours) {
    if (order.notation == CircuitNotation::Code) return {ours.begin(), ours.end()};
    std::vector<double> values(order.notationCount);
    for (const ElementPlace& place : order.elements) {
        const auto converted =
            toPeer(peerOf(order.notation), place.kind,
                   ours.subspan(place.ourOffset, kindInfo(place.kind).parameterCount));
        std::copy(converted.begin(), converted.end(), values.begin() + place.notationOffset);
    }
    return values;
}

// One name per parameter in the notation's order, so names[i] belongs to index i of the notation's
// values.
std::vector<std::string> parameterNames(const ParameterOrder& order) {
    std::vector<std::string> names;
    for (const ElementPlace& place : order.elements) {
        const std::string number = std::to_string(place.number);
        for (int j = 0; j < place.notationCount; ++j) {
            if (order.notation == CircuitNotation::Code) {
                // These names carry the parameter's number but not the element's: "UP1", "UP2" and
                // so on.
                if (place.kind == ElementKind::U) {
                    names.push_back("UP" + std::to_string(j + 1));
                    continue;
                }
                const std::string stem = kindInfo(place.kind).parameters[j].stem;
                // Leading blanks of the stem are cut off before the element's number is added.
                names.push_back(stem.substr(stem.find_first_not_of(' ')) + number);
            } else if (order.notation == CircuitNotation::ImpedancePy) {
                const std::string name = DisplayName(place.kind, place.number);
                // The suffix counts from 0 and is used only if the element has more than one
                // parameter.
                names.push_back(place.notationCount > 1 ? name + "_" + std::to_string(j) : name);
            } else {
                const PeerElement peer = *peerElement(PeerNotation::Cdc, place.kind);
                // The board's number is put between symbol and parameter, as in "R2.R" for
                // parameter R of the second resistor.
                names.push_back(peer.symbol + number + "." + peer.parameters[j]);
            }
        }
    }
    return names;
}

// Finds the one parameter of ours that a notation's parameter stands for, and whether the two run
// in opposite directions. Fails where the peer's parameter mixes two of ours, because a limit on
// it could not be expressed as a limit on either one.
Outcome<OurParameter> ourParameterOf(const ParameterOrder& order, int index) {
    if (order.notation == CircuitNotation::Code) return OurParameter{index, false};
    const ElementPlace& place = placeOf(order, index);
    const int slot = index - place.notationOffset;
    const auto counterpart = counterpartOf(peerOf(order.notation), place.kind, slot);
    if (!counterpart)
        return fail(std::string(notationName(peerOf(order.notation))) + "'s " +
                    parameterNames(order)[index] + " depends on both parameters of " +
                    DisplayName(place.kind, place.number) +
                    ": it cannot be fixed or limited alone here");
    return OurParameter{place.ourOffset + counterpart->ourSlot, counterpart->decreasing};
}

// Converts a single number, and so also serves settingsOf for values. It does not exchange lower
// and upper; the caller does that by the `decreasing` flag.
double limitToOurs(const ParameterOrder& order, int index, double limit) {
    if (order.notation == CircuitNotation::Code) return limit;
    const ElementPlace& place = placeOf(order, index);
    return peerLimitToOurs(peerOf(order.notation), place.kind, index - place.notationOffset, limit);
}

std::optional<double> limitFromOurs(const ParameterOrder& order, int index, double ourLimit) {
    if (order.notation == CircuitNotation::Code) return ourLimit;
    const ElementPlace& place = placeOf(order, index);
    const double limit =
        ourLimitToPeer(peerOf(order.notation), place.kind, index - place.notationOffset, ourLimit);
    // A limit may have no finite equivalent: under a reciprocal, our limit 0 would become
    // infinite. That counts as no limit.
    if (std::isnan(limit) || std::isinf(limit)) return std::nullopt;
    return limit;
}

Outcome<CircuitReading> readCircuitText(std::string_view text, int UParamCount,
                                        std::size_t* faultOffset) {
    return readCircuitText(text, recogniseNotation(text), UParamCount, faultOffset);
}

Outcome<CircuitReading> readCircuitText(std::string_view text, CircuitNotation notation,
                                        int UParamCount, std::size_t* faultOffset) {
    switch (notation) {
    case CircuitNotation::Code:
        return readCode(text, UParamCount, faultOffset);
    case CircuitNotation::ImpedancePy: {
        auto tree = parseImpedancePy(text, faultOffset);
        if (!tree) return fail(tree.message());
        return readTree(*tree, notation, UParamCount);
    }
    case CircuitNotation::Cdc: {
        auto cdc = parseCdc(text, faultOffset);
        if (!cdc) return fail(cdc.message());
        auto reading = readTree(cdc->tree, notation, UParamCount);
        // Settings are filled only if a block gave a value. Otherwise the list stays empty, which
        // a caller can tell from a list of ourCount settings that are partly unset.
        if (reading && cdc->hasValues) reading->settings = settingsOf(*cdc, reading->order);
        return reading;
    }
    }
    return fail("Unknown notation");
}

Outcome<std::string> writeCircuitText(const Circuit& circuit, CircuitNotation notation,
                                      const std::vector<ParameterSetting>* settings) {
    // Code needs neither tree nor order, so it is returned before the test for an empty board.
    if (notation == CircuitNotation::Code) return circuit.CircuitCode();
    if (circuit.elementCount() == 0) return fail("The board holds no circuit");
    auto tree = treeOfExpression(circuit.CircuitExpression());
    if (!tree) return fail(tree.message());
    // For ImpedancePy the order itself goes unused, but making it refuses a circuit with an
    // element that the notation lacks.
    auto order = parameterOrderOf(circuit, notation);
    if (!order) return fail(order.message());
    if (notation == CircuitNotation::ImpedancePy) {
        std::vector<std::string> names;
        // Names are collected in the tree's element order, one for each element.
        for (const NumberedElement& element : tree->elements)
            names.push_back(DisplayName(element.kind, element.number));
        return writeImpedancePy(tree->tree, names);
    }
    // Without settings the plain form is written, with symbols and brackets only.
    if (!settings) return writeCdc(tree->tree);
    // The table can lag the board (an element placed while its rows were not yet made).
    if (settings->size() != static_cast<std::size_t>(order->ourCount))
        return fail(valueCountMismatch(settings->size(), order->ourCount));
    // The rows follow the order's places, which for a peer are in text order, as the CDC writer
    // takes them. One element without a value refuses the whole text.
    std::vector<std::vector<PeerParameter>> parameters;
    for (const ElementPlace& place : order->elements) {
        auto element = peerParameters(*order, place, *settings);
        if (!element) return fail(element.message());
        parameters.push_back(std::move(*element));
    }
    return writeCdc(tree->tree, &parameters);
}

} // namespace ferinax::notation
