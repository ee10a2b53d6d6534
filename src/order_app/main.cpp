// truba-order [FILE]: the order window, with FILE open when one is given.
#include <QApplication>
#include <QStringList>

#include "order_window/order_window.h"
#include "widgets/accessible_roles.h"
#include "widgets/window_controls.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(TRUBA_VERSION));
    QApplication::setFont(truba::widgets::WindowFont());
    QApplication::setStyle(truba::widgets::NewWindowStyle());
    truba::widgets::InstallAccessibleRoles();

    truba::order_window::OrderWindow window;
    const QStringList arguments = QApplication::arguments();
    window.show();
    if (arguments.size() > 1)
        window.OpenFile(arguments.at(1));
    return QApplication::exec();
}
