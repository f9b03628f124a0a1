#pragma once
// A file's whole content, and the temporary files a save may have left in a folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ferinax::test {

inline std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline int temporariesIn(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".tmp";
    return count;
}

} // namespace ferinax::test
