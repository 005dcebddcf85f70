// "Werte importieren...": weights and calories from a CSV or TSV file into the
// diary, after a preview that the user confirms.
#include "app/window/ImportCommand.h"

#include "dialogs/ImportForm.h"
#include "files/CsvImport.h"
#include "widgets/ErrorBox.h"
#include "widgets/FileDialog.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <thread>

namespace welmora {
namespace {

// While a file is read: the busy cursor, and no input for any window, as
// under a modal dialog (a click or a key would start a second import or
// change the diary the preview compares with). The windows still draw,
// follow their size and run their timers.
class BusyReading : public QObject {
public:
    BusyReading() {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        qApp->installEventFilter(this);
    }
    ~BusyReading() override {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
    BusyReading(const BusyReading&) = delete;
    BusyReading& operator=(const BusyReading&) = delete;

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        case QEvent::Close:
            // The window manager's close button; the program's own closes
            // of its widgets go on.
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

// A file of up to 100 MB takes a second to parse: on a thread of its own,
// while this one goes on with its events.
files::ImportParseResult readAside(const ImportReader& read, const QString& name) {
    const BusyReading busy;
    QEventLoop loop;
    files::ImportParseResult parsed;
    std::exception_ptr failure;
    std::thread reader([&] {
        try {
            parsed = read(name);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
    if (failure)
        std::rethrow_exception(failure);
    return parsed;
}

} // namespace

std::optional<ImportedDays> askImport(QWidget* window, FileDialog*& dialog,
                                      const diary::DiaryGrid& diary, const ImportReader& read,
                                      const project::BodyFat& fat) {
    if (!dialog) {
        dialog = new FileDialog(FileDialog::Mode::Open,
                                QCoreApplication::translate("welmora::TMainForm",
                                                            "CSV Dateien (*.csv *.txt *.tsv)"),
                                QStringLiteral("csv"), window);
        dialog->setObjectName(QStringLiteral("ImportDialog1"));
    }
    const QString name = dialog->exec(window);
    if (name.isEmpty())
        return std::nullopt;
    // The whole file is read and checked before the preview; a file that is
    // no table never gets one, and nothing changes until "Importieren".
    const files::ImportParseResult parsed = readAside(read, name);
    const QString shownName = QFileInfo(name).fileName();
    if (!parsed.ok()) {
        showErrorBox(window, QCoreApplication::translate(
                                 "welmora::TMainForm",
                                 "Die Datei „%1“ konnte nicht importiert werden.\n%2")
                                 .arg(shownName, parsed.error));
        return std::nullopt;
    }
    bool overwrite = false;
    files::ImportTable table;
    {
        TImportForm form(parsed.file, TImportForm::rememberedChoices(*parsed.file, diary), diary,
                         shownName, window, fat);
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        overwrite = form.overwrite();
        table = form.table();
        // The same kind of file next time starts from these choices.
        TImportForm::rememberChoices(*parsed.file, form.choices());
    }
    ImportedDays imported;
    for (const files::ImportWrite& w : files::importWrites(table, diary, overwrite, fat))
        imported.changes.push_back({w.cell, w.before, w.after, w.fatBefore, w.fatAfter});
    if (!table.rows.empty())
        imported.latest = std::max_element(table.rows.begin(), table.rows.end(),
                                           [](const files::ImportRow& a, const files::ImportRow& b) {
                                               return a.date < b.date;
                                           })
                              ->date;
    return imported;
}

} // namespace welmora
