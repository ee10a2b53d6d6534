#include "order_window/order_files.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <string>
#include <utility>

#include "orders/order_texts.h"

namespace truba::order_window {

ReadAnswer ReadOrderFile(const QString &path)
{
    ReadAnswer answer;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        answer.error = file.errorString();
        return answer;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        answer.error = file.errorString();
        return answer;
    }
    OrderDocument order;
    if (!order.Read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        answer.error = QString::fromUtf8(orders::kNoColumns.data(), static_cast<qsizetype>(orders::kNoColumns.size()));
        return answer;
    }
    answer.order = std::move(order);
    return answer;
}

QString WriteOrderFile(const QString &path, const OrderDocument &order)
{
    const std::string bytes = order.Write();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace truba::order_window
