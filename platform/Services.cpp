// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Services.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QWidget>

namespace Services {

namespace {

// Whether the hourglass override is ours, so Default restores only what
// setMousePointer pushed and never a cursor set by someone else.
bool hourglassPushed = false;

QString keyText(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key < Qt::Key_Space || key > Qt::Key_ydiaeresis)
        return {};
    const QChar ch(key);
    return (modifiers & Qt::ShiftModifier) ? QString(ch) : QString(ch).toLower();
}

} // namespace

void sendKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    const QString text = keyText(key, modifiers);
    // Posted, not sent: the key is handled after the current handler
    // returns, when the event loop runs again.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

MousePointer mousePointer()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor ? MousePointer::Hourglass
                                                       : MousePointer::Default;
}

void setMousePointer(MousePointer pointer)
{
    if (pointer == MousePointer::Hourglass) {
        if (!hourglassPushed) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            hourglassPushed = true;
        }
    } else if (hourglassPushed) {
        QGuiApplication::restoreOverrideCursor();
        hourglassPushed = false;
    }
}

void doEvents()
{
    QCoreApplication::processEvents();
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString commandLine(const QStringList &arguments)
{
    QString line = arguments.join(QLatin1Char(' '));
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && line.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(start, end - start);
}

QString commandLine()
{
    return commandLine(QCoreApplication::arguments().mid(1));
}

} // namespace Services
