/*
 * Pins how the main window looks and answers: positions, captions, hints, fonts, tab order, keys,
 * lists, pictures and what a screen reader is told. kAtStart is the central table, one row per
 * control, and serves both the geometry check and the hint check. Some tests compare the window
 * with the program's own tables of materials and control texts and so follow a change there, while
 * the literals written here have to be changed by hand.
 */
#include <QAccessible>

#include "engine/materials.h"
#include "gui_fixture.h"
#include "ui/lockout.h"
#include "ui/window_texts.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyle>

using namespace truba::ui;

namespace {

// One row of the start layout. The control is given as a function because the table is built
// before any window exists, and each test opens a new one.
struct ControlAtStart {
    const char *name;
    std::function<QWidget *(TfmMain &)> control;
    QRect geometry;  // labels: width 0, sized to their caption
    bool visible;
    const char *text;
};

// Reads what a control shows, whatever its class. Classes not listed give a null QString, which
// compares equal to the empty text in the table.
QString TextOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *button = qobject_cast<QPushButton *>(widget))
        return button->text();
    if (auto *list = qobject_cast<QComboBox *>(widget))
        return list->currentText();
    return {};
}

using W = TfmMain;
// Fills the first two members of ControlAtStart, so the name in a failure message cannot differ
// from the member that was looked up.
#define CONTROL(name) #name, [](W & w) -> QWidget * { return reinterpret_cast<QWidget *>(w.name); }

// Pixels within the window. The hidden notice shares its place, (8, 80), with the row for A, and B
// has a row of its own at 104 that stays blank in the round layout. The picture ends at 280 + 116
// = 396 and the bar below it at 398 + 4 = 402, inside a window 403 high.
const ControlAtStart kAtStart[] = {
    {CONTROL(btAlwaysOnTop), {193, 0, 16, 15}, true, "|"},
    {CONTROL(lbPlease), {8, 8, 0, 13}, true, "Исходные данные для трубы:"},
    {CONTROL(cbTip), {80, 32, 137, 21}, true, "круглая"},
    {CONTROL(lbTip), {8, 35, 0, 13}, true, "Тип трубы"},
    {CONTROL(cbMetall), {80, 56, 137, 22}, true, "углеродистая сталь"},
    {CONTROL(lbMetall), {8, 59, 0, 13}, true, "Материал"},
    {CONTROL(lbF13), {8, 80, 6, 20}, false, ""},
    {CONTROL(edA), {136, 80, 81, 21}, true, ""},
    {CONTROL(lbA), {8, 83, 0, 13}, true, "Диаметр, мм"},
    {CONTROL(edB), {136, 104, 81, 21}, false, ""},
    {CONTROL(lbB), {8, 107, 0, 13}, false, "Размер B, мм"},
    {CONTROL(edSt), {136, 128, 81, 21}, true, ""},
    {CONTROL(lbSt), {8, 131, 0, 13}, true, "Стенка, мм"},
    {CONTROL(edL), {136, 152, 81, 21}, true, ""},
    {CONTROL(lbL), {8, 155, 0, 13}, true, "Длина, м"},
    {CONTROL(btCalc), {80, 179, 113, 24}, true, "Расчет"},
    {CONTROL(btAbout), {200, 179, 17, 24}, true, "?"},
    {CONTROL(lbResults), {8, 184, 0, 13}, true, "Результаты:"},
    {CONTROL(btCopyMP), {110, 208, 22, 22}, true, ""},
    {CONTROL(edPogMass), {136, 208, 81, 21}, true, ""},
    {CONTROL(lbPogMass), {8, 211, 0, 13}, true, "Масса 1 метра, кг"},
    {CONTROL(btCopyMR), {110, 232, 22, 22}, true, ""},
    {CONTROL(edMass), {136, 232, 81, 21}, true, ""},
    {CONTROL(lbMass), {8, 235, 0, 13}, true, "Расчет. масса, кг"},
    {CONTROL(lbScheme), {8, 264, 0, 13}, true, "Чертеж:"},
    {CONTROL(imScheme), {0, 280, 228, 116}, true, ""},
    {CONTROL(shLed), {8, 398, 50, 4}, true, ""},
};

