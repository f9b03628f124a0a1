#include "data/DataFormat.h"

#include <algorithm>
#include <cassert>

namespace ferinax {

const std::vector<DataFormatInfo>& dataFormats() {
    static const std::vector<DataFormatInfo> formats = {
        {DataFormat::Plain, "plain", "Plain layout", {"*.txt", "*.dat"}},
        {DataFormat::Version8, "version8", "VERSION8.0 layout", {"*.txt", "*.dat"}},
        {DataFormat::Gamry, "gamry", "Gamry DTA", {"*.dta"}},
        {DataFormat::BioLogic, "biologic", "BioLogic MPT", {"*.mpt"}},
        {DataFormat::ZPlot, "zplot", "ZPlot", {"*.z"}},
        {DataFormat::Autolab, "autolab", "Autolab", {"*.txt"}},
        {DataFormat::CHInstruments, "chinstruments", "CH Instruments", {"*.txt"}},
        {DataFormat::Parstat, "parstat", "Parstat", {"*.txt"}},
        {DataFormat::VersaStudio, "versastudio", "VersaStudio", {"*.par"}},
        {DataFormat::PowerSuite, "powersuite", "PowerSuite", {"*.txt"}},
        {DataFormat::Csv, "csv", "CSV", {"*.csv", "*.txt"}},
        {DataFormat::PyimpspecJson, "pyimpspec", "pyimpspec/DearEIS JSON", {"*.json"}},
    };
    return formats;
}

const DataFormatInfo& formatInfo(DataFormat format) {
    const auto& formats = dataFormats();
    const auto found = std::find_if(formats.begin(), formats.end(),
                                    [&](const DataFormatInfo& f) { return f.format == format; });
    assert(found != formats.end());
    return *found;
}

std::optional<DataFormat> formatByName(std::string_view name) {
    for (const DataFormatInfo& info : dataFormats())
        if (name == info.name) return info.format;
    return std::nullopt;
}

std::string invalidFormatMessage(DataFormat format, const std::string& what) {
    return std::string("Invalid ") + formatInfo(format).title + " file: " + what;
}

std::string DataFileFilter::text() const {
    std::string joined;
    for (const std::string& pattern : patterns) joined += (joined.empty() ? "" : " ") + pattern;
    return name + " (" + joined + ")";
}

namespace {

void addPatterns(std::vector<std::string>& to, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns)
        if (std::find(to.begin(), to.end(), pattern) == to.end()) to.push_back(pattern);
}

bool isProgramLayout(DataFormat format) {
    return format == DataFormat::Plain || format == DataFormat::Version8;
}

} // namespace

std::vector<DataFileFilter> dataFileFilters() {
    DataFileFilter all{"All supported files", {}};
    DataFileFilter own{"Ferinax data files", {}};
    std::vector<DataFileFilter> instruments;
    for (const DataFormatInfo& info : dataFormats()) {
        addPatterns(all.patterns, info.patterns);
        if (isProgramLayout(info.format))
            addPatterns(own.patterns, info.patterns);
        else
            instruments.push_back({std::string(info.title) + " files", info.patterns});
    }
    std::vector<DataFileFilter> filters = {all, own};
    filters.insert(filters.end(), instruments.begin(), instruments.end());
    filters.push_back({"All files", {"*"}});
    return filters;
}

} // namespace ferinax
