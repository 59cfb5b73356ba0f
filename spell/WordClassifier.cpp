// SPDX-License-Identifier: GPL-3.0-or-later
#include "spell/WordClassifier.h"

#include "spell/ClassifierCore.h"

// The rules that need no dictionary, and ClassifyWord's face. The rules of
// ClassifyWord read plainly in PlainRules.cpp; the fast form it runs is in
// FastClassifier.cpp, the number words in NumberWords.cpp and the
// lower-casing in LowerToAnsi.cpp.

namespace {

QLocale &programLocale()
{
    static QLocale locale;
    return locale;
}

} // namespace

void setSpellLocale(const QLocale &locale)
{
    programLocale() = locale;
}

QLocale spellLocale()
{
    return programLocale();
}

const WordClass &wordClassText(WordKind kind)
{
    switch (kind) {
    case WordKind::validWord: return WordClasses::validWord;
    case WordKind::oneLetter: return WordClasses::oneLetter;
    case WordKind::number: return WordClasses::number;
    case WordKind::emailOrWebpage: return WordClasses::emailOrWebpage;
    case WordKind::invalidWord: break;
    }
    return WordClasses::invalidWord;
}

QString StripPunctuation(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isPunctuationMark(c))
            out += c;
    return out;
}

bool IsEmailOrWebpage(QStringView word)
{
    // Every address holds ":" or "@" or begins with "www.": one cheap pass
    // answers every other token, which is nearly every token of a text.
    bool colon = false, commercialAt = false;
    for (QChar c : word) {
        colon |= c == u':';
        commercialAt |= c == u'@';
    }
    const auto isW = [](QChar c) { return c == u'w' || c == u'W'; };
    const bool www = word.size() >= 4 && isW(word[0]) && isW(word[1]) && isW(word[2]) && word[3] == u'.';
    if (!colon && !commercialAt && !www)
        return false;

    // "://" without http or ftp skips the www. test, not the mail test.
    if (colon && word.contains(QLatin1String("://"))) {
        if (word.contains(QLatin1String("http"), Qt::CaseInsensitive)
            || word.contains(QLatin1String("ftp"), Qt::CaseInsensitive))
            return true;
    } else if (www && word.indexOf(u'.', 4) >= 0) {
        return true;
    }
    if (!commercialAt)
        return false;
    const qsizetype at = word.indexOf(u'@');
    return at > 0 && word.indexOf(u'.', at + 1) >= 0;
}

bool StartsWithCapital(QStringView word)
{
    if (word.isEmpty())
        return true;
    const char16_t u = word.front().unicode();
    return (u >= 'A' && u <= 'Z') || u == '\r' || u == '\n';
}

bool ArticleFits(QStringView article, QStringView next)
{
    const bool an = article.compare(QLatin1String("an"), Qt::CaseInsensitive) == 0;
    const bool a = !an && article.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0;
    if (!a && !an)
        return false;
    if (next.isEmpty())
        return true;
    const char16_t first = next.front().toLower().unicode();
    if (an)
        return QStringView(u"aeiou").contains(QChar(first))
                || next.compare(QLatin1String("hour"), Qt::CaseInsensitive) == 0;
    return QStringView(u"bcdfghjklmnpqrstvwxyz").contains(QChar(first));
}

WordClass ClassifyWord(QString &word, Dictionary &dictionary, const QLocale &locale)
{
    ClassifierScratch scratch;
    QStringView classified;
    const WordKind kind = classifyView(word, classified, scratch, dictionary, locale);
    if (classified.constData() != word.constData() || classified.size() != word.size())
        word = classified.toString();
    return wordClassText(kind);
}
