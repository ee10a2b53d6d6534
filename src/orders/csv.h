#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orders/byte_stream.h"
#include "orders/csv_limits.h"
#include "orders/csv_tokenizer.h"
#include "orders/order_texts.h"
#include "orders/text_encoding.h"

namespace truba::orders {

// A record of a CSV text: its fields in UTF-8, and the line it starts on.
struct CsvRecord {
    std::vector<std::string> fields;
    long long line = 0;
    Limit overLimit = Limit::None;  // a limit the record went past; what lay past it was dropped
};

// Reads the records of a CSV text from a stream of bytes, one at a time, in
// memory bounded by csv_limits.h however long the text is. A record past a
// limit is read to its end and marked; the next one is read as it stands.
//
// - Encoding: UTF-8 when the text starts with a byte order mark, or when the
//   first record with a byte above 0x7F is valid UTF-8; otherwise Windows-1251
//   (as Excel writes "CSV" on a Russian system). Decided once, for the text.
// - Separator: ';', tab or ',', whichever splits the header (the first record
//   that is not blank) into the most names that `isColumnName` knows (ties in
//   that order); ';' when none does. Each is tried by reading the header as
//   the records are read, fields, quotes and limits alike.
// - Fields and records are split as csv_tokenizer.h has it: lines end in LF,
//   CRLF or CR; a field that starts with a double quote may hold the
//   separator, line ends and doubled quotes. Blank records (of empty fields
//   alone) are skipped.
class CsvReader {
public:
    // The limits under the names they had here before csv_limits.h held them.
    static constexpr std::size_t kMaxFieldCharacters = csv_limits::kFieldCharacters;
    static constexpr std::size_t kMaxFieldBytes = csv_limits::kFieldBytes;
    static constexpr std::size_t kMaxFields = csv_limits::kFields;
    static constexpr std::size_t kMaxRecordBytes = csv_limits::kRecordBytes;
    static constexpr std::size_t kMaxFirstLine = csv_limits::kLookAhead;

    CsvReader(ByteSource &in, bool (*isColumnName)(std::string_view));

    // The next record; false at the end of the text.
    bool Next(CsvRecord &record);

    char Separator() const { return separator_; }
    Encoding DetectedEncoding() const { return encoding_; }

private:
    bool Refill(CsvBytes &bytes);
    bool ReadAhead(CsvBytes &bytes);
    bool ReadRaw(CsvRecord &record);
    void DetectSeparator();

    ByteSource &in_;
    bool (*isColumnName_)(std::string_view);
    std::vector<char> buffer_;
    CsvBytes bytes_;  // in buffer_
    long long line_ = 1;
    bool started_ = false;
    char separator_ = ';';
    Encoding encoding_ = Encoding::Undecided;
    std::string decoded_;  // room for a field being decoded, kept from field to field
};

// A field as CSV writes it: in double quotes, with its quotes doubled, when it
// holds the separator, a quote, a line end or spaces at its ends.
std::string CsvField(std::string_view text, char separator);
void AppendCsvField(std::string &out, std::string_view text, char separator);

}  // namespace truba::orders