// Suites named *FontTest pin captions to the Linux font's metrics (Liberation
// Sans 11 px through FreeType); the Wine run leaves them out by that name.
using MainWindowFontTest = MainWindowTest;

TEST_F(MainWindowFontTest, EveryControlAtStart)
{
    EXPECT_EQ(27u, std::size(kAtStart));
    for (const auto &c : kAtStart) {
        SCOPED_TRACE(c.name);
        QWidget *control = c.control(w());
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.visible, control->isVisible());
        EXPECT_EQ(QString::fromUtf8(c.text), TextOf(control));
        EXPECT_EQ(c.geometry.topLeft(), control->pos());
        // A label's width follows from its caption and font, so the table fixes just the height;
        // LabelsAreSizedToTheirCaptions covers the width.
        if (c.geometry.width() > 0)
            EXPECT_EQ(c.geometry.size(), control->size());
        else
            EXPECT_EQ(c.geometry.height(), control->height());
    }
}

// Captions are measured with one text layout where QLabel's own hints take
// three; the size must be the one QLabel would hint.
TEST(CaptionSize, IsTheSizeQLabelHints)
{
    QFont underlined = WindowFont();
    underlined.setUnderline(true);
    // The cases vary what could upset a measurement: underlining, a single character, a larger
    // bold font and a text of several lines.
    const struct {
        QFont font;
        const char *caption;
    } cases[] = {
        {WindowFont(), "Масса 1 метра, кг"},
        {WindowFont(), "Размер стороны, мм"},
        {WindowFont(), "?"},
        {underlined, "Исходные данные для трубы:"},
        {WindowFont(16, true), kFriday13Notice},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        QLabel label;
        label.setFont(c.font);
        label.setText(QString::fromUtf8(c.caption));
        EXPECT_EQ(label.sizeHint(), CaptionSize(&label, label.text()));
    }
}

TEST_F(MainWindowTest, LabelsAreSizedToTheirCaptions)
{
    // Takes in labels at any depth, hidden ones included. Outside a lockout the notice is empty
    // and keeps its fixed 6 by 20, so empty labels are passed over.
    for (const QLabel *label : w().findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->sizeHint(), label->size()) << label->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, WindowFrameTitleAndFocus)
{
    EXPECT_EQ(QString::fromUtf8("труба: калькулятор"), w().windowTitle());
    EXPECT_EQ(QSize(229, 403), w().size());
    EXPECT_EQ(w().minimumSize(), w().maximumSize());  // cannot be resized
    const Qt::WindowFlags flags = w().windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w().edA, QApplication::focusWidget());
    EXPECT_EQ(0, w().cbTip->currentIndex());
    EXPECT_EQ(0, w().cbMetall->currentIndex());
    // An ASSERT because the loop indexes kMaterials by list row, and a longer list would read past
    // its end.
    ASSERT_EQ(static_cast<int>(truba::engine::kMaterials.size()), w().cbMetall->count());
    for (int row = 0; row < w().cbMetall->count(); ++row) {
        // A string_view need not end in a zero byte, so its length goes along.
        const std::string_view name = truba::engine::kMaterials[static_cast<std::size_t>(row)].name;
        EXPECT_EQ(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), w().cbMetall->itemText(row));
    }
    // Names one row outright: the loop above would follow any reordering of the table, while the
    // calculation tests rely on row numbers such as 26.
    EXPECT_EQ(QString::fromUtf8("золото"), w().cbMetall->itemText(26));
    EXPECT_EQ(3, w().cbTip->count());
    EXPECT_EQ(w().palette().color(QPalette::Button), w().palette().color(QPalette::Window));
}

