#include "gui_fixture.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "error_box.h"

namespace {

// Docks and Wayland sessions find the entry (and its icon) by this name.
TEST(DesktopEntry, TheApplicationNamesItsEntry)
{
    const QFileInfo entry(QStringLiteral(TRUBA_DESKTOP_ENTRY));
    ASSERT_TRUE(entry.exists()) << TRUBA_DESKTOP_ENTRY;
    EXPECT_EQ(entry.fileName(), QGuiApplication::desktopFileName() + QStringLiteral(".desktop"));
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
