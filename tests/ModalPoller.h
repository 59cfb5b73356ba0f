// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers modal dialogs in tests. A timer polls every 10 ms until
// QApplication::activeModalWidget() is a visible widget of the class the
// next step expects, then runs that step's action on it. A zero-delay timer
// started before exec() is not enough: code that lets events run before it
// shows its box makes the timer fire early, and the answer is lost.
//
// The action runs from the event loop, apart from the poll, so it may
// accept a dialog that opens another one (a file dialog asking before it
// overwrites): the poll keeps running inside that nested loop.
//
// When the deadline passes with steps left, the poller closes whatever
// modal widget is open so the test cannot hang, and failure() says why.
//
//     ModalPoller poller;
//     poller.expect<QMessageBox>([&](QMessageBox *box) {
//         seenText = box->text();
//         box->button(QMessageBox::No)->click();
//     });
//     const Answer answer = prompter.ask(question);
//     QVERIFY2(poller.finished(), qPrintable(poller.failure()));
class ModalPoller : public QObject
{
public:
    explicit ModalPoller(int deadlineMs = 10000) : m_deadline(deadlineMs)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
    }

    // Adds a step: wait for a visible modal T, then act on it. Steps run
    // in the order they were added.
    template<class T>
    ModalPoller &expect(std::function<void(T *)> action)
    {
        m_steps.append({QString::fromLatin1(T::staticMetaObject.className()),
                        [action](QWidget *w) { action(qobject_cast<T *>(w)); }});
        if (!m_timer.isActive())
            m_timer.start();
        return *this;
    }

    // True when every step has found its widget and its action has run.
    bool finished() const { return m_steps.isEmpty() && m_pending == 0; }
    QString failure() const { return m_failure; }

private:
    struct Step
    {
        QString className;
        std::function<void(QWidget *)> act;
    };

    void poll()
    {
        if (m_steps.isEmpty()) {
            m_timer.stop();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            const Step step = m_steps.first();
            if (modal->inherits(qPrintable(step.className))) {
                m_steps.removeFirst();
                ++m_pending;
                QPointer<QWidget> target(modal);
                QTimer::singleShot(0, this, [this, target, step] {
                    --m_pending;
                    if (target)
                        step.act(target);
                    else
                        m_failure = QStringLiteral("the %1 closed before it was answered")
                                        .arg(step.className);
                });
                return;
            }
        }
        if (m_deadline.hasExpired()) {
            m_timer.stop();
            m_failure = QStringLiteral("no visible modal %1 appeared in time (active modal: %2)")
                            .arg(m_steps.first().className,
                                 modal ? QString::fromLatin1(modal->metaObject()->className())
                                       : QStringLiteral("none"));
            m_steps.clear();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else if (modal)
                modal->close();
        }
    }

    QTimer m_timer;
    QDeadlineTimer m_deadline;
    QList<Step> m_steps;
    int m_pending = 0;
    QString m_failure;
};
