#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

namespace welmora {

// Opens a project file (.wlm) dragged from a file manager onto a window. It
// watches the window and those of its widgets that take drops themselves (the
// text of a field), so that a project dropped on a field opens too instead of
// landing in it as text; other drops go on as before. The file is handed over
// after the drop has finished, so that whatever the opening asks is not asked
// in the middle of the drag.
class ProjectDrop : public QObject {
    Q_OBJECT
public:
    // Made a child of window, for as long as the window lives.
    ProjectDrop(QWidget* window, std::function<void(const QString&)> open);

    // The first local .wlm file the drag carries, or an empty string.
    static QString projectIn(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> open_;
};

} // namespace welmora
