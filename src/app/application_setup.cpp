#include "app/application_setup.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <utility>

#include "widgets/accessible_roles.h"
#include "widgets/window_controls.h"

namespace truba::app {

namespace {

// BMPs, which Qt reads itself: the .ico of the program file would load an image plugin.
QIcon MainIcon()
{
    QIcon icon(QPixmap::fromImage(widgets::ReadPicture(QStringLiteral(":/resources/mainicon.bmp"), "bmp")));
    // The reader gives an "@2x" file a pixel ratio of 2, and the icon would then hand
    // the 64 px picture out as 32 px: the window manager would get 32 px twice.
    QImage large = widgets::ReadPicture(QStringLiteral(":/resources/mainicon@2x.bmp"), "bmp");
    large.setDevicePixelRatio(1.0);
    icon.addPixmap(QPixmap::fromImage(std::move(large)));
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
    QApplication::setFont(widgets::WindowFont());
    QApplication::setWindowIcon(MainIcon());
    QApplication::setStyle(widgets::NewWindowStyle());
    LoadQtTranslation();
    widgets::InstallAccessibleRoles();
}

}  // namespace truba::app
