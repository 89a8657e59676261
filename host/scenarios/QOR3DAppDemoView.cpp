// What the demo's view scenarios print of a viewpoint, and the animation followed step by step.
#include "QOR3DAppDemoView.h"

#include "QOR3DAppViewAnimationServices.h"
#include "QOR3DViewpoint.h"

#include <iomanip>
#include <sstream>

// Formats a viewpoint's directions as text and follows a running view animation, one advance of
// the session's clock per step. The follower prints each step through the view printer, which
// formats both vectors here. It relies on the animation's data being null once the animation is
// over.
std::string QOR3DAppDemoText(const QORMathVector& v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(3) << "(" << v.GetX() << ", " << v.GetY() << ", " << v.GetZ() << ")";
  std::string t = s.str();
  // A value such as -0.0004 rounds to "-0.000" and loses its sign, while -0.001 is kept. The
  // replacement holds no minus sign, so the search ends.
  for (size_t p; (p = t.find("-0.000")) != std::string::npos;) t.replace(p, 6, "0.000");
  return t;
}

void QOR3DAppDemoPrintView(std::ostream& out, const std::string& label, QOR3DViewpoint* viewpoint) {
  out << "  " << label << " sight " << QOR3DAppDemoText(viewpoint->GetSightDirection().GetValue()) << "  up "
      << QOR3DAppDemoText(viewpoint->GetUpDirection().GetValue()) << "\n";
}

bool QOR3DAppDemoFollowAnimation(std::ostream& out, QORHeadlessSession& session, QOR3DViewpoint* viewpoint, int delay,
                                 const std::function<bool(int step)>& step) {
  for (int n = 1; QOR3DAppViewAnimationServices::GetAnimateData(); ++n) {
    // Step 1 is printed without moving the clock, so it shows the view as the caller left it. From
    // step 2 on, an advance must run exactly one step.
    if (n > 1 && session.AdvanceTime(delay) != 1) {
      out << "FAILED: step " << n << " did not run after " << delay << " ms\n";
      QOR3DAppViewAnimationServices::FinishCurrentViewSwitchCmdAnimation();
      return false;
    }
    std::ostringstream label;
    label << "step " << std::setw(2) << n;
    QOR3DAppDemoPrintView(out, label.str(), viewpoint);
    // Stopping early still returns true and leaves the animation unfinished, so the caller decides
    // what becomes of it.
    if (step && !step(n)) break;
  }
  return true;
}
