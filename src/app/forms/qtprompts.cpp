#include "app/forms/qtprompts.h"

#include "lang/accesskeys.h"
#include "lang/interfacetexts.h"

#include <QApplication>
#include <QPointer>
#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace vantrel {

namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The buttons in their order.
QList<QMessageBox::StandardButton> buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return {QMessageBox::Ok};
    case MessageButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MessageButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MessageButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MessageButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

// The caption of a button in the interface language; empty for a button without a line (Qt's
// own caption stays).
QString buttonCaption(QMessageBox::StandardButton button, const InterfaceTexts& texts) {
    switch (button) {
    case QMessageBox::Yes: return texts(added::ButtonYes);
    case QMessageBox::No: return texts(added::ButtonNo);
    case QMessageBox::Ok: return texts(added::ButtonOk);
    case QMessageBox::Cancel: return texts(added::ButtonCancel);
    default: return {};
    }
}

QMessageBox::StandardButton buttonOf(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    default: return DefaultAnswer(buttons);  // closed without a button
    }
}

}  // namespace

QString QtFileFilter(const QString& filter) {
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        description = description.simplified();
        // The patterns part is what the dialog filters by; ";" separates patterns there.
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        patterns.removeAll(QString());
        if (patterns.isEmpty()) continue;
        const QString list = patterns.join(u' ');
        filters.append(description.isEmpty() ? list : description + QStringLiteral(" (") + list + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

void placeOnCentre(QWidget* box, QWidget* window) {
    const QRect frame = window->frameGeometry();
    // The box gets a frame like its window's only when it is shown.
    const QSize frameExtra = box->isVisible() ? QSize() : frame.size() - window->size();
    QRect placedBox(QPoint(0, 0), box->frameGeometry().size() + frameExtra);
    placedBox.moveCenter(frame.center());
    // Kept on the window's screen, as Qt does for the dialogs it places itself.
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        placedBox.moveLeft(std::clamp(placedBox.left(), room.left(), std::max(room.left(), room.right() - placedBox.width())));
        placedBox.moveTop(std::clamp(placedBox.top(), room.top(), std::max(room.top(), room.bottom() - placedBox.height())));
    }
    box->move(placedBox.topLeft());
}

// A message box settles its size only while it is being shown (long texts widen it): it is
// centred again whenever its size changes.
class KeepCentred final : public QObject {
public:
    KeepCentred(QWidget* box, QWidget* window) : QObject(box), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && window_)
            placeOnCentre(static_cast<QWidget*>(watched), window_);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void CentreOnWindow(QWidget* box, QWidget* parent) {
    if (!parent) return;
    QWidget* window = parent->window();
    // At start-up the window may have been shown a moment ago and not been placed by the window
    // system yet: its place is only known once it is on the screen.
    if (window->isVisible()) {
        QDeadlineTimer placed(1000);
        while (window->windowHandle() && !window->windowHandle()->isExposed() && !placed.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    box->adjustSize();
    placeOnCentre(box, window);
    box->installEventFilter(new KeepCentred(box, window));
}

QWidget* QtPrompts::parentWidget() const {
    if (window_ && window_->isVisible()) return window_;
    return QApplication::activeWindow();
}

MessageAnswer QtPrompts::message(const MessageRequest& request) {
    QMessageBox box(parentWidget());
    box.setWindowTitle(request.title.isEmpty() ? QString::fromUtf16(ProgramTitle) : request.title);
    box.setIcon(iconOf(request.icon));
    box.setTextFormat(Qt::PlainText);  // texts come from files and the host: never markup
    box.setText(request.text);
    const auto buttons = buttonsOf(request.buttons);
    QList<QPushButton*> added;
    for (auto b : buttons) {
        QPushButton* button = box.addButton(b);
        if (const QString caption = texts_ ? buttonCaption(b, *texts_) : QString(); !caption.isEmpty())
            button->setText(caption);
        added.append(button);
    }
    // The language's captions carry no access keys: each button gets its own (Alt+J, Alt+N).
    if (texts_) {
        QStringList captions;
        for (QPushButton* b : added) captions.append(WithoutAccessKey(b->text()));
        captions = WithAccessKeys(captions);
        for (qsizetype i = 0; i < added.size(); ++i) added[i]->setText(captions[i]);
    }
    // Enter gives the answer nobody's choice gives in headless mode: No to a question, so that
    // a hasty Enter never closes the converter or stores anything.
    box.setDefaultButton(buttonOf(DefaultAnswer(request.buttons)));
    if (buttons.contains(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    CentreOnWindow(&box, box.parentWidget());
    return answerOf(box.exec(), request.buttons);
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest& request) {
    const QString chosen = QFileDialog::getOpenFileName(parentWidget(), request.title, request.initialFolder,
                                                        QtFileFilter(request.filter));
    if (chosen.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen);
}

}  // namespace vantrel
