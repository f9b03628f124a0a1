#pragma once
// The program's text files as tests read them: what a writer produces, split at CR LF.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ferinax::test {

// The text `write(out, result)` puts on a stream.
template <class Result, class Writer> std::string written(const Result& result, Writer write) {
    std::ostringstream out;
    write(out, result);
    return out.str();
}

// The lines of a text whose every line ends with CR LF.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

} // namespace ferinax::test
