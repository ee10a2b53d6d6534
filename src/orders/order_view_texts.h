/*
 * Holds the wording of the order's view in two languages as tables fixed at compile time. An enum
 * value is the row number and a Language value is the place within the row, so a text is reached
 * by indexing, without a search. That works only while rows and enum values stand in the same
 * order, which the assertions after the two larger tables check during the build. A new text
 * therefore needs its enum value and its row added at matching places.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/pipe_type.h"

namespace truba::orders {

// The languages the order's view speaks. The calculator's own texts and
// messages are Russian only.
enum class Language { Russian, English, Count };

// Russian is 0 and English is 1, so Count is 2. This sizes the words of each row, and a new
// language has to go before Count.
inline constexpr std::size_t kLanguageCount = static_cast<std::size_t>(Language::Count);

// Whether row n of a table of texts holds the text of its enum's value n, so
// that a text is found by its value.
template <typename Row, std::size_t Rows> constexpr bool TextsInEnumOrder(const Row (&rows)[Rows])
{
    // Compares each row's own text value with its position. A table that lacks its last rows still
    // passes, so the number of rows is asserted separately.
    for (std::size_t row = 0; row < Rows; ++row)
        if (static_cast<std::size_t>(rows[row].text) != row)
            return false;
    return true;
}

// The texts of the order list, mass to length and the order's files on the
// web page, each in every language. The page names them by their key.
enum class ViewText {
    OrderTitle,
    Pieces,
    AddToOrder,
    EmptyOrder,
    MassPerMetre,
    LineMass,
    Rule,
    Remove,
    RemoveName,
    Clear,
    Undo,
    Removed,
    Cleared,
    // Its Russian wording repeats kTotalKg of order_texts.h as a separate literal, so changing one
    // leaves the other as it was.
    TotalKg,
    TotalTonnes,
    TotalsName,
    Download,
    Open,
    DropHint,
    Share,
    Print,
    PrintedOn,
    FileName,
    // {f} is the file's name, {n} the lines added and {m} those among them with errors, so {m} is
    // part of {n} and not in addition to it.
    ReadSummary,
    // Ends in a colon and a space, ready for the reason to be joined straight on.
    ReadNothing,
    StoreFull,
    StoreRefused,
    MassToLengthTitle,
    Mass,
    MassUnit,
    Kilograms,
    Tonnes,
    PieceLength,
    FindLength,
    Metres,
    WholePieces,
    RemainderMetres,
    RemainderMass,
    Pages,
    PreviousPage,
    NextPage,
    Page,
    PageOf,
    PageShown,
    // Stays last: its value is the number of texts, which the table's size is checked against.
    Count,
};

inline constexpr std::size_t kViewTextCount = static_cast<std::size_t>(ViewText::Count);

struct ViewTextRow {
    ViewText text;
    // The assertions look at the text field alone, so a key that is repeated or misspelt still
    // compiles.
    std::string_view key;
    // Filled by position in Language's order. A row with one word too few compiles and leaves an
    // empty text for the last language.
    std::array<std::string_view, kLanguageCount> words;  // Russian, English
};

// "{n}" and "{m}" stand for numbers the page puts in.
inline constexpr ViewTextRow kViewTexts[] = {
    {ViewText::OrderTitle, "orderTitle", {"Заказ", "Order"}},
    {ViewText::Pieces, "pieces", {"Штук", "Pieces"}},
    {ViewText::AddToOrder, "addToOrder", {"Добавить в заказ", "Add to the order"}},
    {ViewText::EmptyOrder, "emptyOrder",
        {"В заказе пока нет труб: рассчитайте трубу и добавьте ее.",
            "The order is empty: calculate a pipe and add it."}},
    {ViewText::MassPerMetre, "massPerMetre", {"Масса 1 метра, кг", "Mass of 1 metre, kg"}},
    {ViewText::LineMass, "lineMass", {"Масса, кг", "Mass, kg"}},
    {ViewText::Rule, "rule", {"Правило", "Rule"}},
    {ViewText::Remove, "remove", {"Убрать", "Remove"}},
    {ViewText::RemoveName, "removeName", {"Убрать строку {n}", "Remove line {n}"}},
    {ViewText::Clear, "clear", {"Очистить заказ", "Clear the order"}},
    {ViewText::Undo, "undo", {"Вернуть", "Undo"}},
    {ViewText::Removed, "removed", {"Строка {n} убрана.", "Line {n} was removed."}},
    {ViewText::Cleared, "cleared", {"Заказ очищен.", "The order was cleared."}},
    {ViewText::TotalKg, "totalKg", {"Итого, кг", "Total, kg"}},
    {ViewText::TotalTonnes, "totalTonnes", {"Итого, т", "Total, t"}},
    {ViewText::TotalsName, "totalsName", {"Итого по заказу", "Order total"}},
    {ViewText::Download, "download", {"Скачать файл", "Download the file"}},
    {ViewText::Open, "open", {"Открыть файл", "Open a file"}},
    {ViewText::DropHint, "dropHint",
        {"Файл заказа можно и перетащить на страницу.", "An order file can also be dropped on the page."}},
    {ViewText::Share, "share", {"Отправить", "Share"}},
    {ViewText::Print, "print", {"Печать", "Print"}},
    {ViewText::PrintedOn, "printedOn", {"Дата: ", "Date: "}},
    {ViewText::FileName, "fileName", {"заказ.csv", "order.csv"}},
    {ViewText::ReadSummary, "readSummary",
        {"Из файла «{f}» добавлено строк: {n}, из них с ошибками: {m}.",
            "Lines added from \"{f}\": {n}, with errors: {m}."}},
    {ViewText::ReadNothing, "readNothing", {"Файл «{f}» не прочитан: ", "\"{f}\" was not read: "}},
    {ViewText::StoreFull, "storeFull",
        {"Память браузера заполнена: заказ не сохранится после закрытия страницы, скачайте его.",
            "The browser's storage is full: the order will not be kept after the page closes; download it."}},
    {ViewText::StoreRefused, "storeRefused",
        {"Браузер не дает хранить данные (приватное окно?): заказ останется только на этой странице.",
            "The browser keeps no data here (a private window?): the order stays on this page only."}},
    {ViewText::MassToLengthTitle, "massToLengthTitle", {"Длина по массе", "Length from mass"}},
    {ViewText::Mass, "mass", {"Масса", "Mass"}},
    {ViewText::MassUnit, "massUnit", {"Единица массы", "Mass unit"}},
    {ViewText::Kilograms, "kilograms", {"кг", "kg"}},
    {ViewText::Tonnes, "tonnes", {"т", "t"}},
    {ViewText::PieceLength, "pieceLength", {"Длина 1 шт., м", "Piece length, m"}},
    {ViewText::FindLength, "findLength", {"Найти длину", "Find the length"}},
    {ViewText::Metres, "metres", {"Метров", "Metres"}},
    {ViewText::WholePieces, "wholePieces", {"Целых штук", "Whole pieces"}},
    {ViewText::RemainderMetres, "remainderMetres", {"Остаток, м", "Remainder, m"}},
    {ViewText::RemainderMass, "remainderMass", {"Остаток, кг", "Remainder, kg"}},
    // A long order's list, a page at a time; "{a}"-"{b}" the lines shown.
    {ViewText::Pages, "pages", {"Страницы заказа", "Pages of the order"}},
    {ViewText::PreviousPage, "previousPage", {"Предыдущие строки", "Previous lines"}},
    {ViewText::NextPage, "nextPage", {"Следующие строки", "Next lines"}},
    {ViewText::Page, "page", {"Страница", "Page"}},
    {ViewText::PageOf, "pageOf", {"из {p}", "of {p}"}},
    {ViewText::PageShown, "pageShown", {"Строки {a}–{b} из {n}.", "Lines {a}–{b} of {n}."}},
};
// The table's length is taken from its initializer, so this is what catches a value added to
// ViewText at the end without its row.
static_assert(std::size(kViewTexts) == kViewTextCount, "kViewTexts needs one row for each ViewText");

static_assert(TextsInEnumOrder(kViewTexts), "kViewTexts: row n is ViewText n");

// Both values must be real ones, not Count, as the indexes are not checked. For Pieces in English
// it takes row 1, word 1: "Pieces". The view returned points at a literal and stays valid for the
// whole run.
constexpr std::string_view TextOf(ViewText text, Language language)
{
    return kViewTexts[static_cast<std::size_t>(text)].words[static_cast<std::size_t>(language)];
}

// How a line of the order begins, by pipe type, in each language.
struct TypeWords {
    engine::PipeType type;
    std::array<std::string_view, kLanguageCount> words;
};

inline constexpr TypeWords kTypeWords[] = {
    {engine::PipeType::Round, {"Труба круглая", "Round pipe"}},
    {engine::PipeType::Rectangular, {"Труба прямоугольная", "Rectangular pipe"}},
    {engine::PipeType::Square, {"Труба квадратная", "Square pipe"}},
};
static_assert(std::size(kTypeWords) == engine::kPipeTypeCount, "kTypeWords needs one row for each PipeType");

// Asks RowOfPipeType for the row instead of casting the enum, so the table follows the engine's
// own numbering of pipe types.
constexpr bool TypeWordsInTypeOrder()
{
    for (int row = 0; row < engine::kPipeTypeCount; ++row)
        if (engine::RowOfPipeType(kTypeWords[row].type) != row)
            return false;
    return true;
}
static_assert(TypeWordsInTypeOrder(), "kTypeWords: row n is PipeType n");

// The units in a line's sentence.
struct SentenceUnits {
    std::string_view millimetres, metres, pieces, kilograms, pipe;
};

// The rows follow Language and the texts follow the fields of SentenceUnits, both by position. No
// assertion counts these rows: a language added without one would get empty units.
inline constexpr std::array<SentenceUnits, kLanguageCount> kSentenceUnits = {{
    {"мм", "м", "шт.", "кг", "Труба"},
    {"mm", "m", "pcs", "kg", "Pipe"},
}};

}  // namespace truba::orders
