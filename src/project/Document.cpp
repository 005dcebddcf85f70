/*
 * Routes edits of the project through its history and tracks which file the project belongs to and
 * whether it differs from it. The history decides what counts as clean; changed_ only remembers
 * the last state announced, so that fileStateChanged is sent when it flips.
 */
#include "project/Document.h"

#include "files/ProjectFile.h"

#include <QFileInfo>

#include <algorithm>

namespace welmora::project {

Document::Document(QObject* parent) : QObject(parent) {
    project_.setObjectName(QStringLiteral("Project1"));
    history_.setObjectName(QStringLiteral("History1"));
    // The diary chart starts a month before today.
    Values start = project_.values();
    start.view.spanStart = QDate::currentDate().addDays(-30);
    project_.setValues(start);
    // Connected after the start values are set, so setting them cannot announce a change.
    connect(&history_, &History::cleanChanged, this, [this] { updateChanged(); });
}

Document::~Document() = default;

bool Document::change(const QObject* source, Merge merge, const StepName& name,
                      const std::function<void(Values&)>& edit) {
    int key = -1;
    if (merge == Merge::Typing && source) {
        auto found = std::find(typedSources_.begin(), typedSources_.end(), source);
        if (found == typedSources_.end())
            found = typedSources_.insert(typedSources_.end(), source);
        // The key is the source's place in the list: the first field typed into gets 0, the next
        // 1, and the first gets 0 again later. Entries must not be removed or reordered, or keys
        // would point to other fields. Everything else keeps -1.
        key = int(found - typedSources_.begin());
    }
    // The previous source is put back instead of null, so a change made inside another leaves the
    // outer one's source in place.
    const QObject* was = editSource_;
    editSource_ = source;
    const bool changed = history_.change(name, key, edit);
    editSource_ = was;
    return changed;
}

bool Document::changeDiary(const StepName& name, std::vector<DiaryChange> changes,
                           const std::function<void(Values&)>& edit) {
    return history_.changeDiary(name, std::move(changes), edit);
}

void Document::catchUp(const std::function<void(Values&)>& edit) {
    history_.catchUp(edit);
}

// The file name is not set here; that takes setSavedAs or setBelongsTo.
void Document::open(const files::ProjectData& file, const files::ProjectExtras& extras) {
    project_.openFile(file, extras);
    history_.restart();
}

void Document::startNew() {
    // As a file of the start values with an empty diary is opened; what no
    // file holds (the trend and plan switches) goes back to the start too.
    project_.openFile(files::ProjectData{}, files::ProjectExtras{});
    Values start = Project().values();
    start.view.spanStart = QDate::currentDate().addDays(-30);
    project_.setValues(start);
    history_.restart();
    setEntryDate(QDate::currentDate());
    setBelongsTo(QString(), false);
}

void Document::setSavedAs(const QString& file) {
    // Set before the history turns clean, because that can already emit fileStateChanged and
    // listeners should find the new path.
    file_ = QFileInfo(file).absoluteFilePath();
    history_.setClean();
    updateChanged();
    emit fileStateChanged();
}

void Document::setBelongsTo(const QString& file, bool changed) {
    file_ = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    if (changed)
        history_.forgetClean();
    updateChanged();
    emit fileStateChanged();
}

void Document::setEntryDate(const QDate& day) {
    if (day == entryDate_ || !day.isValid())
        return;
    entryDate_ = day;
    emit entryDateChanged(day);
}

void Document::updateChanged() {
    if (isChanged() == changed_)
        return;
    // Stored before the signal, so a listener that leads back here finds nothing new to announce.
    changed_ = isChanged();
    emit fileStateChanged();
}

} // namespace welmora::project
