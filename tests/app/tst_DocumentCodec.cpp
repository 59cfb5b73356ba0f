// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DocumentCodec.h"
#include "app/DocumentState.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

// Checks how a document's bytes become text and go back to the same bytes, how a path becomes a
// file name and a window title, and how whole files are read and replaced. Tests with a _data()
// partner run once for each of its rows. The codec tests work in memory alone, going from
// decodeDocument() to encodeDocument() with the encoding the first one reported. The file tests
// each make a temporary folder of their own, so no state passes from one test to another and their
// order does not matter.
class tst_DocumentCodec : public QObject
{
    Q_OBJECT

private slots:
    void bytesRoundTripInTheirEncoding_data();
    void bytesRoundTripInTheirEncoding();
    void everyByteRoundTripsThroughWindows1252();
    void windows1252MapsItsHighBytes_data();
    void windows1252MapsItsHighBytes();
    void unrepresentableTextIsWrittenAsUtf8();
    void fileNamePartTakesTheTextAfterTheLastSeparator_data();
    void fileNamePartTakesTheTextAfterTheLastSeparator();
    void titleNamesTheFileOrUntitled();
    void readFailureNamesTheReason_data();
    void readFailureNamesTheReason();
    void readTakesAFileOfUpToTheLimit_data();
    void readTakesAFileOfUpToTheLimit();
    void writeReplacesTheWholeFile();
    void failedWriteLeavesTheOldFile();
};

// Each row is used in both directions: the bytes must decode to the text and encoding, and these
// two must encode to the same bytes again.
void tst_DocumentCodec::bytesRoundTripInTheirEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<DocumentEncoding>("encoding");
    // These rows expect the system page to be UTF-8: C3 A9 has to come out as one e acute.
    const auto valid = DocumentEncoding::System;
    QTest::newRow("empty") << QByteArray() << QString() << valid;
    QTest::newRow("ASCII with CR LF") << QByteArray("ab\r\ncd") << QStringLiteral("ab\r\ncd") << valid;
    QTest::newRow("UTF-8 accents") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9") << valid;
    // The length is given because a plain C string would end at the NUL and leave only "a".
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString()
                              << valid;
    // EF BB BF is a mark only at the very start. Further on it is the character U+FEFF and has to
    // survive the round trip.
    QTest::newRow("a byte order mark inside is text") << QByteArray("x\xef\xbb\xbfy")
                                                      << QStringLiteral("x\ufeffy") << valid;
    // One character of four bytes turns into two UTF-16 units, D83D and DE00, which must be joined
    // again on writing.
    QTest::newRow("four bytes, a surrogate pair") << QByteArray("a\xf0\x9f\x98\x80")
                                                  << QStringLiteral("a\U0001F600") << valid;
    // U+FFFF and U+FDD0 are noncharacters, yet their UTF-8 forms are valid, so they must not push
    // the file into the Windows-1252 fallback.
    QTest::newRow("noncharacter kept") << QByteArray("\xef\xbf\xbf\xef\xb7\x90")
                                       << QStringLiteral("\uffff\ufdd0") << valid;

    // Behind the UTF-8 mark: UTF-8, the mark kept out of the text.
    const auto marked = DocumentEncoding::Utf8Bom;
    QTest::newRow("UTF-8 mark") << QByteArray("\xef\xbb\xbfword caf\xc3\xa9\r\n")
                                << QStringLiteral("word caf\u00e9\r\n") << marked;
    // The text is empty as in the first row; only the encoding tells the two files apart and
    // brings the three bytes back on writing.
    QTest::newRow("only the UTF-8 mark") << QByteArray("\xef\xbb\xbf") << QString() << marked;
    // Just the first mark is taken off. The second stays in the text as U+FEFF, or saving would
    // lose three bytes.
    QTest::newRow("UTF-8 mark twice") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx")
                                      << QStringLiteral("\ufeffx") << marked;
    // Not valid UTF-8 after the mark: the whole file as Windows-1252.
    QTest::newRow("UTF-8 mark, then not UTF-8")
            << QByteArray("\xef\xbb\xbf" "caf\xe9") << QStringLiteral("\u00ef\u00bb\u00bf" "caf\u00e9")
            << DocumentEncoding::Windows1252;
    // C0 AF is a two-byte spelling of "/", which UTF-8 forbids. With the fallback, the mark's own
    // bytes become three visible characters of the text.
    QTest::newRow("UTF-8 mark, then an overlong form")
            << QByteArray("\xef\xbb\xbf" "\xc0\xaf") << QStringLiteral("\u00ef\u00bb\u00bf\u00c0\u00af")
            << DocumentEncoding::Windows1252;

    // Not valid in the system page: read and written as Windows-1252.
    const auto legacy = DocumentEncoding::Windows1252;
    // In UTF-8, E9 opens a three-byte character, but the file ends there, so the bytes are not
    // valid.
    QTest::newRow("e acute") << QByteArray("caf\xe9") << QStringLiteral("caf\u00e9") << legacy;
    // 93, 94 and 80 can only continue a UTF-8 character, never start one.
    QTest::newRow("curly quotes and euro") << QByteArray("\x93hi\x94 \x80")
                                           << QStringLiteral("\u201chi\u201d \u20ac") << legacy;
    QTest::newRow("no-break space") << QByteArray("a\xa0z") << QStringLiteral("a\u00a0z") << legacy;
    // Windows-1252 assigns no character to these five bytes. Each maps to the control character of
    // the same number, so that it can be written back.
    QTest::newRow("unassigned bytes") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                      << QStringLiteral("\u0081\u008d\u008f\u0090\u009d") << legacy;
    QTest::newRow("truncated UTF-8") << QByteArray("ok\xc3") << QStringLiteral("ok\u00c3") << legacy;
    // Forms a lenient UTF-8 reader would take.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xafz") << QStringLiteral("a\u00c0\u00afz")
                                    << legacy;
    // ED A0 80 would be U+D800, half of a surrogate pair. As Windows-1252 its last byte, 80, is
    // the euro sign.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80")
                                       << QStringLiteral("\u00ed\u00a0\u20ac") << legacy;
    // Read as UTF-8, these bytes would give 0x110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                    << QStringLiteral("\u00f4\u0090\u20ac\u20ac") << legacy;
    // The first three bytes of a four-byte character: the whole file falls back, and the cut
    // character shows as three.
    QTest::newRow("cut off at a four-byte character") << QByteArray("ab\xf0\x9f\x98")
                                      << QStringLiteral("ab\u00f0\u0178\u02dc") << legacy;
}

