// SPDX-License-Identifier: GPL-3.0-or-later
// A document that is one giant line, opened in the main window: how long
// until it is first painted, how long moving to its end and a page back and
// a typed character take to show, and whether what is painted is the text.
// Run with QT_QPA_PLATFORM=offscreen.
//
//   bench_giantline [--megabytes N ...] [--shots FOLDER]
//
// Prints milliseconds for each size and editor; with --shots, saves the
// first paint of each as a PNG.

#include "app/frmMain.h"
#include "platform/CommonDialog.h"
#include "platform/Printer.h"
#include "platform/Prompter.h"
#include "platform/RichTextBox.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <cstdio>

namespace {

const QByteArray words[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog",
                            "spelling", "editor", "window", "letter", "paper", "margin"};

// Words and blanks, no line break, megabytes * 1,000,000 bytes.
QByteArray giantLine(qsizetype megabytes)
{
    const qsizetype bytes = megabytes * 1000 * 1000;
    QByteArray text;
    text.reserve(bytes + 16);
    for (quint32 i = 0; text.size() < bytes; ++i) {
        text += words[(i * 2654435761u >> 7) % std::size(words)];
        text += ' ';
    }
    text.truncate(bytes);
    return text;
}

double since(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The part of the viewport that shows the line's first characters, drawn
// again straight with QPainter in the editor's font: a painted line that
// differs from it is not the text.
bool startLooksRight(QPlainTextEdit *edit, const QImage &shown, const QString &text)
{
    const QFont font = edit->document()->defaultFont();
    const QFontMetrics metrics(font);
    const QString start = text.left(20);
    QImage expected(shown.size(), shown.format());
    expected.fill(edit->palette().base().color());
    const QPointF at = edit->cursorRect(QTextCursor(edit->document())).topLeft();
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(edit->palette().text().color());
        painter.drawText(at + QPointF(0, metrics.ascent()), start);
    }
    const int width = std::min(metrics.horizontalAdvance(start), shown.width() - 1 - int(at.x()));
    const int height = metrics.height();
    qsizetype differing = 0;
    for (int y = int(at.y()); y < int(at.y()) + height && y < shown.height(); ++y)
        for (int x = int(at.x()); x < int(at.x()) + width; ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    return differing < qsizetype(width) * height / 50;
}

void measure(qsizetype megabytes, bool wrap, const QString &folder, const QString &shots)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("/config"));
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Penwick"),
                    QStringLiteral("Penwick"));
        const QList<std::pair<const char *, QString>> values = {
            {"lfFontFace", QStringLiteral("Courier")}, {"lfFontSize", QStringLiteral("10")},
            {"lfFontBold", QStringLiteral("0")}, {"lfFontItalic", QStringLiteral("0")},
            {"lfWordWrap", wrap ? QStringLiteral("1") : QStringLiteral("0")},
            {"lfSpellCheck", QStringLiteral("0")}, {"pgHeight", QStringLiteral("7320")},
            {"pgWidth", QStringLiteral("9615")}, {"xPos", QStringLiteral("0")},
            {"yPos", QStringLiteral("0")}};
        for (const auto &[name, value] : values)
            s.setValue(QLatin1String(name), value);
    }
    const QString path = folder + QStringLiteral("/line.txt");
    const QByteArray bytes = giantLine(megabytes);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
    }

    ScriptedPrompter prompter{Answer::No};
    ScriptedCommonDialog dialog;
    ScriptedUrlOpener urls;
    ScriptedPrinter printer;
    frmMain window(Platform{prompter, dialog, urls, printer});
    window.Load(QString());
    QApplication::processEvents();
    QPlainTextEdit *edit = window.visibleEditor().widget();

    QElapsedTimer timer;
    timer.start();
    window.OpenFile(path);
    const double opened = since(timer);
    const QImage first = edit->viewport()->grab().toImage();
    const double painted = since(timer);
    const bool exact = window.visibleEditor().Text() == QString::fromLatin1(bytes);
    const bool right = startLooksRight(edit, first, QString::fromLatin1(bytes));
    if (!shots.isEmpty())
        first.save(QStringLiteral("%1/giant-%2MB-%3.png").arg(shots).arg(megabytes)
                       .arg(wrap ? QStringLiteral("wrap") : QStringLiteral("nowrap")));

    // To the end and a page back, each shown; then a character typed at
    // the start, shown (a document shown in pieces takes no keys).
    double moves[2];
    const QKeyCombination moveKeys[2] = {QKeyCombination(Qt::ControlModifier, Qt::Key_End),
                                         QKeyCombination(Qt::Key_PageUp)};
    for (int i = 0; i < 2; ++i) {
        timer.restart();
        QTest::keyClick(edit, moveKeys[i].key(), moveKeys[i].keyboardModifiers());
        edit->viewport()->grab();
        moves[i] = since(timer);
    }
    window.visibleEditor().setSelStart(0);
    edit->viewport()->grab();
    timer.restart();
    QTest::keyClick(edit, Qt::Key_X);
    edit->viewport()->grab();
    const double key = since(timer);
    std::printf("%4lld MB %-7s open %6.0f ms  first paint %6.0f ms  to the end %5.0f ms"
                "  page up %5.0f ms  key %6.0f ms%s  text exact %s  paint %s\n",
                static_cast<long long>(megabytes), wrap ? "wrap" : "no wrap", opened, painted,
                moves[0], moves[1], key, window.visibleEditor().ReadOnly() ? " (read-only)" : "",
                exact ? "yes" : "NO", right ? "readable" : "GARBLED");
    std::fflush(stdout);
    prompter.fallback = Answer::No;
    window.close();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QList<qsizetype> sizes;
    QString shots;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--megabytes"))
            sizes << args[i + 1].toLongLong();
        else if (args[i] == QLatin1String("--shots"))
            shots = args[i + 1];
    }
    if (sizes.isEmpty())
        sizes = {1, 20, 100};
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    for (const qsizetype megabytes : sizes) {
        measure(megabytes, false, folder.path(), shots);
        measure(megabytes, true, folder.path(), shots);
    }
    return 0;
}
