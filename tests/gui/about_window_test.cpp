// The About window through its real widgets: its text, how it opens from the
// main window, how it closes, and what it keeps between openings.
#include <QClipboard>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>

#include <QTextLayout>

#include <array>
#include <map>
#include <string_view>

#include "about/about_window.h"
#include "engine/materials.h"
#include "gui_fixture.h"

using namespace truba::engine;
using namespace truba::about;

namespace {

// A whole positive number (every density is one), read off its bits.
qlonglong WholeNumber(Extended value)
{
    return static_cast<qlonglong>(value.Significand() >> (63 - (value.BiasedExponent() - Extended::kBias)));
}

// The text before and after the density lines, as the reader must see it,
// typed independently of the program. The density lines hold the material
// table's facts, which its own test writes out; here they are checked for
// their place and punctuation.
constexpr std::u16string_view kLinesBeforeDensities[] = {
    u"КАК РАСЧИТЫВАЕТСЯ МАССА ТРУБ",
    u"",
    u"Для вычисления массы круглых труб ",
    u"используется формула",
    u"",
    u"m = Pi * ro * S * (D - S) * L",
    u"",
    u"где: Pi = 3.1415926,",
    u"ro - плотность материала трубы,",
    u"S - стенка,",
    u"D - наружный диаметр,",
    u"L - длина трубы.",
    u"",
    u"Используются следующие значения ",
    u"плотностей (кг/м3):",
    u"",
};

constexpr std::u16string_view kLinesAfterDensities[] = {
    u"",
    u"Значения плотностей взяты из книги:",
    u"Ведарин \"Краткий справочник по ",
    u"физике\". М.: Высшая школа, 1976.",
    u"",
    u"",
    u"МАССА ПРЯМОУГОЛЬНЫХ И КВАДРАТНЫХ",
    u"ТРУБ",
    u"",
    u"Масса расчитывается по интерполяционной",
    u"формуле, при этом за узловые точки взяты",
    u"массы труб по ГОСТ 8645-68 \"Трубы стальные ",
    u"прямоугольные\" и ГОСТ 8639-82 \"Трубы ",
    u"стальные квадратные\". Т.о. массы труб со",
    u"стандартными размерами точно соответст-",
    u"вуют ГОСТу.",
    u"",
    u"Для промежуточных размеров (не по ГОСТу)",
    u"расчет согласно формуле из книги:",
    u"Сольмир \"Справочник. Масса одного метра",
    u"труб\". М.: Металлургия, 1966.:",
    u"",
    u"m = Kp * 0.0157 * S * (A + B - 2.86 * S) * L",
    u"",
    u"Kp - коэффициент плотности (1 для угл.стали,",
    u"        ro/7850 - для других материалов)",
    u"m - масса, кг",
    u"S - стенка, мм",
    u"A - большая сторона, мм",
    u"B - меньшая сторона, мм",
    u"L - длина, м.",
};

// The 1-based text line that shows each material row: carbon steel, a blank
// line, the steel grades, a blank line, the other metals.
int LineOfMaterial(int row)
{
    const int first = static_cast<int>(std::size(kLinesBeforeDensities)) + 1;
    if (row <= kCarbonSteel.last)
        return first + row;
    if (row <= kSteelGrades.last)
        return first + 1 + row;
    return first + 2 + row;
}

// What the density line of a row ends with: a comma after carbon steel, the
// space the first grade has always carried, nothing after the other grades,
// commas between the other metals and a full stop after the last.
QString DensityLineEnding(int row)
{
    if (row == kCarbonSteel.first)
        return QStringLiteral(",");
    if (row == kSteelGrades.first)
        return QStringLiteral(" ");
    if (row <= kSteelGrades.last)
        return QString();
    return row == kOtherMetals.last ? QStringLiteral(".") : QStringLiteral(",");
}

QString Str(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class AboutWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        about = w().AboutWindow();
    }

    QStringList MemoLines() const { return about->mmCalc->toPlainText().split(u'\n'); }

