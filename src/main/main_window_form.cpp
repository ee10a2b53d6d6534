// The main window's controls: every control with its place, size, texts and
// settings, as the window opens before FormCreate runs.
#include <QBitmap>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/type_layouts.h"
#include "core/window_texts.h"
#include "main/control_text.h"
#include "main/drop_down_list.h"
#include "main/led_bar.h"
#include "main/main_window.h"
#include "main/material_list.h"
#include "main/scheme_picture.h"
#include "widgets/window_controls.h"

namespace {

QLabel *MakeLabel(QWidget *parent, int left, int top, const char *caption, bool underlined = false)
{
    auto *label = new QLabel(parent);
    if (underlined) {
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
    }
    label->move(left, top);
    SetLabelCaption(label, QString::fromUtf8(caption));
    return label;
}

QLineEdit *MakeEdit(QWidget *parent, int left, int top, bool readOnly = false)
{
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(left, top, 81, 21);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton *MakeButton(QWidget *parent, QRect geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    // Enter on a focused button presses that button.
    button->setAutoDefault(true);
    return button;
}

// A picture, or its double-size drawing on scaled screens; only the one used is read.
QPixmap Picture(const QString &base, QSize size, qreal ratio)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(ReadPicture(base + QStringLiteral(".bmp"), "bmp")));
    if (ratio > 1)
        icon.addPixmap(QPixmap::fromImage(ReadPicture(base + QStringLiteral("@2x.png"), "png")));
    return icon.pixmap(size, ratio);
}

// The copy glyph with the colour of its bottom-left pixel drawn transparent;
// its double-size drawing (a PNG) is read only on scaled screens.
QIcon CopyGlyph(qreal ratio)
{
    QIcon icon;
    QList<QImage> images{ReadPicture(QStringLiteral(":/resources/copy.bmp"), "bmp")};
    if (ratio > 1)
        images.append(ReadPicture(QStringLiteral(":/resources/copy@2x.png"), "png"));
    for (const QImage &image : images) {
        if (image.isNull())
            continue;
        QPixmap pixmap = QPixmap::fromImage(image);
        const QRgb key = image.pixel(0, image.height() - 1);
        pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

void TfmMain::CreateControls()
{
    setWindowTitle(QString::fromUtf8(kMainTitle));
    setFixedSize(229, 403);
    setFont(WindowFont());
    setAutoFillBackground(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    lbPlease = MakeLabel(this, 8, 8, kPleaseCaption, true);
    lbMetall = MakeLabel(this, 8, 59, kMaterialCaption);
    lbA = MakeLabel(this, 8, 83, kTypeLayouts[0].sizeCaption);
    lbSt = MakeLabel(this, 8, 131, kWallCaption);
    lbL = MakeLabel(this, 8, 155, kLengthCaption);
    edA = MakeEdit(this, 136, 80);
    edSt = MakeEdit(this, 136, 128);
    edL = MakeEdit(this, 136, 152);
    SetHint(edL, QString::fromUtf8(kLengthHint));

    cbMetall = new DropDownList(this);
    cbMetall->setGeometry(80, 56, 137, 22);
    SetUpMaterialList(cbMetall);

    btCalc = MakeButton(this, {80, 179, 113, 24}, QString::fromUtf8(kCalcCaption));
    lbMass = MakeLabel(this, 8, 235, kTotalMassCaption);
    edMass = MakeEdit(this, 136, 232, true);
    lbPogMass = MakeLabel(this, 8, 211, kMassPerMetreCaption);
    edPogMass = MakeEdit(this, 136, 208, true);
    lbResults = MakeLabel(this, 8, 184, kResultsCaption, true);

    btAbout = MakeButton(this, {200, 179, 17, 24}, QStringLiteral("?"));
    SetHint(btAbout, QString::fromUtf8(kAboutButtonHint));
    btAlwaysOnTop = MakeButton(this, {193, 0, 16, 15}, QStringLiteral("|"));
    SetHint(btAlwaysOnTop, QString::fromUtf8(kSetOnTopHint));

    edB = MakeEdit(this, 136, 104);
    edB->hide();
    lbB = MakeLabel(this, 8, 107, kSideBCaption);
    lbB->hide();

    cbTip = new DropDownList(this);
    cbTip->setGeometry(80, 32, 137, 21);
    cbTip->MakeEditable();
    cbTip->setInsertPolicy(QComboBox::NoInsert);
    cbTip->setCompleter(nullptr);  // typed text selects no row while the list is closed
    cbTip->lineEdit()->setMaxLength(255);
    for (const TypeLayout &layout : kTypeLayouts)
        cbTip->addItem(QString::fromUtf8(layout.listRow));
    cbTip->setMaxVisibleItems(static_cast<int>(kTypeLayouts.size()));
    lbTip = MakeLabel(this, 8, 35, kTypeCaption);

    imScheme = new SchemePicture(this);
    imScheme->setGeometry(0, 280, 228, 116);
    imScheme->setPixmap(Picture(QStringLiteral(":/resources/scheme"), {228, 116}, devicePixelRatioF()));
    SetHint(imScheme, QString::fromUtf8(kSchemeHint));
    lbScheme = MakeLabel(this, 8, 264, kSchemeCaption, true);

    shLed = new LedBar(this);
    shLed->setGeometry(8, 398, 50, 4);
    SetHint(shLed, QString::fromUtf8(kInitialLedHint));

    lbF13 = new QLabel(this);
    lbF13->setFont(WindowFont(16, true));
    lbF13->setGeometry(8, 80, 6, 20);
    lbF13->hide();

    const QIcon glyph = CopyGlyph(devicePixelRatioF());
    btCopyMP = MakeButton(this, {110, 208, 22, 22}, QString());
    btCopyMR = MakeButton(this, {110, 232, 22, 22}, QString());
    for (QPushButton *copy : {btCopyMP, btCopyMR}) {
        copy->setIcon(glyph);
        copy->setIconSize({15, 13});
        SetHint(copy, QString::fromUtf8(kCopyHint));
    }

    // Screen readers: every field and list is labelled by its caption (the
    // "labelled by" relation, and the name of a field); the rest is named.
    const std::pair<QLabel *, QWidget *> captions[] = {{lbTip, cbTip}, {lbMetall, cbMetall}, {lbA, edA}, {lbB, edB},
        {lbSt, edSt}, {lbL, edL}, {lbPogMass, edPogMass}, {lbMass, edMass}};
    for (const auto &[label, control] : captions)
        label->setBuddy(control);
    cbTip->lineEdit()->setAccessibleName(lbTip->text());
    imScheme->setAccessibleName(QString::fromUtf8(kSchemeName));
    shLed->setAccessibleName(QString::fromUtf8(kLedName));
    btCopyMP->setAccessibleName(QString::fromUtf8(kCopyMassPerMetreName));
    btCopyMR->setAccessibleName(QString::fromUtf8(kCopyTotalMassName));
    btAlwaysOnTop->setAccessibleName(btAlwaysOnTop->toolTip());
    btAbout->setAccessibleName(btAbout->toolTip());

    // Tab order; hidden controls are skipped by Qt itself.
    QWidget *const chain[] = {
        edA, edB, edSt, edL, btCalc, btAbout, edPogMass, edMass, cbTip, cbMetall, btAlwaysOnTop, btCopyMP, btCopyMR};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}
