#pragma once
// Everything the capture rules work on, passed by reference.

#include <QString>

namespace vantrel {

class CharacteristicTable;
class CaptureView;
class CommandArgs;
class InterfaceTexts;
class Prompts;
class RunControl;
class Settings;

struct CaptureContext {
    CharacteristicTable& table;
    Settings& settings;
    Prompts& prompts;
    CaptureView& view;
    RunControl& runControl;
    const InterfaceTexts& texts;
    CommandArgs& commandArgs;
    const QString& attachedProgramName;  // name of the part program the converter is attached to
};

}  // namespace vantrel