    // The whole text: the typed lines around one density line per material.
    static QStringList ExpectedLines()
    {
        QStringList lines;
        for (std::u16string_view line : kLinesBeforeDensities)
            lines << Str(line);
        for (int row = 0; row < kMaterialCount; ++row) {
            if (row == kSteelGrades.first || row == kOtherMetals.first)
                lines << QString();
            const Material &material = kMaterials[static_cast<std::size_t>(row)];
            lines << QString::number(WholeNumber(material.density)) + QStringLiteral(" - ") +
                    QString::fromUtf8(material.name.data(), qsizetype(material.name.size())) + DensityLineEnding(row);
        }
        for (std::u16string_view line : kLinesAfterDensities)
            lines << Str(line);
        return lines;
    }

    struct Opening {
        bool appeared = false;
        bool leftOpen = false;  // `inside` did not close the window
    };

    // Clicks "?" and, once the window runs modally, runs `inside` in it. A
    // window `inside` leaves open is closed so that the test goes on.
    Opening OpenAbout(const std::function<void()> &inside, const std::function<void()> &click = {})
    {
        Opening seen;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || seen.appeared)
                return;
            seen.appeared = true;
            poll.stop();
            EXPECT_EQ(modal, about);
            // Activation follows the show, and focus lands only with it. (A dialog's
            // QWindow counts as active while its parent is, so ask the application.)
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == about; }));
            inside();
            if (about->isVisible()) {
                seen.leftOpen = true;
                about->close();
            }
        });
        poll.start();
        if (click)
            click();
        else
            QTest::mouseClick(w().btAbout, Qt::LeftButton);
        poll.stop();
        return seen;
    }

    // A click that comes from the window system, so a modal window can block it.
    void SystemClick(QWidget *target)
    {
        QWidget *top = target->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, target->mapTo(top, target->rect().center()));
    }

    TfmAbout *about = nullptr;  // the main window's own
};

TEST_F(AboutWindowTest, MemoShowsTheExplanationLineByLine)
{
    const QStringList lines = MemoLines();
    const QStringList expected = ExpectedLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST_F(AboutWindowTest, GradeNamesKeepTheirMixedAlphabets)
{
    const QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), ExpectedLines().size());
    // Letters outside ASCII in the grade lines; every other grade is pure Latin.
    const std::map<int, QList<char16_t>> expected{
        {LineOfMaterial(1), {0x0425, 0x041D}},
        {LineOfMaterial(2), {0x0414}},
        {LineOfMaterial(11), {0x0411}},
    };
    for (int line = LineOfMaterial(kSteelGrades.first); line <= LineOfMaterial(kSteelGrades.last); ++line) {
        QList<char16_t> outside;
        for (QChar c : lines[line - 1])
            if (c.unicode() > 0x7F)
                outside << c.unicode();
        const auto it = expected.find(line);
        EXPECT_EQ(outside, it == expected.end() ? QList<char16_t>{} : it->second) << "line " << line;
    }
    // Quotes are the plain ASCII ones, never typographic.
    const QString text = about->mmCalc->toPlainText();
    for (char16_t quote : {u'\u201C', u'\u201D', u'\u201E', u'\u00AB', u'\u00BB'})
        EXPECT_FALSE(text.contains(QChar(quote)));
    EXPECT_EQ(text.count(u'"'), 8);
}

TEST_F(AboutWindowTest, EveryMaterialLineMatchesTheMaterialTable)
{
    const QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), ExpectedLines().size());
    for (int row = 0; row < kMaterialCount; ++row) {
        const Material &material = kMaterials[row];
        const QString prefix = QString::number(WholeNumber(material.density)) + QStringLiteral(" - ") +
            QString::fromUtf8(material.name.data(), qsizetype(material.name.size()));
        const QString &line = lines[LineOfMaterial(row) - 1];
        EXPECT_TRUE(line.startsWith(prefix)) << "row " << row << ": " << line.toStdString();
        EXPECT_LE(line.size() - prefix.size(), 1) << "row " << row;
    }
}

