#pragma once

#include <QList>
#include <QString>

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
};

// Records every question and answers from a queue, then with a fallback.
class ScriptedPrompter : public Prompter
{
public:
    explicit ScriptedPrompter(Answer fallback = Answer::OK) : fallback(fallback) {}
    Answer ask(const Question &question) override
    {
        asked.append(question);
        return answers.isEmpty() ? fallback : answers.takeFirst();
    }

    QList<Question> asked;
    QList<Answer> answers;
    Answer fallback;
};
