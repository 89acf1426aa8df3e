// Statistics commands and trace fields: capture switches, the end of a run, header values and
// class lists held to their Q-DAS limits.
#include "capturefixture.h"

#include "capture/kfieldrecord.h"

using namespace vantrel;
using vantrel::test::CaptureFixture;

namespace {

// The name and value are spliced into the JSON verbatim. Any JSON escape inside the value is
// therefore decoded by the reader, as the K0006 "a\\r\\nb" case shows.
QByteArray trace(const QByteArray& name, const QByteArray& value) {
    return R"({ "Trace": { "TraceName": ")" + name + R"(", "TraceValue": ")" + value + R"(" } })";
}

// The extra text is inserted before the Statistics object, so it must end with a comma.
QByteArray statistics(int mode, const QByteArray& target = {}, const QByteArray& more = {}) {
    return R"({ "KindCode": 1105, )" + more + R"( "Statistics": { "Mode": )" + QByteArray::number(mode) +
           R"(, "TargetText": ")" + target + R"(" } })";
}

// A dimension command labelled D. Each one captured while capture is on adds a characteristic
// whose name ends in ".PROF".
const QByteArray kDim = R"({ "KindCode": 1105, "Dimension": { "DimensionLabel": "D" } })";

// These tails follow a rule message and name the default that replaces the refused value.
const QString kUse1 = QStringLiteral("\nThe Converter will use the default value 1.");
const QString kUse2 = QStringLiteral("\nThe Converter will use the default value 2.");
const QString kUse0 = QStringLiteral("\nThe Converter will use the default value 0.");

QString notInteger(const char* key) {
    return QStringLiteral("Trace value for %1 is not an integer value. Only integer values are allowed for Q-DAS.")
        .arg(key);
}
// Builds the expected bound message. The direction word and the limit fill the text exactly as the
// converter words it.
QString bound(const char* key, const char* direction, int limit) {
    return QStringLiteral("Trace value for %1 was %2 then %3. This value is not allowed for Q-DAS.")
        .arg(key, direction)
        .arg(limit);
}

class CaptureTrace : public CaptureFixture {
protected:
    // Wraps one trace command in a JSON array, the form runCommands takes.
    void runTrace(const QByteArray& name, const QByteArray& value) { runCommands("[" + trace(name, value) + "]"); }
    // KFieldSlotOf is dereferenced without a check, so only keys that have a header slot may be
    // passed.
    QString header(const char* key) const { return table.header()[*KFieldSlotOf(QString::fromLatin1(key))]; }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Statistics commands

TEST_F(CaptureTrace, StatisticsCommandsSwitchAndEndTheRun) {
    const struct {
        int mode;
        QByteArray target;
        bool captureOn;
        QStringList status;
        int ends;
        QString folder;  // element 2 of the command line afterwards
    } cases[] = {
        {1, {}, true, {"ON"}, 0, {}},
        {0, {}, false, {"OFF"}, 0, {}},
        {2, "  /srv/qdas/out ", false, {"OFF"}, 1, "  /srv/qdas/out "},
        {2, "   ", false, {"OFF"}, 1, {}},
        {7, "/ignored", true, {}, 0, {}},
    };
    for (const auto& c : cases) {
        // The fixture lives across the loop, so capture, status, end count and arguments are reset
        // for each case.
        table.CaptureOn = true;
        table.CaptureByCommand = true;
        window.status2.clear();
        window.endCalls = 0;
        args = CommandArgs(QStringList{"I"});
        runCommands("[" + statistics(c.mode, c.target) + "]");
        EXPECT_EQ(table.CaptureOn, c.captureOn) << c.mode;
        EXPECT_EQ(window.status2, c.status) << c.mode;
        EXPECT_EQ(window.endCalls, c.ends) << c.mode;
        EXPECT_EQ(args.at(1), "I") << "earlier arguments are kept";
        EXPECT_EQ(args.at(2), c.folder) << c.mode;
        // A blank target adds no argument, which leaves only the first.
        EXPECT_EQ(args.NumArgs(), c.folder.isEmpty() ? 1 : 2) << c.mode;
    }
}

TEST_F(CaptureTrace, CaptureGateAppliesToTheStatisticsCommandItself) {
    table.CaptureByCommand = true;
    // The switch takes effect before the command's own dimension is judged. The dimension in the
    // mode-1 command is captured and the one in the mode-0 command is not. Only the first kDim
    // runs before capture is on, and only the last runs after it is off.
    runCommands("[" + kDim + "," + statistics(1, {}, R"("Dimension": { "DimensionLabel": "ON" },)") + "," + kDim + "," +
                statistics(0, {}, R"("Dimension": { "DimensionLabel": "OFF" },)") + "," + kDim + "]");
    // Two characteristics: "ON" from the mode-1 command and the kDim right after it.
    ASSERT_EQ(table.CharCount, 2);
    EXPECT_EQ(ch(1).Name, "ON.PROF");
    EXPECT_EQ(ch(2).Name, "D.PROF");

    // Without command control the switch changes nothing for capture.
    table.resetRun();
    table.CaptureByCommand = false;
    runCommands("[" + statistics(0, {}, R"("Dimension": { "DimensionLabel": "OFF" },)") + "," + kDim + "]");
    // With CaptureByCommand off, mode 0 does not stop capture, so both dimensions of this run are
    // counted.
    EXPECT_EQ(table.CharCount, 2);
}

// ---------------------------------------------------------------------------------------------
// Run-control trace fields

TEST_F(CaptureTrace, QdasSwitch) {
    const struct {
        QByteArray name;
        QByteArray value;
        bool captureOn;
        QStringList status;
        int ends;
    } cases[] = {
        {"QDAS", "1", true, {"ON"}, 0},  {"QDAS", "E", false, {"END"}, 1}, {"QDAS", "0", false, {"OFF"}, 0},
        {"QDAS", "X", true, {}, 0},      {"QDAS", "e", true, {}, 0},       {"QDAS", " 1", true, {}, 0},
        {"qdas", "0", true, {}, 0},
    };
    for (const auto& c : cases) {
        // Capture starts opposite to what the value would set, so any change shows up.
        table.CaptureOn = c.value != "1";  // so that a change shows
        const bool before = table.CaptureOn;
        window.status2.clear();
        window.endCalls = 0;
        runTrace(c.name, c.value);
        const bool changes = !c.status.isEmpty();
        // When no status is expected, capture must keep its earlier state.
        EXPECT_EQ(table.CaptureOn, changes ? c.captureOn : before) << c.name.toStdString() << "=" << c.value.toStdString();
        EXPECT_EQ(window.status2, c.status) << c.value.toStdString();
        EXPECT_EQ(window.endCalls, c.ends) << c.value.toStdString();
    }
}

TEST_F(CaptureTrace, FileNameOverride) {
    // The file name is trimmed before it is stored.
    runTrace("FileName", "  part 7.dfq  ");
    EXPECT_EQ(table.OutputFileNameOverride, "part 7.dfq");
    // Blank and empty values keep the name already set rather than clearing it.
    runTrace("FileName", "    ");
    EXPECT_EQ(table.OutputFileNameOverride, "part 7.dfq");
    runTrace("FileName", "");
    EXPECT_EQ(table.OutputFileNameOverride, "part 7.dfq");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CaptureTrace, DesignationIsTrimmedAndCutTo20) {
    // After trimming, exactly 20 characters fit without a message.
    runTrace("K2001", "  12345678901234567890  ");
    EXPECT_TRUE(prompts.messages.empty());
    // 24 characters are cut to the first 20, with one Information message.
    runTrace("K2001", "123456789012345678901xyz");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "Trace Value for K=2001 uses more then 20 characters. The string will be cut to 20 characters.");
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information);
    // Each K2001 value adds one pending name, even when it had to be cut.
    ASSERT_EQ(table.PendingNameCount, 2);
    EXPECT_EQ(table.pendingName(1), "12345678901234567890");
    EXPECT_EQ(table.pendingName(2), "12345678901234567890");
}

