// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RecentFiles.h"

#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Elements are looked up by namespace URI and local name, so the lookups work whatever prefix a
// writer has bound to the namespace.
const QString bookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString mimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
// The macro must expand to a string literal, since it is joined to the rest of the path by literal
// concatenation.
const QString otherPrograms = QStringLiteral(PENWICK_FIXTURES "/recent/other-programs.xbel");
const QDateTime firstUse(QDate(2026, 12, 24), QTime(8, 30), Qt::UTC);
// The 250 milliseconds are there on purpose: comparing a stored time with this value fails if the
// fraction is lost on writing.
const QDateTime laterUse(QDate(2026, 12, 25), QTime(9, 45, 10, 250), Qt::UTC);

// A file that cannot be opened gives the same empty result as an empty file, so callers that
// depend on the content must check it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The list as the desktop's readers see it: with namespaces resolved.
QDomDocument parsed(const QString &path)
{
    QDomDocument document;
    // The second argument turns on namespace processing, without which the lookups by namespace
    // would find nothing. Invalid XML only logs a warning here, and the caller's checks have to
    // notice that the expected entries are absent.
    if (!document.setContent(readAll(path), true))
        qWarning("the list is not valid XML");
    return document;
}

// Walks the direct children of the root in document order. An empty href selects every bookmark;
// otherwise only exact matches of the encoded address are returned, so a duplicate entry shows up
// as a second element.
QList<QDomElement> bookmarksOf(const QDomDocument &document, const QString &href = {})
{
    QList<QDomElement> found;
    for (QDomElement e = document.documentElement().firstChildElement(QStringLiteral("bookmark"));
         !e.isNull(); e = e.nextSiblingElement(QStringLiteral("bookmark"))) {
        if (href.isEmpty() || e.attribute(QStringLiteral("href")) == href)
            found << e;
    }
    return found;
}

QList<QDomElement> applicationsOf(const QDomElement &bookmark)
{
    QList<QDomElement> found;
    // Searches at any depth below the bookmark, so the info, metadata and applications levels in
    // between need not be walked by hand.
    const QDomNodeList nodes = bookmark.elementsByTagNameNS(bookmarkNs, QStringLiteral("application"));
    for (int i = 0; i < nodes.count(); ++i)
        found << nodes.at(i).toElement();
    return found;
}

QDomElement applicationNamed(const QDomElement &bookmark, const QString &name)
{
    for (const QDomElement &application : applicationsOf(bookmark)) {
        if (application.attribute(QStringLiteral("name")) == name)
            return application;
    }
    // A null element stands for no match. Reading an attribute from it gives an empty string, so a
    // comparison with an expected value then fails without a crash.
    return {};
}

// Turns an entry with its attributes and children into text, so that two parsed versions can be
// compared as a whole. It reflects the parsed content and not the exact bytes in the file.
QString serialized(const QDomElement &element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 0);
    return text;
}

} // namespace

// Checks how RecentFiles::record() changes the desktop's shared list of recently used files. Each
// test works on a list inside its own temporary folder, often placing a prepared one first, then
// records a file and reads the result back from disk. Parsed XML is used to check entries, while
// raw bytes are used where prefixes or an untouched file matter.
class tst_RecentFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no list carries over
    // from one to the next.
    void init();

    void aNewListHoldsTheFileForPenwick();
    void otherProgramsEntriesStayAsTheyWere();
    void aFileAnotherProgramUsedGetsPenwickBeside();
    void recordingAgainCountsOnTheSameEntry();
    void anotherWritersPrefixesAreFollowed();
    void aListThatIsNoXbelIsLeftAlone_data();
    void aListThatIsNoXbelIsLeftAlone();

private:
    // The data folder does not exist after init(). Tests that start from a given list create it
    // through placeList(), and the others leave that to record().
    QString listPath() const { return m_folder->filePath(QStringLiteral("data/recently-used.xbel")); }
    void placeList(const QByteArray &bytes) const;

    // Owns the folder. Replacing the pointer in init() destroys the previous object, which removes
    // its folder from disk.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_RecentFiles::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_RecentFiles::placeList(const QByteArray &bytes) const
{
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("data"))));
    QFile file(listPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written without the Text flag, so the bytes reach the disk unaltered. The file closes when
    // the function returns, before record() opens the list.
    QCOMPARE(file.write(bytes), bytes.size());
}

