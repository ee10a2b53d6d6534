/*
 * Adapts standard streams to the ByteSource and ByteSink interfaces; each adapter keeps only a
 * reference, so the stream must outlive it.
 */
#pragma once

#include <istream>
#include <ostream>

#include "orders/byte_stream.h"

namespace truba::orders {

// An order file's bytes from and to standard streams, for the command.
class StreamSource final : public ByteSource {
public:
    explicit StreamSource(std::istream &in)
        : in_(in)
    {
    }

    std::size_t Read(char *into, std::size_t most) override
    {
        if (!in_)
            return 0;
        in_.read(into, static_cast<std::streamsize>(most));
        // A last read shorter than asked sets the stream's fail state, yet its bytes are still
        // counted here; the next call returns 0.
        return static_cast<std::size_t>(in_.gcount());
    }

private:
    std::istream &in_;
};

class StreamSink final : public ByteSink {
public:
    explicit StreamSink(std::ostream &out)
        : out_(out)
    {
    }

    void Write(std::string_view bytes) override
    {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::ostream &out_;
};

}  // namespace truba::orders
