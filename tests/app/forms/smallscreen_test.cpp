// Every window on a 1024×768 screen (smallscreenmain.cpp gives the test one) in every shipped
// language, with the sample catalog and every field offered: the main window, the data entry
// dialog and the events dialog fit it with room for a window frame, every caption, list box
// entry and list row is shown whole at the size the window opens with, and choosing an event
// group leaves a dialog's size as it was.
#include "app/forms/frmmainwindow.h"
#include "capture/characteristictable.h"
#include "config/forms/widgets/cuttexttooltip.h"
#include "config/kfieldsetup.h"
#include "config/settingnames.h"
#include "config/settings.h"
#include "entry/dataentry.h"
#include "entry/forms/frm_dateneingabe.h"
#include "mainwindowrig.h"
#include "namedchild.h"
#include "runtime/codepage.h"
#include "runtime/regularfile.h"
#include "runtime/textfile.h"
#include "tempfolder.h"

#include <QListView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// What a 1024×768 screen leaves inside a window's frame: borders of 8 pixels, a title bar of 30.
constexpr QSize Room{1024 - 2 * 8, 768 - 30 - 8};

bool Fits(QSize size) { return size.width() <= Room.width() && size.height() <= Room.height(); }

std::string Text(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

QString WithoutAccessKey(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
}

// The texts a window cuts (elides, clips or hides) at its present size, each as "name: text".
QStringList CutTexts(QWidget* window) {
    QStringList cut;
    const auto note = [&](const QWidget* w, const QString& text) {
        cut.append(w->objectName() + QStringLiteral(": ") + text);
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            const QString text = WithoutAccessKey(label->text());
            const bool fits = label->wordWrap()
                                  ? label->heightForWidth(room.width()) <= room.height()
                                  : label->fontMetrics().horizontalAdvance(text) <= room.width();
            if (!fits) note(label, text);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (box->width() < box->minimumSizeHint().width()) note(box, box->title());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            // A button's least size holds its caption (on one line, or wrapped by a wrapping button).
            const QSize least = button->minimumSizeHint();
            if (button->width() < least.width() || button->height() < least.height())
                note(button, WithoutAccessKey(button->text()));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i)
                if (combo->fontMetrics().horizontalAdvance(combo->itemText(i)) > room) note(combo, combo->itemText(i));
        } else if (auto* view = qobject_cast<QListView*>(w); view && view->model()) {
            const QFontMetrics fm(view->font());
            const int margin = ItemTextMargin(view);
            for (int row = 0; row < view->model()->rowCount(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                const QString text = index.data().toString();
                const QRect rect = view->visualRect(index);
                // The row's text room: the row within the visible width, less the style's margins.
                const int width = std::min(rect.right(), view->viewport()->width() - 1) - rect.left() + 1 - 2 * margin;
                const QRect need = fm.boundingRect(QRect(0, 0, width, 1 << 20),
                                                   view->wordWrap() ? int(Qt::TextWordWrap) : 0, text);
                if (need.width() > width || need.height() > rect.height()) note(view, text);
            }
        }
    }
    // A toolbar too narrow for its buttons moves some of them into an extension menu.
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (QWidget* b = bar->widgetForAction(action); b && !action->isSeparator() && !b->isVisible())
                cut.append(bar->objectName() + QStringLiteral(": ") + action->text());
    return cut;
}

class UiSmallScreen : public ::testing::Test, protected test::MainWindowRig {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        settings.writeText(setting::CatalogPathName, test::SourcePath("resources/Catalogs/MyCatalog.dfd"));
        settings.writeText(setting::ValueFilePath, test::SourcePath("resources/Catalogs"));
        // Every field offered, the part settings too: the most the dialog shows.
        for (const KFieldDefault& d : KFieldSelectionDefaults)
            settings.writeInt(KFieldsSubkey.toString() + d.key.toString(), 1);
        settings.writeInt(setting::UseFolders, 1);
        window.setDataEntryContext(DataEntryContext{table, catalog, settings, prompts, texts, false,
                                                    [] { return PartIdentity{"COVER-7731", "C", "SN1"}; }});
        for (int i = 1; i <= 5; ++i) {
            table.characteristic(*table.appendCharacteristic()).Name = QStringLiteral("DIM%1").arg(i);
            window.appendListRow(QStringLiteral("DIM%1").arg(i));
        }
        const QDir folder(test::SourcePath("resources/Languages"));
        languages = folder.entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name);
        ASSERT_EQ(languages.size(), 8);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The language's texts on the main window.
    void use(const QString& language) {
        const auto lines = ReadSuppliedTextLines(test::SourcePath("resources/Languages/" + language),
                                                 readlimit::Language, DefaultCodePage);
        ASSERT_TRUE(lines);
        ASSERT_EQ(texts.setFromLines(*lines), InterfaceTexts::Count);
        window.applyCaptions(texts);
    }
    // The shown dialog of that name.
    static QWidget* shown(const char* name) {
        QApplication::processEvents();
        return test::VisibleWindow(QLatin1String(name));
    }
    // Clicks every row of the dialog's event groups in turn: the dialog keeps its size and shows
    // every row whole.
    static void clickEveryGroup(QWidget* dialog) {
        auto* groups = test::NamedChild<QListWidget>(dialog, QStringLiteral("lstKatalog"));
        ASSERT_GE(groups->count(), 2);
        const QSize size = dialog->size();
        for (int row = 0; row < groups->count(); ++row) {
            groups->scrollToItem(groups->item(row));
            QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(row)).center());
            QApplication::processEvents();
            EXPECT_EQ(dialog->size(), size) << "group " << row;
            EXPECT_EQ(CutTexts(dialog).join(u'\n').toStdString(), "") << "group " << row;
        }
    }

    QStringList languages;
};

TEST_F(UiSmallScreen, TheMainWindowFitsAndShowsEveryCaptionWhole) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        use(language);
        QApplication::processEvents();
        EXPECT_TRUE(Fits(window.minimumSizeHint())) << Text(window.minimumSizeHint());
        window.resize(window.size().boundedTo(Room));
        QApplication::processEvents();
        EXPECT_EQ(CutTexts(&window).join(u'\n').toStdString(), "");
    }
}

TEST_F(UiSmallScreen, TheEventsDialogFitsAndShowsEveryRowWhole) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        use(language);
        QTest::mouseClick(test::NamedChild<QPushButton>(&window, QStringLiteral("cmdQDASData")), Qt::LeftButton);
        QWidget* dialog = shown("frmAddQdasData");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Fits(dialog->minimumSizeHint())) << Text(dialog->minimumSizeHint());
        EXPECT_TRUE(Fits(dialog->size())) << Text(dialog->size());
        clickEveryGroup(dialog);
        dialog->close();
        QApplication::processEvents();
        ASSERT_TRUE(window.isVisible());
    }
}

TEST_F(UiSmallScreen, TheDataEntryDialogFitsAndShowsEveryTextWhole) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        use(language);
        window.showDataEntryDialog();
        QWidget* dialog = shown("frm_Dateneingabe");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Fits(dialog->minimumSizeHint())) << Text(dialog->minimumSizeHint());
        EXPECT_TRUE(Fits(dialog->size())) << Text(dialog->size());
        EXPECT_EQ(CutTexts(dialog).join(u'\n').toStdString(), "");
        clickEveryGroup(dialog);
        dialog->close();
        QApplication::processEvents();
        ASSERT_TRUE(window.isVisible());
    }
}

}  // namespace
