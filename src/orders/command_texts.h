/*
 * Holds the wording that a command-line tool shows in Russian or English: table headings and
 * units, the pieces of a totals line, the headings of a table of standard sizes, and the help
 * text. An enumerator's value is the index of its row in one constant table, and the language is
 * the index of the string within that row. A lookup is therefore two array accesses with no search
 * and no state to set up. Compile-time checks tie the table to the enumeration, so an entry added
 * to one needs its counterpart at the same place in the other.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "orders/order_view_texts.h"

namespace truba::orders {

// The texts of the order command truba-calc that follow the user's language:
// its help, the terminal table's headings and its totals line. The order
// file's columns and the messages of its lines (order_texts.h) stay Russian
// in every language, so a file's bytes never depend on the user's locale.
enum class CommandText {
    // The order's table: a heading, and below it the unit where it has one.
    LineHeading,
    TypeHeading,
    MaterialHeading,
    SizeHeading,
    // Kept apart from the heading because it goes on the line below it. Headings that need no
    // separate unit carry it in their own words, as PerMetreHeading does with "kg/m".
    MillimetreUnit,
    LengthHeading,
    MetreUnit,
    PiecesHeading,
    PerMetreHeading,
    KilogramUnit,
    PieceHeading,
    MassHeading,
    MetresHeading,
    WholePiecesHeading,
    // Differs from PiecesHeading in English only by its small letter ("pcs" against "Pcs"), but in
    // Russian the two are different words, so neither can stand in for the other.
    PieceUnit,
    RemainderHeading,
    CostHeading,
    RoubleUnit,
    VatHeading,
    RuleHeading,
    // The totals line: TotalsStart kg TotalsKg t TotalsTonnes n TotalsFailed m
    TotalsStart,
    TotalsKg,
    // Closes one number and introduces the next: the tonne unit belongs to the number before it,
    // the word for lines to the number after it. A change to the order of the numbers has to
    // change these strings too.
    TotalsTonnes,
    TotalsFailed,
    // An order with prices goes on: TotalsCost c TotalsVat v TotalsRoubles
    TotalsCost,
    // Starts with the currency of the cost before it and says that the VAT is included, so v is a
    // part of c and not an addition to it. With a cost of 1200 and VAT of 200 the English ending
    // is "; cost 1200 RUB, VAT included 200 RUB".
    TotalsVat,
    TotalsRoubles,
    // The table of standard sizes (--nodes).
    NodeStandard,
    // The headings of this table hold their units after a comma, so unlike the order's table it
    // needs no separate unit entries.
    NodeA,
    NodeB,
    NodeWall,
    NodeTableMass,
    NodeFormulaMass,
    NodeDifference,
    // {types}: the type list's rows; {typeCount}, {materialCount}, {material}:
    // the tables' counts and the first material.
    Help,
    // Must stay last: its value is the number of texts before it, and it has no row of its own. A
    // new text goes above it, with its row at the same position in kCommandTexts.
    Count,
};

// Correct only while the enumerators take their default values, from zero upwards without gaps.
inline constexpr std::size_t kCommandTextCount = static_cast<std::size_t>(CommandText::Count);

// The row repeats its enumerator, though a lookup never reads it, so that the order of the table
// can be checked against the enumeration at compile time.
struct CommandTextRow {
    CommandText text;
    // The views point at string literals, which last as long as the program, so nothing here owns
    // or frees text. Give each row a string for every language: std::array fills a missing one
    // with an empty view rather than rejecting it.
    std::array<std::string_view, kLanguageCount> words;  // Russian, English
};

// Cyrillic letters take two bytes each in UTF-8, so a view's size is not its width on screen:
// "Тип" is 3 characters but 6 bytes, and alignment has to count characters. The help strings keep
// their {names} in braces until they are replaced, and they contain a percent sign, so they cannot
// serve as printf formats.
inline constexpr CommandTextRow kCommandTexts[] = {
    {CommandText::LineHeading, {"№", "No."}},
    {CommandText::TypeHeading, {"Тип", "Type"}},
    {CommandText::MaterialHeading, {"Материал", "Material"}},
    {CommandText::SizeHeading, {"Размер", "Size"}},
    {CommandText::MillimetreUnit, {"мм", "mm"}},
    {CommandText::LengthHeading, {"Длина", "Len."}},
    {CommandText::MetreUnit, {"м", "m"}},
    {CommandText::PiecesHeading, {"Штук", "Pcs"}},
    {CommandText::PerMetreHeading, {"кг/м", "kg/m"}},
    {CommandText::KilogramUnit, {"кг", "kg"}},
    {CommandText::PieceHeading, {"кг/шт.", "kg/pc"}},
    {CommandText::MassHeading, {"Масса", "Mass"}},
    {CommandText::MetresHeading, {"Метров", "Metres"}},
    {CommandText::WholePiecesHeading, {"Целых", "Whole"}},
    {CommandText::PieceUnit, {"шт.", "pcs"}},
    {CommandText::RemainderHeading, {"Ост.", "Left"}},
    {CommandText::CostHeading, {"Стоимость", "Cost"}},
    {CommandText::RoubleUnit, {"руб", "RUB"}},
    {CommandText::VatHeading, {"НДС", "VAT"}},
    {CommandText::RuleHeading, {"Правило или ошибка", "Rule or error"}},
    {CommandText::TotalsStart, {"Итого: ", "Total: "}},
    {CommandText::TotalsKg, {" кг, ", " kg, "}},
    {CommandText::TotalsTonnes, {" т; строк ", " t; lines "}},
    {CommandText::TotalsFailed, {", с ошибкой ", ", failed "}},
    {CommandText::TotalsCost, {"; стоимость ", "; cost "}},
    {CommandText::TotalsVat, {" руб, в т.ч. НДС ", " RUB, VAT included "}},
    {CommandText::TotalsRoubles, {" руб", " RUB"}},
    {CommandText::NodeStandard, {"ГОСТ", "GOST"}},
    {CommandText::NodeA, {"A, мм", "A, mm"}},
    {CommandText::NodeB, {"B, мм", "B, mm"}},
    {CommandText::NodeWall, {"Стенка, мм", "Wall, mm"}},
    {CommandText::NodeTableMass, {"По ГОСТ, кг/м", "GOST, kg/m"}},
    {CommandText::NodeFormulaMass, {"По формуле, кг/м", "Formula, kg/m"}},
    {CommandText::NodeDifference, {"Разница, %", "Difference, %"}},
    {CommandText::Help,
        {"Использование: truba-calc [ПАРАМЕТР]... [ФАЙЛ]\n"
         "Теоретическая масса металлических труб для всего заказа: читает файл заказа\n"
         "(CSV; стандартный ввод, если ФАЙЛ не задан или задан -) и записывает его\n"
         "рассчитанным: файлом заказа или, на терминале, таблицей с итогом.\n"
         "\n"
         "Вывод:\n"
         "  -o, --output=ФАЙЛ        записать в ФАЙЛ, а не на стандартный вывод; ФАЙЛ\n"
         "                           заменяется, только когда записан целиком, и может\n"
         "                           быть самим файлом заказа\n"
         "      --format=csv|table   файл заказа или таблица (по умолчанию таблица на\n"
         "                           терминале, файл заказа в остальных случаях)\n"
         "      --separator=;|,|tab  разделитель файла заказа (по умолчанию ;)\n"
         "      --decimal-point      результаты с десятичной точкой (по умолчанию запятая)\n"
         "      --encoding=utf-8|windows-1251\n"
         "                           кодировка файла заказа (по умолчанию UTF-8 с BOM)\n"
         "\n"
         "Одна строка из параметров вместо файла:\n"
         "  -t, --type=ТИП           {types}\n"
         "                           или номер 1-{typeCount} (по умолчанию 1)\n"
         "  -m, --material=МАТЕРИАЛ  название из списка материалов или номер\n"
         "                           1-{materialCount} (по умолчанию 1: {material})\n"
         "  -a, --size-a=ММ          диаметр, сторона A или сторона\n"
         "  -b, --size-b=ММ          сторона B прямоугольной трубы\n"
         "  -s, --wall=ММ            стенка\n"
         "  -l, --length=М           длина одной штуки\n"
         "  -n, --pieces=N           штук (по умолчанию 1)\n"
         "  -M, --mass=КГ            масса: сколько в ней метров, а с длиной - целых\n"
         "                           штук и остаток\n"
         "      --price-per-tonne=РУБ\n"
         "      --price-per-metre=РУБ\n"
         "      --price-per-piece=РУБ\n"
         "                           цена за тонну (массы строки), за метр или за штуку,\n"
         "                           с НДС; у строки не больше одной цены\n"
         "      --vat=%              ставка НДС в цене, меньше 100 (по умолчанию без НДС)\n"
         "\n"
         "      --nodes              стандартные размеры ГОСТ 8645-68 и ГОСТ 8639-82 с\n"
         "                           массой по таблице, по формуле и разницей в процентах\n"
         "  -h, --help               эта справка\n"
         "  -V, --version            версия\n"
         "\n"
         "Код возврата: 0 - все строки рассчитаны, 1 - строка с ошибкой (каждая ошибка -\n"
         "строка на стандартном выводе ошибок), 2 - ошибка в параметрах или файл не\n"
         "прочитан либо не записан (с причиной).\n",
            "Usage: truba-calc [OPTION]... [FILE]\n"
            "Theoretical mass of metal pipes, for a whole order: reads an order file (CSV;\n"
            "standard input when FILE is absent or -) and writes it back computed, as the\n"
            "order file or, on a terminal, as a table with totals.\n"
            "\n"
            "Output:\n"
            "  -o, --output=FILE        write to FILE instead of standard output; FILE is\n"
            "                           replaced only once it is written whole, and may be\n"
            "                           the order file itself\n"
            "      --format=csv|table   the order file, or an aligned table (default: a table\n"
            "                           on a terminal, the order file elsewhere)\n"
            "      --separator=;|,|tab  the order file's separator (default ;)\n"
            "      --decimal-point      results with a decimal point (default: a comma)\n"
            "      --encoding=utf-8|windows-1251\n"
            "                           the order file's encoding (default UTF-8 with BOM)\n"
            "\n"
            "One line from options instead of a file:\n"
            "  -t, --type=TYPE          {types} or 1-{typeCount} (default 1)\n"
            "  -m, --material=MATERIAL  a name of the material list or its number\n"
            "                           1-{materialCount} (default 1: {material})\n"
            "  -a, --size-a=MM          diameter, side A or side\n"
            "  -b, --size-b=MM          side B of a rectangular pipe\n"
            "  -s, --wall=MM            wall\n"
            "  -l, --length=M           length of a piece\n"
            "  -n, --pieces=N           pieces (default 1)\n"
            "  -M, --mass=KG            a mass: the metres in it and, with a length, the\n"
            "                           whole pieces and the remainder\n"
            "      --price-per-tonne=RUB\n"
            "      --price-per-metre=RUB\n"
            "      --price-per-piece=RUB\n"
            "                           the price of a tonne (of the line's mass), a metre\n"
            "                           or a piece, VAT included; one price at most\n"
            "      --vat=%              the VAT rate in the price, below 100 (default none)\n"
            "\n"
            "      --nodes              the standard sizes of GOST 8645-68 and GOST 8639-82\n"
            "                           with their tabulated mass, the formula's and the\n"
            "                           difference in per cent\n"
            "  -h, --help               this help\n"
            "  -V, --version            the version\n"
            "\n"
            "Exit status: 0 when every line computed, 1 when a line failed (each failure\n"
            "one line on standard error), 2 for a usage error or a file that could not be\n"
            "read or written (with the reason).\n"}},
};
// The array's length comes from its initializer, so a forgotten row would only make it shorter,
// and looking up the last enumerator would read past its end. This stops the build instead.
static_assert(std::size(kCommandTexts) == kCommandTextCount, "kCommandTexts needs one row for each CommandText");

// The count alone would not notice two rows that changed places, which would show one text under
// the name of another.
static_assert(TextsInEnumOrder(kCommandTexts), "kCommandTexts: row n is CommandText n");

// Usable in constant expressions as well as at run time. The text must be a real entry, not Count,
// whose index is one past the last row; there is no check at run time.
constexpr std::string_view TextOf(CommandText text, Language language)
{
    // MetreUnit is the seventh enumerator, so its value 6 picks the row {"м", "m"}; language index
    // 0 then gives "м" and 1 gives "m".
    return kCommandTexts[static_cast<std::size_t>(text)].words[static_cast<std::size_t>(language)];
}

}  // namespace truba::orders
