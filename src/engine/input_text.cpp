#include "engine/input_text.h"

namespace truba::engine {

namespace {

constexpr std::size_t kKeptAfterComma = 99;

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string CommaToPoint(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::string(text);

    // No more than kKeptAfterComma characters after the comma: counted only
    // when there are more bytes than that.
    std::size_t end = text.size();
    if (end - comma - 1 > kKeptAfterComma) {
        end = comma + 1;
        std::size_t characters = 0;
        while (end < text.size()) {
            if (!IsUtf8Continuation(text[end])) {
                if (characters == kKeptAfterComma)
                    break;
                ++characters;
            }
            ++end;
        }
    }
    std::string result(text.substr(0, end));
    result[comma] = '.';
    return result;
}

}  // namespace truba::engine
