// truba-order [FILE]: the order window, with FILE open when one is given.
#include <QApplication>
#include <QStringList>

#include "order_window/order_application.h"
#include "order_window/order_window.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    truba::order_window::SetUpOrderApplication();

    truba::order_window::OrderWindow window;
    const QStringList arguments = QApplication::arguments();
    window.show();
    if (arguments.size() > 1)
        window.OpenFile(arguments.at(1));
    return QApplication::exec();
}
