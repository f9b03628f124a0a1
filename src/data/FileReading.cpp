#include "data/FileReading.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "data/ProgramLayouts.h"

namespace ferinax {

namespace {

std::string unreadable(const std::string& path, const std::string& reason) {
    return std::string(InvalidDataFile) + ": " + path + reason;
}

} // namespace

Outcome<std::string> readWholeFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return fail(unreadable(path, std::string(": ") + std::strerror(errno)));
    if (S_ISDIR(status.st_mode)) return fail(unreadable(path, " is a folder"));
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(unreadable(path, std::string(": ") + std::strerror(errno)));
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return fail(unreadable(path, ": the file could not be read to its end"));
    return std::move(content).str();
}

} // namespace ferinax
