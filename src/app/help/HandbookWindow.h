#pragma once

#include "app/Language.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextCursor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace welmora {

// The handbook in a window of its own beside the main window, not modal: the
// table of contents on the left, the text on the right, the search above
// them. The text is the program's own, compiled into it in each language,
// and follows the program's language. Nothing is loaded from outside.
//
// Keys: Return in the search field and F3 go to the next hit, Shift with
// either to the one before; Ctrl+F goes to the search field, Escape closes
// the window.
class HandbookWindow : public QWidget {
    Q_OBJECT
public:
    explicit HandbookWindow(QWidget* parent);

    // Shows the window (in front) with the place `anchor` at the top of the
    // text and the reading position there; the beginning for an anchor the
    // text lacks.
    void showAt(const QString& anchor);
    // The place last shown (by showAt, the contents or a link).
    QString shownAnchor() const { return shown_; }
    // Where the text has the anchor, -1 where it has none.
    int anchorPosition(const QString& anchor) const;
    // The text's anchors in their order.
    QStringList anchors() const { return anchorOrder_; }

    // The search: typing `text` into the search field finds its hits (case
    // does not matter), highlights them all and goes to the first after the
    // reading position.
    void search(const QString& text);
    // To the next hit (or the one before), round at the end; false without
    // a hit.
    bool findNext(bool backwards = false);
    int hitCount() const { return int(hits_.size()); }
    // The hit gone to, counted from 0; -1 without one.
    int currentHit() const { return current_; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    // The text in the language of now, and its contents.
    void load();
    // Read again (another language, another palette), at the same place and
    // with the same search.
    void reload();
    // The place to the top of the text, the reading position at it.
    void goTo(const QString& anchor);
    void scrollToShown();
    void buildContents();
    void selectContentsItem(const QString& anchor);
    void findHits();
    void showHits();
    void showHitCount();

    QLabel* contentsLabel_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLabel* searchLabel_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLabel* hitLabel_ = nullptr;
    QTextBrowser* text_ = nullptr;

    Language loaded_ = Language::German;
    QString shown_;
    QHash<QString, int> anchorAt_;
    QStringList anchorOrder_;
    QHash<QString, QTreeWidgetItem*> items_;
    bool syncing_ = false;
    QList<QTextCursor> hits_;
    int current_ = -1;
};

} // namespace welmora
