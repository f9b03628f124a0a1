#pragma once
// The elements of the two peer notations (impedance.py circuit strings and the circuit
// description code, CDC) beside ours, and the exact conversion of their parameters.
//
// impedance.py: Ws = Z0 tanh(sqrt(j w tau)) / sqrt(j w tau), Wo likewise with coth, and
// G = R_G / sqrt(1 + j w t_G); the others have our parameters. CDC: W = 1 / (Y sqrt(j w)),
// Q = 1 / (Y (j w)^n), Ws = tanh((B j w)^n) / (Y j w)^n, Wo likewise with coth, and
// G = 1 / (Y (k + j w)^n), with n = 1/2 for Ws, Wo and G, the only exponent ours have.
// Against our formulas this gives
//   impedance.py  Z0 = sqrt(2) Wsr Wsc, tau = Wsc^2;  t_G = 1 / Kg, R_G = sqrt(t_G) / Yg
//   CDC           W: Y = 1 / (sqrt(2) Aw);  Ws, Wo: Y = 1 / (2 Wsr^2), B = Wsc^2;  G: Y = Yg, k =
//   Kg

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/ElementKind.h"

namespace ferinax::notation {

enum class PeerNotation { ImpedancePy, Cdc };

// How one element kind is written in a peer notation. The CDC's fixed exponent n of Ws, Wo and
// G is written but is not a parameter: it cannot vary here.
struct PeerElement {
    const char* symbol;                  // "CPE", "Ws" (impedance.py); "Q", "Ws" (CDC)
    std::vector<const char*> parameters; // the notation's own parameters, in its order
    bool writesHalfExponent = false;     // CDC: ", n=0.5f" follows the parameters
};

// Nothing for U, which neither notation has.
std::optional<PeerElement> peerElement(PeerNotation notation, ElementKind kind);
// The kind a peer symbol stands for, including the CDC's aliases O (Ws) and T (Wo).
std::optional<ElementKind> kindOfPeerSymbol(PeerNotation notation, std::string_view symbol);
const char* notationName(PeerNotation notation);

// One element's parameters from ours to the peer's and back, correctly rounded from extended
// precision so that a round trip changes a value by at most the last digit.
std::vector<double> toPeer(PeerNotation notation, ElementKind kind, std::span<const double> ours);
std::vector<double> fromPeer(PeerNotation notation, ElementKind kind, std::span<const double> peer);

// The one parameter of ours that a peer parameter depends on alone, if there is one; Z0 and
// R_G of impedance.py depend on both of ours and have none. A decreasing map turns a lower
// limit into an upper one.
struct Counterpart {
    int ourSlot = -1;
    bool decreasing = false;
};
std::optional<Counterpart> counterpartOf(PeerNotation notation, ElementKind kind, int peerSlot);

// A limit of one parameter carried over to the other side through its counterpart; the slot is
// the one on the side the limit comes from.
double peerLimitToOurs(PeerNotation notation, ElementKind kind, int peerSlot, double limit);
double ourLimitToPeer(PeerNotation notation, ElementKind kind, int peerSlot, double limit);

// Standard errors of the peer parameters from ours, to first order: sigma^2 = J S J^T with the
// element's covariance S built from the errors and the correlation of its two parameters.
std::vector<double> errorsToPeer(PeerNotation notation, ElementKind kind,
                                 std::span<const double> ours, std::span<const double> errors,
                                 double correlation = 0);

} // namespace ferinax::notation
