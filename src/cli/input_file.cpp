#include "cli/input_file.h"

#include <cerrno>
#include <fcntl.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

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
    if (name_ == "-") {
        descriptor_ = kStandardInput;
        return true;
    }
#ifdef _WIN32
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
        const int got = _read(descriptor_, into, static_cast<unsigned>(most < 0x40000000 ? most : 0x40000000));
#else
        const ssize_t got = read(descriptor_, into, most);
#endif
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            Fail(errno);
    }
    return 0;
}

void InputFile::Close()
{
    if (descriptor_ < 0)
        return;
#ifdef _WIN32
    _close(descriptor_);
#else
    close(descriptor_);
#endif
    descriptor_ = -1;
}

void InputFile::Fail(int error)
{
    if (error_.empty())
        error_ = "cannot read " + name_ + ": " + ReasonOf(error);
}

}  // namespace truba::cli