TEST_F(MainWindowTest, HintsOnExactlyTheSevenControls)
{
    // State at the start: the bar's hint is the one for round pipes, and the on-top button has the
    // hint that a click swaps for another.
    const std::map<QWidget *, QString> hints = {
        {w().edL, QString::fromUtf8("Необязательный параметр")},
        {w().btAbout, QString::fromUtf8("Информация о расчете")},
        {w().btAlwaysOnTop, QString::fromUtf8("Установить \"Всегда наверху\"")},
        {w().btCopyMP, QString::fromUtf8("Копировать")},
        {w().btCopyMR, QString::fromUtf8("Копировать")},
        {reinterpret_cast<QWidget *>(w().imScheme), QString::fromUtf8("Щелкните по нужному типу для переключения")},
        {reinterpret_cast<QWidget *>(w().shLed), QString::fromUtf8("Состояние: расчет для круглых труб")},
    };
    // Runs over all 27 controls, so a hint on one that has no entry in the map fails too.
    for (const auto &c : kAtStart) {
        QWidget *control = c.control(w());
        SCOPED_TRACE(c.name);
        const auto hint = hints.find(control);
        EXPECT_EQ(hint == hints.end() ? QString() : hint->second, control->toolTip());
    }
    EXPECT_EQ(Qt::PointingHandCursor, reinterpret_cast<QWidget *>(w().imScheme)->cursor().shape());
}

// Each caption must end before the control to its right, in the font in use.
TEST_F(MainWindowFontTest, CaptionsFitTheirRoom)
{
    const QString rectangularCaption = QString::fromUtf8("Размер A, мм");
    const QString squareCaption = QString::fromUtf8("Размер стороны, мм");
    // The room runs from the label's left edge to its neighbour: 136 - 8 = 128 pixels for A, but
    // 110 - 8 = 102 for the mass per metre, where the copy button comes before the field. A is
    // listed three times, once for each caption it can take.
    const struct {
        QLabel *label;
        QString text;
        QWidget *right;
    } rows[] = {
        {w().lbPlease, w().lbPlease->text(), w().btAlwaysOnTop},
        {w().lbTip, w().lbTip->text(), w().cbTip},
        {w().lbMetall, w().lbMetall->text(), w().cbMetall},
        {w().lbA, w().lbA->text(), w().edA},
        {w().lbA, rectangularCaption, w().edA},
        {w().lbA, squareCaption, w().edA},
        {w().lbB, w().lbB->text(), w().edB},
        {w().lbSt, w().lbSt->text(), w().edSt},
        {w().lbL, w().lbL->text(), w().edL},
        {w().lbResults, w().lbResults->text(), w().btCalc},
        {w().lbPogMass, w().lbPogMass->text(), w().btCopyMP},
        {w().lbMass, w().lbMass->text(), w().btCopyMR},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Measured from the font, not from the label's width, because two of A's captions are not
        // on display at this moment.
        const int width = QFontMetrics(row.label->font()).horizontalAdvance(row.text);
        EXPECT_LT(row.label->x() + width, row.right->x());
        EXPECT_LE(QFontMetrics(row.label->font()).height(), 13 + 2);
    }
    EXPECT_EQ(11, w().font().pixelSize());
    EXPECT_EQ(16, w().lbF13->font().pixelSize());
    EXPECT_TRUE(w().lbF13->font().bold());
    EXPECT_TRUE(w().lbPlease->font().underline());
    EXPECT_TRUE(w().lbResults->font().underline());
    EXPECT_TRUE(w().lbScheme->font().underline());
    EXPECT_FALSE(w().lbA->font().underline());
}

// The control that owns the focus widget (an editable list focuses its text field).
QWidget *FocusedControl(TfmMain &w)
{
    QWidget *focus = QApplication::focusWidget();
    // Climbs until the parent is the window. The result is null if nothing has the focus or if it
    // lies outside the window's children.
    while (focus && focus->parentWidget() != &w)
        focus = focus->parentWidget();
    return focus;
}

// Records the controls reached by pressing Tab. The start is the first entry, so the chain is one
// longer than the number of steps.
std::vector<QWidget *> TabChainFrom(TfmMain &w, QWidget *start, int steps)
{
    start->setFocus(Qt::TabFocusReason);
    std::vector<QWidget *> chain{FocusedControl(w)};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain.push_back(FocusedControl(w));
    }
    return chain;
}

