#pragma once
// The page of "Create Report": a static HTML page with the sections chosen by the dialog's eight
// check boxes, and the names of the page's picture folder and pictures derived from the chosen
// path. The page is written as ASCII: characters beyond it become numeric character references,
// which read right under any declared charset, and every text taken from files or typed by the
// user is HTML-escaped, so a file name or a cell can never put markup into the page.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ferinax {

// The check boxes of the dialog, all checked at first.
struct ReportSections {
    bool FileName = true;             // CheckBox1 "File Name"
    bool EquivalentCircuit = true;    // CheckBox2 "Equivalent Circuit"
    bool ImpedanceSpectrum = true;    // CheckBox3 "Impedance Spectrum"
    bool Parameters = true;           // CheckBox4 "Parameters"
    bool Statistics = true;           // CheckBox5 "Statistics of the Model"
    bool Algorithm = true;            // CheckBox6 "Algorithm"
    bool Iterations = true;           // CheckBox7 "Number of Iterations"
    bool OptimisationFunction = true; // CheckBox8 "Optimisation Function"

    bool anyPicture() const { return EquivalentCircuit || ImpedanceSpectrum; }
};

// One parameter row of the table: the name, "Result/In.Val." and "Error %" cells.
struct ReportParameter {
    std::string name;
    std::string value;
    std::string error;
};

// What the page shows, as the window holds it.
struct ReportTexts {
    std::string DataFileName;                // the last file chosen by "Open Data File"
    std::vector<ReportParameter> parameters; // table rows 1 to the last
    std::array<std::string, 7> statistics;   // the lines of the statistics box
    std::string FitAlgorithm;                // the algorithm box
    std::string FitFunction;                 // "Unweighted", "Amplitude" or "Parametric"
};

// A saved picture's width and height in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// Names derived from the chosen path P, split at the platform's separator. The base B is P with
// every "." removed from its file name, the short name S the file name of B; the pictures go
// into the folder B + "Files", and the page refers to them as S + "Files\eec.jpg" and
// S + "Files\spectrum.jpg" (browsers take the backslash as a separator in file addresses).
struct ReportNames {
    std::string base;
    std::string shortName;
    std::string folder;
    std::string circuitPicture;  // folder / "eec.jpg"
    std::string spectrumPicture; // folder / "spectrum.jpg"
    std::string circuitReference;
    std::string spectrumReference;
};
ReportNames reportNames(const std::string& chosenPath);

// The page's lines in order. `circuit` and `spectrum` are the sizes of the saved pictures; they
// are read only when their sections are chosen.
std::vector<std::string> reportLines(const ReportSections& sections, const ReportTexts& texts,
                                     const ReportNames& names, PictureSize circuit,
                                     PictureSize spectrum);

// & < > and " as character entities.
std::string htmlEscape(std::string_view text);

// The bytes of the page: each line and CR LF; the lines are read as UTF-8 and every character
// beyond ASCII is written as "&#N;" (a byte that is not UTF-8 as U+FFFD).
std::string reportPage(const std::vector<std::string>& lines);

} // namespace ferinax
