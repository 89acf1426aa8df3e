// Distribution: every branch with its exact log, the failure branches and the monitoring numbers.
#include "output/distribution.h"

#include "outputrig.h"
#include "runtime/boundedwork.h"
#include "runtime/programfolder.h"
#include "tempfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QTimer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <fcntl.h>
#include <stdio.h>
#endif

using namespace vantrel;

namespace {

// Fixture with a fresh temporary program folder and output rig per test. The folder member must
// stay declared before out and mon, because members are initialised in declaration order and both
// paths are built from it.
class OutputDistribution : public ::testing::Test {
protected:
    test::TempProgramFolder folder;
    test::OutputRig rig;
    QString out = folder.file("out");
    QString mon = folder.file("monitor");

    // Creates the three output subfolders, the monitoring root and TempData, then turns UseFolders
    // and MONITOR off and points DIR_MONITOR at mon. Looping tests call it again after deleting
    // folders, which works because mkpath on an existing folder succeeds and the settings are
    // simply overwritten.
    void SetUp() override {
        for (const char* sub : {"out/PartOK", "out/PartOOT", "out/FirstParts", "monitor", "TempData"})
            QDir().mkpath(folder.file(sub));
        rig.settings.writeInt(setting::UseFolders, 0);
        rig.settings.writeInt(setting::MONITOR, 0);
        rig.settings.writeText(setting::DIR_MONITOR, mon);
    }

    // The files of one run in TempData: X.dfq, or X.dfd and X.dfx.
    void writeTemp(bool dfd) {
        // The contents "description", "values" and "both" are what the expected "path=content"
        // lists compare against, so changing them breaks every table below.
        if (dfd) {
            folder.writeFile("TempData/X.dfd", "description");
            folder.writeFile("TempData/X.dfx", "values");
        } else {
            folder.writeFile("TempData/X.dfq", "both");
        }
    }

    // Expected texts: <T> the TempData folder, <O> the output root, <P> the program folder,
    // <M> the monitoring folder; paths in the platform's form.
    QString expand(const QString& text) const {
        // <M> stands for the per-part monitoring subfolder COVER-7731_C_SN0042, the name that the
        // branch tables and the monitoring tests expect below mon.
        QString s = text;
        s.replace("<T>", folder.path() + "/TempData");
        s.replace("<O>", out);
        s.replace("<P>", folder.path());
        s.replace("<M>", mon + "/COVER-7731_C_SN0042");
        return NativePath(s);
    }
    // Expands each expected text the same way, keeping their order, so whole status or log lists
    // compare in one step.
    QStringList expand(const QStringList& texts) const {
        QStringList out;
        for (const QString& t : texts) out.append(expand(t));
        return out;
    }

    // UploadDebug.txt: each line quoted, CR LF after each.
    QStringList log() const {
        // The file must end in quote, CR, LF. Splitting on LF leaves each line ending in CR, so
        // mid(1, size - 3) drops the opening quote and the closing quote plus CR; for example
        // "\"End of Upload\"\r" (16 bytes) gives mid(1, 13), which is "End of Upload". Doubled
        // inner quotes are kept as they are.
        const QByteArray bytes = folder.readFile("UploadDebug.txt");
        EXPECT_TRUE(bytes.endsWith("\"\r\n"));
        QStringList lines;
        for (const QByteArray& line : bytes.split('\n')) {
            if (line.isEmpty()) continue;
            EXPECT_TRUE(line.startsWith('"') && line.endsWith("\"\r")) << line.constData();
            lines.append(QString::fromLatin1(line.mid(1, line.size() - 3)));
        }
        return lines;
    }

    // Every file below a folder (hidden ones too) as "relative path=content", sorted.
    QStringList files(const QString& root) const {
        // Hidden files are included so that a temporary copy left beside a target shows up and
        // fails the comparison. Sorting makes the result independent of the order in which
        // directories are iterated.
        QStringList found;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            found.append(QDir(root).relativeFilePath(path) + u'=' + QString::fromLatin1(f.readAll()));
        }
        found.sort();
        return found;
    }

