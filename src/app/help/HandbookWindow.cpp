/*
 * Shows the handbook page of the current language and keeps contents, text and search in step.
 * load reads the page, puts the colours into it and hands it to the text browser; buildContents
 * then walks the finished document and records each anchor's position and the contents item it
 * belongs to. showAt, the contents and the links all move the text through goTo, which notes the
 * place in shown_ so that reload can return to it. The hits are cursors into the document, so
 * after the text is set anew they must be searched again, which reload does last.
 */
#include "app/help/HandbookWindow.h"

#include "app/Language.h"
#include "widgets/Tints.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// The handbook's pages live in the library's resources, which a static
// library does not register by itself.
static void initHandbookResources() {
    // The macro declares a function and so may not be used inside a namespace; that is why this
    // helper stands outside welmora.
    Q_INIT_RESOURCE(handbook);
}

namespace welmora {
namespace {

// The page of each language.
QString pageOf(Language language) {
    // Every language but English gets the German page.
    return language == Language::English ? QStringLiteral(":/handbook/handbook_en.html")
                                         : QStringLiteral(":/handbook/handbuch_de.html");
}

// The hits are marked in colours of their own with their own text colour, so
// that they read on a light palette as on a dark one.
QTextCharFormat hitFormat(bool current) {
    QTextCharFormat f;
    f.setBackground(current ? QColor(0xff, 0x96, 0x32) : QColor(0xff, 0xe0, 0x66));
    f.setForeground(Qt::black);
    return f;
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent, which still owns it. The
// widgets must all exist before retranslate and load, which use them without checking.
HandbookWindow::HandbookWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HandbuchForm"));
    initHandbookResources();

    auto* v = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchLabel_ = new QLabel(this);
    searchField_ = new QLineEdit(this);
    searchField_->setObjectName(QStringLiteral("HandbuchSuche"));
    searchField_->setClearButtonEnabled(true);
    searchLabel_->setBuddy(searchField_);
    nextButton_ = new QPushButton(this);
    nextButton_->setObjectName(QStringLiteral("HandbuchWeiter"));
    nextButton_->setAutoDefault(false);
    hitLabel_ = new QLabel(this);
    hitLabel_->setObjectName(QStringLiteral("HandbuchTreffer"));
    // Room for 22 letters is kept, so that the search field does not change its width with each
    // new count.
    hitLabel_->setMinimumWidth(hitLabel_->fontMetrics().horizontalAdvance(QString(22, QLatin1Char('x'))));
    searchRow->addWidget(searchLabel_);
    searchRow->addWidget(searchField_, 1);
    searchRow->addWidget(nextButton_);
    searchRow->addWidget(hitLabel_);
    v->addLayout(searchRow);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    contentsLabel_ = new QLabel(left);
    contents_ = new QTreeWidget(left);
    contents_->setObjectName(QStringLiteral("HandbuchInhalt"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    contents_->header()->setStretchLastSection(true);
    contentsLabel_->setBuddy(contents_);
    leftLayout->addWidget(contentsLabel_);
    leftLayout->addWidget(contents_, 1);
    text_ = new QTextBrowser(splitter);
    text_->setObjectName(QStringLiteral("HandbuchText"));
    // Every link is one of the handbook's own places; nothing is opened
    // outside the program.
    text_->setOpenLinks(false);
    text_->setOpenExternalLinks(false);
    splitter->addWidget(left);
    splitter->addWidget(text_);
    // Only the text has a stretch factor, so a wider window gives the extra room to it and the
    // contents keep their width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 620});
    v->addWidget(splitter, 1);

    setTabOrder(searchField_, nextButton_);
    setTabOrder(nextButton_, contents_);
    setTabOrder(contents_, text_);

    connect(searchField_, &QLineEdit::textChanged, this, [this] { findHits(); });
    connect(searchField_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    // returnPressed does not tell whether Shift was held, so eventFilter catches that case before
    // the field sees the key.
    searchField_->installEventFilter(this);
    connect(nextButton_, &QPushButton::clicked, this, [this] { findNext(false); });
    auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(next, &QShortcut::activated, this, [this] { findNext(false); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    connect(previous, &QShortcut::activated, this, [this] { findNext(true); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        searchField_->setFocus(Qt::ShortcutFocusReason);
        searchField_->selectAll();
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Closing only hides the window, as it is not set to delete itself; place and search are still
    // there when it is shown again.
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Comes for arrow keys as well as clicks. syncing_ tells the user's choice from the one
    // selectContentsItem makes to follow the text.
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!syncing_ && item)
            goTo(item->data(0, Qt::UserRole).toString());
    });
    // Only a link within the page, such as "#diaet", is followed; one with a path, or without a
    // fragment, does nothing.
    connect(text_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.path().isEmpty() && !link.fragment().isEmpty())
            goTo(link.fragment());
    });

    resize(880, 640);
    retranslate();
    load();
}

void HandbookWindow::retranslate() {
    setWindowTitle(tr("Welmora – Handbuch"));
    searchLabel_->setText(tr("&Suchen:"));
    searchField_->setPlaceholderText(tr("Wort eingeben, Eingabetaste: nächster Treffer"));
    searchField_->setAccessibleName(tr("Im Handbuch suchen"));
    nextButton_->setText(tr("&Weitersuchen"));
    nextButton_->setToolTip(tr("Nächster Treffer (F3), vorheriger Treffer (Umschalt+F3)"));
    contentsLabel_->setText(tr("&Inhalt"));
    contents_->setAccessibleName(tr("Inhalt"));
    text_->setAccessibleName(tr("Handbuchtext"));
    showHitCount();
}

void HandbookWindow::load() {
    loaded_ = currentLanguage();
    // If the page can't be opened, html stays empty: the window then has no text, no anchors and
    // no contents, and goTo ends at position 0.
    QFile page(pageOf(loaded_));
    QString html;
    if (page.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(page.readAll());
    // The colours as the window shows them on this desktop.
    const QPalette palette = text_->palette();
    const tints::FieldColours input = tints::field(tints::Tint::Input, palette);
    const tints::FieldColours result = tints::field(tints::Tint::Result, palette);
    // The colours become part of the HTML, so this must come before setHtml. The closing @ keeps
    // "@EINGABE@" from matching the start of "@EINGABETEXT@", so the order of the replacements
    // does not matter.
    html.replace(QLatin1String("@EINGABE@"), input.base.name());
    html.replace(QLatin1String("@EINGABETEXT@"), input.text.name());
    html.replace(QLatin1String("@ERGEBNIS@"), result.base.name());
    html.replace(QLatin1String("@ERGEBNISTEXT@"), result.text.name());
    html.replace(QLatin1String("@WARNUNG@"),
                 tints::warning(palette, palette.color(QPalette::Base)).name());
    text_->setHtml(html);
    buildContents();
}

void HandbookWindow::buildContents() {
    // Clearing the tree changes its current item; with the signals blocked that cannot reach goTo
    // while the tables are half built. items_ points to the tree's items and is cleared along with
    // them.
    const QSignalBlocker quiet(contents_);
    contents_->clear();
    items_.clear();
    anchorAt_.clear();
    anchorOrder_.clear();
    QTreeWidgetItem* chapter = nullptr;
    QTreeWidgetItem* section = nullptr;
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        QStringList names;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (const QString& name : fragment.charFormat().anchorNames()) {
                // The first occurrence counts. An anchor's name can sit on several fragments in a
                // row, and a later one must not move its position.
                if (anchorAt_.contains(name))
                    continue;
                anchorAt_.insert(name, fragment.position());
                anchorOrder_ << name;
                names << name;
            }
        }
        const int level = block.blockFormat().headingLevel();
        // Level 2 is a chapter, level 3 a section below it, or at the top if no chapter came
        // before. A heading without an anchor of its own gets no item, as a click on it would have
        // nowhere to go.
        if ((level == 2 || level == 3) && !names.isEmpty()) {
            auto* item = level == 2 || !chapter ? new QTreeWidgetItem(contents_)
                                                : new QTreeWidgetItem(chapter);
            item->setText(0, block.text().simplified());
            // The contents are narrow: a long heading is read whole here.
            item->setToolTip(0, item->text(0));
            item->setData(0, Qt::UserRole, names.first());
            if (level == 2)
                chapter = item;
            // Set for chapters too, so it is always the last listed heading. After chapter A with
            // section B, a paragraph's anchor belongs to B; after the next chapter C, to C and no
            // longer to B.
            section = item;
        }
        // A paragraph's places belong to the heading above it.
        QTreeWidgetItem* owner = section ? section : chapter;
        // Anchors before the first listed heading get no owner; going to one leaves the contents'
        // selection as it is.
        for (const QString& name : names)
            if (owner)
                items_.insert(name, owner);
    }
    contents_->expandAll();
}

int HandbookWindow::anchorPosition(const QString& anchor) const {
    return anchorAt_.value(anchor, -1);
}

void HandbookWindow::showAt(const QString& anchor) {
    // show alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    goTo(anchor);
    text_->setFocus(Qt::OtherFocusReason);
}

// An unknown anchor goes to the start of the text, with the first anchor as the place shown, or
// none if the text has no anchors. Moving the cursor matters beyond the display: findHits starts
// from it.
void HandbookWindow::goTo(const QString& anchor) {
    const bool known = anchorAt_.contains(anchor);
    shown_ = known ? anchor : anchorOrder_.value(0);
    QTextCursor at(text_->document());
    at.setPosition(known ? anchorAt_.value(anchor) : 0);
    text_->setTextCursor(at);
    // Setting the cursor only brings it into view, anywhere in the window; this puts the place at
    // the top. The delayed call reads shown_ when it runs, so after several quick jumps the last
    // one holds.
    scrollToShown();
    // Once the window has its size, the place goes to the top again.
    QTimer::singleShot(0, this, [this] { scrollToShown(); });
    selectContentsItem(shown_);
}

void HandbookWindow::scrollToShown() {
    if (shown_.isEmpty())
        return;
    text_->scrollToAnchor(shown_);
}

void HandbookWindow::selectContentsItem(const QString& anchor) {
    QTreeWidgetItem* item = items_.value(anchor);
    if (!item)
        return;
    // setCurrentItem reports the change before it returns. Without the flag the handler would call
    // goTo with the heading's own anchor, and the text would jump from a paragraph to its heading.
    syncing_ = true;
    contents_->setCurrentItem(item);
    contents_->scrollToItem(item);
    syncing_ = false;
}

void HandbookWindow::search(const QString& text) {
    // The field's textChanged does the searching, so setting the text it already has searches
    // nothing and keeps the current hit.
    searchField_->setText(text);
}

void HandbookWindow::findHits() {
    const QString wanted = searchField_->text();
    // The start of the selection, not its end: showHits selects the current hit, so typing one
    // more letter stays on that hit as long as it still matches.
    const int from = text_->textCursor().selectionStart();
    hits_.clear();
    current_ = -1;
    if (!wanted.isEmpty()) {
        QTextDocument* document = text_->document();
        // Each search goes on from the end of the hit before, so hits do not overlap: "aa" is
        // found twice in "aaaa", not three times.
        for (QTextCursor c = document->find(wanted, 0); !c.isNull(); c = document->find(wanted, c))
            hits_ << c;
        // The first hit at or after the reading position, else the first of all. With hits at 40,
        // 90 and 200, position 100 gives the third and position 250 the first.
        for (int i = 0; i < hits_.size() && current_ < 0; ++i)
            if (hits_[i].selectionStart() >= from)
                current_ = i;
        if (current_ < 0 && !hits_.isEmpty())
            current_ = 0;
    }
    showHits();
}

// Steps from the current hit, not from the reading position, so after a jump through the contents
// it goes on from the hit last shown.
bool HandbookWindow::findNext(bool backwards) {
    if (hits_.isEmpty())
        return false;
    const int n = int(hits_.size());
    // In C++ the remainder of a negative number is negative, hence the added n. With 3 hits, back
    // from 0 gives -1, then 2; forward from 2 gives 3, then 0.
    current_ = ((current_ + (backwards ? -1 : 1)) % n + n) % n;
    showHits();
    return true;
}

void HandbookWindow::showHits() {
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; i < hits_.size(); ++i)
        marks << QTextEdit::ExtraSelection{hits_[i], hitFormat(i == current_)};
    // Replaces all marks at once; with no hits the empty list removes the old ones.
    text_->setExtraSelections(marks);
    if (current_ >= 0) {
        // The reading position goes to the hit, selected, so that a screen
        // reader reads it out and the text shows it.
        text_->setTextCursor(hits_[current_]);
        text_->ensureCursorVisible();
    }
    showHitCount();
}

void HandbookWindow::showHitCount() {
    // Must be asked first: an empty field has no hits either, and would otherwise read as not
    // found.
    if (searchField_->text().isEmpty())
        hitLabel_->clear();
    else if (hits_.isEmpty())
        hitLabel_->setText(tr("Nicht gefunden"));
    else
        hitLabel_->setText(tr("Treffer %1 von %2").arg(current_ + 1).arg(hits_.size()));
}

bool HandbookWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchField_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ShiftModifier)) {
            findNext(true);
            // The key ends here; passed on, it would also fire returnPressed and step forward
            // again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HandbookWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The event comes to a window more than once (from the application
        // and from the main window it belongs to); the text is read once.
        if (loaded_ != currentLanguage())
            reload();
    } else if (event->type() == QEvent::PaletteChange && text_) {
        // The old palette's colours are written into the text, so it has to be made again. text_
        // is still null if the change comes before the constructor has made it.
        reload();
    }
    QWidget::changeEvent(event);
}

// The order matters: load rebuilds the anchors that goTo looks up, and goTo sets the position from
// which findHits picks the current hit. With a search in the field, the text therefore ends at the
// first hit from that place on.
void HandbookWindow::reload() {
    const QString place = shown_;
    load();
    if (!place.isEmpty())
        goTo(place);
    findHits();
}

} // namespace welmora