TEST_F(AboutWindowTest, WindowAndControlsHaveTheirPlaces)
{
    EXPECT_EQ(about->windowTitle(), QString::fromUtf8("труба: калькулятор."));
    EXPECT_EQ(about->size(), QSize(393, 308));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(
        flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(about->font(), WindowFont());

    EXPECT_EQ(about->bvA->geometry(), QRect(4, 248, 384, 2));
    EXPECT_EQ(about->bvA->frameShape(), QFrame::HLine);
    EXPECT_EQ(about->bvA->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(about->mmCalc->geometry(), QRect(0, 8, 385, 250));
    EXPECT_EQ(about->mmCalc->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(about->btOK->geometry(), QRect(312, 272, 65, 25));
    EXPECT_EQ(about->btOK->text(), QStringLiteral("OK"));

    // The memo covers the bevel; only the bevel's last pixels show on its right.
    QWidget *overBevel = about->childAt(200, 249);
    EXPECT_TRUE(overBevel == about->mmCalc || about->mmCalc->isAncestorOf(overBevel));
    EXPECT_EQ(about->childAt(386, 249), about->bvA);
}

TEST_F(AboutWindowTest, ClickingQuestionMarkOpensTheWindowModallyAndOkClosesIt)
{
    const Opening seen = OpenAbout([&] {
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), QString::fromUtf8("труба: калькулятор."));
        EXPECT_EQ(QApplication::focusWidget(), about->mmCalc);
        QTest::mouseClick(about->btOK, Qt::LeftButton);
        EXPECT_FALSE(about->isVisible());
    });
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(seen.leftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AboutWindowTest, MainWindowTakesNoInputWhileTheWindowIsOpen)
{
    w().edA->setFocus();
    const QString before = w().edA->text();
    const Opening seen = OpenAbout(
        [&] {
            QSignalSpy clicks(w().btAbout, &QPushButton::clicked);
            SystemClick(w().btAbout);
            QTest::keyClick(w().windowHandle(), Qt::Key_5);
            EXPECT_EQ(clicks.count(), 0);
            EXPECT_EQ(w().edA->text(), before);
            EXPECT_EQ(QApplication::activeModalWidget(), about);
            QTest::mouseClick(about->btOK, Qt::LeftButton);
        },
        [&] { SystemClick(w().btAbout); });  // the same click, unblocked, opens it
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(seen.leftOpen);
}

TEST_F(AboutWindowTest, KeysCloseOnlyThroughTheButton)
{
    const Opening seen = OpenAbout([&] {
        QTest::keyClick(about->mmCalc, Qt::Key_Escape);
        EXPECT_TRUE(about->isVisible()) << "Esc closed the window";
        QTest::keyClick(about->mmCalc, Qt::Key_Return);
        QTest::keyClick(about->mmCalc, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(about->isVisible()) << "Enter in the memo closed the window";

        QTest::keyClick(about->mmCalc, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), about->btOK);
        QTest::keyClick(about->btOK, Qt::Key_Escape);
        EXPECT_TRUE(about->isVisible()) << "Esc on the button closed the window";
        QTest::keyClick(about->btOK, Qt::Key_Return);
        EXPECT_FALSE(about->isVisible()) << "Enter on the focused button did not press it";
    });
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(seen.leftOpen);
}

TEST_F(AboutWindowTest, TitleBarCloseHidesTheWindowAndEndsTheModalState)
{
    QPointer<TfmAbout> kept(about);
    const Opening seen = OpenAbout([&] {
        about->close();
        EXPECT_FALSE(about->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    });
    EXPECT_TRUE(seen.appeared);
    EXPECT_FALSE(seen.leftOpen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(kept.data(), about) << "closing destroyed the window";
}

// Start-up builds no About window; the first "?" builds the one window that
// every later opening shows again, and it goes with the main window.
TEST_F(AboutWindowTest, FirstOpeningBuildsTheOneWindowForTheRun)
{
    Open();  // a main window that has opened no About window yet
    about = nullptr;
    ASSERT_FALSE(w().AboutWindowBuilt());
    QPointer<QWidget> first;
    const auto closeIt = [&] {
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (!first)
                    first = modal;
                EXPECT_EQ(first.data(), modal);
                EXPECT_EQ(static_cast<QWidget *>(w().AboutWindow()), modal);
                modal->close();
            }
        });
        poll.start();
        QTest::mouseClick(w().btAbout, Qt::LeftButton);
    };
    closeIt();
    ASSERT_TRUE(first);
    EXPECT_EQ(&w(), first->parentWidget());
    closeIt();
    EXPECT_TRUE(first);
    window.reset();
    EXPECT_FALSE(first);
}

TEST_F(AboutWindowTest, TypingIntoTheMemoChangesNothing)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    const QString text = about->mmCalc->toPlainText();
    OpenAbout([&] {
        QPlainTextEdit *memo = about->mmCalc;
        QTest::keyClicks(memo, QStringLiteral("abc 123"));
        for (int key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab})
            QTest::keyClick(memo, static_cast<Qt::Key>(key));
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(memo->toPlainText(), text);
    });
    EXPECT_EQ(about->mmCalc->toPlainText(), text);
}

