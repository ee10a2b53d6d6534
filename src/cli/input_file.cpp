/*
 * Supplies an order's bytes straight from a file descriptor, either an opened file or standard
 * input. Open comes first, then Read until it returns 0, which means end or failure alike, so
 * Failed() has to be asked afterwards. Close may come early, and the destructor repeats it
 * harmlessly.
 */
#include "cli/input_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "cli/descriptor.h"
#include "cli/system_text.h"

namespace truba::cli {

namespace {

constexpr int kStandardInput = 0;

}  // namespace

InputFile::InputFile(std::string path)
    : name_(path.empty() ? std::string("-") : std::move(path))
{
}

InputFile::~InputFile()
{
    Close();
}

bool InputFile::Open()
{
    // A file really named "-" can still be given as "./-".
    if (name_ == "-") {
        descriptor_ = kStandardInput;
        return true;
    }
#ifdef _WIN32
    // Binary mode keeps Windows from translating line ends or stopping at a Ctrl-Z byte.
    descriptor_ = _wopen(Wide(name_).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
#else
    descriptor_ = open(name_.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (descriptor_ < 0) {
        Fail(errno);
        return false;
    }
    return true;
}

std::size_t InputFile::Read(char *into, std::size_t most)
{
    while (descriptor_ >= 0 && !Failed()) {
#ifdef _WIN32
        // _read returns an int, so a request is capped at 0x40000000 bytes, which fits; the caller
        // gets a short read and asks again.
        const int got = _read(descriptor_, into, static_cast<unsigned>(most < 0x40000000 ? most : 0x40000000));
#else
        const ssize_t got = read(descriptor_, into, most);
#endif
        if (got >= 0)
            return static_cast<std::size_t>(got);
        // An interrupted call is simply repeated; any other error sets error_, which ends the
        // loop.
        if (errno != EINTR)
            Fail(errno);
    }
    return 0;
}

void InputFile::Close()
{
    if (descriptor_ < 0)
        return;
    CloseDescriptor(descriptor_);
    // Marks the input closed: a second Close does nothing and Read returns 0.
    descriptor_ = -1;
}

bool InputFile::IsFileOf(int descriptor) const
{
    if (descriptor_ < 0)
        return false;
#ifdef _WIN32
    const auto identity = [](int of, FILE_ID_INFO &id) {
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(of));
        // Only disk files are compared, so a pipe or console never matches.
        return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK &&
            GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id);
    };
    FILE_ID_INFO input{};
    FILE_ID_INFO output{};
    if (!identity(descriptor_, input) || !identity(descriptor, output))
        return false;
    // Wine gives an inherited standard handle the file's id but volume 0.
    const bool sameVolume = input.VolumeSerialNumber == output.VolumeSerialNumber || input.VolumeSerialNumber == 0 ||
        output.VolumeSerialNumber == 0;
    return sameVolume && std::memcmp(&input.FileId, &output.FileId, sizeof input.FileId) == 0;
#else
    struct stat input { };
    struct stat output { };
    // Inode numbers are unique only within one device, so both must agree. Requiring a regular
    // file keeps a terminal serving as both input and output from matching.
    return fstat(descriptor_, &input) == 0 && fstat(descriptor, &output) == 0 && S_ISREG(output.st_mode) &&
        input.st_dev == output.st_dev && input.st_ino == output.st_ino;
#endif
}

void InputFile::Fail(int error)
{
    // The first error is kept; later ones don't replace it.
    if (error_.empty())
        error_ = "cannot read " + name_ + ": " + ReasonOf(error);
}

}  // namespace truba::cli
