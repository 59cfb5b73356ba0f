// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtPrompter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>

#include <algorithm>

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

// The box wraps a long line at any break the text allows, also after the
// slashes of an address ("http://" / "wordlist..."): a line that holds an
// address is given room to stay whole, as far as the screen has room.
class WholeAddressLines : public QObject
{
public:
    WholeAddressLines(QMessageBox &box, const QString &text) : QObject(&box), m_text(text)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the box works out its size, with the font it is shown in.
        if (event->type() != QEvent::Show)
            return false;
        auto *box = static_cast<QMessageBox *>(watched);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        if (!label)
            return false;
        int widest = 0;
        for (QString line : m_text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.contains(QLatin1String("://")))
                widest = std::max(widest, label->fontMetrics().horizontalAdvance(line) + 1);
        }
        const QScreen *screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
        if (widest > 0 && screen)
            label->setMinimumWidth(std::min(widest, screen->availableGeometry().width() * 3 / 4));
        return false;
    }

private:
    QString m_text;
};

} // namespace

QtPrompter::QtPrompter(QWidget *parent) : m_parent(parent) {}

Answer QtPrompter::ask(const Question &question)
{
    return show(m_parent, question);
}

Answer QtPrompter::askFor(QWidget &asker, const Question &question)
{
    // A box over a hidden window would have nowhere to hand the focus back.
    QWidget *window = asker.window();
    return show(window->isVisible() ? window : m_parent, question);
}

Answer QtPrompter::show(QWidget *over, const Question &question)
{
    // A box is its window's: closing it gives the focus back to that window,
    // and a box of the main window would raise the main window over a
    // dialog that asked.
    QMessageBox box(over);
    const QPointer<QWidget> owner = over;
    box.setWindowTitle(question.title);
    // Plain text: a message naming a file such as "<b>.txt" must show as is.
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(question.text));
    // The text can be selected and copied, as a report or an error to keep.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setIcon(qtIcon(question.icon));
    new WholeAddressLines(box, question.text);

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
    // Where the focus goes when a box closes is the window manager's choice
    // (openbox never picks a utility window such as the search dialogs):
    // the window the box was over asks for it back.
    if (owner && owner->isVisible())
        owner->activateWindow();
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
