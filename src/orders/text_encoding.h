#pragma once

#include <string>
#include <string_view>

namespace truba::orders {

// The encodings an order file is read and written in.
enum class Encoding { Undecided, Utf8, Windows1251 };

// Whether a text is valid UTF-8 (overlong forms, surrogates and values past
// U+10FFFF are not).
bool IsUtf8(std::string_view bytes);

// Whether a text holds a byte above 0x7F (one that plain ASCII lacks).
bool HasHighByte(std::string_view bytes);

// UTF-8 with every invalid byte turned into U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// Windows-1251 to UTF-8, and back (a character it lacks becomes '?').
std::string FromWindows1251(std::string_view bytes);
std::string ToWindows1251(std::string_view utf8);
void AppendFromWindows1251(std::string &out, std::string_view bytes);
void AppendToWindows1251(std::string &out, std::string_view utf8);

}  // namespace truba::orders
