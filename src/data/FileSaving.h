#pragma once
// Putting files on disk. Every save of a whole file goes through AtomicFile: the text goes into a
// temporary file in the target's folder, is flushed to the disk and then renamed over the target,
// so a save that fails or is interrupted leaves the previous file exactly as it was. Appending
// ("Add Results To File") writes its line in one call and cuts the file back when that fails.

#include <string>
#include <string_view>

#include "common/Outcome.h"

namespace ferinax {

inline constexpr const char* FileNotFound = "File not found";

class AtomicFile {
  public:
    // Creates the temporary file beside `path`; an existing target keeps its permissions.
    // Failures name the file and the cause: "Could not save /a/b.eis: Permission denied".
    static Outcome<AtomicFile> create(const std::string& path);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&& other) noexcept;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // A file that was not committed is removed; the target is untouched.
    ~AtomicFile();

    Status write(std::string_view text);
    // Flushes the text to the disk and renames the temporary file over the target. After a
    // failure the temporary file is gone and the target is as it was.
    Status commit();

    const std::string& path() const { return m_path; }

  private:
    AtomicFile(std::string path, std::string temporary, int descriptor);
    Status failure(const std::string& cause);
    void discard();

    std::string m_path;
    std::string m_temporary;
    int m_descriptor = -1;
};

// The whole text into `path` through an AtomicFile.
Status saveTextFile(const std::string& path, std::string_view text);

// Appends `text` to the existing file `path` in one write. A missing file is "File not found";
// any other failure names the file and the cause, and the file keeps its former length.
Status appendToFile(const std::string& path, std::string_view text);

} // namespace ferinax
