/*
 * Quotes a name for the terminal byte by byte: a newline becomes \x0a, while bytes from 0x80 up
 * pass unchanged, so UTF-8 letters stay readable.
 */
#include "startup/terminal_text.h"

namespace truba::startup {

std::string QuotedForTerminal(std::string_view name)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace truba::startup