// ---------------------------------------------------------------------------------------------
// Class lists

TEST_F(CaptureTrace, ClassListGoesToTheCharacteristicsStillToCome) {
    QByteArray ten = "[";
    for (int i = 0; i < 10; ++i) ten += kDim + ",";
    // With ten characteristics already captured, the list items go to characteristics 11, 12 and
    // 13. Item 5 exceeds the maximum of 4, so it is stored as the default 2 with one message.
    runCommands(ten + trace("K2005", "3,5,2") + "]");
    ASSERT_EQ(table.CharCount, 10);
    EXPECT_EQ(table.charKField(11, QdasSlot(u"K2005")), "3");
    EXPECT_EQ(table.charKField(12, QdasSlot(u"K2005")), "2");
    EXPECT_EQ(table.charKField(13, QdasSlot(u"K2005")), "2");
    // The count reaches 13 because the entries go to characteristics that are still to come.
    EXPECT_EQ(table.charKFieldCount(), 13);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, bound("K2005", "higher", 4) + kUse2);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::None);
    EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(prompts.messages[0].title, "");
}

TEST_F(CaptureTrace, ClassListItems) {
    const struct {
        QByteArray name;
        QByteArray list;
        QStringList stored;  // entries 1.. of the slot; the entries after them stay missing
        QStringList messages;
    } cases[] = {
        {"K2005", "1,2,", {"1", "2"}, {}},
        {"K2005", " 3,4 ", {" 3", "4 "}, {}},
        {"K2005", "2.5, 1.4", {"2", "1"}, {}},
        {"K2005", ",4", {"2", "4"}, {notInteger("K2005") + kUse2}},
        {"K2005", "x", {"2"}, {notInteger("K2005") + kUse2}},
        {"K2005", "", {}, {}},
        {"K2006", "1,0,x,2", {"1", "0", "0", "0"}, {notInteger("K2006") + kUse0, bound("K2006", "higher", 1) + kUse0}},
    };
    const int slotOf[] = {QdasSlot(u"K2005"), QdasSlot(u"K2006")};
    for (const auto& c : cases) {
        // A fresh table per case makes the entry count start from zero.
        table = CharacteristicTable();
        prompts.messages.clear();
        runTrace(c.name, c.list);
        const int slot = slotOf[c.name == "K2006" ? 1 : 0];
        EXPECT_EQ(table.charKFieldCount(), c.stored.size()) << c.list.toStdString();
        for (int i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(table.charKField(i + 1, slot), c.stored[i]) << c.list.toStdString() << " item " << i + 1;
        EXPECT_EQ(prompts.texts(), c.messages) << c.list.toStdString();
    }
}

TEST_F(CaptureTrace, ClassListBeyondTheLastPossibleCharacteristicIsIgnored) {
    QByteArray list;
    // 40001 items, more than the table can hold.
    for (int i = 0; i < 40000; ++i) list += i % 2 ? "1," : "3,";
    list += "4";
    runTrace("K2005", list);
    // Items past MaxCount are dropped without a message, so the final "4" is never seen.
    EXPECT_EQ(table.charKFieldCount(), MaxCount);
    EXPECT_EQ(table.charKField(1, QdasSlot(u"K2005")), "3");
    EXPECT_EQ(table.charKField(MaxCount, QdasSlot(u"K2005")), "3");
    EXPECT_TRUE(prompts.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// Header keys

TEST_F(CaptureTrace, LengthRuleCutsEveryTextKeyToItsLimit) {
    const struct {
        const char* key;
        int limit;
    } cases[] = {
        {"K0006", 14}, {"K0009", 255}, {"K0053", 20}, {"K1001", 30}, {"K1002", 80}, {"K1004", 20},
        {"K1008", 20}, {"K1009", 20},  {"K1014", 20}, {"K1021", 20}, {"K1022", 80}, {"K1031", 20},
        {"K1032", 40}, {"K1041", 30},  {"K1042", 20}, {"K1052", 40}, {"K1053", 40}, {"K1061", 20},
        {"K1062", 40}, {"K1072", 40},  {"K1081", 24}, {"K1082", 40}, {"K1085", 40}, {"K1086", 40},
        {"K1087", 40}, {"K1100", 40},  {"K1101", 40}, {"K1103", 40}, {"K1104", 20}, {"K1202", 40},
        {"K1203", 80}, {"K1222", 40},  {"K1231", 20}, {"K1232", 20}, {"K1344", 40}, {"K1802", 255},
        {"K1812", 255}, {"K1822", 255}, {"K1832", 255}, {"K1842", 255}, {"K1852", 255}, {"K1860", 50},
        {"K1862", 255}, {"K2320", 20}, {"K2401", 40},  {"K2402", 80},
    };
    for (const auto& c : cases) {
        // After trimming, this value is exactly the limit long, so it must be stored whole and
        // without a message.
        const QByteArray fits = "  " + QByteArray(c.limit, 'a') + "  ";
        // After trimming, this value is one character over the limit. The cut keeps the first
        // limit characters, so only the final "d" is lost.
        const QByteArray tooLong = " " + QByteArray(c.limit - 1, 'b') + "cd ";
        prompts.messages.clear();
        runTrace(c.key, fits);
        EXPECT_EQ(header(c.key), QString(c.limit, 'a')) << c.key;
        EXPECT_TRUE(prompts.messages.empty()) << c.key;
        runTrace(c.key, tooLong);
        EXPECT_EQ(header(c.key), QString(c.limit - 1, 'b') + "c") << c.key;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.key;
        EXPECT_EQ(prompts.messages[0].text,
                  QStringLiteral("Trace Value for %1 uses more then %2 characters. The string will be cut to %2 "
                                 "characters.")
                      .arg(c.key)
                      .arg(c.limit));
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Information) << c.key;
    }
}

TEST_F(CaptureTrace, RangeRuleStoresTheWholeNumberOrTheDefaultAfterOneMessage) {
    const struct {
        const char* key;
        QByteArray value;
        const char* stored;
        QString message;  // empty: none
    } cases[] = {
        {"K0007", "0", "1", bound("K0007", "lower", 1) + kUse1},
        {"K0007", "abc", "1", notInteger("K0007") + kUse1},
        {"K0007", "1.5", "2", {}},      // a fraction is stored as the whole number it was tested as
        {"K0012", " 2.6 ", "3", {}},
        {"K0008", "1e3", "1000", {}},
        {"K0010", "+07", "+07", {}},     // already a whole number: unchanged
        {"K0007", "0.4", "1", bound("K0007", "lower", 1) + kUse1},
        {"K0007", " 5 ", "5", {}},
        {"K0007", "40000", "1", notInteger("K0007") + kUse1},
        {"K0007", "NaN", "1", notInteger("K0007") + kUse1},
        {"K0008", "50000", "50000", {}},
        {"K0008", "99999", "99999", {}},
        {"K0008", "100000", "1", bound("K0008", "higher", 99999) + kUse1},
        {"K0008", "Infinity", "1", notInteger("K0008") + kUse1},
        {"K0010", "0", "1", bound("K0010", "lower", 1) + kUse1},
        {"K0010", "", "1", notInteger("K0010") + kUse1},
        {"K0012", "-3", "1", bound("K0012", "lower", 1) + kUse1},
        {"K0012", "7x", "1", notInteger("K0012") + kUse1},
        {"K8500", "2147483647", "1", bound("K8500", "higher", 99999) + kUse1},
        {"K8500", "2147483648", "1", notInteger("K8500") + kUse1},
        {"K8500", "-2147483648", "-2147483648", {}},
        {"K8501", "1", "1", {}},
        {"K8501", "0.6", "1", {}},
        {"K8500", "-0.4", "0", {}},
        {"K8501", "0", "0", {}},
        {"K8501", "7", "0",
         "Trace value for K8501 is not 0 or 1. Only these values are allowed for Q-DAS." + kUse0},
        {"K8501", "1000", "0", bound("K8501", "higher", 999) + kUse0},
        {"K8501", "abc", "0", notInteger("K8501") + kUse0},
        {"K2005/0", "4", "4", {}},
        {"K2005/0", " 3", " 3", {}},
        {"K2005/0", "3.5", "4", {}},
        {"K2006/0", " 0.2", "0", {}},
        {"K2005/0", "5", "2", bound("K2005/0", "higher", 4) + kUse2},
        {"K2005/0", "x", "2", notInteger("K2005") + kUse2},
        {"K2006/0", "1", "1", {}},
        {"K2006/0", "2", "0", bound("K2006/0", "higher", 1) + kUse0},
        {"K2006/0", "y", "0", notInteger("K2006/0") + kUse0},
    };
    const int headerSlot[] = {QdasSlot(u"K2005"), QdasSlot(u"K2006")};
    for (const auto& c : cases) {
        prompts.messages.clear();
        runTrace(c.key, c.value);
        const QString key = QString::fromLatin1(c.key);
        // The /0 keys have no slot of their own; they write to the header slots of K2005 and
        // K2006.
        const int slot = key == u"K2005/0" ? headerSlot[0] : key == u"K2006/0" ? headerSlot[1] : *KFieldSlotOf(key);
        const std::string what = key.toStdString() + "=" + c.value.toStdString();
        EXPECT_EQ(table.header()[slot], c.stored) << what;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.messages.empty()) << what;
            continue;
        }
        ASSERT_EQ(prompts.messages.size(), 1u) << what;
        EXPECT_EQ(prompts.messages[0].text, c.message) << what;
        // Range messages carry no icon, an Ok button and an empty title, unlike the Information
        // messages of the length rule.
        EXPECT_EQ(prompts.messages[0].icon, MessageIcon::None) << what;
        EXPECT_EQ(prompts.messages[0].buttons, MessageButtons::Ok) << what;
        EXPECT_EQ(prompts.messages[0].title, "") << what;
    }
    // No class-list entry may have been created by any of the /0 values.
    EXPECT_EQ(table.charKFieldCount(), 0) << "the /0 forms are header defaults";
}

