#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace welmora {

// The fixed texts of a window's controls, kept untranslated, so that it shows
// them in the language of the moment: apply() at the start and on every
// change of the language. The sources are marked with QT_TR_NOOP in the
// window's class, whose context (its class name) translates them.
class TranslatedTexts {
public:
    explicit TranslatedTexts(const char* context) : context_(context) {}
    // The text of a label (its buddy field is named by it for assistive
    // tools), a button, a check box or a group box; named, when given, is a
    // field the control stands for.
    template <typename W> W* add(W* control, const char* source, QWidget* named = nullptr) {
        items_.push_back({control, source, named});
        return control;
    }
    void apply() const;

private:
    struct Item {
        QPointer<QWidget> control;
        const char* source;
        QPointer<QWidget> named;
    };
    const char* context_;
    std::vector<Item> items_;
};

} // namespace welmora