    // Every prompt is expected to be critical; the texts are returned in the order they were
    // raised.
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : rig.prompts.messages) {
            EXPECT_EQ(m.icon, MessageIcon::Critical);
            texts.append(m.text);
        }
        return texts;
    }
};

// One row of the branch table: the five inputs, followed by the expected files under the output
// and monitoring roots ("relative=content"), the status lines and the log lines, all in the
// placeholder form that expand() resolves.
struct Branch {
    const char* name;
    bool dfd, useFolders, partOK, reworked, monitor;
    QStringList outFiles;
    QStringList monitorFiles;
    QStringList status;
    QStringList log;
};

// Expected lines are compared exactly, so the mixed "True"/"TRUE" and "False"/"FALSE" spellings of
// the same flag in the DFD and DFX sections must stay as written. With UseFolders, a part that is
// OK goes to PartOK and FirstParts, while a reworked part that is out of tolerance goes to PartOOT
// only.
const Branch kBranches[] = {
    {"DFQ to the output root", false, false, false, false, false,
     {"X.dfq=both"}, {},
     {"Upload started", "Copy of <T>/X.dfq to <O> in progress...", "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFQ - Format",
      "Delete DFQ File in TempData Folder", "End of Upload", "fctUploadFiles= True"}},
    {"DFQ part OK, first part", false, true, true, false, false,
     {"FirstParts/X.dfq=both", "PartOK/X.dfq=both"}, {},
     {"Upload started", "Copy of <T>/X.dfq to <O>/PartOK in progress...",
      "Copy of <T>/X.dfq to <O>/FirstParts in progress...", "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFQ - Format", "DFQ UseFolders=True",
      "blnPartOK=TRUE", "blnReworkedPart=FALSE", "End of Upload", "fctUploadFiles= True"}},
    {"DFQ out of tolerance, reworked", false, true, false, true, false,
     {"PartOOT/X.dfq=both"}, {},
     {"Upload started", "Copy of <T>/X.dfq to <O>/PartOOT in progress...", "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFQ - Format", "DFQ UseFolders=True",
      "blnPartOK=FALSE", "blnReworkedPart=TRUE", "Delete DFQ File in TempData Folder",
      "End of Upload", "fctUploadFiles= True"}},
    {"DFD+DFX to the output root", true, false, false, false, false,
     {"X.dfd=description", "X.dfx=values"}, {},
     {"Upload started", "Copy of <T>/X.dfd to <O> in progress...", "Upload of X.dfx in progress ...",
      "Copy of <T>/X.dfx to <O> in progress...", "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFD + DFX Format", "Copy of DFD File",
      "UseFolders=False", "Status Message: Copy of <T>/X.dfd to <O> in progress...",
      "End Copy of DFD File", "blnMONITOR=False", "Delete DFD File in TempData Folder",
      "Copy of DFX File", "Upload of X.dfx in progress ...", "DFX UseFolders=FALSE",
      "End Copy of DFX File", "Delete DFX File in TempData Folder", "End Copy of DFD + DFX File",
      "End of Upload", "fctUploadFiles= True"}},
    {"DFD+DFX part OK, first part, monitoring", true, true, true, false, true,
     {"FirstParts/X.dfd=description", "FirstParts/X.dfx=values", "PartOK/X.dfd=description",
      "PartOK/X.dfx=values"},
     {"COVER-7731_C_SN0042/00000001.dfd=description", "COVER-7731_C_SN0042/00000001.dfx=values"},
     {"Upload started", "Copy of <T>/X.dfd to <O>/PartOK in progress...",
      "Copy of <T>/X.dfd to <O>/FirstParts in progress...", "Upload of X.dfx in progress ...",
      "Copy of <T>/X.dfx to <O>/PartOK in progress...",
      "Copy of <T>/X.dfx to <O>/FirstParts in progress...", "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFD + DFX Format", "Copy of DFD File",
      "DFD UseFolders=True", "blnPartOK=True",
      "Status Message: Copy of <T>/X.dfd to <O>/PartOK in progress...", "blnReworkedPart=False",
      "Status Message: Copy of <T>/X.dfd to <O>/FirstParts in progress...", "End Copy of DFD File",
      "DFD blnMONITOR=True", "Delete DFD File in TempData Folder", "Copy of DFX File",
      "Upload of X.dfx in progress ...", "DFX UseFolders=True", "blnPartOK=TRUE",
      "Copy of <T>/X.dfx to <O>/PartOK in progress...", "blnReworkedPart=FALSE", "DFX MONITOR=True",
      "End Copy of DFX File", "Delete DFX File in TempData Folder", "End Copy of DFD + DFX File",
      "End of Upload", "fctUploadFiles= True"}},
    {"DFD+DFX out of tolerance, reworked", true, true, false, true, false,
     {"PartOOT/X.dfd=description", "PartOOT/X.dfx=values"}, {},
     {"Upload started", "Copy of <T>/X.dfd to <O>/PartOOT in progress...",
      "Upload of X.dfx in progress ...", "Copy of <T>/X.dfx to <O>/PartOOT in progress...",
      "Upload finished"},
     {"Upload Debug File", "Status Message: Upload started", "DFD + DFX Format", "Copy of DFD File",
      "DFD UseFolders=True", "blnPartOK=False",
      "Status Message: Copy of <T>/X.dfd to <O>/PartOOT in progress...", "End Copy of DFD File",
      "blnMONITOR=False", "Delete DFD File in TempData Folder", "Copy of DFX File",
      "Upload of X.dfx in progress ...", "DFX UseFolders=True", "blnPartOK=FALSE",
      "End Copy of DFX File", "Delete DFX File in TempData Folder", "End Copy of DFD + DFX File",
      "End of Upload", "fctUploadFiles= True"}},
};

