// What the demo's view scenarios print of a viewpoint, and how they follow a view animation step by step.
#pragma once

#include "QORHeadlessSession.h"
#include "QORMathVector.h"

#include <functional>
#include <ostream>
#include <string>

class QOR3DViewpoint;

// "(x, y, z)" to three decimals; a component rounded to zero from below prints as 0.000, as it
// is 0 to the reader.
std::string QOR3DAppDemoText(const QORMathVector& v);

// One line: the label, then the viewpoint's sight and up directions.
void QOR3DAppDemoPrintView(std::ostream& out, const std::string& label, QOR3DViewpoint* viewpoint);

// Follows the running view animation to its end: each step the session's clock advances delay
// ms, the viewpoint is printed under "step N", and step (when given) is told N; it stops the
// animation early by returning false. False, with a FAILED line and the animation finished,
// when a step did not run after delay ms.
bool QOR3DAppDemoFollowAnimation(std::ostream& out, QORHeadlessSession& session, QOR3DViewpoint* viewpoint, int delay,
                                 const std::function<bool(int step)>& step = {});
