#pragma once
// The two export files of the program folder: "\OutputFile_Settings.cfg" (the output setup, 25
// items) and "\QDAS_Settings.cfg" (twelve field labels). Both are written in the transfer-file
// code page and read back in it (see DecodeOwnText in runtime/textfile.h: a file with a UTF-8
// byte-order mark, saved by an editor, reads each line as UTF-8 where it is valid UTF-8).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>

namespace vantrel {

class InterfaceTexts;

inline constexpr QStringView OutputSettingsFileName = u"\\OutputFile_Settings.cfg";
inline constexpr QStringView FieldLabelsFileName = u"\\QDAS_Settings.cfg";

// The output setup in the order of the export file.
struct OutputSetupItems {
    QString drive;                        // 1
    QString dir;                          // 2
    bool partProgFolder = false;          // 3
    std::array<qint16, 5> fileName{};     // 4-8 list positions of the name components
    qint16 separator = 0;                 // 9
    qint16 fileCounter = 0;               // 10 "Use 4 Digits Counter"
    bool selectFolder = false;            // 11
    qint16 multiLine = 0;                 // 12
    bool dfd = false;                     // 13
    bool dfq = false;                     // 14
    qint16 useCfg = 0;                    // 15
    qint16 useQPos = 0;                   // 16
    qint16 useFolders = 0;                // 17
    bool defaultFolder = false;           // 18
    bool attribute255 = false;            // 19
    bool attribute256 = false;            // 20
    qint16 axisLetter = 0;                // 21
    qint16 qdv = 0;                       // 22
    qint16 minimize = 0;                  // 23
    bool fileNameRule0 = false;           // 24
    bool fileNameRule1 = false;           // 25

    bool operator==(const OutputSetupItems&) const = default;
};

inline constexpr int OutputSetupItemCount = 25;
inline constexpr int OutputSetupStrictItems = 20;  // items 21-25 may be missing (older files)

// codePage: the transfer-file code page the file is written and read in.
bool WriteOutputSetupFile(const QString& path, const OutputSetupItems& items, int codePage = 1252);

struct ImportResult {
    // Why the import could not complete; the file, and for Short and Invalid the numbers, are in
    // args (see ImportErrorText).
    enum class Fault { None, NotRead, OpenQuote, Short, Invalid };
    bool ok = false;
    Fault fault = Fault::None;
    QStringList args;
};
// The message for a failed import, in the interface language.
QString ImportErrorText(const ImportResult& result, const InterfaceTexts& texts);

// Items 1-20 must all be present and of their kind, else nothing is changed and the result says
// why; items 21-25 are taken one by one where present and convertible.
ImportResult ReadOutputSetupFile(const QString& path, OutputSetupItems& items, int codePage = 1252);
// The same on the file's bytes; path names the file in the messages.
ImportResult ParseOutputSetup(QByteArrayView bytes, const QString& path, OutputSetupItems& items,
                              int codePage = 1252);

// Field labels in file order: K0006, K0007, K0008, K0009, K0010, K0012, K0053, K2320, K2401,
// K2402, K0011, K1209.
inline constexpr std::array<QStringView, 12> FieldLabelFileOrder = {
    u"K0006", u"K0007", u"K0008", u"K0009", u"K0010", u"K0012",
    u"K0053", u"K2320", u"K2401", u"K2402", u"K0011", u"K1209"};
using FieldLabels = std::array<QString, 12>;

bool WriteFieldLabelsFile(const QString& path, const FieldLabels& labels, int codePage = 1252);
// Every label the file does not give (missing file, fewer items) reads as empty.
FieldLabels ReadFieldLabelsFile(const QString& path, int codePage = 1252);
FieldLabels ParseFieldLabels(QByteArrayView bytes, int codePage = 1252);

}  // namespace vantrel
