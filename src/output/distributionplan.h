#pragma once
// What the distribution does with the files of an output run, as tables: for each format the
// steps in their order, each applying for the result subfolder switch (UseFolders) and the
// part's two flags, with its target subfolder and its log texts. The log texts differ between
// the formats and between the two files of the DFD form; the log shows them exactly so.

#include <QLatin1StringView>
#include <span>

namespace vantrel {
inline namespace modUploadFiles {

// The result subfolders below the output root, with UseFolders on: parts without and parts with
// an out-of-tolerance characteristic, and a second copy of every part not marked as reworked.
namespace resultfolder {
inline constexpr QLatin1StringView PartOK{"PartOK"};
inline constexpr QLatin1StringView PartOOT{"PartOOT"};
inline constexpr QLatin1StringView FirstParts{"FirstParts"};
// A copy into this goes to the output root itself.
inline constexpr QLatin1StringView OutputRoot{};
}  // namespace resultfolder

namespace plan {

// For which value of UseFolders, part OK and reworked a step applies.
enum class When : unsigned char { Any, Yes, No };

enum class Act : unsigned char {
    Log,                 // log the text
    Take,                // the current file becomes the base name & the text (its extension)
    Announce,            // status text and log line "Upload of " & the file & " in progress ..."
    Copy,                // copy step into the result subfolder named by the text
    Delete,              // unless a step failed: log the text, delete the temporary file
    DeleteQuietly,       // unless a step failed: delete the temporary file, logging nothing
    MonitorDescription,  // with MONITOR: log the text, place the description file; else log `otherwise`
    MonitorValues,       // with MONITOR: log the text, place the next value file; else log `otherwise`
};

// The log line a copy step writes before it copies.
enum class CopyLog : unsigned char {
    None,
    StatusMessage,  // "Status Message: " & the status text
    StatusText,     // the status text itself
};

struct Step {
    When useFolders;
    When partOK;
    When reworked;
    Act act;
    QLatin1StringView text = {};
    CopyLog copyLog = CopyLog::None;
    QLatin1StringView otherwise = {};
};

using enum When;
using enum Act;
using enum CopyLog;
using namespace resultfolder;
using namespace Qt::Literals::StringLiterals;

inline constexpr Step Dfq[] = {
    // UseFolders, part OK, reworked: step
    {Any, Any, Any, Log, "DFQ - Format"_L1},
    {Any, Any, Any, Take, ".dfq"_L1},
    {Yes, Any, Any, Log, "DFQ UseFolders=True"_L1},
    {Yes, Yes, Any, Log, "blnPartOK=TRUE"_L1},
    {Yes, Yes, Any, Copy, PartOK},
    {Yes, No, Any, Log, "blnPartOK=FALSE"_L1},
    {Yes, No, Any, Copy, PartOOT},
    {Yes, Any, Yes, Log, "blnReworkedPart=TRUE"_L1},
    {Yes, Any, Yes, Delete, "Delete DFQ File in TempData Folder"_L1},
    {Yes, Any, No, Log, "blnReworkedPart=FALSE"_L1},
    {Yes, Any, No, Copy, FirstParts},
    {Yes, Any, No, DeleteQuietly},
    {No, Any, Any, Copy, OutputRoot},
    {No, Any, Any, Delete, "Delete DFQ File in TempData Folder"_L1},
};

inline constexpr Step DfdDfx[] = {
    // UseFolders, part OK, reworked: step
    {Any, Any, Any, Log, "DFD + DFX Format"_L1},
    {Any, Any, Any, Log, "Copy of DFD File"_L1},
    {Any, Any, Any, Take, ".dfd"_L1},
    {Yes, Any, Any, Log, "DFD UseFolders=True"_L1},
    {Yes, Yes, Any, Log, "blnPartOK=True"_L1},
    {Yes, Yes, Any, Copy, PartOK, StatusMessage},
    {Yes, No, Any, Log, "blnPartOK=False"_L1},
    {Yes, No, Any, Copy, PartOOT, StatusMessage},
    {Yes, Any, No, Log, "blnReworkedPart=False"_L1},
    {Yes, Any, No, Copy, FirstParts, StatusMessage},
    {No, Any, Any, Log, "UseFolders=False"_L1},
    {No, Any, Any, Copy, OutputRoot, StatusMessage},
    {Any, Any, Any, Log, "End Copy of DFD File"_L1},
    {Any, Any, Any, MonitorDescription, "DFD blnMONITOR=True"_L1, None, "blnMONITOR=False"_L1},
    {Any, Any, Any, Delete, "Delete DFD File in TempData Folder"_L1},

    {Any, Any, Any, Log, "Copy of DFX File"_L1},
    {Any, Any, Any, Take, ".dfx"_L1},
    {Any, Any, Any, Announce},
    {Yes, Any, Any, Log, "DFX UseFolders=True"_L1},
    {Yes, Yes, Any, Log, "blnPartOK=TRUE"_L1},
    {Yes, Yes, Any, Copy, PartOK, StatusText},
    {Yes, No, Any, Log, "blnPartOK=FALSE"_L1},
    {Yes, No, Any, Copy, PartOOT},
    {Yes, Any, No, Log, "blnReworkedPart=FALSE"_L1},
    {Yes, Any, No, Copy, FirstParts},
    {No, Any, Any, Log, "DFX UseFolders=FALSE"_L1},
    {No, Any, Any, Copy, OutputRoot},
    {Any, Any, Any, MonitorValues, "DFX MONITOR=True"_L1},
    {Any, Any, Any, Log, "End Copy of DFX File"_L1},
    {Any, Any, Any, Delete, "Delete DFX File in TempData Folder"_L1},
    {Any, Any, Any, Log, "End Copy of DFD + DFX File"_L1},
};

constexpr std::span<const Step> For(bool dfd) { return dfd ? std::span<const Step>(DfdDfx) : std::span<const Step>(Dfq); }

constexpr bool Matches(When when, bool value) { return when == Any || (when == Yes) == value; }

constexpr bool Applies(const Step& step, bool useFolders, bool partOK, bool reworked) {
    return Matches(step.useFolders, useFolders) && Matches(step.partOK, partOK) && Matches(step.reworked, reworked);
}

}  // namespace plan
}  // namespace modUploadFiles
}  // namespace vantrel
