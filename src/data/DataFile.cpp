#include "data/DataFile.h"

#include <fstream>
#include <sstream>

#include "data/FileReading.h"
#include "data/FileReal.h"
#include "data/FormatRecogniser.h"
#include "data/PyimpspecDataSet.h"
#include "data/instruments/InstrumentReaders.h"

namespace ferinax {
namespace {

using InstrumentReader = Outcome<Spectrum> (*)(const instruments::Lines&);

InstrumentReader readerOf(DataFormat format) {
    switch (format) {
    case DataFormat::Gamry:
        return instruments::readGamry;
    case DataFormat::BioLogic:
        return instruments::readBioLogic;
    case DataFormat::ZPlot:
        return instruments::readZPlot;
    case DataFormat::Autolab:
        return instruments::readAutolab;
    case DataFormat::CHInstruments:
        return instruments::readCHInstruments;
    case DataFormat::Parstat:
        return instruments::readParstat;
    case DataFormat::VersaStudio:
        return instruments::readVersaStudio;
    case DataFormat::PowerSuite:
        return instruments::readPowerSuite;
    case DataFormat::Csv:
        return instruments::readCsv;
    case DataFormat::Plain:
    case DataFormat::Version8:
    case DataFormat::PyimpspecJson:
        break;
    }
    return nullptr;
}

bool isProgramLayout(DataFormat format) {
    return format == DataFormat::Plain || format == DataFormat::Version8;
}

} // namespace

Outcome<Spectrum> parseDataFile(std::string text, std::optional<DataFormat> format) {
    if (!format) format = programLayoutOf(text);
    if (format && isProgramLayout(*format)) return readProgramLayout(std::move(text), *format);
    if (!format && looksLikePyimpspecDataSet(text)) format = DataFormat::PyimpspecJson;
    if (format == DataFormat::PyimpspecJson) return readPyimpspecDataSet(text);
    const instruments::Lines lines = instruments::splitLines(text);
    if (!format) format = recogniseInstrumentFormat(lines);
    if (!format) return fail(InvalidDataFile);
    return readerOf(*format)(lines);
}

Outcome<Spectrum> readDataFile(std::istream& in, std::optional<DataFormat> format) {
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return fail(InvalidDataFile);
    return parseDataFile(std::move(content).str(), format);
}

Outcome<Spectrum> readDataFile(const std::string& path, std::optional<DataFormat> format) {
    auto text = readWholeFile(path);
    if (!text) return fail(text.message());
    return parseDataFile(std::move(*text), format);
}

void writePlainLayout(std::ostream& out, const std::vector<double>& re,
                      const std::vector<double>& negIm, const std::vector<double>& hertz) {
    out << re.size() << "\r\n";
    for (std::size_t i = 0; i < re.size(); ++i)
        out << FileReal(re[i]) << ' ' << FileReal(negIm[i]) << ' ' << FileReal(hertz[i]) << "\r\n";
}

} // namespace ferinax
