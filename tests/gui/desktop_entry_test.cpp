#include "gui_fixture.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "widgets/error_box.h"

using namespace truba::widgets;

namespace {

// Docks and Wayland sessions find the entry (and its icon) by this name.
TEST(DesktopEntry, TheApplicationNamesItsEntry)
{
    const QFileInfo entry(QStringLiteral(TRUBA_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.exists()) << TRUBA_DESKTOP_ENTRY;
    EXPECT_EQ(entry.fileName(), QGuiApplication::desktopFileName() + QStringLiteral(".desktop"));
}

// The X11 plugin sends the window manager one picture per available size, each
// asked for at that size and a pixel ratio of 1.
TEST(WindowIcon, HandsOutEachPictureAtItsOwnSize)
{
    const QIcon icon = QApplication::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    for (const QSize &size : sizes)
        EXPECT_EQ(icon.pixmap(size, 1.0).size(), size);
}

// With Qt's texts in Russian, the error box still reads "Error" and "OK".
TEST(ErrorBoxTexts, KeepTheirCaptionAndButtonUnderQtsRussianTexts)
{
    QTranslator russian;
    if (!russian.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's Russian texts are not installed (qt6-translations-l10n)";
    QCoreApplication::installTranslator(&russian);
    ASSERT_NE(QStringLiteral("&Paste"), QCoreApplication::translate("QLineEdit", "&Paste"));
    ErrorBox box(QStringLiteral("Error"), QStringLiteral("text"), nullptr);
    QCoreApplication::removeTranslator(&russian);
    ASSERT_EQ(1, box.buttons().size());
    EXPECT_EQ(QStringLiteral("OK"), box.buttons().front()->text());
    EXPECT_EQ(QStringLiteral("Error"), box.windowTitle());
}

}  // namespace