// Suites named *FontTest pin captions to the Linux font's metrics (Liberation
// Sans 11 px through FreeType); the Wine run leaves them out by that name.
using AboutWindowFontTest = AboutWindowTest;

TEST_F(AboutWindowFontTest, TheReaderCanSelectAndCopyWithTheKeyboard)
{
    OpenAbout([&] {
        QPlainTextEdit *memo = about->mmCalc;
        QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_Down);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), Str(kLinesBeforeDensities[2]));
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
}

TEST_F(AboutWindowFontTest, EveryLineFitsTheMemoWithoutWrapping)
{
    OpenAbout([&] {
        QPlainTextEdit *memo = about->mmCalc;
        const QFontMetrics metrics(memo->font());
        const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
        for (const QString &line : MemoLines())
            EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
        // The memo lays out only what it shows; lay out every line to count its rows.
        auto *layout = qobject_cast<QPlainTextDocumentLayout *>(memo->document()->documentLayout());
        ASSERT_NE(layout, nullptr);
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            layout->ensureBlockLayout(block);
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        }
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
}

TEST_F(AboutWindowTest, ReopeningKeepsScrollPositionAndSelection)
{
    int scrolled = -1;
    QTextCursor selection;
    OpenAbout([&] {
        QPlainTextEdit *memo = about->mmCalc;
        // Select a word near the end so the memo scrolls down to show it.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        scrolled = memo->verticalScrollBar()->value();
        selection = memo->textCursor();
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
    ASSERT_GT(scrolled, 0);
    ASSERT_TRUE(selection.hasSelection());

    const Opening again = OpenAbout([&] {
        EXPECT_EQ(QApplication::activeModalWidget(), about);
        EXPECT_EQ(about->mmCalc->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(about->mmCalc->textCursor().anchor(), selection.anchor());
        EXPECT_EQ(about->mmCalc->textCursor().position(), selection.position());
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
    EXPECT_TRUE(again.appeared);
}

TEST_F(AboutWindowTest, FirstOpeningIsCentredOnTheScreenLaterOnesKeepTheUsersPlace)
{
    // Away from the screen centre, so centring over the main window would show.
    w().move(w().screen()->availableGeometry().topLeft());
    const QRect screen = w().screen()->availableGeometry();
    QPoint moved;
    OpenAbout([&] {
        const QPoint centre = about->frameGeometry().center();
        EXPECT_LE((centre - screen.center()).manhattanLength(), 2)
            << centre.x() << "," << centre.y() << " vs " << screen.center().x() << "," << screen.center().y();
        moved = about->pos() + QPoint(37, -21);
        about->move(moved);
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
    OpenAbout([&] {
        EXPECT_EQ(about->pos(), moved);
        QTest::mouseClick(about->btOK, Qt::LeftButton);
    });
}

TEST(AboutWindowPlace, CentresInTheAreaOrKeepsItsTopLeftEdges)
{
    struct Case {
        QRect area;
        QSize window;
        QPoint place;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {393, 308}, {315, 230}},
        {{1920, 40, 1280, 984}, {393, 308}, {2363, 378}},  // second screen, task bar on top
        {{0, 0, 300, 768}, {393, 308}, {0, 230}},          // too narrow
        {{0, 0, 1024, 200}, {393, 308}, {315, 0}},         // too low
        {{-800, -600, 200, 100}, {393, 308}, {-800, -600}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CentredPlace(c.area, c.window), c.place) << c.area.x() << "," << c.area.y();
}

}  // namespace