// The encoding is compared twice because encodeDocument() reports the one it used, which can
// differ from the one asked for.
void tst_DocumentCodec::bytesRoundTripInTheirEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(DocumentEncoding, encoding);
    const DecodedDocument d = decodeDocument(bytes);
    QCOMPARE(d.text, text);
    QCOMPARE(d.encoding, encoding);
    const EncodedDocument e = encodeDocument(d.text, d.encoding);
    QCOMPARE(e.bytes, bytes);
    QCOMPARE(e.encoding, encoding);
}

void tst_DocumentCodec::everyByteRoundTripsThroughWindows1252()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = fromWindows1252(all);
    // One UTF-16 unit for each byte: nothing is dropped, and nothing becomes a pair.
    QCOMPARE(text.size(), 256);
    QByteArray back;
    QVERIFY(toWindows1252(text, back));
    QCOMPARE(back, all);
}

// Windows-1252 departs from Latin-1 between 0x80 and 0x9F, where all rows but the last lie. 0xFF
// checks that a byte above that range keeps its own number.
void tst_DocumentCodec::windows1252MapsItsHighBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("unicode");
    QTest::newRow("0x80 euro") << 0x80 << 0x20AC;
    QTest::newRow("0x85 ellipsis") << 0x85 << 0x2026;
    QTest::newRow("0x8A S caron") << 0x8A << 0x0160;
    QTest::newRow("0x96 en dash") << 0x96 << 0x2013;
    QTest::newRow("0x99 trade mark") << 0x99 << 0x2122;
    QTest::newRow("0x9F Y diaeresis") << 0x9F << 0x0178;
    QTest::newRow("0xFF y diaeresis") << 0xFF << 0x00FF;
}

void tst_DocumentCodec::windows1252MapsItsHighBytes()
{
    QFETCH(int, byte);
    QFETCH(int, unicode);
    // Where char is signed, char(0x80) is negative, so the conversion has to treat the byte as
    // unsigned to find its character.
    const QString text = fromWindows1252(QByteArray(1, char(byte)));
    QCOMPARE(int(text.at(0).unicode()), unicode);
}

void tst_DocumentCodec::unrepresentableTextIsWrittenAsUtf8()
{
    // Opened as Windows-1252, then a snowman typed: 1252 cannot hold it,
    // so the whole file goes out as UTF-8, the e acute included.
    const DecodedDocument d = decodeDocument(QByteArray("caf\xe9"));
    QCOMPARE(d.encoding, DocumentEncoding::Windows1252);
    const QString edited = d.text + QStringLiteral(" \u2603");
    QByteArray narrow;
    QVERIFY(!toWindows1252(edited, narrow));
    const EncodedDocument e = encodeDocument(edited, d.encoding);
    QCOMPARE(e.bytes, QByteArray("caf\xc3\xa9 \xe2\x98\x83"));
    const DecodedDocument again = decodeDocument(e.bytes);
    QCOMPARE(again.text, edited);
    // The encoding reported by the save must be the one a reopening detects, so that a document
    // left open and one opened again are saved alike.
    QCOMPARE(e.encoding, again.encoding);
}

