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
#include "engine/calculation.h"
#include "main/control_text.h"
#include "main/drop_down_list.h"
#include "main/led_bar.h"
#include "main/scheme_picture.h"
#include "main/type_list_keys.h"
#include "ui/lockout.h"
#include "ui/result_clearing.h"
#include "ui/type_layouts.h"
#include "ui/window_texts.h"
#include "widgets/error_box.h"
#include "widgets/window_controls.h"

namespace truba::main_window {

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
    for (const InputField field : engine::kTypedFields)
        connect(EditOf(field), &QLineEdit::textChanged, this, [this, field] { TypedFieldChange(field); });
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
    return ui::IsFriday13(today.year(), static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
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
    SetLabelCaption(lbF13, QString::fromUtf8(ui::kFriday13Notice));
    lbF13->show();
    imScheme->SetIgnoresClicks(true);
}

// --- Pipe type selection -------------------------------------------------

void TfmMain::ApplyTypeLayout(const ui::TypeLayout &layout)
{
    SetLabelCaption(lbA, QString::fromUtf8(layout.sizeCaption));
    lbB->setVisible(layout.showsSideB);
    edB->setVisible(layout.showsSideB);
    shLed->move(layout.ledLeft, shLed->y());
    shLed->setToolTip(QString::fromUtf8(layout.ledHint));
}

void TfmMain::EmptyFieldsAndFocus()
{
    for (const ui::TypeChangeField &row : ui::kFieldsEmptiedByTypeChange)
        if (row.emptied)
            EditOf(row.field)->clear();
    ClearResults(ui::ResultsStaleAfter(InputField::Type));
    edA->setFocus(Qt::OtherFocusReason);
}

void TfmMain::cbTipChange()
{
    if (const ui::TypeLayout *layout = ui::LayoutOf(engine::PipeTypeOfRow(cbTip->currentIndex())))
        ApplyTypeLayout(*layout);
    EmptyFieldsAndFocus();
}

void TfmMain::imSchemeMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int)
{
    const ui::TypeLayout *layout = ui::LayoutOf(ui::PipeTypeAtSchemeX(x));
    if (layout != nullptr && cbTip->currentIndex() != engine::RowOfPipeType(layout->type)) {
        SelectRowSilently(cbTip, engine::RowOfPipeType(layout->type));
        ApplyTypeLayout(*layout);
    }
    EmptyFieldsAndFocus();
}

// --- Calculate command ---------------------------------------------------

void TfmMain::btCalcClick()
{
    engine::CalcRequest request;
    request.type = engine::PipeTypeOfRow(cbTip->currentIndex());
    request.materialIndex = cbMetall->currentIndex();
    request.a = edA->text().toStdString();
    request.b = edB->text().toStdString();
    request.wall = edSt->text().toStdString();
    request.length = edL->text().toStdString();
    request.decimalSeparator = decimalSymbol_.toStdString();
    const engine::CalcOutcome outcome = engine::Calculate(request);

    // The rewritten texts go back first: a changed one makes its results stale.
    for (const InputField field : engine::kTypedFields)
        SetFieldText(EditOf(field), FromUtf8(outcome.fields.Of(field)));

    switch (outcome.failure) {
    case engine::CalcFailure::None:
        SetFieldText(edPogMass, FromUtf8(outcome.massPerMetre));
        if (outcome.totalMass)
            SetFieldText(edMass, FromUtf8(*outcome.totalMass));
        else
            edMass->clear();
        return;
    case engine::CalcFailure::InputError:
        ShowErrorBox(QString::fromUtf8(ui::kErrorBoxTitle), FromUtf8(outcome.message));
        FocusInputField(outcome.field);
        return;
    case engine::CalcFailure::Overflow:
    case engine::CalcFailure::InvalidOperation:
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
        // Emptied silently, so the stale results are cleared here once, even
        // when the field was empty already.
        {
            const QSignalBlocker blocker(edit);
            edit->clear();
        }
        ClearResults(ui::ResultsStaleAfter(field));
        edit->setFocus(Qt::OtherFocusReason);
    }
}

void TfmMain::ShowErrorBox(const QString &caption, const QString &text)
{
    widgets::ErrorBox box(caption, text, this);
    box.exec();
    activateWindow();  // the focus step that follows needs the window active again
}

// --- Result invalidation and copy ------------------------------------------

void TfmMain::ClearResults(ui::StaleResults stale)
{
    if (stale.massPerMetre)
        edPogMass->clear();
    if (stale.totalMass)
        edMass->clear();
}

void TfmMain::cbMetallChange()
{
    ClearResults(ui::ResultsStaleAfter(InputField::Material));
}

void TfmMain::TypedFieldChange(InputField field)
{
    ClearResults(ui::ResultsStaleAfter(field));
}

void TfmMain::edAChange()
{
    TypedFieldChange(InputField::A);
}

void TfmMain::edBChange()
{
    TypedFieldChange(InputField::B);
}

void TfmMain::edStChange()
{
    TypedFieldChange(InputField::Wall);
}

void TfmMain::edLChange()
{
    TypedFieldChange(InputField::Length);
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
    btAlwaysOnTop->setToolTip(QString::fromUtf8(onTop ? ui::kSetOnTopHint : ui::kUnsetOnTopHint));
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());
}

// The button stays where the user looks for it, but never claims a state the
// window cannot have; its hint says where the desktop's own switch is.
void TfmMain::DisableAlwaysOnTop()
{
    btAlwaysOnTop->setEnabled(false);
    SetHint(btAlwaysOnTop, QString::fromUtf8(ui::kOnTopUnavailableHint));
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());
}

// --- Keyboard and system events ---------------------------------------------

void TfmMain::keyPressEvent(QKeyEvent *event)
{
    // The window's default button: Enter that no focused control took presses
    // Calculate. Focused buttons take it themselves; an open list closes.
    if (widgets::IsPlainEnter(event) && btCalc->isVisible()) {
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

}  // namespace truba::main_window
