// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminalOptions.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// Checks terminalAnswer twice over: called directly with a made-up file check, and through the
// built program started without a display. QTest runs each _data slot first, then the test of the
// same name once for each row, which reads the row's columns with QFETCH. Both tests rest on one
// rule: an option is answered only while no file of that name exists. The first test fakes such a
// file, the second creates it in the temporary folder that the program runs in.
class tst_TerminalOptions : public QObject
{
    Q_OBJECT

private slots:
    void answersOnlyWhenNoSuchFileExists_data();
    void answersOnlyWhenNoSuchFileExists();
    void programAnswersWithoutADisplay_data();
    void programAnswersWithoutADisplay();
};

void tst_TerminalOptions::answersOnlyWhenNoSuchFileExists_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("existingFile");
    QTest::addColumn<QString>("answerStart"); // empty: no answer, the window opens

    const QString usage = QStringLiteral("Usage: penwick [FILE]\n");
    const QString version = QStringLiteral("Penwick " PENWICK_VERSION "\n");
    QTest::newRow("help") << QStringLiteral("--help") << QString() << usage;
    QTest::newRow("version") << QStringLiteral("--version") << QString() << version;
    QTest::newRow("a file named --help opens")
        << QStringLiteral("--help") << QStringLiteral("--help") << QString();
    QTest::newRow("a file named --version opens")
        << QStringLiteral("--version") << QStringLiteral("--version") << QString();
    QTest::newRow("another file does not matter")
        << QStringLiteral("--help") << QStringLiteral("notes.txt") << usage;
    // The whole command line is taken as one path, so "--help me.txt" is neither the option nor
    // split into two words.
    QTest::newRow("one path: an option with more after it")
        << QStringLiteral("--help me.txt") << QString() << QString();
    QTest::newRow("letter case counts") << QStringLiteral("--HELP") << QString() << QString();
    QTest::newRow("short form is a file name") << QStringLiteral("-h") << QString() << QString();
    QTest::newRow("empty command line") << QString() << QString() << QString();
    QTest::newRow("plain file") << QStringLiteral("notes.txt") << QString() << QString();
}

void tst_TerminalOptions::answersOnlyWhenNoSuchFileExists()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, existingFile);
    QFETCH(QString, answerStart);

    QStringList asked;
    // Stands in for the file system and notes each path asked for. Without the isEmpty() test the
    // "empty command line" row would count as an existing file, since its path equals the empty
    // existingFile.
    const auto exists = [&](const QString &path) {
        asked << path;
        return !existingFile.isEmpty() && path == existingFile;
    };
    const std::optional<QString> answer = terminalAnswer(commandLine, exists);
    if (answerStart.isEmpty()) {
        QVERIFY2(!answer, qPrintable(answer.value_or(QString())));
        return;
    }
    // QVERIFY leaves the function when it fails, so the dereferences below are reached only with
    // an answer present.
    QVERIFY(answer);
    QVERIFY2(answer->startsWith(answerStart), qPrintable(*answer));
    // The file check must have been asked exactly once, with the command line unchanged. Rows that
    // expect no answer have returned before this.
    QCOMPARE(asked, QStringList{commandLine});
}

// The real program, with no display at all: an option is answered before
// any window system is asked for, and a file of that name is not mistaken
// for one (the program then wants a display, which is missing, and fails).
void tst_TerminalOptions::programAnswersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("outStart");

    QTest::newRow("--help") << QStringList{QStringLiteral("--help")}
                            << QByteArray("Usage: penwick [FILE]\n");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")}
                               << QByteArray("Penwick " PENWICK_VERSION "\n");
    QTest::newRow("blanks around") << QStringList{QString(), QStringLiteral("--version"), QString()}
                                   << QByteArray("Penwick " PENWICK_VERSION "\n");
}

void tst_TerminalOptions::programAnswersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, outStart);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The xcb platform needs an X server, and with DISPLAY removed it finds none. Setting it also
    // overrides a platform inherited from the caller, such as offscreen, under which the second
    // run could start and not fail.
    const auto noDisplay = [&](QProcess &process) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder.path());
    };
    const Run answered = runProgram(QStringLiteral(PENWICK_PROGRAM), arguments, noDisplay);
    QCOMPARE(answered.exitCode, 0);
    QVERIFY2(answered.out.startsWith(outStart), answered.out.constData());

    // Gives the bare option as a file name: the "blanks around" arguments join to " --version "
    // and trim to "--version".
    const QString option = arguments.join(QLatin1Char(' ')).trimmed();
    // An empty file is enough, as only its existence counts. It must come after the first run,
    // because both runs share the folder.
    QFile file(QDir(folder.path()).filePath(option));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const Run opened = runProgram(QStringLiteral(PENWICK_PROGRAM), arguments, noDisplay);
    QVERIFY2(!opened.out.startsWith(outStart), opened.out.constData());
    QVERIFY(opened.exitCode != 0);
}

QTEST_GUILESS_MAIN(tst_TerminalOptions)
#include "tst_TerminalOptions.moc"
