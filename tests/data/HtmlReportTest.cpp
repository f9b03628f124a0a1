#include <gtest/gtest.h>

#include <algorithm>

#include "data/HtmlReport.h"

namespace ferinax {
namespace {

using Lines = std::vector<std::string>;

ReportTexts fixtureTexts() {
    ReportTexts texts;
    texts.DataFileName = "/data/cell.txt";
    texts.parameters = {{"   R1", "100.2", "0.5"}, {"   C1", "1E-05", "1.25"}};
    texts.statistics = {"Statistics of the model:", "r^2 (complex) = 0.1",
                        "r^2 (Z** values) = 0.2",   "r^2 (Z* values) = 0.3",
                        "r^2 (parametric) = 0.4",   "r^2 (amplitude) = 0.5",
                        "number of iterations = 12"};
    texts.FitAlgorithm = "LevMarq";
    texts.FitFunction = "Amplitude";
    return texts;
}

const Lines Head = {
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    "<html>",
    "<head>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
    "<meta name=\"Author\" content=\"FERINAX\">",
    "<meta name=\"Description\" content=\"EIS REPORT\">",
    "<meta name=\"KeyWords\" content=\"IMPEDANCE, EEC\">",
    "<title>Ferinax Report</title>",
    "</head>",
    "<body bgcolor=\"#ffffff\" marginwidth=\"0\" marginheight=\"0\" leftmargin=\"0\" "
    "topmargin=\"0\">",
    "<font face=\"Arial\" size=\"3\" color=\"black\">",
    "<br>"};
const char* Table = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">";

Lines joined(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Lines cell(const std::string& text) {
    return {"<td width=\"30%\">", "<center>" + text + "</center>", "</td>"};
}

TEST(HtmlReport, AllSectionsLineByLine) {
    const ReportNames names = reportNames("/out/my.report.html");
    const Lines expected = joined({
        Head,
        {"<center><b><u>Ferinax Report  /data/cell.txt </u></b></center>", "<br>", "<HR>", "<br>",
         Table},
        {"<font face=\"Arial\" size=\"2\">",
         "<tr>",
         "<td width=\"50%\">",
         "<center><b>Equivalent Electric Circuit</b></center>",
         "</td>",
         "<td width=\"50%\">",
         "<center><b>Impedance Spectrum</b></center>",
         "</td>",
         "</tr>",
         "<tr>",
         "<td width=\"50%\">",
         "<center><img src=\"myreporthtmlFiles\\eec.jpg\" width=\"320 \" height=\"200\" "
         "border=\"0\"></center>",
         "</td>",
         "<td width=\"50%\">",
         "<center><img src=\"myreporthtmlFiles\\spectrum.jpg\" width=\"400 \" height=\"300\" "
         "border=\"0\"></center>",
         "</td>",
         "</tr>",
         "</table>",
         "<br>",
         "<br>"},
        {"<center><b>Parameters of the Equivalent Electric Circuit</b></center>", "<br>", Table,
         "<tr>", "<td width=\"30%\">", "<center><i>Parameters</i></center>", "<br>", "</td>",
         "<td width=\"30%\">", "<center><i>Values of the Parameters</i></center>", "<br>", "</td>",
         "<td width=\"30%\">", "<center><i>Errors, %</i></center>", "<br>", "</td>", "</tr>"},
        {"<tr>"},
        cell("   R1"),
        cell("100.2"),
        cell("0.5"),
        {"</tr>"},
        {"<tr>"},
        cell("   C1"),
        cell("1E-05"),
        cell("1.25"),
        {"</tr>"},
        {"</table>", "<br>", "<br>"},
        {"<center><b>Statistics of the model</b></center>", "<br>",
         "&nbsp &nbsp r^2 (complex) = 0.1", "<br>", "&nbsp &nbsp r^2 (Z** values) = 0.2", "<br>",
         "&nbsp &nbsp r^2 (Z* values) = 0.3", "<br>", "&nbsp &nbsp r^2 (parametric) = 0.4", "<br>",
         "&nbsp &nbsp r^2 (amplitude) = 0.5", "<br>", "<br>"},
        {"&nbsp &nbsp ALGORITHM: LevMarq", "<br>", "<br>"},
        {"&nbsp &nbsp number of iterations = 12", "<br>", "<br>"},
        {"&nbsp &nbsp Function selected: Amplitude", "<br>"},
        {"<br>", "<HR>", "<br>"},
    });
    EXPECT_EQ(reportLines(ReportSections{}, fixtureTexts(), names, {320, 200}, {400, 300}),
              expected);
}

// Items 1 to 5 and 8 to 15 with the plain heading.
TEST(HtmlReport, NoSectionsLineByLine) {
    const ReportSections none{false, false, false, false, false, false, false, false};
    const Lines expected = joined({
        Head,
        {"<center><b>Ferinax Report</b></center>", "<br>", "<HR>", "<br>", Table},
        {"<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<br>", "<HR>", "<br>"},
    });
    EXPECT_EQ(reportLines(none, fixtureTexts(), reportNames("/out/r.html"), {}, {}), expected);
}

TEST(HtmlReport, OnlyTheSpectrumPictureHasOneCell) {
    ReportSections sections{false, false, true, false, false, false, false, false};
    const Lines lines =
        reportLines(sections, fixtureTexts(), reportNames("/out/r.html"), {}, {640, 480});
    const Lines pictureTable = {"<font face=\"Arial\" size=\"2\">",
                                "<tr>",
                                "<td width=\"50%\">",
                                "<center><b>Impedance Spectrum</b></center>",
                                "</td>",
                                "</tr>",
                                "<tr>",
                                "<td width=\"50%\">",
                                "<center><img src=\"rhtmlFiles\\spectrum.jpg\" width=\"640 \" "
                                "height=\"480\" border=\"0\"></center>",
                                "</td>",
                                "</tr>",
                                "</table>",
                                "<br>",
                                "<br>"};
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), pictureTable.begin(), pictureTable.end()) !=
                lines.end());
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("<img") != l.npos; }),
              1);
}

