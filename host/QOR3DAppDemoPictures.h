// QOR3DAppDemoPictures: the pictures the demo writes of its scenarios, one PNG per step that changes what is shown.
//
// The host turns them on with a folder and names the scenario being played; the scenarios' hand asks for a picture
// after each gesture and a scenario asks for one where it changes the view itself (an animation step, two viewers
// side by side). While pictures are off, asking for one draws nothing.
//
// A picture is named <scenario>-<nn>-<what>.png, nn counting the scenario's pictures from 01, so that a run played
// again writes the same names. A picture asked for after a gesture that changed nothing on the screen is not written
// again (the hover over an empty spot); one asked for by name always is.
//
// The host and the scenarios' library share this library, so both see one state.
#pragma once

#include "QORImage.h"

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QORHeadlessSession;
class QORViewer;

class QOR3DAppDemoPictures {
 public:
  // Pictures on, into folder (made when missing). A folder that cannot be made is reported on report once, and
  // pictures stay off: the scenarios play on without them. So is the first picture that cannot be written.
  static bool Start(const std::string& folder, std::ostream& report);
  // Pictures off again, the counts kept.
  static void Stop();
  static bool IsOn();
  static const std::string& GetFolder();

  // Only the pictures listed are written, each under its own file name in the folder: (scenario, what) -> file.
  // Empty: every picture, under its <scenario>-<nn>-<what>.png name.
  static void Choose(const std::map<std::pair<std::string, std::string>, std::string>& chosen);

  // The scenario whose pictures follow; its count starts again.
  static void BeginScenario(const std::string& scenario);
  // How many pictures the current scenario wrote.
  static int GetScenarioCount();
  // How many pictures were written since Start, and the files, in the order written.
  static const std::vector<std::string>& GetWritten();

  // A picture of the session's current viewer around a gesture: written when it differs from the last one taken.
  static bool TakeIfChanged(QORHeadlessSession& session, const std::string& what);
  // A picture of the current viewer, or of the viewers given side by side (left to right, tops aligned).
  static bool Take(QORHeadlessSession& session, const std::string& what, const std::vector<QORViewer*>& viewers = {});
  // A picture of the current viewer now, to be shown beside later ones (TakeSideBySide); an empty one, drawing
  // nothing, while pictures are off.
  static QORImage Snapshot(QORHeadlessSession& session);
  // The snapshots side by side, as one picture.
  static bool TakeSideBySide(const std::string& what, const std::vector<QORImage>& snapshots);

  // The pictures side by side, tops aligned, separated by gap columns of the colour between: a picture of the
  // widest height and of the widths added. Empty pictures are left out.
  static QORImage SideBySide(const std::vector<QORImage>& pictures, int gap, QORRgba between);
  // what in a file name: lower-case letters, digits and single dashes.
  static std::string FileWord(const std::string& what);
};
