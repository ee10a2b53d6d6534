#include "main/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QWindow>

#include "about/about_window.h"
#include "core/calculation.h"
#include "core/lockout.h"
#include "core/result_clearing.h"
#include "core/type_layouts.h"
#include "core/window_texts.h"
#include "main/control_text.h"
#include "main/drop_down_list.h"
#include "main/led_bar.h"
#include "main/scheme_picture.h"
#include "main/type_list_keys.h"
#include "widgets/error_box.h"
#include "widgets/window_controls.h"

namespace {

QString FromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TfmMain::Environment TfmMain::SystemEnvironment()
{
    return {
        [] { return QDate::currentDate(); },
        [] { return QLocale::system().decimalPoint(); },
        !QGuiApplication::platformName().startsWith(QLatin1StringView("wayland")),
    };
}

TfmMain::TfmMain(Environment environment, QWidget *parent)
    : QWidget(parent)
    , environment_(std::move(environment))
{
    decimalSymbol_ = environment_.decimalSymbol();
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

void TfmMain::ConnectHandlers()
{
    connect(btCalc, &QPushButton::clicked, this, &TfmMain::btCalcClick);
    connect(cbMetall, &QComboBox::currentIndexChanged, this, &TfmMain::cbMetallChange);
    connect(edA, &QLineEdit::textChanged, this, &TfmMain::edAChange);
    connect(edB, &QLineEdit::textChanged, this, &TfmMain::edBChange);
    connect(edSt, &QLineEdit::textChanged, this, &TfmMain::edStChange);
    connect(edL, &QLineEdit::textChanged, this, &TfmMain::edLChange);
    connect(btAbout, &QPushButton::clicked, this, &TfmMain::btAboutClick);
    connect(btAlwaysOnTop, &QPushButton::clicked, this, &TfmMain::btAlwaysOnTopClick);
    // The user's choice of a row (also the same row, also by arrow keys) ...
    connect(cbTip, &QComboBox::activated, this, &TfmMain::cbTipChange);
    // ... and each edit of the text: typed into the open list it selects the
    // first row that begins with it, typed into the closed list no row.
    auto *typeKeys = new TypeListKeys(cbTip);
    connect(typeKeys, &TypeListKeys::textEdited, this, [this](const QString &text, bool listOpen) {
        QLineEdit *field = cbTip->lineEdit();
        const int cursor = field->cursorPosition();
        SelectRowSilently(cbTip, listOpen ? FirstRowBeginningWith(cbTip, text) : -1);
        const QSignalBlocker blocker(field);
        field->setText(text);
        field->setCursorPosition(cursor);
        cbTipChange();
    });
    connect(imScheme, &SchemePicture::mouseUp, this, &TfmMain::imSchemeMouseUp);
    connect(btCopyMP, &QPushButton::clicked, this, &TfmMain::btCopyMPClick);
    connect(btCopyMR, &QPushButton::clicked, this, &TfmMain::btCopyMRClick);
}

void TfmMain::FormCreate()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SelectRowSilently(cbMetall, 0);
    SelectRowSilently(cbTip, 0);
    if (!environment_.canKeepOnTop)
        DisableAlwaysOnTop();
    if (IsFriday13())
        ApplyLockout();
}

bool TfmMain::IsFriday13() const
{
    const QDate today = environment_.today();
    return ::IsFriday13(today.year(), static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
}

// On a Friday the 13th the window shows only the notice, the picture and the
// (empty) copy buttons; the picture then ignores clicks, as there is nothing
// left for a type switch to change.
void TfmMain::ApplyLockout()
{
    locked_ = true;
    QWidget *const hidden[] = {btAlwaysOnTop, lbPlease, lbTip, lbMetall, lbA, lbB, lbSt, lbL, lbResults, lbPogMass,
        lbMass, lbScheme, shLed, cbTip, cbMetall, edA, edB, edSt, edL, btCalc, btAbout, edPogMass, edMass};
    for (QWidget *control : hidden)
        control->hide();
    SetLabelCaption(lbF13, QString::fromUtf8(kFriday13Notice));
    lbF13->show();
    imScheme->SetIgnoresClicks(true);
}

// --- Pipe type selection -------------------------------------------------

void TfmMain::ApplyTypeLayout(const TypeLayout &layout)
{
    SetLabelCaption(lbA, QString::fromUtf8(layout.sizeCaption));
    lbB->setVisible(layout.showsSideB);
    edB->setVisible(layout.showsSideB);
    shLed->move(layout.ledLeft, shLed->y());
    shLed->setToolTip(QString::fromUtf8(layout.ledHint));
}

void TfmMain::EmptyFieldsAndFocus()
{
    for (QLineEdit *field : {edA, edB, edSt})
        field->clear();
    ClearResults({true, true});
    edA->setFocus(Qt::OtherFocusReason);
}

void TfmMain::cbTipChange()
{
    if (const TypeLayout *layout = LayoutOf(PipeTypeOfRow(cbTip->currentIndex())))
        ApplyTypeLayout(*layout);
    EmptyFieldsAndFocus();
}

void TfmMain::imSchemeMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int)
{
    const PipeType type = PipeTypeAtSchemeX(x);
    if (type != PipeType::None && cbTip->currentIndex() != RowOfPipeType(type)) {
        SelectRowSilently(cbTip, RowOfPipeType(type));
        ApplyTypeLayout(*LayoutOf(type));
    }
    EmptyFieldsAndFocus();
}

// --- Calculate command ---------------------------------------------------

void TfmMain::btCalcClick()
{
    CalcRequest request;
    request.type = PipeTypeOfRow(cbTip->currentIndex());
    request.materialIndex = cbMetall->currentIndex();
    request.a = edA->text().toStdString();
    request.b = edB->text().toStdString();
    request.wall = edSt->text().toStdString();
    request.length = edL->text().toStdString();
    request.decimalSeparator = decimalSymbol_.toStdString();
    const CalcOutcome outcome = Calculate(request);

    // The rewritten texts go back first: a changed one makes its results stale.
    for (const InputField field : kTypedFields)
        SetFieldText(EditOf(field), FromUtf8(outcome.fields.Of(field)));

    switch (outcome.failure) {
    case CalcFailure::None:
        SetFieldText(edPogMass, FromUtf8(outcome.massPerMetre));
        if (outcome.totalMass)
            SetFieldText(edMass, FromUtf8(*outcome.totalMass));
        else
            edMass->clear();
        return;
    case CalcFailure::InputError:
        ShowErrorBox(QString::fromUtf8(kErrorBoxTitle), FromUtf8(outcome.message));
        FocusInputField(outcome.field);
        return;
    case CalcFailure::Overflow:
    case CalcFailure::InvalidOperation:
        // As the general error report: the program's name as caption, nothing cleared.
        ShowErrorBox(QGuiApplication::applicationDisplayName(), FromUtf8(outcome.message));
        return;
    }
}

QLineEdit *TfmMain::EditOf(InputField field) const
{
    const std::pair<InputField, QLineEdit *> edits[] = {
        {InputField::A, edA}, {InputField::B, edB}, {InputField::Wall, edSt}, {InputField::Length, edL}};
    for (const auto &[input, edit] : edits)
        if (input == field)
            return edit;
    return nullptr;
}

// The field an input error names is emptied and focused; the type list keeps
// its text, selected, so that typing replaces it.
void TfmMain::FocusInputField(InputField field)
{
    if (field == InputField::Type) {
        cbTip->setFocus(Qt::OtherFocusReason);
        cbTip->lineEdit()->selectAll();
    } else if (QLineEdit *edit = EditOf(field)) {
        edit->clear();
        ClearResults(ResultsStaleAfter(field));
        edit->setFocus(Qt::OtherFocusReason);
    }
}

void TfmMain::ShowErrorBox(const QString &caption, const QString &text)
{
    ErrorBox box(caption, text, this);
    box.exec();
    activateWindow();  // the focus step that follows needs the window active again
}

// --- Result invalidation and copy ------------------------------------------

void TfmMain::ClearResults(StaleResults stale)
{
    if (stale.massPerMetre)
        edPogMass->clear();
    if (stale.totalMass)
        edMass->clear();
}

void TfmMain::cbMetallChange()
{
    ClearResults(ResultsStaleAfter(InputField::Material));
}

void TfmMain::edAChange()
{
    ClearResults(ResultsStaleAfter(InputField::A));
}

void TfmMain::edBChange()
{
    ClearResults(ResultsStaleAfter(InputField::B));
}

void TfmMain::edStChange()
{
    ClearResults(ResultsStaleAfter(InputField::Wall));
}

void TfmMain::edLChange()
{
    ClearResults(ResultsStaleAfter(InputField::Length));
}

void TfmMain::CopyField(QLineEdit *field)
{
    field->selectAll();
    if (!field->text().isEmpty())
        QGuiApplication::clipboard()->setText(field->text());
}

void TfmMain::btCopyMPClick()
{
    CopyField(edPogMass);
}

void TfmMain::btCopyMRClick()
{
    CopyField(edMass);
}

// --- Always on top, About ----------------------------------------------------

// Built on first use, as most runs never open it; then kept for the run (a
// child of this window, so it goes with it).
TfmAbout *TfmMain::AboutWindow()
{
    if (!about_)
        about_ = new TfmAbout(this);
    return about_;
}

void TfmMain::btAboutClick()
{
    AboutWindow()->ShowModal();
}

// Only the native window's band changes. Recreating the window (as changing
// the widget's flags does) would leave it inactive under a window manager:
// no hints, no focus frame, until the user switched windows.
void TfmMain::btAlwaysOnTopClick()
{
    const bool onTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const Qt::WindowFlags flags = windowFlags() ^ Qt::WindowStaysOnTopHint;
    overrideWindowFlags(flags);
    if (QWindow *native = windowHandle())
        native->setFlags(flags);
    btAlwaysOnTop->setToolTip(QString::fromUtf8(onTop ? kSetOnTopHint : kUnsetOnTopHint));
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());
}

// The button stays where the user looks for it, but never claims a state the
// window cannot have; its hint says where the desktop's own switch is.
void TfmMain::DisableAlwaysOnTop()
{
    btAlwaysOnTop->setEnabled(false);
    SetHint(btAlwaysOnTop, QString::fromUtf8(kOnTopUnavailableHint));
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());
}

// --- Keyboard and system events ---------------------------------------------

void TfmMain::keyPressEvent(QKeyEvent *event)
{
    // The window's default button: Enter that no focused control took presses
    // Calculate. Focused buttons take it themselves; an open list closes.
    if (IsPlainEnter(event) && btCalc->isVisible()) {
        btCalc->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfmMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        decimalSymbol_ = environment_.decimalSymbol();
    QWidget::changeEvent(event);
}
