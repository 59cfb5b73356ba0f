#include "spell/WrongWordMemo.h"

#include "dictionary/Dictionary.h"

namespace {

// Enough for every token of many screens; past it the memo starts afresh
// rather than grow with every token ever typed.
constexpr qsizetype memoLimit = 200000;

} // namespace

QString wrongWordOf(const QString &token, Dictionary &dictionary, const QLocale &locale)
{
    if (IsEmailOrWebpage(QString(token).remove(QStringLiteral("\r\n"))))
        return {};
    QString word = token;
    if (ClassifyWord(word, dictionary, locale) == WordClasses::invalidWord)
        return word;
    return {};
}

QString WrongWordMemo::wrongWord(const QString &token, Dictionary &dictionary, const QLocale &locale)
{
    const auto known = m_words.constFind(token);
    if (known != m_words.constEnd())
        return *known;
    if (m_words.size() >= memoLimit)
        m_words.clear();
    const QString word = wrongWordOf(token, dictionary, locale);
    m_words.insert(token, word);
    return word;
}
