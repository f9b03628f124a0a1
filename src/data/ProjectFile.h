#pragma once
// The project file (*.eis): the whole working state of the window as a fixed sequence of lines,
// with no header or version. Blocks in order:
//   A  the measured spectrum: count, then "ReZ -ImZ f(Hz)" lines
//   B  the fitted curve: count n; the two fragment bounds of the fit when it ran in fragmentary
//      analysis; n lines "ReZ -ImZ f(Hz)"
//   C  the simulated spectrum: count, then its points from the last to the first
//   D  the circuit code, "*" for none
//   E  the settings: algorithm, the seven statistics lines, ten control texts, the weighting
//      (1, 2, 3) and the mode (1 Fitting, 2 Simulation)
//   F  the table: "empty", or "full", the column count, and per row the cells of columns 1 to
//      the last followed by the Fix flag
// Every line ends in CR LF; reals are in FileReal form, integers plain.
//
// The reader checks the whole text before it returns anything: a count that is not a number, a
// negative count, a count beyond the lines that follow, a code that does not replay, a text that
// ends before its table, or a value a control cannot take all give "Invalid data file".

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Outcome.h"
#include "data/FragmentBounds.h"
#include "data/Spectrum.h"

namespace ferinax {

// The control texts of block E (without the statistics lines, which the workspace holds), as
// the controls hold them.
struct ProjectSettings {
    std::string FitAlgorithm = "LevMarq"; // E1, ComboBox2
    std::string plusPoints = "3";         // E9, Edit4
    std::string triesLimit = "100";       // E10, Edit5
    std::string iterations = "10000";     // E11, Edit3
    std::string powellIterations = "300"; // E12, Edit6
    std::string from = "0.001";           // E13, DEdit1 (Hz)
    std::string to = "100000";            // E14, UEdit2 (Hz)
    std::string points = "101";           // E15, Edit7
    std::string UParamCount = "1";        // E16, ComboBox1: "1" to "5"
    std::string ReFormula = "P1";         // E17, Edit1
    std::string ImFormula = "0";          // E18, Edit2
    // E19: 1 "Unweighted", 2 "Amplitude", 3 "Parametric"; any other value selects nothing.
    int FitFunction = 2;

    bool operator==(const ProjectSettings&) const = default;
};

struct ProjectTableRow {
    std::vector<std::string> cells; // columns 1 to the last
    bool fixed = false;             // the Fix box; it counts only in the six-column layout

    bool operator==(const ProjectTableRow&) const = default;
};

// Block F. "empty" stands for a table of the header and one row; its cells are not saved.
struct ProjectTable {
    bool full = false;
    int columnCount = 0; // 2 (Simulation) or 6 (Fitting) when full
    std::vector<ProjectTableRow> rows;

    bool operator==(const ProjectTable&) const = default;
};

inline constexpr int ProjectModeFitting = 1;
inline constexpr int ProjectModeSimulation = 2;

struct Project {
    // A: the whole measured spectrum (FullSpectrum during fragmentary analysis), angular
    // frequencies.
    Spectrum experimental;
    // B: the points of the fitted curve; the frequency of point k is that of experimental point
    // k of the fit's spectrum (the fragment when fitBounds are set), angular.
    Spectrum fitted;
    // B2, B3: the fragment the fit ran on, 1-based into `experimental`; only with fitted points.
    std::optional<FragmentBounds> fitBounds;
    // C: the simulated spectrum in the order it was simulated (frequencies in Hz); the file lists
    // it from the last point to the first.
    Spectrum simulated;
    // D: empty for none ("*").
    std::string CircuitCode;
    // E.
    std::array<std::string, 7> statistics; // E2 to E8: the lines of the statistics box
    ProjectSettings settings;              // E1, E9 to E19
    int mode = ProjectModeSimulation;      // E20
    // F.
    ProjectTable table;

    bool operator==(const Project&) const = default;
};

// What the reader must know about a circuit code: whether it replays, and how many rows (the
// header included) the parameter table has once it has been replayed and E16 applied. A code
// that does not replay, or a U parameter count the box cannot show, is a failure.
using TableRowsOfCircuit =
    std::function<Outcome<int>(const std::string& CircuitCode, const std::string& UParamCount)>;

// Parses and checks the whole project text; nothing is returned for a bad one but the message.
// Line ends are LF or CR LF; lines after the table are ignored.
Outcome<Project> parseProject(std::string_view text, const TableRowsOfCircuit& tableRowsOf);

// Writes the blocks in their order, CR LF after every line. A line break inside a text would
// split its line, so it is written as a blank.
void writeProject(std::ostream& out, const Project& project);
std::string projectText(const Project& project);

} // namespace ferinax
