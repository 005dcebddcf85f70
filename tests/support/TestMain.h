#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace welmora::test {

// Gives the test process its own empty data and config directories (so no test
// reads or writes the real user's settings file), sets up the application as
// the program does, and uses the German locale.
class Environment {
public:
    Environment();
    QString dataHome() const { return dir_.path() + QStringLiteral("/data"); }

private:
    QTemporaryDir dir_;
};

// Call after the QApplication exists.
void initApplicationForTests();

} // namespace welmora::test

#define WELMORA_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char* argv[]) {                                                             \
        welmora::test::Environment environment;                                                    \
        QApplication app(argc, argv);                                                              \
        welmora::test::initApplicationForTests();                                                  \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
