/*
 * Each test brings the window to a known pair of results, changes one thing and reads the two
 * result fields again. The mass per metre is in edPogMass and the total in edMass. The results are
 * asserted to be there before the change, so an empty field afterwards means that the change
 * cleared it. The tests go through the fixture's typing, choosing and clicking helpers rather than
 * calling the calculation itself.
 */
#include "gui_fixture.h"

namespace {

class ResultClearingTest : public MainWindowTest {
protected:
    // A failed ASSERT leaves only this helper, and the calling test goes on. The expected texts
    // follow decimalSymbol, so the helper also serves the test that switches to a comma.
    void CalculateRoundWithLength()
    {
        Type(w().edA, "57");
        Type(w().edSt, "3.5");
        Type(w().edL, "12");
        Calculate();
        ASSERT_EQ(QString("4.62").replace(".", decimalSymbol), w().edPogMass->text());
        ASSERT_EQ(QString("55.4").replace(".", decimalSymbol), w().edMass->text());
    }
};

TEST_F(ResultClearingTest, EachInputClearsTheResultsThatDependOnIt)
{
    const struct {
        const char *what;
        std::function<void(ResultClearingTest &)> change;
        // True for the length alone: 12 m enters the total of 55.4 but not the 4.62 per metre.
        bool perMetreKept;
    } cases[] = {
        {"type A",
            [](ResultClearingTest &t) {
                t.w().edA->setFocus();
                QTest::keyClicks(t.w().edA, "1");
            },
            false},
        {"type wall",
            [](ResultClearingTest &t) {
                t.w().edSt->setFocus();
                QTest::keyClick(t.w().edSt, Qt::Key_Backspace);
            },
            false},
        {"type length",
            [](ResultClearingTest &t) {
                t.w().edL->setFocus();
                QTest::keyClicks(t.w().edL, "0");
            },
            true},
        {"material", [](ResultClearingTest &t) { t.ChooseRow(t.w().cbMetall, 3); }, false},
        {"type switch", [](ResultClearingTest &t) { t.ClickScheme(100); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The same window runs through all cases, and the last two leave another material or type
        // behind. Without going back to row 0 in both lists the next case would not start from
        // 4.62.
        ChooseRow(w().cbTip, 0);
        ChooseRow(w().cbMetall, 0);
        CalculateRoundWithLength();
        c.change(*this);
        EXPECT_EQ(c.perMetreKept ? "4.62" : "", w().edPogMass->text());
        EXPECT_EQ("", w().edMass->text());
    }
}

TEST_F(ResultClearingTest, EditingSideBClearsBothResults)
{
    // Side B is shown only in the rectangular layout, which a click at x = 100 selects.
    ClickScheme(100);
    Type(w().edA, "40");
    Type(w().edB, "20");
    Type(w().edSt, "2");
    Type(w().edL, "1");
    Calculate();
    ASSERT_EQ("1.70", w().edPogMass->text());
    QTest::keyClicks(w().edB, "5");
    EXPECT_EQ("", w().edPogMass->text());
    EXPECT_EQ("", w().edMass->text());
}

TEST_F(ResultClearingTest, SelectingTheSameMaterialAgainClearsNothing)
{
    CalculateRoundWithLength();
    ChooseRow(w().cbMetall, 0);
    EXPECT_EQ("4.62", w().edPogMass->text());
}

TEST_F(ResultClearingTest, RewriteBeforeNewResultsAndRejectedLengthClearsTotal)
{
    CalculateRoundWithLength();
    // Calculate writes "3,5" back as "3.5". That rewrite is itself an edit of an input, so it has
    // to come before the results are written, or it would wipe them.
    Type(w().edSt, "3,5");
    Calculate();
    EXPECT_EQ("3.5", w().edSt->text());
    EXPECT_EQ("4.62", w().edPogMass->text());
    EXPECT_EQ("55.4", w().edMass->text());

    Type(w().edL, "x");
    Calculate();
    EXPECT_EQ("", w().edMass->text());
}

TEST_F(ResultClearingTest, CopyPutsExactlyTheFieldsText)
{
    // The symbol is set before the event, as the window takes it up while handling the locale
    // change. sendEvent returns only after that handling, so the calculation below already writes
    // commas.
    decimalSymbol = ",";
    QEvent localeChange(QEvent::LocaleChange);
    QApplication::sendEvent(&w(), &localeChange);
    CalculateRoundWithLength();
    QClipboard *clipboard = QApplication::clipboard();

    QTest::mouseClick(w().btCopyMP, Qt::LeftButton);
    EXPECT_EQ("4,62", clipboard->text());
    QTest::mouseClick(w().btCopyMR, Qt::LeftButton);
    EXPECT_EQ("55,4", clipboard->text());
    EXPECT_EQ("4,62", w().edPogMass->text());  // copying clears nothing
    EXPECT_EQ("55,4", w().edMass->text());
    EXPECT_EQ(w().edMass->text(), w().edMass->selectedText());

    // Emptying the length clears the total. The clipboard is given a text first, so that a copy of
    // the empty field would show.
    Type(w().edL, "");
    clipboard->setText("kept");
    QTest::mouseClick(w().btCopyMR, Qt::LeftButton);  // empty field copies nothing
    EXPECT_EQ("kept", clipboard->text());
}

}  // namespace
