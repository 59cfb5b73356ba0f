// SPDX-License-Identifier: GPL-3.0-or-later
// A file that is one line of millions of characters: opened with a word to
// the user, shown readable, saved byte for byte.

#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/GradualLoad.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/Stretches.h"
#include "platform/UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class tst_GiantLineDocument : public QObject
{
    Q_OBJECT

private slots:
    void giantLineOpensReadableAndSavesExactly_data();
    void giantLineOpensReadableAndSavesExactly();
};

void tst_GiantLineDocument::giantLineOpensReadableAndSavesExactly_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<QByteArray>("after");    // what follows the line in the file
    QTest::addColumn<QByteArray>("added");    // what saving adds at the end

    QTest::newRow("300 thousand characters, wrapped") << 300000 << false << QByteArray()
                                                      << QByteArray("\r\n");
    QTest::newRow("1.5 million characters, in pieces") << 1500000 << true << QByteArray()
                                                       << QByteArray("\r\n");
    QTest::newRow("in pieces, LF lines after it") << 1500000 << true
                                                  << QByteArray("\nshort\nlines\n") << QByteArray();
    // Large enough to arrive in pieces after the first screen.
    QTest::newRow("3 million characters, in pieces, arriving")
        << 3000000 << true << QByteArray("\nshort\nlines\n") << QByteArray();
    // Large enough to be decoded on threads, which measure its lines.
    const QByteArray line = QByteArray("many words ").repeated(100) + '\n';
    QTest::newRow("in pieces, in a file decoded on threads")
        << 1500000 << true << "\n" + line.repeated(int(stretches::fromSize / line.size()) + 1)
        << QByteArray();
}

void tst_GiantLineDocument::giantLineOpensReadableAndSavesExactly()
{
    QFETCH(int, characters);
    QFETCH(bool, inPieces);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, added);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    const QString path = dir.filePath(QStringLiteral("line.txt"));
    QByteArray bytes;
    while (bytes.size() < characters)
        bytes += "words without end ";
    bytes.truncate(characters);
    bytes += after;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    ScriptedPrompter prompter{Answer::OK};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window(Platform{prompter, dialog, urls, printer});
    QVERIFY(window.Load(path));
    RichTextBox &editor = window.visibleEditor();
    const bool arriving = bytes.size() >= GradualLoad::fromLength;
    QCOMPARE(editor.loading(), arriving);
    if (arriving) {
        // Saved while the rest arrives: all of it.
        window.mnuFileOpt_Click(30);
        QVERIFY(!editor.loading());
        QCOMPARE(fileBytes(path), bytes + added);
    }
    QCOMPARE(editor.Text(), QString::fromLatin1(bytes).replace(QLatin1String("\n"), QLatin1String("\r\n")));
    QCOMPARE(editor.ReadOnly(), inPieces);
    if (inPieces) {
        const Question told{QStringLiteral("The file \"%1\" has a line of more than a million "
                                           "characters. It is shown in pieces and cannot be "
                                           "edited here; saving keeps its text as it is.")
                                .arg(QDir::toNativeSeparators(path)),
                            QStringLiteral("Penwick"), Buttons::OK, Icon::Information};
        QCOMPARE(prompter.asked, QList<Question>{told});
    } else {
        QVERIFY(prompter.asked.isEmpty());
    }

    // Save writes the text back as it was, with a line break where it had
    // none at its end.
    window.mnuFileOpt_Click(30);
    QCOMPARE(fileBytes(path), bytes + added);
}

QTEST_MAIN(tst_GiantLineDocument)
#include "tst_GiantLineDocument.moc"
