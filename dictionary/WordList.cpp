// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/WordList.h"

#include "platform/RuntimeError.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdint>
#include <limits>

namespace {
struct Texts { Q_DECLARE_TR_FUNCTIONS(WordList) };   // tr() for this file's texts

quint64 nextStamp()
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

[[noreturn]] void throwTooLong(qsizetype size)
{
    throw RuntimeError(RuntimeErrors::overflow, QStringLiteral("Penwick"),
                       Texts::tr("Overflow: a word list of %1 bytes is too long").arg(size));
}

constexpr qsizetype longestText = std::numeric_limits<quint32>::max();

} // namespace

WordList::WordList() = default;

WordList::WordList(QByteArray text, qsizetype gap) : m_text(std::move(text)), m_gap(gap)
{
    // Raw data belongs to someone else and may go before the list does.
    if (!m_text.isEmpty() && !m_text.data_ptr().d_ptr())
        m_text = QByteArray(m_text.constData(), m_text.size());
    // Room for the gap after the last word too.
    if (gap < 0 || gap > longestText || m_text.size() > longestText - gap)
        throwTooLong(m_text.size() + qMax<qsizetype>(gap, 0));
}

WordList::WordList(std::initializer_list<QByteArrayView> words)
{
    for (QByteArrayView word : words)
        push_back(word);
}

WordList::WordList(const WordList &other)
    : m_text(other.m_text), m_gap(other.m_gap), m_begins(other.m_begins), m_stamp(other.stamp())
{
}

WordList &WordList::operator=(const WordList &other)
{
    if (this != &other) {
        m_text = other.m_text;
        m_gap = other.m_gap;
        m_begins = other.m_begins;
        m_stamp.store(other.stamp(), std::memory_order_relaxed);
    }
    return *this;
}

WordList::WordList(WordList &&other) noexcept
    : m_text(std::move(other.m_text)), m_gap(other.m_gap), m_begins(std::move(other.m_begins)),
      m_stamp(other.m_stamp.load(std::memory_order_relaxed))
{
    other.clear();
}

WordList &WordList::operator=(WordList &&other) noexcept
{
    if (this != &other) {
        m_text = std::move(other.m_text);
        m_gap = other.m_gap;
        m_begins = std::move(other.m_begins);
        m_stamp.store(other.m_stamp.load(std::memory_order_relaxed), std::memory_order_relaxed);
        other.clear();
    }
    return *this;
}

void WordList::throwOutside(qsizetype begin, qsizetype size)
{
    throw RuntimeError(RuntimeErrors::indexOutOfRange, QStringLiteral("Penwick"),
                       Texts::tr("Index out of range: a word at %1 of %2 bytes lies "
                                 "outside its text")
                               .arg(begin)
                               .arg(size));
}

void WordList::push_back(QByteArrayView word)
{
    // The word goes where the next one begins, which may lie a gap past the
    // end of the text; the gap is filled with blanks.
    const auto at = reinterpret_cast<std::uintptr_t>(word.data());
    const auto text = reinterpret_cast<std::uintptr_t>(m_text.constData());
    if (!word.isEmpty() && at >= text && at < text + std::uintptr_t(m_text.size())) {
        // A word of this very list would move with the text.
        const QByteArray copy = word.toByteArray();
        push_back(QByteArrayView(copy));
        return;
    }
    if (m_begins.empty())
        m_begins.push_back(0);
    const qsizetype begin = m_begins.back();
    if (word.size() > longestText - m_gap - begin)
        throwTooLong(begin + word.size() + m_gap);
    if (m_text.size() < begin)
        m_text.append(begin - m_text.size(), ' ');
    else
        m_text.truncate(begin); // what followed the last word, a word taken off
    m_text.append(word);
    m_begins.push_back(quint32(begin + word.size() + m_gap));
    changed();
}

void WordList::pop_back()
{
    if (empty())
        return;
    m_begins.pop_back();
    changed();
}

void WordList::clear()
{
    m_text = QByteArray();
    m_gap = 0;
    m_begins.clear();
    changed();
}

quint64 WordList::stamp() const
{
    quint64 stamp = m_stamp.load(std::memory_order_relaxed);
    if (stamp == 0) {
        // Two threads asking at once both draw; one of the two stamps stays.
        const quint64 fresh = nextStamp();
        if (m_stamp.compare_exchange_strong(stamp, fresh, std::memory_order_relaxed))
            stamp = fresh;
    }
    return stamp;
}
bool operator==(const WordList &a, const WordList &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
