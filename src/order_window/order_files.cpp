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
    // Unbuffered: a buffered flush that writes only part of the bytes (a
    // full disk, a file-size limit) is not told, and the rename would put a
    // cut file in place of the order. Each write goes on from where the
    // last stopped, until the system says why it cannot.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, static_cast<qint64>(bytes.size() - done));
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return reason;
        }
        done += static_cast<std::size_t>(written);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace truba::order_window
