#pragma once

#include <string>

#include "orders/byte_stream.h"

namespace truba::cli {

// The order's bytes from a file or standard input, every read checked: a
// failure ends the bytes and Failed() holds.
class InputFile final : public orders::ByteSource {
public:
    // path in UTF-8; "" or "-": standard input.
    explicit InputFile(std::string path);
    ~InputFile() override;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // false: Error().
    bool Open();
    std::size_t Read(char *into, std::size_t most) override;
    // Read to the end: closed, so that Windows lets the same file be replaced.
    void Close();

    // Whether the open file `descriptor` writes to is this input's file:
    // standard output appended to the order would grow it without end.
    bool IsFileOf(int descriptor) const;

    bool Failed() const { return !error_.empty(); }
    // "cannot read NAME: the system's reason"
    const std::string &Error() const { return error_; }
    // The name for messages: "-" for standard input.
    const std::string &Name() const { return name_; }

private:
    void Fail(int error);

    std::string name_;
    int descriptor_ = -1;
    std::string error_;
};

}  // namespace truba::cli
