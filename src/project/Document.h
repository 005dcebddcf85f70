#pragma once

// The document the program works on: the project with its history and its
// results, the file it belongs to and whether it differs from it, and the day
// the diary's entry fields write to. It is made before the window and goes
// after it: the window and its tabs only show it and hand it the user's
// edits, which reach the project through one path here.
#include "project/History.h"
#include "project/Project.h"
#include "project/Results.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace welmora::project {

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    Project& project() { return project_; }
    const Project& project() const { return project_; }
    History& history() { return history_; }
    const History& history() const { return history_; }
    const Results& results() const { return results_; }

    // How an edit joins the history: typing on in one field is one step
    // until the focus moves; a choice or a command is a step of its own.
    enum class Merge { Typing, Never };
    // Changes the values by `edit` as one step named `name`. `source` is the
    // control the user changed (null for a command): while the change is
    // shown, editSource() names it, so that the field being typed into is not
    // written back. Returns whether the project changed.
    bool change(const QObject* source, Merge merge, const StepName& name,
                const std::function<void(Values&)>& edit);
    // Changes the diary's days (and with `edit` the values) as one step.
    bool changeDiary(const StepName& name, std::vector<DiaryChange> changes,
                     const std::function<void(Values&)>& edit = {});
    // Brings values up to date with others (a tab change), as part of the
    // step before it.
    void catchUp(const std::function<void(Values&)>& edit);
    // The control whose edit the project is changing by, while it does; else
    // null.
    const QObject* editSource() const { return editSource_; }

    // Opens a project read from a file: its history starts anew, clean.
    void open(const files::ProjectData& file, const files::ProjectExtras& extras);
    // A new untitled project: the start values, an empty diary, the diary
    // chart a month before today and the entry day today; its history new.
    void startNew();

    // The project's file (absolute; empty for an untitled project).
    const QString& file() const { return file_; }
    // The project is the file's now (opened or saved there): clean.
    void setSavedAs(const QString& file);
    // The project belongs to `file` without being its content (a state kept
    // from the last run, a recovered copy): nothing is the saved state when
    // `changed`.
    void setBelongsTo(const QString& file, bool changed);
    // The project differs from its file (or, untitled, from the start).
    bool isChanged() const { return !history_.isClean(); }

    // The day "Eintragen" writes to and the entry fields show.
    const QDate& entryDate() const { return entryDate_; }
    void setEntryDate(const QDate& day);

signals:
    // The file or the changed state is new.
    void fileStateChanged();
    void entryDateChanged(const QDate& day);

private:
    Project project_;
    History history_{project_};
    Results results_{project_};
    QString file_;
    bool changed_ = false;
    QDate entryDate_ = QDate::currentDate();
    const QObject* editSource_ = nullptr;
    // The sources typed into so far: a source's place here keys the merging
    // of typing in it.
    std::vector<const QObject*> typedSources_;
    void updateChanged();
};

} // namespace welmora::project
