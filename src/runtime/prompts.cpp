/*
 * Provides the Prompts implementations that need no person. HeadlessPrompts writes each message as
 * one line and answers it with DefaultAnswer. RecordingPrompts stores every request and answers
 * from its queued answers in order, falling back to the same defaults once they run out.
 */
#include "runtime/prompts.h"

namespace vantrel {

MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::No;
    case MessageButtons::RetryCancel:
        // With nobody to answer, Retry is never chosen.
        return MessageAnswer::Cancel;
    }
    // Reached only for a value outside the enumerators.
    return MessageAnswer::Ok;
}

QString OneLine(const QString& text) {
    QString out = text;
    // CRLF is replaced first so that it yields one " | ", not two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" | "));
    out.replace(QLatin1Char('\r'), QLatin1String(" | "));
    out.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return out;
}

MessageAnswer HeadlessPrompts::message(const MessageRequest& request) {
    const QByteArray line = "MESSAGE: " + OneLine(request.text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stream_);
    // Flushed at once so that each line appears even if the process stops right after.
    std::fflush(stream_);
    return DefaultAnswer(request.buttons);
}

std::optional<QString> HeadlessPrompts::openFile(const FileDialogRequest&) { return std::nullopt; }

MessageAnswer RecordingPrompts::message(const MessageRequest& request) {
    messages.push_back(request);
    if (answers.empty()) return DefaultAnswer(request.buttons);
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> RecordingPrompts::openFile(const FileDialogRequest& request) {
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    // A queued nullopt answers as a cancelled dialog, so cancelling can be scripted too.
    std::optional<QString> a = std::move(fileAnswers.front());
    fileAnswers.pop_front();
    return a;
}

QStringList RecordingPrompts::texts() const {
    QStringList out;
    for (const auto& m : messages) out.append(m.text);
    return out;
}

}  // namespace vantrel
