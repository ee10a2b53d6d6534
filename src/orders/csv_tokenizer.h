#pragma once

#include <cstddef>

#include "orders/byte_scan.h"

namespace truba::orders {

// Bytes being read: those of [pos, end) at `data` are unread.
struct CsvBytes {
    const char *data = nullptr;
    std::size_t pos = 0;
    std::size_t end = 0;
};

// Splits the next record of a CSV text into fields: the one splitting of the
// reader, so that the header that decides the separator is split as the
// records are.
//
// - A field that starts with a double quote is quoted up to the quote that
//   closes it: it may hold the separator, line ends and doubled quotes; bytes
//   after the closing quote are the field's as they stand. A quote anywhere
//   else is a byte like any other.
// - A record ends at LF, CRLF or CR outside quotes, or at the end of the text.
//
// `more(bytes)` is called when every byte is read: it brings more (it may
// move them), false at the end of the text. `fields` takes StartField() at
// each field's start and Append(run, size) for its bytes, run by run; `line`
// counts the line ends passed. False when no byte was left.
template <class More, class Fields>
bool ReadCsvRecord(CsvBytes &bytes, More &&more, char separator, Fields &fields, long long &line)
{
    // Held in locals, not written back at each run: appending a field's bytes
    // could otherwise change them as far as the compiler knows.
    const char *data = bytes.data;
    std::size_t pos = bytes.pos;
    std::size_t end = bytes.end;
    const auto fill = [&] {
        if (pos < end)
            return true;
        bytes.pos = pos;
        const bool any = more(bytes);
        data = bytes.data;
        pos = bytes.pos;
        end = bytes.end;
        return any && pos < end;
    };
    const auto done = [&] {
        bytes.pos = pos;
        return true;
    };
    if (!fill())
        return false;
    fields.StartField();
    bool quoted = false;
    bool atFieldStart = true;
    for (;;) {
        if (!fill())
            return done();
        if (!quoted && atFieldStart && data[pos] == '"') {
            quoted = true;
            atFieldStart = false;
            ++pos;
            continue;
        }
        const std::size_t at = RunEnd(data, pos, end, quoted ? '"' : separator, '\r', '\n', '\n');
        if (at > pos) {
            fields.Append(data + pos, at - pos);
            atFieldStart = false;
        }
        pos = at;
        if (at == end)
            continue;
        const char c = data[pos++];
        if (quoted) {
            if (c == '"') {
                if (fill() && data[pos] == '"') {
                    fields.Append("\"", 1);
                    ++pos;
                } else {
                    quoted = false;
                }
                continue;
            }
            // A line end inside quotes is the field's; CRLF counts as one line.
            if (c == '\n' || !fill() || data[pos] != '\n')
                ++line;
            fields.Append(&c, 1);
            continue;
        }
        if (c == separator) {
            fields.StartField();
            atFieldStart = true;
            continue;
        }
        if (c == '\r' && fill() && data[pos] == '\n')
            ++pos;
        ++line;
        return done();
    }
}

}  // namespace truba::orders
