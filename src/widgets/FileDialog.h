#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace welmora {

// A file open or save dialog kept by the main window with its filter and
// default extension. The dialog is made only when it is shown, which keeps
// the program's start quick: the desktop's own file dialog where the platform
// offers one, Qt's otherwise, whose captions and buttons are Qt's own in the
// language of that moment. A filter given as a function is
// asked for each time, so that it follows the language too:
//     FileDialog(Mode::Open, [] { return tr("Welmora Projekt (*.wlm)"); }, ...)
class FileDialog : public QObject {
    Q_OBJECT
public:
    enum class Mode { Open, Save };

    // filter as "Beschreibung (*.ext)"; defaultSuffix without the dot.
    FileDialog(Mode mode, const QString& filter, const QString& defaultSuffix, QObject* parent);
    // The filter as its text in the current language.
    FileDialog(Mode mode, std::function<QString()> filter, const QString& defaultSuffix,
               QObject* parent);

    Mode mode() const { return mode_; }
    // The filter the dialog shows now.
    QString filter() const { return filter_(); }
    QString defaultSuffix() const { return defaultSuffix_; }

    // Shows the dialog modally; the chosen path, or an empty string when the
    // user cancels. A typed name without an extension gets the default one.
    // The open dialog also returns names of files that do not exist.
    QString exec(QWidget* parent);
    // The same with a name proposed (a file name, or a path whose folder the
    // dialog then opens in).
    QString exec(QWidget* parent, const QString& proposed);

private:
    Mode mode_;
    std::function<QString()> filter_;
    QString defaultSuffix_;
    QString lastDirectory_;
};

} // namespace welmora