TEST_F(MainWindowTest, TabOrderSkipsHiddenSideB)
{
    // Twelve steps pass the twelve visible stops and end at A again, which shows that the order is
    // a closed ring. With B shown it takes thirteen.
    const std::vector<QWidget *> round = {w().edA, w().edSt, w().edL, w().btCalc, w().btAbout, w().edPogMass,
        w().edMass, w().cbTip, w().cbMetall, w().btAlwaysOnTop, w().btCopyMP, w().btCopyMR, w().edA};
    EXPECT_EQ(round, TabChainFrom(w(), w().edA, 12));

    ClickScheme(100);  // rectangular: B joins between A and the wall
    const std::vector<QWidget *> rectangular = {w().edA, w().edB, w().edSt, w().edL, w().btCalc, w().btAbout,
        w().edPogMass, w().edMass, w().cbTip, w().cbMetall, w().btAlwaysOnTop, w().btCopyMP, w().btCopyMR, w().edA};
    EXPECT_EQ(rectangular, TabChainFrom(w(), w().edA, 13));
}

TEST_F(MainWindowTest, EnterPressesTheDefaultOrTheFocusedButton)
{
    w().edA->setText("57");
    w().edSt->setText("3.5");
    // Result fields and lists are among the starting points, since a control that used up Enter
    // itself would keep it from the default button.
    for (QWidget *from :
        std::initializer_list<QWidget *>{w().edA, w().edSt, w().edL, w().edPogMass, w().cbMetall, w().cbTip}) {
        SCOPED_TRACE(from->metaObject()->className());
        // Emptied each time, or the result of the previous start would pass for this one's.
        w().edPogMass->clear();
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ("4.62", w().edPogMass->text());
    }

    // Shift+Enter and Ctrl+Enter do not calculate.
    w().edPogMass->clear();
    w().edSt->setFocus();
    QTest::keyClick(w().edSt, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(w().edSt, Qt::Key_Enter, Qt::ControlModifier);
    EXPECT_EQ("", w().edPogMass->text());

    // Enter on a copy button copies instead of calculating.
    QTest::keyClick(w().edSt, Qt::Key_Return);
    QApplication::clipboard()->setText("before");
    w().btCopyMP->setFocus();
    QTest::keyClick(w().btCopyMP, Qt::Key_Return);
    EXPECT_EQ("4.62", QApplication::clipboard()->text());

    // Esc does nothing in the main window.
    QTest::keyClick(w().edA, Qt::Key_Escape);
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ("57", w().edA->text());
}

TEST_F(MainWindowTest, MaterialListTakesNoTextAndJumpsByLetter)
{
    // The drop-downs are built when first needed, not with the window.
    EXPECT_EQ(nullptr, w().cbMetall->findChild<QAbstractItemView *>());
    // Has to be checked before showPopup() and view() are called below, as they create the view.
    EXPECT_EQ(nullptr, w().cbTip->findChild<QAbstractItemView *>());
    EXPECT_FALSE(w().cbMetall->isEditable());
    EXPECT_TRUE(w().cbTip->isEditable());
    EXPECT_EQ(255, w().cbTip->lineEdit()->maxLength());
    w().cbMetall->setFocus();
    TypeText(w().cbMetall, QString::fromUtf8("т"));
    EXPECT_EQ(QString::fromUtf8("титан"), w().cbMetall->currentText());
    EXPECT_EQ(8, w().cbMetall->maxVisibleItems());
    w().cbMetall->showPopup();
    QAbstractItemView *view = w().cbMetall->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    // The size hint is what a row asks for; the distance between the tops of the first two rows
    // shows what the view really gives it.
    EXPECT_EQ(16, view->sizeHintForRow(0));
    EXPECT_EQ(
        16, view->visualRect(view->model()->index(1, 0)).top() - view->visualRect(view->model()->index(0, 0)).top());
    w().cbMetall->hidePopup();
}

// What a screen reader reads: each field and list is labelled by its caption,
// and a field is named by it, also after the caption changes.
TEST_F(MainWindowTest, FieldsAndListsCarryTheirLabelsForScreenReaders)
{
    // Joins the names of all labels tied to the control, so a second label fails the comparison
    // just as a missing one does.
    const auto labelledBy = [](QWidget *control) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QStringList labels;
        for (const auto &relation : face->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        return labels.join(u'|');
    };
    const std::pair<QLabel *, QWidget *> captions[] = {{w().lbTip, w().cbTip}, {w().lbMetall, w().cbMetall},
        {w().lbA, w().edA}, {w().lbB, w().edB}, {w().lbSt, w().edSt}, {w().lbL, w().edL},
        {w().lbPogMass, w().edPogMass}, {w().lbMass, w().edMass}};
    for (const auto &[label, control] : captions)
        EXPECT_EQ(label->text(), labelledBy(control)) << label->text().toStdString();
    for (const auto &[label, control] : captions) {
        if (qobject_cast<QLineEdit *>(control)) {
            EXPECT_EQ(label->text(), QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(QAccessible::Window, QAccessible::queryAccessibleInterface(&w())->role());
    EXPECT_EQ(w().windowTitle(), QAccessible::queryAccessibleInterface(&w())->text(QAccessible::Name));
    // Both buttons show a picture and share one hint, so their accessible names have to tell them
    // apart.
    EXPECT_NE(w().btCopyMP->accessibleName(), w().btCopyMR->accessibleName());
    // A click at 200 picks the square type, which changes A's caption; the field's name and its
    // label relation must both follow.
    ClickScheme(200);
    EXPECT_EQ(QString::fromUtf8("Размер стороны, мм"),
        QAccessible::queryAccessibleInterface(w().edA)->text(QAccessible::Name));
    EXPECT_EQ(QString::fromUtf8("Размер стороны, мм"), labelledBy(w().edA));
}

TEST_F(MainWindowTest, PicturesAreLoaded)
{
    const QPixmap scheme = w().imScheme->pixmap();
    ASSERT_FALSE(scheme.isNull());
    // Device-independent size, so a pixmap with a higher pixel ratio passes too.
    EXPECT_EQ(QSize(228, 116), scheme.deviceIndependentSize().toSize());
    EXPECT_FALSE(w().btCopyMP->icon().isNull());
    const QImage glyph = w().btCopyMP->icon().pixmap(QSize(15, 13), 1.0).toImage();
    EXPECT_EQ(0, qAlpha(glyph.pixel(0, glyph.height() - 1)));  // green background is transparent
}

}  // namespace

// Every row of the core's control texts lands on the control of its id: the
// caption it shows, its hint and its screen-reader name.
TEST_F(MainWindowTest, EveryControlTextReachesItsControl)
{
    // A null caption, hint or name means the row sets none, so that check is skipped instead of
    // expecting an empty text.
    for (const ControlText &texts : kControlTexts) {
        const std::string_view id = ControlId(texts.control);
        SCOPED_TRACE(std::string(id));
        // Ids serve as object names. The search stays with direct children, so a part inside a
        // composite control cannot be taken for the control itself.
        auto *control = w().findChild<QWidget *>(
            QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size())), Qt::FindDirectChildrenOnly);
        ASSERT_NE(nullptr, control);
        if (texts.caption != nullptr) {
            // Stays null for classes other than label and button, so a non-empty caption given to
            // another kind of control fails.
            QString shown;
            if (auto *label = qobject_cast<QLabel *>(control))
                shown = label->text();
            else if (auto *button = qobject_cast<QPushButton *>(control))
                shown = button->text();
            EXPECT_EQ(QString::fromUtf8(texts.caption), shown);
        }
        if (texts.hint != nullptr) {
            EXPECT_EQ(QString::fromUtf8(texts.hint), control->toolTip());
        }
        if (texts.name != nullptr) {
            EXPECT_EQ(QString::fromUtf8(texts.name), control->accessibleName());
        }
    }
}