// One fixture instance serves every branch. Each pass therefore empties out and mon, reruns SetUp,
// clears the status list and sets the branch's flags. TempData needs no clearing, because each
// successful run must empty it, as checked below. UploadDebug.txt is kept between passes, but only
// the latest run is expected in it.
TEST_F(OutputDistribution, EveryBranchCopiesDeletesAndLogs) {
    for (const Branch& b : kBranches) {
        SCOPED_TRACE(b.name);
        QDir(out).removeRecursively();
        QDir(mon).removeRecursively();
        SetUp();
        rig.view.status.clear();
        rig.settings.writeInt(setting::UseFolders, b.useFolders ? 1 : 0);
        rig.settings.writeInt(setting::MONITOR, b.monitor ? 1 : 0);
        writeTemp(b.dfd);

        // Arguments after the context: output root, part OK, reworked part, DFD+DFX format
        // (otherwise DFQ), and the base name of the TempData files.
        EXPECT_TRUE(fctUploadFiles(rig.ctx, out, b.partOK, b.reworked, b.dfd, "X"));
        EXPECT_EQ(files(out), b.outFiles);
        EXPECT_EQ(files(mon), b.monitorFiles);
        EXPECT_EQ(files(folder.file("TempData")), QStringList());
        EXPECT_EQ(rig.view.status, expand(b.status));
        EXPECT_EQ(log(), expand(b.log));
        EXPECT_TRUE(rig.prompts.messages.empty());
    }
}

// The earlier content is dropped. Text 240 is the one logged as the first status message, and is
// set here to contain umlauts and quotes. In the expected bytes, Ü is 0xDC and ä is 0xE4 in
// Windows-1252, and each inner quote is doubled. The literal is split after each hex escape so
// that the following letter, such as the hex digit b, is not read as part of the escape.
TEST_F(OutputDistribution, LogIsRewrittenQuotedInWindows1252WithCrLf) {
    folder.writeFile("UploadDebug.txt", "\"old run\"\r\n\"more\"\r\n");
    rig.texts.set(240, QString::fromUtf8("Übertragung \"läuft\""));
    folder.writeFile("TempData/Maß.dfq", "x");
    ASSERT_TRUE(fctUploadFiles(rig.ctx, out, false, false, false, QString::fromUtf8("Maß")));
    EXPECT_EQ(folder.readFile("UploadDebug.txt"),
              QByteArray("\"Upload Debug File\"\r\n"
                         "\"Status Message: \xDC" "bertragung \"\"l\xE4" "uft\"\"\"\r\n"
                         "\"DFQ - Format\"\r\n"
                         "\"Delete DFQ File in TempData Folder\"\r\n"
                         "\"End of Upload\"\r\n"
                         "\"fctUploadFiles= True\"\r\n"));
}

