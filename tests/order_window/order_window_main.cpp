// One QApplication for every order window test, set up as truba-order sets
// it up, on the offscreen platform unless a display was chosen explicitly.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "order_window/order_application.h"

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    truba::order_window::SetUpOrderApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