TEST_F(CaptureTrace, OtherNamesAndBadTextsChangeNothingOrAreKeptAsText) {
    const QByteArray huge(1 << 20, 'z');
    // Unknown keys, a lower-case key, K0005, K1007, an empty name and a 1 MiB QDAS value must
    // leave the header at its defaults. They must also raise no message and show no status.
    runCommands("[" + trace("K9999", "x") + "," + trace("k0006", "x") + "," + trace("K0005", "x") + "," +
                trace("K1007", "x") + "," + trace("", "") + "," + trace("QDAS", huge) + "]");
    EXPECT_EQ(table.header().fields, KFieldRecord().fields);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(window.status2.isEmpty());

    // A decoded escape is kept as text. The huge K0009 and K2001 values are cut to 255 and 20
    // characters, one message each.
    runCommands("[" + trace("K0006", "a\\r\\nb") + "," + trace("K0009", huge) + "," + trace("K2001", huge) + "]");
    EXPECT_EQ(header("K0006"), "a\r\nb");
    EXPECT_EQ(header("K0009"), QString(255, 'z'));
    EXPECT_EQ(table.pendingName(1), QString(20, 'z'));
    EXPECT_EQ(prompts.messages.size(), 2u);
}

TEST_F(CaptureTrace, RefusedTraceReadsAreIgnored) {
    for (const char* fail : {"TraceData", "TraceName", "TraceValue"}) {
        // Each run makes reading one part of the trace fail. Then the value must not reach the
        // header, and no message may appear.
        run(program("[" + trace("K0006", "LOT") + "]", "\"Fail\": [\"" + QByteArray(fail) + "\"],"));
        EXPECT_EQ(header("K0006"), "") << fail;
    }
    EXPECT_TRUE(prompts.messages.empty());
}