TEST(HtmlReport, AnEmptyCircuitHasTheHeaderRowAndNoParameters) {
    ReportTexts texts = fixtureTexts();
    texts.parameters = {{"", "", ""}}; // the table's header and one empty row
    const ReportSections parametersOnly{false, false, false, true, false, false, false, false};
    const Lines lines = reportLines(parametersOnly, texts, reportNames("/out/r.html"), {}, {});
    const auto rows = std::count(lines.begin(), lines.end(), std::string("<tr>"));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("</table>")), 1);
}

TEST(HtmlReport, NamesFromTheChosenPath) {
    const ReportNames names = reportNames("/home/user/F/my.report.html");
    EXPECT_EQ(names.base, "/home/user/F/myreporthtml");
    EXPECT_EQ(names.shortName, "myreporthtml");
    EXPECT_EQ(names.folder, "/home/user/F/myreporthtmlFiles");
    EXPECT_EQ(names.circuitPicture, "/home/user/F/myreporthtmlFiles/eec.jpg");
    EXPECT_EQ(names.spectrumPicture, "/home/user/F/myreporthtmlFiles/spectrum.jpg");
    EXPECT_EQ(names.circuitReference, "myreporthtmlFiles\\eec.jpg");
    EXPECT_EQ(names.spectrumReference, "myreporthtmlFiles\\spectrum.jpg");
    // Dots in folder names stay; a bare file name has no folder.
    EXPECT_EQ(reportNames("/a.b/Ferinax_Report1.html").base, "/a.b/Ferinax_Report1html");
    EXPECT_EQ(reportNames("report.html").folder, "reporthtmlFiles");
}

TEST(HtmlReport, TextsFromFilesAndTheUserAreEscaped) {
    ReportTexts texts = fixtureTexts();
    texts.DataFileName = "/data/<b>&\"x\".txt";
    texts.parameters[0].value = "<b>&";
    texts.statistics[6] = "<script>";
    texts.FitAlgorithm = "a&b";
    const ReportNames names = reportNames("/out/<b>&.html");
    const Lines lines = reportLines(ReportSections{}, texts, names, {1, 1}, {1, 1});
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("<center><b><u>Ferinax Report  /data/&lt;b&gt;&amp;&quot;x&quot;.txt "
                    "</u></b></center>"));
    EXPECT_TRUE(has("<center>&lt;b&gt;&amp;</center>"));
    EXPECT_TRUE(has("&nbsp &nbsp &lt;script&gt;"));
    EXPECT_TRUE(has("&nbsp &nbsp ALGORITHM: a&amp;b"));
    EXPECT_TRUE(has("<center><img src=\"&lt;b&gt;&amp;htmlFiles\\eec.jpg\" width=\"1 \" "
                    "height=\"1\" border=\"0\"></center>"));
    for (const std::string& line : lines) EXPECT_EQ(line.find("<b>&"), std::string::npos) << line;
}

TEST(HtmlReport, ThePageIsAsciiWithCharacterReferences) {
    const std::string page =
        reportPage({"<p>", "/donn\xC3\xA9"
                           "es/\xD0\x96\xD1\x83\xD1\x80.txt \xF0\x9F\x93\x88"});
    EXPECT_EQ(page, "<p>\r\n/donn&#233;es/&#1046;&#1091;&#1088;.txt &#128200;\r\n");
    EXPECT_TRUE(std::all_of(page.begin(), page.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 128; }));
}

TEST(HtmlReport, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    // A lone continuation byte, a truncated sequence, an overlong "/" and a surrogate.
    EXPECT_EQ(reportPage({"a\x80"
                          "b\xC3",
                          "\xC0\xAF", "\xED\xA0\x80"}),
              "a&#65533;b&#65533;\r\n&#65533;&#65533;\r\n&#65533;&#65533;&#65533;\r\n");
}

TEST(HtmlReport, ANonAsciiPathIsWrittenAsReferences) {
    ReportTexts texts = fixtureTexts();
    texts.DataFileName = "/mesures/\xC3\xA9lectrode.txt";
    const std::string page = reportPage(
        reportLines(ReportSections{}, texts, reportNames("/out/r.html"), {1, 1}, {1, 1}));
    EXPECT_NE(page.find("<center><b><u>Ferinax Report  /mesures/&#233;lectrode.txt "
                        "</u></b></center>\r\n"),
              std::string::npos);
}

} // namespace
} // namespace ferinax
