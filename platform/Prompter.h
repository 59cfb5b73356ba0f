// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

// Message boxes: what the program asks, and the answer it gets. The Qt
// implementation shows a modal QMessageBox; tests answer from a script.
enum class Buttons { OK, YesNo, YesNoCancel };
enum class Icon { None, Critical, Exclamation, Information };
enum class Answer { OK, Yes, No, Cancel };

struct Question
{
    QString text;
    QString title;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    bool operator==(const Question &) const = default;
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Question &question) = 0;
    // The same question, asked by one of the program's windows (a dialog):
    // the box is that window's while it is shown, so that closing the box
    // gives the keyboard back to it and not to the main window.
    virtual Answer askFor(QWidget &asker, const Question &question)
    {
        (void)asker;
        return ask(question);
    }
};

// Asks every question for one window: what a dialog hands to code that
// takes a Prompter, so that the boxes of that code are the dialog's.
class PrompterFor : public Prompter
{
public:
    PrompterFor(Prompter &prompter, QWidget &asker) : m_prompter(prompter), m_asker(asker) {}
    Answer ask(const Question &question) override { return m_prompter.askFor(m_asker, question); }
    Answer askFor(QWidget &asker, const Question &question) override
    {
        return m_prompter.askFor(asker, question);
    }

private:
    Prompter &m_prompter;
    QWidget &m_asker;
};

// Records every question and answers from a queue, then with a fallback.
// lastAsker: the window that asked the last question, nullptr when it was
// asked without one (the main window's own boxes).
class ScriptedPrompter : public Prompter
{
public:
    explicit ScriptedPrompter(Answer fallback = Answer::OK) : fallback(fallback) {}
    Answer ask(const Question &question) override
    {
        asked.append(question);
        lastAsker = m_asker;
        m_asker = nullptr;
        return answers.isEmpty() ? fallback : answers.takeFirst();
    }
    Answer askFor(QWidget &asker, const Question &question) override
    {
        m_asker = &asker;
        return ask(question);
    }

    QList<Question> asked;
    const QWidget *lastAsker = nullptr;
    QList<Answer> answers;
    Answer fallback;

private:
    const QWidget *m_asker = nullptr;
};