void tst_RecentFiles::aNewListHoldsTheFileForPenwick()
{
    const QString document = m_folder->filePath(QStringLiteral("my notes.txt"));
    QString reason;
    // Neither the list nor its folder exists yet, so record() has to create both.
    QVERIFY2(RecentFiles(listPath()).record(document, firstUse, &reason), qPrintable(reason));

    const QDomDocument list = parsed(listPath());
    QCOMPARE(list.documentElement().tagName(), QStringLiteral("xbel"));
    const QList<QDomElement> bookmarks = bookmarksOf(list);
    QCOMPARE(bookmarks.size(), 1);
    const QDomElement bookmark = bookmarks.first();
    QCOMPARE(bookmark.attribute(QStringLiteral("href")),
             QString::fromUtf8(QUrl::fromLocalFile(document).toEncoded()));
    // The blank in the file name must be percent-encoded: "my notes.txt" becomes "my%20notes.txt".
    QVERIFY(bookmark.attribute(QStringLiteral("href")).endsWith(QLatin1String("/my%20notes.txt")));
    // The time is parsed before comparing, so the test does not depend on how many fraction digits
    // are written.
    QCOMPARE(QDateTime::fromString(bookmark.attribute(QStringLiteral("added")), Qt::ISODateWithMs), firstUse);
    QCOMPARE(bookmark.attribute(QStringLiteral("modified")), bookmark.attribute(QStringLiteral("added")));
    const QDomNodeList types = bookmark.elementsByTagNameNS(mimeNs, QStringLiteral("mime-type"));
    QCOMPARE(types.count(), 1);
    QCOMPARE(types.at(0).toElement().attribute(QStringLiteral("type")), QStringLiteral("text/plain"));
    const QDomElement penwick = applicationNamed(bookmark, QStringLiteral("Penwick"));
    QVERIFY(!penwick.isNull());
    QCOMPARE(penwick.attribute(QStringLiteral("count")), QStringLiteral("1"));
    QCOMPARE(penwick.attribute(QStringLiteral("exec")), QStringLiteral("'penwick %f'"));
    // The mask keeps only the read bits for group and others, and both must be clear: the list
    // tells which files a user has opened.
    QCOMPARE(QFile::permissions(listPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void tst_RecentFiles::otherProgramsEntriesStayAsTheyWere()
{
    placeList(readAll(otherPrograms));
    const QDomDocument before = parsed(listPath());
    QStringList entriesBefore;
    for (const QDomElement &bookmark : bookmarksOf(before))
        entriesBefore << serialized(bookmark);
    // Pins the number of entries in the fixture. Without it, an empty or unreadable fixture would
    // leave nothing to compare.
    QCOMPARE(entriesBefore.size(), 2);

    QVERIFY(RecentFiles(listPath()).record(m_folder->filePath(QStringLiteral("letter.txt")), laterUse));

    const QList<QDomElement> after = bookmarksOf(parsed(listPath()));
    QCOMPARE(after.size(), 3);
    QCOMPARE(serialized(after[0]), entriesBefore[0]);
    QCOMPARE(serialized(after[1]), entriesBefore[1]);
    // The new entry comes after the two existing ones, which keep their order.
    QVERIFY(after[2].attribute(QStringLiteral("href")).endsWith(QLatin1String("/letter.txt")));
    // Nothing is left beside the list by the replace.
    QCOMPARE(QDir(m_folder->filePath(QStringLiteral("data"))).entryList(QDir::Files),
             QStringList{QStringLiteral("recently-used.xbel")});
}

void tst_RecentFiles::aFileAnotherProgramUsedGetsPenwickBeside()
{
    placeList(readAll(otherPrograms));
    // The fixture already has an entry for this path, so the total must stay at two and Penwick
    // must be added inside that entry.
    QVERIFY(RecentFiles(listPath()).record(QStringLiteral("/home/user/notes.txt"), laterUse));

    const QDomDocument list = parsed(listPath());
    QCOMPARE(bookmarksOf(list).size(), 2);
    const QList<QDomElement> notes = bookmarksOf(list, QStringLiteral("file:///home/user/notes.txt"));
    QCOMPARE(notes.size(), 1);
    // Compared as text on purpose: the other program's value must keep its six fraction digits and
    // not be rewritten in another format.
    QCOMPARE(notes[0].attribute(QStringLiteral("added")), QStringLiteral("2026-12-01T10:00:00.000000Z"));
    QCOMPARE(QDateTime::fromString(notes[0].attribute(QStringLiteral("modified")), Qt::ISODateWithMs),
             laterUse);
    QCOMPARE(applicationsOf(notes[0]).size(), 2);
    const QDomElement other = applicationNamed(notes[0], QStringLiteral("Other Editor"));
    // The other program's count stays at 7 while Penwick starts its own at 1; the counts are kept
    // per application.
    QCOMPARE(other.attribute(QStringLiteral("count")), QStringLiteral("7"));
    QCOMPARE(other.attribute(QStringLiteral("exec")), QStringLiteral("'other-editor %u'"));
    QCOMPARE(applicationNamed(notes[0], QStringLiteral("Penwick")).attribute(QStringLiteral("count")),
             QStringLiteral("1"));
    QCOMPARE(notes[0].elementsByTagNameNS(mimeNs, QStringLiteral("mime-type")).count(), 1);
}

void tst_RecentFiles::recordingAgainCountsOnTheSameEntry()
{
    const QString document = m_folder->filePath(QStringLiteral("notes.txt"));
    const RecentFiles recent(listPath());
    QVERIFY(recent.record(document, firstUse));
    QVERIFY(recent.record(document, laterUse));

    const QList<QDomElement> bookmarks = bookmarksOf(parsed(listPath()));
    QCOMPARE(bookmarks.size(), 1);
    QCOMPARE(applicationsOf(bookmarks[0]).size(), 1);
    const QDomElement penwick = applicationNamed(bookmarks[0], QStringLiteral("Penwick"));
    // The first call stores 1 and the second raises it to 2 on the same application element. The
    // modified time moves on to the second use, while the bookmark keeps the time it was added.
    QCOMPARE(penwick.attribute(QStringLiteral("count")), QStringLiteral("2"));
    QCOMPARE(QDateTime::fromString(penwick.attribute(QStringLiteral("modified")), Qt::ISODateWithMs), laterUse);
    QCOMPARE(QDateTime::fromString(bookmarks[0].attribute(QStringLiteral("added")), Qt::ISODateWithMs), firstUse);
}

void tst_RecentFiles::anotherWritersPrefixesAreFollowed()
{
    // Binds the two namespaces to the prefixes bm and mt. Code that searched for fixed prefixes
    // would miss these elements and add a second set.
    placeList("<?xml version=\"1.0\"?>\n"
              "<xbel version=\"1.0\" xmlns:bm=\"http://www.freedesktop.org/standards/desktop-bookmarks\""
              " xmlns:mt=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "<bookmark href=\"file:///srv/a.txt\" added=\"2026-01-01T00:00:00Z\"><info>"
              "<metadata owner=\"http://freedesktop.org\"><mt:mime-type type=\"text/plain\"/>"
              "<bm:applications><bm:application name=\"Other\" exec=\"'other %u'\" count=\"1\"/>"
              "</bm:applications></metadata></info></bookmark></xbel>\n");
    QVERIFY(RecentFiles(listPath()).record(QStringLiteral("/srv/a.txt"), laterUse));

    const QByteArray bytes = readAll(listPath());
    // Looks at the raw bytes, because lookups by namespace in the parsed document would not reveal
    // a second declaration under another prefix.
    QVERIFY2(!bytes.contains("xmlns:bookmark") && !bytes.contains("xmlns:mime"), bytes.constData());
    const QList<QDomElement> bookmarks = bookmarksOf(parsed(listPath()));
    QCOMPARE(bookmarks.size(), 1);
    QCOMPARE(applicationsOf(bookmarks[0]).size(), 2);
    QCOMPARE(bookmarks[0].elementsByTagNameNS(bookmarkNs, QStringLiteral("applications")).count(), 1);
    QCOMPARE(bookmarks[0].elementsByTagNameNS(mimeNs, QStringLiteral("mime-type")).count(), 1);
}

void tst_RecentFiles::aListThatIsNoXbelIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("list");
    const QByteArray good = readAll(otherPrograms);
    QVERIFY(!good.isEmpty());
    // Half of the fixture lacks at least the closing root tag, so it is no longer well-formed.
    QTest::newRow("cut short") << good.left(good.size() / 2);
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end: 4 bytes and the 8 of " garbage" make 12.
    QTest::newRow("binary bytes") << QByteArray("\x00\x01\xff\xfe garbage", 12);
    // Well-formed XML with a different root element, so checking only that the list parses is not
    // enough to refuse it.
    QTest::newRow("another XML document") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>\n");
    QTest::newRow("tags that do not close") << QByteArray("<xbel version=\"1.0\"><bookmark href=\"x\">");
}

void tst_RecentFiles::aListThatIsNoXbelIsLeftAlone()
{
    QFETCH(QByteArray, list);
    placeList(list);

    QString reason;
    // Refusal has three parts: a false result, a reason for the caller, and a file that stays the
    // same byte for byte.
    QVERIFY(!RecentFiles(listPath()).record(m_folder->filePath(QStringLiteral("notes.txt")), laterUse, &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(readAll(listPath()), list);
}

// A QCoreApplication is enough here, as no widgets are used, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
