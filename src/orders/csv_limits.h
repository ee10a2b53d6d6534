#pragma once

#include <cstddef>

// The bounds of a CSV record as read: whatever a file holds, a record takes
// memory within them. Their messages are order_texts.h's (a test holds each
// message, and docs/orders.md, to these numbers).
namespace truba::orders::csv_limits {

// A field of 32767 characters (the most a spreadsheet cell holds), in up to
// four bytes each; past that it is counted in characters once decoded.
inline constexpr std::size_t kFieldCharacters = 32767;
inline constexpr std::size_t kFieldBytes = 4 * kFieldCharacters;
// The columns of Excel's sheet and of LibreOffice's large one (1,024 by default).
inline constexpr std::size_t kFields = 16384;
// A record's bytes in all, so that its fields stay bounded however many.
inline constexpr std::size_t kRecordBytes = 4 * 1024 * 1024;
// How far the text is read ahead for its header to decide the separator.
inline constexpr std::size_t kLookAhead = 1024 * 1024;

}  // namespace truba::orders::csv_limits
