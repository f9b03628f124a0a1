#pragma once
// Reads the numbers of the program's text files: a token runs from the first character above
// the blank (code 33 or more) to the next character below it; line ends are LF or CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ferinax {

class TokenReader {
public:
    explicit TokenReader(std::string text) : m_text(std::move(text)) {}

    bool atEnd() const { return m_pos >= m_text.size(); }

    // The rest of the current line without its line end; moves to the next line.
    std::string_view readLine();
    // Skips everything up to and including the next line end.
    void skipLine();
    // Skips blanks, tabs and line ends, then returns the next token; empty at the end.
    std::string_view readToken();

    // A real with "." as decimal separator and an optional exponent. No token (end of file)
    // is nullopt, as is a token that does not convert: callers treat both as a bad file.
    std::optional<double> readReal();
    std::optional<std::int32_t> readInteger();

private:
    std::string m_text;
    std::size_t m_pos = 0;
};

} // namespace ferinax
