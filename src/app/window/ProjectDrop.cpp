/*
 * Accepts drags that carry a local .wlm file as copies and passes the dropped path to a callback.
 * Drags without one fall through to the base filter, so the watched widget handles them itself.
 */
#include "app/window/ProjectDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace welmora {

ProjectDrop::ProjectDrop(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), open_(std::move(open)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // Finds only the children that exist now, so widgets that take drops must be built before this
    // object.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->acceptDrops())
            w->installEventFilter(this);
}

QString ProjectDrop::projectIn(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).suffix().compare(QLatin1String("wlm"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return {};
}

bool ProjectDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = projectIn(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop) {
            // The path is captured by value, as the drag's data may be gone by then; with this as
            // context, the call lapses if the object dies first.
            QTimer::singleShot(0, this, [this, path] { open_(path); });
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace welmora
