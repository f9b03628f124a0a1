#include "data/FileSaving.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace ferinax {
namespace {

std::string causeOf(int error) {
    return std::strerror(error);
}

std::string saveMessage(const std::string& path, const std::string& cause) {
    return "Could not save " + path + ": " + cause;
}

std::string writeMessage(const std::string& path, const std::string& cause) {
    return "Could not write to " + path + ": " + cause;
}

void cutBack(int descriptor, off_t length) {
    // Nothing more can be done when even this fails.
    [[maybe_unused]] const int result = ::ftruncate(descriptor, length);
}

std::string folderOfTarget(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Writes everything, resuming after interruptions and short writes.
bool writeAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is only durable once the folder's entry is on the disk. The new file is in place
// either way, so a failure here is not reported.
void syncFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary's name ".target.PID.NUMBER.tmp" of this target, or 0.
pid_t ownerOfTemporary(std::string_view file, std::string_view target) {
    const std::string prefix = "." + std::string(target) + ".";
    if (!file.starts_with(prefix) || !file.ends_with(".tmp")) return 0;
    const std::string_view middle = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    const std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos || !allDigits(middle.substr(0, dot)) ||
        !allDigits(middle.substr(dot + 1)) || dot > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dot))));
}

// A process killed while saving leaves its temporary behind; the next save of the same target
// removes those whose process is gone. A temporary of a live process (another program saving
// the same file at this moment) is left alone.
void removeStaleTemporaries(const std::string& folder, const std::string& target) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const pid_t owner = ownerOfTemporary(entry.path().filename().string(), target);
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink(entry.path().c_str());
    }
}

// A name of the form ".target.PID.XXXXXXXX.tmp" in the target's folder, created exclusively.
int createTemporary(const std::string& path, std::string& temporary) {
    static std::mt19937_64 random{std::random_device{}()};
    const std::string folder = folderOfTarget(path);
    const std::string name = std::filesystem::path(path).filename().string();
    removeStaleTemporaries(folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "/." + name + "." + std::to_string(::getpid()) + "." +
                    std::to_string(random() % 100000000) + ".tmp";
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

} // namespace

Outcome<AtomicFile> AtomicFile::create(const std::string& path) {
    std::string temporary;
    const int descriptor = createTemporary(path, temporary);
    if (descriptor < 0) return fail(saveMessage(path, causeOf(errno)));
    AtomicFile file(path, temporary, descriptor);
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode))
        ::fchmod(descriptor, target.st_mode & 07777);
    return file;
}

AtomicFile::AtomicFile(std::string path, std::string temporary, int descriptor)
    : m_path(std::move(path)), m_temporary(std::move(temporary)), m_descriptor(descriptor) {}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_temporary(std::move(other.m_temporary)),
      m_descriptor(other.m_descriptor) {
    other.m_descriptor = -1;
    other.m_temporary.clear();
}

AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        m_path = std::move(other.m_path);
        m_temporary = std::move(other.m_temporary);
        m_descriptor = other.m_descriptor;
        other.m_descriptor = -1;
        other.m_temporary.clear();
    }
    return *this;
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() {
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

Status AtomicFile::failure(const std::string& cause) {
    discard();
    return fail(saveMessage(m_path, cause));
}

Status AtomicFile::write(std::string_view text) {
    if (m_descriptor < 0) return fail(saveMessage(m_path, "the file is closed"));
    if (!writeAll(m_descriptor, text)) return failure(causeOf(errno));
    return {};
}

Status AtomicFile::commit() {
    if (m_descriptor < 0) return fail(saveMessage(m_path, "the file is closed"));
    if (::fsync(m_descriptor) != 0) return failure(causeOf(errno));
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0) return failure(causeOf(errno));
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) return failure(causeOf(errno));
    m_temporary.clear();
    syncFolder(folderOfTarget(m_path));
    return {};
}

Status saveTextFile(const std::string& path, std::string_view text) {
    auto file = AtomicFile::create(path);
    if (!file) return fail(file.message());
    if (auto written = file->write(text); !written) return written;
    return file->commit();
}

Status appendToFile(const std::string& path, std::string_view text) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT) return fail(FileNotFound);
        return fail(writeMessage(path, causeOf(errno)));
    }
    struct stat before {};
    const bool measured = ::fstat(descriptor, &before) == 0;
    // One call, so that the line lands whole or not at all beside other writers of the file.
    ssize_t written = 0;
    do {
        written = ::write(descriptor, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    std::string cause;
    if (written < 0)
        cause = causeOf(errno);
    else if (static_cast<std::size_t>(written) != text.size())
        cause = "only part of the line could be written";
    else if (::fsync(descriptor) != 0)
        cause = causeOf(errno);
    if (!cause.empty()) {
        // No part of the line may stay behind.
        if (measured) cutBack(descriptor, before.st_size);
        ::close(descriptor);
        return fail(writeMessage(path, cause));
    }
    if (::close(descriptor) != 0) return fail(writeMessage(path, causeOf(errno)));
    return {};
}

} // namespace ferinax
