#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "orders/byte_scan.h"

namespace truba::orders {

// Bytes being read: those of [pos, end) at `data` are unread.
struct CsvBytes {
    const char *data = nullptr;
    std::size_t pos = 0;
    std::size_t end = 0;
};

// The separators and line ends of unquoted fields, found a word at a time:
// the flags of a word are kept for the next fields it ends, so that a record
// of short fields is tested a word at a time and not a field at a time.
class FieldEnds {
public:
    explicit FieldEnds(char separator)
        : separator_(separator)
        , separators_(kOnes * static_cast<unsigned char>(separator))
    {
    }

    // Where the first separator or line end stands in [from, end) of `data`,
    // `end` when none does.
    std::size_t Next(const char *data, std::size_t from, std::size_t end)
    {
        if (from - word_ < 8) {
            const std::uint64_t flags = flags_ & (~std::uint64_t{0} << (8 * (from - word_)));
            if (flags != 0)
                return word_ + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
            from = word_ + 8;
        }
        for (; end - from >= 8; from += 8)
            if (const std::uint64_t flags = Flags(WordAt(data + from)); flags != 0) {
                word_ = from;
                flags_ = flags;
                return from + static_cast<std::size_t>(std::countr_zero(flags)) / 8;
            }
        for (; from < end; ++from)
            if (data[from] == separator_ || data[from] == '\r' || data[from] == '\n')
                return from;
        return end;
    }

    // The bytes have changed: no word's flags hold.
    void Forget() { word_ = kNone; }

private:
    static constexpr std::size_t kNone = ~std::size_t{0} - 8;

    std::uint64_t Flags(std::uint64_t word) const
    {
        return ExactZeroBytes(word ^ separators_) | ExactZeroBytes(word ^ (kOnes * '\r')) |
            ExactZeroBytes(word ^ (kOnes * '\n'));
    }

    char separator_;
    std::uint64_t separators_;
    std::size_t word_ = kNone;  // where the word of flags_ starts
    std::uint64_t flags_ = 0;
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
    FieldEnds fieldEnds(separator);
    const auto fill = [&] {
        if (pos < end)
            return true;
        bytes.pos = pos;
        fieldEnds.Forget();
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
        const std::size_t at = quoted ? RunEnd(data, pos, end, '"', '\r', '\n', '\n') : fieldEnds.Next(data, pos, end);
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
