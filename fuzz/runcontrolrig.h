#pragma once
// Run control as the converter assembles it, without a window or files: an in-memory settings
// store, prompts that answer by default, the English interface texts and a window that only
// remembers. The host comes through the given locator (the socket client in the targets).

#include "app/maincontroller.h"
#include "app/mainwindowview.h"
#include "capture/characteristictable.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "host/modorvconnect.h"
#include "lang/interfacetexts.h"
#include "runtime/clock.h"
#include "runtime/commandargs.h"
#include "runtime/prompts.h"
#include "runtime/textfile.h"

#include <QFile>
#include <QHash>
#include <memory>

namespace vantrel::fuzz {

class MemoryStore final : public SettingsStore {
public:
    std::optional<QString> read(const QString& fullName) override {
        const auto it = values.constFind(fullName);
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    bool write(const QString& fullName, const QString& value) override {
        values.insert(fullName, value);
        return true;
    }
    QHash<QString, QString> values;
};

class QuietPrompts final : public Prompts {
public:
    MessageAnswer message(const MessageRequest& request) override {
        ++messages;
        // The default button of each box (as the headless mode answers).
        switch (request.buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::OkCancel: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::Yes;
        case MessageButtons::YesNoCancel: return MessageAnswer::Yes;
        case MessageButtons::RetryCancel: return MessageAnswer::Retry;
        }
        return MessageAnswer::Ok;
    }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    using Prompts::message;
    int messages = 0;
};

class QuietWindow final : public MainWindowView {
public:
    void appendListRow(const QString&) override { ++rows; }
    void selectLastRow() override {}
    void advanceProgress() override {}
    void setStatusPanel2(const QString&) override {}
    int listRowCount() const override { return rows; }
    void selectAllRows() override {}
    QString pathLabel() const override { return {}; }
    QString partNameLabel() const override { return {}; }
    QString serialNumberLabel() const override { return {}; }
    QString revisionNumberLabel() const override { return {}; }
    void setStatusPanel1(const QString& text) override { status1 = text; }
    void clearListPanel() override { rows = 0; }
    void startProgress(int) override {}
    void finishProgress(int) override {}
    void showDataEntryDialog() override {}
    void setWindowCaption(const QString&) override {}
    void showAndRefresh() override {}
    void applyCaptions(const InterfaceTexts&) override {}
    QString statusPanel1() const override { return status1; }
    void setLanguageChecked(int, bool) override {}
    void setIdentity(const QString&, const QString&, const QString&, const QString&) override {}
    void setPathPanelVisible(bool) override {}
    void setPathLabel(const QString&) override {}
    void setOnlineButtonPressed(bool) override {}
    void setOfflineButtonEnabled(bool) override {}
    void restoreWindow() override {}
    void endProgram(int exitCode) override { exit = exitCode; }

    int rows = 0;
    QString status1;
    std::optional<int> exit;
};

// The English texts of the repository's language file, read once.
inline const InterfaceTexts& EnglishTexts() {
    static const InterfaceTexts texts = [] {
        InterfaceTexts t;
        QFile f(QStringLiteral(VANTREL_FUZZ_SOURCE_DIR "/resources/Languages/English.dll"));
        if (f.open(QIODevice::ReadOnly)) t.setFromLines(SplitLines(DecodeText(f.readAll())));
        return t;
    }();
    return texts;
}

// Everything run control needs, built fresh for one input.
struct RunControlRig {
    explicit RunControlRig(host::HostLocator& locator) : connection(locator, texts, prompts) {
        controller = std::make_unique<MainController>(
            MainServices{table, settings, prompts, texts, args, connection, clock, QStringLiteral("1.0.0"),
                         QStringLiteral("vantrel")},
            window);
    }

    MemoryStore store;
    Settings settings{store};
    QuietPrompts prompts;
    InterfaceTexts texts = EnglishTexts();
    CharacteristicTable table;
    CommandArgs args;
    host::modOrvConnect connection;
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0))};
    QuietWindow window;
    std::unique_ptr<MainController> controller;
};

}  // namespace vantrel::fuzz
