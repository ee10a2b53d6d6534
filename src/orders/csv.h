#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orders/byte_stream.h"
#include "orders/order_texts.h"

namespace truba::orders {

enum class Encoding { Undecided, Utf8, Windows1251 };

// A record of a CSV text: its fields in UTF-8, and the line it starts on.
struct CsvRecord {
    std::vector<std::string> fields;
    long long line = 0;
    Limit overLimit = Limit::None;  // a limit the record went past; what lay past it was dropped
};

// Reads the records of a CSV text from a stream of bytes, one at a time, in
// memory bounded by the limits below however long the text is. A record past
// a limit is read to its end and marked; the next one is read as it stands.
//
// - Encoding: UTF-8 when the text starts with a byte order mark, or when the
//   first record with a byte above 0x7F is valid UTF-8; otherwise Windows-1251
//   (as Excel writes "CSV" on a Russian system). Decided once, for the text.
// - Separator: ';', tab or ',', whichever splits the header line into the most
//   names that `isColumnName` knows (ties in that order); ';' when none does.
// - Lines end in LF, CRLF or CR. A field in double quotes may hold the
//   separator, line ends and doubled quotes. Blank lines are skipped.
class CsvReader {
public:
    // A field of 32767 characters (the most a spreadsheet cell holds), in up
    // to four bytes each; past that it is counted in characters once decoded.
    static constexpr std::size_t kMaxFieldCharacters = 32767;
    static constexpr std::size_t kMaxFieldBytes = 4 * kMaxFieldCharacters;
    // The columns of Excel's sheet and of LibreOffice's large one (1,024 by default).
    static constexpr std::size_t kMaxFields = 16384;
    // A record's bytes in all, so that its fields stay bounded however many.
    static constexpr std::size_t kMaxRecordBytes = 4 * 1024 * 1024;
    // How far the header is read ahead to decide the separator.
    static constexpr std::size_t kMaxFirstLine = 1024 * 1024;

    CsvReader(ByteSource &in, bool (*isColumnName)(std::string_view));

    // The next record; false at the end of the text.
    bool Next(CsvRecord &record);

    char Separator() const { return separator_; }
    Encoding DetectedEncoding() const { return encoding_; }

private:
    bool Fill();
    bool ReadRaw(CsvRecord &record);
    void DetectSeparator();
    void Decode(CsvRecord &record);

    ByteSource &in_;
    bool (*isColumnName_)(std::string_view);
    std::vector<char> buffer_;  // the unread bytes are [pos_, end_)
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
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

// Whether a text is valid UTF-8.
bool IsUtf8(std::string_view bytes);

// Windows-1251 to UTF-8, and back (a character it lacks becomes '?').
std::string FromWindows1251(std::string_view bytes);
std::string ToWindows1251(std::string_view utf8);
void AppendFromWindows1251(std::string &out, std::string_view bytes);
void AppendToWindows1251(std::string &out, std::string_view utf8);

}  // namespace truba::orders
