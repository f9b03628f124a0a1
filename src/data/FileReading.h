#pragma once
// Reading a whole file that the user chose. What the system can tell about a file it cannot
// read (a folder, a missing file, no permission) is said in the message after the program's own
// "Invalid data file", so that the user knows what to fix.

#include <string>

#include "common/Outcome.h"

namespace ferinax {

// The file's bytes, or "Invalid data file: <path> is a folder" / "Invalid data file: <path>:
// <the system's reason>".
Outcome<std::string> readWholeFile(const std::string& path);

} // namespace ferinax
