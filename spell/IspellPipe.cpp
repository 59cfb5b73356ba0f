// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/IspellPipe.h"

#include "spell/ClassifierCore.h"

namespace {

// Answers an editor's ispell-style session one line at a time. answer() runs a command or hands
// text to checkText(), while wrongWords() serves the list mode; both read text through
// forEachWord(), which splits, strips and judges the words and calls back for each. Commands leave
// their effect in m_accepted, m_unsaved and m_terse, so the order of lines matters: an accepted
// word counts as right only in text that comes after it.
bool separates(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

IspellPipe::IspellPipe(Services services)
    : m_services(std::move(services))
{
}

QString IspellPipe::banner(const QString &programVersion)
{
    // Clients check the version after "Ispell Version" (3.1.12 or later)
    // and read what comes after "but really" to tell the checkers apart.
    return QStringLiteral("@(#) International Ispell Version 3.1.20 (but really Penwick %1)\n")
            .arg(programVersion);
}

QString IspellPipe::answer(QStringView line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    // A lone CR ends up here too; front() and sliced(1) below need at least one character.
    if (line.isEmpty())
        return QStringLiteral("\n");
    const QStringView rest = line.sliced(1).trimmed();
    switch (line.front().unicode()) {
    case u'*':
    case u'&':
        if (!rest.isEmpty()) {
            const QString word = rest.toString().toLower();
            // Adding "Foo" and then "foo" before a save leaves one "foo" to write.
            if (!m_unsaved.contains(word))
                m_unsaved.append(word);
            m_accepted.insert(word);
        }
        return {};
    case u'@':
        if (!rest.isEmpty())
            m_accepted.insert(rest.toString().toLower());
        return {};
    case u'#':
        // A failed save keeps the list for another try; the words stay in m_accepted either way.
        if (!m_unsaved.isEmpty() && m_services.save && m_services.save(m_unsaved))
            m_unsaved.clear();
        return {};
    case u'!':
        m_terse = true;
        return {};
    case u'%':
        m_terse = false;
        return {};
    case u'+':
    case u'-':
    case u'~':
    case u'`':
        return {};
    case u'^':
        // The base of 1 counts the "^" cut off here: in "^teh" the word is at offset 1.
        return checkText(line.sliced(1), 1);
    default:
        return checkText(line, 0);
    }
}

QString IspellPipe::checkText(QStringView text, qsizetype offsetBase)
{
    QString out;
    forEachWord(text, offsetBase, [&](const QString &word, const QString &wrong, bool accepted,
                                      const QString &token, const auto &offsetOf) {
        if (wrong.isEmpty()) {
            // An accepted word gets "*" without asking rightAs, since it may be right only by the
            // user's word.
            if (!m_terse)
                out += (accepted || !m_services.rightAs ? QStringLiteral("*") : m_services.rightAs(token))
                        + QLatin1Char('\n');
            return;
        }
        const QStringList suggestions = m_services.suggestions(word);
        const QString offset = QString::number(offsetOf());
        if (suggestions.isEmpty())
            out += QStringLiteral("# %1 %2\n").arg(word, offset);
        else
            out += QStringLiteral("& %1 %2 %3: %4\n")
                           .arg(word, QString::number(suggestions.size()), offset,
                                suggestions.join(QLatin1String(", ")));
    });
    return out + QLatin1Char('\n');
}

QString IspellPipe::wrongWords(QStringView line)
{
    if (line.endsWith(u'\r'))
        line.chop(1);
    QString out;
    forEachWord(line, 0, [&](const QString &word, const QString &wrong, bool, const QString &, const auto &) {
        if (!wrong.isEmpty())
            out += word + QLatin1Char('\n');
    });
    return out;
}

template <typename Found>
void IspellPipe::forEachWord(QStringView text, qsizetype offsetBase, Found found)
{
    // Characters before text[i]: code units less the second halves of
    // surrogate pairs.
    qsizetype characters = offsetBase;
    // The count resumes where the last call stopped, so positions must not go backwards. For a
    // surrogate pair, a blank and "teh", first is 3 and the offset 2.
    qsizetype counted = 0;
    const auto characterOffset = [&](qsizetype at) {
        for (; counted < at; ++counted)
            if (!(text[counted].isLowSurrogate() && counted > 0 && text[counted - 1].isHighSurrogate()))
                ++characters;
        return characters;
    };
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && separates(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !separates(text[i]))
            ++i;
        qsizetype first = start, last = i;
        while (first < last && isPunctuationMark(text[first]))
            ++first;
        while (last > first && isPunctuationMark(text[last - 1]))
            --last;
        // Nothing is left of a piece that is all punctuation, or of the empty one after trailing
        // blanks.
        if (first == last)
            continue;
        const QString token = text.sliced(start, i - start).toString();
        const QString word = text.sliced(first, last - first).toString();
        // Acceptance goes by the stripped word in lower case, but the check gets the whole token
        // with its punctuation.
        const bool accepted = m_accepted.contains(word.toLower());
        const QString wrong = accepted ? QString() : m_services.wrongWord(token);
        found(word, wrong, accepted, token, [&] { return characterOffset(first); });
    }
}