void tst_DocumentCodec::fileNamePartTakesTheTextAfterTheLastSeparator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Docs\\letter.txt")
                                 << QStringLiteral("letter.txt");
    QTest::newRow("slashes with a blank") << QStringLiteral("/home/u/a b.txt")
                                          << QStringLiteral("a b.txt");
    QTest::newRow("bare name") << QStringLiteral("notes.txt") << QStringLiteral("notes.txt");
    QTest::newRow("trailing separator") << QStringLiteral("/tmp/") << QString();
    QTest::newRow("empty") << QString() << QString();
    const QString longName(300, QLatin1Char('n'));
    // The last separator is the 301st character from the end, too far back to be found, so the
    // whole path comes back.
    QTest::newRow("separator beyond 255 characters") << (QStringLiteral("/d/") + longName)
                                                     << (QStringLiteral("/d/") + longName);
    const QString name255(254, QLatin1Char('m'));
    // Counted from the end: 254 characters of name, then the separator as the 255th, which is
    // still found.
    QTest::newRow("separator at the 255th character") << (QStringLiteral("/d/") + name255)
                                                      << name255;
}

void tst_DocumentCodec::fileNamePartTakesTheTextAfterTheLastSeparator()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(fileNamePart(path), name);
}

void tst_DocumentCodec::titleNamesTheFileOrUntitled()
{
    QCOMPARE(windowTitleFor(QStringLiteral("a b.txt")), QStringLiteral("a b.txt - Penwick"));
    QCOMPARE(windowTitleFor(QString()), QStringLiteral("Untitled - Penwick"));
}

void tst_DocumentCodec::readFailureNamesTheReason_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("missing file") << QStringLiteral("missing.txt");
    QTest::newRow("a folder") << QStringLiteral("folder");
    // The file exists under the name without quotes. The read has to fail, which shows that quotes
    // are taken as part of the name and not stripped.
    QTest::newRow("path in quotes") << QStringLiteral("\"quoted.txt\"");
}

void tst_DocumentCodec::readFailureNamesTheReason()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile quoted(dir.filePath(QStringLiteral("quoted.txt")));
    QVERIFY(quoted.open(QIODevice::WriteOnly));
    quoted.close();

    // Filled beforehand, so that the last check can tell that a failed read leaves the caller's
    // bytes alone.
    QByteArray bytes("untouched");
    QString reason;
    QVERIFY(!readWholeFile(dir.filePath(relative), bytes, reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(bytes, QByteArray("untouched"));
}

void tst_DocumentCodec::readTakesAFileOfUpToTheLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("reason"); // empty: read
    QTest::newRow("one byte short") << 9 << QString();
    QTest::newRow("at the limit") << 10 << QString();
    // The limit is inclusive: 10 bytes are read, 11 are refused, and the message gives both
    // numbers.
    QTest::newRow("one byte over")
        << 11 << QStringLiteral("The file is too large: 11 bytes, more than 10.");
}

void tst_DocumentCodec::readTakesAFileOfUpToTheLimit()
{
    QFETCH(int, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    const QByteArray text(size, 'x');
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), qint64(size));
    file.close();

    QByteArray bytes("untouched");
    QString told;
    // The row's reason doubles as the expected result: an empty one means the read succeeds, and
    // then no reason may be reported either.
    QCOMPARE(readWholeFile(path, bytes, told, 10), reason.isEmpty());
    QCOMPARE(told, reason);
    QCOMPARE(bytes, reason.isEmpty() ? text : QByteArray("untouched"));
}

void tst_DocumentCodec::writeReplacesTheWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.txt"));
    QString reason;
    QVERIFY(replaceWholeFile(path, QByteArray("a much longer old content"), reason));
    // Shorter than the first content, so that a write over the old bytes without cutting the file
    // would leave a tail behind.
    QVERIFY(replaceWholeFile(path, QByteArray("new"), reason));
    QByteArray back;
    QVERIFY(readWholeFile(path, back, reason));
    QCOMPARE(back, QByteArray("new"));
    // The folder must list the document alone, with no helper file of the replacement beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.txt")});
}

void tst_DocumentCodec::failedWriteLeavesTheOldFile()
{
    // A name of 254 characters: the file itself can exist, but the
    // temporary name beside it is too long, so the replace must fail.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // File names are commonly limited to 255 bytes, so 250 + 4 = 254 leaves room for just one more
    // character.
    const QString path = dir.filePath(QString(250, QLatin1Char('x')) + QStringLiteral(".txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old text\r\n");
    old.close();

    QString reason;
    QVERIFY(!replaceWholeFile(path, QByteArray("new"), reason));
    QByteArray back;
    QVERIFY(readWholeFile(path, back, reason));
    QCOMPARE(back, QByteArray("old text\r\n"));

    // Here the folders are missing too: replaceWholeFile() must report that instead of creating
    // them.
    const QString noFolder = dir.filePath(QStringLiteral("no/such/folder.txt"));
    QVERIFY(!replaceWholeFile(noFolder, QByteArray("x"), reason));
    // The system's own reason, in whatever language it speaks.
    QVERIFY2(reason.contains(qt_error_string(ENOENT)), qPrintable(reason));
}

// No widgets are used, so the tests run on a core application and need no display.
QTEST_GUILESS_MAIN(tst_DocumentCodec)
#include "tst_DocumentCodec.moc"
