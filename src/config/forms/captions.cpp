/*
 * Walks a caption table and puts each non-empty interface text on the named control. Matching the
 * dialog's own object name sets the window title, a group box gets a title, and a button or label
 * gets its text. Any other widget type is left unchanged.
 */
#include "config/forms/captions.h"

#include "lang/interfacetexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace vantrel {

void ApplyCaptions(QWidget* dialog, std::span<const CaptionLine> captions, const InterfaceTexts& texts) {
    for (const CaptionLine& c : captions) {
        const QString& text = texts.text(c.line);
        if (text.isEmpty()) continue;
        const QString name = c.control.toString();
        if (name == dialog->objectName()) {
            dialog->setWindowTitle(text);
            continue;
        }
        // In a build without assertions a missing name gives null, and each qobject_cast then
        // fails, so nothing is set.
        QWidget* control = dialog->findChild<QWidget*>(name);
        Q_ASSERT(control);
        if (auto* g = qobject_cast<QGroupBox*>(control)) g->setTitle(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
    }
}

}  // namespace vantrel
