#include "platform/QtPrompter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

namespace {

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message that quotes what the user typed or pasted (a search text of a
// million characters) would make a box taller than the screen, its buttons
// out of reach. A text of more characters or lines than a box can show
// keeps its start and its end, with an ellipsis in place of the middle.
constexpr qsizetype keptCharacters = 300;   // at each end
constexpr qsizetype keptLines = 8;          // at each end
const QChar ellipsis(0x2026);

// Start and end of the text, never a half of a surrogate pair.
QString elidedMiddle(const QString &text, qsizetype keep)
{
    qsizetype head = keep;
    if (text.at(head - 1).isHighSurrogate())
        --head;
    qsizetype tail = text.size() - keep;
    if (text.at(tail).isLowSurrogate())
        ++tail;
    return text.left(head) + ellipsis + text.mid(tail);
}

QString shownText(const QString &text)
{
    QString shown = text;
    if (shown.size() > 2 * keptCharacters + 1)
        shown = elidedMiddle(shown, keptCharacters);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    if (lines.size() > 2 * keptLines + 1) {
        shown = lines.first(keptLines).join(QLatin1Char('\n')) + QLatin1Char('\n') + ellipsis
                + QLatin1Char('\n') + lines.last(keptLines).join(QLatin1Char('\n'));
    }
    return shown;
}

} // namespace

QtPrompter::QtPrompter(QWidget *parent) : m_parent(parent) {}

Answer QtPrompter::ask(const Question &question)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(question.title);
    // Plain text: a message naming a file such as "<b>.txt" must show as is.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(question.text));
    // The text can be selected and copied, as a report or an error to keep.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setIcon(qtIcon(question.icon));

    Answer closed = Answer::OK;
    switch (question.buttons) {
    case Buttons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        closed = Answer::No;
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        closed = Answer::Cancel;
        break;
    }

    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::OK;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return closed;
    }
}
