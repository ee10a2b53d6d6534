/*
 * Builds a JSON text by appending to one string, with calls that chain. A single flag,
 * needsComma_, tells whether a comma must come before the next key or value, so no stack of open
 * brackets is kept. Nesting is not checked: the caller matches each Begin with its End and puts a
 * Key before each value in an object.
 */
#pragma once

#include <string>
#include <string_view>

namespace truba::web {

// Just enough JSON for the page's answers: objects, arrays, strings, whole
// numbers and truth values, written in order. Strings are UTF-8 and pass
// through as they are, apart from the characters JSON must escape.
class JsonWriter {
public:
    JsonWriter &BeginObject() { return Open('{'); }
    JsonWriter &EndObject() { return Close('}'); }
    JsonWriter &BeginArray() { return Open('['); }
    JsonWriter &EndArray() { return Close(']'); }

    JsonWriter &Key(std::string_view key)
    {
        String(key);
        out_ += ':';
        // String has just set the flag; it is cleared so that no comma comes between the colon and
        // the value.
        needsComma_ = false;
        return *this;
    }

    JsonWriter &String(std::string_view text)
    {
        Separate();
        out_ += '"';
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[byte >> 4];
                out_ += kHex[byte & 15];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        needsComma_ = true;
        return *this;
    }

    JsonWriter &Int(long long value)
    {
        Separate();
        out_ += std::to_string(value);
        needsComma_ = true;
        return *this;
    }

    JsonWriter &Bool(bool value)
    {
        Separate();
        out_ += value ? "true" : "false";
        needsComma_ = true;
        return *this;
    }

    const std::string &Text() const { return out_; }

private:
    void Separate()
    {
        if (needsComma_)
            out_ += ',';
    }

    JsonWriter &Open(char bracket)
    {
        Separate();
        out_ += bracket;
        needsComma_ = false;
        return *this;
    }

    JsonWriter &Close(char bracket)
    {
        out_ += bracket;
        // A closed object or array is itself a value, even when empty, so what follows it needs a
        // comma.
        needsComma_ = true;
        return *this;
    }

    std::string out_;
    bool needsComma_ = false;
};

}  // namespace truba::web
