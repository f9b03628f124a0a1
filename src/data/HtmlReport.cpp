#include "data/HtmlReport.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace ferinax {
namespace {

constexpr const char* TableStart =
    "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">";
constexpr const char* Indent = "&nbsp &nbsp ";

using Lines = std::vector<std::string>;

void add(Lines& lines, std::initializer_list<std::string> items) {
    lines.insert(lines.end(), items.begin(), items.end());
}

void addHead(Lines& lines, const ReportSections& sections, const ReportTexts& texts) {
    add(lines,
        {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">", "<html>", "<head>",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
         "<meta name=\"Author\" content=\"FERINAX\">",
         "<meta name=\"Description\" content=\"EIS REPORT\">",
         "<meta name=\"KeyWords\" content=\"IMPEDANCE, EEC\">", "<title>Ferinax Report</title>",
         "</head>",
         "<body bgcolor=\"#ffffff\" marginwidth=\"0\" marginheight=\"0\" leftmargin=\"0\" "
         "topmargin=\"0\">",
         "<font face=\"Arial\" size=\"3\" color=\"black\">", "<br>"});
    if (sections.FileName)
        lines.push_back("<center><b><u>Ferinax Report  " + htmlEscape(texts.DataFileName) +
                        " </u></b></center>");
    else
        lines.push_back("<center><b>Ferinax Report</b></center>");
    add(lines, {"<br>", "<HR>", "<br>", TableStart});
}

std::string imageLine(const std::string& reference, PictureSize size) {
    return "<center><img src=\"" + htmlEscape(reference) + "\" width=\"" +
           std::to_string(size.width) + " \" height=\"" + std::to_string(size.height) +
           "\" border=\"0\"></center>";
}

void addPictures(Lines& lines, const ReportSections& sections, const ReportNames& names,
                 PictureSize circuit, PictureSize spectrum) {
    if (!sections.anyPicture()) return;
    add(lines, {"<font face=\"Arial\" size=\"2\">", "<tr>"});
    if (sections.EquivalentCircuit)
        add(lines,
            {"<td width=\"50%\">", "<center><b>Equivalent Electric Circuit</b></center>", "</td>"});
    if (sections.ImpedanceSpectrum)
        add(lines, {"<td width=\"50%\">", "<center><b>Impedance Spectrum</b></center>", "</td>"});
    add(lines, {"</tr>", "<tr>"});
    if (sections.EquivalentCircuit)
        add(lines, {"<td width=\"50%\">", imageLine(names.circuitReference, circuit), "</td>"});
    if (sections.ImpedanceSpectrum)
        add(lines, {"<td width=\"50%\">", imageLine(names.spectrumReference, spectrum), "</td>"});
    add(lines, {"</tr>", "</table>", "<br>", "<br>"});
}

void addCell(Lines& lines, const std::string& text) {
    add(lines, {"<td width=\"30%\">", "<center>" + htmlEscape(text) + "</center>", "</td>"});
}

void addParameters(Lines& lines, const ReportTexts& texts) {
    add(lines, {"<center><b>Parameters of the Equivalent Electric Circuit</b></center>", "<br>",
                TableStart, "<tr>"});
    for (const char* heading : {"Parameters", "Values of the Parameters", "Errors, %"})
        add(lines, {"<td width=\"30%\">", std::string("<center><i>") + heading + "</i></center>",
                    "<br>", "</td>"});
    lines.push_back("</tr>");
    // A table of the header and one row holds no parameters.
    if (texts.parameters.size() > 1) {
        for (const ReportParameter& row : texts.parameters) {
            lines.push_back("<tr>");
            addCell(lines, row.name);
            addCell(lines, row.value);
            addCell(lines, row.error);
            lines.push_back("</tr>");
        }
    }
    lines.push_back("</table>");
}

void addStatistics(Lines& lines, const ReportSections& sections, const ReportTexts& texts) {
    if (sections.Statistics) {
        lines.push_back("<center><b>Statistics of the model</b></center>");
        for (std::size_t line = 1; line <= 5; ++line)
            add(lines, {"<br>", Indent + htmlEscape(texts.statistics[line])});
        add(lines, {"<br>", "<br>"});
    }
    if (sections.Algorithm)
        lines.push_back(std::string(Indent) + "ALGORITHM: " + htmlEscape(texts.FitAlgorithm));
    add(lines, {"<br>", "<br>"});
    if (sections.Iterations) lines.push_back(Indent + htmlEscape(texts.statistics[6]));
    add(lines, {"<br>", "<br>"});
    if (sections.OptimisationFunction)
        add(lines,
            {std::string(Indent) + "Function selected: " + htmlEscape(texts.FitFunction), "<br>"});
    add(lines, {"<br>", "<HR>", "<br>"});
}

// The next character of UTF-8 text; a byte that does not start a well-formed sequence is one
// character U+FFFD.
char32_t nextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 1) return text[i++];
    char32_t code = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool good = length > 0 && i + length <= text.size();
    for (int k = 1; good && k < length; ++k) {
        good = (byte(i + k) >> 6) == 0x2;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not characters.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (good && (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
        good = false;
    if (!good) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return code;
}

} // namespace

ReportNames reportNames(const std::string& chosenPath) {
    constexpr char separator = std::filesystem::path::preferred_separator;
    const std::size_t cut = chosenPath.rfind(separator);
    const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
    std::string name = chosenPath.substr(nameStart);
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());

    ReportNames names;
    names.base = chosenPath.substr(0, nameStart) + name;
    names.shortName = name;
    names.folder = names.base + "Files";
    names.circuitPicture = names.folder + separator + "eec.jpg";
    names.spectrumPicture = names.folder + separator + "spectrum.jpg";
    names.circuitReference = names.shortName + "Files\\eec.jpg";
    names.spectrumReference = names.shortName + "Files\\spectrum.jpg";
    return names;
}

std::vector<std::string> reportLines(const ReportSections& sections, const ReportTexts& texts,
                                     const ReportNames& names, PictureSize circuit,
                                     PictureSize spectrum) {
    Lines lines;
    addHead(lines, sections, texts);
    addPictures(lines, sections, names, circuit, spectrum);
    if (sections.Parameters) addParameters(lines, texts);
    add(lines, {"<br>", "<br>"});
    addStatistics(lines, sections, texts);
    return lines;
}

std::string htmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string reportPage(const std::vector<std::string>& lines) {
    std::string page;
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size();) {
            const char32_t c = nextCharacter(line, i);
            if (c < 0x80)
                page += static_cast<char>(c);
            else
                page += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        }
        page += "\r\n";
    }
    return page;
}

} // namespace ferinax
