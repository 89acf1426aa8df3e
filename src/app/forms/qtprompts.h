#pragma once
// Prompts with real dialogs: QMessageBox for messages, the platform's file dialog for files.

#include "lang/interfacetexts.h"
#include "runtime/prompts.h"

#include <QPointer>
#include <QWidget>

namespace vantrel {

// The title of a message box that names none.
inline constexpr char16_t ProgramTitle[] = u"Vantrel";

// A dialog filter as the converter declares it ("Description (*.ext) |*.ext|", pairs of
// description and patterns separated by "|") in Qt's form ("Description (*.ext)", filters
// separated by ";;").
QString QtFileFilter(const QString& filter);

// Places a dialog that is about to be shown on the centre of its parent's window, waiting
// (bounded) for a window that has just been shown to be placed by the window system first.
void CentreOnWindow(QWidget* box, QWidget* parent);

class QtPrompts final : public Prompts {
public:
    explicit QtPrompts(QWidget* window = nullptr) : window_(window) {}
    // The window the dialogs are centred on while it is visible; else the active window.
    void setWindow(QWidget* window) { window_ = window; }
    // The interface texts the buttons are captioned from (Qt's own captions without them).
    void setTexts(const InterfaceTexts* texts) { texts_ = texts; }

    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    using Prompts::message;

private:
    QWidget* parentWidget() const;

    QPointer<QWidget> window_;
    const InterfaceTexts* texts_ = nullptr;
};

}  // namespace vantrel
