#include "widgets/accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace truba::widgets {

namespace {

// Asked once for each class up an object's chain, the most derived first:
// only a window whose own class derives from QWidget itself is answered, so
// dialogs, menus and Qt's own widgets keep the roles Qt gives them.
QAccessibleInterface *PlainWindowAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject *meta = object->metaObject();
    auto *widget = static_cast<QWidget *>(object);
    if (className != QLatin1String(meta->className()) || meta->superClass() != &QWidget::staticMetaObject ||
        !widget->isWindow())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void InstallAccessibleRoles()
{
    QAccessible::installFactory(PlainWindowAccessible);
}

}  // namespace truba::widgets
