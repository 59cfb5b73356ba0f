// SPDX-License-Identifier: GPL-3.0-or-later
// A file holding NUL characters is opened with one notice that it does not
// look like text; text files, UTF-16 ones included, open without it.

#include "app/NotTextNotice.h"
#include "app/frmMain.h"

#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/Stretches.h"
#include "platform/UrlOpener.h"

#include "ScriptedMainWindow.h"
#include "StoredSettings.h"
#include "TestFiles.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Opens files with and without NUL characters, through the Open dialog and at startup, and
// compares everything the window asked with the notice built here. Since whole lists of questions
// are compared, a second notice or an unexpected save question fails the test just as a missing
// notice does. The rows cover small files, UTF-16, and UTF-8 large enough to be decoded on
// threads, where the text is examined along another path.
Question noticeFor(const QString &path)
{
    return {QStringLiteral("The file \"%1\" holds NUL bytes and does not look like a text file. "
                           "Saving it from here can change its bytes.")
                .arg(QDir::toNativeSeparators(path)),
            QStringLiteral("Penwick"), Buttons::OK, Icon::Exclamation};
}

// Text long enough to be decoded on threads.
QByteArray largeUtf8()
{
    QByteArray text;
    // The loop can overshoot by up to 12 bytes, as a line has 13; the spare 100 hold that without
    // another allocation.
    text.reserve(stretches::fromSize + 100);
    while (text.size() < stretches::fromSize)
        text += "caf\xC3\xA9 words\r\n";
    return text;
}

} // namespace

class tst_NotTextNotice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileWithNulIsOpenedWithOneNotice_data();
    void fileWithNulIsOpenedWithOneNotice();
    void startupFileWithNulGetsTheNoticeToo_data();
    void startupFileWithNulGetsTheNoticeToo();

private:
    std::unique_ptr<ScriptedMainWindow<>> m_main;
};

void tst_NotTextNotice::init()
{
    m_main = std::make_unique<ScriptedMainWindow<>>(Answer::No);
    QVERIFY(m_main->newFolder());
    storeSettings({});
    // Load is left to the tests, because the startup test has to hand it the file.
    m_main->recreate();
}

void tst_NotTextNotice::cleanup()
{
    m_main.reset();
}

void tst_NotTextNotice::fileWithNulIsOpenedWithOneNotice_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("notice");

    QTest::newRow("text") << QByteArray("plain\r\ntext\r\n") << false;
    // The length is given because a QByteArray made from a bare literal would end at the first
    // NUL.
    QTest::newRow("NUL in the middle") << QByteArray("ab\0cd\n", 6) << true;
    QTest::newRow("NUL only") << QByteArray(1, '\0') << true;
    // The bytes 0x89 and 0xff where they stand are not valid UTF-8, so this takes the single-byte
    // decoding.
    QTest::newRow("binary, Windows-1252") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17)
                                          << true;
    // Every second byte of UTF-16 text is NUL; its characters are not.
    QTest::newRow("UTF-16 text") << QByteArray("\xff\xfeh\0i\0\r\0\n\0", 10) << false;
    // After the two-byte mark come h, one NUL character and i: 2 + 3 * 2 = 8 bytes.
    QTest::newRow("UTF-16 holding NUL") << QByteArray("\xff\xfeh\0\0\0i\0", 8) << true;
    // Large UTF-8 is looked at as it is decoded, straight from the file.
    QTest::newRow("large UTF-8 text") << largeUtf8() << false;
    // Found only if the search goes on to the last part of the file.
    QTest::newRow("large UTF-8, NUL near its end")
        << largeUtf8() + QByteArray("\0end\r\n", 6) << true;
}

void tst_NotTextNotice::fileWithNulIsOpenedWithOneNotice()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, notice);

    QVERIFY(m_main->window->Load(QString()));
    const QString doc = m_main->path(QStringLiteral("file.bin"));
    QVERIFY(writeFile(doc, bytes));
    m_main->dialog->outcomes = {chosenFile(doc)};
    m_main->window->mnuFileOpt_Click(20);
    QCOMPARE(m_main->window->currentPath, doc);
    QVERIFY(m_main->window->visibleEditor().textLength() > 0);   // opened all the same

    QList<Question> expected;
    if (notice)
        expected.append(noticeFor(doc));
    // Without a notice the list must be empty.
    QCOMPARE(m_main->prompter->asked, expected);
    // Once, at the opening: a save does not ask again.
    m_main->window->mnuFileOpt_Click(30);
    QCOMPARE(m_main->prompter->asked, expected);
}

void tst_NotTextNotice::startupFileWithNulGetsTheNoticeToo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ahead");
    QTest::newRow("small") << QByteArray("x\0y", 3) << false;
    // The NUL is the very last byte.
    QTest::newRow("large UTF-8, decoded ahead") << largeUtf8() + QByteArray(1, '\0') << true;
}

void tst_NotTextNotice::startupFileWithNulGetsTheNoticeToo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ahead);
    const QString doc = m_main->path(QStringLiteral("file.bin"));
    QVERIFY(writeFile(doc, bytes));
    // The null pointer means that nothing was decoded ahead. Otherwise the result must belong to
    // the same path that Load is given.
    QVERIFY(m_main->window->Load(doc, ahead ? frmMain::decodeAhead(doc) : nullptr));
    QCOMPARE(m_main->window->currentPath, doc);
    QCOMPARE(m_main->prompter->asked, QList<Question>{noticeFor(doc)});
}

QTEST_MAIN(tst_NotTextNotice)
#include "tst_NotTextNotice.moc"
