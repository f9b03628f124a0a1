// The circuit as text: the input read as a circuit code, an impedance.py string and a circuit
// description code, and as an impedance.py model file. Out-of-range reads are AddressSanitizer's
// to find; the checks here are the promises of the notations: a refusal has a message and points
// inside the text, a circuit read replays onto the board, and written back in its notation it
// reads again as the same circuit.
//
// Input: the text as it is.
#include <string>

#include "FuzzChecks.h"
#include "data/ImpedancePyModelFile.h"
#include "model/Circuit.h"
#include "model/notation/CircuitText.h"
#include "model/notation/ModelFileConversion.h"

namespace {

using namespace ferinax;
using notation::CircuitNotation;

void checkRoundTrip(const notation::CircuitReading& reading) {
    Circuit circuit;
    fuzz::require(ReplayCircuitCode(reading.code, circuit).ok(), "a reading whose code fails",
                  reading.code);
    fuzz::require(static_cast<int>(reading.settings.size()) == 0 ||
                      static_cast<int>(reading.settings.size()) == reading.order.ourCount,
                  "settings that are not the parameters", reading.code);
    const auto text = notation::writeCircuitText(circuit, reading.notation);
    if (!text) {
        fuzz::require(circuit.hasUElement() || circuit.elementCount() == 0,
                      "a circuit read that cannot be written", reading.code);
        return;
    }
    const auto again = notation::readCircuitText(*text, reading.notation);
    fuzz::require(again.ok(), "a written circuit that does not read", *text);
    Circuit second;
    fuzz::require(ReplayCircuitCode(again->code, second).ok(), "a second code that fails", *text);
    fuzz::require(second.CircuitExpression() == circuit.CircuitExpression(),
                  "a round trip that changes the circuit", *text);
}

void readAs(std::string_view text, CircuitNotation notation) {
    std::size_t offset = std::string::npos;
    const auto reading = notation::readCircuitText(text, notation, 1, &offset);
    if (!reading) {
        fuzz::require(!reading.message().empty(), "a refusal without a message");
        fuzz::require(offset == std::string::npos || offset <= text.size(),
                      "a fault outside the text", reading.message());
        return;
    }
    checkRoundTrip(*reading);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    for (auto notation :
         {CircuitNotation::Code, CircuitNotation::ImpedancePy, CircuitNotation::Cdc})
        readAs(text, notation);
    (void)notation::recogniseNotation(text);
    if (const auto file = parseImpedancePyModel(text)) {
        const auto reading = notation::circuitOfModelFile(*file);
        fuzz::require(reading || !reading.message().empty(), "a model file refused silently");
        if (reading) checkRoundTrip(*reading);
    }
    return 0;
}
