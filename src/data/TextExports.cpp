#include "data/TextExports.h"

#include <algorithm>
#include <ostream>

#include "common/NumberText.h"
#include "data/DataFile.h"

namespace ferinax {

void writeTableText(std::ostream& out, int columnCount,
                    const std::vector<std::vector<std::string>>& rows) {
    const bool simulation = columnCount == 2;
    if (!simulation) out << TableFileHeader << "\r\n";
    for (const auto& cells : rows) {
        auto cell = [&](std::size_t column) {
            return column < cells.size() ? cells[column] : std::string();
        };
        if (simulation)
            out << cell(0) << ' ' << cell(1) << "\r\n";
        else
            out << cell(0) << ' ' << cell(1) << "  " << cell(2) << "  " << cell(3) << "  "
                << cell(4) << "\r\n";
    }
}

void writeMeasuredSpectrum(std::ostream& out, const Spectrum& measured) {
    std::vector<double> hertz(measured.size());
    std::transform(measured.frequency.begin(), measured.frequency.end(), hertz.begin(),
                   hertzFrequency);
    writePlainLayout(out, measured.re, measured.negIm, hertz);
}

void writeFittedSpectrum(std::ostream& out, const Spectrum& fitted, const Spectrum& experimental) {
    const std::size_t count = std::min(fitted.size(), experimental.size());
    std::vector<double> re(fitted.re.begin(), fitted.re.begin() + count);
    std::vector<double> negIm(fitted.negIm.begin(), fitted.negIm.begin() + count);
    std::vector<double> hertz(count);
    for (std::size_t k = 0; k < count; ++k) hertz[k] = hertzFrequency(experimental.frequency[k]);
    writePlainLayout(out, re, negIm, hertz);
}

void writeSimulatedSpectrum(std::ostream& out, const Spectrum& simulated) {
    writePlainLayout(out, {simulated.re.rbegin(), simulated.re.rend()},
                     {simulated.negIm.rbegin(), simulated.negIm.rend()},
                     {simulated.frequency.rbegin(), simulated.frequency.rend()});
}

std::string resultsLine(const std::vector<std::pair<std::string, std::string>>& resultsAndErrors,
                        std::optional<double> statistic, char decimalSeparator) {
    std::string line;
    for (const auto& [result, error] : resultsAndErrors) line += ' ' + result + ' ' + error;
    if (statistic) line += ' ' + shortNumber(*statistic, decimalSeparator);
    return line + "\r\n";
}

} // namespace ferinax
