// Demo scenario: what a user sees first in a move command: the in-context robot on the selected part, both its
// handles shown, the navigation cube in the viewer's corner, and a robot handle lit under the pointer.
#include "QOR3DAppContextualRobot.h"
#include "QOR3DAppCtlRobotBase.h"
#include "QOR3DAppCtlVNav.h"
#include "QOR3DAppDemoContextualRobot.h"
#include "QOR3DAppDemoHand.h"
#include "QOR3DAppDemoQuietCommand.h"
#include "QOR3DCustomRep.h"
#include "QOR3DPlanarFaceGP.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORHeadlessScenarios.h"
#include "QORHeadlessSession.h"
#include "QORMathConstants.h"
#include "QORShape.h"
#include "QORV3DCtl.h"
#include "QORV3DCtlHandle.h"
#include "QORVar.h"

#include <cstdint>
#include <ostream>

namespace {

// The colour mode by which a primitive's attributes give its own colour, red << 24 | green << 16 | blue << 8 | alpha.
QORGraphicAttributeSet Coloured(uint32_t rgba) { return QORGraphicAttributeSet(0xFF040400u, rgba); }

// The selected part: a block whose top face, a little under the selection point so that the robot lies on it and
// not in it, holds the selection. The renderer lights nothing, so each face has a shade of its own and the selected
// top face is the lightest, outlined in the selection's amber.
QORSmartPtr<QOR3DCustomRep> AddSelectedPart(QOR3DViewpoint* viewpoint) {
  constexpr float x0 = -16, x1 = 16, y0 = -12, y1 = 12, z0 = -9, z1 = -0.3f;
  QORSmartPtr<QOR3DCustomRep> part = QORSmartPtr<QOR3DCustomRep>::Adopt(QOR3DCustomRep::CreateRep());
  const struct {
    float corners[12];
    float normal[3];
    uint32_t rgba;
  } faces[] = {
      {{x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1}, {0, 0, 1}, 0x7FA6D9FFu},   // top, selected
      {{x0, y0, z0, x1, y0, z0, x1, y0, z1, x0, y0, z1}, {0, -1, 0}, 0x4A6F9EFFu},  // front
      {{x0, y0, z0, x0, y0, z1, x0, y1, z1, x0, y1, z0}, {-1, 0, 0}, 0x39557DFFu},  // left
      {{x1, y0, z0, x1, y1, z0, x1, y1, z1, x1, y0, z1}, {1, 0, 0}, 0x39557DFFu},   // right
      {{x0, y1, z0, x0, y1, z1, x1, y1, z1, x1, y1, z0}, {0, 1, 0}, 0x4A6F9EFFu},   // back
      {{x0, y0, z0, x0, y1, z0, x1, y1, z0, x1, y0, z0}, {0, 0, -1}, 0x2C4261FFu},  // bottom
  };
  const int fan[] = {0, 3, 6, 9};
  const int fanCount[] = {4};
  for (const auto& face : faces)
    part->AddGP(new QOR3DPlanarFaceGP(face.corners, 12, face.normal, 0, nullptr, 0, nullptr, nullptr, 1, fanCount, fan),
                Coloured(face.rgba));
  const QORMathPoint rim[] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
  for (int i = 0; i < 4; ++i) {
    QORShape edge = QORShape::MakeSegment(rim[i], rim[(i + 1) % 4]);
    edge.SetWidth(0.25);
    edge.SetColorRGBA(245, 166, 35, 255);
    part->AddShape(edge);
  }
  viewpoint->AddRep(part.Get());
  return part;
}

void Play(QORHeadlessSession& session, std::ostream& out) {
  QOR3DViewer* viewer = session.CreateViewer(800.0f, 600.0f);
  QOR3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();
  // From above the part and aside, looking at the selection, so that both handles lie across the view and the part's
  // top and two of its sides show.
  const QORMathPoint eye(-70, -110, 130);
  viewpoint->Set(eye, QORMathPoint(0, 0, 0) - eye, QORMathVector(0, 0, 1));
  QORSmartPtr<QOR3DCustomRep> part = AddSelectedPart(viewpoint);
  QORSmartPtr<QOR3DAppCtlVNav> cube = QORSmartPtr<QOR3DAppCtlVNav>::Adopt(QOR3DAppCtlVNav::CreateVNav(viewer));
  if (!cube || !cube->GetControl()) {
    out << "FAILED: no navigation cube\n";
    return;
  }
  QORSmartPtr<QOR3DAppDemoQuietCommand> command =
      QORSmartPtr<QOR3DAppDemoQuietCommand>::Adopt(new QOR3DAppDemoQuietCommand("ShowSelection"));
  const QORMathPoint selection(0, 0, 0);
  QORSmartPtr<QOR3DAppCtlRobotBase> robot = QOR3DAppDemoPutContextualRobot(command.Get(), viewpoint, selection, out);
  if (!robot) return;
  // The command moves the selection in its plane: it shows and enables the V handle too, which a new robot hides.
  if (auto* contextual = QORSysDynamicCast<QOR3DAppContextualRobot>(robot.Get())) {
    contextual->SetHandleTVVisibleFlag(1);
    contextual->SetHandleTVEnableFlag(1);
  }
  viewer->Update();
  out << "the in-context robot stands on the selected part's top face at (0, 0, 0), its U and V handles shown, the "
         "cube in the corner (placement "
      << viewer->GetViewpointPlacement(cube->GetControl()->GetViewpoint()) << ")\n";

  QOR3DAppDemoHand hand(session);
  hand.Picture("robot-on-selection");
  auto* tu = QORSysDynamicCast<QORV3DCtlHandle>(robot->GetHandles()[QOR3DAppContextualRobot::TU]);
  QORMathPoint2Df tip;
  if (!tu || !hand.TipOf(viewpoint, tu->GetManipulator(), selection, QORMathI, tip)) {
    out << "FAILED: the U handle is drawn nowhere along U\n";
    return;
  }
  out << "the pointer rests on the U handle's tip at pixel (" << tip.GetX() << ", " << tip.GetY() << ")\n";
  hand.MoveTo(tip);
  hand.MoveTo(QORMathPoint2Df(0, 0));

  robot->ReleaseDependents();
  viewpoint->RemoveRep(part.Get());
  session.EndTransaction();
}

const bool registered = QORHeadlessScenarios::Register(
    "robot-and-cube", "a robot on its selected part with the navigation cube in the corner, a handle under the pointer",
    &Play);
}  // namespace
