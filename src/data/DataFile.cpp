#include "data/DataFile.h"

#include <fstream>
#include <sstream>

#include "common/NumberText.h"
#include "data/FileReal.h"
#include "data/TokenReader.h"

namespace ferinax {
namespace {

struct Point {
    double re, negIm, hertz;
};

void appendPoint(Spectrum& spectrum, const Point& p) {
    spectrum.re.push_back(p.re);
    spectrum.negIm.push_back(p.negIm);
    spectrum.frequency.push_back(angularFrequency(p.hertz));
}

// Points are appended one by one, so a count far beyond the file's content allocates nothing
// before the file runs out.
Outcome<Spectrum> readVersion8(TokenReader& reader) {
    const auto count = reader.readInteger();
    if (!count || *count < 0) return fail(InvalidDataFile);
    reader.skipLine(); // rest of line 2
    reader.skipLine(); // line 3
    Spectrum spectrum;
    for (std::int32_t i = 0; i < *count; ++i) {
        Point p{};
        for (double* field : {&p.hertz, &p.re, &p.negIm}) {
            const auto value = reader.readReal();
            if (!value) return fail(InvalidDataFile);
            *field = *value;
            reader.skipLine();
        }
        for (int skipped = 0; skipped < 6; ++skipped) reader.skipLine();
        appendPoint(spectrum, p);
    }
    return spectrum;
}

Outcome<Spectrum> readPlain(TokenReader& reader, std::string_view firstLine) {
    const auto count = parseInteger(firstLine);
    if (!count || *count < 0) return fail(InvalidDataFile);
    Spectrum spectrum;
    for (std::int32_t i = 0; i < *count; ++i) {
        Point p{};
        for (double* field : {&p.re, &p.negIm, &p.hertz}) {
            const auto value = reader.readReal();
            if (!value) return fail(InvalidDataFile);
            *field = *value;
        }
        reader.skipLine(); // further columns are ignored
        appendPoint(spectrum, p);
    }
    return spectrum;
}

} // namespace

Outcome<Spectrum> parseDataFile(std::string text) {
    TokenReader reader(std::move(text));
    const std::string firstLine(reader.readLine());
    if (firstLine == "VERSION8.0") return readVersion8(reader);
    return readPlain(reader, firstLine);
}

Outcome<Spectrum> readDataFile(std::istream& in) {
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return fail(InvalidDataFile);
    return parseDataFile(std::move(content).str());
}

Outcome<Spectrum> readDataFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(InvalidDataFile);
    return readDataFile(in);
}

void writePlainLayout(std::ostream& out, const std::vector<double>& re,
                      const std::vector<double>& negIm, const std::vector<double>& hertz) {
    out << re.size() << "\r\n";
    for (std::size_t i = 0; i < re.size(); ++i)
        out << FileReal(re[i]) << ' ' << FileReal(negIm[i]) << ' ' << FileReal(hertz[i]) << "\r\n";
}

} // namespace ferinax
