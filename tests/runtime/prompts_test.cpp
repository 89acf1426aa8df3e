// Message boxes and file dialogs without a person: headless output and scripted answers.
#include "runtime/prompts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace vantrel;

namespace {

struct FileCloser {
    // This lets unique_ptr close the tmpfile at scope end, which also removes it, even when an
    // ASSERT returns early.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string ReadAll(std::FILE* f) {
    // The prompts wrote at the end of the file, so reading must start again from its beginning.
    // Chunks of 256 bytes are appended until fread returns 0.
    std::rewind(f);
    std::string out;
    char buf[256];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    return out;
}

}  // namespace

// Headless prompts print only "MESSAGE: " and the text, leaving out the icon, buttons and title.
// The answer is the safe default: Ok where Ok is offered, No for Yes/No choices, Cancel for
// RetryCancel.
TEST(RuntimeHeadlessPrompts, WritesOneLinePerMessageAndGivesTheDefaultAnswer) {
    struct Case {
        MessageButtons buttons;
        MessageAnswer expected;
    };
    const Case cases[] = {
        {MessageButtons::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, MessageAnswer::Ok},
        {MessageButtons::YesNo, MessageAnswer::No},
        {MessageButtons::YesNoCancel, MessageAnswer::No},
        {MessageButtons::RetryCancel, MessageAnswer::Cancel},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh file, so the output check sees only that case's single line.
        std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
        ASSERT_TRUE(out);
        HeadlessPrompts prompts(out.get());
        EXPECT_EQ(prompts.message("Continue?", MessageIcon::Question, c.buttons, "Title"),
                  c.expected)
            << int(c.buttons);
        EXPECT_EQ(ReadAll(out.get()), "MESSAGE: Continue?\n");
    }
}

TEST(RuntimeHeadlessPrompts, ShowsEachLineBreakAsBar) {
    std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
    ASSERT_TRUE(out);
    HeadlessPrompts prompts(out.get());
    // CR LF, a lone CR and a lone LF each become " | ", and CR LF counts as one break. "\n\n"
    // gives two bars with nothing between them. An empty message still writes its line.
    prompts.message("a\r\nb\rc\nd\n\ne");
    prompts.message("");
    EXPECT_EQ(ReadAll(out.get()), "MESSAGE: a | b | c | d |  | e\nMESSAGE: \n");
}

TEST(RuntimeHeadlessPrompts, CancelsFileDialogsSilently) {
    std::unique_ptr<std::FILE, FileCloser> out(std::tmpfile());
    ASSERT_TRUE(out);
    HeadlessPrompts prompts(out.get());
    EXPECT_EQ(prompts.openFile({"Open", "Text (*.txt) |*.txt|", "/tmp"}), std::nullopt);
    EXPECT_EQ(ReadAll(out.get()), "");
}

// Scripted answers are taken from the front in order, whatever the buttons. Once the script is
// used up, each call falls back to the headless default: No for YesNoCancel, Ok when only Ok is
// offered.
TEST(RuntimeRecordingPrompts, RecordsRequestsAndAnswersFromTheScriptThenByDefault) {
    RecordingPrompts prompts;
    prompts.answers = {MessageAnswer::Yes, MessageAnswer::Retry};

    EXPECT_EQ(prompts.message("first", MessageIcon::Question, MessageButtons::YesNo, "T1"),
              MessageAnswer::Yes);
    EXPECT_EQ(prompts.message("second", MessageIcon::Exclamation, MessageButtons::RetryCancel),
              MessageAnswer::Retry);
    EXPECT_EQ(prompts.message("third", MessageIcon::Critical, MessageButtons::YesNoCancel),
              MessageAnswer::No);
    EXPECT_EQ(prompts.message("fourth"), MessageAnswer::Ok);

    ASSERT_EQ(prompts.messages.size(), 4u);
    const MessageRequest& first = prompts.messages[0];
    EXPECT_EQ(first.text, "first");
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(first.title, "T1");
    EXPECT_EQ(prompts.messages[1].icon, MessageIcon::Exclamation);
    // An omitted title is recorded as a null QString, and omitted icon and buttons as None and Ok.
    EXPECT_EQ(prompts.messages[1].title, QString());
    EXPECT_EQ(prompts.messages[3].icon, MessageIcon::None);
    EXPECT_EQ(prompts.messages[3].buttons, MessageButtons::Ok);
    EXPECT_EQ(prompts.texts(), (QStringList{"first", "second", "third", "fourth"}));
    // Each answer is removed from the script as it is used.
    EXPECT_TRUE(prompts.answers.empty());
}

TEST(RuntimeRecordingPrompts, AnswersFileDialogsFromTheScriptThenCancels) {
    RecordingPrompts prompts;
    // A nullopt entry scripts a cancel. After the script runs out, dialogs cancel as well. File
    // dialogs are recorded in fileDialogs, apart from messages.
    prompts.fileAnswers = {QString("/data/part.txt"), std::nullopt};

    EXPECT_EQ(prompts.openFile({"Open part", "Text (*.txt) |*.txt|", "/data"}),
              QString("/data/part.txt"));
    EXPECT_EQ(prompts.openFile({"Again", {}, {}}), std::nullopt);
    EXPECT_EQ(prompts.openFile({"Once more", {}, {}}), std::nullopt);

    ASSERT_EQ(prompts.fileDialogs.size(), 3u);
    EXPECT_EQ(prompts.fileDialogs[0].title, "Open part");
    EXPECT_EQ(prompts.fileDialogs[0].filter, "Text (*.txt) |*.txt|");
    EXPECT_EQ(prompts.fileDialogs[0].initialFolder, "/data");
    EXPECT_TRUE(prompts.messages.empty());
}
