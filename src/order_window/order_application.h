#pragma once

namespace truba::order_window {

// Application-wide settings of the order program, made once before its
// window: version, font, style, screen readers' roles.
void SetUpOrderApplication();

}  // namespace truba::order_window
