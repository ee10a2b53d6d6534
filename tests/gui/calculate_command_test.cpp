/*
 * Drives a calculation as a user would: Enter chooses the lists and types the fields, Calculate()
 * clicks the button, and the tests read back the result fields or the error box. The tables run
 * through one window per test, so a case starts with whatever the one before left. The cases also
 * pin the order of the work: commas are rewritten before the type is checked, and a negative size
 * is caught before the wall is measured against it.
 */
#include "gui_fixture.h"

namespace {

const char *const kNotANumber = "Возможно в строке ввода НЕ число.";
const QString kBreak = QStringLiteral("\r\n\r\n");

QString SizeError(const char *hint)
{
    return QString::fromUtf8("Синтаксическая ошибка ввода!") + kBreak + QString::fromUtf8(hint);
}

QString WallError(const char *hint)
{
    return QString::fromUtf8("Синтаксическая ошибка ввода стенки !") + kBreak + QString::fromUtf8(hint);
}

struct CalcCase {
    int type;
    int material;
    const char *a, *b, *wall, *length;
    // Decimal symbol the system is made to report. It shapes the results, while the inputs accept
    // point and comma under either.
    const char *separator;
    const char *perMetre;  // results of a run that succeeds
    // Empty where no total is due: with no length, or with one of zero.
    const char *total;
};

class CalculateTest : public MainWindowTest {
protected:
    // Lists come before fields because choosing another type empties A, B and the wall; typed
    // first, those values would be lost. The length survives such a change, so it is typed for
    // each case, an empty string deleting what the last one left.
    void Enter(const CalcCase &c)
    {
        // The window asks for the symbol through the fixture's callback; the event tells the open
        // window that the answer may have changed.
        decimalSymbol = QString::fromUtf8(c.separator);
        QEvent localeChange(QEvent::LocaleChange);
        QApplication::sendEvent(&w(), &localeChange);
        if (c.type != w().cbTip->currentIndex())
            ChooseRow(w().cbTip, c.type);
        if (c.material != w().cbMetall->currentIndex())
            ChooseRow(w().cbMetall, c.material);
        Type(w().edA, QString::fromUtf8(c.a));
        // B is hidden unless the type is rectangular, and a hidden field cannot take the focus for
        // typing.
        if (c.type == 1)
            Type(w().edB, QString::fromUtf8(c.b));
        Type(w().edSt, QString::fromUtf8(c.wall));
        Type(w().edL, QString::fromUtf8(c.length));
    }
};

TEST_F(CalculateTest, WorkedExamples)
{
    // The total is taken from the unrounded mass: 57 by 3.5 gives 4.62 a metre, yet 1000 m give
    // 4618, not 4620. The two results also round differently: one metre of 4 by 0.5 is 0.0432 in
    // the first field and 0.04 in the second. Leading blanks and exponents are read, so 1e2 counts
    // as 100.
    const CalcCase cases[] = {
        {0, 0, "57", "", "3,5", "", ".", "4.62", ""},
        {0, 0, "57", "", "3.5", "12", ".", "4.62", "55.4"},
        {0, 0, "57", "", "3.5", "1000", ".", "4.62", "4618"},
        {0, 0, "57", "", "3.5", "0", ".", "4.62", ""},
        {0, 0, "57", "", "3.5", "0.0", ".", "4.62", ""},
        {0, 0, "4", "", "0.5", "1", ".", "0.0432", "0.04"},
        {0, 0, "10", "", "1", "", ".", "0.222", ""},
        {0, 0, "1420", "", "20", "12", ".", "690.5", "8286"},
        {0, 0, "100000", "", "1000", "", ".", "2.44149E6", ""},
        {0, 0, "  57", "", "3.5", "", ".", "4.62", ""},
        {0, 0, "1e2", "", "3.5", "", ".", "8.33", ""},
        {0, 16, "57", "", "3.5", "", ".", "4.68", ""},
        {0, 25, "108", "", "4", "", ".", "14.82", ""},
        {1, 0, "10", "100", "6", "", ".", "8.75", ""},      // only B is tested against the wall
        {1, 0, "40", "20", "2", "1", ".", "1.70", "1.70"},  // node
        {1, 0, "20", "40", "2", "", ".", "1.70", ""},       // sides put in order
        {1, 16, "40", "20", "2", "", ".", "1.72", ""},
        {2, 0, "50", "", "4", "", ".", "5.56", ""},
        {2, 21, "50", "", "4", "", ".", "2.02", ""},
        {2, 26, "120", "", "8", "", ".", "67.05", ""},
        {0, 0, "57", "", "3,5", "12", ",", "4,62", "55,4"},  // comma locale: written with a comma
        {0, 0, "4", "", "0.5", "1", ",", "0,0432", "0,04"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length + " type " +
            std::to_string(c.type) + " material " + std::to_string(c.material));
        Enter(c);
        const ModalSeen box = Calculate();
        EXPECT_FALSE(box.appeared) << box.text.toStdString();
        EXPECT_EQ(QString::fromUtf8(c.perMetre), w().edPogMass->text());
        EXPECT_EQ(QString::fromUtf8(c.total), w().edMass->text());
    }
}

struct ErrorCase {
    int type;
    const char *a, *b, *wall, *length;
    QString message;
    int field;  // 0 A, 1 B, 2 wall, 3 length
};

TEST_F(CalculateTest, InputErrorsClearAndFocusTheField)
{
    // A wall equal to half the size is refused, as 5 against 10. In 1,5,2 only the first comma
    // becomes a point, and the one left brings the hint about points; 1.5. has no comma and gets
    // the plain hint. With -10 and a wall of 1 the sign is reported, although 1 also exceeds half
    // of -10. Blanks alone are not an empty length but an error.
    const ErrorCase cases[] = {
        {0, "", "", "1", "", SizeError(kNotANumber), 0},
        {0, "1,5,2", "", "1", "", SizeError("Отделяйте дробную часть числа точкой, например: 10.5"), 0},
        {0, "1.5.", "", "1", "", SizeError(kNotANumber), 0},
        {0, "57 ", "", "1", "", SizeError(kNotANumber), 0},
        {0, "57", "", "abc", "", WallError(kNotANumber), 2},
        {0, "57", "", "1,2,3", "", WallError("Отделяйте дробную часть числа точкой, например: 1.4"), 2},
        {0, "10", "", "5", "", QString::fromUtf8("Стенка не может быть больше половины диаметра !"), 2},
        {0, ",", "", "0", "", QString::fromUtf8("Стенка не может быть больше половины диаметра !"), 2},
        {1, "100", "10", "5", "", QString::fromUtf8("Стенка не может быть больше половины высоты!"), 2},
        {1, "100", "x", "5", "", SizeError(kNotANumber), 1},
        {2, "10", "", "5", "", QString::fromUtf8("Стенка не может быть больше половины высоты!"), 2},
        {0, "57", "", "3.5", "abc", QString::fromUtf8("Синтаксическая ошибка ввода длины !"), 3},
        {0, "57", "", "3.5", "   ", QString::fromUtf8("Синтаксическая ошибка ввода длины !"), 3},
        {0, "-10", "", "1", "", QString::fromUtf8("Размер не может быть отрицательным !"), 0},
        {1, "40", "-20", "2", "", QString::fromUtf8("Размер не может быть отрицательным !"), 1},
        {0, "10", "", "-1", "", QString::fromUtf8("Стенка не может быть отрицательной !"), 2},
        {0, "57", "", "3.5", "-2", QString::fromUtf8("Длина не может быть отрицательной !"), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " / " + c.wall + " / " + c.length);
        Enter({c.type, 0, c.a, c.b, c.wall, c.length, ".", "", ""});
        const ModalSeen box = Calculate();
        ASSERT_TRUE(box.appeared);
        EXPECT_EQ("Error", box.title);
        EXPECT_EQ(c.message, box.text);
        EXPECT_EQ(QMessageBox::Critical, box.icon);
        EXPECT_EQ(1, box.buttonCount);
        // Same order as the numbers in ErrorCase::field.
        QLineEdit *const fields[] = {w().edA, w().edB, w().edSt, w().edL};
        EXPECT_EQ("", fields[c.field]->text());
        // The focus returns once the main window is active again, so it is waited for rather than
        // read at once.
        EXPECT_EQ(fields[c.field], SettledFocus(fields[c.field]));
        // The mass per metre is not checked here, since a length error can leave it standing, as a
        // later test shows.
        EXPECT_EQ("", w().edMass->text());
    }
}

TEST_F(CalculateTest, EscClosesTheErrorBoxToo)
{
    Type(w().edA, "abc");
    const ModalSeen box = CloseModalWith([this] { QTest::mouseClick(w().btCalc, Qt::LeftButton); }, Qt::Key_Escape);
    EXPECT_TRUE(box.appeared);
    EXPECT_EQ("", w().edA->text());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
}

TEST_F(CalculateTest, FieldsAreRewrittenWithTheirFirstCommaAsPoint)
{
    Type(w().edA, "57");
    Type(w().edSt, "3,5");
    // Typed once: the type changes below leave the length alone, unlike the other fields.
    Type(w().edL, "1,5");
    ChooseRow(w().cbTip, 1);
    w().edB->setText("2,5");  // hidden, but normalised all the same
    ChooseRow(w().cbTip, 0);  // empties A, B and the wall again
    Type(w().edA, "57");
    Type(w().edSt, "3,5");
    w().edB->setText("2,5");
    Calculate();
    EXPECT_EQ("3.5", w().edSt->text());
    EXPECT_EQ("1.5", w().edL->text());
    EXPECT_EQ("2.5", w().edB->text());
    // 4.618 kg a metre times 1.5 m is 6.927.
    EXPECT_EQ("6.93", w().edMass->text());

    // 122 characters are typed and 101 remain: the 1, the point and 99 digits after it.
    const QString longTail(120, QLatin1Char('7'));
    Type(w().edL, "1," + longTail);
    Calculate();
    EXPECT_EQ("1." + longTail.left(99), w().edL->text());
}

TEST_F(CalculateTest, LengthErrorKeepsMassPerMetreWhenNothingWasRewritten)
{
    Type(w().edA, "57");
    Type(w().edSt, "3.5");
    Calculate();
    ASSERT_EQ("4.62", w().edPogMass->text());
    // None of the fields holds a comma now, so this calculation has nothing to rewrite.
    Type(w().edL, "abc");
    const ModalSeen box = Calculate();
    EXPECT_TRUE(box.appeared);
    EXPECT_EQ("4.62", w().edPogMass->text());
    EXPECT_EQ("", w().edL->text());
    EXPECT_EQ(w().edL, SettledFocus(w().edL));
}

// Text in the type list that names no row leaves no type to compute: the
// user is told and sent back to the list, with every field kept.
TEST_F(CalculateTest, NoTypeRowIsReportedInTheTypeList)
{
    w().cbTip->setFocus();
    QTest::keyClicks(w().cbTip->lineEdit(), "x");  // selects no row and empties A and the wall
    ASSERT_EQ(-1, w().cbTip->currentIndex());
    Type(w().edA, "57");
    Type(w().edSt, "3,5");
    Type(w().edL, "3");
    // A rectangular pipe would be refused for this text; that it survives shows B is not judged
    // while no type is known.
    w().edB->setText("junk");
    const ModalSeen box = Calculate();
    ASSERT_TRUE(box.appeared);
    EXPECT_EQ("Error", box.title);
    EXPECT_EQ(QString::fromUtf8("Выберите тип трубы из списка !"), box.text);
    EXPECT_EQ(QMessageBox::Critical, box.icon);
    EXPECT_EQ(w().cbTip, SettledFocus(w().cbTip));
    EXPECT_EQ(w().cbTip->currentText(), w().cbTip->lineEdit()->selectedText());
    EXPECT_EQ(-1, w().cbTip->currentIndex());
    EXPECT_EQ("57", w().edA->text());
    EXPECT_EQ("3.5", w().edSt->text());  // normalised all the same
    EXPECT_EQ("3", w().edL->text());
    EXPECT_EQ("junk", w().edB->text());
    EXPECT_EQ("", w().edPogMass->text());
    EXPECT_EQ("", w().edMass->text());

    // Typing now replaces the list's text, as the selection promises.
    QTest::keyClicks(QApplication::focusWidget(), "y");
    EXPECT_EQ("y", w().cbTip->currentText());
}

// Numbers beyond the extended range never show INF or NAN.
TEST_F(CalculateTest, OverflowIsReportedNotShown)
{
    // Where both sizes fit the range, the wall stays below half of A, as 1e4929 against 5e4929, so
    // the wall check cannot answer in place of the overflow.
    const struct {
        int type;
        const char *a, *wall, *length;
    } cases[] = {
        {0, "1e5000", "1", ""},                                          // read beyond the range
        {0, "57", "3.5", "1e5000"}, {0, "1e4930", "1e4929", ""},         // the mass overflows
        {2, "1e4931", "1e4930", ""}, {0, "1e4000", "1e3000", "1e4000"},  // the total overflows
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.wall + " / " + c.length);
        w().edPogMass->setText("old");
        Enter({c.type, 0, c.a, "", c.wall, c.length, ".", "", ""});
        // Set again because Enter changes the inputs and may empty the results; the marker must be
        // in place right before the click.
        w().edPogMass->setText("old");
        const ModalSeen box = Calculate();
        ASSERT_TRUE(box.appeared);
        EXPECT_EQ("Floating point overflow.", box.text);
        EXPECT_EQ("old", w().edPogMass->text());             // nothing written
        EXPECT_EQ(QString::fromUtf8(c.a), w().edA->text());  // nothing cleared
        EXPECT_EQ(QString::fromUtf8(c.wall), w().edSt->text());
    }
}

}  // namespace
