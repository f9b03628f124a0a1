// The project reader: every block parsed and checked before the project is handed out.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/NumberText.h"
#include "data/ProgramLayouts.h"
#include "data/ProjectFile.h"

namespace ferinax {
namespace {

// The text split into lines at LF, a CR before it dropped. A last line without its line end
// counts as a line.
class ProjectLines {
  public:
    explicit ProjectLines(std::string_view text) {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            m_lines.push_back(line);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    std::size_t remaining() const { return m_lines.size() - m_next; }
    std::optional<std::string_view> peek() const {
        if (m_next >= m_lines.size()) return std::nullopt;
        return m_lines[m_next];
    }
    std::optional<std::string_view> next() {
        auto line = peek();
        if (line) ++m_next;
        return line;
    }

  private:
    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
};

// Tokens run between characters below code 33 (blanks, tabs, control characters).
std::vector<std::string_view> tokensOf(std::string_view line, std::size_t most) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (tokens.size() < most) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) < 33) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && static_cast<unsigned char>(line[i]) >= 33) ++i;
        tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// A real as FileReal writes it, the three forms of values that are not finite included.
std::optional<double> fileReal(std::string_view token) {
    if (token == "Nan") return std::numeric_limits<double>::quiet_NaN();
    if (token == "+Inf") return std::numeric_limits<double>::infinity();
    if (token == "-Inf") return -std::numeric_limits<double>::infinity();
    return parseReal(token);
}

struct Point {
    double re, negIm, frequency;
};

class Reader {
  public:
    explicit Reader(std::string_view text) : m_lines(text) {}

    // An integer as the first token of its line; the rest of the line is ignored.
    std::optional<std::int32_t> integer() {
        const auto line = m_lines.next();
        if (!line) return std::nullopt;
        const auto tokens = tokensOf(*line, 1);
        if (tokens.empty()) return std::nullopt;
        return parseInteger(tokens[0]);
    }

    // A count of lines that follow: never negative, never beyond the lines the text still
    // holds, so a huge count fails before anything is allocated for it.
    std::optional<std::size_t> count() {
        const auto value = integer();
        if (!value || *value < 0 || !linesLeft(*value)) return std::nullopt;
        return static_cast<std::size_t>(*value);
    }

    bool linesLeft(std::int32_t n) const {
        return static_cast<std::size_t>(n) <= m_lines.remaining();
    }

    std::optional<Point> point() {
        const auto line = m_lines.next();
        if (!line) return std::nullopt;
        const auto tokens = tokensOf(*line, 3);
        if (tokens.size() < 3) return std::nullopt;
        Point p{};
        double* fields[] = {&p.re, &p.negIm, &p.frequency};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto value = fileReal(tokens[i]);
            if (!value) return std::nullopt;
            *fields[i] = *value;
        }
        return p;
    }

    // `n` point lines; frequencies in Hz become angular unless `keepHertz`.
    std::optional<Spectrum> points(std::size_t n, bool keepHertz) {
        Spectrum spectrum;
        spectrum.re.reserve(n);
        spectrum.negIm.reserve(n);
        spectrum.frequency.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto p = point();
            if (!p) return std::nullopt;
            spectrum.re.push_back(p->re);
            spectrum.negIm.push_back(p->negIm);
            spectrum.frequency.push_back(keepHertz ? p->frequency : angularFrequency(p->frequency));
        }
        return spectrum;
    }

    std::optional<std::string> text() {
        const auto line = m_lines.next();
        if (!line) return std::nullopt;
        return std::string(*line);
    }

    // The bound lines stand alone on their lines; a fitted point line holds three numbers.
    bool boundsFollow() const {
        const auto line = m_lines.peek();
        return line && tokensOf(*line, 2).size() == 1;
    }

  private:
    ProjectLines m_lines;
};

using Check = std::optional<Failure>;

Check invalid() {
    return fail(InvalidDataFile);
}

Check readSpectra(Reader& in, Project& p) {
    const auto N = in.count();
    if (!N) return invalid();
    auto experimental = in.points(*N, false);
    if (!experimental) return invalid();
    p.experimental = std::move(*experimental);

    const auto n = in.integer();
    if (!n || *n < 0) return invalid();
    if (*n > 0 && in.boundsFollow()) {
        const auto lower = in.integer();
        const auto upper = in.integer();
        if (!lower || !upper || *lower < 1 || *lower >= *upper ||
            static_cast<std::size_t>(*upper) > *N)
            return invalid();
        p.fitBounds = FragmentBounds{*lower, *upper};
    }
    if (!in.linesLeft(*n)) return invalid();
    auto fitted = in.points(static_cast<std::size_t>(*n), false);
    if (!fitted) return invalid();
    p.fitted = std::move(*fitted);

    const auto S = in.count();
    if (!S) return invalid();
    auto simulated = in.points(*S, true);
    if (!simulated) return invalid();
    std::reverse(simulated->re.begin(), simulated->re.end());
    std::reverse(simulated->negIm.begin(), simulated->negIm.end());
    std::reverse(simulated->frequency.begin(), simulated->frequency.end());
    p.simulated = std::move(*simulated);
    return std::nullopt;
}

Check readSettings(Reader& in, Project& p) {
    ProjectSettings& s = p.settings;
    std::vector<std::string*> texts = {&s.FitAlgorithm};
    for (std::string& line : p.statistics) texts.push_back(&line);
    for (std::string* text :
         {&s.plusPoints, &s.triesLimit, &s.iterations, &s.powellIterations, &s.from, &s.to,
          &s.points, &s.UParamCount, &s.ReFormula, &s.ImFormula})
        texts.push_back(text);
    for (std::string* text : texts) {
        auto line = in.text();
        if (!line) return invalid();
        *text = std::move(*line);
    }
    const auto weighting = in.integer();
    const auto mode = in.integer();
    if (!weighting || !mode) return invalid();
    s.FitFunction = *weighting;
    p.mode = *mode;
    return std::nullopt;
}

Check readTable(Reader& in, int rowCount, ProjectTable& table) {
    const auto kind = in.text();
    if (!kind) return invalid();
    if (*kind != "full") return std::nullopt;
    const auto columns = in.integer();
    if (!columns || (*columns != 2 && *columns != 6)) return invalid();
    table.full = true;
    table.columnCount = *columns;
    for (int row = 1; row < rowCount; ++row) {
        ProjectTableRow cells;
        for (int column = 1; column < table.columnCount; ++column) {
            auto cell = in.text();
            if (!cell) return invalid();
            cells.cells.push_back(std::move(*cell));
        }
        const auto flag = in.integer();
        if (!flag) return invalid();
        cells.fixed = *flag == 1;
        table.rows.push_back(std::move(cells));
    }
    return std::nullopt;
}

} // namespace

Outcome<Project> parseProject(std::string_view text, const TableRowsOfCircuit& tableRowsOf) {
    Reader in(text);
    Project p;
    if (auto bad = readSpectra(in, p)) return *bad;
    const auto code = in.text();
    if (!code) return fail(InvalidDataFile);
    p.CircuitCode = *code == "*" ? std::string() : *code;
    if (auto bad = readSettings(in, p)) return *bad;
    const auto rows = tableRowsOf(p.CircuitCode, p.settings.UParamCount);
    if (!rows) return fail(InvalidDataFile);
    if (auto bad = readTable(in, *rows, p.table)) return *bad;
    return p;
}

} // namespace ferinax
