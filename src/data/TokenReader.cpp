#include "data/TokenReader.h"

#include "common/NumberText.h"

namespace ferinax {

std::string_view TokenReader::readLine() {
    const std::size_t start = m_pos;
    std::size_t end = m_text.find('\n', start);
    if (end == std::string::npos) end = m_text.size();
    m_pos = end < m_text.size() ? end + 1 : end;
    std::string_view line(m_text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void TokenReader::skipLine() { readLine(); }

std::string_view TokenReader::readToken() {
    while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) < 33) ++m_pos;
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) >= 33) ++m_pos;
    return std::string_view(m_text.data() + start, m_pos - start);
}

std::optional<double> TokenReader::readReal() {
    const std::string_view token = readToken();
    if (token.empty()) return std::nullopt;
    return parseReal(token);
}

std::optional<std::int32_t> TokenReader::readInteger() {
    const std::string_view token = readToken();
    if (token.empty()) return std::nullopt;
    return parseInteger(token);
}

} // namespace ferinax
