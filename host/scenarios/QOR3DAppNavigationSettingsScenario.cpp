// Demo scenario: a client reads navigation settings, writes values inside and outside their
// ranges, saves, and reads back what the settings file kept.
#include "QOR3DAppVNavSettings.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORSysSettingRepository.h"

#include <ostream>

namespace {
typedef QOR3DAppVNavSettings S;

void PrintInt(std::ostream& out, const char* label, S::Id id) {
  out << "  " << label << " = " << S::ReadInt(id) << "  (range " << S::GetMinValue(id) << ".." << S::GetMaxValue(id)
      << ")\n";
}

void Play(QORHeadlessSession&, std::ostream& out) {
  out << "read:\n";
  PrintInt(out, "NavigationMode", S::NavigationMode);
  PrintInt(out, "AnimationTime", S::AnimationTime);
  PrintInt(out, "RobotSize", S::RobotSize);
  out << "  MouseWarp = " << S::ReadDouble(S::MouseWarp) << "\n";
  unsigned r, g, b, a;
  S::ReadColor(S::BackgroundColor, r, g, b, a);
  out << "  BackgroundColor = (" << r << ", " << g << ", " << b << ", " << a << ")\n";

  // The value is held as a double for both kinds of setting; asInt chooses the matching write and
  // read calls.
  struct Write { const char* what; S::Id id; double value; bool asInt; };
  const Write writes[] = {
      {"RobotSize 30", S::RobotSize, 30, true},
      {"RobotSize 36 (above 35)", S::RobotSize, 36, true},
      {"AnimationTime 0 (below 1)", S::AnimationTime, 0, true},
      {"MouseWarp 0.5 (below 1)", S::MouseWarp, 0.5, false},
      {"StepRotationValue 360 (the maximum)", S::StepRotationValue, 360, false},
  };
  out << "write:\n";
  // The order matters for RobotSize: 30 is written before 36, so the value read after 36 tells
  // whether the write was refused (30 stays) or brought down to the limit (35).
  for (const Write& w : writes) {
    if (w.asInt)
      S::WriteInt(w.id, static_cast<int>(w.value));
    else
      S::WriteDouble(w.id, w.value);
    // The two branches share the type double, so an integer setting is converted before printing;
    // 30 still prints as 30.
    out << "  " << w.what << " -> reads " << (w.asInt ? S::ReadInt(w.id) : S::ReadDouble(w.id)) << "\n";
  }
  S::WriteColor(S::BackgroundColor, 10, 20, 30, 255);
  out << "  BackgroundColor (10, 20, 30, 255) written\n";
  // Saving comes before the repositories are forgotten, or the values read below would not include
  // the writes above.
  S::Save();

  // A fresh repository object reads only what the saved file holds, on top of the shipped values.
  QORSysSettingRepository::ForgetAll();
  QORSysSettingRepository* fresh = QORSysSettingRepository::GetRepository("QOR3DAppVNavSettings", 0);
  if (!fresh) {
    out << "FAILED: the saved repository could not be opened again\n";
    return;
  }
  out << "kept after save:\n";
  for (const char* key : {"RobotSize", "AnimationTime", "MouseWarp", "StepRotationValue"}) {
    // The start value of -1 shows up in the output if the read leaves v untouched.
    double v = -1;
    fresh->ReadAttr(key, &v, 1);
    out << "  " << key << " = " << v << "\n";
  }
  // The fill differs from the written colour in red, green and blue, so a read that changes
  // nothing prints 255 where 10, 20 and 30 are expected. Alpha is 255 either way and tells
  // nothing.
  unsigned c[4] = {255, 255, 255, 255};
  fresh->ReadAttr("BackgroundColor", c, 4);
  out << "  BackgroundColor = (" << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3] << ")\n";
}

const bool registered = QORHeadlessScenarios::Register(
    "navigation-settings", "read, write within and outside the ranges, save, read back", &Play);
}  // namespace
