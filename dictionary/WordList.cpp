#include "dictionary/WordList.h"

#include "platform/RuntimeError.h"

#include <atomic>
#include <limits>

namespace {

quint64 nextStamp()
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

[[noreturn]] void throwTooLong(qsizetype size)
{
    throw RuntimeError(RuntimeErrors::overflow, QStringLiteral("Penwick"),
                       QStringLiteral("Overflow: a word list of %1 bytes is too long").arg(size));
}

constexpr qsizetype longestText = std::numeric_limits<quint32>::max();

} // namespace

WordList::WordList() = default;

WordList::WordList(QByteArray text) : m_text(std::move(text))
{
    // Raw data belongs to someone else and may go before the list does.
    if (!m_text.isEmpty() && !m_text.data_ptr().d_ptr())
        m_text = QByteArray(m_text.constData(), m_text.size());
    if (m_text.size() > longestText)
        throwTooLong(m_text.size());
}

WordList::WordList(std::initializer_list<QByteArrayView> words)
{
    for (QByteArrayView word : words)
        push_back(word);
}

WordList::WordList(const WordList &other)
    : m_text(other.m_text), m_spans(other.m_spans), m_stamp(other.stamp())
{
}

WordList &WordList::operator=(const WordList &other)
{
    if (this != &other) {
        m_text = other.m_text;
        m_spans = other.m_spans;
        m_stamp.store(other.stamp(), std::memory_order_relaxed);
    }
    return *this;
}

WordList::WordList(WordList &&other) noexcept
    : m_text(std::move(other.m_text)), m_spans(std::move(other.m_spans)),
      m_stamp(other.m_stamp.load(std::memory_order_relaxed))
{
    other.m_text = QByteArray();
    other.m_spans.clear();
    other.changed();
}

WordList &WordList::operator=(WordList &&other) noexcept
{
    if (this != &other) {
        m_text = std::move(other.m_text);
        m_spans = std::move(other.m_spans);
        m_stamp.store(other.m_stamp.load(std::memory_order_relaxed), std::memory_order_relaxed);
        other.m_text = QByteArray();
        other.m_spans.clear();
        other.changed();
    }
    return *this;
}

void WordList::throwOutside(qsizetype begin, qsizetype size)
{
    throw RuntimeError(RuntimeErrors::indexOutOfRange, QStringLiteral("Penwick"),
                       QStringLiteral("Index out of range: a word at %1 of %2 bytes lies "
                                      "outside its text")
                               .arg(begin)
                               .arg(size));
}

void WordList::push_back(QByteArrayView word)
{
    const qsizetype begin = m_text.size();
    if (word.size() > longestText - begin)
        throwTooLong(begin + word.size());
    m_text.append(word);
    m_spans.push_back({quint32(begin), quint32(word.size())});
    changed();
}

void WordList::pop_back()
{
    m_spans.pop_back();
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
