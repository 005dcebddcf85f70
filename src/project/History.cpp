#include "project/History.h"

namespace welmora::project {
namespace {

// The largest value of the type, which the index cannot reach, so isClean() stays false until
// setClean() or restart() sets a real index.
constexpr std::size_t kGone = std::size_t(-1);

// Equal but for the diary chart's first day.
bool sameButSpan(Values a, const Values& b) {
    a.view.spanStart = b.view.spanStart;
    return a == b;
}

} // namespace

History::History(Project& project, QObject* parent) : QObject(parent), project_(project) {}

bool History::change(const StepName& name, int mergeKey,
                     const std::function<void(Values&)>& edit) {
    const Values before = project_.values();
    Values after = before;
    edit(after);
    if (after == before)
        return false;
    if (sameButSpan(after, before)) {
        project_.setValues(after);
        return true;
    }
    // The step is in the history before the project's watchers hear of the
    // change: whoever asks the history while showing it finds the step there.
    const bool wasClean = record({name, before, after, {}, mergeKey});
    project_.setValues(after);
    announce(wasClean);
    return true;
}

bool History::changeDiary(const StepName& name, std::vector<DiaryChange> days,
                          const std::function<void(Values&)>& edit) {
    const Values before = project_.values();
    Values after = before;
    if (edit)
        edit(after);
    if (days.empty() && sameButSpan(after, before)) {
        project_.setValues(after);
        return after != before;
    }
    const bool wasClean = record({name, before, after, days, -1});
    project_.apply(days, after);
    announce(wasClean);
    return true;
}

void History::catchUp(const std::function<void(Values&)>& edit) {
    Values after = project_.values();
    edit(after);
    if (!project_.setValues(after))
        return;
    if (index_ > 0 && index_ == steps_.size() && index_ != clean_)
        steps_.back().after = project_.values();
}

void History::forgetClean() {
    const bool wasClean = isClean();
    clean_ = kGone;
    announce(wasClean);
}

bool History::record(Step step) {
    const bool wasClean = isClean();
    // Typing on in one field, right after its last step, is the same step.
    if (step.mergeKey >= 0 && mergeOpen_ && index_ == steps_.size() && index_ > 0 &&
        index_ != clean_ && steps_.back().mergeKey == step.mergeKey &&
        steps_.back().diary.empty() && step.diary.empty()) {
        steps_.back().after = step.after;
        // Typed back to where it began: no step at all.
        if (steps_.back().after == steps_.back().before) {
            steps_.pop_back();
            --index_;
            mergeOpen_ = false;
        }
        return wasClean;
    }
    if (index_ < steps_.size()) {
        // The steps undone are gone; so is the saved state if it was among them.
        if (clean_ != kGone && clean_ > index_)
            clean_ = kGone;
        steps_.erase(steps_.begin() + std::ptrdiff_t(index_), steps_.end());
    }
    steps_.push_back(std::move(step));
    ++index_;
    mergeOpen_ = steps_.back().mergeKey >= 0;
    return wasClean;
}

void History::apply(const Step& step, bool undo) {
    Values v = undo ? step.before : step.after;
    // The diary chart stays where the user looks.
    v.view.spanStart = project_.view().spanStart;
    project_.apply(step.diary, v, undo);
}

void History::undo() {
    if (!canUndo())
        return;
    const bool wasClean = isClean();
    mergeOpen_ = false;
    // Step i leads from state i to state i + 1. Undo at index 3 therefore moves to 2 first and
    // reverts steps_[2], while redo applies steps_[index_] before it moves on.
    --index_;
    apply(steps_[index_], true);
    announce(wasClean);
}

void History::redo() {
    if (!canRedo())
        return;
    const bool wasClean = isClean();
    mergeOpen_ = false;
    ++index_;
    apply(steps_[index_ - 1], false);
    announce(wasClean);
}

QString History::undoText() const {
    return canUndo() ? steps_[index_ - 1].name() : QString();
}

QString History::redoText() const {
    return canRedo() ? steps_[index_].name() : QString();
}

void History::setClean() {
    const bool wasClean = isClean();
    clean_ = index_;
    mergeOpen_ = false;
    announce(wasClean);
}

void History::restart() {
    const bool wasClean = isClean();
    steps_.clear();
    index_ = 0;
    clean_ = 0;
    mergeOpen_ = false;
    announce(wasClean);
}

void History::announce(bool wasClean) {
    emit stepsChanged();
    if (wasClean != isClean())
        emit cleanChanged(isClean());
}

std::size_t History::memoryUse() const {
    std::size_t bytes = steps_.capacity() * sizeof(Step);
    for (const Step& s : steps_)
        bytes += s.diary.capacity() * sizeof(DiaryChange);
    return bytes;
}

} // namespace welmora::project
