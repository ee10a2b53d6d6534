#pragma once

#include <string>
#include <string_view>

#include "orders/byte_stream.h"

namespace truba::cli {

// Where the command writes: standard output, or a file that is replaced only
// once it was written whole. A file's bytes go to a temporary file in its
// folder, renamed over it by Commit; without Commit (a failure on the way)
// the temporary file is removed and the file stays as it was, so the order
// file itself can be the output. Every write is checked as it is made: after
// the first failure Failed() holds and nothing more is written.
class OutputFile final : public orders::ByteSink {
public:
    // target: a file's path in UTF-8; "": standard output.
    explicit OutputFile(std::string target);
    ~OutputFile() override;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Makes the temporary file (for standard output nothing); false: Error().
    bool Open();
    void Write(std::string_view bytes) override;
    // Writes what is held, so that it comes before what follows on standard error.
    void Flush();
    // Writes what is held; a file is closed and renamed over the target.
    bool Commit();

    bool Failed() const { return !error_.empty(); }
    // "cannot write NAME: the system's reason"
    const std::string &Error() const { return error_; }

private:
    void Fail(const std::string &reason);
    void Discard();

    std::string target_;   // the file replaced (a link followed); "": standard output
    std::string shown_;    // the target as given, for messages
    std::string written_;  // the file written: the temporary file, or the target itself for a device
    int descriptor_ = -1;
    std::string held_;
    std::string error_;
};

}  // namespace truba::cli
