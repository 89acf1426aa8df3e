// `vantrel --check`: its command line, what it prints and its exit status.
#include "app/checkcommand.h"
#include "app/commandline.h"
#include "childprocess.h"
#include "qdas/qdascheck.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace vantrel;

namespace {

// What the command printed on each stream, and its status.
struct CheckRun {
    // The exit status RunCheckCommand returned; out and err hold the raw bytes written to the two
    // streams.
    int status;
    QByteArray out;
    QByteArray err;
};

// Reads back everything written to a std::tmpfile. It rewinds to the start and copies in 4096-byte
// chunks until fread returns 0. It then closes the stream, which also deletes the temporary file,
// so each stream can be drained only once.
QByteArray Drain(std::FILE* f) {
    std::rewind(f);
    QByteArray bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, qsizetype(n));
    std::fclose(f);
    return bytes;
}

// Runs the check in-process, as main does after "--check", with the program name fixed to
// "vantrel" so that messages have a known prefix; both streams are drained only after the run.
CheckRun Check(const QStringList& arguments) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunCheckCommand(ParseCheckCommand(arguments), QStringLiteral("vantrel"), out, err);
    return {status, Drain(out), Drain(err)};
}

class CheckCommandTest : public ::testing::Test {
protected:
    // Writes the bytes as given, with no line-end or encoding conversion, and returns the full
    // path, which the check echoes in its findings.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(CheckCommandLine, TakesOptionsAndFilesInAnyOrder) {
    EXPECT_TRUE(IsCheckRequest("--check"));
    EXPECT_FALSE(IsCheckRequest("check"));
    // Options may follow files, "--format=json" means the same as "--format json", and "--" ends
    // the options, so "--b.dfq" is a file name.
    const CheckCommand c = ParseCheckCommand({"a.dfq", "--code-page", "1250", "--format=json", "--", "--b.dfq"});
    EXPECT_EQ(c.error, QString());
    EXPECT_EQ(c.files, (QStringList{"a.dfq", "--b.dfq"}));
    EXPECT_EQ(c.codePage, 1250);
    EXPECT_TRUE(c.json);
    EXPECT_EQ(ParseCheckCommand({"a.dfq"}).codePage, 1252);
    // Each of these sets error: no files, an unknown format, code page 437, an option missing its
    // value and an unknown option.
    for (const QStringList& wrong : {QStringList{}, QStringList{"--format", "xml", "a"}, QStringList{"--code-page", "437", "a"},
                                     QStringList{"a", "--code-page"}, QStringList{"--fast", "a"}})
        EXPECT_FALSE(ParseCheckCommand(wrong).error.isEmpty()) << wrong.join(u' ').toStdString();
}

TEST_F(CheckCommandTest, AnswersZeroForCleanFilesAndOneWithTheFindings) {
    const QString clean = write("clean.dfq", "K0100 1\r\nK2001/1 A\r\nK0001/1 1.0\r\n");
    const QString bad = write("bad.dfq", "K0100 1\r\nK2001/1 A\r\nK0010/1 M1\r\n");
    const CheckRun ok = Check({clean});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");
    const CheckRun found = Check({clean, bad});
    EXPECT_EQ(found.status, 1);
    // A finding reads "path:line: key: message" with one-based line numbers; the clean file
    // contributes nothing, so only the third line of bad.dfq shows.
    EXPECT_EQ(found.out, (bad + ":3: K0010/1: not an integer: \"M1\"\n").toUtf8());
    EXPECT_EQ(found.err, "");

    const CheckRun json = Check({"--format", "json", bad});
    EXPECT_EQ(json.status, 1);
    const QJsonArray list = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]["key"].toString(), "K0010/1");
    EXPECT_EQ(list[0]["line"].toInt(), 3);
    // In JSON a clean file still yields an empty array rather than no output.
    EXPECT_EQ(QJsonDocument::fromJson(Check({"--format", "json", clean}).out).array().size(), 0);
}

