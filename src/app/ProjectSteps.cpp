/*
 * Holds the project's state on both sides of a change and hands one of them to the apply callback,
 * with the diary days and the direction.
 */
#include "app/ProjectSteps.h"

namespace welmora {

ProjectStep::ProjectStep(std::function<QString()> name, project::Values before,
                         project::Values after, std::vector<project::DiaryChange> diary,
                         ApplyStep apply, int mergeKey)
    : name_(std::move(name)), before_(std::move(before)), after_(std::move(after)),
      diary_(std::move(diary)), apply_(std::move(apply)), mergeKey_(mergeKey) {
    setText(name_());
    diary_.shrink_to_fit();
}

void ProjectStep::undo() {
    apply_(before_, diary_, true);
}

void ProjectStep::redo() {
    // Pushing a step that is already done does not do it again.
    if (done_) {
        // QUndoStack calls redo() while pushing; this swallows that first call.
        done_ = false;
        return;
    }
    apply_(after_, diary_, false);
}

bool ProjectStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const ProjectStep*>(other);
    if (mergeKey_ < 0 || next->mergeKey_ != mergeKey_ || !next->diary_.empty() || !diary_.empty())
        return false;
    // before_ stays, so typing 80 to 81 to 82 undoes straight to 80.
    after_ = next->after_;
    return true;
}

} // namespace welmora
