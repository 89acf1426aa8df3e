#include "app/forms/qtowntexts.h"
#include "app/forms/qtprompts.h"
#include "lang/accesskeys.h"
#include "lang/interfacetexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantrel;

TEST(UiQtPrompts, FiltersBecomeQtFilters) {
    const struct {
        const char* declared;
        const char* qt;
    } cases[] = {
        {"Q-DAS Catalog File  (*.dfd) |*.dfd|", "Q-DAS Catalog File (*.dfd)"},
        {"Settings (*.cfg)|*.cfg", "Settings (*.cfg)"},  // no closing bar
        {"Text files|*.txt;*.csv|All files (*.*)|*.*|", "Text files (*.txt *.csv);;All files (*.*)"},
        // The patterns part filters, whatever the description shows in parentheses.
        {"Value lists (*.txt)|*.dat|", "Value lists (*.dat)"},
        {"|*.cfg|", "*.cfg"},
        {"", ""},
        {"Description only", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QtFileFilter(c.declared), c.qt) << c.declared;
}

// Also right after the window was shown, as at start-up, before anything else ran.
TEST(UiQtPrompts, AMessageBoxIsCentredOnItsWindow) {
    for (const QPoint at : {QPoint(40, 30), QPoint(160, 220)}) {
        QWidget window;
        window.setGeometry(QRect(at, QSize(520, 380)));
        window.show();
        QtPrompts prompts(&window);
        QPoint boxCentre;
        QTimer answer;  // answers the box once it is up
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                boxCentre = box->frameGeometry().center();
                box->done(QMessageBox::Ok);
            }
        });
        answer.start(10);
        // A long text: the box widens while it is shown.
        prompts.message(MessageRequest{QString("A message that belongs to the window. ").repeated(4) + "\nSecond line",
                                       MessageButtons::Ok, MessageIcon::Information, "Title"});
        const QPoint offset = boxCentre - window.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << at.x() << "," << at.y();
    }
}

// Enter answers as headless mode does: a question's safe answer, never the one that ends or stores.
TEST(UiQtPrompts, EnterGivesTheAnswerHeadlessModeGives) {
    const struct {
        MessageButtons buttons;
        MessageAnswer onEnter;
    } cases[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Ok},
        {MessageButtons::YesNo, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageAnswer::No},
        {MessageButtons::RetryCancel, MessageAnswer::Cancel},
    };
    for (const auto& c : cases) {
        QtPrompts prompts(nullptr);
        QTimer enter;
        QObject::connect(&enter, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible())
                QTest::keyClick(box, Qt::Key_Return);
        });
        enter.start(10);
        EXPECT_EQ(prompts.message("Part program was canceld.\nWould you close the Vantrel?", MessageIcon::None, c.buttons),
                  c.onEnter)
            << int(c.buttons);
        EXPECT_EQ(DefaultAnswer(c.buttons), c.onEnter);
    }
}

TEST(UiQtPrompts, TheButtonsSpeakTheInterfaceLanguage) {
    InterfaceTexts german;
    german.set(added::ButtonYes.line, "Ja");
    german.set(added::ButtonNo.line, "Nein");
    QtPrompts prompts(nullptr);
    prompts.setTexts(&german);
    QStringList captions;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            for (QAbstractButton* b : box->buttons()) {
                EXPECT_TRUE(b->text().contains(u'&')) << "an access key for " << b->text().toStdString();
                captions.append(WithoutAccessKey(b->text()));
            }
            box->reject();
        }
    });
    look.start(10);
    prompts.message("Frage?", MessageIcon::None, MessageButtons::YesNoCancel);
    captions.sort();
    // A language file without the line leaves the English text: Cancel.
    EXPECT_EQ(captions, (QStringList{"Cancel", "Ja", "Nein"}));
}

// Qt's own texts (here a text box's context menu) follow the interface language where Qt has a
// translation of it, and are English again after a switch back.
TEST(UiQtOwnTexts, FollowTheLanguageTickedAndReturnToEnglish) {
    if (!UseQtOwnTextsOf(2)) GTEST_SKIP() << "no German translation of Qt's texts in " << QtTranslationFolders().join(", ").toStdString();
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Rückgängig");
    EXPECT_FALSE(UseQtOwnTextsOf(1));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Undo");
    EXPECT_FALSE(UseQtOwnTextsOf(99));
}