TEST_F(CheckCommandTest, AnswersTwoForAFileThatCannotBeReadOrAWrongCommandLine) {
    const QString bad = write("bad.dfq", "K0100 1\r\nK2001/1 A\r\nK0010/1 M1\r\n");
    const CheckRun missing = Check({dir.filePath("none.dfq"), bad});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.startsWith("vantrel --check: cannot read " + dir.filePath("none.dfq").toUtf8()));
    // A file that cannot be read makes the status 2 even though another file has findings.
    EXPECT_FALSE(missing.out.isEmpty()) << "the files that can be read are still checked";
    const CheckRun usage = Check({});
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(usage.err.contains("Usage: vantrel --check [--code-page N] [--format json] FILE...\n"));
}

TEST_F(CheckCommandTest, ReadsAFileInTheCodePageAsTheCheckAfterARunDoes) {
    // Valid UTF-8, but the writer writes a code page: "\xC5\xA0" are two characters of it.
    const QString file = write("utf8.dfq", "\xEF\xBB\xBFK0100 1\r\nK2001/1 A\r\nK0010/1 \xC5\xA0\r\n");
    EXPECT_EQ(Check({file}).out, (file + ":1: -: byte-order mark at the start of the file\n" + file +
                                  QString::fromUtf8(":3: K0010/1: not an integer: \"\xC3\x85\xC2\xA0\"\n"))
                                     .toUtf8());
    // With --code-page 1250 the same bytes decode to different text.
    EXPECT_TRUE(Check({"--code-page", "1250", file}).out.endsWith(
        QString::fromUtf8(":3: K0010/1: not an integer: \"\xC4\xB9\xC2\xA0\"\n").toUtf8()));
}

#ifdef Q_OS_UNIX
TEST_F(CheckCommandTest, ChecksAFileWhoseNameIsNotUtf8) {
    // The byte 0xFF never occurs in UTF-8, so this name cannot survive a round trip through UTF-8
    // text.
    const QByteArray path = QFile::encodeName(dir.path()) + "/name\xFF.dfq";
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("K0100 1\r\nK2001/1 A\r\nK0010/1 M1\r\n", f);
    std::fclose(f);
    // Builds argv as main receives it, with the program name and "--check" included. The
    // QByteArrays own the bytes the char pointers point into, so arguments must outlive argv.
    std::vector<QByteArray> arguments{"vantrel", "--check", path};
    std::vector<char*> argv;
    for (QByteArray& a : arguments) argv.push_back(a.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = RunCheckCommand(ParseCheckCommand(CheckArguments(int(argv.size()), argv.data())),
                                       QStringLiteral("vantrel"), out, err);
    EXPECT_EQ(Drain(err), "");
    EXPECT_EQ(status, 1);
    // The path is printed byte for byte as it was given on the command line.
    EXPECT_EQ(Drain(out), path + ":3: K0010/1: not an integer: \"M1\"\n");
    std::remove(path.constData());  // QTemporaryDir cannot name it
}

TEST_F(CheckCommandTest, ChecksTwentyMebibytesOfLineFeedsInLittleMemory) {
    // Each line is a finding: the first ones are listed, the others counted in one line.
    const QString file = write("feeds.dfq", QByteArray(20 << 20, '\n'));
    // The check runs through test::PassesInChild with 100 << 20 (104,857,600) as its second
    // argument; the lambda's result decides the pass.
    EXPECT_TRUE(test::PassesInChild(
        [&] {
            const CheckRun run = Check({file});
            const QList<QByteArray> lines = run.out.split('\n');
            // Splitting on '\n' gives QdasCheckListedPerFile listed findings, then the summary
            // line, then an empty piece after the final line feed, hence the +2.
            return run.status == 1 && lines.size() == QdasCheckListedPerFile + 2 &&
                   lines[QdasCheckListedPerFile] == file.toUtf8() + ": -: 20970521 more findings not listed";
        },
        qint64(100) << 20));
}
#endif
