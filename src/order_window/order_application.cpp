/*
 * Gives Qt its process-wide look and accessibility hooks; call it before building the table model,
 * whose constructor takes an icon from the style.
 */
#include "order_window/order_application.h"

#include <QApplication>

#include "widgets/accessible_roles.h"
#include "widgets/window_controls.h"

namespace truba::order_window {

void SetUpOrderApplication()
{
    QApplication::setApplicationVersion(QStringLiteral(TRUBA_VERSION));
    QApplication::setFont(widgets::WindowFont());
    QApplication::setStyle(widgets::NewWindowStyle());
    widgets::InstallAccessibleRoles();
}

}  // namespace truba::order_window
