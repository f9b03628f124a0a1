#pragma once
// The kinds of impedance data file the program reads: its own two layouts and the text exports
// of the common potentiostats and analysers. Each has a short name for the command line, a title
// for messages and file dialogs, and the file name patterns its files usually carry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferinax {

enum class DataFormat {
    Plain,         // the program's count-line layout
    Version8,      // the program's "VERSION8.0" layout
    Gamry,         // Gamry Framework .DTA
    BioLogic,      // BioLogic EC-Lab text export .mpt
    ZPlot,         // Scribner ZPlot .z
    Autolab,       // Metrohm Autolab (Z60W data file)
    CHInstruments, // CH Instruments text export
    Parstat,       // Princeton Applied Research Parstat text export
    VersaStudio,   // Princeton Applied Research VersaStudio .par
    PowerSuite,    // Princeton Applied Research PowerSuite text export
    Csv,           // f, ReZ, ImZ with or without a header line
    PyimpspecJson, // the data set JSON of pyimpspec and DearEIS
};

struct DataFormatInfo {
    DataFormat format;
    const char* name;  // for "--format NAME"
    const char* title; // in messages and file dialog filters
    std::vector<std::string> patterns;
};

// Every format, the program's own layouts first.
const std::vector<DataFormatInfo>& dataFormats();
const DataFormatInfo& formatInfo(DataFormat format);
std::optional<DataFormat> formatByName(std::string_view name);

// The message of a file of a recognised instrument format whose table is broken:
// "Invalid Gamry DTA file: the frequency column is missing".
std::string invalidFormatMessage(DataFormat format, const std::string& what);

// One filter of the open dialog: a name and its file name patterns, both plain text.
struct DataFileFilter {
    std::string name;
    std::vector<std::string> patterns;
    // "Gamry DTA files (*.dta)"
    std::string text() const;
};

// The open dialog's filters: "All supported files" first, then the program's own layouts, one
// filter per instrument format, and "All files" last (the format is read from the content, so
// any file name can be opened).
std::vector<DataFileFilter> dataFileFilters();

} // namespace ferinax
