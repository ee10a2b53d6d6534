#include <gtest/gtest.h>

#include "widgets/window_place.h"

namespace {

using truba::widgets::PlaceAgain;
using truba::widgets::Placement;

// A 229x403 window on a 1024x768 screen whose manager tells a 1, 20, 1, 1
// frame (left, top, right, bottom) only after the window was shown.
TEST(WindowPlaceAgain, CentresByTheFrameToldLateUnlessItWasRightOrTheUserMovedIt)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize size(229, 403);
    const QMargins told(1, 20, 1, 1);
    const Placement unknown{{397, 182}, {}};           // placed by its client area alone
    const Placement right{{396, 172}, told};           // the frame was told in time
    const Placement wrong{{394, 170}, {3, 22, 3, 3}};  // a frame told, another drawn
    struct Case {
        const char *what;
        Placement placed;
        std::optional<QPoint> client;
        std::optional<QPoint> again;
    };
    const Case cases[] = {
        {"not shown yet", unknown, std::nullopt, QPoint(396, 172)},
        {"shown where it was put", unknown, QPoint(397, 182), QPoint(396, 172)},
        {"moved by the user", unknown, QPoint(120, 80), std::nullopt},
        {"frame right", right, QPoint(397, 192), std::nullopt},
        {"frame right, not shown yet", right, std::nullopt, std::nullopt},
        {"another frame, where it was put", wrong, QPoint(397, 192), QPoint(396, 172)},
        {"another frame, moved", wrong, QPoint(396, 192), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlaceAgain(screen, size, c.placed, told, c.client), c.again) << c.what;
}

// On a second screen with a task bar, and with a window larger than the screen.
TEST(WindowPlaceAgain, KeepsTheFrameInsideTheScreen)
{
    const QMargins told(1, 20, 1, 1);
    EXPECT_EQ(PlaceAgain({1920, 40, 1280, 984}, {229, 403}, {{2445, 330}, {}}, told, std::nullopt), QPoint(2444, 320));
    EXPECT_EQ(PlaceAgain({0, 0, 300, 200}, {393, 308}, {{0, 0}, {}}, told, std::nullopt), QPoint(0, 0));
}

}  // namespace
