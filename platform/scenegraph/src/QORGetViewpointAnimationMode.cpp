// QORGetViewpointAnimationMode: the stored switch of animated viewpoint changes.
#include "QORGetViewpointAnimationMode.h"

namespace {
int g_viewpointAnimationMode = 1;
}

int QORGetViewpointAnimationMode() { return g_viewpointAnimationMode; }

void QORSetViewpointAnimationMode(int mode) { g_viewpointAnimationMode = mode; }
