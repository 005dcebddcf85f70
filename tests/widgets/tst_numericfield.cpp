/*
 * Drives a numeric input widget the way a program and a user would, and compares its text, its
 * value and its change notifications. Table-driven tests cover the two basic directions: a number
 * written with setValue must show as certain text, and a text put in the line edit must read as a
 * certain number. The others need a shown, active window, because they send keys, paste, or move
 * the focus away. Between them they fix the central rule: written numbers are clamped and rounded
 * at once, while typed text may lie outside the range until the focus leaves. The expected texts
 * use a decimal comma.
 */
#include "widgets/NumericField.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using welmora::NumericField;
using Type = NumericField::Type;

namespace {

// A shown window with a field and a button to move the focus to.
struct Fixture {
    // Owns the layout's widgets as their Qt parent, so the raw pointers below stay valid as long
    // as the fixture and need no delete.
    QWidget window;
    NumericField* field;
    QPushButton* other;
    int notifications = 0;

    // Connects the counter only after the field has its start value, so notifications begins at 0
    // for every test. The lambda holds this, which ties the connection to the fixture's address.
    Fixture(Type type, double min, double max, double step, double start) {
        auto* layout = new QVBoxLayout(&window);
        field = new NumericField(type, min, max, step, start, &window);
        other = new QPushButton(QStringLiteral("x"), &window);
        layout->addWidget(field);
        layout->addWidget(other);
        QObject::connect(field, &NumericField::changed, [this] { ++notifications; });
        window.show();
        // Focus events are delivered only in the active window, so the constructor waits for
        // activation before it gives the field the focus.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        field->setFocus();
    }
    QString text() const { return field->lineEdit()->text(); }
    void setText(const QString& t) { field->lineEdit()->setText(t); }
    // In an active window setFocus sends the focus-out event before it returns, so tests can check
    // the clamped text on the next line.
    void leave() { other->setFocus(); }
};

} // namespace