// A converter sharing the program folder replaces only its own earlier run in the upload log:
// the run another converter added in the meantime stays before the new one.
TEST_F(OutputDistribution, LogKeepsTheRunOfAnotherConverterAndReplacesItsOwn) {
    // The run of another converter, starting with the same header line that every run begins with.
    const QByteArray other = "\"Upload Debug File\"\r\n\"another converter's run\"\r\n";
    // Each call distributes one DFQ run with a note, then removes the published file; otherwise
    // the next copy would fail on the existing target, as the next test shows.
    auto distribute = [&](const QString& note) {
        writeTemp(false);
        ASSERT_TRUE(fctUploadFiles(rig.ctx, out, false, false, false, "X", {note}));
        QFile::remove(out + "/X.dfq");
    };
    // The lines of one successful DFQ run that follow its header and note line.
    const QByteArray run = "\"Status Message: Upload started\"\r\n\"DFQ - Format\"\r\n"
                           "\"Delete DFQ File in TempData Folder\"\r\n\"End of Upload\"\r\n"
                           "\"fctUploadFiles= True\"\r\n";
    folder.writeFile("UploadDebug.txt", other);  // from before this converter's first run: goes
    distribute("first");
    // After the first run, only this converter's own header, note and run remain.
    EXPECT_EQ(folder.readFile("UploadDebug.txt"), "\"Upload Debug File\"\r\n\"first\"\r\n" + run);
    // The other converter's run is now appended after this converter's own run.
    folder.writeFile("UploadDebug.txt", folder.readFile("UploadDebug.txt") + other);
    distribute("second");
    // The own earlier run is replaced, and the other converter's run, which followed it, now
    // stands before the new one.
    EXPECT_EQ(folder.readFile("UploadDebug.txt"), other + "\"Upload Debug File\"\r\n\"second\"\r\n" + run);
}

// A copy never replaces an existing target. The failure keeps the temporary file, raises one
// message with the three line breaks shown, logs the fctCopyFile line with False, and ends the
// status with the failure text.
TEST_F(OutputDistribution, ExistingFileInTargetStaysAndTemporaryFileIsKept) {
    folder.writeFile("out/X.dfq", "earlier run");
    writeTemp(false);
    EXPECT_FALSE(fctUploadFiles(rig.ctx, out, false, false, false, "X"));
    // Unchanged, and no temporary copy left beside it.
    EXPECT_EQ(files(out), QStringList{"X.dfq=earlier run"});
    EXPECT_EQ(files(folder.file("TempData")), QStringList{"X.dfq=both"});
    EXPECT_EQ(messages(), QStringList{expand("Copy of <T>/X.dfq\nto\n<O>\nfailed. Please upload the file manually.")});
    EXPECT_EQ(log(), expand(QStringList{"Upload Debug File", "Status Message: Upload started", "DFQ - Format",
                             "fctCopyFile(X.dfq,<O>,<P> / TempData; ) = False", "End of Upload",
                             "fctUploadFiles= False"}));
    EXPECT_EQ(rig.view.status.last(), QString("Upload of the Q-DAS files failed.")) << "not: finished";
}

