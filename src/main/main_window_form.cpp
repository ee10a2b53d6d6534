// The main window's controls: every control with its place, size, texts and
// settings, as the window opens before FormCreate runs.
#include <QBitmap>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/control_text.h"
#include "main/drop_down_list.h"
#include "main/led_bar.h"
#include "main/main_window.h"
#include "main/material_list.h"
#include "main/scheme_picture.h"
#include "ui/type_layouts.h"
#include "ui/window_texts.h"
#include "widgets/window_controls.h"

namespace truba::main_window {

namespace {

// Each control carries its name, by which the texts table finds it.
template <typename Control> Control *Named(Control *control, const char *name)
{
    // The name set here also becomes the Qt object name, so a widget can be found by it; the same
    // pointer comes back, typed as the control's own class, so creation and naming fit one
    // expression.
    control->setObjectName(QLatin1StringView(name));
    return control;
}

QLabel *MakeLabel(QWidget *parent, const char *name, int left, int top, bool underlined = false)
{
    auto *label = Named(new QLabel(parent), name);
    if (underlined) {
        // A widget hands out its font read-only, so the underline is set on a copy that is then
        // given back to the label.
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }
    label->move(left, top);
    return label;
}

QLineEdit *MakeEdit(QWidget *parent, const char *name, int left, int top, bool readOnly = false)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setGeometry(left, top, 81, 21);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton *MakeButton(QWidget *parent, const char *name, QRect geometry, const QString &caption = QString())
{
    auto *button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(geometry);
    // Enter on a focused button presses that button.
    button->setAutoDefault(true);
    return button;
}

// A picture, or its double-size drawing on scaled screens; only the one used is read.
QPixmap Picture(const QString &base, QSize size, qreal ratio)
{
    // The icon serves as a chooser: it holds one or both drawings, and pixmap() picks the one that
    // suits size times ratio. At ratio 2 a 100 × 50 request, say, looks for 200 × 100 device
    // pixels.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(widgets::ReadPicture(base + QStringLiteral(".bmp"), "bmp")));
    if (ratio > 1)
        icon.addPixmap(QPixmap::fromImage(widgets::ReadPicture(base + QStringLiteral("@2x.png"), "png")));
    return icon.pixmap(size, ratio);
}

// The copy glyph with the colour of its bottom-left pixel drawn transparent;
// its double-size drawing (a PNG) is read only on scaled screens.
QIcon CopyGlyph(qreal ratio)
{
    QIcon icon;
    QList<QImage> images{widgets::ReadPicture(QStringLiteral(":/resources/copy.bmp"), "bmp")};
    if (ratio > 1)
        images.append(widgets::ReadPicture(QStringLiteral(":/resources/copy@2x.png"), "png"));
    for (const QImage &image : images) {
        // A picture that could not be read adds nothing to the icon. Its height would be 0, and
        // the pixel lookup below would ask for row -1.
        if (image.isNull())
            continue;
        QPixmap pixmap = QPixmap::fromImage(image);
        // The key is taken from each drawing itself, so the two may have different background
        // colours. Only exact matches drop out; a pixel one shade off stays visible.
        const QRgb key = image.pixel(0, image.height() - 1);
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

// The member pointers have no default initialisers in the class, so a control must not be used
// above the line that assigns it. The steps after the last control need all of them: the texts
// come first, then the screen-reader names copied from those texts, then the tab order. Each
// control has the window as its parent, which deletes it.
void TfmMain::CreateControls()
{
    setWindowTitle(QString::fromUtf8(ui::kMainTitle));
    setFixedSize(229, 403);
    setFont(widgets::WindowFont());
    setAutoFillBackground(true);
    // The window's background takes the palette's Button colour. Only the Window role of the copy
    // changes before it is set back; the other roles keep their values.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    lbPlease = MakeLabel(this, "lbPlease", 8, 8, true);
    lbMetall = MakeLabel(this, "lbMetall", 8, 59);
    lbA = MakeLabel(this, "lbA", 8, 83);
    // This caption depends on the pipe type and has no case in ControlWidget, so ApplyControlTexts
    // cannot set it. Row 0 of the layouts is the starting type, which also places the indicator
    // bar below.
    SetLabelCaption(lbA, QString::fromUtf8(ui::kTypeLayouts[0].sizeCaption));
    lbSt = MakeLabel(this, "lbSt", 8, 131);
    lbL = MakeLabel(this, "lbL", 8, 155);
    edA = MakeEdit(this, "edA", 136, 80);
    edSt = MakeEdit(this, "edSt", 136, 128);
    edL = MakeEdit(this, "edL", 136, 152);

    cbMetall = Named(new DropDownList(this), "cbMetall");
    cbMetall->setGeometry(80, 56, 137, 22);
    SetUpMaterialList(cbMetall);

    btCalc = MakeButton(this, "btCalc", {80, 179, 113, 24});
    lbMass = MakeLabel(this, "lbMass", 8, 235);
    edMass = MakeEdit(this, "edMass", 136, 232, true);
    lbPogMass = MakeLabel(this, "lbPogMass", 8, 211);
    edPogMass = MakeEdit(this, "edPogMass", 136, 208, true);
    lbResults = MakeLabel(this, "lbResults", 8, 184, true);

    btAbout = MakeButton(this, "btAbout", {200, 179, 17, 24}, QStringLiteral("?"));
    btAlwaysOnTop = MakeButton(this, "btAlwaysOnTop", {193, 0, 16, 15}, QStringLiteral("|"));
    // The button has no case in ControlWidget either, so its hint is set here; the accessible name
    // further down is read back from it.
    SetHint(btAlwaysOnTop, QString::fromUtf8(ui::kSetOnTopHint));

    edB = MakeEdit(this, "edB", 136, 104);
    // The row at 104 is reserved between the first size at 80 and the wall at 128, so showing side
    // B moves nothing. Without an explicit hide() the field and its caption would appear together
    // with the window.
    edB->hide();
    lbB = MakeLabel(this, "lbB", 8, 107);
    lbB->hide();

    cbTip = Named(new DropDownList(this), "cbTip");
    cbTip->setGeometry(80, 32, 137, 21);
    // A combo box has a line edit only while it is editable, so this must come before the calls
    // that use lineEdit() or the completer.
    cbTip->MakeEditable();
    // Enter on typed text must not add a row: the rows stand for the entries of kTypeLayouts, row
    // i for entry i.
    cbTip->setInsertPolicy(QComboBox::NoInsert);
    cbTip->setCompleter(nullptr);  // typed text selects no row while the list is closed
    cbTip->lineEdit()->setMaxLength(255);
    for (const ui::TypeLayout &layout : ui::kTypeLayouts)
        cbTip->addItem(QString::fromUtf8(layout.listRow));
    // As many visible rows as there are types, so the open list needs no scrolling.
    cbTip->setMaxVisibleItems(static_cast<int>(std::size(ui::kTypeLayouts)));
    lbTip = MakeLabel(this, "lbTip", 8, 35);

    imScheme = Named(new SchemePicture(this), "imScheme");
    imScheme->setGeometry(0, 280, ui::kSchemeWidth, ui::kSchemeHeight);
    imScheme->setPixmap(
        Picture(QStringLiteral(":/resources/scheme"), {ui::kSchemeWidth, ui::kSchemeHeight}, devicePixelRatioF()));
    lbScheme = MakeLabel(this, "lbScheme", 8, 264, true);

    shLed = Named(new LedBar(this), "shLed");
    // QRect::bottom() is top + height - 1, hence the + 1. With a picture 100 px high, say,
    // bottom() is 379, the first free row is 380, and the gap is counted from there.
    shLed->setGeometry(ui::kTypeLayouts[0].ledLeft, imScheme->geometry().bottom() + 1 + ui::kLedGapBelowScheme,
        ui::kLedWidth, ui::kLedHeight);
    SetHint(shLed, QString::fromUtf8(ui::kInitialLedHint));

    lbF13 = Named(new QLabel(this), "lbF13");
    lbF13->setFont(widgets::WindowFont(16, true));
    // A label outside a layout does not grow with its text, so this small rectangle has to be
    // enlarged before a notice can be read in it.
    lbF13->setGeometry(8, 80, 6, 20);
    lbF13->hide();

    const QIcon glyph = CopyGlyph(devicePixelRatioF());
    btCopyMP = MakeButton(this, "btCopyMP", {110, 208, 22, 22});
    btCopyMR = MakeButton(this, "btCopyMR", {110, 232, 22, 22});
    for (QPushButton *copy : {btCopyMP, btCopyMR}) {
        copy->setIcon(glyph);
        copy->setIconSize({15, 13});
    }
    // Runs once every control exists, as it reaches them through the member pointers, and before
    // the lines below that read the caption of lbTip.
    ApplyControlTexts();

    // Screen readers: every field and list is labelled by its caption (the
    // "labelled by" relation, and the name of a field); the rest is named.
    const std::pair<QLabel *, QWidget *> captions[] = {{lbTip, cbTip}, {lbMetall, cbMetall}, {lbA, edA}, {lbB, edB},
        {lbSt, edSt}, {lbL, edL}, {lbPogMass, edPogMass}, {lbMass, edMass}};
    for (const auto &[label, control] : captions)
        label->setBuddy(control);
    // The line edit inside the list is a widget of its own, which the buddy relation with cbTip
    // does not name.
    cbTip->lineEdit()->setAccessibleName(lbTip->text());
    // The "|" on the button tells a listener nothing, so the hint is its name. This is a copy: a
    // later change of the hint does not carry over to the name.
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());

    // Tab order; hidden controls are skipped by Qt itself.
    QWidget *const chain[] = {
        edA, edB, edSt, edL, btCalc, btAbout, edPogMass, edMass, cbTip, cbMetall, btAlwaysOnTop, btCopyMP, btCopyMR};
    // Each call links one neighbouring pair, so the loop starts at 1 and 13 controls take 12
    // calls. The calls go front to back, each extending the chain built so far.
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The widget of each control the core has texts for. A Control without its
// case here fails the build (-Werror=switch).
QWidget *TfmMain::ControlWidget(ui::Control control) const
{
    using ui::Control;
    switch (control) {
    case Control::lbPlease:
        return lbPlease;
    case Control::lbTip:
        return lbTip;
    case Control::lbMetall:
        return lbMetall;
    case Control::lbB:
        return lbB;
    case Control::lbSt:
        return lbSt;
    case Control::lbL:
        return lbL;
    case Control::edL:
        return edL;
    case Control::btCalc:
        return btCalc;
    case Control::lbResults:
        return lbResults;
    case Control::lbPogMass:
        return lbPogMass;
    case Control::lbMass:
        return lbMass;
    case Control::btAbout:
        return btAbout;
    case Control::lbScheme:
        return lbScheme;
    case Control::imScheme:
        return imScheme;
    case Control::shLed:
        return shLed;
    case Control::btCopyMP:
        return btCopyMP;
    case Control::btCopyMR:
        return btCopyMR;
    // Count is listed only to complete the switch. It ends in nullptr, which ApplyControlTexts
    // does not test for, so no row of the texts table may name it.
    case Control::Count:
        break;
    }
    return nullptr;
}

// The core's captions, hints and screen-reader names, each on its control.
void TfmMain::ApplyControlTexts()
{
    for (const ui::ControlText &texts : ui::kControlTexts) {
        QWidget *control = ControlWidget(texts.control);
        // A null entry leaves that property as it is. Captions go to labels and buttons only and
        // are dropped for other widgets; imScheme is a QLabel too, so a caption in its row would
        // land on the picture.
        if (texts.caption != nullptr) {
            if (auto *label = qobject_cast<QLabel *>(control))
                SetLabelCaption(label, QString::fromUtf8(texts.caption));
            else if (auto *button = qobject_cast<QPushButton *>(control))
                button->setText(QString::fromUtf8(texts.caption));
        }
        if (texts.hint != nullptr)
            SetHint(control, QString::fromUtf8(texts.hint));
        if (texts.name != nullptr)
            control->setAccessibleName(QString::fromUtf8(texts.name));
    }
}

}  // namespace truba::main_window
