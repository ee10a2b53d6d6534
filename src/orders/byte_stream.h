#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace truba::orders {

// Where an order file's bytes come from and go to. The command reads and
// writes standard streams (orders/stream_bytes.h); the web page reads and
// writes memory, and its module stays free of the streams' code, which would
// triple its size.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `most` bytes into `into`; 0 at the end.
    virtual std::size_t Read(char *into, std::size_t most) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(std::string_view bytes) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes)
        : bytes_(bytes)
    {
    }

    std::size_t Read(char *into, std::size_t most) override
    {
        const std::size_t count = most < bytes_.size() ? most : bytes_.size();
        if (count > 0)
            std::memcpy(into, bytes_.data(), count);
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
};

class StringSink final : public ByteSink {
public:
    void Write(std::string_view bytes) override { text += bytes; }

    std::string text;
};

}  // namespace truba::orders
