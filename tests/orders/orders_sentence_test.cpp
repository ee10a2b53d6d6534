// A line of the order as the page's list reads it, in each language; a mass
// in tonnes for the page's mass to length; and the page's table of texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "orders/line_sentence.h"
#include "orders/order_line.h"
#include "orders/order_view_texts.h"
#include "orders_test_helpers.h"

namespace truba::orders {
namespace {

using testing::Cells;
using testing::LineOf;

// A number and its unit are joined by a no-break space (\u00A0): the page's
// narrow list must not put "шт." or "мм" on a line of its own.
struct SentenceCase {
    Cells cells;
    Language language;
    const char *separator;
    const char *sentence;
};

void ExpectSentences(const SentenceCase *first, const SentenceCase *last)
{
    for (const SentenceCase *c = first; c != last; ++c)
        EXPECT_EQ(c->sentence, LineSentence(LineOf(c->cells), c->language, c->separator))
            << "language " << static_cast<int>(c->language) << ", separator " << c->separator;
}

TEST(LineSentence, EachTypeInEachLanguage)
{
    constexpr Language ru = Language::Russian, en = Language::English;
    const SentenceCase cases[] = {
        {{"круглая", "углеродистая сталь", "57", "", "3.5", "6", "5", ""}, ru, ",",
            "Труба круглая 57×3,5\u00A0мм, углеродистая сталь, 6\u00A0м × 5\u00A0шт."},
        {{"круглая", "углеродистая сталь", "57", "", "3,5", "6", "5", ""}, en, ".",
            "Round pipe 57×3.5\u00A0mm, углеродистая сталь, 6\u00A0m × 5\u00A0pcs"},
        // A round pipe has no side B, whatever its cell holds.
        {{"круглая", "медь", "57", "40", "3,5", "6,5", "2", ""}, ru, ".",
            "Труба круглая 57×3.5\u00A0мм, медь, 6.5\u00A0м × 2\u00A0шт."},
        {{"прямоугольная", "08X18H10T", "60", "40", "3", "6", "2", ""}, ru, ".",
            "Труба прямоугольная 60×40×3\u00A0мм, 08X18H10T, 6\u00A0м × 2\u00A0шт."},
        {{"прямоугольная", "латунь", "20", "15", "1.5", "0.75", "10", ""}, en, ",",
            "Rectangular pipe 20×15×1,5\u00A0mm, латунь, 0,75\u00A0m × 10\u00A0pcs"},
        // A square pipe's side is written twice, as its size is said.
        {{"квадратная", "титан", "50", "", "4", "6,5", "3", ""}, ru, ",",
            "Труба квадратная 50×50×4\u00A0мм, титан, 6,5\u00A0м × 3\u00A0шт."},
        {{"квадратная", "титан", "50", "99", "4", "6,5", "3", ""}, en, ".",
            "Square pipe 50×50×4\u00A0mm, титан, 6.5\u00A0m × 3\u00A0pcs"},
        // The type and material by their numbers or in capitals, the material
        // in Latin look-alike letters: each reads as the list names it.
        {{"3", "дюралюминий", " 40 ", "", " 2 ", " 6 ", " 4 ", ""}, ru, ",",
            "Труба квадратная 40×40×2\u00A0мм, дюралюминий, 6\u00A0м × 4\u00A0шт."},
        {{"1", "1", "57", "", "3.5", "6", "5", ""}, ru, ",",
            "Труба круглая 57×3,5\u00A0мм, углеродистая сталь, 6\u00A0м × 5\u00A0шт."},
        {{"круглая", "МЕДЬ", "57", "", "3.5", "6", "5", ""}, en, ".",
            "Round pipe 57×3.5\u00A0mm, медь, 6\u00A0m × 5\u00A0pcs"},
        {{"КРУГЛАЯ", "медь", "20", "", "2", "1", "1", ""}, en, ",",
            "Round pipe 20×2\u00A0mm, медь, 1\u00A0m × 1\u00A0pcs"},
        // Without a length: the pieces alone.
        {{"круглая", "медь", "57", "", "3,5", "", "4", ""}, ru, ",", "Труба круглая 57×3,5\u00A0мм, медь, 4\u00A0шт."},
        {{"круглая", "медь", "57", "", "3,5", "", "4", ""}, en, ".", "Round pipe 57×3.5\u00A0mm, медь, 4\u00A0pcs"},
    };
    ExpectSentences(std::begin(cases), std::end(cases));
}

TEST(LineSentence, EmptyPiecesAreOne)
{
    constexpr Language ru = Language::Russian, en = Language::English;
    const SentenceCase cases[] = {
        {{"круглая", "медь", "57", "", "3", "6", "", ""}, ru, ",",
            "Труба круглая 57×3\u00A0мм, медь, 6\u00A0м × 1\u00A0шт."},
        {{"круглая", "медь", "57", "", "3", "6", "   ", ""}, en, ",",
            "Round pipe 57×3\u00A0mm, медь, 6\u00A0m × 1\u00A0pcs"},
        {{"круглая", "медь", "57", "", "3", "", "", ""}, ru, ",", "Труба круглая 57×3\u00A0мм, медь, 1\u00A0шт."},
    };
    ExpectSentences(std::begin(cases), std::end(cases));
}

// A line that does not compute still reads as what was typed, so the buyer
// sees which line the message is about.
TEST(LineSentence, FailingLineReadsAsItsCells)
{
    constexpr Language ru = Language::Russian, en = Language::English;
    const SentenceCase cases[] = {
        {{"овальная", "углеродистая сталь", "57", "30", "3", "6", "2", ""}, ru, ",",
            "Труба овальная 57×30×3\u00A0мм, углеродистая сталь, 6\u00A0м × 2\u00A0шт."},
        {{"овальная", "углеродистая сталь", "57", "30", "3,5", "6", "2", ""}, en, ".",
            "Pipe овальная 57×30×3.5\u00A0mm, углеродистая сталь, 6\u00A0m × 2\u00A0pcs"},
        {{"круглая", "сталь 99", "57", "", "3,5", "6", "5", ""}, ru, ",",
            "Труба круглая 57×3,5\u00A0мм, сталь 99, 6\u00A0м × 5\u00A0шт."},
        // Cells that are not numbers stand as typed, separators and all.
        {{"круглая", "медь", "57мм", "", "3,5,1", "шесть", "5 шт", ""}, ru, ".",
            "Труба круглая 57мм×3,5,1\u00A0мм, медь, шесть\u00A0м × 5 шт\u00A0шт."},
        // A wall too thick is still a size.
        {{"круглая", "медь", "57", "", "30", "6", "1", ""}, ru, ",",
            "Труба круглая 57×30\u00A0мм, медь, 6\u00A0м × 1\u00A0шт."},
        // Empty cells leave no gaps nor stray separators.
        {{"", "", "57", "", "3", "6", "", ""}, ru, ",", "Труба 57×3\u00A0мм, 6\u00A0м × 1\u00A0шт."},
        {{"", "", "", "", "", "", "", ""}, en, ".", "Pipe, 1\u00A0pcs"},
    };
    ExpectSentences(std::begin(cases), std::end(cases));
    // The failing lines above do fail: the sentence is not a computed line's.
    EXPECT_FALSE(ComputeLine(LineOf(cases[0].cells)).Ok());
    EXPECT_FALSE(ComputeLine(LineOf(cases[2].cells)).Ok());
}

// A mass line says its mass and, if it has one, its piece length; its pieces
// count for nothing.
TEST(LineSentence, MassLine)
{
    constexpr Language ru = Language::Russian, en = Language::English;
    const SentenceCase cases[] = {
        {{"круглая", "углеродистая сталь", "57", "", "3,5", "12", "", "1000"}, ru, ",",
            "Труба круглая 57×3,5\u00A0мм, углеродистая сталь, 1000\u00A0кг (12\u00A0м)"},
        {{"круглая", "углеродистая сталь", "57", "", "3,5", "12", "7", "1000,5"}, en, ".",
            "Round pipe 57×3.5\u00A0mm, углеродистая сталь, 1000.5\u00A0kg (12\u00A0m)"},
        {{"прямоугольная", "медь", "60", "40", "3", "", "", "250.25"}, ru, ",",
            "Труба прямоугольная 60×40×3\u00A0мм, медь, 250,25\u00A0кг"},
        {{"квадратная", "медь", "50", "", "4", "6", "", "много"}, en, ",",
            "Square pipe 50×50×4\u00A0mm, медь, много\u00A0kg (6\u00A0m)"},
    };
    ExpectSentences(std::begin(cases), std::end(cases));
}

// The page's mass to length in tonnes gives what the same mass in kilograms
// gives, texts and totals alike.
TEST(MassInTonnes, SameAsKilograms)
{
    const struct {
        Cells kg;
        Cells tonnes;
        const char *separator;
    } cases[] = {
        {{"1", "1", "57", "", "3,5", "12", "", "1500"}, {"1", "1", "57", "", "3,5", "12", "", "1,5"}, ","},
        {{"1", "1", "57", "", "3,5", "12", "", "1500"}, {"1", "1", "57", "", "3,5", "12", "", "1.5"}, "."},
        {{"2", "1", "60", "40", "3", "6", "", "2345,6"}, {"2", "1", "60", "40", "3", "6", "", "2,3456"}, ","},
        {{"3", "24", "50", "", "4", "", "", "125"}, {"3", "24", "50", "", "4", "", "", "0,125"}, ","},
        {{"1", "1", "57", "", "3,5", "12", "", "0"}, {"1", "1", "57", "", "3,5", "12", "", "0"}, ","},
    };
    for (const auto &c : cases) {
        testing::WrittenLine kg = testing::Computed(LineOf(c.kg), c.separator, MassUnit::Kilograms);
        testing::WrittenLine tonnes = testing::Computed(LineOf(c.tonnes), c.separator, MassUnit::Tonnes);
        const std::string where = c.tonnes.back() + " t";
        ASSERT_TRUE(kg.ok) << where << ": " << kg.message;
        ASSERT_TRUE(tonnes.ok) << where << ": " << tonnes.message;
        EXPECT_EQ(Direction::Reverse, tonnes.direction) << where;
        EXPECT_EQ(kg.metres, tonnes.metres) << where;
        EXPECT_EQ(kg.wholePieces, tonnes.wholePieces) << where;
        EXPECT_EQ(kg.remainderMetres, tonnes.remainderMetres) << where;
        EXPECT_EQ(kg.remainderMass, tonnes.remainderMass) << where;
        EXPECT_EQ(kg.pieceMass, tonnes.pieceMass) << where;
        // Totals stay in kilograms.
        Totals kgTotals, tonnesTotals;
        kgTotals.Add(kg.result);
        tonnesTotals.Add(tonnes.result);
        EXPECT_EQ(kgTotals.KgText(c.separator), tonnesTotals.KgText(c.separator)) << where;
    }

    // Pinned, so that both cannot be wrong together: 1.5 t of 57 × 3.5 in
    // 12 m pieces is 324.825 m, 27 pieces and 0.825 m over.
    testing::WrittenLine worked =
        testing::Computed(LineOf({"1", "1", "57", "", "3,5", "12", "", "1,5"}), ",", MassUnit::Tonnes);
    EXPECT_EQ("324,825", worked.metres);
    EXPECT_EQ("27", worked.wholePieces);
    EXPECT_EQ("0,825", worked.remainderMetres);
    Totals totals;
    totals.Add(worked.result);
    EXPECT_EQ("1,500", totals.TonnesText(","));

    // Kilograms by default: the files hold kilograms.
    EXPECT_EQ("0,325", testing::Computed(LineOf({"1", "1", "57", "", "3,5", "12", "", "1,5"}), ",").metres);
}

TEST(MassInTonnes, BadMassHasTheKilogramsMessage)
{
    const char *const masses[] = {"пять", "-1", "-0,5", "1,5т", "1e5000"};
    for (const char *mass : masses) {
        const Cells cells{"1", "1", "57", "", "3,5", "12", "", mass};
        const testing::WrittenLine kg = testing::Computed(LineOf(cells), ",", MassUnit::Kilograms);
        const testing::WrittenLine tonnes = testing::Computed(LineOf(cells), ",", MassUnit::Tonnes);
        EXPECT_FALSE(tonnes.ok) << mass;
        EXPECT_EQ(Column::Mass, tonnes.failedColumn) << mass;
        EXPECT_EQ(kg.message, tonnes.message) << mass;
    }

    // A mass that is a number in kilograms (beyond what a line holds) but
    // beyond the range once in tonnes: the overflow message, as for a mass
    // beyond the range in kg.
    const Cells big{"1", "1", "57", "", "3,5", "", "", "1e4930"};
    const testing::WrittenLine kilograms = testing::Computed(LineOf(big), ",", MassUnit::Kilograms);
    EXPECT_FALSE(kilograms.ok);
    EXPECT_EQ(Column::Mass, kilograms.failedColumn);
    EXPECT_NE("Масса, кг: Floating point overflow.", kilograms.message);
    const testing::WrittenLine tonnes = testing::Computed(LineOf(big), ",", MassUnit::Tonnes);
    EXPECT_FALSE(tonnes.ok);
    EXPECT_EQ(Column::Mass, tonnes.failedColumn);
    EXPECT_EQ("Масса, кг: Floating point overflow.", tonnes.message);
}

// The page looks its texts up by key in the language it speaks: a key twice
// or an empty text would show the wrong words or none.
TEST(ViewTexts, EveryKeyOnceWithTextInEachLanguage)
{
    std::set<std::string_view> keys;
    for (const ViewTextRow &row : kViewTexts) {
        EXPECT_FALSE(row.key.empty()) << static_cast<int>(row.text);
        EXPECT_TRUE(keys.insert(row.key).second) << "key twice: " << row.key;
        for (std::size_t language = 0; language < kLanguageCount; ++language)
            EXPECT_FALSE(row.words[language].empty()) << row.key << ", language " << language;
        // The numbers the page puts in are there in every language.
        for (std::string_view slot : {"{n}", "{m}", "{f}"}) {
            const bool inRussian = row.words[0].find(slot) != std::string_view::npos;
            for (std::size_t language = 1; language < kLanguageCount; ++language)
                EXPECT_EQ(inRussian, row.words[language].find(slot) != std::string_view::npos)
                    << row.key << " " << slot << ", language " << language;
        }
    }
    for (const TypeWords &type : kTypeWords)
        for (std::string_view words : type.words)
            EXPECT_FALSE(words.empty());
}

}  // namespace
}  // namespace truba::orders
