#pragma once
// Message boxes and file dialogs. Every module asks through this interface, so the same code
// runs with real dialogs, headless (answers on standard error) and under test (scripted).

#include <QString>
#include <QStringList>
#include <cstdio>
#include <deque>
#include <optional>
#include <vector>

namespace vantrel {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    QString title;  // empty: the program's name
};

struct FileDialogRequest {
    QString title;
    QString filter;         // "Description (*.ext) |*.ext|" as the dialogs declare it
    QString initialFolder;  // full path
};

// The answer a box gets when nobody is there to choose: OK, and No for questions.
MessageAnswer DefaultAnswer(MessageButtons buttons);

// A message text on one line, each line break shown as " | ".
QString OneLine(const QString& text);

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MessageAnswer message(const MessageRequest& request) = 0;
    // The chosen file's full path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> openFile(const FileDialogRequest& request) = 0;

    MessageAnswer message(const QString& text, MessageIcon icon = MessageIcon::None,
                          MessageButtons buttons = MessageButtons::Ok, const QString& title = {}) {
        return message(MessageRequest{text, buttons, icon, title});
    }
};

// Headless mode: each box becomes one "MESSAGE: " line on the stream and gets its default
// answer; every file dialog counts as cancelled.
class HeadlessPrompts final : public Prompts {
public:
    explicit HeadlessPrompts(std::FILE* stream = stderr) : stream_(stream) {}
    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    using Prompts::message;

private:
    std::FILE* stream_;
};

// For tests: records every request and answers from scripted queues (default answers once a
// queue is empty).
class RecordingPrompts final : public Prompts {
public:
    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    using Prompts::message;

    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> fileDialogs;
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<QString>> fileAnswers;

    QStringList texts() const;
};

}  // namespace vantrel
