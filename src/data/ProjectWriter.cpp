// The project writer: the blocks of ProjectFile.h in their order.
#include <algorithm>
#include <ostream>
#include <sstream>

#include "data/FileReal.h"
#include "data/ProjectFile.h"

namespace ferinax {
namespace {

constexpr const char* LineEnd = "\r\n";

void writeText(std::ostream& out, std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    out << text << LineEnd;
}

void writePoint(std::ostream& out, double re, double negIm, double hertz) {
    out << FileReal(re) << ' ' << FileReal(negIm) << ' ' << FileReal(hertz) << LineEnd;
}

void writeExperimental(std::ostream& out, const Spectrum& experimental) {
    out << experimental.size() << LineEnd;
    for (std::size_t k = 0; k < experimental.size(); ++k)
        writePoint(out, experimental.re[k], experimental.negIm[k],
                   hertzFrequency(experimental.frequency[k]));
}

void writeFitted(std::ostream& out, const Project& project) {
    const Spectrum& fitted = project.fitted;
    out << fitted.size() << LineEnd;
    if (fitted.empty()) return;
    if (project.fitBounds)
        out << project.fitBounds->lower << LineEnd << project.fitBounds->upper << LineEnd;
    for (std::size_t k = 0; k < fitted.size(); ++k)
        writePoint(out, fitted.re[k], fitted.negIm[k], hertzFrequency(fitted.frequency[k]));
}

void writeSimulated(std::ostream& out, const Spectrum& simulated) {
    out << simulated.size() << LineEnd;
    for (std::size_t k = simulated.size(); k-- > 0;)
        writePoint(out, simulated.re[k], simulated.negIm[k], simulated.frequency[k]);
}

void writeSettings(std::ostream& out, const Project& project) {
    const ProjectSettings& s = project.settings;
    writeText(out, s.FitAlgorithm);
    for (const std::string& line : project.statistics) writeText(out, line);
    for (const std::string* text :
         {&s.plusPoints, &s.triesLimit, &s.iterations, &s.powellIterations, &s.from, &s.to,
          &s.points, &s.UParamCount, &s.ReFormula, &s.ImFormula})
        writeText(out, *text);
    out << s.FitFunction << LineEnd << project.mode << LineEnd;
}

void writeTable(std::ostream& out, const ProjectTable& table) {
    if (!table.full) {
        out << "empty" << LineEnd;
        return;
    }
    out << "full" << LineEnd << table.columnCount << LineEnd;
    for (const ProjectTableRow& row : table.rows) {
        for (const std::string& cell : row.cells) writeText(out, cell);
        out << (row.fixed ? "1" : "0") << LineEnd;
    }
}

} // namespace

void writeProject(std::ostream& out, const Project& project) {
    writeExperimental(out, project.experimental);
    writeFitted(out, project);
    writeSimulated(out, project.simulated);
    writeText(out, project.CircuitCode.empty() ? std::string("*") : project.CircuitCode);
    writeSettings(out, project);
    writeTable(out, project.table);
}

std::string projectText(const Project& project) {
    std::ostringstream out;
    writeProject(out, project);
    return std::move(out).str();
}

} // namespace ferinax
