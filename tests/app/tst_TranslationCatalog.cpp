// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The translations under translations/ against the sources: lupdate, run
// over a copy of each .ts, must find every text translated, and each
// translation must keep what the code relies on.
class tst_TranslationCatalog : public QObject
{
    Q_OBJECT

private slots:
    void everySourceTextIsTranslated_data();
    void everySourceTextIsTranslated();
    void translationsKeepPlaceholdersAcceleratorsAndEnds_data();
    void translationsKeepPlaceholdersAcceleratorsAndEnds();
};

namespace {

// One translation element of a .ts file, together with the context and source text read before it.
// name() labels it in the lists of problems, as Context: "source".
struct Message
{
    QString context;
    QString source;
    QString type;          // "unfinished", "vanished", "obsolete" or empty
    QStringList forms;     // one, or one a plural form
    QString name() const { return context + QStringLiteral(": \"") + source + QLatin1Char('"'); }
};

// Reads the file as a stream, one message for each translation element. On a parse error it fills
// error and still returns what was read up to there, so callers check error before they use the
// list.
QList<Message> readCatalog(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QList<Message> messages;
    // Kept across the loop on purpose: a context's name comes once, ahead of its messages, and
    // must stay set for all of them.
    Message m;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            m.context = xml.readElementText();
        } else if (xml.name() == u"source") {
            m.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The translation follows its source and ends the message.
            m.type = xml.attributes().value(QStringLiteral("type")).toString();
            // m still holds the forms of the message before, which would otherwise be added to
            // this one.
            m.forms.clear();
            QString text;
            bool plural = false;
            // atEnd() is tested first and is also true after a parse error, so a file cut off
            // inside a translation ends the loop.
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement
                                     && xml.name() == u"translation")) {
                // Text can arrive in several pieces, so it is appended. With plural forms,
                // readElementText() takes each form's own text, and only the blanks between the
                // forms land here; they are dropped below.
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == u"numerusform") {
                    plural = true;
                    m.forms << xml.readElementText();
                }
            }
            // An empty translation still adds one empty form, which is how
            // everySourceTextIsTranslated finds it.
            if (!plural)
                m.forms << text;
            messages << m;
        }
    }
    if (xml.hasError())
        error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// Shared by both _data slots: one row for each catalog, named after its file. It returns void
// because QVERIFY2 leaves the function with a plain return.
void addCatalogRows()
{
    QTest::addColumn<QString>("catalog");
    const QDir folder(QStringLiteral(PENWICK_SOURCE_DIR "/translations"));
    const QStringList files = folder.entryList({QStringLiteral("penwick_*.ts")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), "no translation in translations/");
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

// Being a set, the result ignores order and repeats, so a translation may turn "%1 of %2" around.
// The digits are matched greedily: "%12" is one marker, not "%1" and a 2.
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// An accelerator is a single "&" ("&&" shows one).
qsizetype accelerators(const QString &text)
{
    // For example "Cut && &Paste" becomes "Cut  &Paste", which counts 1.
    QString plain = text;
    plain.remove(QStringLiteral("&&"));
    return plain.count(QLatin1Char('&'));
}

// For a text of nothing but blanks, leading() and trailing() both return the whole text.
QString leading(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.left(i);
}

QString trailing(const QString &text)
{
    qsizetype i = text.size();
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    return text.mid(i);
}

} // namespace

void tst_TranslationCatalog::everySourceTextIsTranslated_data()
{
    addCatalogRows();
}

// A text added to the code, or changed there, shows in lupdate's result as
// unfinished; one removed from the code as vanished.
void tst_TranslationCatalog::everySourceTextIsTranslated()
{
    QFETCH(QString, catalog);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // lupdate writes its result into the .ts file it is given, so it gets a copy and the catalog
    // in the source folder stays as it is.
    const QString copy = dir.filePath(QFileInfo(catalog).fileName());
    QVERIFY(QFile::copy(catalog, copy));
    // QFile::copy carries the permissions over, and a read-only catalog would give a copy that
    // lupdate cannot write.
    QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));

    QProcess lupdate;
    // Error output goes into the same stream, so a failure message below shows it too.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    // The "@" makes lupdate read the names of the sources from a list file.
    lupdate.start(QStringLiteral(PENWICK_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-I"), QStringLiteral(PENWICK_SOURCE_DIR),
                   QStringLiteral("@" PENWICK_TRANSLATED_SOURCES), QStringLiteral("-ts"), copy});
    // Waits up to two minutes. It also fails when lupdate could not be started, and errorString()
    // then tells why.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    const QByteArray output = lupdate.readAll();
    // The exit code means something only after a normal exit, so a crash is tested for separately.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, output.constData());

    QString error;
    const QList<Message> messages = readCatalog(copy, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList problems;
    for (const Message &m : messages) {
        // A finished message has no type. It can still hold an empty form, and contains() finds
        // one even when the other plural forms are filled in.
        if (!m.type.isEmpty())
            problems << m.type + QStringLiteral(" ") + m.name();
        else if (m.forms.contains(QString()))
            problems << QStringLiteral("empty ") + m.name();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void tst_TranslationCatalog::translationsKeepPlaceholdersAcceleratorsAndEnds_data()
{
    addCatalogRows();
}

// .arg() fills %1..%9 and tr() fills %n, so each must stay; a menu item
// without its accelerator cannot be reached by the keyboard; texts that are
// joined to others keep the blanks and line breaks at their ends.
void tst_TranslationCatalog::translationsKeepPlaceholdersAcceleratorsAndEnds()
{
    QFETCH(QString, catalog);
    QString error;
    const QList<Message> messages = readCatalog(catalog, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!messages.isEmpty());
    QStringList problems;
    for (const Message &m : messages) {
        for (const QString &form : m.forms) {
            if (form.isEmpty())
                continue;   // the test above reports it
            // Each plural form is compared on its own, so a "%n" in the source must be in every
            // one of them.
            if (placeholders(form) != placeholders(m.source))
                problems << QStringLiteral("placeholders of ") + m.name();
            // The form needs as many accelerators as the source, but at most one: source counts of
            // 0, 1 and 2 call for 0, 1 and 1.
            if (accelerators(form) != qMin<qsizetype>(accelerators(m.source), 1)
                || accelerators(form) > 1)
                problems << QStringLiteral("accelerator of ") + m.name();
            if (leading(form) != leading(m.source) || trailing(form) != trailing(m.source))
                problems << QStringLiteral("blanks at the ends of ") + m.name();
            // Counts breaks anywhere in the text, so one lost in the middle is found as well as
            // one at the ends.
            if (form.count(QLatin1Char('\n')) != m.source.count(QLatin1Char('\n')))
                problems << QStringLiteral("line breaks of ") + m.name();
        }
    }
    // Problems are gathered first and reported together, so one run lists all of a catalog's
    // faults.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_TranslationCatalog)
#include "tst_TranslationCatalog.moc"
