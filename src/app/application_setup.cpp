#include "application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "accessible_roles.h"
#include "window_controls.h"

namespace {

// BMPs, which Qt reads itself: the .ico of the program file would load an image plugin.
QIcon MainIcon()
{
    QIcon icon(QPixmap::fromImage(ReadPicture(QStringLiteral(":/resources/mainicon.bmp"), "bmp")));
    icon.addPixmap(QPixmap::fromImage(ReadPicture(QStringLiteral(":/resources/mainicon@2x.bmp"), "bmp")));
    return icon;
}

// The fields' context menus and other texts of Qt itself, as a desktop in the
// user's language shows them. The program's own texts are Russian anyway.
void LoadQtTranslation()
{
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace

void SetUpApplication()
{
    QApplication::setApplicationVersion(QStringLiteral(TRUBA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    // Qt lays out every new line edit in the application font before the window
    // font reaches it; the same font spares loading a second one.
    QApplication::setFont(WindowFont());
    QApplication::setWindowIcon(MainIcon());
    QApplication::setStyle(NewWindowStyle());
    LoadQtTranslation();
    InstallAccessibleRoles();
}
