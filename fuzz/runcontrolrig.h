#pragma once
// Run control as the converter assembles it, without a window: a settings store (in memory
// unless a target needs the settings file), prompts that answer by default, the English interface
// texts and a window that only remembers. The host comes through the given locator (the socket
// client or an in-process scripted host).

#include "app/converter.h"
#include "app/maincontroller.h"
#include "nullwindow.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "runtime/clock.h"
#include "runtime/codepage.h"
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
        // As the headless mode answers: OK, and No to a question (a cancelled run then goes on
        // to write its file rather than ending the program).
        return DefaultAnswer(request.buttons);
    }
    std::optional<QString> openFile(const FileDialogRequest&) override { return std::nullopt; }
    using Prompts::message;
    int messages = 0;
};

// The English texts of the repository's language file, read once.
inline const InterfaceTexts& EnglishTexts() {
    static const InterfaceTexts texts = [] {
        InterfaceTexts t;
        QFile f(QStringLiteral(VANTREL_FUZZ_SOURCE_DIR "/resources/Languages/English.dll"));
        if (f.open(QIODevice::ReadOnly)) t.setFromLines(SplitLines(DecodeSuppliedText(f.readAll(), DefaultCodePage)));
        return t;
    }();
    return texts;
}

// Everything run control needs, built fresh for one input: the converter as the program
// assembles it (app/converter.h) on these settings, prompts and clock, its parts under the names
// the targets use.
template <typename Store = MemoryStore>
struct BasicRunControlRig {
    explicit BasicRunControlRig(host::HostLocator& locator) : converter(settings, prompts, locator, clock) {
        converter.texts = EnglishTexts();
        controller = converter.runControl(window);
    }

    Store store;
    Settings settings{store};
    QuietPrompts prompts;
    FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30, 0))};
    NullWindow window;
    Converter converter;
    InterfaceTexts& texts = converter.texts;
    CharacteristicTable& table = converter.table;
    CommandArgs& args = converter.args;
    host::modOrvConnect& connection = converter.connection;
    std::unique_ptr<MainController> controller;
};
using RunControlRig = BasicRunControlRig<>;

}  // namespace vantrel::fuzz
