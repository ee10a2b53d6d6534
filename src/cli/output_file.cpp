#include "cli/output_file.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <cstdlib>
#include <unistd.h>
#endif

#include "cli/descriptor.h"
#include "cli/system_text.h"

namespace truba::cli {

namespace {

// Bytes are held up to this size, then written: a closed pipe or a full disk
// is found while the order is computed, not after it.
constexpr std::size_t kHeldBytes = 64 * 1024;

constexpr int kStandardOutput = 1;

// Where a path's name starts: after its folder, if it names one.
std::size_t NameStart(const std::string &path)
{
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\:");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? 0 : slash + 1;
}

// A name in the target's folder that no other run picks at the same moment;
// a clash is tried again with the next.
std::string TemporaryName(const std::string &target, int attempt)
{
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
#ifdef _WIN32
    const unsigned long process = GetCurrentProcessId();
#else
    const auto process = static_cast<unsigned long>(getpid());
#endif
    const std::size_t name = NameStart(target);
    return target.substr(0, name) + "." + target.substr(name) + "." + std::to_string(process) + "-" +
        std::to_string((now + static_cast<unsigned long long>(attempt)) % 1000000) + ".tmp";
}

#ifndef _WIN32
// A link is followed, so that the file it names is replaced and the link kept.
std::string Resolved(const std::string &target)
{
    struct stat link { };
    if (lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return target;
    char path[PATH_MAX];
    return realpath(target.c_str(), path) != nullptr ? std::string(path) : target;
}

// The replaced file keeps its owner, where the system lets us, and its
// permissions (a new file gets the umask's); what cannot be kept is no
// reason to fail.
void KeepAttributes(int descriptor, const struct stat &of)
{
    if (fchown(descriptor, of.st_uid, of.st_gid) != 0) {
        // not ours to give: the file is the writer's
    }
    if (fchmod(descriptor, of.st_mode & 07777) != 0) {
        // the umask's permissions stay
    }
}
#endif

int CreateExclusive(const std::string &path)
{
#ifdef _WIN32
    return _wopen(Wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
}

}  // namespace

OutputFile::OutputFile(std::string target)
    : target_(target)
    , shown_(std::move(target))
{
    if (target_.empty())
        descriptor_ = kStandardOutput;
    held_.reserve(kHeldBytes);
}

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Open()
{
    if (target_.empty())
        return true;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(Wide(target_).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        Fail(ReasonOf(EISDIR));
        return false;
    }
#else
    const std::string target = Resolved(target_);
    struct stat status { };
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        Fail(ReasonOf(EISDIR));
        return false;
    }
    // A file the user may not write stays so, though its folder would let
    // a rename replace it.
    if (exists && access(target.c_str(), W_OK) != 0) {
        Fail(ReasonOf(errno));
        return false;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe (/dev/null, /dev/stdout) is written as it is:
        // there is nothing to keep and no folder to rename in.
        descriptor_ = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor_ < 0) {
            Fail(ReasonOf(errno));
            return false;
        }
        return true;
    }
    target_ = target;
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryName(target_, attempt);
        descriptor_ = CreateExclusive(temporary);
        if (descriptor_ >= 0) {
            written_ = temporary;
#ifndef _WIN32
            if (exists)
                KeepAttributes(descriptor_, status);
#endif
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    Fail(ReasonOf(errno));
    return false;
}

void OutputFile::Write(std::string_view bytes)
{
    if (Failed())
        return;
    held_ += bytes;
    if (held_.size() >= kHeldBytes)
        Flush();
}

void OutputFile::Flush()
{
    std::size_t done = 0;
    while (!Failed() && done < held_.size()) {
        const std::size_t most = held_.size() - done;
#ifdef _WIN32
        // WriteFile itself, for Windows' own reason: the C library says
        // "Invalid argument" for a closed pipe.
        DWORD wrote = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor_)), held_.data() + done,
                static_cast<DWORD>(most < 0x40000000 ? most : 0x40000000), &wrote, nullptr)) {
            Fail(WindowsReasonOf(GetLastError()));
            break;
        }
        if (wrote == 0) {
            Fail(ReasonOf(EIO));
            break;
        }
#else
        const ssize_t wrote = write(descriptor_, held_.data() + done, most);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            Fail(ReasonOf(wrote < 0 ? errno : EIO));
            break;
        }
#endif
        done += static_cast<std::size_t>(wrote);
    }
    held_.clear();
}

bool OutputFile::Commit()
{
    Flush();
    if (Failed() || target_.empty())
        return !Failed();
    const int closed = CloseDescriptor(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        Fail(ReasonOf(errno));
        return false;
    }
    if (written_.empty())
        return true;  // a device, written as it is
#ifdef _WIN32
    if (!MoveFileExW(Wide(written_).c_str(), Wide(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        Fail(WindowsReasonOf(GetLastError()));
        return false;
    }
#else
    if (rename(written_.c_str(), target_.c_str()) != 0) {
        Fail(ReasonOf(errno));
        return false;
    }
#endif
    written_.clear();
    return true;
}

void OutputFile::Fail(const std::string &reason)
{
    if (error_.empty())
        error_ = "cannot write " + (shown_.empty() ? std::string("standard output") : shown_) + ": " + reason;
    Discard();
}

// The temporary file closed and removed; standard output stays open.
void OutputFile::Discard()
{
    if (target_.empty())
        return;
    if (descriptor_ >= 0) {
        CloseDescriptor(descriptor_);
        descriptor_ = -1;
    }
    if (!written_.empty()) {
#ifdef _WIN32
        _wunlink(Wide(written_).c_str());
#else
        unlink(written_.c_str());
#endif
        written_.clear();
    }
}

}  // namespace truba::cli