// With PartOK missing, only that copy fails: the FirstParts copy still happens, but the TempData
// file stays because the run failed. The log places the failure between the PartOK and reworked
// lines.
TEST_F(OutputDistribution, MissingTargetFolderFailsThatCopyOnly) {
    rig.settings.writeInt(setting::UseFolders, 1);
    QDir(out + "/PartOK").removeRecursively();
    writeTemp(false);
    EXPECT_FALSE(fctUploadFiles(rig.ctx, out, true, false, false, "X"));
    EXPECT_EQ(files(out), QStringList{"FirstParts/X.dfq=both"});
    EXPECT_EQ(files(folder.file("TempData")), QStringList{"X.dfq=both"});
    EXPECT_EQ(messages(),
              QStringList{expand("Copy of <T>/X.dfq\nto\n<O>/PartOK\nfailed. Please upload the file manually.")});
    EXPECT_EQ(log(), expand(QStringList{"Upload Debug File", "Status Message: Upload started", "DFQ - Format",
                             "DFQ UseFolders=True", "blnPartOK=TRUE",
                             "fctCopyFile(X.dfq,<O>/PartOK,<P> / TempData; ) = False",
                             "blnReworkedPart=FALSE", "End of Upload", "fctUploadFiles= False"}));
}

// After the failed DFD copy, the DFX copy still reaches the output root. Neither temporary file is
// deleted, and no "Delete" line appears in the log.
TEST_F(OutputDistribution, FailedDescriptionCopyKeepsBothTemporaryFiles) {
    folder.writeFile("out/X.dfd", "earlier");
    writeTemp(true);
    EXPECT_FALSE(fctUploadFiles(rig.ctx, out, false, false, true, "X"));
    EXPECT_EQ(files(out), (QStringList{"X.dfd=earlier", "X.dfx=values"}));
    EXPECT_EQ(files(folder.file("TempData")), (QStringList{"X.dfd=description", "X.dfx=values"}));
    EXPECT_EQ(log(), expand(QStringList{"Upload Debug File", "Status Message: Upload started", "DFD + DFX Format",
                             "Copy of DFD File", "UseFolders=False",
                             "Status Message: Copy of <T>/X.dfd to <O> in progress...",
                             "fctCopyFile(X.dfd,<O>,<P> / TempData; ) = False",
                             "End Copy of DFD File", "blnMONITOR=False", "Copy of DFX File",
                             "Upload of X.dfx in progress ...", "DFX UseFolders=FALSE",
                             "End Copy of DFX File", "End Copy of DFD + DFX File", "End of Upload",
                             "fctUploadFiles= False"}));
}

// An existing description file is left untouched and no second one is added, while the new value
// file takes the next free number. With 00000001.dfx to 00000004.dfx present, it becomes
// 00000005.dfx.
TEST_F(OutputDistribution, MonitoringNumbersFollowTheExistingFiles) {
    rig.settings.writeInt(setting::MONITOR, 1);
    folder.writeFile("monitor/COVER-7731_C_SN0042/00000001.dfd", "first description");
    for (int n = 1; n <= 4; ++n)
        folder.writeFile("monitor/COVER-7731_C_SN0042/" + MonitoringValueFileName(n), "v");
    writeTemp(true);
    EXPECT_TRUE(fctUploadFiles(rig.ctx, out, false, false, true, "X"));
    EXPECT_EQ(files(mon), (QStringList{"COVER-7731_C_SN0042/00000001.dfd=first description",
                                      "COVER-7731_C_SN0042/00000001.dfx=v",
                                      "COVER-7731_C_SN0042/00000002.dfx=v",
                                      "COVER-7731_C_SN0042/00000003.dfx=v",
                                      "COVER-7731_C_SN0042/00000004.dfx=v",
                                      "COVER-7731_C_SN0042/00000005.dfx=values"}));
}

// The folder name joins part, revision and serial with "_" and turns "/", "\" and ":" into "_":
// "../A", "B\C" and "S:1" become ".._A_B_C_S_1", which is a single folder name directly below the
// root.
TEST_F(OutputDistribution, MonitoringFolderNameCannotLeaveTheMonitoringRoot) {
    rig.host.openJson(R"({"PartName": "../A", "RevisionNumber": "B\\C", "SerialNumber": "S:1",
                          "Commands": []})");
    rig.settings.writeInt(setting::MONITOR, 1);
    writeTemp(true);
    EXPECT_TRUE(fctUploadFiles(rig.ctx, out, false, false, true, "X"));
    EXPECT_EQ(files(mon), (QStringList{".._A_B_C_S_1/00000001.dfd=description",
                                      ".._A_B_C_S_1/00000001.dfx=values"}));
}

