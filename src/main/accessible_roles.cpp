/*
 * Registers a factory that gives the main window an accessible interface with the Window role.
 */
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "main_window.h"

namespace {

QAccessibleInterface *MainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(TfmMain::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles()
{
    QAccessible::installFactory(MainWindowAccessible);
}
