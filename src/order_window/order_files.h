#pragma once

#include <QString>

#include <optional>

#include "order_window/order_document.h"

namespace truba::order_window {

// An order file read: the order, or why it was not (the system's reason, or
// that its first line names no column of an order).
struct ReadAnswer {
    std::optional<OrderDocument> order;
    QString error;
};
ReadAnswer ReadOrderFile(const QString &path);

// The order written as truba-calc writes it, into a temporary file in the
// target's folder renamed over the target: a failure leaves what was there.
// Empty when written, else the system's reason.
QString WriteOrderFile(const QString &path, const OrderDocument &order);

}  // namespace truba::order_window