// QtTest runs the private slots as tests and pairs them by name: write_data fills the rows and
// write runs once per row. Renaming one of a pair separates the test from its data.
class TestNumericField : public QObject {
    Q_OBJECT
private slots:
    void write_data() {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // Halves go to the even neighbour: 7.5 gives 8, but 6.5 gives 6 and 2.5 gives 2. Rounding
        // halves away from zero would give 7 and 3 in the next two rows.
        QTest::newRow("integer half rounds to even (up)") << false << 0.0 << 100.0 << 7.5 << "8";
        QTest::newRow("integer half rounds to even (down)") << false << 0.0 << 100.0 << 6.5 << "6";
        QTest::newRow("integer 2.5") << false << 0.0 << 100.0 << 2.5 << "2";
        QTest::newRow("integer rounds near") << false << 0.0 << 10000.0 << 1756.43 << "1756";
        QTest::newRow("integer clamps high") << false << 1.0 << 30000.0 << 30001.0 << "30000";
        QTest::newRow("integer clamps low") << false << 10.0 << 200.0 << -5.0 << "10";
        QTest::newRow("float two decimals") << true << 0.5 << 3.0 << 1.83 << "1,83";
        QTest::newRow("float whole number") << true << 4.0 << 1000.0 << 77.0 << "77,00";
        QTest::newRow("float three decimals rounds") << true << 0.5 << 3.0 << 1.834 << "1,83";
        QTest::newRow("height above range") << true << 0.5 << 3.0 << 5.0 << "3,00";
        // A comma locale such as German would normally group this as 1.000,00. The field must
        // leave the point out, since read() expects a grouped text to be refused.
        QTest::newRow("no thousands separator") << true << 4.0 << 1000.0 << 1000.0 << "1000,00";
        QTest::newRow("integer no thousands separator")
            << false << 0.0 << 10000.0 << 2107.0 << "2107";
        // Infinity is ordered above the maximum and so clamps to it, whereas NaN has no place in
        // the range and is ignored, as nanWriteChangesNothing shows.
        QTest::newRow("infinity clamps")
            << true << 4.0 << 1000.0 << std::numeric_limits<double>::infinity() << "1000,00";
    }
    void write() {
        QFETCH(bool, isFloat);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, value);
        QFETCH(QString, shown);
        NumericField f(isFloat ? Type::Float : Type::Integer, min, max, 1, min);
        f.setValue(value);
        QCOMPARE(f.lineEdit()->text(), shown);
    }

    void read_data() {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Min is 10 (float) and 10 (integer) in these cases.
        QTest::newRow("float decimal comma") << true << "1,5" << 1.5;
        QTest::newRow("float exponent") << true << "1e2" << 100.0;
        // Text that holds no number, such as an empty field, a lone sign or a lone separator,
        // reads as the minimum, here 10, and not as 0.
        QTest::newRow("float empty reads min") << true << "" << 10.0;
        QTest::newRow("float lone sign reads min") << true << "-" << 10.0;
        QTest::newRow("float lone separator reads min") << true << "," << 10.0;
        // A grouping point makes the whole text unreadable, so this gives the minimum 10 and
        // neither 1000 nor 1.
        QTest::newRow("float thousands separator refused") << true << "1.000,00" << 10.0;
        // Reading does not clamp: with the range 10 to 200, 5000 and 3 come back as they are.
        QTest::newRow("float not clamped") << true << "5000" << 5000.0;
        QTest::newRow("float below min not clamped") << true << "3" << 3.0;
        QTest::newRow("integer") << false << "33" << 33.0;
        QTest::newRow("integer above range not clamped") << false << "30001" << 30001.0;
        QTest::newRow("integer empty reads min") << false << "" << 10.0;
        // An integer field does not round or cut a decimal text: 7,5 gives the minimum 10, not 8
        // or 7.
        QTest::newRow("integer with decimals reads min") << false << "7,5" << 10.0;
        QTest::newRow("integer thousands separator refused") << false << "1.000" << 10.0;
        QTest::newRow("float overflow reads largest")
            << true << "1e400" << std::numeric_limits<double>::max();
        // The largest double is about 1.7976931348623157E308. Rounded to 15 digits it becomes
        // 1.79769313486232E308, which is slightly larger and overflows when parsed, so this text
        // must still read as the limit of its sign.
        QTest::newRow("float negative overflow reads most negative")
            << true << "-1,79769313486232E+308" << -std::numeric_limits<double>::max();
        // The 20 digits exceed a long long, whose maximum is 9223372036854775807. As a double the
        // expected value is rounded to 9223372036854775808.
        QTest::newRow("integer overflow reads largest")
            << false << "99999999999999999999" << double(std::numeric_limits<long long>::max());
        QTest::newRow("integer negative overflow reads most negative")
            << false << "-99999999999999999999" << double(std::numeric_limits<long long>::min());
    }
    void read() {
        QFETCH(bool, isFloat);
        QFETCH(QString, text);
        QFETCH(double, value);
        // The start value 33 differs from the minimum 10, so a result of 10 cannot be a leftover
        // of the start value.
        NumericField f(isFloat ? Type::Float : Type::Integer, 10, 200, 1, 33);
        f.lineEdit()->setText(text);
        QCOMPARE(f.value(), value);
    }

    // The notification depends on the shown text, not on the number passed in: 30.4 rounds to the
    // 30 already shown and stays silent, while 31 notifies once.
    void writeNotifiesOnlyWhenTextChanges() {
        Fixture fx(Type::Integer, 1, 30000, 1, 30);
        fx.field->setValue(30);
        QCOMPARE(fx.notifications, 0);
        fx.field->setValue(30.4); // rounds to the shown 30
        QCOMPARE(fx.notifications, 0);
        QString seenInside;
        // A direct connection runs during setValue, so the captured text proves that the line edit
        // is already updated when listeners are called.
        QObject::connect(fx.field, &NumericField::changed,
                         [&] { seenInside = fx.field->lineEdit()->text(); });
        fx.field->setValue(31);
        QCOMPARE(fx.notifications, 1);
        QCOMPARE(seenInside, QStringLiteral("31")); // notified inside the write
    }

    // value() agrees with the display and not with the number written: 24.996 shows as 25,00 and
    // reads as 25.0, so digits beyond the shown ones are lost.
    void writtenValueReadsBackAsShown() {
        NumericField bmi(Type::Float, 0, 10000, 1, 0);
        bmi.setValue(24.996);
        QCOMPARE(bmi.lineEdit()->text(), QStringLiteral("25,00"));
        QCOMPARE(bmi.value(), 25.0);
        NumericField basal(Type::Integer, 0, 10000, 1, 0);
        basal.setValue(1756.43);
        QCOMPARE(basal.value(), 1756.0);
    }

    void nanWriteChangesNothing() {
        Fixture fx(Type::Float, 4, 1000, 1, 77);
        fx.field->setValue(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(fx.text(), QStringLiteral("77,00"));
        QCOMPARE(fx.notifications, 0);
    }

    void typing_data() {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Keys are judged one by one, not as a finished number, so a sign is accepted even after
        // digits.
        QTest::newRow("digits and signs") << false << "-12+"
                                          << "-12+";
        QTest::newRow("letters refused") << false << "1a2b"
                                         << "12";
        QTest::newRow("integer refuses separator") << false << "1,5"
                                                   << "15";
        QTest::newRow("integer refuses exponent") << false << "1e5"
                                                  << "15";
        QTest::newRow("point becomes comma") << true << "1.5"
                                             << "1,5";
        // The first comma is kept and the second dropped. The point counts as a comma and is
        // dropped too, so 1,5,3.2 leaves 1,532.
        QTest::newRow("one separator only") << true << "1,5,3.2"
                                            << "1,532";
        QTest::newRow("one exponent only") << true << "1e5E2"
                                           << "1e52";
        QTest::newRow("blank refused") << true << "1 2"
                                       << "12";
    }
    void typing() {
        QFETCH(bool, isFloat);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Fixture fx(isFloat ? Type::Float : Type::Integer, 0, 1000000, 1, 0);
        fx.field->lineEdit()->clear();
        // Emptying the line edit may itself notify, so the count restarts here and covers the
        // typed keys alone.
        fx.notifications = 0;
        QTest::keyClicks(fx.field, keys);
        QCOMPARE(fx.text(), shown);
        // Every accepted character changed the text and notified once.
        QCOMPARE(fx.notifications, shown.size());
    }

    void typedValueIsClampedWhenFocusLeaves() {
        Fixture fx(Type::Integer, 1, 30000, 1, 30);
        fx.field->lineEdit()->selectAll();
        QTest::keyClicks(fx.field, QStringLiteral("30001"));
        // While the field has the focus, 30001 stands although the maximum is 30000. Clamping
        // earlier would disturb a number that is still being typed.
        QCOMPARE(fx.field->value(), 30001.0);
        fx.leave();
        QCOMPARE(fx.text(), QStringLiteral("30000"));
        QCOMPARE(fx.field->value(), 30000.0);
    }

    // Typed text beyond every number reads as the largest value of its sign
    // and is clamped to the range like any other when the focus leaves.
    void typedOverflowIsClampedWhenFocusLeaves_data() {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("float above") << true << "1e400"
                                     << "1000,00";
        QTest::newRow("float below") << true << "-1e400"
                                     << "4,00";
        QTest::newRow("listed largest double") << true << "1,79769313486232e308"
                                               << "1000,00";
        QTest::newRow("integer above") << false << "99999999999999999999"
                                       << "30000";
        QTest::newRow("integer below") << false << "-99999999999999999999"
                                       << "1";
    }
    void typedOverflowIsClampedWhenFocusLeaves() {
        QFETCH(bool, isFloat);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The start value 77 lies inside both ranges, 4 to 1000 and 1 to 30000, so it is never
        // clamped itself.
        Fixture fx(isFloat ? Type::Float : Type::Integer, isFloat ? 4 : 1, isFloat ? 1000 : 30000,
                   1, 77);
        fx.field->lineEdit()->selectAll();
        QTest::keyClicks(fx.field, typed);
        // Shows that each key was accepted, so the later change of text comes from the focus
        // leaving.
        QCOMPARE(fx.text(), typed);
        fx.leave();
        QCOMPARE(fx.text(), shown);
    }

    // The value reads 10 both before and after the focus leaves, yet one more notification is
    // expected, because the text goes from empty to 10.
    void emptiedFieldShowsMinimumWhenFocusLeaves() {
        Fixture fx(Type::Integer, 10, 200, 1, 33);
        fx.field->lineEdit()->selectAll();
        QTest::keyClick(fx.field, Qt::Key_Backspace);
        QCOMPARE(fx.text(), QString());
        QCOMPARE(fx.field->value(), 10.0);
        const int before = fx.notifications;
        fx.leave();
        QCOMPARE(fx.text(), QStringLiteral("10"));
        QCOMPARE(fx.notifications, before + 1);
    }

    // With a step of 0.01, 1.83 goes up to 1.84 and two steps down give 1.82. At the maximum 3 a
    // further step is clamped.
    void arrowKeysStepByIncrement() {
        Fixture fx(Type::Float, 0.5, 3, 0.01, 1.83);
        QTest::keyClick(fx.field, Qt::Key_Up);
        QCOMPARE(fx.text(), QStringLiteral("1,84"));
        QCOMPARE(fx.notifications, 1);
        QTest::keyClick(fx.field, Qt::Key_Down);
        QTest::keyClick(fx.field, Qt::Key_Down);
        QCOMPARE(fx.text(), QStringLiteral("1,82"));
        fx.field->setValue(3);
        QTest::keyClick(fx.field, Qt::Key_Up);
        QCOMPARE(fx.text(), QStringLiteral("3,00")); // stays clamped
    }

    void pasteThatDoesNotParseKeepsText() {
        Fixture fx(Type::Float, 4, 1000, 1, 77);
        fx.field->lineEdit()->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keySequence(fx.field, QKeySequence::Paste);
        QCOMPARE(fx.text(), QStringLiteral("77,00"));
        // The selection is not made again, so the refused paste must leave both the text and the
        // selection alone for this one to replace 77,00. The pasted 12,5 is not padded to two
        // decimals.
        QApplication::clipboard()->setText(QStringLiteral("12,5"));
        QTest::keySequence(fx.field, QKeySequence::Paste);
        QCOMPARE(fx.text(), QStringLiteral("12,5"));
        QCOMPARE(fx.field->value(), 12.5);
    }

    // The field reports Return through keyPressed but must also let it pass on to the dialog,
    // which clicks its default button. A field that consumed the key would leave the dialog open.
    void enterReachesTheDialogsDefaultButton() {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* field = new NumericField(Type::Float, 4, 1000, 1, 77, &dialog);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
        layout->addWidget(field);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        int pressedKey = 0;
        QObject::connect(field, &NumericField::keyPressed,
                         [&](int key, Qt::KeyboardModifiers) { pressedKey = key; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(pressedKey, int(Qt::Key_Return));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(field->lineEdit()->text(), QStringLiteral("77,00"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it
// for the meta-object code to be built.
WELMORA_TEST_MAIN(TestNumericField)
#include "tst_numericfield.moc"
