// One QApplication for every window test, set up as the program sets it up,
// on the offscreen platform unless a display was chosen explicitly.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "app/application_setup.h"

using namespace truba::app;

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