// Each case leaves the output copies done, keeps both TempData files and makes the run fail. In
// the first case the root lies below a plain file, so the folder cannot be created; in the second
// case no root is set at all.
TEST_F(OutputDistribution, UnusableMonitoringRootFailsWithTheMessagesAndKeepsTheFiles) {
    folder.writeFile("plainfile", "not a folder");
    // The monitoring folder as the messages show it; <P> is expanded like the other placeholders.
    const QString shown = "<P>/plainfile/monitor/COVER-7731_C_SN0042";
    struct Case {
        const char* root;
        QStringList messages;
    };
    const Case cases[] = {
        {"plainfile/monitor",
         {"System can't create the folder for the Q-DAS Moitoring file.",
          "Copy of Monitoring file X.dfd to " + shown + " failed.",
          "Copy of Monitoring file \nX.dfx\nto\n" + shown + " failed."}},
        // No monitoring root: never the top of the drive, and one message says what is missing.
        {nullptr,
         {"No folder for Q-DAS monitoring files is set, so <T>/X.dfd was not copied for monitoring. Please "
          "choose the folder in the Q-DAS monitoring setup."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root ? c.root : "no root");
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        rig.prompts.messages.clear();
        rig.settings.writeInt(setting::MONITOR, 1);
        // A null root in a case stands for an empty DIR_MONITOR setting.
        rig.settings.writeText(setting::DIR_MONITOR, c.root ? folder.file(c.root) : QString());
        writeTemp(true);
        EXPECT_FALSE(fctUploadFiles(rig.ctx, out, false, false, true, "X"));
        EXPECT_EQ(messages(), expand(c.messages));
        EXPECT_EQ(files(out), (QStringList{"X.dfd=description", "X.dfx=values"}));
        EXPECT_EQ(files(folder.file("TempData")), (QStringList{"X.dfd=description", "X.dfx=values"}));
        // Checks that an empty root did not make the part folder appear at the top of the file
        // system.
        EXPECT_FALSE(QFileInfo::exists("/COVER-7731_C_SN0042"));
        EXPECT_EQ(log(), expand(QStringList{"Upload Debug File", "Status Message: Upload started",
                                 "DFD + DFX Format", "Copy of DFD File", "UseFolders=False",
                                 "Status Message: Copy of <T>/X.dfd to <O> in progress...",
                                 "End Copy of DFD File", "DFD blnMONITOR=True", "Copy of DFX File",
                                 "Upload of X.dfx in progress ...", "DFX UseFolders=FALSE",
                                 "DFX MONITOR=True", "End Copy of DFX File",
                                 "End Copy of DFD + DFX File", "End of Upload",
                                 "fctUploadFiles= False"}));
    }
}

// A publish into a share that stopped answering: it waits until the test lets it go (or, so
// that a converter that waits for it does not hang the test, a few seconds), before or after it
// has published.
class StuckShare {
public:
    // The publish lambda holds the shared state, not the StuckShare object, so a copy that the
    // converter gave up on can still wait and finish after this object is gone. Only the target
    // whose file name equals stuckName waits, either before or after PublishNoReplace.
    CopyWork work(QString stuckName, bool afterPublishing) {
        CopyWork w;
        w.bound = std::chrono::milliseconds(200);
        w.publish = [state = state_, stuckName, afterPublishing](const QString& from, const QString& to) {
            const bool stuck = QFileInfo(to).fileName() == stuckName;
            if (stuck && !afterPublishing) state->wait();
            const PublishResult result = PublishNoReplace(from, to);
            if (stuck && afterPublishing) state->wait();
            return result;
        };
        return w;
    }
    // The share answers again; returns once every copy given up on has returned.
    void answerAgain() {
        // Polls up to 1000 times at 10 ms, about ten seconds, for the given-up copies counted by
        // RunningBoundedWork to return.
        state_->open();
        for (int i = 0; i < 1000 && RunningBoundedWork() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(RunningBoundedWork(), 0);
    }
    // Opens the share so that no publish thread left waiting has to sit through the full five
    // seconds once the test has ended.
    ~StuckShare() { state_->open(); }

private:
    // The open_ flag is never reset. wait() returns at once once it is set; otherwise it returns
    // after at most five seconds.
    struct State {
        std::mutex mutex;
        std::condition_variable answered;
        bool open_ = false;
        void wait() {
            std::unique_lock lock(mutex);
            answered.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
        }
        void open() {
            const std::lock_guard lock(mutex);
            open_ = true;
            answered.notify_all();
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The bound is 200 ms, so each stuck publish makes fctUploadFiles fail. In the late case,
// PublishNoReplace has already written the target, yet the output must be empty afterwards. The
// third case stalls only the monitoring value file, after the output copies and the description
// file went through.
TEST_F(OutputDistribution, CopyIntoAShareThatStopsAnsweringFailsAfterTheBoundAndNothingArrivesLate) {
    struct Case {
        const char* name;
        bool dfd;
        const char* stuck;  // the name whose publish does not come back in time
        bool afterPublishing;
        QStringList kept;  // in TempData
        QStringList outFiles;
        QStringList monitorFiles;
        QStringList messages;
    };
    const Case cases[] = {
        {"stuck before publishing", false, "X.dfq", false, {"X.dfq=both"}, {}, {},
         {"Copy of <T>/X.dfq\nto\n<O>\nfailed. Please upload the file manually."}},
        {"published, but too late", false, "X.dfq", true, {"X.dfq=both"}, {}, {},
         {"Copy of <T>/X.dfq\nto\n<O>\nfailed. Please upload the file manually."}},
        // The description file was complete and has gone as usual; the value file stays.
        {"monitoring value file published too late", true, "00000001.dfx", true, {"X.dfx=values"},
         {"X.dfd=description", "X.dfx=values"}, {"COVER-7731_C_SN0042/00000001.dfd=description"},
         {"Copy of Monitoring file \nX.dfx\nto\n<M> failed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(out).removeRecursively();
        QDir(mon).removeRecursively();
        QDir(folder.file("TempData")).removeRecursively();
        SetUp();
        rig.prompts.messages.clear();
        rig.settings.writeInt(setting::MONITOR, c.dfd ? 1 : 0);
        writeTemp(c.dfd);
        StuckShare share;

        // The window and the host connection are served while the copy hangs.
        bool uploading = true;
        bool servedMeanwhile = false;
        // A zero timer fires only when the event loop runs, and it records whether the upload was
        // still under way at that moment. servedMeanwhile is therefore true only if events were
        // processed during the blocked copy.
        QTimer::singleShot(0, [&] { servedMeanwhile = uploading; });
        EXPECT_FALSE(fctUploadFiles(rig.ctx, out, false, false, c.dfd, "X", {}, nullptr, share.work(c.stuck, c.afterPublishing)));
        uploading = false;
        EXPECT_TRUE(servedMeanwhile);

        EXPECT_EQ(messages(), expand(c.messages));
        // The run stays in TempData for the operator.
        EXPECT_EQ(files(folder.file("TempData")), c.kept);
        // Only the DFQ cases check the log; the DFD+DFX case checks messages and files only.
        if (!c.dfd) {
            EXPECT_EQ(log(), expand(QStringList{"Upload Debug File", "Status Message: Upload started",
                                                "DFQ - Format", "fctCopyFile(X.dfq,<O>,<P> / TempData; ) = False",
                                                "End of Upload", "fctUploadFiles= False"}));
        }

        // When the share answers again, the copy given up on publishes nothing and leaves no
        // temporary file behind.
        share.answerAgain();
        // Checked after answerAgain, so that any late publish or leftover temporary file of the
        // given-up copy would already be visible.
        EXPECT_EQ(files(out), c.outFiles);
        EXPECT_EQ(files(mon), c.monitorFiles);
    }
}

// renameat2 with RENAME_EXCHANGE swaps two paths in one step. The publish records the temporary
// path, creates "<temp>-share/busy" and swaps the two. The temporary name then holds a non-empty
// folder that removing a file cannot take, and the publish reports Failed.
TEST_F(OutputDistribution, TemporaryFileThatCannotBeRemovedWhenTheCopyFailsGoesOnceTheShareAnswers) {
#ifndef __linux__
    GTEST_SKIP() << "exchanges two names, as only Linux can";
#else
    // The share fails the publish and then the removal: the temporary name holds a folder (no
    // file removal takes it) until the share is back, when it holds the temporary file again.
    auto temp = std::make_shared<QString>();
    const auto exchange = [](const QString& a, const QString& b) {
        return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                           RENAME_EXCHANGE) == 0;
    };
    CopyWork work;
    // Short removalPause for this test.
    work.removalPause = std::chrono::milliseconds(10);
    work.publish = [temp, exchange](const QString& from, const QString&) {
        *temp = from;
        QDir().mkpath(from + "-share/busy");
        return exchange(from, from + "-share") ? PublishResult::Failed : PublishResult::Published;
    };
    writeTemp(false);
    EXPECT_FALSE(fctUploadFiles(rig.ctx, out, false, false, false, "X", {}, nullptr, work));
    EXPECT_EQ(files(folder.file("TempData")), QStringList{"X.dfq=both"});

    // Swapping back puts the temporary file under its own name again. The loop then waits for the
    // background work, the helper folder is removed, and the output must hold nothing.
    ASSERT_TRUE(exchange(*temp, *temp + "-share"));
    for (int i = 0; i < 1000 && RunningBoundedWork() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QDir(*temp + "-share").removeRecursively();
    EXPECT_EQ(files(out), QStringList());
#endif
}

// The returned name is the one chosen, and its content must be the new file's. In the third case,
// none of the names counts: seven digits, a leading letter, the .dfd extension, a hex letter and a
// non-ASCII letter each disqualify one. Number 2 is therefore free.
TEST_F(OutputDistribution, NextMonitoringNumberIsTheFirstFreeOne) {
    struct Case { QStringList present; const char* expected; };
    const Case cases[] = {
        {{}, "00000001.dfx"},
        {{"00000001.dfx", "00000002.dfx", "00000004.dfx"}, "00000003.dfx"},
        // Only eight digits and ".dfx" name a number.
        {{"00000001.dfx", "0000002.dfx", "x0000002.dfx", "00000002.dfd", "0000000a.dfx",
          QString::fromUtf8("0000000\u00e4.dfx")},
         "00000002.dfx"},
    };
    // Written once and reused by every case, which relies on the copy leaving its source in place.
    folder.writeFile("TempData/v.dfx", "new");
    for (const Case& c : cases) {
        const QString dir = folder.file("numbers");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        for (const QString& name : c.present) folder.writeFile("numbers/" + name, "old");
        EXPECT_EQ(CopyAsNextMonitoringNumber(folder.file("TempData/v.dfx"), dir), QString(c.expected));
        EXPECT_EQ(folder.readFile(QString("numbers/") + c.expected), QByteArray("new"));
    }
}

// Every number from 1 to MaxMonitoringNumber is taken by an empty file. The copy must return
// nullopt and add nothing; hidden files are counted too, so a leftover temporary file would change
// the count.
TEST_F(OutputDistribution, AllNumbersTakenIsAFailedCopy) {
    const QString dir = folder.file("full");
    QDir().mkpath(dir);
    for (int n = 1; n <= MaxMonitoringNumber; ++n) {
        QFile f(dir + u'/' + MonitoringValueFileName(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    folder.writeFile("TempData/v.dfx", "new");
    EXPECT_EQ(CopyAsNextMonitoringNumber(folder.file("TempData/v.dfx"), dir), std::nullopt);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), MaxMonitoringNumber);
}

}  // namespace
