/*
 * Builds the about box's text from the interface texts and shows it as a non-blocking message box.
 */
#include "app/forms/aboutbox.h"

#include "app/forms/appicon.h"
#include "lang/interfacetexts.h"

#include <QMessageBox>

namespace vantrel {

QString AboutText(const InterfaceTexts& texts, const QString& version) {
    QStringList lines;
    lines << texts.text(TextAboutProgram) << texts.text(TextAboutVersion) + u' ' + version << QString()
          << texts.text(TextAboutNote1) << texts.text(TextAboutNote2);
    // The empty entry puts a blank line between the version and the notes; trimmed drops blank
    // lines at either end when texts are missing.
    return lines.join(u'\n').trimmed();
}

QWidget* ShowAboutBox(QWidget* parent, const InterfaceTexts& texts, const QString& version) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(QStringLiteral("frmAbout"));
    // Deleted on close, so the returned pointer is only good while the box is open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(texts.text(TextAboutTitle));
    box->setTextFormat(Qt::PlainText);
    box->setText(AboutText(texts, version));
    box->setIconPixmap(ApplicationIcon().pixmap(64, 64));
    box->setWindowIcon(ApplicationIcon());
    box->setStandardButtons(QMessageBox::Ok);
    box->show();
    return box;
}

}  // namespace vantrel
