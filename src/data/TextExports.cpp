#include "data/TextExports.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>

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

void writeFittedSpectrum(std::ostream& out, const Spectrum& fitted, const Spectrum& experimental) {
    const std::size_t count = std::min(fitted.size(), experimental.size());
    std::vector<double> re(fitted.re.begin(), fitted.re.begin() + count);
    std::vector<double> negIm(fitted.negIm.begin(), fitted.negIm.begin() + count);
    std::vector<double> hertz(count);
    for (std::size_t k = 0; k < count; ++k) hertz[k] = hertzFrequency(experimental.frequency[k]);
    writePlainLayout(out, re, negIm, hertz);
}

Status saveTextFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return fail("Cannot write " + path);
        file << text;
        file.flush();
        if (!file) {
            file.close();
            std::remove(temporary.c_str());
            return fail("Cannot write " + path);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return fail("Cannot write " + path);
    }
    return {};
}

} // namespace ferinax
