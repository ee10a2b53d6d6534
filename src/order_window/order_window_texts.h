/*
 * Holds the window's words in one constexpr table and looks them up by position. TextOf uses an
 * enumerator's value as the row number without searching, which works only while table and enum
 * run in the same order. Two static_asserts check the length and the order at compile time, so a
 * text added on one side alone does not build.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace truba::order_window {

// The order window's own texts, one row per text; the columns' names, the
// totals' labels and every message of a line come from the orders layer.
// "%1" and "%2" stand for what the window puts in.
enum class WindowText {
    ProgramName,
    Untitled,
    FileMenu,
    New,
    Open,
    Save,
    SaveAs,
    Quit,
    EditMenu,
    Undo,
    Redo,
    AddLine,
    InsertLine,
    DuplicateLines,
    DeleteLines,
    ClearCells,
    Copy,
    Paste,
    EditCell,
    LineCounts,
    TotalsName,
    TableName,
    FileFilter,
    SaveQuestion,
    SaveAnswer,
    DiscardAnswer,
    CancelAnswer,
    OpenFailed,
    SaveFailed,
    // Not a text but the number of them, 29 with ProgramName at 0. It has to stay last, and TextOf
    // must not be given it: row 29 is past the table's end.
    Count,
};

struct WindowTextRow {
    WindowText text;
    std::string_view words;
};

inline constexpr WindowTextRow kWindowTexts[] = {
    {WindowText::ProgramName, "Заказ труб"},
    {WindowText::Untitled, "Новый заказ"},
    {WindowText::FileMenu, "&Файл"},
    {WindowText::New, "&Создать"},
    {WindowText::Open, "&Открыть…"},
    {WindowText::Save, "&Сохранить"},
    {WindowText::SaveAs, "Сохранить &как…"},
    {WindowText::Quit, "&Выход"},
    {WindowText::EditMenu, "&Правка"},
    {WindowText::Undo, "&Отменить"},
    {WindowText::Redo, "&Повторить"},
    {WindowText::AddLine, "&Добавить строку"},
    {WindowText::InsertLine, "&Вставить строку"},
    {WindowText::DuplicateLines, "Ду&блировать строки"},
    {WindowText::DeleteLines, "&Удалить строки"},
    {WindowText::ClearCells, "О&чистить ячейки"},
    {WindowText::Copy, "&Копировать"},
    {WindowText::Paste, "Вст&авить"},
    {WindowText::EditCell, "Ввод в ячейку"},
    {WindowText::LineCounts, "Строк: %1, с ошибками: %2"},
    {WindowText::TotalsName, "Итого по заказу"},
    {WindowText::TableName, "Строки заказа"},
    {WindowText::FileFilter, "Заказы (*.csv);;Все файлы (*)"},
    {WindowText::SaveQuestion, "Сохранить изменения в заказе «%1»?"},
    {WindowText::SaveAnswer, "Сохранить"},
    {WindowText::DiscardAnswer, "Не сохранять"},
    {WindowText::CancelAnswer, "Отмена"},
    {WindowText::OpenFailed, "Файл «%1» не открыт: %2"},
    {WindowText::SaveFailed, "Файл «%1» не сохранен: %2"},
};
static_assert(std::size(kWindowTexts) == static_cast<std::size_t>(WindowText::Count),
    "kWindowTexts needs one row for each WindowText");

// The length check alone would miss two rows swapped or one repeated. With New (3) and Open (4)
// swapped, row 3 holds 4 and the answer is false.
constexpr bool WindowTextsInEnumOrder()
{
    for (std::size_t row = 0; row < std::size(kWindowTexts); ++row)
        if (static_cast<std::size_t>(kWindowTexts[row].text) != row)
            return false;
    return true;
}
static_assert(WindowTextsInEnumOrder(), "kWindowTexts: row n is WindowText n");

constexpr std::string_view TextOf(WindowText text)
{
    // No range check at run time; the index is right because of the two assertions above.
    return kWindowTexts[static_cast<std::size_t>(text)].words;
}

}  // namespace truba::order_window
